// The run with restarts: the runner closes the game and starts it again on
// the same user folder after every change of scene and once in the middle of
// every timed sequence, so that whatever the game keeps only in memory and
// would lose for a player who quits there shows as a script that cannot go
// on, or as profile files that differ from a straight run's.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cDialogService.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene12Ids.h"
#include "game/state/SceneEvents.h"
#include "game/state/cRewardDesc.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIIds.h"
#include "game/ui/UITopBarIds.h"
#include "tools/driver/cPlaythrough.h"
#include "tools/driver/cTestDriver.h"

namespace {

constexpr int kSceneSettleTicks = 60;  // a scene entered during a wait restarts once it has run a second
constexpr int kSequenceTicks = 20;     // into a sequence before its restart
constexpr int kMainMenuTicks = 20 * 60;
constexpr int kResumeTicks = 30 * 60;
constexpr int kResumeSettleTicks = 30;  // the resumed scene's fade in
constexpr int kSplashClickTicks = 20;   // a start-up screen may be cut short after 0.25 s
constexpr int kScreenMiddle[2] = {512, 384};
constexpr int kResumeButton = 10;       // of MENU_MAIN_SCREEN: play
constexpr int kReopenTicks = 5 * 60;    // for the room to take the click that opens a close-up again

// The game's scene whose cartridge is active (cutscenes are not scenes to
// resume in); null in the main menu and between scenes.
const cSceneRow* ActiveScene(const cTestDriver& driver) {
  for (const cSceneRow& row : scenes::Registry())
    if (row.scene >= 0 && driver.IsCartridgeActive(row.cartridgeId)) return &row;
  return nullptr;
}

// A found object's flight is a sequence to cut while objects remain: the
// last find of a game is recorded only when its flight lands, so a game
// left during that flight lists the object again, and the player finds it
// a second time (not a state the script can go on from).
bool FlightMayRestart(const cSceneRow& row) {
  const auto* scene = dynamic_cast<const cHOGameCartridge*>(cCartridgeManager::GetInstance().Find(row.cartridgeId));
  return scene != nullptr && scene->hoManager.GetActiveCount() > 0;
}

// The interface's one-time pop-up is on its way or shown: one of its
// steps is queued.
bool PopupRunning() {
  const cEventManager& events = cEventManager::GetInstance();
  return events.IsQueued(EV_POPUP_SHOW) || events.IsQueued(EV_POPUP_CLOSING) || events.IsQueued(EV_POPUP_CLOSED);
}

// The component now leads into another room: a passage whose click is a
// scene's go-to, or a door of the room whose exit bit is set (a door that
// first opened a close-up and is open now).
bool LeadsOut(const cSceneRow& row, int menu, const iGUIComponent& component) {
  if (scenes::FindByGoto(component.GetState().clickEvent) != nullptr) return true;
  const auto* scene = dynamic_cast<const cSceneCartridge*>(cCartridgeManager::GetInstance().Find(row.cartridgeId));
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (scene == nullptr || profile == nullptr || row.scene < 0 || size_t(row.scene) >= profile->sceneStates.size())
    return false;
  for (const auto& door : scene->GetDoors())
    if (door.menu == menu && door.row->id == component.GetId() && door.row->exitBit >= 0)
      return TestBit(profile->sceneStates[size_t(row.scene)].bits, door.row->exitBit);
  return false;
}

// The reward tip shows or is on its way.
bool RewardTipRunning() {
  cGUIManager* gui = cGUIManager::GetInstance();
  return (gui != nullptr && gui->IsMenuShown(MENU_REWARD_TIP)) || cEventManager::GetInstance().IsQueued(EV_SHOW_REWARD);
}

// The close-up menu shown: the menu shown next above the shade.
int ShownCloseUp() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return -1;
  std::vector<int> shown;
  gui->GetShownMenuIds(shown);
  const auto shade = std::find(shown.begin(), shown.end(), int(MENU_MODAL_SHADE));
  return shade != shown.end() && shade + 1 != shown.end() ? *(shade + 1) : -1;
}

