// The data kit generator: datakit --tables DIR --out DIR --label-font TTF --face-font TTF
//   [--playthrough DIR --item-table FILE] [--jobs N]
// or, for the build, the scenes' file lists: datakit --tables DIR --scene-lists FILE.cpp
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datakit/Kit.h"

namespace {

// Writes the scenes' file lists to `out`, leaving the file alone when it
// already says the same (so that nothing compiles again for an unchanged kit).
int WriteSceneLists(const std::string& tables, const std::string& out) {
  std::vector<std::string> errors;
  const std::string source = datakit::SceneListsSource(datakit::ReadTables(tables, errors), errors);
  for (const std::string& error : errors) std::fprintf(stderr, "datakit: %s\n", error.c_str());
  if (!errors.empty()) return 1;
  std::ostringstream old;
  old << std::ifstream(out, std::ios::binary).rdbuf();
  if (old.str() == source) return 0;
  if (!datakit::WriteAtomic(out, source)) {
    std::fprintf(stderr, "datakit: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  datakit::Options options;
  std::string sceneLists;
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* name = argv[i];
    const char* value = argv[i + 1];
    if (!std::strcmp(name, "--tables")) options.tables = value;
    else if (!std::strcmp(name, "--out")) options.out = value;
    else if (!std::strcmp(name, "--label-font")) options.labelFont = value;
    else if (!std::strcmp(name, "--face-font")) options.faceFont = value;
    else if (!std::strcmp(name, "--playthrough")) options.playthrough = value;
    else if (!std::strcmp(name, "--item-table")) options.itemTable = value;
    else if (!std::strcmp(name, "--jobs")) options.jobs = std::atoi(value);
    else if (!std::strcmp(name, "--scene-lists")) sceneLists = value;
    else {
      std::fprintf(stderr, "datakit: unknown option %s\n", name);
      return 2;
    }
  }
  if (!options.tables.empty() && !sceneLists.empty()) return WriteSceneLists(options.tables, sceneLists);
  if (options.tables.empty() || options.out.empty() || options.labelFont.empty()) {
    std::fprintf(stderr, "usage: datakit --tables DIR --out DIR --label-font TTF [--face-font TTF]\n"
                 "       [--playthrough DIR --item-table FILE] [--jobs N]\n"
                 "       datakit --tables DIR --scene-lists FILE.cpp\n");
    return 2;
  }
  {
    // The program's own file time and size: a rebuilt generator makes every
    // file again, since its output may have changed.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto time = std::filesystem::last_write_time(self, ec).time_since_epoch().count();
    const auto size = std::filesystem::file_size(self, ec);
    options.generatorStamp = self.string() + ":" + std::to_string(time) + ":" + std::to_string(size);
  }
  const datakit::Result result = datakit::Generate(options);
  for (const std::string& error : result.errors) std::fprintf(stderr, "datakit: %s\n", error.c_str());
  std::printf("datakit: %d written, %d unchanged, %d removed\n", result.written, result.unchanged, result.removed);
  return result.errors.empty() ? 0 : 1;
}
