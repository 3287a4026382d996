#pragma once

#include <string>

#include "engine/core/cLog.h"
#include "game/state/cMapTable.h"
#include "tests/support/TempFolder.h"

namespace statetest {

inline std::string Utf16Le(const std::wstring& text) {
  std::string bytes;
  for (wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

// Sends the log to a file of its own for the life of the object.
class LogCapture {
 public:
  LogCapture() : saved(cLog::GetInstance().GetPath()) { cLog::GetInstance().SetPath(dir.WFile("log.txt").c_str()); }
  ~LogCapture() { cLog::GetInstance().SetPath(saved.c_str()); }
  bool HasErrors() const {
    return testsupport::ReadFileBytes(dir.File("log.txt")).find("--->Error") != std::string::npos;
  }

 private:
  testsupport::TempFolder dir;
  std::wstring saved;
};

// Loads a map table for the life of the object; an empty table afterwards.
class MapScope {
 public:
  explicit MapScope(const std::string& xml) {
    testsupport::WriteFileBytes(dir.File("map.xml"), xml);
    cMapTable::GetInstance().Load(dir.WFile("map.xml").c_str());
  }
  ~MapScope() {
    LogCapture quiet;
    cMapTable::GetInstance().Load(dir.WFile("none.xml").c_str());
  }

 private:
  testsupport::TempFolder dir;
};

}  // namespace statetest
