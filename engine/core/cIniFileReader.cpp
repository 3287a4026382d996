#include "engine/core/cIniFileReader.h"

#include <string>

#include "engine/core/IniFileReaderLog.h"
#include "engine/core/cLog.h"
#include "platform/system/Text.h"

namespace {

// Copies at most kMaxUnits units into `out` as wide text; longer text is cut
// with a logged error naming the file.
void CopyUnits(std::wstring& out, const unsigned short* units, int count, const std::wstring& source,
               const cLogLine& tooLong) {
  out.clear();
  if (units == nullptr || count <= 0) return;
  if (count > cIniFileReader::kMaxUnits) {
    LogError(tooLong);
    LogDataFile(source);
    count = cIniFileReader::kMaxUnits;
  }
  out = plat::FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(count)));
}

}  // namespace

bool cIniFileReader::Open(const wchar_t* path, int cipherMode) { return file.Load(path, cipherMode); }

bool cIniFileReader::OpenBytes(const unsigned char* bytes, size_t size, int cipherMode) {
  return file.LoadBytes(bytes, size, cipherMode);
}

void cIniFileReader::Rewind() { file.Seek(0); }

void cIniFileReader::SetKey(const unsigned short* units, int count) {
  CopyUnits(key, units, count, file.GetSource(), inifilereader_log::kKeyTooLong);
}

void cIniFileReader::SetValue(const unsigned short* units, int count) {
  CopyUnits(value, units, count, file.GetSource(), inifilereader_log::kValueTooLong);
}

cIniFileReader* cIniFileReader::NextRecord() {
  key.clear();
  value.clear();
  scratchCount = 0;
  if (!file.HasMore()) return nullptr;
  bool cutLogged = false;
  wchar_t unit;
  while (file.ReadUnit(&unit)) {
    if (unit == L'=') {
      if (scratchCount > 0) {
        SetKey(scratch, scratchCount);
        scratchCount = 0;
        cutLogged = false;
      }
    } else if (unit == L'\n') {
      if (scratchCount > 0) {
        SetValue(scratch, scratchCount);
        scratchCount = 0;
        return this;
      }
    } else {
      // A text longer than the buffer keeps its first kMaxUnits units: the
      // last place is overwritten by each further unit and dropped on copy.
      if (scratchCount > kMaxUnits) {
        if (!cutLogged) {  // once per text, not once per unit
          LogError(inifilereader_log::kTextTooLong);
          LogDataFile(file.GetSource());
        }
        cutLogged = true;
        scratchCount = kMaxUnits;
      }
      scratch[scratchCount++] = static_cast<unsigned short>(unit);
    }
  }
  if (scratchCount > 0) {
    SetValue(scratch, scratchCount);
    scratchCount = 0;
  }
  return this;
}
