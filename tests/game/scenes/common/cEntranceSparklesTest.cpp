// The entrance cloud of a hidden-object scene, and the tips pop-up: one
// shared piece each, with the host's own values.
#include "game/scenes/common/cEntranceSparkles.h"

#include <gtest/gtest.h>

#include "engine/core/Utils.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cText.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cTipsPopup.h"
#include "game/state/cDialogFrameDesc.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

// Checks the entrance cloud, five emitters that start and stop together, and the tips pop-up,
// built by a small scene of its own. The cloud is created straight in the fixture's menu; its
// running state is read from the emitters and its marker from the host's map_ho[0] in the profile.
// The pop-up's pictures and texts are written to disk before the scene loads, since the built menu
// is checked against them.
enum : int { kMenu = 990500, kTips = 990501, kHost = 22 };

class EntranceSparklesTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    gui->CreateMenu(kMenu);
    // Marker() and the tests index map_ho[0], so the list needs its one entry from the start.
    profile->GetSceneState(kHost)->map_ho = {0};
  }
  // The emitters have consecutive ids, so k from 0 to 4 is added to the first one's id.
  cEmitter* Emitter(int k) { return Component(kMenu, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE + k)->AsEmitter(); }
  // True only when all five agree. With some running and some stopped, both AllRunning(true) and
  // AllRunning(false) are false.
  bool AllRunning(bool running) {
    for (int k = 0; k < 5; ++k)
      if (Emitter(k)->IsRunning() != running) return false;
    return true;
  }
  int Marker() { return profile->GetSceneState(kHost)->map_ho[0]; }
};

