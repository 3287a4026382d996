#include "engine/gui/GuiRenderSeam.h"

namespace guiseam {

Vec2* GetTextureWorldSize(Vec2* out, const cTexture* texture) {
  if (texture == nullptr) {
    *out = Vec2(0.1f, 0.1f);
    return out;
  }
  // Reading the size only refreshes the texture's cached description.
  return const_cast<cTexture*>(texture)->GetWorldSize(out);
}

Vec2 GetTextureWorldSize(const cTexture* texture) {
  Vec2 size;
  GetTextureWorldSize(&size, texture);
  return size;
}

}  // namespace guiseam
