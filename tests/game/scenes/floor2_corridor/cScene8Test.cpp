// Location 8 on the virtual clock: the switch box (the screwdriver's chain
// with input locked, the two connections), the radio's light rings solved
// by play and by the skip to the same open radio, the drip and a revisit.
#include "game/scenes/floor2_corridor/cScene8.h"

#include <gtest/gtest.h>

#include "engine/gui/cGUIManager.h"
#include "game/state/cSparkleDesc.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene8;

namespace {

std::vector<cSparkleDesc> g_sparkles;
void CatchSparkle(int id, void* data, int) {
  if (id == EV_ADD_SPARKLE && data) g_sparkles.push_back(*static_cast<cSparkleDesc*>(data));
}

constexpr int kRoom = cScene8::MENU_SCENE_8;
constexpr int kBox = cScene8::MENU_SCENE_8_SWITCH_BOX_ZOOM;
constexpr int kRadio = cScene8::MENU_SCENE_8_RADIO_ZOOM;


class Scene8Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene8/text.txt", L"help=Pair the lights\nhint0=Screwed\nhint1=Cut\nhint2=Knob\nhint4=Turns not\n");
  }

  void PutKnobsIn() {
    Hold(ITEM_LEFT_KNOB);
    Post(EV_SCENE_8_KNOB_CLICKED, Component(kRadio, cScene8::CMP_LEFT_KNOB), CHAN_HELD_ITEM);
    Hold(ITEM_RIGHT_KNOB);
    Post(EV_SCENE_8_KNOB_CLICKED, Component(kRadio, cScene8::CMP_RIGHT_KNOB), CHAN_HELD_ITEM);
    Drop();
  }
  void OpenRadio() {
    Post(EV_SCENE_8_OPEN_RADIO, Component(kRoom, CMP_RADIO_HOTSPOT));
    gui->ShowMenu(kRadio);  // as the interface does on EV_OPEN_CLOSEUP
  }
  void TurnUntil(int side, int light) {
    const int knob = side == 0 ? cScene8::CMP_LEFT_KNOB : cScene8::CMP_RIGHT_KNOB;
    for (int n = 0; n < 9 && scene.GetRings().Facing(side) != light; ++n) {
      Post(EV_SCENE_8_KNOB_CLICKED, Component(kRadio, knob));
      RunFor(0.3);
    }
    ASSERT_EQ(scene.GetRings().Facing(side), light);
  }
  void Press() {
    Post(EV_SCENE_8_BUTTON_PRESSED, Component(kRadio, cScene8::CMP_BUTTON));
    RunFor(1.3);
  }
  // The open radio as the player sees it, whichever way it was opened.
  void ExpectRadioOpen() {
    EXPECT_TRUE(BitOf(8, cScene8::BIT_RADIO_SOLVED));
    for (int id : {CMP_DOOR, CMP_GREEN_LIGHT, ITEM_KEY}) EXPECT_TRUE(Shown(kRadio, id)) << id;
    EXPECT_TRUE(Enabled(kRadio, ITEM_KEY));
    EXPECT_FALSE(Enabled(kRadio, cScene8::CMP_BUTTON));
    EXPECT_FALSE(Enabled(kRadio, cScene8::CMP_LEFT_KNOB));
    EXPECT_FALSE(Shown(kRoom, CMP_RADIO_OPEN_SMALL));
    EXPECT_TRUE(Shown(kRoom, CMP_RADIO_GREEN_SMALL));
    EXPECT_TRUE(Shown(kRoom, CMP_KEY_SMALL));
  }

  cScene8 scene;
};

