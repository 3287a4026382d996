// Sparkles: the registry, one flash at a time at least 5.25 s apart, only
// in a menu that takes input, seen only in casual mode, and entries dropped
// when their target or menu is gone, also when a menu is made again.
#include <gtest/gtest.h>

#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneItemHelpers.h"
#include "game/state/cSparkleDesc.h"
#include "game/ui/UIMapIds.h"
#include "platform/system/Random.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIFixture;

using uitest::kStep;

class UISparklesTest : public UIFixture {
 protected:
  static constexpr int kScene = 110500;    // a scene's menu
  static constexpr int kCloseup = 110501;  // a close-up over it

  void SetUp() override {
    UIFixture::SetUp();
    Preload("data/ui/vane_sparkle.png", 64, 64);
    plat::SeedRand(7);
    Profile().gameDifficulty = 1;  // casual
    LoadUI();
    // The gap and the game timer count from the test's start.
    cTimer::ResyncAll();
    MakeMenu(kScene);
  }

  cGUIMenu* MakeMenu(int menuId) {
    gui->CreateMenu(menuId);
    for (int id : {1, 2, 3, 1001, 1002, 1003})
      gui->AddWindow(menuId)->Create(0, id, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    gui->ShowMenu(menuId);
    return gui->GetMenu(menuId);
  }
  // Registers the sparkle (target id + 1000) of a target, as a scene does.
  void Register(int menuId, int target, float period, int followMode = 1, float scale = 1.0f, float alpha = 1.0f) {
    cSparkleDesc desc;
    desc.period = period;
    desc.offset = Vec2(0.1f, 0.2f);
    desc.keepWhile = followMode;
    desc.target = Component(menuId, target);
    desc.sparkleImage = Component(menuId, target + 1000);
    desc.scale = scale;
    desc.alpha = alpha;
    cEventManager::GetInstance().PostEvent(EV_ADD_SPARKLE, &desc, -1);
  }
  // One frame as the framework runs it: the game timer, the interface's update, the tweens.
  void Frame() {
    Advance(kStep);
    now += kStep;
    GetInterfaceTimer().Update();
    ui.Update();
    gui->Update();
  }
  struct Flash {
    double first;  // time
    int second;    // sparkle id
    int menu;
    const void* star;
  };
  // Runs frames for a while; the flashes in their order.
  std::vector<Flash> Run(double seconds) {
    std::vector<Flash> flashes;
    for (double end = now + seconds; now < end;) {
      Posted().clear();
      Frame();
      for (const PostedEvent& e : Posted()) {
        if (e.id != EV_SPARKLE_FLASH) continue;
        auto* star = static_cast<iGUIComponent*>(e.data);
        flashes.push_back({now, star->GetId(), star->GetMenu()->GetId(), star});
      }
    }
    return flashes;
  }

  double now = 0.0;
};

TEST_F(UISparklesTest, ARegisteredSparkleIsSetUpInvisibleAndASecondRegistrationKeepsTheFirst) {
  Register(kScene, 1, 4.0f, 1, 0.5f, 0.3f);
  ASSERT_EQ(view.GetSparkles().size(), 1u);
  const cSparkleEntry& entry = view.GetSparkles()[0];
  EXPECT_EQ(entry.menuId, kScene);
  EXPECT_EQ(entry.sparkleId, 1001);
  EXPECT_EQ(entry.targetId, 1);
  EXPECT_FLOAT_EQ(entry.period, 4.0f);
  EXPECT_GE(entry.elapsed, 0.0f);
  EXPECT_LT(entry.elapsed, 4.0f);

  cWindow* star = Component(kScene, 1001)->AsWindow();
  EXPECT_EQ(star->GetTexture(), FindTexture(L"data/ui/vane_sparkle.png"));
  Vec2 picture, centre;
  FindTexture(L"data/ui/vane_sparkle.png")->GetWorldSize(&picture);
  EXPECT_NEAR(star->GetSize()->x, picture.x * 0.9f, 1e-5f);  // scale raised to 0.9
  star->GetCenter(&centre);
  EXPECT_NEAR(centre.x, 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(star->GetAlpha(), 1.0f);  // whatever the request said
  EXPECT_FLOAT_EQ(star->GetEffectiveAlpha(), 0.0f);  // until its first flash

  Register(kScene, 1, 1.0f);
  EXPECT_EQ(view.GetSparkles().size(), 1u);
  EXPECT_FLOAT_EQ(view.GetSparkles()[0].period, 4.0f);

  // The scenes' helper makes the star window and registers it the same way.
  AddSparkleToComponent(Component(kScene, 2), 0.0f, 0.0f);
  EXPECT_EQ(view.GetSparkles().size(), 2u);
  EXPECT_EQ(view.GetSparkles()[1].sparkleId, 1002);
}

TEST_F(UISparklesTest, ARequestWithoutItsDescriptorSparkleOrTargetIsLoggedAndDropped) {
  LogCapture log;
  cEventManager::GetInstance().PostEvent(EV_ADD_SPARKLE, nullptr, -1);
  cSparkleDesc noTarget;
  noTarget.sparkleImage = Component(kScene, 1001);
  cEventManager::GetInstance().PostEvent(EV_ADD_SPARKLE, &noTarget, -1);
  cSparkleDesc noSparkle;
  noSparkle.target = Component(kScene, 1);
  cEventManager::GetInstance().PostEvent(EV_ADD_SPARKLE, &noSparkle, -1);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_TRUE(view.GetSparkles().empty());
}

TEST_F(UISparklesTest, FlashesAreAtLeastTheGapApartAndTheOneThatFlashedWaitsBehindTheOthers) {
  for (int target : {1, 2, 3}) Register(kScene, target, 4.0f);
  const auto flashes = Run(40.0);
  ASSERT_GE(flashes.size(), 6u);
  EXPECT_GE(flashes[0].first, 5.25 - 1e-6);  // the gap counts from the start too
  for (size_t i = 1; i < flashes.size(); ++i) EXPECT_GE(flashes[i].first - flashes[i - 1].first, 5.25 - 1e-6);
  // All three are due at every gap: they take turns.
  for (size_t i = 3; i < flashes.size(); ++i) EXPECT_EQ(flashes[i].second, flashes[i - 3].second);
  EXPECT_NE(flashes[0].second, flashes[1].second);
  EXPECT_NE(flashes[1].second, flashes[2].second);
  EXPECT_NE(flashes[0].second, flashes[2].second);
}

TEST_F(UISparklesTest, AFlashGrowsAndShrinksTheStarAndLeavesItHidden) {
  Register(kScene, 1, 1.0f);
  const auto flashes = Run(5.25 + 2 * kStep);
  ASSERT_EQ(flashes.size(), 1u);
  iGUIComponent* star = Component(kScene, 1001);
  EXPECT_FLOAT_EQ(star->GetEffectiveAlpha(), 1.0f);
  EXPECT_TRUE(star->GetTransform()->WillPost(EV_SPARKLE_FLASH_DONE));
  Run(0.6);
  EXPECT_FLOAT_EQ(star->GetEffectiveAlpha(), 0.0f);
  EXPECT_FALSE(star->GetTransform()->IsBusy());
}

TEST_F(UISparklesTest, OutsideCasualModeThePeriodDoublesAndTheStarIsDrawnOffTheScreen) {
  Profile().gameDifficulty = 2;
  Register(kScene, 1, 4.0f);
  EXPECT_FLOAT_EQ(view.GetSparkles()[0].period, 8.0f);
  EXPECT_LT(view.GetSparkles()[0].elapsed, 4.0f);  // drawn from the request's own period
  Vec2 centre, screen;
  Component(kScene, 1001)->GetCenter(&centre);
  GetWorldScreenSize(&screen);
  EXPECT_GT(centre.x, screen.x);
  EXPECT_GT(centre.y, screen.y);
  // It still flashes, every 8 s.
  const auto flashes = Run(30.0);
  ASSERT_GE(flashes.size(), 3u);
  for (size_t i = 1; i < flashes.size(); ++i) EXPECT_NEAR(flashes[i].first - flashes[i - 1].first, 8.0, 2 * kStep);
}

TEST_F(UISparklesTest, ACoveredMenuWaitsAndTheCloseupsOwnSparklesFlashInstead) {
  Register(kScene, 1, 1.0f);
  MakeMenu(kCloseup);  // on top, takes the input
  Register(kCloseup, 1, 1.0f);
  auto flashes = Run(12.0);
  ASSERT_EQ(flashes.size(), 2u);
  for (const Flash& flash : flashes) EXPECT_EQ(flash.menu, kCloseup);
  // Only the close-up's: the scene's sparkle kept counting underneath.
  EXPECT_FLOAT_EQ(Component(kScene, 1001)->GetEffectiveAlpha(), 0.0f);
  const double last = flashes.back().first;
  gui->HideMenu(kCloseup);
  flashes = Run(5.3);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].menu, kScene);  // at the first frame the gap allowed
  EXPECT_NEAR(flashes[0].first - last, 5.25, 2 * kStep);
}