// Something in the menu takes a click or a held item, besides the frame's
// close button (hidden components count: some take clicks unseen).
bool TakesInput(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui != nullptr ? gui->GetMenu(menuId) : nullptr;
  if (menu == nullptr) return false;
  for (int i = 0; i < menu->GetComponentCount(); ++i) {
    iGUIComponent* c = menu->GetComponentAt(i);
    if (c == nullptr || !c->IsEnabled()) continue;
    const auto& state = c->GetState();
    const bool closes = state.clickEvent == EV_CLOSE_CLOSEUP || state.clickEvent == cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED;
    if ((state.clickEvent >= 0 && !closes) || state.heldEvent >= 0) return true;
  }
  return false;
}

bool CloseUpOpen() {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr && gui->IsMenuShown(MENU_MODAL_SHADE);
}

// A close-up resumed after its end had run goes on by itself to where that
// end leads (the game closed during the move): the scene it goes on to, or
// null when it does not.
const cSceneRow* MovedOnFromResume(cTestDriver& driver, const cSceneRow& row) {
  auto* scene = dynamic_cast<cSceneCartridge*>(cCartridgeManager::GetInstance().Find(row.cartridgeId));
  if (scene == nullptr || !scene->LeavesOnEntry()) return nullptr;
  const cSceneRow* next = nullptr;
  driver.RunUntil(
      [&] {
        next = ActiveScene(driver);
        return next != nullptr && next->cartridgeId != row.cartridgeId;
      },
      kResumeTicks);
  return next != nullptr && next->cartridgeId != row.cartridgeId ? next : nullptr;
}

// Close-ups whose room lays the puzzle out anew on every entry, whatever
// moves were made before: the game keeps no half-made puzzle of theirs, so
// a restart inside one undoes its moves as leaving the room would. The
// runner then makes the moves again from the puzzle's start, as a player
// coming back would, and the script goes on from where it was. Only a
// puzzle listed here is replayed: one that should keep its moves and loses
// them still fails the run.
struct cFreshPuzzle {
  int menu;        // the close-up
  int cartridge;   // its room
  int solvedBit;   // of the room's record: the solved puzzle stands still
};
constexpr cFreshPuzzle kFreshPuzzles[] = {
    {scene12::MENU_SCENE_12_PUZZLE, scene12::CART_SCENE_12, scene12::BIT_SOLVED},  // the number triangle
};

const cFreshPuzzle* FreshPuzzle(int menu) {
  for (const cFreshPuzzle& puzzle : kFreshPuzzles)
    if (puzzle.menu == menu) return &puzzle;
  return nullptr;
}

bool SceneLocked(const cSceneRow& row) {
  const auto* scene = dynamic_cast<const cSceneCartridge*>(cCartridgeManager::GetInstance().Find(row.cartridgeId));
  return scene != nullptr && scene->IsInputLocked();
}

}  // namespace

cPlaythrough::cPlaythrough(cTestDriver& d, std::string f, const cOptions& o) : cPlaythrough(d, std::move(f)) {
  options = o;
}

// A timed sequence runs: the scene's input is locked by one of its
// sequences, or a found object flies to the list.
bool cPlaythrough::InSequence() {
  const std::vector<int>& events = driver.Events();
  for (; restarts.flightsSeen < events.size(); ++restarts.flightsSeen) {
    if (events[restarts.flightsSeen] == EV_FOUND_FLIGHT_START) ++restarts.flights;
    if (events[restarts.flightsSeen] == EV_FOUND_FLIGHT_LANDED) restarts.flights = std::max(0, restarts.flights - 1);
  }
  const cSceneRow* row = ActiveScene(driver);
  if (row == nullptr) return false;
  return (restarts.flights > 0 && FlightMayRestart(*row)) || SceneLocked(*row);
}