TEST_F(Scene8Test, TheScrewdriverUnscrewsTheCoverWithInputLockedThenTheScissorsMakeBothConnections) {
  Enter(scene);
  Post(EV_SCENE_8_OPEN_SWITCH_BOX, Component(kRoom, CMP_BOX_HOTSPOT));
  gui->ShowMenu(kBox);
  Hold(ITEM_SCREWDRIVER);
  Posted().clear();
  Post(EV_SCENE_8_COVER_CLICKED, Component(kBox, CMP_COVER_HOTSPOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(BitOf(8, cScene8::BIT_COVER_OFF));
  EXPECT_EQ(Count(EV_USE_HELD_ITEM), 1);
  EXPECT_TRUE(scene.IsInputLocked());
  Drop();
  RunFor(4.0);  // four screws of 0.75 s, the cover, the bolts
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(1.5);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Enabled(kBox, CMP_LEFT_HOTSPOT));
  EXPECT_TRUE(Enabled(kBox, CMP_RIGHT_HOTSPOT));
  RunFor(1.0);
  EXPECT_GE(Count(EV_ADD_JOURNAL_ENTRY), 1);

  // The first connection keeps the scissors on the cursor; the second uses them.
  Hold(ITEM_SCISSORS);
  Posted().clear();
  Post(EV_SCENE_8_CONNECTION_CLICKED, Component(kBox, CMP_RIGHT_HOTSPOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(BitOf(8, cScene8::BIT_RIGHT_CONNECTION));
  EXPECT_EQ(Count(EV_USE_HELD_ITEM), 0);
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_NEEDLE_ONE));
  Post(EV_SCENE_8_CONNECTION_CLICKED, Component(kBox, CMP_LEFT_HOTSPOT), CHAN_HELD_ITEM);
  EXPECT_EQ(Count(EV_USE_HELD_ITEM), 1);
  EXPECT_TRUE(BitOf(8, cScene8::BIT_BOX_DONE));
  EXPECT_EQ(profile->GetSceneState(7)->map_lock[1], 0);
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_NEEDLE_BOTH));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_HOTSPOT));
  Drop();
  RunFor(1.0);
  EXPECT_EQ(Count(EV_CLOSE_CLOSEUP), 1);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  Leave();

  // A revisit: the box finished, no line twice.
  Posted().clear();
  Enter(scene);
  RunFor(1.0);
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_HOTSPOT));
  EXPECT_FALSE(Shown(kBox, CMP_COVER));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_NEEDLE_BOTH));
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 0);
  Leave();
}

TEST_F(Scene8Test, TheRingsSolvedByPlayPostTheSolvedEventOnceAndOpenTheRadio) {
  Enter(scene);
  OpenRadio();
  Posted().clear();
  PutKnobsIn();
  EXPECT_EQ(Count(EV_PUZZLE_MODE), 1);  // the second knob
  EXPECT_TRUE(Enabled(kRadio, cScene8::CMP_BUTTON));
  for (int left = CMP_LEFT_LIGHT_FIRST; left <= CMP_LEFT_LIGHT_LAST; ++left) {
    TurnUntil(0, left);
    TurnUntil(1, left + cLightRings::kPairOffset);
    Press();
    EXPECT_TRUE(BitOf(8, left - 7)) << left;
  }
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_SCENE_8_RADIO_SOLVED), 1);
  EXPECT_TRUE(BitOf(8, cScene8::BIT_SOLVED_BY_PLAY));
  ExpectRadioOpen();
  // A late skip changes nothing.
  Post(EV_SKIP_PUZZLE);
  RunFor(1.0);
  EXPECT_EQ(Count(EV_SCENE_8_RADIO_SOLVED), 1);
  Leave();
}

TEST_F(Scene8Test, TheSkipOpensTheSameRadioWithoutTheSolvedEvent) {
  Enter(scene);
  OpenRadio();
  PutKnobsIn();
  TurnUntil(0, CMP_LEFT_LIGHT_FIRST);
  Press();  // one pair by play
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);
  EXPECT_FALSE(BitOf(8, cScene8::BIT_SOLVED_BY_PLAY));
  ExpectRadioOpen();
  Leave();
  // Later visits: the pairs left stay on the rings, the matched one is gone.
  Enter(scene);
  EXPECT_FALSE(Shown(kRadio, CMP_LEFT_LIGHT_FIRST));
  EXPECT_TRUE(Shown(kRadio, CMP_LEFT_LIGHT_FIRST + 1));
  ExpectRadioOpen();
  Leave();
}

