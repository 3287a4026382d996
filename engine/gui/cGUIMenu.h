#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/gui/iGUIComponent.h"

// A named set of components that appear, disappear and take input
// together (a screen's background and hotspots, a dialog, the cursor). The
// menu owns its components in drawing order (first drawn first) and turns
// pointer and key input into events: every enabled component under the
// pointer posts, the topmost first, with itself as extra data and its input
// channel as extra desc. Menus are made and deleted by the GUI manager.
class cGUIMenu {
 public:
  // The input channel of hotspots that accept a carried inventory object.
  static constexpr int CHAN_HELD_ITEM = 107542;

  explicit cGUIMenu(int id);
  ~cGUIMenu();
  cGUIMenu(const cGUIMenu&) = delete;
  cGUIMenu& operator=(const cGUIMenu&) = delete;

  void AddComponent(iGUIComponent* component);
  void DeleteAllComponents();
  // Called by a component's destructor: drops it from every list and from
  // the find cache, so that no lookup can answer with a freed component.
  void ForgetComponent(iGUIComponent* component);
  // The first component of the id in drawing order, or null.
  iGUIComponent* GetComponent(int id);
  // Called by a component of this menu whose id changed from oldId.
  void ComponentIdChanged(iGUIComponent* component, int oldId);
  // Called by a component of this menu whose hover event changed.
  void HoverEventChanged() { ++hoverVersion; }
  iGUIComponent* FindComponent(int group, int id);
  iGUIComponent* GetComponentAt(int index);
  int GetComponentCount() const { return int(components.size()); }
  bool HasComponent(int id);
  bool HasDuplicateIds();

