#pragma once

#include <string>

#include "engine/core/cLog.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// UTF-16 little-endian bytes of a text (no byte-order mark unless the text
// holds one).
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
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string Text() const { return ReadFileBytes(dir.File("log.txt")); }
  bool HasErrors() const { return Text().find("--->Error") != std::string::npos; }

 private:
  TempFolder dir;
  std::wstring saved;
};

}  // namespace testsupport
