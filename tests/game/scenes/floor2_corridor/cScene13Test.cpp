// Location 13 on the real GUI manager and the virtual clock: the door that
// stands open under the pointer, the victim view and the radio line of the
// first visit, the water close-up from the handle wheel to the brooch (and
// a visit cut short mid-rise), the revisits, the rain and the hints.
#include "game/scenes/floor2_corridor/cScene13.h"

#include <gtest/gtest.h>

#include "engine/gui/cGUITransform.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cFlagBinding.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene13;

namespace {

// The tests play the room and its water close-up by posting clicks and advancing virtual time,
// then check components, events and saved bits. Timed steps are mostly checked just before and
// just after they are due, which pins each delay to a narrow window. Most tests mark the victim as
// seen before entering, because the first visit otherwise opens with a popup and delays the radio
// line. Heights are compared with a value measured while the water is low, not with fixed
// positions.
constexpr int kRoom = cScene13::MENU_SCENE_13;
constexpr int kZoom = cScene13::MENU_SCENE_13_WATER_ZOOM;

// These ids are repeated here as numbers and must equal the ones the game posts. The rejected id
// is used only in a check that it is absent, so a wrong number there would pass unnoticed.
constexpr int EV_HELD_ITEM_REJECTED = 107526;
constexpr int EV_USE_HELD_ITEM = 107527;
constexpr int EV_SET_RAIN_SOUND_VARIANT = 108370;

cFlagBinding g_binding;
// The listener is a plain function with no context, hence the global. It copies the binding while
// the event is delivered, so the test can read it later without relying on the event's pointer.
void CatchBinding(int id, void* data, int) {
  if (id == EV_SHOW_POPUP_ONCE && data) g_binding = *static_cast<cFlagBinding*>(data);
}

class Scene13Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene13/text.txt", L"hint0=A wheel would fit\nhint1=Out of reach\nvictimhint=The victim\n");
    cEventManager::GetInstance().AddListener(&CatchBinding);
  }
  // The event manager is a singleton that outlives the fixture, so a listener left behind would be
  // called in later tests as well.
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&CatchBinding);
    SceneFixture::TearDown();
  }
  void VictimSeen() { SetBitOf(13, cScene13::BIT_VICTIM_SEEN); }
  float Y(int menu, int id) { return Component(menu, id)->GetPosition()->y; }
  // The item must be in hand when the click is handled, and the hand is emptied afterwards so that
  // later clicks are made without an item.
  void FitWheel() {
    Hold(ITEM_HANDLE_WHEEL);
    PostClick(EV_SCENE_13_VALVE_SOCKET_CLICK, kZoom, CMP_SOCKET);
    Drop();
  }

  cScene13 scene;
};

TEST_F(Scene13Test, TheDoorOpensUnderThePointerWithOneSoundAndStaysOpenWhileThePlayerLeaves) {
  VictimSeen();
  EnterSettled(scene);
  const Vec2 door = SpotOf(kRoom, CMP_DOOR);
  Posted().clear();
  Hover(door);
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_DOOR));
  EXPECT_FALSE(Shown(kRoom, CMP_CLOSED_DOOR));
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHWEST));
  cEventManager::GetInstance().ClearFrameLog();
  Hover(door);  // still on it
  Step();
  // The door has no leave event to wait for: it shuts in the first frame in which the pointer is
  // no longer on it.
  Hover(SpotOf(kRoom, CMP_OUTLET));  // off it: closed in the next frame
  Step();
  EXPECT_FALSE(Shown(kRoom, CMP_OPEN_DOOR));
  EXPECT_TRUE(Shown(kRoom, CMP_CLOSED_DOOR));

  Posted().clear();
  Click(door);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_14));
  EXPECT_TRUE(WasPosted(EV_SCENE_13_DOOR_HOVER));
  // Closing takes effect a frame late, so the door is checked only after frames have passed;
  // checked at once, it would look open in either case.
  Step();
  Step();
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_DOOR));  // left open as the player goes through
}

