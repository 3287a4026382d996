// Fuzzes the PAK archive reader: open, directory walk, reading every entry
// from the file and from the preloaded data area, and the lookups. The input
// is written to a private temporary file that the archive then opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/cLog.h"
#include "fuzz/FuzzScratchFile.h"
#include "engine/core/cPAKFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz_pak");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteScratchFile(data, size);

  cPAKFile archive;
  if (!archive.OpenA(fuzzsupport::ScratchPath().c_str())) return 0;
  const auto directory = archive.GetDirectory();  // a copy: names to look up
  for (const cPAKEntry& entry : directory) {
    const int bytes = archive.ReadEntryA(entry.name);
    if (bytes > 0 && archive.GetEntryData() != nullptr) {
      volatile unsigned char sink = archive.GetEntryData()[bytes - 1];
      (void)sink;
    }
  }
  archive.Exists(L"a.txt");
  if (archive.Preload() > 0) {
    for (int pass = 0; pass < 2; ++pass) {
      for (const cPAKEntry& entry : directory) {
        const int bytes = archive.ReadEntryA(entry.name);
        if (bytes > 0) {
          volatile unsigned char sink = archive.GetEntryData()[0] ^ archive.GetEntryData()[bytes - 1];
          (void)sink;
        }
      }
    }
  }
  archive.ReadEntryA("missing");
  return 0;
}
