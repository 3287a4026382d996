#include "platform/gfx/TextureLoader.h"

namespace plat {

bool DecodeImage(const void*, size_t, Image* out) { *out = Image{}; return false; }
Image ScaleImage(const Image& source, int, int) { return source; }
int NextPowerOfTwo(int n) { int p = 1; while (p < n) p <<= 1; return p; }
Result CreateTextureFromFile(iDevice&, std::wstring_view, int, int, int, unsigned, Format, Pool, std::shared_ptr<iTexture>*, ImageInfo*) { return GFX_E_FAIL; }
Result CreateTextureFromMemory(iDevice&, const void*, size_t, int, int, int, unsigned, Format, Pool, std::shared_ptr<iTexture>*, ImageInfo*) { return GFX_E_FAIL; }
bool WritePng(std::string_view, const uint32_t*, int, int) { return false; }

}  // namespace plat
