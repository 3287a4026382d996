// Location 40 on the real GUI manager and the virtual clock: the door that
// opens under the pointer with its light, the panel following the balance
// machine's progress, the radio line once, the capricorn and the hints.
#include "game/scenes/floor3_flooded/cScene40.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/scenes/floor3_flooded/Scene40Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene40;

namespace {

constexpr int kRoom = MENU_SCENE_40;

}  // namespace

class Scene40Test : public SceneTest<cScene40> {
 protected:
  void HoverDoor() {
    Hover(SpotOf(kRoom, CMP_DOOR));
    scene.Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void AwayFromDoor() {
    Hover(Vec2(-0.6f, 0.4f));
    scene.Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
};

// Under the pointer the shut door goes, its sound plays once per entry of
// the pointer, and it comes back in the first frame without it. The light
// shows only while the door is open and only once the generator ran, which
// keeps it on for good.
TEST_F(Scene40Test, TheDoorOpensUnderThePointerWithTheLightOnceTheGeneratorRan) {
  Enter();
  Posted().clear();
  HoverDoor();
  EXPECT_FALSE(Shown(kRoom, CMP_DOOR_CLOSED));
  EXPECT_FALSE(Shown(kRoom, CMP_DOOR_LIGHT));  // no power yet
  HoverDoor();
  EXPECT_EQ(Count(EV_CURSOR_NORTH), 2);
  AwayFromDoor();
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_CLOSED));

  SetBitOf(shared::kGeneratorRuns);
  Revisit();
  EXPECT_TRUE(BitOf(40, BIT_DOOR_LIGHT));
  Record(41)->bits = 0;  // the light stays: bit 0 is never cleared here
  Revisit();
  HoverDoor();
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_LIGHT));
  AwayFromDoor();
  EXPECT_FALSE(Shown(kRoom, CMP_DOOR_LIGHT));

  Posted().clear();
  ClickOn(kRoom, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_41));
}

TEST_F(Scene40Test, ThePanelShowsTheMachinesProgressAndLeadsToItUntilFinished) {
  const struct {
    std::initializer_list<cSceneBit> bits;
    const wchar_t* picture;
    bool enabled;
  } cases[] = {
      {{}, L"puzzle0.png", true},
      {{shared::kBalanceCartridgeIn}, L"puzzle1.png", true},
      {{shared::kBalanceCartridgeIn, shared::kBalanceSolved}, L"puzzle3.png", true},
      {{shared::kBalanceCartridgeIn, shared::kBalanceSolved, shared::kBalanceStarTaken}, L"puzzle2.png", false},
  };
  WritePictures("data/scene40/", {"puzzle0.png", "puzzle1.png", "puzzle2.png", "puzzle3.png"});
  for (const auto& c : cases) {
    Record(shared::kBalanceStarTaken.record)->bits = 0;
    SetBits(c.bits);
    Enter();
    cWindow* panel = Component(kRoom, CMP_PANEL)->AsWindow();
    ASSERT_NE(panel, nullptr);
    const cTexture* shown = panel->GetTexture();
    ASSERT_TRUE(shown && shown->GetFileName());
    EXPECT_NE(std::wcsstr(shown->GetFileName(), c.picture), nullptr) << shown->GetFileName();
    EXPECT_EQ(Enabled(kRoom, CMP_PANEL), c.enabled);
    Posted().clear();
    ClickOn(kRoom, CMP_PANEL);
    EXPECT_EQ(WasPosted(EV_GOTO_SCENE_66), c.enabled);
    Leave();
  }
}

// The line plays once, half a second after a visit that finds the machine
// finished; left before that, the check reaches no scene and the line waits.
TEST_F(Scene40Test, TheRadioLinePlaysOnceAfterTheMachineIsFinished) {
  Enter();
  RunFor(0.6);
  EXPECT_FALSE(BitOf(40, BIT_RADIO_PLAYED));
  SetBits({shared::kBalanceCartridgeIn, shared::kBalanceSolved, shared::kBalanceStarTaken});
  Revisit();
  Leave();
  RunFor(0.6);
  EXPECT_FALSE(BitOf(40, BIT_RADIO_PLAYED));
  Enter();
  RunFor(0.6);
  EXPECT_TRUE(BitOf(40, BIT_RADIO_PLAYED));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  ForgetRadioRequest();
  Revisit();
  RunFor(0.6);
  EXPECT_NE(RadioRequest().lineId, RADIO_LINE);
}

TEST_F(Scene40Test, TheCapricornIsTakenAndTheHintsFollowThePanel) {
  WritePicture("data/scene40/capricorn_scene.png");
  Enter();
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, -0.424f, "the capricorn");
  Posted().clear();
  ClickOn(kRoom, ITEM_CAPRICORN);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  profile->foundInvObjects = {ITEM_CAPRICORN};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "nothing yet");
  profile->foundInvObjects.push_back(ITEM_CARTRIDGE);
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.4631f, "the cartridge for the panel");
  SetBitOf(shared::kBalanceCartridgeIn);
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.4631f, "the balances");
  SetBitOf(shared::kBalanceStarTaken);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "finished");
}
