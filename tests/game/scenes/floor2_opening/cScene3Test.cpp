// Location 3: the curtain and its exit, the fan mounts of the net close-up,
// the fans' chain to the net, the radio line, a revisit and the hints.
#include "game/scenes/floor2_opening/cScene3.h"

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cMesh.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene3;

namespace {

// Plays location 3 the way a player would: a test enters the scene, posts click events for the
// room or its net close-up, runs the clock and then checks components, progress bits and posted
// events. Progress sits in the profile's record, so SetBits before Enter starts a test midway, and
// Leave followed by Enter shows what the scene rebuilds from the record alone. A single click can
// change both menus, which is why many tests look at the room after acting in the close-up. Where
// events are checked, the Posted() log is cleared first, so earlier ones do not count.
constexpr int kRoom = MENU_SCENE_3;
constexpr int kZoom = MENU_SCENE_3_NET_ZOOM;
constexpr int EV_OPEN_CURTAIN = EV_SCENE_3_OPEN_CURTAIN;
constexpr int EV_OPEN_NET_ZOOM = EV_SCENE_3_OPEN_NET_ZOOM;
constexpr int EV_LEFT_MOUNT = EV_SCENE_3_LEFT_MOUNT;
constexpr int EV_RIGHT_MOUNT = EV_SCENE_3_RIGHT_MOUNT;
constexpr int EV_TAKE_NET = EV_SCENE_3_TAKE_NET;
constexpr int kFanLeft = ITEM_FAN_OF_SCENE_60;
constexpr int kFanRight = ITEM_FAN_OF_SCENE_6;
constexpr int kStrangeItem = 213;  // an item no mount of this room takes

class Scene3Test : public SceneTest<cScene3> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WritePicture("data/scene3/curtain_anim.png", 512, 256);
    WritePicture("data/scene3/curtainmesh.png", 128, 256);
    for (const char* strip : {"topfans_anim", "lowfans_anim"}) WritePicture(std::string("data/scene3/") + strip + ".png", 512, 1024);
    WritePicture("data/scene3/belly_anim.png", 128, 256);
    // The three texts differ so that a message check also tells which answer the scene chose. The
    // right mount's text comes first, the left one's second.
    WriteText("data/scene3/text.txt", L"hint0=Right mount\nhint1=Left mount\nhint2=The other mount\n");
    // The tests read entry 0, so the list needs one element. Starting from 0 makes the 1 seen
    // after opening the close-up the scene's own doing.
    profile->GetSceneState(3)->map_minigame = {0};
  }
  // Callers dereference the result at once, so id must name a component that really is an animated
  // strip.
  cAnimatedWindowUV2* Strip(int menu, int id) { return Component(menu, id)->AsAnimatedWindowUV2(); }
};

TEST_F(Scene3Test, TheCurtainOpensOnceAndItsExitTakesClicksFromTheNextPass) {
  Enter();
  iGUIComponent* exit = Component(kRoom, CMP_EXIT);
  EXPECT_FALSE(exit->IsEnabled());
  RunFor(0.5);
  // The first index counts away from the fixed top edge: (31, 31) has moved after half a second
  // while (0, 31) stays at exactly zero.
  EXPECT_NE(Component(kRoom, CMP_CURTAIN_MESH)->AsMesh()->GetVertex(31, 31).z, 0.0f) << "the curtain ripples";
  EXPECT_EQ(Component(kRoom, CMP_CURTAIN_MESH)->AsMesh()->GetVertex(0, 31).z, 0.0f) << "from a still top edge";

  Posted().clear();
  PostClick(EV_OPEN_CURTAIN, kRoom, CMP_CURTAIN);
  EXPECT_TRUE(Bit(cScene3::BIT_CURTAIN_OPEN));
  EXPECT_FALSE(Component(kRoom, CMP_CURTAIN_MESH)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_CURTAIN)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_CURTAIN)->IsEnabled());
  EXPECT_TRUE(Component(kZoom, CMP_ZOOM_CURTAIN)->IsVisible());
  EXPECT_FALSE(exit->IsEnabled()) << "not in the click that opened it";
  // Taken after the click but before the clock runs again. The later comparison is exact, so even
  // one more ripple step on the hidden mesh would show.
  const float still = Component(kRoom, CMP_CURTAIN_MESH)->AsMesh()->GetVertex(31, 31).z;
  RunFor(0.5);
  EXPECT_TRUE(exit->IsEnabled());
  EXPECT_EQ(Component(kRoom, CMP_CURTAIN_MESH)->AsMesh()->GetVertex(31, 31).z, still) << "the hidden curtain keeps still";
  EXPECT_EQ(Strip(kRoom, CMP_CURTAIN)->GetCurrentFrame(), 0) << "played backwards, it rests open";
  EXPECT_EQ(exit->GetState().clickEvent, EV_GOTO_SCENE_4);

  Leave();
  Enter();
  // No time is run after this Enter: with the curtain bit already in the record, the exit must be
  // ready without the wait of the first opening.
  EXPECT_TRUE(Component(kRoom, CMP_EXIT)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_CURTAIN_MESH)->IsVisible());
  // A sequence of just frame 0 means the strip stands open on a later visit and the opening is not
  // played again.
  EXPECT_EQ(Strip(kRoom, CMP_CURTAIN)->GetSequence(), std::vector<int>{0});
}

