#include "game/ui/cUICartridge.h"

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "engine/core/FrameworkEvents.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIGameMenu.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIItemEffect.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UIJournal.h"
#include "game/ui/UIPanelLayout.h"
#include "game/ui/UISkip.h"
#include "platform/system/Files.h"


namespace {

constexpr int kBackZoneMarkFormat = 21;  // 32 bits with alpha

// clang-format off
constexpr int kMenuOrder[] = {
  MENU_MODAL_SHADE,      // the shade under an open close-up
  MENU_HELP,             // puzzle help
  MENU_UI_PANEL,         // the bottom panel
  MENU_SKIP_CONFIRM,     // skip confirmation dialog
  MENU_HINT_WINDOW,      // hint effect pictures
  MENU_FOUND_EFFECTS,    // found-object effect slots
  MENU_ITEM_EFFECT,      // item glow, held-item copy, particles
  MENU_REWARD_TIP,       // reward tip dialog
  MENU_SPEECH_BAR,       // radio speech bar
  MENU_TOP_BAR,          // top-bar messages
  MENU_TRANSITION,       // the scene-transition picture
  MENU_MAP,              // map frame, markers and captions
  MENU_MAP_PAGE_4,       // bonus-chapter map page
  MENU_MAP_PAGE_3,
  MENU_MAP_PAGE_2,
  MENU_MAP_PAGE_1,
  MENU_JOURNAL_PICTURE,  // a journal picture view
  MENU_JOURNAL,          // journal, recordings list and tape recorder
};
// clang-format on

// Errors of the interface name the interface and a line of its own.
// The line the saved-state replay reports a component missing from its menu with.

constexpr int kInventorySlotFirst = 10;
constexpr int kInventorySlotLast = 17;

using uihelp::Find;

void Hide(int menuId, int componentId) {
  if (iGUIComponent* c = Find(menuId, componentId)) c->SetVisible(false);
}


}  // namespace

cUICartridge::cUICartridge() {
  sHeldObject = nullptr;
  FillClockTicks();
}

// The members go in reverse order; nothing is freed by hand.
cUICartridge::~cUICartridge() = default;

std::span<const int> cUICartridge::MenuOrder() { return kMenuOrder; }

void cUICartridge::Load() {
  LoadTexts();
  // Every picture of the interface is among those the main menu preloaded.
  panelModePictures[0] = FindTexture(L"data/ui/mode0_idle.png");
  panelModePictures[1] = FindTexture(L"data/ui/mode1_idle.png");
  unreadPictures[0] = FindTexture(L"data/ui/journal0_unread.png");
  unreadPictures[1] = FindTexture(L"data/ui/journal1_unread.png");
  // The band over the back zone is the interface's own: not every data
  // folder draws one.
  ownPictures.ReleaseAll();
  if (plat::CanReadFile(uinav::kBackZoneMarkFile)) ownPictures.Load(uinav::kBackZoneMarkFile, kBackZoneMarkFormat);
  BuildMenus();
}

// Main-story and bonus-chapter texts share one table each; a key both
// define answers with the main-story text (lookups take the first match).
void cUICartridge::LoadTexts() {
  journalTexts.LoadText(L"data/journal/text.txt", L'^');
  recordingTexts.LoadText(L"data/recordings/text.txt", L'^');
  journalTexts.LoadText(L"data/ce/journal/text.txt", L'^');
  recordingTexts.LoadText(L"data/ce/recordings/text.txt", L'^');
}

// Creates the menus in their order; none is shown. The features fill their
// own menus: the modal shade, the help window with its dialog frame, the
// skip confirmation and the reward tip (each posting its frame request),
// the hint, found-object and item effects, the speech and top bars, the
// transition picture, the map with its pages (the markers of page 1 right
// after MENU_MAP_PAGE_1), the journal and its picture view.
void cUICartridge::BuildMenus() {
  cGUIManager* gui = cGUIManager::GetInstance();
  for (int menuId : kMenuOrder) {
    gui->CreateMenu(menuId);
    BuildMapMenu(menuId);
    if (menuId == MENU_HINT_WINDOW) BuildHintWindow();
    BuildTopBarMenus(menuId);
    if (menuId == MENU_MODAL_SHADE) {
      uinav::BuildModalShade();
      gui->GetMenu(menuId)->SaveAllStates();
    } else if (menuId == MENU_UI_PANEL) {
      uipanel::Build();
      RegisterSlideComponents();
    } else if (menuId == MENU_FOUND_EFFECTS) {
      cFoundEffects::Build();
    } else if (menuId == MENU_ITEM_EFFECT) {
      uiitemfx::Build();
    } else if (menuId == MENU_TRANSITION) {
      uigamemenu::BuildTransition();
    } else if (menuId == MENU_REWARD_TIP) {
      BuildRewardTip();
    } else if (menuId == MENU_SKIP_CONFIRM) {
      uiskip::BuildSkipConfirm();
    } else if (menuId == MENU_SPEECH_BAR) {
      BuildSpeechBar();
    } else if (menuId == MENU_JOURNAL_PICTURE) {
      uijournal::BuildPictureView();
    } else if (menuId == MENU_JOURNAL) {
      uijournal::BuildJournal();
    }
  }
}

