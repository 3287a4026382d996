// Fuzzes the reader of atlas descriptions: the XML beside an atlas picture
// that names each frame's rectangle, original size and cut offset. The
// picture itself is not loaded (the picture decoders have targets of their
// own), only the description.
#include <cstddef>
#include <cstdint>

#include "engine/render/cMultiTexture.h"
#include "fuzz/FuzzScratchFile.h"
#include "platform/system/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz-atlas");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteScratchFile(data, size);
  cMultiTexture atlas;
  const std::wstring description = plat::FromUtf8(fuzzsupport::ScratchPath());
  if (atlas.LoadAtlas(nullptr, 0, true, description.c_str())) {
    // Every frame the reader made can be asked for; one past the end cannot.
    for (int i = 0; i < atlas.GetFrameCount(); ++i) {
      if (atlas.GetFrame(i) == nullptr) __builtin_trap();
    }
    if (atlas.GetFrame(atlas.GetFrameCount()) != nullptr) __builtin_trap();
  }
  return 0;
}
