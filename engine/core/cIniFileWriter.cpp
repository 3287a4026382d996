#include "engine/core/cIniFileWriter.h"

#include <charconv>
#include <cstdint>
#include <cwchar>
#include <string>

#include "engine/core/IniFileWriterLog.h"
#include "engine/core/cLog.h"
#include "platform/system/Text.h"

void cIniFileWriter::Open(const wchar_t* path, bool append, int cipherMode) { writer.Open(path, append, cipherMode); }

bool cIniFileWriter::Close() { return writer.Close(); }

void cIniFileWriter::PutText(const wchar_t* text) {
  for (; *text != 0; ++text) {
    const auto c = static_cast<uint32_t>(*text);
    if (c <= 0xFFFF) {
      writer.Put(static_cast<wchar_t>(c));
    } else {
      // Outside the Basic Multilingual Plane: a surrogate pair (as plat::ToUtf16).
      for (char16_t unit : plat::ToUtf16(std::wstring_view(text, 1))) writer.Put(static_cast<wchar_t>(unit));
    }
  }
}

namespace {

bool HasLineBreak(const wchar_t* text) { return std::wcspbrk(text, L"\r\n") != nullptr; }

}  // namespace

bool cIniFileWriter::WriteString(const wchar_t* key, const wchar_t* value) {
  if (key == nullptr || value == nullptr || !writer.IsOpen()) return false;
  // A record is one line: a line break in the key or the value would end
  // it early and make the rest a record of its own.
  if (HasLineBreak(key) || HasLineBreak(value)) {
    LOG_ERROR();
    return false;
  }
  PutText(key);
  writer.Put(L'=');
  PutText(value);
  writer.Put(L'\n');
  if (!writer.Flush()) {
    LogError(inifilewriter_log::kFlushFailed);
    return false;
  }
  return true;
}

bool cIniFileWriter::WriteFloat(const wchar_t* key, float value) {
  // to_chars ignores the locale, so the separator is always a point; it
  // rounds exactly as "%.3f" does.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 3);
  const std::string formatted(text, result.ptr);
  return WriteString(key, std::wstring(formatted.begin(), formatted.end()).c_str());
}

bool cIniFileWriter::WriteInt(const wchar_t* key, int value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return WriteString(key, std::wstring(text, result.ptr).c_str());
}