  int GetId() const { return id; }
  cGUIMenu* SetVisible(bool on);
  bool IsVisible() const { return visible; }
  cGUIMenu* SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }
  cGUIMenu* SetRect(float left, float top, float right, float bottom);
  const Rect4f& GetRect() const { return rect; }
  cGUIMenu* SetDispatchBottomUp(bool on);

  // Grows with every change that may alter what a menu's GetComponent or
  // the GUI manager's GetMenu answers for some id (a menu or component
  // made, deleted, queued for deletion, renamed or reordered): an answer
  // kept with the stamp of its look-up holds while the stamp is unchanged.
  static unsigned long long GetLookupStamp() { return lookupStamp; }
  static void LookupsChanged() { ++lookupStamp; }

  // While 0 or more, only components of that input channel take pointer input.
  static void SetChannelFilter(int channel) { channelFilter = channel; }
  static void ClearChannelFilter() { channelFilter = -1; }
  static int GetChannelFilter() { return channelFilter; }

  void SetGroupVisible(int group, bool on);
  void SetGroupEnabled(int group, bool on);
  void SetOffsetAll(const Vec2& v, bool permanent);
  void AddOffsetAll(const Vec2& v);
  void SetOffsetGroup(int group, const Vec2& v, bool permanent);
  void AddOffsetGroup(int group, const Vec2& v);
  void SaveAllStates();
  void RestoreAllStates();

  void BringToFront(int id);
  void MoveForward(int id);
  void MoveBackward(int id);
  void MoveNextTo(int id, int refId, bool above);
  void SaveOrder();
  void RestoreOrder();

  void Render();
  void Update();

  void OnHover(float x, float y);
  void OnLButtonUp(float x, float y);
  void OnLButtonHeld(float x, float y);
  void OnLButtonDown(float x, float y);
  void OnRButtonUp(float x, float y);
  void OnRButtonHeld(float x, float y);
  void OnRButtonDown(float x, float y);
  void OnChar(wchar_t ch);
  void OnKeyUp(int key);
  // The components pointer input at (x, y) reaches, in the order it reaches them.
  void ComponentsAt(float x, float y, std::vector<iGUIComponent*>& out);
  // Whether a component that stops input (iGUIComponent::SetStopsInput) is
  // hit at (x, y) while it shows (visible, not faded out; for some, shown or
  // not), whether or not it is enabled or its channel is the one taken now:
  // what a player sees on top takes the click, not what lies hidden under
  // it. A hidden menu stops nothing.
  bool StopsInputAt(float x, float y);
  // Whether an update or input pass over the components is running, and
  // the stop the GUI manager sets when it deletes the menu meanwhile: the
  // pass ends after the component it is at, and the manager frees the menu
  // once no pass runs.
  bool IsWalking() const { return walkDepth > 0; }
  void StopWalks() { walksStopped = true; }

 private:
  using PointerSlot = int (iGUIComponent::*)(float, float);
  void DispatchPointer(float x, float y, PointerSlot slot);
  template <class Visit>
  void VisitUnder(float x, float y, bool hover, Visit visit);
  template <class Call>
  void DispatchKey(Call call);
  // A pass's own copy of the list it walks, kept from frame to frame: it is
  // copied again only after the components change (the lists it copies are
  // worked out from them). A pass started while the same pass runs (from
  // inside an event it delivered) takes the copy of its depth instead.
  struct cKeptCopy {
    std::vector<iGUIComponent*> list;
    unsigned long long version = 0;  // componentsVersion when copied
    bool inUse = false;
  };
  // Visits a copy of the list (the components, or some of them in drawing order).
  template <class Visit>
  void Walk(const std::vector<iGUIComponent*>& list, bool topFirst, Visit visit);
  // Visits the copy, which the caller has filled.
  template <class Visit>
  void WalkCopied(std::vector<iGUIComponent*>& copy, bool topFirst, Visit visit);
  // The copy a walk starting now goes over: one per depth of walks.
  std::vector<iGUIComponent*>& WalkCopy();
  // The copy of `list` for a pass that keeps its copy in `kept`; marks it
  // in use when it is the kept one (the caller releases it).
  std::vector<iGUIComponent*>& TakeKeptCopy(cKeptCopy& kept, const std::vector<iGUIComponent*>& list);
  template <class Visit>
  void WalkHoverTakers(bool topFirst, Visit visit);
  void ForgetFound() { foundComponent = nullptr; }
  // After a change to the components or their order: the lists of those
  // the pointer's hover can act on and of those that update themselves are
  // worked out again.
  void ComponentsChanged() {
    ++hoverVersion;
    ++componentsVersion;
  }
  // After a change that may alter which component of an id comes first.
  void OrderChanged() {
    indexStale = true;
    LookupsChanged();
    ComponentsChanged();
  }
  void RebuildHoverTakers();
  void RebuildUpdateTakers();
  void RebuildIndex();

  Rect4f rect{-1, 1, 1, -1};
  // The walk of an update or input pass goes over a copy, so that
  // components added or reordered by the events it delivers do not disturb
  // it; a walk started from inside another (an event handler routing input
  // again) has a copy of its own, the next one here. A deleted component is
  // blanked in all of them, and each keeps its room from walk to walk.
  std::deque<std::vector<iGUIComponent*>> walkCopies;
  // The update pass's and the hover pass's kept copies, blanked like the
  // others while in use.
  cKeptCopy updateCopy, hoverCopy;
  std::vector<iGUIComponent*> components;  // owned, drawing order
  std::vector<iGUIComponent*> savedOrder;
  int id;
  bool visible = true;
  bool enabled = true;
  bool dispatchBottomUp = false;
  int walkDepth = 0;
  bool walksStopped = false;
  iGUIComponent* foundComponent = nullptr;
  int foundGroup = 0, foundId = 0;
  // GetComponent's answers: the first component of each id in drawing
  // order. Kept up to date as components are added and renamed, and worked
  // out again at the next look-up after a removal or a reorder.
  std::unordered_map<int, iGUIComponent*> firstById;
  bool indexStale = false;
  // The places in the drawing order of the components whose hover can do
  // something (it has an event, or the component reacts itself): a hover
  // over any other one is a visit without effect, and the pointer's walk
  // goes to these alone. Worked out again after every change that
  // ComponentsChanged counts in hoverVersion.
  std::vector<unsigned> hoverTakers;
  unsigned long long hoverVersion = 1;
  unsigned long long hoverTakersVersion = 0;  // hoverVersion when the list was worked out
  // The components whose Update does something, in drawing order: the
  // others' is the empty one of the base, and the update pass walks these
  // alone. Worked out again after every change that ComponentsChanged
  // counts in componentsVersion.
  std::vector<iGUIComponent*> updateTakers;
  unsigned long long componentsVersion = 1;
  unsigned long long updateTakersVersion = 0;

  static int channelFilter;
  static unsigned long long lookupStamp;
};
