// Location 39 on the real GUI manager and the virtual clock: dark until the
// power runs, the small door and the four elements, the twelve signs on the
// board and the roof light, the sun disk once the zodiac disc is solved, and
// a revisit of each.
#include "game/scenes/floor3_fountain/cScene39.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene39;

namespace {

constexpr int kRoom = MENU_SCENE_39;
constexpr int kBoard = MENU_SCENE_39_BOARD_ZOOM;
constexpr int kDoor = MENU_SCENE_39_DOOR_ZOOM;

}  // namespace

class Scene39Test : public SceneTest<cScene39> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene39/text.txt", L"tip0=Slots\ntip1=Dark\nvictimhint=Victim\n");
    WriteAtlas("data/scene39/dooranim", 4);
    WriteAtlas("data/scene39/diskanim", 25);
    for (const char* name : {"smallDoor0.png", "smallDoor1.png"}) WritePicture(std::string("data/scene39/") + name);
    SetSceneBit(39, 31);  // the victim view seen before
  }
  bool SmallDoorShows(const wchar_t* picture) { return ShowsPicture(kRoom, CMP_SMALL_DOOR_LOOK, picture); }
  void Place(int sign) {
    Hold(sign);
    PostClick(EV_SCENE_39_USE_ON_BOARD, kBoard, CMP_DROP_AREA, CHAN_HELD_ITEM);
    Drop();
  }
};

TEST_F(Scene39Test, TheRoomStaysDarkUntilThePowerRuns) {
  Enter();
  EXPECT_TRUE(gui->IsMenuShown(MENU_SCENE_39_DARK));
  PostClick(EV_SCENE_39_DARK_CLICKED, MENU_SCENE_39_DARK, 0);
  EXPECT_EQ(std::wstring(MessageText()), L"Dark");
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  Leave();
  SetSceneBit(41, 3);
  Enter();
  EXPECT_FALSE(gui->IsMenuShown(MENU_SCENE_39_DARK));
  RunFor(0.1);
  EXPECT_EQ(RadioRequest().lineId, 10062);
}

TEST_F(Scene39Test, TheSmallDoorOpensOnOneClickAndTheElementsTakeTheNext) {
  SetSceneBit(41, 3);
  Enter();
  PostClick(EV_SCENE_39_OPEN_DOOR_ZOOM, kRoom, CMP_DOOR_SPOT, CHAN_HELD_ITEM);
  EXPECT_EQ(scenetest::g_shownCloseUp, kDoor);
  PostClick(EV_SCENE_39_OPEN_SMALL_DOOR, kDoor, CMP_DOOR_ANIM);
  EXPECT_TRUE(Bit(39, BIT_DOOR_OPEN));
  EXPECT_FALSE(Enabled(kDoor, ITEM_FOUR_ELEMENTS));  // not by the opening click
  Step();
  EXPECT_TRUE(Enabled(kDoor, ITEM_FOUR_ELEMENTS));
  PostClick(EV_SCENE_39_TAKE_FOUR_ELEMENTS, kDoor, ITEM_FOUR_ELEMENTS);
  EXPECT_TRUE(Bit(39, BIT_ELEMENTS_TAKEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_DOOR_SPOT));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_TRUE(SmallDoorShows(L"smallDoor1.png"));  // seen empty from the room
}

// A later visit finds the small door open on the animation's last frame
// (16-pixel cells of a 256-pixel atlas: frame 3 starts at u 0.1875), seen
// from the room with the elements inside until they are taken.
TEST_F(Scene39Test, TheSmallDoorStaysOpenOnLaterVisits) {
  SetSceneBit(41, 3);
  SetSceneBit(39, BIT_DOOR_OPEN);
  Enter();
  Vec2 uv;
  Component(kDoor, CMP_DOOR_ANIM)->GetTexCoord(1, &uv);
  EXPECT_FLOAT_EQ(uv.x, 3.0f * 16.0f / 256.0f);
  EXPECT_FALSE(Enabled(kDoor, CMP_DOOR_ANIM));
  EXPECT_TRUE(Enabled(kDoor, ITEM_FOUR_ELEMENTS));
  EXPECT_TRUE(Shown(kRoom, CMP_SMALL_DOOR_LOOK) && SmallDoorShows(L"smallDoor0.png"));
  Leave();
  SetSceneBit(39, BIT_ELEMENTS_TAKEN);
  Enter();
  EXPECT_TRUE(Shown(kRoom, CMP_SMALL_DOOR_LOOK) && SmallDoorShows(L"smallDoor1.png"));
}