bool cPlaythrough::WatchForRestart(bool between) {
  const long now = driver.Ticks();
  const bool inSequence = InSequence();
  const cSceneRow* row = ActiveScene(driver);
  if (row == nullptr) return true;
  if (row->cartridgeId != restarts.sceneCartridge) {
    restarts.sceneCartridge = row->cartridgeId;
    restarts.sceneChanged = true;
    restarts.sceneSince = now;
  }
  if (restarts.sceneChanged && (between || now - restarts.sceneSince >= kSceneSettleTicks)) return Restart("a new scene");
  if (!inSequence) {
    restarts.lockedSince = -1;
    restarts.sequenceRestarted = false;
    return true;
  }
  if (restarts.lockedSince < 0) restarts.lockedSince = now;
  if (restarts.sequenceRestarted || now - restarts.lockedSince < kSequenceTicks) return true;
  restarts.sequenceRestarted = true;
  return Restart(restarts.flights > 0 ? "a found object in flight" : "the input locked");
}

// Closes the game (as the window's close button does), starts it again,
// and resumes where the saved profile says through the play button.
bool cPlaythrough::Restart(const char* why) {
  ++restarts.count;
  const int was = restarts.sceneCartridge;
  const cSceneRow* in = scenes::FindByCartridge(was);
  restarts.log.push_back("line " + std::to_string(restarts.line) + ", tick " + std::to_string(driver.Ticks()) +
                         ", scene " + std::to_string(in ? in->scene : -1) + ": " + why);
  const size_t keptMark = mark;
  if (PopupRunning()) restarts.popupClosedAt = driver.Events().size();
  if (RewardTipRunning()) restarts.rewardClosed = true;
  if (!restarts.sceneChanged) restarts.sequenceCutAt = driver.Events().size();  // a sequence, not a new scene
  const bool closeUpWasOpen = CloseUpOpen();
  restarts.cutCloseUpMenu = closeUpWasOpen && !restarts.sceneChanged ? ShownCloseUp() : -1;
  driver.Close();
  auto fail = [this](const std::string& why) {
    restarts.failure = "restart " + std::to_string(restarts.count) + ": " + why;
    return false;
  };
  if (driver.Start() != cApplication::kGoOn) return fail("the program did not start again");
  // A player who starts the game again clicks the start-up screens away.
  int ticks = 0;
  const bool menu = driver.RunUntil(
      [this, &ticks] {
        if (++ticks % kSplashClickTicks == 0 && driver.IsCartridgeActive(CART_SPLASH_SCREEN))
          driver.Click(kScreenMiddle[0], kScreenMiddle[1]);
        return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR);
      },
      kMainMenuTicks);
  if (!menu) return fail("the main menu did not come back");
  restarts.log.back() += ", menu at tick " + std::to_string(driver.Ticks());
  if (cPlayerProfileDB::GetInstance().GetCurrentProfile() == nullptr) return fail("no player came back");
  if (!ClickCentre(MENU_MAIN_SCREEN, kResumeButton)) return fail("no play button");
  mark = keptMark;  // a wait for an event still counts from the step's own action
  if (!driver.RunUntil([this] { return ActiveScene(driver) != nullptr; }, kResumeTicks))
    return fail("no scene came back");
  restarts.log.back() += ", resumed at tick " + std::to_string(driver.Ticks());
  // The watch starts again with the resumed program: no lock, no flight.
  auto watchAfresh = [this] {
    restarts.lockedSince = -1;
    restarts.flights = 0;
    restarts.flightsSeen = driver.Events().size();
  };
  if (const cSceneRow* back = ActiveScene(driver); back != nullptr && back->cartridgeId == was) {
    if (const cSceneRow* next = MovedOnFromResume(driver, *back)) {
      // A scene of its own from here: it restarts once it has run a second.
      restarts.log.back() += ", went on to scene " + std::to_string(next->scene);
      restarts.sceneCartridge = next->cartridgeId;
      restarts.sceneChanged = true;
      restarts.sceneSince = driver.Ticks();
      watchAfresh();
      restarts.sequenceRestarted = false;
      return true;
    }
  }
  driver.RunTicks(kResumeSettleTicks);
  const cSceneRow* row = ActiveScene(driver);
  if (row == nullptr) return fail("the resumed scene left at once");
  if (row->cartridgeId != was) {
    const cSceneRow* before = scenes::FindByCartridge(was);
    return fail("resumed in scene " + std::to_string(row->scene) + ", not in scene " +
                std::to_string(before ? before->scene : -1));
  }
  ReopenCloseUp(closeUpWasOpen);
  ReplayFreshPuzzle();
  restarts.sceneChanged = false;
  watchAfresh();
  // A sequence the scene starts again on entering is the one just cut.
  restarts.sequenceRestarted = InSequence();
  return true;
}

