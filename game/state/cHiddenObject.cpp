#include "game/state/cHiddenObject.h"

#include <cwchar>

#include "engine/core/cLog.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/gui/iGUIComponent.h"
#include "game/state/HiddenObjectLog.h"

cHiddenObject::cHiddenObject() : silhouette(guiseam::GetNullTexture()) {}

namespace {

// Where the object sits: the middle of its clip rectangle when it clips,
// else the middle of its box.
Vec2 CentreOf(iGUIComponent* component) {
  Vec2 centre;
  const iGUIComponent::cState& st = component->GetState();
  if (!st.clipOn) return *component->GetCenter(&centre);
  Rect4f r = st.clipRect;
  if (st.shapesRelative) {
    r.left += st.position.x;
    r.right += st.position.x;
    r.top += st.position.y;
    r.bottom += st.position.y;
  }
  return Vec2((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

void cHiddenObject::Init(int newId, int newGroup, iGUIComponent* newComponent, const wchar_t* newText,
                         const wchar_t* newName, cTexture* newSilhouette) {
  if (!newComponent) {
    LogError(hiddenobject_log::kNullComponent);
    return;
  }
  id = newId;
  group = newGroup;
  component = newComponent;
  text = newText;
  silhouette = newSilhouette;
  if (!silhouette) {
    cWindow* window = component->AsWindow();
    silhouette = window ? window->GetTexture() : guiseam::GetNullTexture();
  }
  masterId = id;

  cGUIMenu* menu = component->GetMenu();
  if (!menu) {
    LogError(hiddenobject_log::kNoMenu);  // an object outside any menu can be neither shown nor hinted at
    return;
  }
  menuId = menu->GetId();
  centre = CentreOf(component);
  hintPoint = centre;
  hasName = newName != nullptr;
  if (!hasName) return;
  // Names longer than the field are cut; two long names that differ only
  // after the cut then share a set, so the cut is logged.
  size_t length = std::wcslen(newName);
  if (length >= kNameChars) {
    cLog::GetInstance().LogText(L"Hidden object name cut to 31 characters:", newName);
    length = kNameChars - 1;
  }
  std::wmemcpy(name, newName, length);
  name[length] = L'\0';
}

void cHiddenObject::SetHighlightColour() {
  for (int i = 0; i < 3; ++i) colour[i] = kHighlightColour[i];
}

void cHiddenObject::ApplySilhouette() {
  if (!component) return;
  if (cWindow* window = component->AsWindow()) window->SetTexture(silhouette);
}

void cHiddenObject::SetDuplicate(int newMasterId) {
  duplicate = true;
  masterId = newMasterId;
}
