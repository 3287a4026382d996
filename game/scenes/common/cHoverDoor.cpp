/*
 * Shows and hides a door's pictures, which are components of one menu. No open flag is kept: the
 * visibility of the first picture is the state, so the methods can be const and the first place
 * must hold a real picture for the sound to play only once.
 */
#include "game/scenes/common/cHoverDoor.h"

#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/scenes/common/ScenePayloads.h"

namespace {

constexpr float kDoorVolume = 0.75f;

void SetShown(int menuId, int componentId, bool on) {
  // A negative id marks an unused place.
  if (componentId < 0) return;
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr;
  iGUIComponent* c = menu ? menu->GetComponent(componentId) : nullptr;
  if (c) c->SetVisible(on);
}

}  // namespace

cHoverDoor::cHoverDoor(int menu, int hover, std::array<int, kMaxPictures> pics, int sound, int cursor, int optional)
    : menuId(menu), hoverEvent(hover), pictures(pics), soundId(sound), cursorEvent(cursor), optionalPicture(optional) {}

bool cHoverDoor::IsShown() const {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr;
  iGUIComponent* first = menu ? menu->GetComponent(pictures[0]) : nullptr;
  return first && first->IsVisible();
}

void cHoverDoor::Show(bool withOptional) const {
  // Asked before the pictures appear: afterwards the door would count as shown and the sound would
  // never start.
  if (!IsShown()) RestartSound(soundId, kDoorVolume);
  for (int id : pictures) SetShown(menuId, id, true);
  if (withOptional) SetShown(menuId, optionalPicture, true);
  cEventManager::GetInstance().PostEvent(cursorEvent, nullptr, -1);
}

void cHoverDoor::HideUnlessHovered(bool holdOpen) const {
  // Relies on the hover event having been posted earlier in this same frame.
  if (holdOpen || cEventManager::GetInstance().WasPostedThisFrame(hoverEvent)) return;
  Hide();
}

void cHoverDoor::Hide() const {
  for (int id : pictures) SetShown(menuId, id, false);
  SetShown(menuId, optionalPicture, false);
}
