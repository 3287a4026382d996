#pragma once

// The real program as the benchmarks that enter scenes drive it: started on
// the headless backend and the data kit beside the program, run to its main
// screen, into the first location as a player goes there, and from there
// into any registered scene by its go-to event (the game's entry cartridge,
// which answers those events, runs only once a game is under way: from the
// main menu a go-to event goes nowhere).
//
// The player is a new profile on the normal difficulty that has seen both
// chapters' opening videos, so that location 0's and the fairground's go-to
// events lead into the rooms and not into the videos. A scene that ends the
// story plays its closing videos back to the main menu; BackInAScene goes in
// again through the main screen with the same player.

#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "game/frontend/FrontendIds.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tools/driver/cTestDriver.h"

namespace benchgame {

inline constexpr int kTicksPerSecond = 60;
inline constexpr int kIntroSeenBit = 21;  // the scene bit of the chapter's opening video seen
inline constexpr int kFirstScenes[] = {0, 80};  // the scenes whose go-to plays the chapter's video first
inline constexpr int kPlayButton = 10;  // of the main screen
inline constexpr int kNormalDifficulty = 2;

inline bool Shown(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr && gui->IsMenuShown(menuId);
}

// The main menu runs, the in-game interface is gone and the main screen is
// up with no splash over it (before that, the play button is not there to
// click; after the end of the story a splash covers it for a while).
inline bool AtMainScreen(const cTestDriver& driver) {
  return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR) && Shown(MENU_MAIN_SCREEN) &&
         !Shown(MENU_SPLASH);
}

// The program on the data kit, run to its main screen.
inline bool StartToMainScreen(cTestDriver& driver) {
  plat::SetHeadless(true);
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  if (driver.Start() != cApplication::kGoOn) return false;
  return driver.RunUntil([&driver] { return AtMainScreen(driver); }, 60 * kTicksPerSecond);
}

// Whether a scene (not a cutscene, not the menus) is active.
inline bool InAScene(const cTestDriver& driver) {
  for (const cSceneRow& row : scenes::Registry())
    if (row.scene >= 0 && driver.IsCartridgeActive(row.cartridgeId)) return true;
  return false;
}

// From the main screen into the game: the player is made the first time,
// and goes straight in (the difficulty chosen, the videos seen).
inline bool EnterLocationZero(cTestDriver& driver) {
  // A first start asks for the player's name over the main screen (a
  // profile may be current before that: the prompt is what tells).
  if ((driver.CurrentProfile() == nullptr || Shown(MENU_NEW_PLAYER)) && !driver.CreateProfile(L"Bench")) return false;
  cPlayerProfile& profile = *driver.CurrentProfile();
  profile.gameDifficulty = kNormalDifficulty;
  profile.lastChapter = 0;
  profile.lastScene = 0;
  profile.lastSceneEvent = scenes::FindByScene(0)->gotoEvent;
  for (int scene : kFirstScenes) SetBit(&profile.GetSceneState(scene)->bits, kIntroSeenBit, true);
  if (!driver.ClickComponent(MENU_MAIN_SCREEN, kPlayButton)) return false;
  // A new game opens in location 0; after the end of the story the game
  // resumes where the ending leaves the player (a video may come first).
  return driver.RunUntil([&driver] { return InAScene(driver); }, 600 * kTicksPerSecond);
}

// Back in a scene from wherever the program went.
inline bool BackInAScene(cTestDriver& driver) {
  if (InAScene(driver)) return true;
  if (!driver.RunUntil([&driver] { return InAScene(driver) || AtMainScreen(driver); }, 600 * kTicksPerSecond))
    return false;
  return InAScene(driver) || EnterLocationZero(driver);
}

// A program started and in the first location; false when it got nowhere,
// with the step that failed in *why.
inline bool StartInLocationZero(cTestDriver& driver, std::string* why = nullptr) {
  const char* failed = !StartToMainScreen(driver)   ? "the program did not reach its main screen"
                       : !EnterLocationZero(driver) ? "the main screen's play did not lead into the first location"
                                                    : nullptr;
  if (failed != nullptr && why != nullptr) *why = failed;
  return failed == nullptr;
}

// Posts the scene's go-to event from a scene (the program taken back into
// one first).
inline bool PostGoto(cTestDriver& driver, const cSceneRow& row) {
  if (!BackInAScene(driver)) return false;
  cEventManager::GetInstance().PostEvent(row.gotoEvent);
  return true;
}

// The rows of every registered scene (the cutscenes, which are clips and
// not rooms, left out), in registration order.
inline std::vector<cSceneRow> RegisteredScenes() {
  std::vector<cSceneRow> rows;
  for (const cCartridgeRegistration& registration : scenes::Registered()) {
    const cSceneRow* row = scenes::FindByCartridge(registration.cartridgeId);
    if (row != nullptr && row->scene >= 0) rows.push_back(*row);
  }
  return rows;
}

}  // namespace benchgame
