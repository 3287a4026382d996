/*
 * Builds the pieces of a pop-up in a given menu: text, frame, shade and button. The three
 * component makers share one pattern: ask the GUI for a component, return null if there is none,
 * create it at the design area's origin, then style it. Text and button are moved to their centre
 * last. The frame is no component made here but a request handed to PostDialogFrame.
 */
#include "game/scenes/common/ScenePopups.h"

#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePayloads.h"

namespace {

Vec2 Origin() {
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  return origin;
}

}  // namespace

cText* AddPopupText(int menuId, int id, int font, int format, Vec2 box, const wchar_t* key, Vec2 at) {
  cGUIManager* gui = Gui();
  cText* label = gui ? gui->AddText(menuId) : nullptr;
  if (!label) return nullptr;
  label->Create(0, id, cFont::Find(font), format, Origin(), box, cTextTable::FindInAll(key));
  label->SetColor255(223, 193, 130);
  label->SetShadow(0.75f, PixelsToWorldSize(1, 1), ColorARGB(255, 0, 0, 0), Vec2(1.0f, 1.0f));
  // Comes after Create, which gives the label its box; the origin passed there is just a starting
  // place.
  label->SetCenter(at);
  return label;
}

void PostPopupFrame(int menuId, int width, int height, int centreX, int centreY) {
  // Fields not set below keep the defaults of cFrameLook, such as the first component id 512.
  cFrameLook look;
  look.centerX = centreX;
  look.centerY = centreY;
  look.decorUpper = look.decorTopLeft = look.decorTopRight = look.decorBottomLeft = look.decorBottomRight =
      look.title = true;
  look.closeButton = false;
  PostDialogFrame(menuId, width, height, look);
}

cWindow* AddScreenShade(int menuId, int id, int group, float opacity) {
  cGUIManager* gui = Gui();
  cWindow* shade = gui ? gui->AddWindow(menuId) : nullptr;
  if (!shade) return nullptr;
  shade->Create(group, id, GetNullTexture(), Origin(), PixelsToWorldSize(1024, 1024));
  shade->SetColor(0.0f, 0.0f, 0.0f);
  // The opacity is pushed as a modifier, apart from the black set by SetColor.
  shade->PushAlphaModifier(opacity);
  return shade;
}

cButton* AddPopupButton(int menuId, int id, const wchar_t* name, Vec2 at, int clickEvent) {
  cGUIManager* gui = Gui();
  cButton* button = gui ? gui->AddButton(menuId) : nullptr;
  if (!button) return nullptr;
  cTexture* t[3];
  // A name ending in "ok" gives "ok0.png", "ok1.png" and "ok2.png". The first picture alone sets
  // the button's size.
  for (int k = 0; k < 3; ++k) t[k] = FindTexture((std::wstring(name) + std::to_wstring(k) + L".png").c_str());
  button->Create(0, id, t[0], t[1], t[2], Origin(), GetTextureWorldSize(t[0]));
  button->SetCenter(at);
  button->SetClickEvent(clickEvent);
  return button;
}
