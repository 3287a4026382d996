#include "engine/gui/cGUIMenu.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GUIMenuLog.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cText.h"
#include "engine/gui/cTrackbar.h"
#include "engine/gui/cWindow.h"
#include "engine/gui/iParticleEmitter.h"

int cGUIMenu::channelFilter = -1;
// Starts above 0, so that a stamp of 0 stands for "never looked up".
unsigned long long cGUIMenu::lookupStamp = 1;

cGUIMenu::cGUIMenu(int menuId) : id(menuId) {}

cGUIMenu::~cGUIMenu() { DeleteAllComponents(); }

void cGUIMenu::AddComponent(iGUIComponent* component) {
  if (!component) return;
  component->SetMenu(this);
  components.push_back(component);
  savedOrder.push_back(component);
  LookupsChanged();
  ComponentsChanged();
  // Last in the order: it answers for its id only when no other has it.
  if (!indexStale) firstById.try_emplace(component->GetId(), component);
}

void cGUIMenu::DeleteAllComponents() {
  std::vector<iGUIComponent*> doomed;
  doomed.swap(components);
  savedOrder.clear();
  for (std::vector<iGUIComponent*>& copy : walkCopies) copy.clear();
  updateCopy.list.clear();
  hoverCopy.list.clear();
  ForgetFound();
  firstById.clear();
  indexStale = false;
  LookupsChanged();
  ComponentsChanged();
  for (iGUIComponent* c : doomed) {
    c->SetMenu(nullptr);
    delete c;
  }
}

void cGUIMenu::ForgetComponent(iGUIComponent* component) {
  auto drop = [component](std::vector<iGUIComponent*>& list) {
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
  };
  drop(components);
  drop(savedOrder);
  LookupsChanged();
  ComponentsChanged();
  // The copies of running walks keep their length; the entry is blanked instead.
  for (size_t depth = 0; depth < size_t(walkDepth); ++depth)
    std::replace(walkCopies[depth].begin(), walkCopies[depth].end(), component, static_cast<iGUIComponent*>(nullptr));
  for (cKeptCopy* kept : {&updateCopy, &hoverCopy})
    if (kept->inUse) std::replace(kept->list.begin(), kept->list.end(), component, static_cast<iGUIComponent*>(nullptr));
  if (foundComponent == component) ForgetFound();
  // Only the first of its id leaves an answer to work out again.
  if (const auto at = firstById.find(component->GetId()); at != firstById.end() && at->second == component)
    indexStale = true;
}

void cGUIMenu::RebuildIndex() {
  firstById.clear();
  for (iGUIComponent* c : components) firstById.try_emplace(c->GetId(), c);
  indexStale = false;
}

iGUIComponent* cGUIMenu::GetComponent(int componentId) {
  if (indexStale) RebuildIndex();
  const auto at = firstById.find(componentId);
  return at != firstById.end() ? at->second : nullptr;
}

// The common rename is the one just added taking its id from its Create:
// being last, it was first of its old id only if alone in it, and comes
// first in its new one only if alone there. Anything else is worked out
// again at the next look-up.
void cGUIMenu::ComponentIdChanged(iGUIComponent* component, int oldId) {
  if (oldId == component->GetId()) return;
  LookupsChanged();
  if (indexStale) return;
  const bool last = !components.empty() && components.back() == component;
  if (const auto at = firstById.find(oldId); at != firstById.end() && at->second == component) {
    if (!last) {
      indexStale = true;
      return;
    }
    firstById.erase(at);
  }
  const auto [at, added] = firstById.try_emplace(component->GetId(), component);
  if (!added && !last) indexStale = true;
}

iGUIComponent* cGUIMenu::FindComponent(int group, int componentId) {
  if (foundComponent && foundGroup == group && foundId == componentId) return foundComponent;
  for (iGUIComponent* c : components)
    if (c->GetGroup() == group && c->GetId() == componentId) {
      foundComponent = c;
      foundGroup = group;
      foundId = componentId;
      return c;
    }
  return nullptr;
}

iGUIComponent* cGUIMenu::GetComponentAt(int index) {
  if (index < 0 || index >= int(components.size())) return nullptr;
  return components[size_t(index)];
}

bool cGUIMenu::HasComponent(int componentId) { return GetComponent(componentId) != nullptr; }

bool cGUIMenu::HasDuplicateIds() {
  for (size_t i = 0; i < components.size(); ++i)
    for (size_t j = i + 1; j < components.size(); ++j)
      if (components[i]->GetId() == components[j]->GetId()) {
        LogError(guimenu_log::kDuplicateIds);
        return true;
      }
  return false;
}

