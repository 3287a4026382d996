// Fuzzes the desktop-folder file the extras read to find where a wallpaper or
// a track is copied to (the user-dirs file of the desktop's settings): read
// through the program's file reader and parsed for the desktop folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratchFile.h"
#include "platform/shell/Shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz-desktop");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteScratchFile(data, size);
  const std::string& file = fuzzsupport::ScratchPath();
  for (const char* home : {"/home/player", ""}) {
    const std::string folder = plat::ResolveDesktopFolderFromFile("", file, home);
    // The answer is the home's Desktop, a path of the file, or nothing.
    if (!folder.empty() && folder.size() > size + 64) __builtin_trap();
  }
  return 0;
}