// The cases share one visit, so their order matters. Placing the left fan must stay last: it sets
// the bit for good and disables the mount that other cases click.
TEST_F(Scene3Test, EachMountTakesItsFanAndHandsTheOtherBack) {
  Enter();
  // A null text means that no message may appear. The strange item has both flags false: the scene
  // neither hands it back nor uses it up.
  struct Case {
    int mount, held;  // -1: nothing
    const wchar_t* text;
    bool returned, placed;
  } cases[] = {
      {EV_LEFT_MOUNT, -1, L"Left mount", false, false},   {EV_RIGHT_MOUNT, -1, L"Right mount", false, false},
      {EV_LEFT_MOUNT, kFanRight, L"The other mount", true, false},
      {EV_RIGHT_MOUNT, kFanLeft, L"The other mount", true, false},
      {EV_LEFT_MOUNT, kStrangeItem, nullptr, false, false},          {EV_LEFT_MOUNT, kFanLeft, nullptr, false, true},
  };
  for (const Case& c : cases) {
    if (c.held < 0)
      Drop();
    else
      Hold(c.held);
    // A rejection is left pending before each click, so the mounts are tried with one in the
    // queue. It is cancelled at the end of the pass, or it could fire during the next case.
    cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
    Posted().clear();
    PostClick(c.mount, kZoom, c.mount == EV_LEFT_MOUNT ? CMP_LEFT_MOUNT : CMP_RIGHT_MOUNT);
    if (c.text)
      EXPECT_STREQ(Message(), c.text) << c.mount << " " << c.held;
    else
      EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE)) << c.held;
    EXPECT_EQ(WasPosted(EV_RETURN_HELD_ITEM), c.returned) << c.held;
    EXPECT_EQ(WasPosted(EV_HELD_ITEM_USED), c.placed) << c.held;
    // Comparing the bit with this case's own flag works only because no case follows the one that
    // places the fan.
    EXPECT_EQ(Bit(cScene3::BIT_LEFT_FAN), c.placed) << c.held;
    cEventManager::GetInstance().CancelQueued(EV_HELD_ITEM_REJECTED);
  }
  Drop();
  EXPECT_TRUE(Component(kZoom, CMP_LEFT_FAN_IN)->IsVisible());
  EXPECT_FALSE(Component(kZoom, CMP_LEFT_MOUNT)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_LEFT_LOW_FAN)->IsVisible()) << "its low fan shows in the room";
  EXPECT_FALSE(Component(kRoom, CMP_RIGHT_LOW_FAN)->IsVisible());
}