// The last click of the script, and the one that opened the close-up open
// now: a close-up opens on a click, and may show only during the next step
// (a wait for it).
void cPlaythrough::NoteCloseUpOpener(const cStep& step) {
  NoteFreshPuzzleClick(step);
  if (step.command == "click" && step.words.size() == 2) {
    restarts.lastClickMenu = std::atoi(step.words[0].c_str());
    restarts.lastClickComponent = std::atoi(step.words[1].c_str());
  }
  if (!CloseUpOpen()) {
    restarts.openerMenu = restarts.openerComponent = -1;
  } else if (restarts.openerMenu < 0) {
    restarts.openerMenu = restarts.lastClickMenu;
    restarts.openerComponent = restarts.lastClickComponent;
  }
}

// A close-up open at the restart is opened again by its click once the
// resumed room takes it; what it held comes back from the saved profile. A
// sequence that ended by closing it (its way in disabled) leaves it shut.
void cPlaythrough::ReopenCloseUp(bool wasOpen) {
  if (!wasOpen || CloseUpOpen() || restarts.openerMenu < 0) return;
  const int menu = restarts.openerMenu, component = restarts.openerComponent;
  const bool takesClicks = driver.RunUntil(
      [&] {
        cGUIManager* gui = cGUIManager::GetInstance();
        cGUIMenu* room = gui ? gui->GetMenu(menu) : nullptr;
        iGUIComponent* c = room ? room->GetComponent(component) : nullptr;
        return c != nullptr && c->IsEnabled();
      },
      kReopenTicks);
  if (restarts.cutCloseUpMenu >= 0 && !TakesInput(restarts.cutCloseUpMenu)) {
    restarts.log.back() += ", the close-up stays shut (nothing in it is left to do)";
    return;
  }
  const cSceneRow* row = ActiveScene(driver);
  iGUIComponent* opener = cGUIManager::GetInstance() && cGUIManager::GetInstance()->GetMenu(menu)
                              ? cGUIManager::GetInstance()->GetMenu(menu)->GetComponent(component)
                              : nullptr;
  if (takesClicks && row != nullptr && opener != nullptr && LeadsOut(*row, menu, *opener)) {
    restarts.log.back() += ", the close-up stays shut (its way in leads out now)";
    return;
  }
  const size_t keptMark = mark;  // the click is the runner's, not the step's
  const bool opened = takesClicks && ClickCentre(menu, component) && driver.RunUntil(CloseUpOpen, kReopenTicks);
  mark = keptMark;
  restarts.log.back() += opened ? ", the close-up opened again" : ", the close-up stays shut";
  if (opened) driver.RunTicks(kResumeSettleTicks);
}

// A step on the reward tip that a restart closed and that has not shown
// again since.
bool cPlaythrough::RewardClosedByRestart(int menu) {
  if (!restarts.rewardClosed || menu != MENU_REWARD_TIP) return false;
  if (!RewardTipRunning()) return true;
  restarts.rewardClosed = false;  // a tip shows again: played as it comes
  return false;
}

