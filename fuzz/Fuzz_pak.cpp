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
#include "engine/core/cPAKFile.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cLog::GetInstance().SetPath(L"/dev/null");
  char name[] = "/tmp/fuzz_pak_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) std::abort();
  close(fd);
  g_path = name;
  std::atexit([] { unlink(g_path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(g_path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  cPAKFile archive;
  if (!archive.OpenA(g_path.c_str())) return 0;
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
