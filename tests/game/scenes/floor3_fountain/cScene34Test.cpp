// Location 34 on the real GUI manager and the virtual clock: the pump
// close-up from socket to cartridge, the jets of the placed figures, the
// fountain show once the pool is solved and the cross's flight, the
// figures handed back at the fountain, later visits, and the hints.
#include "game/scenes/floor3_fountain/cScene34.h"

#include <gtest/gtest.h>

#include "engine/gui/cEmitter.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene34;

namespace {

constexpr int kRoom = MENU_SCENE_34;
constexpr int kPump = MENU_SCENE_34_PUMP_ZOOM;

}  // namespace

class Scene34Test : public SceneTest<cScene34> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene34/text.txt", L"hint0=Victim\nhint1=A socket\nhint2=In the pool\n");
    WriteAtlas("data/scene34/z_anim", 25);
    SetSceneBit(34, 31);  // the victim view was seen
  }
  bool Jetting(int id) { return Component(kRoom, id)->AsParticleEmitter()->IsRunning(); }
};

TEST_F(Scene34Test, ThePumpGoesInWorksTheBlockAsideAndTheCartridgeIsTakenForGood) {
  Enter();
  PostClick(EV_SCENE_34_OPEN_PUMP_ZOOM, kRoom, CMP_PUMP_SPOT);
  EXPECT_EQ(scenetest::g_shownCloseUp, kPump);
  EXPECT_EQ(Record(34)->map_minigame[1], 1);
  // The block's own pictures show the cartridge: its spot draws nothing
  // (a blank square stood over the socket before the block had moved).
  const int queued = gui->GetSpriteEngine()->GetCount();
  Component(kPump, ITEM_CARTRIDGE)->Render();
  EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), queued);
  PostClick(EV_SCENE_34_PUMP_SOCKET, kPump, CMP_SOCKET, CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  Hold(ITEM_PUMP);
  PostClick(EV_SCENE_34_PUMP_SOCKET, kPump, CMP_SOCKET, CHAN_HELD_ITEM);
  Drop();
  EXPECT_TRUE(Bit(34, BIT_PUMP_PLACED));
  EXPECT_TRUE(Enabled(kPump, CMP_PUMP));
  EXPECT_TRUE(Shown(kRoom, CMP_PUMP_FAR));
  PostClick(EV_SCENE_34_WORK_PUMP, kPump, CMP_PUMP);
  EXPECT_TRUE(Bit(34, BIT_PUMP_WORKED));
  EXPECT_FALSE(Enabled(kPump, CMP_PUMP));
  EXPECT_TRUE(Shown(kRoom, CMP_BLOCK_OFF));
  EXPECT_FALSE(Enabled(kPump, ITEM_CARTRIDGE));
  RunFor(1.6);
  EXPECT_TRUE(Enabled(kPump, ITEM_CARTRIDGE));
  PostClick(EV_SCENE_34_TAKE_CARTRIDGE, kPump, ITEM_CARTRIDGE);
  EXPECT_TRUE(Bit(34, BIT_CARTRIDGE_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Record(34)->map_minigame[1], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_PUMP_SPOT));
  // The exit to 42 takes over the pump spot.
  Leave();
  Enter();
  EXPECT_FALSE(Enabled(kRoom, CMP_PUMP_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_BLOCK_OFF));
}

TEST_F(Scene34Test, PlacedFiguresSpoutAndTheSolvedPoolPlaysTheShowOnce) {
  SetSceneBit(71, 3);
  SetSceneBit(71, 5);
  Enter();
  EXPECT_TRUE(Shown(kRoom, CMP_FIRST_FIGURE + 0));
  EXPECT_FALSE(Shown(kRoom, CMP_FIRST_FIGURE + 1));
  EXPECT_TRUE(Jetting(125));
  EXPECT_FALSE(Jetting(126));
  EXPECT_TRUE(Jetting(1227));
  Leave();

  SetSceneBit(71, 4);
  SetSceneBit(71, 6);
  Enter();
  EXPECT_TRUE(Shown(kRoom, CMP_FIRST_FIGURE + 1000));  // the solved pictures
  EXPECT_FALSE(Enabled(kRoom, CMP_FOUNTAIN));
  EXPECT_TRUE(Enabled(kRoom, CMP_VICTIM));
  RunFor(0.6);
  EXPECT_TRUE(Bit(34, BIT_SHOW_PLAYED));
  EXPECT_TRUE(Shown(kRoom, CMP_FOUNTAIN_START));
  EXPECT_FALSE(Enabled(kRoom, ITEM_RED_CROSS));
  RunFor(3.7);  // the rise, then the flight
  EXPECT_TRUE(Enabled(kRoom, ITEM_RED_CROSS));
  EXPECT_TRUE(Shown(kRoom, CMP_FOUNTAIN_LOOP));
  Leave();
  Posted().clear();
  Enter();
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_34_CROSS_RISE));
  EXPECT_TRUE(Enabled(kRoom, ITEM_RED_CROSS));
  PostClick(EV_SCENE_34_TAKE_RED_CROSS, kRoom, ITEM_RED_CROSS);
  EXPECT_TRUE(Bit(34, BIT_RED_CROSS_TAKEN));
}

TEST_F(Scene34Test, TheFountainHandsFiguresBackAndLeadsIntoThePoolWithEmptyHands) {
  Enter();
  Hold(ITEM_SEAHORSE);
  PostClick(EV_SCENE_34_FOUNTAIN_CLICK, kRoom, CMP_FOUNTAIN, CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM));
  EXPECT_EQ(std::wstring(MessageText()), L"In the pool");
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_71));
  Drop();
  PostClick(EV_SCENE_34_FOUNTAIN_CLICK, kRoom, CMP_FOUNTAIN, CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_71));
}

TEST_F(Scene34Test, HintsGoFromThePumpToTheFountainToTheCrossThenTheLadder) {
  Enter();
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, -0.45f);  // the ladder
  profile->foundInvObjects = {ITEM_LADDER, ITEM_PUMP};
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.52f);
  profile->foundInvObjects = {ITEM_LADDER, ITEM_PUMP, ITEM_CARTRIDGE, ITEM_FISH};
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.12f);
  SetSceneBit(71, 6);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, -0.6533f);
  SetSceneBit(34, BIT_RED_CROSS_TAKEN);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt);
}