void cUICartridge::Activate() {
  ResetRemarksForScene();
  EnsureIdleTick();
  DropHeldItem();
  // The hint clock's lid at rest; no hint effect running (its tweens and
  // steps are stopped below).
  ResetHintsOnActivate();
  cEventManager& events = cEventManager::GetInstance();
  for (int id : {EV_CLOSE_SPEECH_BAR, EV_SPEECH_BAR_CLOSED, EV_SPEECH_BAR_STEP_3, EV_SPEECH_BAR_STEP_4,
                 EV_SPEECH_BAR_STEP_5})
    events.CancelQueued(id);
  if (iGUIComponent* effect = Find(MENU_HINT_WINDOW, 0)) {
    if (cGUITransform* tweens = effect->PeekTransform()) tweens->StopAll();
  }
  for (int id : {EV_HINT_EFFECT_SHOWN, EV_HINT_EFFECT_FADE, EV_HINT_EFFECT_DONE}) events.CancelQueued(id);
  RestoreComponentStates();
  if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile()) profile->SyncInventory();
  Post(EV_REFRESH_INVENTORY_BAR);
  UpdateScrollArrows();
  ResetMembers();
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_FLAG_ITEM_EFFECT);
  gui->HideMenu(MENU_FLAG_FOUND_EFFECT);
  // The scene zoom of the last scene ends here.
  gui->GetSpriteEngine()->SetDrawRange(-100, -100, 1.0f, Vec2(0, 0));
  gui->ShowMenu(MENU_UI_PANEL, false, true);
}

// An item still on the pointer when a scene starts goes back into the bar:
// the cursor is opaque again and no component keeps the held-item channel.
void cUICartridge::DropHeldItem() {
  if (sHeldObject == nullptr) return;
  sHeldObject = nullptr;
  cGUIMenu::ClearChannelFilter();
  Hide(MENU_ITEM_EFFECT, 0);
  Post(EV_HIDE_HELD_ITEM_COPY);
  cGUIManager::GetInstance()->HideMenu(MENU_FLAG_ITEM_EFFECT);
  for (int slot = kInventorySlotFirst; slot <= kInventorySlotLast; ++slot) {
    if (iGUIComponent* c = Find(MENU_UI_PANEL, slot)) c->SetInputChannel(-1);
  }
  if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile()) {
    profile->RestoreHeldLists();
    profile->ClearSelectedInvObject();
  }
  Post(EV_RESTORE_CURSOR_OPACITY);
  Hide(MENU_ITEM_EFFECT, 0);
  Hide(MENU_ITEM_EFFECT, 1);
}

// What a scene start resets; the features reset their own members with it.
void cUICartridge::ResetMembers() {
  panelLock = -1;
  savedBackTarget = -1;
  topBarState = 0;
  openCloseup.first = -1;
  closeupClosing = false;
  ResetInventoryMembers();
  ResetPanelSlide();
  speechState = -1;
  unreadMarkerTimer.Reset();
  playingRecording = nullptr;
  recordingSpinForward = 0;
  hoList.OnActivate();
  hintPick.OnActivate();
}

// A scene's saved states are replayed after the scene's own Activate, so
// they override what the scene set up when it started.
void cUICartridge::RestoreComponentStates() {
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (profile == nullptr) return;
  cGUIManager* gui = cGUIManager::GetInstance();
  // A record whose menu is loaded but has no such component (a damaged
  // profile, or one saved by a build whose scene had it) can never apply:
  // it is dropped, so that it is logged once and not saved back forever.
  int dropped = 0;
  const cObjectState* first = nullptr;
  for (const cObjectState& state : profile->objectState) {
    cGUIMenu* menu = gui->GetMenu(state.menuId);
    if (menu == nullptr) continue;  // its scene is not loaded
    iGUIComponent* component = menu->GetComponent(state.componentId);
    if (component == nullptr) {
      if (dropped++ == 0) first = &state;
      continue;
    }
    component->SetEnabled(state.enabled);
    component->SetVisible(state.visible);
    component->SetAlpha(state.alpha);
  }
  if (dropped == 0) return;
  ::LogErrorWithEvents(uicartridge_log::kMissingStateComponent);
  LogDataFile(profile->sourceFile);
  cLog& log = cLog::GetInstance();
  log.LogInt(L"Saved states of missing components dropped", dropped);
  log.LogInt(L"The first: menu", first->menuId);
  log.LogInt(L"The first: component", first->componentId);
  std::erase_if(profile->objectState, [gui](const cObjectState& state) {
    cGUIMenu* menu = gui->GetMenu(state.menuId);
    return menu != nullptr && menu->GetComponent(state.componentId) == nullptr;
  });
}

