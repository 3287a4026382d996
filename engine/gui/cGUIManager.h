#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

class cEventManager;
class cGUIMenu;
class cGUITransform;
class cWindow;
class cHotlink;
class cAnimatedWindow;
class cAnimatedWindowUV;
class cAnimatedWindowUV2;
class cButton;
class cCheckbox;
class cText;
class cEditbox;
class cTrackbar;
class cMesh;

// The one object through which screens build and show their menus. It owns
// every menu (and through them every component) and every tween
// controller, keeps the shown menus bottom to top with two input flags per
// menu, routes the frame's input from the top menu down, runs the frame's
// update (deletions, tweens, event queue, event timers, shown menus) and
// queues the shown menus' sprites for the batcher.
class cGUIManager {
 public:
  static constexpr int MENU_PAUSE_NOTICE = 103183;
  static constexpr int MENU_CURSOR = 103184;

  // Made at the first call (none after DestroyInstance); called for every
  // sprite queued, so the common answer is inline.
  static cGUIManager* GetInstance() { return instance != nullptr ? instance : MakeInstance(); }
  static void DestroyInstance();  // for good: GetInstance answers null afterwards
  static bool IsShutDown();
  // Tests start from a fresh manager: deletes the instance without the
  // shut-down flag.
  static void ResetInstance();

  // ---- menus ----
  cGUIMenu* CreateMenu(int menuId);
  cGUIMenu* GetMenu(int menuId);
  void QueueDeleteMenu(int menuId);
  void DeleteMenu(int menuId);

  // ---- shown list ----
  void ShowMenu(int menuId, bool alwaysInput = false, bool passInputThrough = false);
  void ShowMenuBelow(int menuId, int aboveMenuId, bool alwaysInput = false, bool passInputThrough = false);
  void HideMenu(int menuId);
  void HideTopMenu();
  void HideAllMenus();
  void BringMenuToFront(int menuId);
  void SetAlwaysInput(int menuId, bool on);
  void SetPassInputThrough(int menuId, bool on);
  bool HasAlwaysInput(int menuId) const;
  bool PassesInputThrough(int menuId) const;
  bool IsMenuShown(int menuId) const;
  int CountShownMenus() const { return int(shownMenus.size()); }
  cGUIMenu* GetTopMenu() const;
  bool MenuReceivesInput(int menuId) const;
  void GetShownMenuIds(std::vector<int>& out) const;
  // What pointer input at (x, y) would reach, in the order it is routed, as
  // (menu id, component id) pairs: the question "what takes a press here?".
  std::vector<std::pair<int, int>> ComponentsAt(float x, float y);
  void DumpShownMenus(std::wstring& out) const;

  // ---- snapshots of the shown list ----
  void SaveShownMenus(int key);
  void RestoreShownMenus(int key, bool discard);

  // ---- input rectangles ----
  void SetInputRect(float left, float top, float right, float bottom);
  void PushInputRect(float left, float top, float right, float bottom);
  void ClearInputRects() { inputRects.clear(); }
  Rect4f* GetInputRect(Rect4f* out) const;
  void SaveInputRects() { savedInputRects = inputRects; }
  void RestoreInputRects() { inputRects = savedInputRects; }
  bool IsInsideInputRect(float x, float y) const;

  // ---- component factories: a new component in the menu, or null ----
  cWindow* AddWindow(int menuId);
  cHotlink* AddHotlink(int menuId);
  cAnimatedWindow* AddAnimatedWindow(int menuId);
  cAnimatedWindowUV* AddAnimatedWindowUV(int menuId);
  cAnimatedWindowUV2* AddAnimatedWindowUV2(int menuId);
  cButton* AddButton(int menuId);
  cCheckbox* AddCheckbox(int menuId);
  cText* AddText(int menuId);
  cEditbox* AddEditbox(int menuId);
  cTrackbar* AddTrackbar(int menuId);
  cMesh* AddMesh(int menuId);
  cEmitter* AddEmitter(int menuId);
  cEmitterP* AddEmitterP(int menuId);
  cEmitterB* AddEmitterB(int menuId);
  // Adds a component made elsewhere (the particle emitters' factories).
  iGUIComponent* AddComponent(int menuId, iGUIComponent* component);
  iGUIComponent* GetLastComponent() const { return lastComponent; }

  // ---- tween controllers ----
  cGUITransform* CreateTransform(iGUIComponent* component);
  bool IsEventPending(int eventId) const;
  int GetTransformCount() const { return int(transforms.size()); }
  int GetMenuCount() const { return int(menus.size()); }

  // ---- event managers ----
  void AddEventManager(cEventManager* manager);
  void RemoveEventManager(cEventManager* manager);

  // ---- frame ----
  void Update();
  void Render();
  void EndRender();
  void QueueSprite(cSprite* sprite) { spriteEngine.Add(sprite); }
  // Queues the n records from `first` on, in order (a pool's filled front).
  void QueueSprites(cSprite* first, int n) { spriteEngine.AddRange(first, n); }
  cSpriteRenderEngine* GetSpriteEngine() { return &spriteEngine; }

