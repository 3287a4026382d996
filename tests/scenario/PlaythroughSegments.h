// The playthrough segments of a folder as test parameters: every script's
// file name in order, and a test name made of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace scenario {

inline std::vector<std::string> PlaythroughScripts(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".play") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string SegmentTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.find('.'));
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace scenario
