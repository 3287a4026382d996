#include "game/ui/UIPanelSlide.h"

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/ui/UIIds.h"

namespace uislide {

namespace {

cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

// A picture of the panel at its own size, centred on a world point.
cWindow* AddCentered(int id, const wchar_t* file, Vec2 center) {
  cTexture* picture = Picture(file);
  cWindow* window = cGUIManager::GetInstance()->AddWindow(MENU_UI_PANEL);
  if (window == nullptr) return nullptr;
  Vec2 size;
  picture->GetWorldSize(&size);
  window->Create(0, id, picture, Vec2(0, 0), size);
  window->SetCenter(center);
  return window;
}

}  // namespace

// The mask lies 64 px below the picture.
void BuildPanelPicture() {
  AddCentered(kPanelPicture, L"data/ui/uipanel.png", kRestCenter);
  Vec2 drop;
  PixelsToWorldSize(&drop, 0, 64);
  // Only its pixel test is used, never drawn.
  if (cWindow* mask = AddCentered(kHoverArea, L"data/ui/uipanel_perpixelcheck.png",
                                  Vec2(kRestCenter.x, kRestCenter.y - drop.y)))
    mask->SetVisible(false);
}

void BuildModeIndicator() { AddCentered(kModeIndicator, L"data/ui/mode0_idle.png", Vec2(-0.0038f, -0.4127f)); }

}  // namespace uislide
