// The scene host enters the two picture cutscenes by their go-to events and
// they hand over to what follows them: the credits after the newspaper, the
// main menu after the park epilogue.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/cCartridgeManager.h"
#include "game/cutscenes/EpilogueIds.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cEntryCartridge.h"
#include "tests/game/cutscenes/EndingFixture.h"

namespace {

void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }

class EndingChainTest : public EndingFixture {
 protected:
  void SetUp() override {
    EndingFixture::SetUp();
    MakeFolder("data/HalvickPark");
    WriteAtlas("data/HalvickPark/halvick_anim.png", "data/HalvickPark/halvick_anim.xml", 133);
    WritePoints("data/HalvickPark/rain.txt", {{"rain0", 52}, {"rain1", 12}, {"rain2", 12}});
    host = std::make_unique<cEntryCartridge>();
    cEventManager::GetInstance().AddListener(&Broadcast);
    cCartridgeManager::GetInstance().Add(host.get(), CART_ENTRY);
    host->SetActive(true);  // as the main menu leaves it during play
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&Broadcast);
    EndingFixture::TearDown();
    host.reset();
  }
  void Tick() {
    Frame();
    cCartridgeManager::GetInstance().Update();
  }
  double RunUntilPosted(int id, double limitSeconds) {
    const int n = int(limitSeconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      Tick();
      if (CountPosted(id) > 0) return Now();
    }
    return -1;
  }

  std::unique_ptr<cEntryCartridge> host;
};

TEST_F(EndingChainTest, TheNewspaperIsEnteredByItsGotoAndHandsOverToTheCredits) {
  profile.fields = {1, 1, 1, 94, 108808, 93, 108805};
  cEventManager::GetInstance().PostEvent(EV_GOTO_CE_NEWSPAPER);
  EXPECT_EQ(profile.fields.lastScene, 80);
  EXPECT_EQ(profile.fields.lastSceneEvent, EV_GOTO_CE_NEWSPAPER);
  for (int i = 0; i < 3; ++i) Tick();
  iFrameworkCartridge* newspaper = cCartridgeManager::GetInstance().Find(CART_CE_NEWSPAPER);
  ASSERT_NE(newspaper, nullptr);
  EXPECT_TRUE(newspaper->IsActive());
  EXPECT_TRUE(gui->IsMenuShown(MENU_CE_NEWSPAPER));

  EXPECT_NEAR(RunUntilPosted(EV_GOTO_ENDING_TITRES, 20.0), 18.0, 0.1);
  EXPECT_EQ(profile.fields.chapterindex, 2);
  EXPECT_EQ(profile.fields.chapterExtraDesc, 0);
  // The newspaper cleared the last-scene fields; the credits' go-to then
  // records itself, so a game closed during the credits shows them again.
  EXPECT_EQ(profile.fields.prevLastScene, -1);
  EXPECT_EQ(profile.fields.lastScene, 80);
  EXPECT_EQ(profile.fields.lastSceneEvent, EV_GOTO_ENDING_TITRES);
}

TEST_F(EndingChainTest, AGameResumedDuringTheEpilogueReplaysItAndEntersTheBonusChapter) {
  profile.fields = {0, 3, 0, 80, 108879, 80, 108762};
  cResumeFields fields = profile.fields;
  const cResumeDecision decision = DecideResume(fields, [](int) { return false; }, [](int) { return true; });
  ASSERT_EQ(decision.gotoEvent, EV_GOTO_HALVICK_PARK);
  cEventManager::GetInstance().PostEvent(decision.gotoEvent);
  for (int i = 0; i < 3; ++i) Tick();
  iFrameworkCartridge* park = cCartridgeManager::GetInstance().Find(CART_HALVICK_PARK);
  ASSERT_NE(park, nullptr);
  EXPECT_TRUE(park->IsActive());

  EXPECT_NEAR(RunUntilPosted(EV_RETURN_TO_MAIN_MENU, 40.0), 36.28, 0.1);
  EXPECT_EQ(profile.fields.chapterindex, 1);
  EXPECT_EQ(profile.fields.chapterExtraDesc, 0);
  EXPECT_EQ(profile.fields.lastScene, -1);
  cResumeFields after = profile.fields;
  // The next game entered begins the bonus chapter at its first location.
  EXPECT_EQ(DecideResume(after, [](int) { return false; }, [](int) { return true; }).gotoEvent, EV_GOTO_SCENE_80);
}

}  // namespace
