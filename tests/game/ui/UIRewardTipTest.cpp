// Taking items: the scene's take request, the reward tip, its close with the
// input block and the fly-in into the bar, hidden-object rewards that leave
// the scene, and the requests the tip refuses.
#include <gtest/gtest.h>

#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneEvents.h"
#include "game/state/cHOPanelDesc.h"
#include "game/ui/UIHOIds.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/ui/UIItemEffect.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UIRewardIds.h"
#include "tests/game/ui/UIPlayFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIPlayFixture;

constexpr int kInputResumeFrames = 52;  // 0.85 s and a frame
constexpr int kTuner = 200, kBall = 401, kSlide = 280;

class UIRewardTipTest : public UIPlayFixture {
 protected:
  static constexpr int kSceneMenu = 777000;

  void SetUp() override {
    UIPlayFixture::SetUp();
    Preload("data/UI/uioptionsbg.png", 256, 256);
    // Objects as the item tables number them (the tip's own pieces take
    // the ids below 21): a bar icon, a reward picture and a pick-up picture each.
    cInventoryObjectManager& items = cInventoryObjectManager::GetInstance();
    for (int id : {kTuner, kBall, kSlide}) {
      const std::string name = std::to_string(id);
      Preload("data/items/" + name + ".png", 48, 48);
      Preload("data/items/" + name + "big.png", 128, 128);
      Preload("data/items/" + name + "fly.png", 64, 64);
      items.AddObject(-1, id, id == kTuner ? L"tuner" : id == kBall ? L"ball" : L"slide");
      const std::wstring stem = L"data/items/" + std::to_wstring(id);
      items.FindById(id)->SetTextures((stem + L".png").c_str(), (stem + L"big.png").c_str(), (stem + L"fly.png").c_str());
      items.FindById(id)->SetVectors(0.06f, 0.06f, 0.2f, 0.2f, 0.1f, 0.1f);
    }
    Start();
    gui->CreateMenu(kSceneMenu);
    gui->ShowMenu(kSceneMenu);
  }
  // The object as a scene shows it: its component id is its item id.
  iGUIComponent* SceneItem(int itemId) {
    cWindow* window = gui->AddWindow(kSceneMenu);
    window->Create(0, itemId, GetNullTexture(), Vec2(0.2f, 0.1f), Vec2(0.1f, 0.1f));
    return window;
  }
  void Take(int itemId) { Post(EV_TAKE_ITEM, -1, SceneItem(itemId)); }
  void ShowReward(int itemId, bool goBack = true) {
    cRewardDesc reward;
    reward.itemId = itemId;
    reward.goBackAfter = goBack;
    Post(EV_SHOW_REWARD, -1, &reward);
  }
  iGUIComponent* Tip(int id) { return Component(MENU_REWARD_TIP, id); }
  bool FlightLock() const { return Shown(MENU_FLAG_ITEM_EFFECT); }
};


TEST_F(UIRewardTipTest, TakingAnObjectHidesItMarksItFoundAndShowsItsPictureAndName) {
  iGUIComponent* item = SceneItem(kTuner);
  Post(EV_TAKE_ITEM, -1, item);
  EXPECT_FALSE(item->IsVisible());
  EXPECT_FALSE(item->IsEnabled());
  EXPECT_TRUE(Profile().IsInvObjectFound(kTuner));
  EXPECT_EQ(Profile().waitingInvItem, kTuner);
  ASSERT_TRUE(Shown(MENU_REWARD_TIP));
  iGUIComponent* picture = Tip(kTuner);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetGroup(), REWARD_PICTURE_GROUP);
  EXPECT_TRUE(picture->IsVisible());
  EXPECT_STREQ(picture->AsWindow()->GetTexture()->GetFileName(), L"data/items/200big.png");
  EXPECT_STREQ(Tip(CMP_REWARD_NAME)->AsText()->GetText(), L"tuner");
  EXPECT_FALSE(view.GetRewardDesc().goBackAfter);
  // Not in the bar before the tip is closed.
  EXPECT_FALSE(Profile().IsInInventoryBar(kTuner));
}

TEST_F(UIRewardTipTest, ClosingBlocksInputForAMomentWhileThePictureFliesIntoTheBar) {
  Take(kTuner);
  Posted().clear();
  Post(EV_REWARD_CLOSED);
  EXPECT_FALSE(Shown(MENU_REWARD_TIP));
  EXPECT_EQ(Profile().waitingInvItem, -1);
  EXPECT_TRUE(Profile().IsInInventoryBar(kTuner));
  EXPECT_TRUE(WasPosted(EV_SAVE));
  EXPECT_TRUE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_FALSE(InputFree());
  EXPECT_TRUE(FlightLock());
  EXPECT_EQ(view.GetPanelLock(), 0);  // the panel stays up until the flight lands
  iGUIComponent* image = Component(MENU_ITEM_EFFECT, uiitemfx::kImage);
  EXPECT_TRUE(image->IsVisible());
  EXPECT_FALSE(Tip(kTuner)->IsVisible());

  Frames(kInputResumeFrames);
  EXPECT_TRUE(InputFree());
  EXPECT_FALSE(FlightLock());
  EXPECT_FALSE(image->IsVisible());
  EXPECT_EQ(ItemIn(0), kTuner);
  EXPECT_EQ(view.GetPanelLock(), -1);
  EXPECT_FALSE(WasPosted(EV_GO_BACK));  // taken in a location: the scene stays
}

