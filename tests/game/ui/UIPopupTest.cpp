// One-time popups: shown once per bit, every click blocked for 5.01 s, the
// heartbeat, the fade-out and the fright remark; a request that shows
// nothing leaves a running popup to finish and give the mouse back.
#include <gtest/gtest.h>

#include "engine/core/cTimer.h"

#include "engine/core/Utils.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneEvents.h"
#include "game/state/cFlagBinding.h"
#include "game/ui/UITopBarIds.h"
#include "platform/system/Random.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIFixture;

using uitest::kStep;
constexpr int kOtherPopup = 110777;

class UIPopupTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    plat::SeedRand(3);
    LoadUI();
    cTimer::ResyncAll();  // delays count from the test's own clock
    ui.Activate();  // the bottom panel is up, as during play
    for (int menuId : {int(MENU_VICTIM_VIEW), kOtherPopup}) {
      gui->CreateMenu(menuId);
      for (int id : {1, 2}) gui->AddWindow(menuId)->Create(0, id, nullptr, Vec2(-0.5f, 0.5f), Vec2(1, 1));
    }
    binding.menuId = MENU_VICTIM_VIEW;
    binding.flags = &sceneBits;
    binding.bit = 3;
  }

  void Frame() {
    Advance(kStep);
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void Run(double seconds) {
    for (int i = 0, n = int(seconds / kStep + 0.5); i < n; ++i) Frame();
  }
  void Request(cFlagBinding& b) { cEventManager::GetInstance().PostEvent(EV_SHOW_POPUP_ONCE, &b, -1); }
  bool InputBlocked() const { return !gui->IsInsideInputRect(0, 0); }
  bool IsShown(int menuId = MENU_VICTIM_VIEW) const { return gui->IsMenuShown(menuId); }
  int Count(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id ? 1 : 0;
    return n;
  }

  int sceneBits = 0;
  cFlagBinding binding;
};

TEST_F(UIPopupTest, APopupPlaysOnceBlocksInputForItsWholeLifeAndQueuesTheFrightRemark) {
  Request(binding);
  EXPECT_TRUE(TestBit(sceneBits, 3));
  EXPECT_TRUE(IsShown());
  // Directly below the bottom panel, taking no input of its own.
  const std::vector<int> shown = Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], int(MENU_VICTIM_VIEW));
  EXPECT_EQ(shown.back(), int(MENU_UI_PANEL));
  EXPECT_TRUE(InputBlocked());

  const cRemarkDesc* remark = nullptr;
  double remarkAt = -1, closingAt = -1, t = 0;
  while (InputBlocked() && t < 10) {
    Posted().clear();
    Frame();
    t += kStep;
    for (const PostedEvent& e : Posted()) {
      if (e.id == EV_PLAY_REMARK && remarkAt < 0) {
        remarkAt = t;
        remark = static_cast<const cRemarkDesc*>(e.data);
      }
      if (e.id == EV_POPUP_CLOSING && closingAt < 0) closingAt = t;
    }
    if (t < 5.0) {
      EXPECT_TRUE(IsShown()) << t;
    }
  }
  EXPECT_NEAR(t, 5.01, 0.03);
  EXPECT_NEAR(closingAt, 3.0, 0.03);
  EXPECT_NEAR(remarkAt, 4.0, 0.03);
  ASSERT_NE(remark, nullptr);
  EXPECT_TRUE(remark->soundIds[0] == 51 || remark->soundIds[0] == 52) << remark->soundIds[0];
  EXPECT_EQ(remark->soundIds[1], 57);
  EXPECT_EQ(remark->soundIds[2], -1);
  EXPECT_FALSE(IsShown());
  EXPECT_LT(Component(MENU_VICTIM_VIEW, 1)->GetAlpha(), 0.01f);  // faded, not restored

  // Entered again in the same game: nothing.
  Posted().clear();
  Request(binding);
  EXPECT_FALSE(IsShown());
  EXPECT_FALSE(InputBlocked());
  EXPECT_EQ(Count(EV_POPUP_SHOW), 0);
}