TEST_F(Scene13Test, TheFirstVisitShowsTheVictimOnceAndRequestsTheRadioLineFiveSecondsLater) {
  // The record is cleared before the entry because the popup is requested during it.
  Posted().clear();
  Enter(scene);
  ASSERT_TRUE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_EQ(g_binding.menuId, 103281);
  EXPECT_EQ(g_binding.bit, 31);
  // 4.9 s is still too early and 5.1 s is late enough, which places the line at five seconds.
  RunFor(4.9);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  RunFor(0.2);
  ASSERT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_EQ(RadioRequest().lineId, 10022);
  EXPECT_EQ(RadioRequest().journalEntry, 13);
  EXPECT_TRUE(BitOf(13, cScene13::BIT_RADIO_LINE));
  Leave();

  // Later: no view, the check runs at once and finds its line played.
  VictimSeen();
  Posted().clear();
  EnterSettled(scene);
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene13Test, ALaterVisitBeforeTheLineRequestsItAtOnce) {
  VictimSeen();
  Posted().clear();
  EnterSettled(scene);
  // With the victim seen but the line not yet played, the five-second wait is dropped.
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
}

TEST_F(Scene13Test, TheWheelTurnsTheValveTheWaterRisesForTenSecondsAndTheBroochIsTakenOnce) {
  VictimSeen();
  EnterSettled(scene);
  // Opening the outlet with an item held keeps it and marks the map.
  Hold(ITEM_MASK);
  Posted().clear();
  Click(SpotOf(kRoom, CMP_OUTLET));
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  // The queue is asked here, not the record of posted events, since a rejection might still be
  // waiting for delivery.
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_HELD_ITEM_REJECTED));
  EXPECT_EQ(profile->GetSceneState(13)->map_minigame[0], 1);
  gui->ShowMenu(kZoom);

  // Nothing held: the need; the wrong item: nothing.
  Drop();
  PostClick(EV_SCENE_13_VALVE_SOCKET_CLICK, kZoom, CMP_SOCKET);
  EXPECT_STREQ(MessageText(), L"A wheel would fit");
  Hold(ITEM_MASK);
  Posted().clear();
  PostClick(EV_SCENE_13_VALVE_SOCKET_CLICK, kZoom, CMP_SOCKET);
  // The wrong item is neither used up nor does it fit the wheel.
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  // The brooch lies out of reach.
  Drop();
  PostClick(EV_SCENE_13_BROOCH_CLICK, kZoom, ITEM_BROOCH);
  EXPECT_STREQ(MessageText(), L"Out of reach");
  EXPECT_FALSE(WasPosted(EV_TAKE_ITEM));

  Posted().clear();
  FitWheel();
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(BitOf(13, cScene13::BIT_WHEEL_FITTED));
  EXPECT_TRUE(Shown(kRoom, CMP_WHEEL));
  EXPECT_TRUE(Shown(kZoom, CMP_VALVE));
  EXPECT_TRUE(Enabled(kZoom, CMP_VALVE));
  EXPECT_FALSE(Enabled(kZoom, CMP_SOCKET));

  // Taken before the valve turns; the final height is checked as this value plus 0.12.
  const float broochLow = Y(kZoom, ITEM_BROOCH);
  Posted().clear();
  PostClick(EV_SCENE_13_VALVE_CLICK, kZoom, CMP_VALVE);
  EXPECT_FALSE(Enabled(kZoom, CMP_VALVE));  // once per rise
  // The water starts between 0.45 and 0.55 s after the click, once the valve has turned.
  RunFor(0.45);
  EXPECT_FALSE(WasPosted(EV_SCENE_13_WATER_FLOW));
  RunFor(0.1);
  EXPECT_TRUE(WasPosted(EV_SCENE_13_WATER_FLOW));
  EXPECT_TRUE(scene.IsWaterRunning());
  EXPECT_TRUE(Shown(kRoom, CMP_STREAM));
  // The brooch cannot be clicked while the water carries it, so it cannot be taken halfway up.
  EXPECT_FALSE(Enabled(kZoom, ITEM_BROOCH));
  RunFor(9.05);  // 9.6 s after the click, 9.05 s into the rise: the drips have stopped climbing
  EXPECT_FALSE(scene.IsWaterRunning());
  EXPECT_NEAR(Component(kZoom, CMP_LARGE_DROPS)->GetOffset()->y, 0.09f, 0.005f);
  EXPECT_FALSE(BitOf(13, cScene13::BIT_WATER_RISEN));
  Posted().clear();
  // This brings the clock to 10.6 s after the click: about half a second for the valve and ten for
  // the rise. The saved bit is set only at that end, not when the water starts.
  RunFor(1.0);
  EXPECT_TRUE(WasPosted(EV_SCENE_13_WATER_RISEN));
  EXPECT_TRUE(BitOf(13, cScene13::BIT_WATER_RISEN));
  // The brooch gets a little more time to reach its final height and become clickable.
  RunFor(0.2);
  EXPECT_NEAR(Y(kZoom, ITEM_BROOCH), broochLow + 0.12f, 1e-3f);
  EXPECT_TRUE(Enabled(kZoom, ITEM_BROOCH));
  EXPECT_FLOAT_EQ(Component(kZoom, ITEM_BROOCH)->GetClipRect()->top, 0.1030f);

  Posted().clear();
  PostClick(EV_SCENE_13_BROOCH_CLICK, kZoom, ITEM_BROOCH);
  EXPECT_EQ(Count(EV_TAKE_ITEM), 1);
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kZoom, ITEM_BROOCH));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(BitOf(13, cScene13::BIT_BROOCH_TAKEN));
  EXPECT_EQ(profile->GetSceneState(13)->map_minigame[0], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_OUTLET));
}