TEST_F(EntranceSparklesTest, FiveStoppedEmittersAtTheSpotWithTheHostsValues) {
  cEntranceSparkleValues values = cEntranceSparkles::Standard(kHost);
  values.emitters[0].rate = 3;  // a host's own value
  const cEntranceSparkles sparkles(values);
  sparkles.CreateEntranceSparkles(kMenu, Vec2(0.3f, 0.25f));
  for (int k = 0; k < 5; ++k) ASSERT_NE(Emitter(k), nullptr) << k;
  EXPECT_TRUE(AllRunning(false));
  Vec2 smoke, spark;
  Emitter(0)->GetCenter(&smoke);
  Emitter(2)->GetCenter(&spark);
  EXPECT_NEAR(spark.x, 0.3f, 1e-5f);
  EXPECT_NEAR(spark.y, 0.25f, 1e-5f);
  // Centres are in world units, so the 32 pixels are converted before comparing. Emitter 2 sits on
  // the given spot itself.
  EXPECT_NEAR(smoke.y - spark.y, PixelsToWorldSize(0, 32).y, 1e-5f) << "the smoke rises from 32 px higher";
  EXPECT_FLOAT_EQ(Emitter(1)->GetAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(Emitter(4)->GetAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(Emitter(0)->GetAlpha(), 1.0f);
}

TEST_F(EntranceSparklesTest, StartAndStopWriteTheMarkerEveryTimeAndNothingAccumulates) {
  const cEntranceSparkles sparkles(cEntranceSparkles::Standard(kHost));
  sparkles.CreateEntranceSparkles(kMenu, Vec2(0.0f, 0.0f));
  // The second round starts emitters that already run; it must end in the same state as the first.
  for (int k = 0; k < 2; ++k) {
    sparkles.StartEntranceSparkles(kMenu);
    EXPECT_TRUE(AllRunning(true));
    EXPECT_EQ(Marker(), 1);
  }
  // The emitters keep running while the marker is cleared, so the next start must write it again
  // and not skip the write because the cloud is already on.
  profile->GetSceneState(kHost)->map_ho[0] = 0;  // cleared elsewhere (the game was won)
  sparkles.StartEntranceSparkles(kMenu);
  EXPECT_EQ(Marker(), 1);
  for (int k = 0; k < 2; ++k) {
    sparkles.StopEntranceSparkles(kMenu);
    EXPECT_TRUE(AllRunning(false));
    EXPECT_EQ(Marker(), 0);
  }
  EXPECT_EQ(gui->GetMenu(kMenu)->GetComponentCount(), 5) << "no emitter is made twice";
}

// ---------------------------------------------------------------- tips pop-up

constexpr cSceneValues kValues{.scene = 1, .location = 1, .mainMenu = kMenu, .folder = L"data/scenetips/",
                               .hasTexts = false, .sourceName = "cTipsScene"};

// The picture names are relative to the folder in kValues, where the test writes tip0.png and
// tip1.png. The close event comes back as the click event of component 3.
cTipsPopupValues TipsValues() {
  cTipsPopupValues tips;
  tips.menu = kTips;
  tips.illustration = {L"tip0.png", L"tip1.png"};
  tips.illustrationCentre = Vec2(0.1782f, 0.091f);
  tips.closeCentre = Vec2(0.3962f, -0.0413f);
  tips.closeEvent = 108365;
  tips.textCentres[0] = Vec2(0.5044f, 0.097f);
  tips.textCentres[1] = Vec2(0.5029f, 0.0038f);
  tips.titleCentre = Vec2(0.4022f, 0.2563f);
  tips.arrow = L"arrow1.png";
  tips.arrowCentre = Vec2(0.312f, 0.33f);
  return tips;
}

class cTipsScene : public cSceneCartridge {
 public:
  cTipsScene() : cSceneCartridge(kValues) {}

 protected:
  void BuildMenus() override { tips.Build(); }

 private:
  // The base class is constructed before this member and destroyed after it, so the pop-up can
  // hold on to the scene it is given.
  cTipsPopup tips{*this, TipsValues()};
};

cDialogFrameDesc g_frame;
// Copies the frame by value during delivery, so the checks can read it after the load has ended.
void CatchFrame(int id, void* data, int) {
  if (id == EV_BUILD_DIALOG_FRAME && data) g_frame = *static_cast<cDialogFrameDesc*>(data);
}

TEST_F(EntranceSparklesTest, TheTipsPopUpIsBuiltHiddenWithItsTextsAndAFrameWithoutCloseButton) {
  WritePicture("data/scenetips/tip0.png");
  WritePicture("data/scenetips/tip1.png");
  WriteText("data/Text/ui.txt", L"tipstricks=Tips\ntipstricks0=Look around\ntipstricks1=Use things\n");
  cTextTable ui;
  ui.LoadText(folder.WFile("data/Text/ui.txt").c_str(), L'^');
  // The listener is there only for the load, during which the frame record is posted.
  cEventManager::GetInstance().AddListener(&CatchFrame);
  cTipsScene scene;
  scene.Load();
  cEventManager::GetInstance().RemoveListener(&CatchFrame);
  for (int id = 0; id <= 7; ++id) EXPECT_NE(Component(kTips, id), nullptr) << id;
  EXPECT_FALSE(gui->IsMenuShown(kTips));
  EXPECT_EQ(Component(kTips, 0)->GetState().clickEvent, -1) << "the backdrop takes no clicks";
  EXPECT_EQ(Component(kTips, 3)->GetState().clickEvent, 108365);
  // The text under the key tipstricks0 goes to component 4, and the title under tipstricks to
  // component 6.
  EXPECT_STREQ(Component(kTips, 4)->AsText()->GetText(), L"Look around");
  EXPECT_STREQ(Component(kTips, 6)->AsText()->GetText(), L"Tips");
  EXPECT_EQ(g_frame.menuId, kTips);
  EXPECT_FALSE(g_frame.closeButton);
  EXPECT_EQ(g_frame.centerX, 777);
  EXPECT_EQ(g_frame.height, 260);
  scene.Unload();
  // The menu is looked up only after an Update has followed the unload; by then it must be gone.
  gui->Update();
  EXPECT_EQ(gui->GetMenu(kTips), nullptr);
}

}  // namespace