// The lit room's dust floats from the start; the roof light swells about
// its top while it pulses.
TEST_F(Scene39Test, DustFloatsAndTheRoofLightSwells) {
  SetSceneBit(41, 3);
  SetSceneBit(39, BIT_BOARD_COMPLETE);
  Enter();
  const Vec2 rest = *Component(kRoom, CMP_ROOF_LIGHT)->GetSize();
  RunFor(1.0);
  const Vec2 now = *Component(kRoom, CMP_ROOF_LIGHT)->GetSize();
  EXPECT_GE(now.y / rest.y, 1.03f - 1e-4f);
  EXPECT_LE(now.y / rest.y, 1.13f + 1e-4f);
  for (int id = CMP_DUST_FIRST; id <= CMP_DUST_FIRST + 3; ++id) {
    cEmitter* dust = Component(kRoom, id) ? Component(kRoom, id)->AsEmitter() : nullptr;
    ASSERT_NE(dust, nullptr) << id;
    EXPECT_GT(dust->GetParticleCount(), 0) << id;
  }
}

TEST_F(Scene39Test, TwelveSignsInAnyOrderLightTheLampsAndTheRoofLightLeadsToTheDisc) {
  SetSceneBit(41, 3);
  Enter();
  PostClick(EV_SCENE_39_OPEN_BOARD_ZOOM, kRoom, CMP_BOARD_SPOT, CHAN_HELD_ITEM);
  EXPECT_EQ(Record(39)->map_minigame[0], 1);
  PostClick(EV_SCENE_39_USE_ON_BOARD, kBoard, CMP_DROP_AREA, CHAN_HELD_ITEM);
  EXPECT_EQ(std::wstring(MessageText()), L"Slots");
  for (int k = 11; k >= 0; --k) {
    Place(kSigns[k]);
    profile->usedInvObjects.push_back(kSigns[k]);
    EXPECT_TRUE(Shown(kBoard, kSigns[k]));
    EXPECT_TRUE(Shown(kBoard, CMP_FIRST_LAMP + (11 - k)));  // the lamps count, in order
  }
  EXPECT_TRUE(Bit(39, BIT_BOARD_COMPLETE));
  EXPECT_EQ(Record(39)->map_minigame[0], 0);
  EXPECT_TRUE(Enabled(kRoom, CMP_ROOF_LIGHT));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOARD_SPOT));
  RunFor(1.9);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);  // 1.8 s after the twelfth
  PostClick(EV_SCENE_39_ROOF_LIGHT_CLICKED, kRoom, CMP_ROOF_LIGHT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_72));
  Leave();
  Enter();
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(Shown(kRoom, kSigns[k])) << k;
  EXPECT_EQ(scene.CountPlacedSigns(), 12);
}

TEST_F(Scene39Test, TheSolvedDiscSendsTheSunDiskDownOnceAndItIsTaken) {
  SetSceneBit(41, 3);
  SetSceneBit(39, BIT_BOARD_COMPLETE);
  SetSceneBit(72, 0);
  Enter();
  EXPECT_TRUE(Bit(39, BIT_DISK_PLAYED));
  EXPECT_FALSE(Enabled(kRoom, CMP_ROOF_LIGHT));
  RunFor(2.5);  // released at 0.75 s, down 1.65 s later
  EXPECT_TRUE(Enabled(kRoom, CMP_DISK));
  EXPECT_EQ(RadioRequest().lineId, 10063);
  Leave();
  Posted().clear();
  Enter();
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_39_RELEASE_DISK));  // once
  EXPECT_TRUE(Enabled(kRoom, CMP_DISK));
  PostClick(EV_SCENE_39_TAKE_SUN, kRoom, CMP_DISK);
  EXPECT_TRUE(Bit(39, BIT_SUN_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
}