cGUIMenu* cGUIMenu::SetVisible(bool on) {
  visible = on;
  return this;
}

cGUIMenu* cGUIMenu::SetEnabled(bool on) {
  enabled = on;
  return this;
}

cGUIMenu* cGUIMenu::SetRect(float left, float top, float right, float bottom) {
  rect = Rect4f{left, top, right, bottom};
  return this;
}

cGUIMenu* cGUIMenu::SetDispatchBottomUp(bool on) {
  dispatchBottomUp = on;
  return this;
}

void cGUIMenu::SetGroupVisible(int group, bool on) {
  for (iGUIComponent* c : components)
    if (c->GetGroup() == group) c->SetVisible(on);
}

void cGUIMenu::SetGroupEnabled(int group, bool on) {
  for (iGUIComponent* c : components)
    if (c->GetGroup() == group) c->SetEnabled(on);
}

void cGUIMenu::SetOffsetAll(const Vec2& v, bool permanent) {
  for (iGUIComponent* c : components) c->SetOffset(v, permanent);
}

void cGUIMenu::AddOffsetAll(const Vec2& v) {
  for (iGUIComponent* c : components) c->AddOffset(v);
}

void cGUIMenu::SetOffsetGroup(int group, const Vec2& v, bool permanent) {
  for (iGUIComponent* c : components)
    if (c->GetGroup() == group) c->SetOffset(v, permanent);
}

void cGUIMenu::AddOffsetGroup(int group, const Vec2& v) {
  for (iGUIComponent* c : components)
    if (c->GetGroup() == group) c->AddOffset(v);
}

void cGUIMenu::SaveAllStates() {
  for (iGUIComponent* c : components) c->SaveState();
}

void cGUIMenu::RestoreAllStates() {
  for (iGUIComponent* c : components) c->RestoreState();
}

void cGUIMenu::BringToFront(int componentId) {
  OrderChanged();
  auto it = std::stable_partition(components.begin(), components.end(),
                                  [componentId](iGUIComponent* c) { return c->GetId() != componentId; });
  (void)it;
}

void cGUIMenu::MoveForward(int componentId) {
  OrderChanged();
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i]->GetId() == componentId) {
      if (i + 1 < components.size()) std::swap(components[i], components[i + 1]);
      return;
    }
}

void cGUIMenu::MoveBackward(int componentId) {
  OrderChanged();
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i]->GetId() == componentId) {
      if (i > 0) std::swap(components[i], components[i - 1]);
      return;
    }
}

void cGUIMenu::MoveNextTo(int componentId, int refId, bool above) {
  if (componentId == refId) {
    LogError(guimenu_log::kMoveNextToItself);
    return;
  }
  if (!HasComponent(componentId) || !HasComponent(refId)) return;
  std::vector<iGUIComponent*> moving, rest;
  for (iGUIComponent* c : components) (c->GetId() == componentId ? moving : rest).push_back(c);
  auto ref = std::find_if(rest.begin(), rest.end(), [refId](iGUIComponent* c) { return c->GetId() == refId; });
  if (above) ++ref;
  rest.insert(ref, moving.begin(), moving.end());
  components.swap(rest);
  OrderChanged();
}

void cGUIMenu::SaveOrder() { savedOrder = components; }

void cGUIMenu::RestoreOrder() {
  if (savedOrder.empty()) return;
  components = savedOrder;
  OrderChanged();
}

namespace {
// The walks over a menu read each component's first cache line (its table
// pointer and flags), and the components lie apart on the heap: the line of
// one a few places ahead is asked for early.
constexpr size_t kMenuWalkAhead = 4;
}  // namespace

void cGUIMenu::Render() {
  if (!visible) return;
  const size_t n = components.size();
  for (size_t k = 0; k < n; ++k) {
    if (k + kMenuWalkAhead < n) __builtin_prefetch(components[k + kMenuWalkAhead]);
    if (iGUIComponent* c = components[k]; c->IsVisible()) c->Render();
  }
}

namespace {
// Whether a kind declares an Update of its own (or inherits one below the base).
template <class Kind>
constexpr bool kUpdatesItself = !std::is_same_v<decltype(&Kind::Update), void (iGUIComponent::*)()>;

static_assert(kUpdatesItself<cAnimatedWindow> && kUpdatesItself<cAnimatedWindowUV> &&
              kUpdatesItself<cAnimatedWindowUV2> && kUpdatesItself<iParticleEmitter>);
// The other kinds keep the base's empty Update: one that comes to update
// itself must be named in RebuildUpdateTakers.
static_assert(!kUpdatesItself<cWindow> && !kUpdatesItself<cHotlink> && !kUpdatesItself<cButton> &&
              !kUpdatesItself<cCheckbox> && !kUpdatesItself<cEditbox> && !kUpdatesItself<cText> &&
              !kUpdatesItself<cTrackbar> && !kUpdatesItself<cMesh>);
}  // namespace

