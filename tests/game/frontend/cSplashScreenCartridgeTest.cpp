#include "game/frontend/cSplashScreenCartridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cStandInGui.h"
#include "engine/core/cTimer.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Broadcast is a plain function and cannot capture the fixture, so it reaches the recorder through
// this pointer. It is set only while a fixture is set up; when null, events are still passed on
// but not recorded.
std::vector<int>* g_seen = nullptr;
void Broadcast(int id, void* data, int desc) {
  if (g_seen) g_seen->push_back(id);
  cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc);
}

// The splash alone on the event bus, with a virtual clock stepped by hand.
class SplashTest : public ::testing::Test {
 protected:
  // Called first in SetUp, so a derived fixture can lay out its files before the splash is added
  // and activated.
  virtual void Branding() {}
  void SetUp() override {
    Branding();
    plat::SetClock(&clock);
    cTimer::ResyncAll();
    cEventManager::GetInstance().Clear();
    StandInGui().Destroy();
    SetFrameworkGui(&StandInGui());
    SetFrameworkSound(&StandInSound());  // no sound device
    g_seen = &seen;
    // Listening begins before the activation below, so events sent during it are recorded too.
    cEventManager::GetInstance().AddListener(Broadcast);
    cCartridgeManager::GetInstance().Add(&splash, CART_SPLASH_SCREEN);
    cCartridgeManager::GetInstance().Activate(CART_SPLASH_SCREEN);
  }
  void TearDown() override {
    // The manager was given the address of a fixture member, so it is destroyed here, while the
    // splash still exists.
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(Broadcast);
    cEventManager::GetInstance().Clear();
    g_seen = nullptr;
    SetFrameworkGui(nullptr);
    SetFrameworkSound(nullptr);
    plat::SetProgramFolder(L"");
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
  }
  // One frame: the clock steps, the cartridges update, the queue runs.
  void Frame() {
    clock.Tick();
    cCartridgeManager::GetInstance().Update();
    StandInGui().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // Frames until the event was seen; the virtual seconds that took.
  double RunUntil(int id, int budget = 60 * 30) {
    // The search covers the whole history, so an event recorded before the call is reported after
    // one frame. Time counts from this call at 60 frames a second; the default budget is 1800
    // frames, or 30 s, and -1 means the event never came.
    for (int i = 1; i <= budget; ++i) {
      Frame();
      for (int e : seen) {
        if (e == id) return i / 60.0;
      }
    }
    return -1.0;
  }
  void Post(int id, int desc = -1) { cEventManager::GetInstance().PostEvent(id, nullptr, desc); }

  plat::cVirtualClock clock;
  cSplashScreenCartridge splash;
  std::vector<int> seen;
};

}  // namespace

TEST_F(SplashTest, WithoutBrandingFilesTheDeveloperPictureThenTheLogo) {
  EXPECT_EQ(splash.GetNextPicture(), 1);
  EXPECT_FALSE(splash.HasSoundNotice());
  EXPECT_TRUE(StandInGui().IsMenuShown(cSplashScreenCartridge::MENU_SPLASH_PICTURES));
  const double finished = RunUntil(EV_SPLASH_FINISHED);
  EXPECT_NEAR(finished, 3.5 + 3.5 + 0.1, 0.1);
  std::vector<int> order;
  for (int e : seen) {
    if (e == cSplashScreenCartridge::EV_SPLASH_FIRST_SHOWN || e == cSplashScreenCartridge::EV_SPLASH_LOGO_SHOWN ||
        e == cSplashScreenCartridge::EV_SPLASH_SECOND_SHOWN || e == cSplashScreenCartridge::EV_SPLASH_AUDIO_SHOWN) {
      order.push_back(e);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{cSplashScreenCartridge::EV_SPLASH_FIRST_SHOWN,
                                     cSplashScreenCartridge::EV_SPLASH_LOGO_SHOWN}));
}

TEST_F(SplashTest, AClickSkipsOnlyAfterAQuarterSecond) {
  // 12 frames are 0.2 s, under the quarter second; the six further ones below make 18 frames, or
  // 0.3 s, and the click counts.
  for (int i = 0; i < 12; ++i) Frame();  // 0.2 s
  Post(EV_MOUSE_LEFT_UP);
  EXPECT_EQ(splash.GetScreen(), 0);
  for (int i = 0; i < 6; ++i) Frame();  // 0.3 s
  Post(EV_MOUSE_LEFT_UP);
  EXPECT_EQ(splash.GetScreen(), -1);  // the first picture fades out from where it is
  // For key events the character code travels as the id and the kind of event as the descriptor,
  // the reverse of what the names suggest.
  Post(13, EV_CHAR_TYPED);  // Enter during the fade-out does nothing
  EXPECT_EQ(splash.GetScreen(), -1);
  const double logo = RunUntil(cSplashScreenCartridge::EV_SPLASH_LOGO_SHOWN);
  // The 1.4 s run from the skipping click, because RunUntil starts its own count.
  EXPECT_NEAR(logo, 0.7 + 0.7, 0.05);
}

TEST_F(SplashTest, OneKeyPressSkipsOneScreen) {
  for (int i = 0; i < 30; ++i) Frame();
  // One physical press arrives as two events, a typed character and a key release; together they
  // may finish only one screen.
  Post(27, EV_CHAR_TYPED);
  Post(27, EV_KEY_UP);
  int done = 0;
  for (int e : seen) done += e == cSplashScreenCartridge::EV_SPLASH_FIRST_DONE;
  EXPECT_EQ(done, 1);
}

namespace {

// A sound notice supplied beside the program, and no sound device.
class SplashNoticeTest : public SplashTest {
 protected:
  void Branding() override {
    std::filesystem::create_directories(folder.File("screenbranding"));
    // The file only has to exist for the notice to count as present; its content need not decode.
    testsupport::WriteFileBytes(folder.File("screenbranding/audiosplash.jpg"), "not a picture");
    plat::SetProgramFolder(folder.WFile(""));
  }
  testsupport::TempFolder folder;
  testsupport::LogCapture log;  // the broken picture is logged and left out
};

TEST_F(SplashNoticeTest, WithoutSoundTheNoticeTurnsBlackUnderTheRedWarningForLonger) {
  using S = cSplashScreenCartridge;
  EXPECT_TRUE(splash.HasSoundNotice());
  const double shown = RunUntil(S::EV_SPLASH_AUDIO_SHOWN);
  EXPECT_NEAR(shown, 3.5 + 3.5 + 0.7, 0.1);  // first picture, logo, the notice's fade-in
  float rgb[3];
  StandInGui().GetColor(S::MENU_SPLASH_PICTURES, 3, rgb);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);
  EXPECT_EQ(StandInGui().GetAlpha(S::MENU_SPLASH_PICTURES, 5), 1.0f);
  // The count starts anew once the notice is shown, so this is its own duration: 2.1 times 2.25,
  // about 4.7 s.
  EXPECT_NEAR(RunUntil(S::EV_SPLASH_AUDIO_DONE), 2.1 * 2.25, 0.1);
  RunUntil(EV_SPLASH_FINISHED);
  EXPECT_EQ(StandInGui().GetAlpha(S::MENU_SPLASH_PICTURES, 5), 0.0f);
}

}  // namespace