// A sequence that a restart cut during this step and whose end the record
// does not hold yet (its bit is set only at its end, so the resumed room
// offers its start again) is started again as a player would: by the
// script's last click, once; then the wait goes on.
bool cPlaythrough::StartCutSequenceAgain(const std::function<bool()>& met, float seconds) {
  if (!options.restarts || restarts.sequenceCutAt == std::string::npos || restarts.sequenceCutAt < mark ||
      restarts.lastClickMenu < 0)
    return false;
  restarts.sequenceCutAt = std::string::npos;  // once
  restarts.sequenceRestarted = true;             // the sequence had its restart
  if (!ClickCentre(restarts.lastClickMenu, restarts.lastClickComponent)) return false;
  if (!restarts.log.empty()) restarts.log.back() += ", its sequence started again by its click";
  return WaitFor(met, seconds);
}

// A click of the script in a close-up of kFreshPuzzles, kept until the
// player leaves its room.
void cPlaythrough::NoteFreshPuzzleClick(const cStep& step) {
  const cSceneRow* row = ActiveScene(driver);
  const int scene = row ? row->cartridgeId : -1;
  if (scene != restarts.freshScene) {
    restarts.freshScene = scene;
    restarts.freshClicks.clear();
  }
  if (step.command != "click" || step.words.size() != 2 || !CloseUpOpen()) return;
  const int menu = std::atoi(step.words[0].c_str());
  const cFreshPuzzle* puzzle = FreshPuzzle(menu);
  if (puzzle != nullptr && puzzle->cartridge == scene)
    restarts.freshClicks.emplace_back(menu, std::atoi(step.words[1].c_str()));
}

// After a restart inside a close-up of kFreshPuzzles, opened again: its
// clicks so far made again in order, each once the room takes input and
// the component a click, then the last move let to its end.
void cPlaythrough::ReplayFreshPuzzle() {
  const cSceneRow* row = ActiveScene(driver);
  if (restarts.freshClicks.empty() || row == nullptr || row->cartridgeId != restarts.freshScene) return;
  const cFreshPuzzle* puzzle = FreshPuzzle(restarts.freshClicks.front().first);
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  const cSceneState* record = profile && row->scene >= 0 && size_t(row->scene) < profile->sceneStates.size()
                                  ? &profile->sceneStates[size_t(row->scene)]
                                  : nullptr;
  if (puzzle == nullptr || record == nullptr || TestBit(record->bits, puzzle->solvedBit)) return;
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || !gui->IsMenuShown(puzzle->menu)) {
    restarts.log.back() += ", its puzzle's moves undone (the close-up is shut)";
    return;
  }
  const size_t keptMark = mark;  // the clicks are the runner's, not the step's
  size_t made = 0;
  for (const auto& [menu, component] : restarts.freshClicks) {
    const bool takes = driver.RunUntil(
        [&] {
          cGUIMenu* m = gui->GetMenu(menu);
          iGUIComponent* c = m ? m->GetComponent(component) : nullptr;
          return !SceneLocked(*row) && c != nullptr && c->IsEnabled();
        },
        kReopenTicks);
    if (!takes || !ClickCentre(menu, component)) break;
    ++made;
  }
  driver.RunUntil([&] { return !SceneLocked(*row); }, kReopenTicks);
  mark = keptMark;
  restarts.log.back() += ", " + std::to_string(made) + " of its " + std::to_string(restarts.freshClicks.size()) +
                         " clicks made again from the puzzle's start";
}

bool cPlaythrough::RunWatching(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    if (!driver.RunTicks(1) || !WatchForRestart(false)) return false;
  }
  return true;
}

bool cPlaythrough::WaitWatching(const std::function<bool()>& condition, float seconds) {
  const int budget = static_cast<int>(seconds * 60.0f);
  for (int i = 0; i <= budget; ++i) {
    driver.Pump();
    if (!driver.IsRunning()) return false;
    if (condition()) return true;
    if (!driver.RunTicks(1) || !WatchForRestart(false)) return false;
  }
  return false;
}