TEST_F(UISparklesTest, EntriesGoWithTheirTargetByFollowMode) {
  for (int target : {1, 2, 3}) Register(kScene, target, 4.0f, target - 1);  // modes 0, 1, 2
  gui->AddWindow(kScene)->Create(0, 4, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  gui->AddWindow(kScene)->Create(0, 1004, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  Register(kScene, 4, 4.0f, 7);  // kept for the whole run
  auto ids = [&] {
    std::vector<int> out;
    for (const cSparkleEntry& e : view.GetSparkles()) out.push_back(e.targetId);
    return out;
  };
  Component(kScene, 1)->SetEnabled(false);  // mode 0 looks at visibility only
  Component(kScene, 2)->SetVisible(false);  // mode 1 at the enabled flag only
  Component(kScene, 3)->SetVisible(false);  // mode 2 needs both gone
  Component(kScene, 4)->SetVisible(false)->SetEnabled(false);
  Frame();
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
  Component(kScene, 1)->SetVisible(false);
  Component(kScene, 2)->SetEnabled(false);
  Component(kScene, 3)->SetEnabled(false);
  Frame();
  EXPECT_EQ(ids(), std::vector<int>{4});
}

// The sparkles of a scene that unloads and loads again under the same menu
// id: nothing is read through an old pointer (the sanitizer watches), the
// entries whose components are gone go, and the new registrations are taken.
TEST_F(UISparklesTest, AMenuDeletedAndMadeAgainUnderItsIdLeavesNoDanglingSparkle) {
  Register(kScene, 1, 1.0f);
  // A target in another menu than its star.
  MakeMenu(kCloseup);
  gui->HideMenu(kCloseup);
  cSparkleDesc desc;
  desc.period = 1.0f;
  desc.keepWhile = 1;
  desc.target = Component(kCloseup, 2);
  desc.sparkleImage = Component(kScene, 1002);
  cEventManager::GetInstance().PostEvent(EV_ADD_SPARKLE, &desc, -1);
  ASSERT_EQ(view.GetSparkles().size(), 2u);

  // The target's menu goes: its sparkle goes with it.
  gui->DeleteMenu(kCloseup);
  Frame();
  ASSERT_EQ(view.GetSparkles().size(), 1u);
  EXPECT_EQ(view.GetSparkles()[0].sparkleId, 1001);

  // The scene's menu is deleted and made again in the same event, without the star.
  gui->DeleteMenu(kScene);
  gui->CreateMenu(kScene);
  gui->AddWindow(kScene)->Create(0, 1, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  gui->ShowMenu(kScene);
  Frame();
  EXPECT_TRUE(view.GetSparkles().empty());

  // Made again with its star: registered again. Made once more in the same
  // event, before any frame: the entry finds the newest windows, and the
  // scene's new registration sets up the new star.
  gui->DeleteMenu(kScene);
  MakeMenu(kScene);
  Register(kScene, 1, 1.0f);
  gui->DeleteMenu(kScene);
  MakeMenu(kScene);
  Register(kScene, 1, 3.0f);
  ASSERT_EQ(view.GetSparkles().size(), 1u);
  EXPECT_FLOAT_EQ(view.GetSparkles()[0].period, 1.0f);
  iGUIComponent* star = Component(kScene, 1001);
  EXPECT_EQ(star->AsWindow()->GetTexture(), FindTexture(L"data/ui/vane_sparkle.png"));
  EXPECT_FLOAT_EQ(star->GetEffectiveAlpha(), 0.0f);
  const auto flashes = Run(5.5);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].star, star);
  EXPECT_FLOAT_EQ(star->GetEffectiveAlpha(), 1.0f);
}

}  // namespace