TEST_F(UIRewardTipTest, ASecondRewardWhileTheTipIsOpenIsIgnored) {
  Take(kTuner);
  ShowReward(kBall);
  EXPECT_EQ(view.GetRewardDesc().itemId, kTuner);
  EXPECT_EQ(Tip(kBall), nullptr);
  EXPECT_EQ(Profile().waitingInvItem, kTuner);
}

// A hidden-object reward leaves the scene when its tip closes, also
// without an item; such a tip flies nothing.
TEST_F(UIRewardTipTest, ARewardWithoutAnItemShowsNoPictureFliesNothingAndStillGoesBack) {
  Take(kTuner);
  Post(EV_REWARD_CLOSED);
  Frames(kInputResumeFrames);
  Posted().clear();
  ShowReward(-1);
  ASSERT_TRUE(Shown(MENU_REWARD_TIP));
  EXPECT_FALSE(Tip(kTuner)->IsVisible());  // an earlier picture is hidden
  Post(EV_REWARD_CLOSED);
  EXPECT_FALSE(WasPosted(EV_ITEM_TO_INVENTORY));
  EXPECT_FALSE(FlightLock());
  EXPECT_FALSE(InputFree());
  Frames(kInputResumeFrames - 2);
  EXPECT_FALSE(WasPosted(EV_GO_BACK));
  Frames(2);
  EXPECT_TRUE(InputFree());
  EXPECT_TRUE(WasPosted(EV_GO_BACK));
}

// In a hidden-object scene the panel is out of sight under the tip and
// comes back in inventory mode; the finished list is hidden.
TEST_F(UIRewardTipTest, AHiddenObjectRewardHidesThePanelAndBringsItBackInInventoryMode) {
  Post(EV_HO_BACK_TARGET, 123456);
  ASSERT_EQ(view.GetPanelMode(), 1);
  ShowReward(kSlide);
  Frame();
  EXPECT_EQ(view.GetPanelLock(), 0);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);
  Posted().clear();
  Post(EV_REWARD_CLOSED);
  EXPECT_EQ(view.GetPanelMode(), 0);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
  EXPECT_EQ(uinav::BackTarget(), 123456);
  Frames(kInputResumeFrames);
  EXPECT_EQ(ItemIn(0), kSlide);
  EXPECT_TRUE(WasPosted(EV_GO_BACK));
}

TEST_F(UIRewardTipTest, RequestsWithoutTheirDataAreLoggedAndChangeNothing) {
  LogCapture log;
  Post(EV_TAKE_ITEM);
  Post(EV_SHOW_REWARD);
  EXPECT_TRUE(Logged(log, "on line:4502"));
  EXPECT_TRUE(Logged(log, "on line:4529"));
  EXPECT_FALSE(Shown(MENU_REWARD_TIP));
}

TEST_F(UIRewardTipTest, AnUnknownItemOpensTheTipWithoutAPictureAndWaitsForNothing) {
  LogCapture log;
  ShowReward(99, false);
  EXPECT_TRUE(Logged(log, "on line:4560"));
  EXPECT_TRUE(Shown(MENU_REWARD_TIP));
  EXPECT_EQ(Tip(99), nullptr);
  EXPECT_EQ(Profile().waitingInvItem, -1);
}

// An object that cannot fly (not among the items) must not leave the input
// lock over the scene: nothing could be clicked until the next scene.
TEST_F(UIRewardTipTest, AnObjectThatCannotFlyLeavesNoInputLockBehind) {
  Take(kTuner);
  cWindow* stray = gui->AddWindow(MENU_REWARD_TIP);
  stray->Create(REWARD_PICTURE_GROUP, 99, GetNullTexture(), Vec2(0, 0), Vec2(0.1f, 0.1f));
  LogCapture log;
  Post(EV_ITEM_TO_INVENTORY, -1, stray);
  EXPECT_TRUE(Logged(log, "on line:7343"));
  EXPECT_FALSE(FlightLock());
  EXPECT_FALSE(Profile().IsInInventoryBar(99));
}

TEST_F(UIRewardTipTest, AnObjectAlreadyInTheBarIsLoggedAndStillFlies) {
  Hold(2);
  Take(2);
  LogCapture log;
  Post(EV_REWARD_CLOSED);
  EXPECT_TRUE(Logged(log, "on line:7334"));
  EXPECT_TRUE(FlightLock());
  Frames(kInputResumeFrames);
  EXPECT_FALSE(FlightLock());
  EXPECT_EQ(Profile().heldItems.back()->GetId(), 2);
}

}  // namespace