TEST_F(Scene13Test, LeavingMidRiseLosesTheRiseAndTheValveTurnsAgainOnTheNextVisit) {
  VictimSeen();
  EnterSettled(scene);
  FitWheel();
  PostClick(EV_SCENE_13_VALVE_CLICK, kZoom, CMP_VALVE);
  // About three and a half seconds into the rise, far from its end.
  RunFor(4.0);
  Leave();
  // Eight more seconds reach 12 s after the click, past the 10.6 s by which an undisturbed rise is
  // over, so a timer that survived the leaving would be caught.
  EXPECT_FALSE(FiresWithin(EV_SCENE_13_WATER_RISEN, 8.0));
  EXPECT_FALSE(BitOf(13, cScene13::BIT_WATER_RISEN));

  EnterSettled(scene);
  EXPECT_FALSE(scene.IsWaterRunning());
  EXPECT_TRUE(Shown(kZoom, CMP_VALVE));
  // The fitted wheel is saved but the rise is not, so the valve must be live again or the brooch
  // could never be reached.
  EXPECT_TRUE(Enabled(kZoom, CMP_VALVE));
  EXPECT_FALSE(Shown(kZoom, CMP_WATER_STRING));
}

TEST_F(Scene13Test, ARevisitFindsTheWaterUpOrTheBroochGone) {
  VictimSeen();
  EnterSettled(scene);
  const float groupLow = Y(kZoom, CMP_BRICK), broochLow = Y(kZoom, ITEM_BROOCH);
  Leave();
  // The second pass keeps the bits of the first and adds the taken brooch. The same scene object
  // is entered again, so a shift added on top of the last one would show as 0.24 instead of 0.12.
  for (bool taken : {false, true}) {
    for (int bit : {3, 4}) SetBitOf(13, bit);
    if (taken) SetBitOf(13, cScene13::BIT_BROOCH_TAKEN);
    EnterSettled(scene);
    EXPECT_NEAR(Y(kZoom, CMP_BRICK) - groupLow, 0.12f, 1e-4f) << taken;
    EXPECT_NEAR(Y(kZoom, ITEM_BROOCH) - broochLow, 0.12f, 1e-4f);
    EXPECT_TRUE(Shown(kZoom, CMP_VALVE));
    EXPECT_FALSE(Enabled(kZoom, CMP_VALVE));
    EXPECT_FALSE(Shown(kZoom, CMP_WATER_STRING));
    EXPECT_TRUE(Shown(kRoom, CMP_WHEEL));
    EXPECT_FLOAT_EQ(Component(kZoom, ITEM_BROOCH)->GetClipRect()->top, 0.1030f);
    // The outlet stays open to the player until the brooch is gone, even with the water already
    // up.
    EXPECT_EQ(Enabled(kRoom, CMP_OUTLET), !taken);
    Leave();
  }
}