void cGUIMenu::RebuildUpdateTakers() {
  updateTakers.clear();
  for (iGUIComponent* c : components)
    if (dynamic_cast<cAnimatedWindow*>(c) || dynamic_cast<cAnimatedWindowUV*>(c) ||
        dynamic_cast<cAnimatedWindowUV2*>(c) || dynamic_cast<iParticleEmitter*>(c))
      updateTakers.push_back(c);
  updateTakersVersion = componentsVersion;
}

// Bottom first, over the components that update themselves: the others'
// Update does nothing.
void cGUIMenu::Update() {
  if (updateTakersVersion != componentsVersion) RebuildUpdateTakers();
  const bool kept = !updateCopy.inUse;
  WalkCopied(TakeKeptCopy(updateCopy, updateTakers), false, [](iGUIComponent* c) { c->Update(); });
  if (kept) updateCopy.inUse = false;
}

namespace {
// The copy of a walk at `depth`, made the first time a walk goes that deep.
// A deque: the copies of the walks running below keep their place.
[[gnu::noinline]] std::vector<iGUIComponent*>& DeeperWalkCopy(std::deque<std::vector<iGUIComponent*>>& copies,
                                                             size_t depth) {
  while (copies.size() <= depth) copies.emplace_back();
  return copies[depth];
}
}  // namespace

// The outermost walk, which nearly every pass is, takes the first copy
// straight.
[[gnu::always_inline]] inline std::vector<iGUIComponent*>& cGUIMenu::WalkCopy() {
  if (walkDepth == 0 && !walkCopies.empty()) return walkCopies.front();
  return DeeperWalkCopy(walkCopies, size_t(walkDepth));
}

// The kept copy equals the list while the components are unchanged: every
// change to them counts in componentsVersion, a deletion among them too
// (the only change made to a copy).
std::vector<iGUIComponent*>& cGUIMenu::TakeKeptCopy(cKeptCopy& kept, const std::vector<iGUIComponent*>& list) {
  if (kept.inUse) {
    std::vector<iGUIComponent*>& copy = WalkCopy();
    copy = list;
    return copy;
  }
  if (kept.version != componentsVersion) {
    kept.list = list;
    kept.version = componentsVersion;
  }
  kept.inUse = true;
  return kept.list;
}

// Walks a copy of the list in drawing order, topmost first unless bottom-up
// is set (or asked).
template <class Visit>
void cGUIMenu::Walk(const std::vector<iGUIComponent*>& list, bool topFirst, Visit visit) {
  std::vector<iGUIComponent*>& copy = WalkCopy();
  copy = list;
  WalkCopied(copy, topFirst, visit);
}

template <class Visit>
void cGUIMenu::WalkCopied(std::vector<iGUIComponent*>& copy, bool topFirst, Visit visit) {
  ++walkDepth;
  size_t n = copy.size();
  // A visit may delete every component (the copy is emptied) or the menu
  // (the walk is stopped): nothing after it is visited then.
  for (size_t k = 0; k < n && copy.size() == n && !walksStopped; ++k) {
    if (k + kMenuWalkAhead < n) __builtin_prefetch(copy[topFirst ? n - 1 - k - kMenuWalkAhead : k + kMenuWalkAhead]);
    iGUIComponent* c = copy[topFirst ? n - 1 - k : k];
    if (c) visit(c);
  }
  --walkDepth;
}

// A hover takes effect through the component's event, or through its own
// OnHover: of the kinds that override it, only the button does more than
// answer the event (it shows its hover picture). A kind that gives OnHover
// an effect of its own must be named here.
void cGUIMenu::RebuildHoverTakers() {
  hoverTakers.clear();
  for (size_t k = 0; k < components.size(); ++k)
    if (components[k]->GetState().hoverEvent >= 1 || dynamic_cast<cButton*>(components[k]) != nullptr)
      hoverTakers.push_back(unsigned(k));
  hoverTakersVersion = hoverVersion;
}

