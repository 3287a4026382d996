/*
 * Builds and finds the GUI pieces of the front end's screens by menu id and component id. The
 * lookups build on one another, from the menu to the component to its concrete type, and pass a
 * null on at each step. The Add functions ask the GUI manager for an empty component, return null
 * if they get none, and otherwise create it with its size in world units. Nothing is stored here
 * between calls, so a caller may keep the returned pointer or find the piece again by its ids.
 */
#include "game/frontend/FrontendBuild.h"

#include <string>

#include "engine/core/Utils.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cText.h"
#include "engine/gui/cTrackbar.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/cDialogService.h"

namespace frontend {

cGUIMenu* Menu(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr ? gui->GetMenu(menuId) : nullptr;
}

iGUIComponent* Find(int menuId, int componentId) {
  cGUIMenu* menu = Menu(menuId);
  return menu != nullptr ? menu->GetComponent(componentId) : nullptr;
}

cText* FindText(int menuId, int componentId) {
  iGUIComponent* c = Find(menuId, componentId);
  return c != nullptr ? c->AsText() : nullptr;
}

cButton* FindButton(int menuId, int componentId) {
  iGUIComponent* c = Find(menuId, componentId);
  return c != nullptr ? c->AsButton() : nullptr;
}

cCheckbox* FindCheckbox(int menuId, int componentId) {
  iGUIComponent* c = Find(menuId, componentId);
  return c != nullptr ? c->AsCheckbox() : nullptr;
}

cEditbox* FindEditbox(int menuId, int componentId) {
  iGUIComponent* c = Find(menuId, componentId);
  return c != nullptr ? c->AsEditbox() : nullptr;
}

cTrackbar* FindTrackbar(int menuId, int componentId) {
  iGUIComponent* c = Find(menuId, componentId);
  return c != nullptr ? c->AsTrackbar() : nullptr;
}

bool IsShown(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr && gui->IsMenuShown(menuId);
}

// Accepts null, so the result of AddText or FindText can be passed in unchecked.
void StyleText(cText* text, float shadowAlpha, const Vec2& shadowOffset) {
  if (text == nullptr) return;
  text->SetColor255(223, 193, 130);
  text->SetShadow(shadowAlpha, shadowOffset, 0xFF000000u, Vec2(1, 1));
}

cWindow* AddShade(int menuId, int componentId, float alpha) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cWindow* shade = gui != nullptr ? gui->AddWindow(menuId) : nullptr;
  if (shade == nullptr) return nullptr;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  shade->Create(1, componentId, nullptr, origin, PixelsToWorldSize(1024, 1024));
  shade->SetColor(0.0f, 0.0f, 0.0f);
  // The darkness comes from the modifier and not from the colour, which stays plain black.
  shade->PushAlphaModifier(alpha);
  return shade;
}

cWindow* AddPanel(int menuId, int componentId, const wchar_t* picture, int widthPx, int heightPx,
                  const Vec2& nudge) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cWindow* panel = gui != nullptr ? gui->AddWindow(menuId) : nullptr;
  if (panel == nullptr) return nullptr;
  cTexture* texture = FindTexture(picture);
  // Both measures must be positive to count: 400 by 0 falls back to the picture's own size.
  const Vec2 size = widthPx > 0 && heightPx > 0 ? PixelsToWorldSize(widthPx, heightPx) : GetTextureWorldSize(texture);
  Vec2 centre;
  VirtualToWorld(&centre, 512, 384);
  panel->Create(0, componentId, texture, Vec2(0, 0), size);
  // The position given to Create is only a placeholder; the panel gets its place here, once it has
  // a size to be centred by. A positive nudge in y moves it up.
  panel->SetCenter(centre + nudge);
  return panel;
}

cButton* AddButton(int menuId, int componentId, const wchar_t* normal, const wchar_t* hover,
                   const wchar_t* pressed, int clickEvent) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cButton* button = gui != nullptr ? gui->AddButton(menuId) : nullptr;
  if (button == nullptr) return nullptr;
  // The normal picture alone sets the size; the hover and pressed pictures share its box.
  cTexture* texture = FindTexture(normal);
  button->Create(0, componentId, texture, FindTexture(hover), FindTexture(pressed), Vec2(0, 0),
                 GetTextureWorldSize(texture));
  // An event of 0 or below leaves the button without a click event set here.
  if (clickEvent > 0) button->SetClickEvent(clickEvent);
  return button;
}

cButton* AddButton(int menuId, int componentId, const wchar_t* stem, int clickEvent) {
  // The stem data/ui/csskip gives csskip0.png, csskip1.png and csskip2.png in that folder. The
  // joined strings are temporaries that live until the call returns, so their pointers are good
  // only during it.
  const std::wstring base = stem;
  return AddButton(menuId, componentId, (base + L"0.png").c_str(), (base + L"1.png").c_str(),
                   (base + L"2.png").c_str(), clickEvent);
}

cText* AddText(int menuId, int componentId, int fontId, int format, const Vec2& topLeft, const Vec2& size,
               const wchar_t* text) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cText* label = gui != nullptr ? gui->AddText(menuId) : nullptr;
  if (label == nullptr) return nullptr;
  // A null text, such as a failed lookup, becomes an empty label.
  label->Create(0, componentId, cFont::Find(fontId), format, topLeft, size, text != nullptr ? text : L"");
  return label;
}

void BuildFrame(int menuId, int widthPx, int heightPx, int closeEvent, eOrnaments ornaments, int centreY) {
  cDialogFrameDesc frame;
  frame.width = widthPx;
  frame.height = heightPx;
  frame.menuId = menuId;
  frame.firstComponentId = kFirstFramePiece;
  frame.centerY = centreY;
  frame.closeButton = closeEvent > 0;
  frame.closeEvent = closeEvent;
  // The title flag is set for kAll alone. kAllButTitle therefore needs no branch, and
  // kTopRightOnly has just the other four ornaments left to switch off below.
  frame.title = ornaments == eOrnaments::kAll;
  if (ornaments == eOrnaments::kTopRightOnly) {
    frame.decorUpper = frame.decorTopLeft = frame.decorBottomLeft = frame.decorBottomRight = false;
  }
  cDialogService::BuildDialogFrame(&frame);
}

void PlayFromStart(int soundId, float volume) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopSound(soundId, 0.0f);
  sound.PlaySound(soundId, volume, 0.0f, 0.0f, 0, false);
}

void SetUsable(iGUIComponent* component, bool usable, float dimmedAlpha) {
  if (component == nullptr) return;
  component->SetEnabled(usable);
  // Cleared in both cases, so that calling this twice with `usable` false leaves one dimming
  // modifier and not two. It also drops modifiers which other code has pushed on the component.
  component->ClearAlphaModifiers();
  if (!usable) component->PushAlphaModifier(dimmedAlpha);
}

Vec2 Pixels(int x, int y) { return PixelsToWorldSize(x, y); }

}  // namespace frontend
