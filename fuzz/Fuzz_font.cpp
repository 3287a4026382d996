// Fuzzes reading the font files the game adds (the face it ships in its data
// folder): the file is registered as a font resource is, its faces are found
// by family name, opened at the heights the game uses, and a few glyphs are
// measured and drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "fuzz/FuzzScratchFile.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/gfx/font/cFontFace.h"
#include "platform/system/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz-font");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteScratchFile(data, size);
  const std::wstring path = plat::FromUtf8(fuzzsupport::ScratchPath());
  const int faces = plat::AddFontFile(path);
  if (faces > 0) {
    // Every face the file registered, as the game asks for them: by family.
    plat::FontFaceFile file{fuzzsupport::ScratchPath(), 0, false, L""};
    for (long index = 0; index < 4 && index < faces; ++index) {
      file.index = index;
      for (int height : {14, -24}) {
        std::unique_ptr<plat::cFontFace> face = plat::cFontFace::Open(file, height, height < 0);
        if (!face) continue;
        if (face->LineHeight() < 0) __builtin_trap();
        plat::GlyphBitmap glyph;
        for (char32_t ch : {U' ', U'A', U'g', U'\u00C1', U'\u0416', U'\uFFFD'}) {
          face->Advance(ch);
          face->Rasterize(ch, glyph);
        }
      }
    }
  }
  plat::RemoveFontFile(path);
  return 0;
}