// Walk's pass over the hover takers alone, in the same order, over the same
// copy. The others are skipped: a hover over one of them answers an event
// below 1, which is never delivered, and its hit test has no effect. A visit
// that changes the components or a hover event leaves the list unsure for
// the rest of the order, which is then walked whole, as Walk would.
template <class Visit>
void cGUIMenu::WalkHoverTakers(bool topFirst, Visit visit) {
  const bool kept = !hoverCopy.inUse;
  std::vector<iGUIComponent*>& copy = TakeKeptCopy(hoverCopy, components);
  ++walkDepth;
  const size_t n = copy.size(), takers = hoverTakers.size();
  const unsigned long long version = hoverVersion;
  // While the version holds, the list is the one worked out before the walk.
  auto placeOf = [this, topFirst, takers](size_t m) { return hoverTakers[topFirst ? takers - 1 - m : m]; };
  for (size_t m = 0; m < takers && copy.size() == n && !walksStopped; ++m) {
    if (m + kMenuWalkAhead < takers) __builtin_prefetch(copy[placeOf(m + kMenuWalkAhead)]);
    const size_t place = placeOf(m);
    if (iGUIComponent* c = copy[place]) visit(c);
    if (hoverVersion == version) continue;
    for (size_t k = topFirst ? n - place : place + 1; k < n && copy.size() == n && !walksStopped; ++k)
      if (iGUIComponent* c = copy[topFirst ? n - 1 - k : k]) visit(c);
    break;
  }
  --walkDepth;
  if (kept) hoverCopy.inUse = false;
}

// Every enabled component under the pointer, topmost first; there is no
// stop after a hit, so overlapping hotspots all take the input. The hover
// pass visits the hover takers alone.
template <class Visit>
void cGUIMenu::VisitUnder(float x, float y, bool hover, Visit visit) {
  if (!visible || !enabled || components.empty()) return;
  if (!(rect.left < x && x < rect.right && rect.bottom < y && y < rect.top)) return;
  auto test = [x, y, &visit](iGUIComponent* c) {
    if (!c->IsEnabled() || !c->HitTest(x, y)) return;
    if (channelFilter >= 0 && channelFilter != c->GetInputChannel()) return;
    visit(c);
  };
  if (!hover) {
    Walk(components, !dispatchBottomUp, test);
    return;
  }
  if (hoverTakersVersion != hoverVersion) RebuildHoverTakers();
  if (!hoverTakers.empty()) WalkHoverTakers(!dispatchBottomUp, test);
}

void cGUIMenu::DispatchPointer(float x, float y, PointerSlot slot) {
  VisitUnder(x, y, slot == &iGUIComponent::OnHover, [x, y, slot](iGUIComponent* c) {
    int event = (c->*slot)(x, y);
    Post(event).Data(c).Desc(c->GetInputChannel());
  });
}

void cGUIMenu::ComponentsAt(float x, float y, std::vector<iGUIComponent*>& out) {
  VisitUnder(x, y, false, [&out](iGUIComponent* c) { out.push_back(c); });
}

namespace {
// A component faded out this far draws nothing a player sees.
constexpr float kShownAlpha = 0.01f;
}  // namespace

bool cGUIMenu::StopsInputAt(float x, float y) {
  if (!visible || components.empty()) return false;
  if (!(rect.left < x && x < rect.right && rect.bottom < y && y < rect.top)) return false;
  for (iGUIComponent* c : components)
    if (c->StopsInput() && (c->StopsInputEvenHidden() || (c->IsVisible() && c->GetEffectiveAlpha() > kShownAlpha)) &&
        c->HitTest(x, y))
      return true;
  return false;
}

template <class Call>
void cGUIMenu::DispatchKey(Call call) {
  if (!visible || !enabled || components.empty()) return;
  Walk(components, !dispatchBottomUp, [&call](iGUIComponent* c) {
    if (!c->IsEnabled()) return;
    int event = call(c);
    Post(event).Data(c).Desc(c->GetInputChannel());
  });
}

void cGUIMenu::OnHover(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnHover); }
void cGUIMenu::OnLButtonUp(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnLButtonUp); }
void cGUIMenu::OnLButtonHeld(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnLButtonHeld); }
void cGUIMenu::OnLButtonDown(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnLButtonDown); }
void cGUIMenu::OnRButtonUp(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnRButtonUp); }
// The right-held handler honours the channel filter like the others.
void cGUIMenu::OnRButtonHeld(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnRButtonHeld); }
void cGUIMenu::OnRButtonDown(float x, float y) { DispatchPointer(x, y, &iGUIComponent::OnRButtonDown); }

void cGUIMenu::OnChar(wchar_t ch) {
  DispatchKey([ch](iGUIComponent* c) { return c->OnChar(ch); });
}

void cGUIMenu::OnKeyUp(int key) {
  DispatchKey([key](iGUIComponent* c) { return c->OnKeyUp(key); });
}