void cUICartridge::Deactivate() { hintModeOn = false; }

void cUICartridge::OnEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    // A press tells the shade whether its release may close a close-up
    // (the press itself: the button held posts EV_MOUSE_LEFT_DOWN again in
    // every frame, wherever a drag has taken the pointer).
    case EV_MOUSE_LEFT_PRESSED:
      OnMouseLeftPressed();
      break;
    // The mouse releases serve the hint pick and the held item.
    case EV_MOUSE_LEFT_UP:
      hintPick.OnMouseUp(true);
      OnMouseLeftUp();
      break;
    case EV_MOUSE_RIGHT_UP:
      hintPick.OnMouseUp(false);
      OnMouseRightUp();
      OnSpeechBarRightUp();
      break;
    case EV_HOVER_HIGHLIGHT:
      OnHoverHighlight(extraData);
      break;
    case EV_HOVER_HIGHLIGHT_OFF:
      OnHoverHighlightOff(extraData);
      break;
    case EV_SKIP_ALL_TUTORIALS:
      OnSkipAllTutorials();
      break;
    case EV_SCENES_UNLOADED:
      OnScenesUnloaded();
      break;
    default:
      if (OnInventoryEvent(id, extraData)) break;
      if (OnPanelSlideEvent(id)) break;
      if (OnItemEffectEvent(id, extraData)) break;
      if (OnHeldItemEvent(id, extraData)) break;
      if (OnRewardEvent(id, extraData)) break;
      if (OnPuzzleEvent(id, extraData)) break;
      if (OnSpeechEvent(id, extraData, extraDesc)) break;
      if (OnJournalEvent(id, extraData, extraDesc)) break;
      if (OnRecordingsEvent(id, extraData)) break;
      if (OnMapEvent(id, extraData)) break;
      if (OnHintEvent(id, extraData, extraDesc)) break;
      if (OnTopBarEvent(id, extraData, extraDesc)) break;
      if (OnRemarkEvent(id, extraData, extraDesc)) break;
      if (OnPopupEvent(id, extraData, extraDesc)) break;
      if (OnSparkleEvent(id, extraData)) break;
      // The hidden-object features answer their own events.
      if (hoList.OnEvent(id, extraData, extraDesc)) break;
      if (foundEffects.OnEvent(id, extraData, extraDesc, hoList.GetManager())) break;
      if (hintPick.OnEvent(id, extraData, extraDesc, hintEffectPlaying)) break;
      if (OnNavigationEvent(id, extraData, extraDesc)) break;
      if (OnGameMenuEvent(id)) break;
      OnWeatherEvent(id, extraDesc);
      break;
  }
}

// The component after the hovered one (same menu) is its highlight: lit
// while hover events keep coming (every frame), out two frames after the
// pointer leaves.
void cUICartridge::OnHoverHighlight(void* extraData) {
  auto* hovered = static_cast<iGUIComponent*>(extraData);
  cGUIMenu* menu = hovered != nullptr ? hovered->GetMenu() : nullptr;
  iGUIComponent* highlight = menu != nullptr ? menu->GetComponent(hovered->GetId() + 1) : nullptr;
  if (highlight == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  highlight->SetAlpha(1.0f);
  Post(EV_CURSOR_ZOOM);
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_HOVER_HIGHLIGHT_OFF);
  events.ConsumeFromLog(EV_HOVER_HIGHLIGHT_OFF);
  Post(EV_HOVER_HIGHLIGHT_OFF).Data(highlight).AfterFrames(2);
}

void cUICartridge::OnHoverHighlightOff(void* extraData) {
  auto* highlight = static_cast<iGUIComponent*>(extraData);
  if (highlight == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  highlight->SetAlpha(0.0f);
}

// The skip-all button of the first scenes' tutorial pop-ups.
void cUICartridge::OnSkipAllTutorials() {
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (profile == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  profile->tutbits |= 1;
  profile->tutbits &= ~2;
}

// The scene host has unloaded every scene: no puzzle is current any more
// (the skip countdown stops at once) and the hidden-object list empties.
void cUICartridge::OnScenesUnloaded() {
  puzzleRecord.skipRecord = -1;
  foundEffects.DropAll();
  Post(EV_RESET_HO_PANEL);
}