TEST_F(Scene8Test, ASkipWhileTheLastPairSlidesOpensTheRadioOnce) {
  Enter(scene);
  OpenRadio();
  PutKnobsIn();
  for (int left = CMP_LEFT_LIGHT_FIRST; left < CMP_LEFT_LIGHT_LAST; ++left) {
    TurnUntil(0, left);
    TurnUntil(1, left + cLightRings::kPairOffset);
    Press();
  }
  TurnUntil(0, CMP_LEFT_LIGHT_LAST);
  TurnUntil(1, CMP_RIGHT_LIGHT_LAST);
  Posted().clear();
  Post(EV_SCENE_8_BUTTON_PRESSED, Component(kRadio, cScene8::CMP_BUTTON));
  RunFor(0.3);
  Post(EV_SKIP_PUZZLE);
  RunFor(2.0);
  EXPECT_EQ(Count(EV_SCENE_8_RADIO_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);
  ExpectRadioOpen();
  Leave();
}

TEST_F(Scene8Test, OneKnobOnlyWigglesAndTheButtonStaysOff) {
  Enter(scene);
  OpenRadio();
  Hold(ITEM_RIGHT_KNOB);
  Post(EV_SCENE_8_KNOB_CLICKED, Component(kRadio, cScene8::CMP_RIGHT_KNOB), CHAN_HELD_ITEM);
  Drop();
  Posted().clear();
  Post(EV_SCENE_8_KNOB_CLICKED, Component(kRadio, cScene8::CMP_RIGHT_KNOB));
  RunFor(0.5);
  EXPECT_EQ(scene.GetRings().Index(1), 0);
  EXPECT_EQ(Count(EV_SHOW_MESSAGE), 1);
  EXPECT_FALSE(Enabled(kRadio, cScene8::CMP_BUTTON));
  EXPECT_EQ(Count(EV_PUZZLE_MODE), 0);
  Leave();
}

TEST_F(Scene8Test, TheDripPlaysOncePerGame) {
  Enter(scene);
  Posted().clear();
  Post(EV_SCENE_8_DRIP_HOVERED, Component(kRoom, CMP_DRIP));
  EXPECT_TRUE(BitOf(8, cScene8::BIT_DRIP_SEEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_DRIP));
  EXPECT_EQ(Count(EV_PLAY_REMARK), 1);
  Leave();
  Enter(scene);
  EXPECT_FALSE(Enabled(kRoom, CMP_DRIP));
  Leave();
}

// The hint chain: the first step whose items hold and whose menu has the
// input answers; a step whose menu is covered passes to the next.
// The room's sparkles each keep their own alpha and scale.
TEST_F(Scene8Test, TheRoomsSparklesHaveTheirOwnLooks) {
  g_sparkles.clear();
  cEventManager::GetInstance().AddListener(&CatchSparkle);
  EnterSettled(scene);
  cEventManager::GetInstance().RemoveListener(&CatchSparkle);
  struct cLook {
    int window;
    float alpha, scale;
  };
  for (const cLook& look : {cLook{SPARKLE_RUST_REMOVER, 0.95f, 0.875f}, cLook{CMP_GLINT_SPOT, 1.0f, 1.0f}, cLook{SPARKLE_MOSAIC_PART, 1.0f, 0.95f},
                            cLook{SPARKLE_RADIO_SPOT, 0.95f, 0.875f}}) {
    const iGUIComponent* window = Component(kRoom, look.window);
    auto it = std::find_if(g_sparkles.begin(), g_sparkles.end(),
                           [window](const cSparkleDesc& d) { return d.sparkleImage == window; });
    ASSERT_NE(it, g_sparkles.end()) << look.window;
    EXPECT_FLOAT_EQ(it->alpha, look.alpha) << look.window;
    EXPECT_FLOAT_EQ(it->scale, look.scale) << look.window;
  }
  Leave();
}

TEST_F(Scene8Test, HintsFollowTheRoomsStepsAndTheMenuOnTop) {
  Enter(scene);
  auto spot = [&](int topMenu) -> Vec2 {
    const cHintRule* rule = scene.GetHints().Choose([topMenu](int menu) { return menu == topMenu; });
    return rule ? rule->spot : Vec2(99.0f, 99.0f);
  };
  EXPECT_FLOAT_EQ(spot(kRoom).x, 0.6217f);  // the rust remover first
  profile->AddFoundInvObject(ITEM_RUST_REMOVER);
  profile->AddFoundInvObject(ITEM_LEFT_KNOB);
  EXPECT_FLOAT_EQ(spot(kRoom).x, 0.0774f);   // a knob: the radio, free
  EXPECT_FLOAT_EQ(spot(kRadio).x, -0.2293f);  // inside: the empty left slot
  EXPECT_FLOAT_EQ(spot(kBox).x, 99.0f);       // the switch box in front: the knob's steps pass, and no later one holds
  EXPECT_FLOAT_EQ(spot(103202).x, 99.0f);     // the document close-up: nothing
  Leave();
}

TEST_F(Scene8Test, TheShakeComesFourSecondsInAndLeavingCancelsIt) {
  Enter(scene);
  RunFor(3.9);
  EXPECT_FALSE(scene.IsSwinging());
  RunFor(0.2);
  EXPECT_TRUE(scene.IsSwinging());
  Leave();
  EXPECT_FALSE(FiresWithin(EV_SCENE_8_LAMP_SWING, 20.0));  // no lamp swing after the visit
}

}  // namespace