TEST_F(Scene3Test, BothFansRunTheBellyFillsTheNetComesAndTheLinePlaysOnce) {
  // With the left fan already in the record, placing the right one completes the pair and starts
  // the chain.
  SetBits({cScene3::BIT_LEFT_FAN});
  Enter();
  RunFor(1.0);
  EXPECT_EQ(RadioRequest().lineId, -1) << "one fan is not enough for the line";
  Posted().clear();
  Hold(kFanRight);
  PostClick(EV_RIGHT_MOUNT, kZoom, CMP_RIGHT_MOUNT);
  Drop();
  EXPECT_TRUE(Bit(cScene3::BIT_RIGHT_FAN));
  // The checks fall 0.05 s away from the starts: 0.35 s is past the low fans' 0.3 but short of the
  // top fans' 0.4, then 0.45 and 0.95 s are just past 0.4 and 0.9. Changing one RunFor shifts all
  // the later checks.
  RunFor(0.35);
  EXPECT_TRUE(Component(kZoom, CMP_LOW_FANS_RUN)->IsVisible()) << "the low fans start at 0.3 s";
  EXPECT_FALSE(Component(kZoom, CMP_TOP_FANS_RUN)->IsVisible());
  RunFor(0.1);
  EXPECT_TRUE(Component(kZoom, CMP_TOP_FANS_RUN)->IsVisible()) << "the top fans at 0.4 s";
  EXPECT_FALSE(Component(kZoom, ITEM_NET)->IsVisible());
  RunFor(0.5);
  EXPECT_TRUE(Component(kZoom, ITEM_NET)->IsVisible()) << "the net at 0.9 s";
  EXPECT_TRUE(Component(kZoom, ITEM_NET)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_BELLY)->IsVisible());
  // This brings the total to 1.65 s after the click, by which time the radio line must have been
  // requested.
  RunFor(0.7);
  EXPECT_EQ(RadioRequest().lineId, LINE_FANS);
  EXPECT_TRUE(Bit(cScene3::BIT_RADIO_PLAYED));

  Posted().clear();
  PostClick(EV_TAKE_NET, kZoom, ITEM_NET, 7);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  // The 7 given to the click comes back in the event, which shows that the scene hands on the
  // click's value and not a constant of its own.
  EXPECT_EQ(Last(EV_TAKE_ITEM)->desc, 7);
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_EQ(profile->GetSceneState(3)->map_minigame[0], 0);
  EXPECT_FALSE(Component(kRoom, CMP_ZOOM_SPOT)->IsEnabled());

  Leave();
  // The first visit's request would otherwise still be readable and look like a second playing of
  // the line.
  ForgetRadioRequest();
  Enter();
  RunFor(1.0);
  EXPECT_EQ(RadioRequest().lineId, -1) << "the line plays once";
  EXPECT_FALSE(Component(kRoom, CMP_ZOOM_SPOT)->IsEnabled()) << "the close-up stays shut for good";
  EXPECT_FALSE(Component(kZoom, ITEM_NET)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_BELLY)->IsVisible());
}

TEST_F(Scene3Test, LeavingBeforeTheNetShowsLeavesItReadyOnTheNextVisit) {
  SetBits({cScene3::BIT_LEFT_FAN});
  Enter();
  Hold(kFanRight);
  PostClick(EV_RIGHT_MOUNT, kZoom, CMP_RIGHT_MOUNT);
  Drop();
  // At 0.2 s not even the low fans have started, so the next visit must work out the finished
  // state from the two fan bits.
  RunFor(0.2);
  Leave();
  Enter();
  EXPECT_TRUE(Component(kZoom, ITEM_NET)->IsVisible());
  EXPECT_TRUE(Component(kZoom, ITEM_NET)->IsEnabled());
  EXPECT_EQ(Strip(kZoom, CMP_TOP_FANS_RUN)->GetSequence(), std::vector<int>{4}) << "the fans rest on their last frames";
  EXPECT_EQ(Strip(kZoom, CMP_LOW_FANS_RUN)->GetSequence(), std::vector<int>{3});
  EXPECT_FALSE(Component(kZoom, CMP_LEFT_MOUNT)->IsEnabled());
  EXPECT_FALSE(Component(kZoom, CMP_RIGHT_MOUNT)->IsEnabled());
}

TEST_F(Scene3Test, TheCloseUpKeepsAHeldItemAndItsRemarkHasOneChance) {
  Enter();
  Hold(kFanLeft);
  // With a rejection pending, the check after the click can tell whether opening the close-up
  // cancels it.
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  Posted().clear();
  PostClick(EV_OPEN_NET_ZOOM, kRoom, CMP_ZOOM_SPOT, CHAN_HELD_ITEM);
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1)) << "the item stays held";
  EXPECT_TRUE(Bit(cScene3::BIT_REMARK_CHANCE));
  EXPECT_EQ(profile->GetSceneState(3)->map_minigame[0], 1);
  EXPECT_FALSE(Component(kRoom, CMP_DUST_LEFT)->IsVisible()) << "the room's dust waits behind the close-up";
  Drop();
  // Whatever the first opening still has under way must come out before the log is cleared, or it
  // would be counted with the twenty openings below.
  RunFor(0.6);  // the first opening's remark chance and journal entry
  Posted().clear();
  // One try could miss a remark that depends on chance, so twenty are made. Each of them still
  // owes a journal entry, hence the count of 20.
  for (int k = 0; k < 20; ++k) PostClick(EV_OPEN_NET_ZOOM, kRoom, CMP_ZOOM_SPOT);
  RunFor(0.6);
  EXPECT_EQ(Count(EV_PLAY_REMARK), 0) << "no later opening gets the remark";
  EXPECT_EQ(Count(EV_ADD_JOURNAL_ENTRY), 20);
  cEventManager::GetInstance().PostEvent(EV_CLOSE_CLOSEUP);
  EXPECT_TRUE(Component(kRoom, CMP_DUST_LEFT)->IsVisible());
}

