// Location 25 on the real GUI manager and the virtual clock: the victim
// view and the radio line on a first and a later visit, the exit to the
// panel box, the lights and the sway on a clock that outlasts a visit, and
// the hint chain.
#include "game/scenes/floor2_west/cScene25.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gui/cMesh.h"
#include "game/scenes/floor2_west/Scene25Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene25;

namespace {

constexpr int kRoom = MENU_SCENE_25;

}  // namespace

class Scene25Test : public SceneTest<cScene25> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene25/text.txt", L"victimhint=The victim\n");
  }
};

// A first visit shows the victim and asks for the line 5 s later; leaving
// before then loses nothing: the next visit asks at once, and the line
// plays once per profile.
TEST_F(Scene25Test, TheRadioLineWaitsForTheVictimViewAndPlaysOnce) {
  Enter();
  EXPECT_TRUE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.5));
  Leave();
  RunFor(1.0);  // the check fires into no scene
  EXPECT_FALSE(Bit(25, cScene25::BIT_RADIO_PLAYED));
  SetSceneBit(25, cScene25::BIT_VICTIM_SEEN);  // the interface sets it when the view closes
  Posted().clear();
  Enter();
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(Bit(25, cScene25::BIT_RADIO_PLAYED));
  Leave();
  Posted().clear();
  Enter();
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

// The room leaves its victim flashes queued when the player goes: the one
// still due fires after the visit into no scene.
TEST_F(Scene25Test, LeavingKeepsTheVictimFlashQueued) {
  Enter();
  RunFor(0.3);  // the first flash is over, the next one waits
  ASSERT_TRUE(cEventManager::GetInstance().IsQueued(EV_VICTIM_FLICKER_ON));
  Leave();
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_VICTIM_FLICKER_ON));
  RunFor(1.5);
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_VICTIM_FLICKER_ON));
}

TEST_F(Scene25Test, TheExitLeadsToThePanelBoxUntilItIsPassed) {
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_EXIT)->IsEnabled());
  Posted().clear();
  gui->OnLButtonUp(-0.4443f, -0.0511f);  // in the panel box's hit area
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_62));
  Leave();
  profile->SetScenePassed(PANEL_BOX_SCENE);
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_EXIT)->IsEnabled());
}

// The lights stay within their limits; the decoration's lower rows swing
// about their rest places; the clock goes on across visits, and a second
// scene object starts its own.
TEST_F(Scene25Test, LightsAndSwayStayInBoundsOnAClockThatOutlastsTheVisit) {
  Enter();
  cMesh* mesh = Component(kRoom, CMP_SWAY)->AsMesh();
  ASSERT_NE(mesh, nullptr);
  const float rest = mesh->GetVertex(3, 0).x;
  const float restTop = mesh->GetVertex(1, 0).x;
  float light = 0, glow = 0, low = 1, high = -1;
  for (int i = 0; i < 600; ++i) {
    Step();
    light = std::max(light, scene.GetLightAlpha());
    glow = std::max(glow, scene.GetGlowAlpha());
    low = std::min(low, mesh->GetVertex(3, 0).x - rest);
    high = std::max(high, mesh->GetVertex(3, 0).x - rest);
  }
  EXPECT_LE(light, 1.0f);
  EXPECT_LE(glow, 0.95f + 1e-6f);
  EXPECT_NEAR(low, -0.0075f, 5e-4f);
  EXPECT_NEAR(high, 0.0075f, 5e-4f);
  EXPECT_EQ(mesh->GetVertex(1, 0).x, restTop);  // the upper rows never move
  Leave();
  Enter();
  Step();
  EXPECT_GE(scene.GetFlickerTime(), 10.0f);
  cScene25 another;
  EXPECT_EQ(another.GetFlickerTime(), 0.0f);
}

TEST_F(Scene25Test, TheHintPointsAtTheExitFreeOrChargedByThePanelsState) {
  SetSceneBit(25, cScene25::BIT_VICTIM_SEEN);
  Enter();
  struct Case {
    std::vector<int> found, used;
    bool panelSolved;
    int answer;
  };
  const Case cases[] = {
      {{}, {}, false, 0},
      {{ITEM_PANEL_SWITCH}, {}, false, EV_FREE_HINT_ANSWER},
      {{ITEM_PANEL_SWITCH}, {ITEM_PANEL_SWITCH}, false, EV_HINT_ANSWER},
      {{ITEM_PANEL_SWITCH}, {ITEM_PANEL_SWITCH}, true, EV_FREE_HINT_ANSWER},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    Record(shared::kPanelBoxSolved.record)->bits = c.panelSolved ? 1u << shared::kPanelBoxSolved.bit : 0u;
    EXPECT_EQ(Hint(), c.answer);
    if (c.answer > 0) {
      EXPECT_NEAR(HintSpot().x, -0.4338f, 1e-4f);
    }
  }
  // The victim's close-up open, or the exit closed: nothing to show.
  profile->foundInvObjects = {ITEM_PANEL_SWITCH};
  Post(EV_OPEN_VICTIM_ZOOM);
  EXPECT_EQ(Hint(), 0);
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_EQ(Hint(), EV_FREE_HINT_ANSWER);
  Component(kRoom, CMP_EXIT)->SetEnabled(false);
  EXPECT_EQ(Hint(), 0);
}
