// Fuzzes the point-list reader the emitters and effects take their points
// from: named sections of "x;y" lines in a UTF-16 file. The first byte picks
// which section names are asked for, the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/gui/cPointListFile.h"
#include "fuzz/FuzzScratchFile.h"
#include "platform/system/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz-points");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static constexpr const wchar_t* kBegin[] = {L"points", L"splash", L"", L"<end>"};
  static constexpr const wchar_t* kEnd[] = {L"<end>", L"end", L"", L"points"};
  fuzzsupport::WriteScratchFile(data + 1, size - 1);
  const std::wstring path = plat::FromUtf8(fuzzsupport::ScratchPath());
  cPointListFile file;  // a new reader each time: it keeps the last file open
  if (file.Open(path.c_str()) != cPointListFile::OpenResult::Opened) return 0;
  const int counted = file.ReadSection(kBegin[data[0] & 3], kEnd[(data[0] >> 2) & 3], nullptr);
  // Read again from the kept file: the same section, point by point.
  if (file.Open(path.c_str()) != cPointListFile::OpenResult::Opened) __builtin_trap();
  int visited = 0;
  float sum = 0;
  file.ReadSection(kBegin[data[0] & 3], kEnd[(data[0] >> 2) & 3], [&](const Vec2& p) {
    ++visited;
    sum += p.x + p.y;
  });
  if (visited != counted) __builtin_trap();
  volatile float keep = sum;
  (void)keep;
  return 0;
}
