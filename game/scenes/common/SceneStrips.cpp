#include "game/scenes/common/SceneStrips.h"

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cGUIManager.h"
#include "game/scenes/common/SceneEngine.h"

namespace {

// A refused Create leaves the window without frames (and with whatever id
// the menu numbered it by, which may even be the one asked for): give it
// the id, its duration (the scene's timed steps read it), and nothing to draw.
cAnimatedWindowUV2* Settle(cAnimatedWindowUV2* strip, int group, int id, Vec2 topLeft, float duration) {
  if (strip->GetSequence().empty()) {
    strip->cWindow::Create(group, id, GetNullTexture(), topLeft, Vec2(0.0f, 0.0f));
    strip->SetDuration(duration);
  }
  return strip;
}

}  // namespace

cAnimatedWindowUV2* AddAtlasStrip(int menuId, int group, int id, cTexture* atlas, Vec2 topLeft, float duration) {
  cGUIManager* gui = Gui();
  cAnimatedWindowUV2* strip = gui ? gui->AddAnimatedWindowUV2(menuId) : nullptr;
  if (!strip) return nullptr;
  strip->CreateFromAtlas(group, id, atlas, topLeft, duration, 0);
  return Settle(strip, group, id, topLeft, duration);
}

cAnimatedWindowUV2* AddGridStrip(int menuId, int group, int id, cTexture* picture, int frames, int cellWidth,
                                 int cellHeight, Vec2 topLeft, float duration) {
  cGUIManager* gui = Gui();
  cAnimatedWindowUV2* strip = gui ? gui->AddAnimatedWindowUV2(menuId) : nullptr;
  if (!strip) return nullptr;
  strip->CreateFromGrid(group, id, picture, frames, topLeft, cellWidth, cellHeight, duration, 0);
  return Settle(strip, group, id, topLeft, duration);
}