TEST_F(UIPopupTest, NoClickReachesThePanelWhileThePopupPlays) {
  Request(binding);
  Run(4.9);
  Posted().clear();
  gui->OnLButtonUp(-0.58f, -0.45f);  // the strategy-guide button
  EXPECT_FALSE(WasPosted(EV_OPEN_STRATEGY_GUIDE));
  Run(0.2);
  gui->OnLButtonUp(-0.58f, -0.45f);
  EXPECT_TRUE(WasPosted(EV_OPEN_STRATEGY_GUIDE));
}

TEST_F(UIPopupTest, TheHeartbeatAlternatesWeakAndStrongBeatsOnlyWhenAsked) {
  Request(binding);
  std::vector<std::pair<double, int>> beats;
  double t = 0;
  while (t < 3.0) {
    Posted().clear();
    Frame();
    t += kStep;
    for (const PostedEvent& e : Posted())
      if (e.id == EV_POPUP_BEAT) beats.emplace_back(t, e.desc);
  }
  ASSERT_GE(beats.size(), 6u);
  EXPECT_NEAR(beats[0].first, 0.1, 0.03);
  for (size_t i = 0; i < beats.size(); ++i) EXPECT_EQ(beats[i].second, int(i));
  EXPECT_NEAR(beats[1].first - beats[0].first, 0.25, 0.03);
  EXPECT_NEAR(beats[2].first - beats[1].first, 0.45, 0.03);
  Run(2.1);
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_POPUP_BEAT));
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_POPUP_NEXT_BEAT));

  // Value 0 and no bits word: shown every time, without beats.
  cFlagBinding quiet;
  quiet.menuId = kOtherPopup;
  quiet.pulse = false;
  for (int round = 0; round < 2; ++round) {
    Posted().clear();
    Request(quiet);
    EXPECT_TRUE(IsShown(kOtherPopup));
    Run(5.1);
    EXPECT_EQ(Count(EV_POPUP_BEAT), 0);
    EXPECT_FALSE(IsShown(kOtherPopup));
    EXPECT_FALSE(InputBlocked());
  }
}

// A request that stops (its bit is set, or its menu is missing) must not
// cancel the running popup's steps: the step that gives the mouse back is
// among them.
TEST_F(UIPopupTest, ARequestThatShowsNothingLetsTheRunningPopupFinish) {
  Request(binding);
  Run(1.0);
  int seenBits = 1;
  cFlagBinding seen;
  seen.menuId = kOtherPopup;
  seen.flags = &seenBits;
  seen.bit = 0;
  Request(seen);
  {
    LogCapture log;
    cFlagBinding missing;
    missing.menuId = 119999;
    int missingBits = 0;
    missing.flags = &missingBits;
    Request(missing);
    EXPECT_NE(log.Text().find("line:3193"), std::string::npos);
    EXPECT_TRUE(TestBit(missingBits, 0));  // the bit is set before the menu is looked up
    cEventManager::GetInstance().PostEvent(EV_SHOW_POPUP_ONCE, nullptr, -1);
    EXPECT_NE(log.Text().find("line:3217"), std::string::npos);
  }
  EXPECT_FALSE(IsShown(kOtherPopup));
  Run(4.1);
  EXPECT_FALSE(IsShown());
  EXPECT_FALSE(InputBlocked());
}

TEST_F(UIPopupTest, ANewPopupTakesOverFromTheRunningOne) {
  Request(binding);
  Run(2.0);
  cFlagBinding other;
  other.menuId = kOtherPopup;
  Request(other);
  EXPECT_TRUE(IsShown(kOtherPopup));
  // The first one's fade-out was cancelled with its steps; the new one
  // closes 5.01 s after its own request.
  Run(4.0);
  EXPECT_TRUE(InputBlocked());
  EXPECT_TRUE(IsShown(kOtherPopup));
  Run(1.1);
  EXPECT_FALSE(IsShown(kOtherPopup));
  EXPECT_FALSE(InputBlocked());
}

}  // namespace
