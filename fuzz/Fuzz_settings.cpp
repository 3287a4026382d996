// Fuzzes the settings file as the start-up reads it: from a file on disk
// (UTF-16 records through the program's file reader) into the settings table,
// and the look-ups the framework makes in it.
#include <cstddef>
#include <cstdint>

#include "engine/core/cTextTable.h"
#include "fuzz/FuzzScratchFile.h"
#include "platform/system/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz-settings");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteScratchFile(data, size);
  const std::wstring path = plat::FromUtf8(fuzzsupport::ScratchPath());
  cTextTable settings;
  settings.Load(path.c_str());
  for (const wchar_t* key : {L"lastprofile", L"Dummy", L"", L"=", L"lastprofile="}) {
    if (const wchar_t* value = settings.Get(key)) {
      volatile wchar_t first = value[0];
      (void)first;
    }
  }
  settings.Unregister();
  return 0;
}