TEST_F(Scene13Test, RainStartsAtOnceWhileItRainsWithSoundVariantOne) {
  VictimSeen();
  // The rain is read from a bit in the state of location 26, not from this location's own. It is
  // set before the entry because the scene looks at it then.
  SetBitOf(26, 20);
  Posted().clear();
  EnterSettled(scene);
  EXPECT_TRUE(WasPosted(EV_SCENE_13_RAIN_ON));
  ASSERT_TRUE(WasPosted(EV_SET_RAIN_SOUND_VARIANT));
  EXPECT_EQ(Last(EV_SET_RAIN_SOUND_VARIANT)->desc, 1);
  EXPECT_TRUE(scene.GetRain().IsRunning());
  // Rain that began with the entry must still obey the stop event.
  cEventManager::GetInstance().PostEvent(EV_RAIN_STOP);
  RunFor(0.1);
  EXPECT_FALSE(scene.GetRain().IsRunning());
}

TEST_F(Scene13Test, TheLeavesFallFiveSecondsInAndThenEveryFifteen) {
  VictimSeen();
  Enter(scene);
  RunFor(4.9);
  EXPECT_FALSE(scene.GetLeaves().IsRunning());
  RunFor(0.2);
  EXPECT_TRUE(scene.GetLeaves().IsRunning());
  // The wait leaves a tenth of a second of slack over the fifteen-second period.
  EXPECT_TRUE(FiresWithin(1164831, 15.1));
}

TEST_F(Scene13Test, HintsPointAtTheMaskThenTheOutletThenInsideIt) {
  VictimSeen();
  EnterSettled(scene);
  struct Case {
    std::vector<int> found;
    bool zoom, risen;
    int answer;
    float x;  // 0: null data
  };
  // With 213 and 291 found, the hint goes from 0.5961 with the close-up shut to 0.0173 with it
  // open, and to -0.0955 once the water is up.
  const Case cases[] = {
      {{}, false, false, EV_HINT_ANSWER, -0.0624f},
      {{291}, false, false, EV_HINT_ANSWER, -0.0624f},  // the mask first, even with the wheel
      {{291}, true, false, EV_HINT_ANSWER, 0.0173f},    // with the close-up open the mask is passed over
      {{213}, false, false, EV_HINT_ANSWER, 0.0f},
      {{213, 291}, false, false, EV_FREE_HINT_ANSWER, 0.5961f},
      {{213, 291}, true, false, EV_HINT_ANSWER, 0.0173f},
      {{213, 291}, true, true, EV_HINT_ANSWER, -0.0955f},
      {{213, 291, 273}, false, true, EV_HINT_ANSWER, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    // The bits are assigned whole, so nothing leaks from the row before. The victim bit stays on
    // in each row, and bit 4 is on only where risen is true.
    profile->GetSceneState(13)->bits = (1u << cScene13::BIT_VICTIM_SEEN) | (c.risen ? 1u << 4 : 0u);
    if (c.zoom)
      gui->ShowMenu(kZoom);
    else
      gui->HideMenu(kZoom);
    ExpectHint(AskHint(&scene), c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }
}

}  // namespace
