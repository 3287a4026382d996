#pragma once

#include "engine/core/Vec2.h"
#include "engine/gui/GuiRenderSeam.h"

class iGUIComponent;

// One findable object of a hidden-object scene: a window of the scene's
// menu, the caption the list shows for it and what its set and the hint
// system need. Objects that share a name form a set of duplicates; the
// first one registered is the set's master.
class cHiddenObject {
 public:
  // Room for a name, terminating zero included.
  static constexpr int kNameChars = 32;
  static constexpr float kListColour[3] = {198 / 255.0f, 184 / 255.0f, 155 / 255.0f};
  static constexpr float kHighlightColour[3] = {0.9124f, 0.3455f, 0.1747f};

  cHiddenObject();

  // Takes the component's id, group, menu and centre. A null silhouette
  // means the component's own picture; a null name leaves the object
  // outside any set. A null component changes nothing.
  void Init(int id, int group, iGUIComponent* component, const wchar_t* text, const wchar_t* name,
            cTexture* silhouette);

  void SetHighlightColour();
  void SetHintPoint(const Vec2& point) { hintPoint = point; }
  Vec2* GetHintPoint() { return &hintPoint; }
  // Shows the found look on the object's window.
  void ApplySilhouette();
  void SetDuplicate(int newMasterId);

  iGUIComponent* GetComponent() const { return component; }
  int GetId() const { return id; }
  int GetGroup() const { return group; }
  const wchar_t* GetText() const { return text; }
  const wchar_t* GetName() const { return name; }
  const float* GetColour() const { return colour; }
  cTexture* GetSilhouette() const { return silhouette; }
  const Vec2* GetCentre() const { return &centre; }
  bool IsDuplicate() const { return duplicate; }
  int GetMasterId() const { return masterId; }
  bool IsCopy() const { return id != masterId; }
  int GetMenuId() const { return menuId; }
  bool IsSelectable() const { return selectable; }
  void SetSelectable(bool on) { selectable = on; }
  bool HasName() const { return hasName; }
  bool IsPrimary() const { return primary; }
  void SetPrimary(bool on) { primary = on; }

 private:
  iGUIComponent* component = nullptr;  // not owned
  int id = 0;
  int group = 0;
  cTexture* silhouette;      // not owned
  const wchar_t* text = nullptr;  // not owned: the scene's text table keeps it
  bool duplicate = false;
  int masterId = -1;
  Vec2 centre;
  int menuId = -1;
  Vec2 hintPoint;
  bool selectable = true;
  float colour[3] = {kListColour[0], kListColour[1], kListColour[2]};
  wchar_t name[kNameChars] = L"err219";
  bool hasName = false;
  bool primary = true;
};
