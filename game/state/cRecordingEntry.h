#pragma once

#include <string>

// One collectable radio recording of the recordings table.
struct cRecordingEntry {
  static constexpr size_t kMaxTextChars = 255;

  int soundfileindex = -1;  // the recording's number, kept in a profile's discoveredRecordings
  std::wstring soundfilepath = L"nothing";
  std::wstring titleID = L"nothing";     // text keys of the recordings' text table
  std::wstring fullTextID = L"nothing";
};
