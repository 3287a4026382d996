/*
 * Owns the menus and the transforms attached to components, keeps the stack of shown menus, and
 * drives them all each frame. Update deletes queued menus, then steps transforms, events, timers
 * and shown menus; Render walks the stack from the bottom up and EndRender flushes the sprite
 * batch. Input starts at the top of the stack and goes down through Route. Handlers may delete
 * menus in the middle of a walk, so a deleted menu leaves the lists at once while its object may
 * be retired and freed later. The id index and its answer cache must be kept in step whenever
 * menus come or go.
 */
#include "engine/gui/cGUIManager.h"

#include <algorithm>
#include <cwchar>

#include "engine/core/cEventManager.h"
#include "engine/core/cEventTimer.h"
#include "engine/core/cLog.h"
#include "engine/gui/GUIManagerLog.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cComponentRef.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cEmitterB.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cText.h"
#include "engine/gui/cTrackbar.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cResourceManager.h"

cGUIManager* cGUIManager::instance = nullptr;

namespace {
// Once DestroyInstance sets this, MakeInstance returns null instead of building another manager.
// ResetInstance leaves it as it is, so a new manager can follow a reset.
bool g_shutDown = false;

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The kept entries stay in their order, and an absent value changes nothing, so callers need not
// check for it first.
template <class T>
void EraseAll(std::vector<T>& list, const T& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

cGUIManager* cGUIManager::MakeInstance() {
  if (!instance && !g_shutDown) instance = new cGUIManager();
  return instance;
}

void cGUIManager::DestroyInstance() {
  cGUIMenu::LookupsChanged();
  delete instance;
  instance = nullptr;
  g_shutDown = true;
}

bool cGUIManager::IsShutDown() { return g_shutDown; }

void cGUIManager::ResetInstance() {
  cGUIMenu::LookupsChanged();
  delete instance;
  instance = nullptr;
}

cGUIManager::cGUIManager() {
  SetInputRect(-1, 1, 1, -1);
  // The held-item filter is program-wide: a new manager routes every channel,
  // whatever the last one was left with (a game ended with an item held).
  cGUIMenu::ClearChannelFilter();
  AddEventManager(&cEventManager::GetInstance());
  cEventManager::SetPendingQuery(&cGUIManager::PendingQuery);
  // The batcher calls a label back at its text record's place in the order.
  cSpriteRenderEngine::SetTextDrawer([](cText* text) { text->DrawText(); });
  spriteEngine.Reserve(16384);
  // Remembered so that Render can tell a later device from the one present when the batcher was
  // set up.
  batcherDevice = cResourceManager::GetInstance()->GetDevice();
}

cGUIManager::~cGUIManager() {
  cEventManager::SetPendingQuery(nullptr);
  shownMenus.clear();
  // The lists are emptied before the first delete, so a lookup made while a menu is being
  // destroyed finds no menu instead of one already deleted.
  std::vector<cGUIMenu*> doomed;
  doomed.swap(menus);
  menuById.clear();
  ForgetMenuAnswers();
  cGUIMenu::LookupsChanged();
  for (cGUIMenu* m : doomed) delete m;
  for (cGUIMenu* m : retiredMenus) delete m;
  retiredMenus.clear();
  // Components outside every menu (a widget's parts, a caller's own) may
  // outlive the manager: they must not reach for a deleted controller.
  wokenTransforms.clear();
  for (cGUITransform* t : transforms) {
    if (t->GetComponent()) t->GetComponent()->ForgetTransform();
    t->owner = nullptr;
    delete t;
  }
  transforms.clear();
}

// The event manager holds this as a plain function pointer, so the manager is reached through
// instance. While that is null, as during construction, only the event queue can answer.
bool cGUIManager::PendingQuery(int eventId) {
  if (instance) return instance->IsEventPending(eventId);
  return cEventManager::GetInstance().IsQueued(eventId);
}

// ---------------------------------------------------------------- menus

bool cGUIManager::IsQueuedForDeletion(const cGUIMenu* menu) const {
  return Contains(deleteQueue, const_cast<cGUIMenu*>(menu));
}

// Compares addresses without reading through the pointer, so it can be asked about a menu whose
// object may already be gone.
bool cGUIManager::MenuExists(const cGUIMenu* menu) const {
  return Contains(menus, const_cast<cGUIMenu*>(menu));
}

bool cGUIManager::IsShown(const cGUIMenu* menu) const {
  return Contains(shownMenus, const_cast<cGUIMenu*>(menu));
}

// A live menu with this id is logged and returned in place of a new one. A menu queued for
// deletion does not count, so a screen can be built again under the same id before the old one is
// gone.
cGUIMenu* cGUIManager::CreateMenu(int menuId) {
  for (cGUIMenu* m : menus)
    if (m->GetId() == menuId && !IsQueuedForDeletion(m)) {
      LogError(guimanager_log::kMenuExists);  // the menu's id, then the frame's events
      cLog::GetInstance().LogInt(L"Menu made twice", menuId);
      cEventManager::GetInstance().DumpFrameLog();
      return m;
    }
  cGUIMenu* menu = new cGUIMenu(menuId);
  menus.push_back(menu);
  cGUIMenu::LookupsChanged();
  // No live menu has the id (checked above): the new one answers for it.
  if (!menuIndexStale) {
    menuById[menuId] = menu;
    menuAnswers[MenuAnswerSlot(menuId)] = cMenuAnswer{menuId, true, menu};
  }
  return menu;
}

// The live menu of that id; a menu waiting for deletion answers only when
// no live one has the id (a screen hiding the menu it just queued), and of
// several, the one made first.
void cGUIManager::RebuildMenuIndex() {
  menuById.clear();
  // try_emplace keeps the first entry for an id. With a queued menu 7 made before a live menu 7,
  // this pass maps 7 to the live one and the next pass finds the id taken.
  for (cGUIMenu* m : menus)
    if (!IsQueuedForDeletion(m)) menuById.try_emplace(m->GetId(), m);
  for (cGUIMenu* m : menus)
    if (IsQueuedForDeletion(m)) menuById.try_emplace(m->GetId(), m);
  menuIndexStale = false;
  ForgetMenuAnswers();
}

// Each id has one answer slot, and ids that share a slot overwrite each other. Misses are
// remembered as null too. The rebuild has to come first because it also forgets the old answers.
cGUIMenu* cGUIManager::GetMenu(int menuId) {
  if (menuIndexStale) RebuildMenuIndex();
  cMenuAnswer& answer = menuAnswers[MenuAnswerSlot(menuId)];
  if (answer.known && answer.id == menuId) return answer.menu;
  const auto found = menuById.find(menuId);
  answer = cMenuAnswer{menuId, true, found != menuById.end() ? found->second : nullptr};
  return answer.menu;
}

// The menu stays in menus, and in the shown list if it is there, until the next Update. The index
// goes stale at once because another menu with the same id may now have to answer for it.
void cGUIManager::QueueForDeletion(cGUIMenu* menu) {
  deleteQueue.push_back(menu);
  menuIndexStale = true;
  cGUIMenu::LookupsChanged();
}

// Takes the first live menu with the id. Skipping queued ones keeps a repeated call from entering
// the same menu twice.
void cGUIManager::QueueDeleteMenu(int menuId) {
  for (cGUIMenu* m : menus)
    if (m->GetId() == menuId && !IsQueuedForDeletion(m)) {
      QueueForDeletion(m);
      return;
    }
}

// Takes the menu out of the lists first, snapshots included, and only then decides whether the
// object can be freed now or must wait.
void cGUIManager::DeleteMenuObject(cGUIMenu* menu) {
  int menuId = menu->GetId();
  if (const auto at = std::find(menus.begin(), menus.end(), menu); at != menus.end()) {
    menus.erase(at);
  }
  menuIndexStale = true;
  ++menusDeleted;
  cGUIMenu::LookupsChanged();
  EraseAll(shownMenus, menu);
  // This is also what ends the loop in Update, which deletes the front entry until the queue is
  // empty.
  EraseAll(deleteQueue, menu);
  for (cSnapshot& s : snapshots) EraseAll(s.shownMenus, menu);
  // The flags belong to the id: a live menu of the same id keeps them.
  bool idLives = std::any_of(menus.begin(), menus.end(), [menuId](cGUIMenu* m) { return m->GetId() == menuId; });
  if (!idLives) {
    EraseAll(alwaysInputIds, menuId);
    EraseAll(passThroughIds, menuId);
  }
  // lastComponent would dangle once the menu and its components are gone.
  for (int i = 0; i < menu->GetComponentCount(); ++i)
    if (menu->GetComponentAt(i) == lastComponent) lastComponent = nullptr;
  // Callers further up the stack may still hold this pointer, so the object is parked instead of
  // deleted. It has already left menus, so MenuExists is false for it and the walks pass it over.
  if (routeDepth > 0 || updatingMenus || menu->IsWalking()) {
    menu->StopWalks();
    retiredMenus.push_back(menu);
    return;
  }
  delete menu;
}

// Does nothing until the outermost Route and the menu update have ended. A menu that is still
// walking its own components stays parked for a later call.
void cGUIManager::FreeRetiredMenus() {
  if (retiredMenus.empty() || routeDepth > 0 || updatingMenus) return;
  std::erase_if(retiredMenus, [](cGUIMenu* m) {
    if (m->IsWalking()) return false;
    delete m;
    return true;
  });
}

// Collected first because DeleteMenuObject erases from menus, which would break a loop over it.
// Unlike QueueDeleteMenu, this takes every menu with the id, queued ones included, and does not
// wait for the next frame.
void cGUIManager::DeleteMenu(int menuId) {
  std::vector<cGUIMenu*> doomed;
  for (cGUIMenu* m : menus)
    if (m->GetId() == menuId) doomed.push_back(m);
  for (cGUIMenu* m : doomed) DeleteMenuObject(m);
}

// Records the ids and the lookup stamp along with the result, even when that is null. The stamp
// ties the kept pointer to the state of the menus at the time of the search, which is why changes
// to the menus call LookupsChanged.
iGUIComponent* cComponentRef::Look(int menu, int component) {
  menuId = menu;
  componentId = component;
  stamp = cGUIMenu::GetLookupStamp();
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* found = gui != nullptr ? gui->GetMenu(menu) : nullptr;
  kept = found != nullptr ? found->GetComponent(component) : nullptr;
  return kept;
}

// Shares 128 kept references among all id pairs. The shift binds tighter than the xor, so the high
// bits are folded into the low ones before the mask picks a slot from 0 to 127. Find gets both ids
// because different pairs can land on one slot.
iGUIComponent* FindKept(int menuId, int componentId) {
  static cComponentRef table[128];
  const unsigned mixed = unsigned(menuId) * 0x9E3779B1u ^ unsigned(componentId) * 0x85EBCA77u;
  return table[(mixed ^ mixed >> 15) & 127u].Find(menuId, componentId);
}

// ---------------------------------------------------------------- shown list

void cGUIManager::ShowMenu(int menuId, bool alwaysInput, bool passInputThrough) {
  cGUIMenu* menu = GetMenu(menuId);
  // A menu already shown keeps its place and its flags, since the call ends before either is
  // touched.
  if (!menu || IsShown(menu)) return;
  shownMenus.push_back(menu);
  SetAlwaysInput(menuId, alwaysInput);
  SetPassInputThrough(menuId, passInputThrough);
}

void cGUIManager::ShowMenuBelow(int menuId, int aboveMenuId, bool alwaysInput, bool passInputThrough) {
  // With nothing shown the call does nothing, whereas an unknown or hidden aboveMenuId falls back
  // to showing the menu on top.
  if (shownMenus.empty()) return;
  cGUIMenu* menu = GetMenu(menuId);
  if (!menu || IsShown(menu)) return;
  cGUIMenu* above = GetMenu(aboveMenuId);
  auto at = std::find(shownMenus.begin(), shownMenus.end(), above);
  if (!above || at == shownMenus.end()) {
    ShowMenu(menuId, alwaysInput, passInputThrough);
    return;
  }
  SetAlwaysInput(menuId, alwaysInput);
  SetPassInputThrough(menuId, passInputThrough);
  // Takes the other menu's place and pushes it up by one: with 1, 2 shown from the bottom, putting
  // 3 below 2 gives 1, 3, 2.
  shownMenus.insert(at, menu);
}

// Looks first for the menu GetMenu answers with, then for any shown menu with the id. The second
// search matters when an old menu waiting for deletion is still shown while a new one already
// answers for the id. The input flags are left as they are.
void cGUIManager::HideMenu(int menuId) {
  cGUIMenu* menu = GetMenu(menuId);
  auto it = std::find(shownMenus.begin(), shownMenus.end(), menu);
  if (it == shownMenus.end())
    it = std::find_if(shownMenus.begin(), shownMenus.end(), [menuId](cGUIMenu* m) { return m->GetId() == menuId; });
  if (it != shownMenus.end()) shownMenus.erase(it);
}

void cGUIManager::HideTopMenu() {
  if (!shownMenus.empty()) shownMenus.pop_back();
}

void cGUIManager::HideAllMenus() { shownMenus.clear(); }

// A menu that was hidden is shown as well; an unknown id does nothing. The flags are read first
// because ShowMenu overwrites both.
void cGUIManager::BringMenuToFront(int menuId) {
  if (!GetMenu(menuId)) return;
  bool always = HasAlwaysInput(menuId), pass = PassesInputThrough(menuId);
  HideMenu(menuId);
  ShowMenu(menuId, always, pass);
  SetAlwaysInput(menuId, always);
  SetPassInputThrough(menuId, pass);
}

void cGUIManager::SetAlwaysInput(int menuId, bool on) {
  // Erasing first keeps the id in the list at most once.
  EraseAll(alwaysInputIds, menuId);
  if (on) alwaysInputIds.push_back(menuId);
}

void cGUIManager::SetPassInputThrough(int menuId, bool on) {
  EraseAll(passThroughIds, menuId);
  if (on) passThroughIds.push_back(menuId);
}

bool cGUIManager::HasAlwaysInput(int menuId) const { return Contains(alwaysInputIds, menuId); }
bool cGUIManager::PassesInputThrough(int menuId) const { return Contains(passThroughIds, menuId); }

bool cGUIManager::IsMenuShown(int menuId) const {
  return std::any_of(shownMenus.begin(), shownMenus.end(), [menuId](cGUIMenu* m) { return m->GetId() == menuId; });
}

cGUIMenu* cGUIManager::GetTopMenu() const { return shownMenus.empty() ? nullptr : shownMenus.back(); }

// With 1, 2, 3 shown from the bottom and only 3 passing input through, 3 and 2 give true and 1
// gives false. The always-input flag is not considered, nor are components that stop the pointer
// at some spot.
bool cGUIManager::MenuReceivesInput(int menuId) const {
  for (auto it = shownMenus.rbegin(); it != shownMenus.rend(); ++it) {
    if ((*it)->GetId() == menuId) return true;
    if (!PassesInputThrough((*it)->GetId())) return false;
  }
  return false;
}

// Appends from bottom to top without clearing out first.
void cGUIManager::GetShownMenuIds(std::vector<int>& out) const {
  for (cGUIMenu* m : shownMenus) out.push_back(m->GetId());
}

void cGUIManager::DumpShownMenus(std::wstring& out) const {
  if (shownMenus.empty()) {
    out = L"NO MENUS";
    return;
  }
  out.clear();
  wchar_t entry[64];
  for (size_t i = 0; i < shownMenus.size(); ++i) {
    // Each line is the place in the stack, then the menu id: menu 12 below menu 7 gives "0.12;"
    // and "1.7;".
    std::swprintf(entry, 64, i == 0 ? L"%i.%i;" : L"\n%i.%i;", int(i), shownMenus[i]->GetId());
    out += entry;
  }
}

// ---------------------------------------------------------------- snapshots

void cGUIManager::SaveShownMenus(int key) {
  // A key holds one snapshot, so saving again replaces the earlier one. The snapshot stores plain
  // menu pointers, and DeleteMenuObject removes a deleted menu from it.
  snapshots.erase(std::remove_if(snapshots.begin(), snapshots.end(), [key](const cSnapshot& s) { return s.key == key; }),
                  snapshots.end());
  snapshots.push_back(cSnapshot{shownMenus, alwaysInputIds, passThroughIds, key});
}

void cGUIManager::RestoreShownMenus(int key, bool discard) {
  auto it = std::find_if(snapshots.begin(), snapshots.end(), [key](const cSnapshot& s) { return s.key == key; });
  // An unknown key leaves the shown menus and flags alone. The lists are copied out before the
  // optional erase, which invalidates the iterator.
  if (it == snapshots.end()) return;
  shownMenus = it->shownMenus;
  alwaysInputIds = it->alwaysInputIds;
  passThroughIds = it->passThroughIds;
  if (discard) snapshots.erase(it);
  // A snapshot never brings back a menu deleted since it was taken: such an
  // entry is reported and left out.
  bool reported = false;
  for (size_t i = 0; i < shownMenus.size();) {
    if (MenuExists(shownMenus[i])) {
      ++i;
      continue;
    }
    if (!reported) LogErrorWithEvents(guimanager_log::kRestoredMenuGone);
    reported = true;
    // The index stays put because the next entry has moved into this slot.
    shownMenus.erase(shownMenus.begin() + long(i));
  }
}

// ---------------------------------------------------------------- input rectangles

void cGUIManager::SetInputRect(float left, float top, float right, float bottom) {
  // Drops any pushed rectangles and leaves just this one.
  inputRects.assign(1, Rect4f{left, top, right, bottom});
}

void cGUIManager::PushInputRect(float left, float top, float right, float bottom) {
  inputRects.push_back(Rect4f{left, top, right, bottom});
}

Rect4f* cGUIManager::GetInputRect(Rect4f* out) const {
  *out = inputRects.empty() ? Rect4f{-1, 1, 1, -1} : inputRects.back();
  return out;
}

// Being inside any one rectangle is enough, although GetInputRect reports only the last. Edges do
// not count, and top is the larger y: with -1, 1, 1, -1 the point (0, 0) is inside and (1, 0) is
// not. With no rectangles every point passes.
bool cGUIManager::IsInsideInputRect(float x, float y) const {
  if (inputRects.empty()) return true;
  for (const Rect4f& r : inputRects)
    if (r.left < x && x < r.right && r.bottom < y && y < r.top) return true;
  return false;
}

// ---------------------------------------------------------------- factories

template <class T>
T* cGUIManager::AddOf(int menuId) {
  // The menu is looked up before anything is allocated, so an unknown id creates no component.
  cGUIMenu* menu = GetMenu(menuId);
  if (!menu) return nullptr;
  T* component = new T();
  menu->AddComponent(component);
  lastComponent = component;
  return component;
}

cWindow* cGUIManager::AddWindow(int menuId) { return AddOf<cWindow>(menuId); }
cHotlink* cGUIManager::AddHotlink(int menuId) { return AddOf<cHotlink>(menuId); }
cAnimatedWindow* cGUIManager::AddAnimatedWindow(int menuId) { return AddOf<cAnimatedWindow>(menuId); }
cAnimatedWindowUV* cGUIManager::AddAnimatedWindowUV(int menuId) { return AddOf<cAnimatedWindowUV>(menuId); }
cAnimatedWindowUV2* cGUIManager::AddAnimatedWindowUV2(int menuId) { return AddOf<cAnimatedWindowUV2>(menuId); }
cButton* cGUIManager::AddButton(int menuId) { return AddOf<cButton>(menuId); }
cCheckbox* cGUIManager::AddCheckbox(int menuId) { return AddOf<cCheckbox>(menuId); }
cText* cGUIManager::AddText(int menuId) { return AddOf<cText>(menuId); }
cEditbox* cGUIManager::AddEditbox(int menuId) { return AddOf<cEditbox>(menuId); }
cTrackbar* cGUIManager::AddTrackbar(int menuId) { return AddOf<cTrackbar>(menuId); }
cMesh* cGUIManager::AddMesh(int menuId) { return AddOf<cMesh>(menuId); }
cEmitter* cGUIManager::AddEmitter(int menuId) { return AddOf<cEmitter>(menuId); }
cEmitterP* cGUIManager::AddEmitterP(int menuId) { return AddOf<cEmitterP>(menuId); }
cEmitterB* cGUIManager::AddEmitterB(int menuId) { return AddOf<cEmitterB>(menuId); }

// Takes ownership even on failure: if the menu does not exist the component is deleted, so the
// caller must not use its pointer after a null return.
iGUIComponent* cGUIManager::AddComponent(int menuId, iGUIComponent* component) {
  cGUIMenu* menu = GetMenu(menuId);
  if (!menu || !component) {
    delete component;
    return nullptr;
  }
  menu->AddComponent(component);
  lastComponent = component;
  return component;
}

// ---------------------------------------------------------------- tweens

cGUITransform* cGUIManager::CreateTransform(iGUIComponent* component) {
  if (!component) {
    LogError(guimanager_log::kTransformWithoutComponent);
    return nullptr;
  }
  cGUITransform* t = new cGUITransform();
  t->owner = this;
  // Serials grow in the order of creation, and WakeTransform sorts by them.
  t->serial = nextTransformSerial++;
  t->Attach(component);
  transforms.push_back(t);
  return t;
}

// Inserts by serial, so the woken list keeps the order of creation whatever the order of waking.
// It does not look at listed before inserting, so a transform already in the list must not be
// passed again.
void cGUIManager::WakeTransform(cGUITransform* transform) {
  transform->listed = true;
  const auto at = std::upper_bound(wokenTransforms.begin(), wokenTransforms.end(), transform->serial,
                                   [](unsigned long long serial, const cGUITransform* t) { return serial < t->serial; });
  const size_t place = size_t(at - wokenTransforms.begin());
  wokenTransforms.insert(at, transform);
  // One made before the controller being updated waits for the next frame,
  // as it would in a walk over all of them; one made after it is reached.
  if (walkingTransforms && place <= walkAt) ++walkAt;
}

// An event counts as pending even before it is queued, as long as some transform will still post
// it.
bool cGUIManager::IsEventPending(int eventId) const {
  for (const cGUITransform* t : transforms)
    if (t->WillPost(eventId)) return true;
  return cEventManager::GetInstance().IsQueued(eventId);
}

void cGUIManager::AddEventManager(cEventManager* manager) {
  if (manager && !Contains(eventManagers, manager)) eventManagers.push_back(manager);
}

void cGUIManager::RemoveEventManager(cEventManager* manager) { EraseAll(eventManagers, manager); }

// ---------------------------------------------------------------- frame

void cGUIManager::Update() {
  // 1. Menus queued in the previous frame.
  while (!deleteQueue.empty()) DeleteMenuObject(deleteQueue.front());
  FreeRetiredMenus();

  // 2. Controllers whose component is gone, then the enabled ones that
  // run a channel, in the order they were made.
  if (transformsOrphaned) {
    transformsOrphaned = false;
    // The woken list is purged first because its test reads through each pointer, and the next
    // step deletes those objects.
    std::erase_if(wokenTransforms, [](cGUITransform* t) { return t->GetComponent() == nullptr; });
    std::erase_if(transforms, [](cGUITransform* t) {
      if (t->GetComponent()) return false;
      delete t;
      return true;
    });
  }
  walkingTransforms = true;
  // Walks by index and rereads the size each time, because an update can wake another transform
  // and insert it into this list.
  for (walkAt = 0; walkAt < wokenTransforms.size(); ++walkAt)
    if (cGUITransform* t = wokenTransforms[walkAt]; t->IsEnabled()) t->Update();
  walkingTransforms = false;
  // Idle transforms leave the list but stay in transforms. Clearing listed marks them as free to
  // be woken again.
  std::erase_if(wokenTransforms, [](cGUITransform* t) {
    if (t->GetComponent() && t->IsBusy()) return false;
    t->listed = false;
    return true;
  });

  // 3. and 4. The event queue and the event timers.
  managerCopy = eventManagers;
  for (cEventManager* m : managerCopy) m->Update();
  cEventTimer::UpdateAll();

  // 5. Shown menus, bottom to top, over a copy: a menu shown during the walk
  // is updated from the next frame on.
  walkCopy = shownMenus;
  updatingMenus = true;
  const unsigned long long deletedBefore = menusDeleted;
  // The counter spares the search through menus as long as nothing has been deleted. Once
  // something has, each pointer in the copy is checked; objects deleted during the walk are only
  // retired, because updatingMenus is set.
  for (cGUIMenu* m : walkCopy)
    if (menusDeleted == deletedBefore || MenuExists(m)) m->Update();
  updatingMenus = false;
  // Must follow the reset of updatingMenus, as it frees nothing while that is set.
  FreeRetiredMenus();
}

void cGUIManager::Render() {
  // The vertex buffer is made again when a device has come (or another one
  // has replaced it) since the last one was made.
  const plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  // Reserving the present capacity makes the buffer again at the same size. Without a device
  // nothing is tried, and a later frame gets another chance.
  if (device != nullptr && (device != batcherDevice || !spriteEngine.HasVertexBuffer())) {
    spriteEngine.Reserve(spriteEngine.GetCapacity());
    batcherDevice = device;
  }
  for (cGUIMenu* m : shownMenus) m->Render();
}

void cGUIManager::EndRender() {
  spriteEngine.Render(guiseam::GetCameraEye(), guiseam::GetCameraView());
  // Emptied after drawing so that the next frame's sprites do not pile up on this one's.
  spriteEngine.Clear();
}

// Top-down until a menu that does not pass input through (it still gets
// the input), then the menus left below that always take input, bottom up.
// `stopsHere` asks of a menu whether it keeps this input from the menus
// below it although it passes input through (the pointer lies on one of its
// components that stop input); it is asked before the menu takes the input,
// which may change what it shows.
template <class Handler, class Stops>
void cGUIManager::Route(Handler handler, Stops stopsHere) {
  if (shownMenus.empty()) return;
  std::vector<cGUIMenu*> nested;
  // The outermost call reuses routeCopy to save an allocation. A handler that routes input again
  // would overwrite that list in the middle of its walk, so nested calls use their own.
  std::vector<cGUIMenu*>& copy = routeDepth == 0 ? routeCopy : nested;
  copy = shownMenus;
  ++routeDepth;
  const unsigned long long deletedBefore = menusDeleted;
  auto exists = [this, deletedBefore](cGUIMenu* m) { return menusDeleted == deletedBefore || MenuExists(m); };
  while (!copy.empty()) {
    cGUIMenu* top = copy.back();
    // Popping as it goes leaves in copy just the menus below the stopping point, which the second
    // loop needs. With 1, 2, 3 from the bottom and only 3 passing through, 3 and 2 are handled and
    // 1 remains, to be handled only if it always takes input.
    copy.pop_back();
    const bool there = exists(top);
    const bool stops = there && stopsHere(top);
    if (there) handler(top);
    // The handler may have deleted top, but its id can still be read because menus are only
    // retired while routeDepth is above zero.
    if (stops || !PassesInputThrough(top->GetId())) break;
  }
  for (cGUIMenu* m : copy)
    if (HasAlwaysInput(m->GetId()) && exists(m)) handler(m);
  --routeDepth;
  // Comes after the decrement, since nothing is freed while a route is counted as running.
  FreeRetiredMenus();
}

template <class Handler>
void cGUIManager::RoutePointer(float x, float y, Handler handler) {
  // A point outside the input rectangles reaches no menu, not even those that always take input.
  if (!IsInsideInputRect(x, y)) return;
  Route([&](cGUIMenu* m) { handler(m, x, y); }, [x, y](cGUIMenu* m) { return m->StopsInputAt(x, y); });
}

// Follows the same route as a click but only collects, so the result pairs menu and component ids
// in the order the menus would be reached.
std::vector<std::pair<int, int>> cGUIManager::ComponentsAt(float x, float y) {
  std::vector<std::pair<int, int>> reached;
  std::vector<iGUIComponent*> under;
  RoutePointer(x, y, [&](cGUIMenu* m, float px, float py) {
    // Cleared for each menu so that one menu's components are not listed again under the next
    // one's id.
    under.clear();
    m->ComponentsAt(px, py, under);
    for (iGUIComponent* c : under) reached.emplace_back(m->GetId(), c->GetId());
  });
  return reached;
}

void cGUIManager::OnHover(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnHover(px, py); });
}
void cGUIManager::OnLButtonDown(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnLButtonDown(px, py); });
}
void cGUIManager::OnLButtonHeld(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnLButtonHeld(px, py); });
}
void cGUIManager::OnLButtonUp(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnLButtonUp(px, py); });
}
void cGUIManager::OnRButtonDown(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnRButtonDown(px, py); });
}
void cGUIManager::OnRButtonHeld(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnRButtonHeld(px, py); });
}
void cGUIManager::OnRButtonUp(float x, float y) {
  RoutePointer(x, y, [](cGUIMenu* m, float px, float py) { m->OnRButtonUp(px, py); });
}
// Characters have no position, so the input rectangles are not consulted and no component can stop
// them; only the menus' flags decide how far they go. OnKeyUp works the same way.
void cGUIManager::OnChar(wchar_t ch) {
  Route([ch](cGUIMenu* m) { m->OnChar(ch); }, [](cGUIMenu*) { return false; });
}
void cGUIManager::OnKeyUp(int key) {
  Route([key](cGUIMenu* m) { m->OnKeyUp(key); }, [](cGUIMenu*) { return false; });
}