TEST_F(Scene3Test, TheDustIsBornInEachLampsCone) {
  // Corners run round the outline. This cone is 0.16 wide at y 0.25 (-0.5161 to -0.3561) and 0.5
  // wide at y -0.25, and the close-up's right cone mirrors its left one in x.
  constexpr Vec2 kRoomLeft[] = {{-0.5161f, 0.25f}, {-0.3561f, 0.25f}, {-0.1861f, -0.25f}, {-0.6861f, -0.25f}};
  constexpr Vec2 kRoomRight[] = {{0.3459f, 0.0f}, {0.4059f, 0.0f}, {0.4759f, -0.2f}, {0.2759f, -0.2f}};
  constexpr Vec2 kZoomLeft[] = {{-0.3908f, 0.3f}, {-0.2708f, 0.3f}, {-0.1308f, -0.1f}, {-0.5308f, -0.1f}};
  constexpr Vec2 kZoomRight[] = {{0.2708f, 0.3f}, {0.3908f, 0.3f}, {0.5308f, -0.1f}, {0.1308f, -0.1f}};
  const struct {
    int menu, id;
    std::span<const Vec2> cone;
  } cases[] = {{kRoom, CMP_DUST_LEFT, kRoomLeft},  {kRoom, CMP_DUST_LEFT_MORE, kRoomLeft},  {kRoom, CMP_DUST_RIGHT, kRoomRight},  {kRoom, CMP_DUST_RIGHT_MORE, kRoomRight},
               {kZoom, CMP_DUST_LEFT, kZoomLeft},  {kZoom, CMP_DUST_LEFT_MORE, kZoomLeft},  {kZoom, CMP_DUST_RIGHT, kZoomRight},  {kZoom, CMP_DUST_RIGHT_MORE, kZoomRight}};
  Enter();
  RunFor(1.2);
  // The close-up gets its own 1.2 s on show, so that its dust has had time to appear before the
  // cones are checked.
  gui->ShowMenu(kZoom);
  RunFor(1.2);
  for (const auto& c : cases) ExpectBornIn(c.menu, c.id, c.cone);
}

TEST_F(Scene3Test, HintsFollowTheMosaicTheFansAndTheNet) {
  Enter();
  const int charged = EV_HINT_ANSWER, free = EV_FREE_HINT_ANSWER;
  // A row gives the items found, the items used, the bits set, the open close-up or -1, the
  // answering event and the expected x, where nullopt means no spot. With both fans placed and the
  // net still there, the close-up answers -0.0308 for a charge, while the room answers 0.0609 for
  // free.
  ExpectHints({{{}, {}, {}, -1, charged, 0.3511f},
               {{}, {}, {}, kZoom, charged, std::nullopt},  // the mosaic is a room step
               {{ITEM_MOSAIC_PART, kFanLeft}, {}, {}, -1, free, 0.0609f},
               {{ITEM_MOSAIC_PART, kFanLeft}, {}, {}, kZoom, charged, -0.1646f},
               {{ITEM_MOSAIC_PART, kFanRight}, {}, {}, kZoom, charged, 0.091f},
               {{ITEM_MOSAIC_PART, kFanLeft, kFanRight}, {kFanLeft, kFanRight}, {1, 2}, kZoom, charged, -0.0308f},
               {{ITEM_MOSAIC_PART, kFanLeft, kFanRight}, {kFanLeft, kFanRight}, {1, 2}, -1, free, 0.0609f},
               {{ITEM_MOSAIC_PART, kFanLeft, kFanRight, ITEM_NET}, {kFanLeft, kFanRight}, {1, 2, 3}, -1, charged, std::nullopt}},
              {kZoom});
}

}  // namespace