  void OnHover(float x, float y);
  void OnLButtonDown(float x, float y);
  void OnLButtonHeld(float x, float y);
  void OnLButtonUp(float x, float y);
  void OnRButtonDown(float x, float y);
  void OnRButtonHeld(float x, float y);
  void OnRButtonUp(float x, float y);
  void OnChar(wchar_t ch);
  void OnKeyUp(int key);

 private:
  friend class cGUITransform;

  struct cSnapshot {
    std::vector<cGUIMenu*> shownMenus;
    std::vector<int> alwaysInputIds;
    std::vector<int> passThroughIds;
    int key = 0;
  };

  cGUIManager();
  ~cGUIManager();
  static cGUIManager* MakeInstance();
  static cGUIManager* instance;

  template <class T>
  T* AddOf(int menuId);
  bool IsQueuedForDeletion(const cGUIMenu* menu) const;
  void QueueForDeletion(cGUIMenu* menu);
  void RebuildMenuIndex();
  bool MenuExists(const cGUIMenu* menu) const;
  bool IsShown(const cGUIMenu* menu) const;
  void DeleteMenuObject(cGUIMenu* menu);
  // Deletes the menus taken out while a pass over them was running, once
  // none runs.
  void FreeRetiredMenus();
  template <class Handler, class Stops>
  void Route(Handler handler, Stops stopsHere);
  template <class Handler>
  void RoutePointer(float x, float y, Handler handler);
  static bool PendingQuery(int eventId);
  // A controller of this manager has started a channel: it goes on the list
  // of controllers to visit, in the order the controllers were made.
  void WakeTransform(cGUITransform* transform);
  // A controller of this manager has lost its component.
  void TransformOrphaned() { transformsOrphaned = true; }

  std::vector<cEventManager*> eventManagers;
  std::vector<cGUITransform*> transforms;
  // The controllers with a channel started since they were last found
  // resting, in the order they were made: the frame's walk visits these
  // alone (a resting controller's update does nothing). walkAt is the
  // walk's place while it runs.
  std::vector<cGUITransform*> wokenTransforms;
  size_t walkAt = 0;
  bool walkingTransforms = false;
  unsigned long long nextTransformSerial = 0;
  // Some controller has lost its component since the last frame.
  bool transformsOrphaned = false;
  std::vector<cGUIMenu*> menus;
  // GetMenu's answers by id, worked out again after a menu is made,
  // queued for deletion or deleted (menus are looked up every frame).
  std::unordered_map<int, cGUIMenu*> menuById;
  bool menuIndexStale = false;
  // GetMenu's latest answers, one slot for each hash of the id, in front of
  // the index: the same few ids are asked for every frame, and a slot is
  // found without the index's division and its scattered nodes. Emptied
  // whenever the index is worked out again.
  struct cMenuAnswer {
    int id = 0;
    bool known = false;
    cGUIMenu* menu = nullptr;
  };
  static constexpr unsigned kMenuAnswerBits = 5;
  static unsigned MenuAnswerSlot(int menuId) {
    return (unsigned(menuId) * 0x9E3779B1u) >> (32 - kMenuAnswerBits);
  }
  void ForgetMenuAnswers() { menuAnswers.fill(cMenuAnswer{}); }
  std::array<cMenuAnswer, size_t(1) << kMenuAnswerBits> menuAnswers{};
  std::vector<cGUIMenu*> shownMenus;
  // The very menu objects to delete: a menu made later under the same id
  // (the next scene's) is another object and survives.
  std::vector<cGUIMenu*> deleteQueue;
  std::vector<cSnapshot> snapshots;
  std::vector<int> alwaysInputIds;
  std::vector<int> passThroughIds;
  // The batcher every shown component queues into. The manager owns it (it
  // is not one of the resource manager's resources): its vertex buffer is
  // managed, so it survives a reset, and it is made again when the device
  // is another one.
  cSpriteRenderEngine spriteEngine;
  const void* batcherDevice = nullptr;
  iGUIComponent* lastComponent = nullptr;
  std::vector<Rect4f> inputRects;
  std::vector<Rect4f> savedInputRects;
  // Reused per frame so that the update and the routing allocate nothing.
  std::vector<cGUIMenu*> walkCopy;
  std::vector<cEventManager*> managerCopy;
  // The routing walks this copy of the shown list; a routing started from
  // inside another (a handler routing input again) takes its own copy.
  std::vector<cGUIMenu*> routeCopy;
  int routeDepth = 0;
  bool updatingMenus = false;
  // Counts the menus deleted: a pass over a copy of the shown list, whose
  // menus all existed when it was taken, asks whether a menu still exists
  // only after some menu has been deleted since.
  unsigned long long menusDeleted = 0;
  // Menus deleted during the routing, the menus' update or their own pass:
  // out of every list at once, freed when the passes have ended.
  std::vector<cGUIMenu*> retiredMenus;
};
