#include "game/frontend/cIRCartridge.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cStandInGui.h"

TEST(LoadingScreen, BarRunsFromTheFivePercentToTheNinetySixPercentMark) {
  EXPECT_FLOAT_EQ(cIRCartridge::BarEndForStep(0), 0.05f);
  EXPECT_FLOAT_EQ(cIRCartridge::BarEndForStep(119), 0.96f);
  EXPECT_GT(cIRCartridge::BarEndForStep(130), 0.96f);  // steps above 119 overfill it
}

TEST(LoadingScreen, ProgressStartsEveryDropAndDrawsAFrame) {
  // The event queue outlives a single test, so it is emptied first: an EV_REMOVE_LOADING_SCREEN
  // left from earlier would let the IsQueued check below pass without FadeOutAll posting anything.
  cEventManager::GetInstance().Clear();
  StandInGui().Destroy();
  SetFrameworkGui(&StandInGui());
  SetFrameworkGraphics(&StandInGraphics());
  cIRCartridge loading;
  loading.Load();
  cEventManager::GetInstance().PostEvent(cIRCartridge::EV_LOADING_STAGE_2_DROPS, nullptr, -1, 1.2f);
  loading.OnEvent(EV_LOADING_PROGRESS, nullptr, 60);
  EXPECT_TRUE(loading.DropsStarted());
  EXPECT_EQ(loading.GetProgressFrames(), 1);
  EXPECT_FLOAT_EQ(loading.GetBarEnd(), cIRCartridge::BarEndForStep(60));
  EXPECT_EQ(StandInGui().GetAlpha(MENU_LOADING, 9999), 1.0f);

  // Fading everything out carries the end event on the first component's fade.
  EXPECT_EQ(loading.FadeOutAll(0.75f, EV_REMOVE_LOADING_SCREEN), 20);
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_REMOVE_LOADING_SCREEN));
  loading.Unload();
  // The end event queued by the fade must not stay behind for the next test.
  cEventManager::GetInstance().Clear();
  SetFrameworkGraphics(nullptr);
  SetFrameworkGui(nullptr);
}
