// Location 5, the washroom: the victim seen once with its flashes, the radio
// line and its journal entry, the two doors and the hints.
#include "game/scenes/floor2_opening/cScene5.h"

#include "engine/sound/cSoundEngine.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

constexpr int kRoom = cScene5::MENU_SCENE_5;
constexpr int kView = cScene5::MENU_SCENE_5_VICTIM_VIEW;
constexpr int kZoom = cScene5::MENU_SCENE_5_VICTIM_ZOOM;
constexpr int EV_FLASH = 110423;

// What the receivers copy during the synchronous delivery.
int g_popupMenu = -1;
void CatchPayloads(int id, void* data, int) {
  if (id == EV_SHOW_POPUP_ONCE && data) {
    const auto* binding = static_cast<cFlagBinding*>(data);
    g_popupMenu = binding->menuId;
    // The interface shows the view while the bit is clear and sets it.
    if (binding->flags) SetBit(binding->flags, binding->bit, true);
  }
}

class Scene5Test : public SceneTest<cScene5> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene5/text.txt", L"hint0=Nobody could help\n");
    cEventManager::GetInstance().AddListener(&CatchPayloads);
    g_popupMenu = -1;
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&CatchPayloads);
    SceneTest::TearDown();
  }
};

TEST_F(Scene5Test, TheFirstVisitShowsTheVictimThenTheLineFollowsAndGrantsItsEntry) {
  Enter();
  EXPECT_EQ(Last(EV_SCENE_VISITED)->desc, 5);
  EXPECT_EQ(Last(EV_SCENE_BACK_TARGET)->desc, 110060);
  EXPECT_EQ(g_popupMenu, kView);
  EXPECT_TRUE(Bit(cScene5::BIT_VICTIM_SEEN));
  EXPECT_TRUE(scene.IsVictimPopupRunning());
  Posted().clear();
  RunFor(4.5);
  EXPECT_GE(Count(EV_FLASH), 3) << "the view flashes while it is up";
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  RunFor(0.6);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_EQ(RadioRequest().lineId, 10009);
  EXPECT_EQ(RadioRequest().lightComponentId, 16);
  EXPECT_EQ(RadioRequest().lightMenuId, kRoom);
  EXPECT_EQ(RadioRequest().journalEntry, 5);
  EXPECT_TRUE(Bit(cScene5::BIT_RADIO_PLAYED));

  // The view closes: the flash that runs ends, no other starts.
  cEventManager::GetInstance().PostEvent(EV_POPUP_CLOSING);
  RunFor(1.5);
  Posted().clear();
  RunFor(2.0);
  EXPECT_EQ(Count(EV_FLASH), 0);
}

TEST_F(Scene5Test, ALineMissedByLeavingEarlyPlaysAtOnceOnTheNextVisit) {
  Enter();
  RunFor(1.0);
  Leave();
  g_popupMenu = -1;
  Posted().clear();
  Enter();
  EXPECT_EQ(g_popupMenu, kView) << "asked for on every visit; the interface shows it only once";
  Step();
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  Posted().clear();
  RunFor(6.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE)) << "once per profile";
}

TEST_F(Scene5Test, DoorsLightUnderThePointerAndLeadToLocationsSixAndSeven) {
  struct Case {
    int hover, click, highlight, light, cursor, gotoEvent;
  } cases[] = {{110428, 110408, 17, 18, EV_CURSOR_NORTHEAST, 110072}, {110409, 110410, 19, 20, EV_CURSOR_NORTH, 110074}};
  for (const Case& c : cases) {
    Enter();
    Posted().clear();
    cEventManager::GetInstance().PostEvent(c.hover);
    EXPECT_TRUE(Component(kRoom, c.highlight)->IsVisible());
    EXPECT_TRUE(Component(kRoom, c.light)->IsVisible());
    EXPECT_TRUE(WasPosted(c.cursor));
    cEventManager::GetInstance().ClearFrameLog();
    Step();
    EXPECT_FALSE(Component(kRoom, c.highlight)->IsVisible()) << "hidden in the first frame without the pointer";
    Posted().clear();
    PostClick(c.click, kRoom, c.hover == 110428 ? 1 : 2);
    EXPECT_TRUE(WasPosted(c.gotoEvent));
    RunFor(0.2);
    EXPECT_TRUE(Component(kRoom, c.highlight)->IsVisible()) << "open while the scene is left";
    Leave();
  }
}

TEST_F(Scene5Test, TheCloseUpShowsTheVictimAndTheFogDrifts) {
  Enter();
  PostClick(110424, kRoom, 22);
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  Posted().clear();
  PostClick(110427, kZoom, 10);
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(Message(), L"Nobody could help");
  Vec2 before;
  Component(kZoom, 12)->GetTexCoord(0, &before);
  RunFor(2.0);
  Vec2 after;
  Component(kZoom, 12)->GetTexCoord(0, &after);
  EXPECT_NEAR(after.x - before.x, -0.05f, 0.005f);  // 0.025 of the texture a second
}

TEST_F(Scene5Test, HintsPointAtTheMopThenTheBucketThenNothing) {
  Enter();
  ExpectHints({{{}, {}, {}, -1, EV_HINT_ANSWER, 0.0008f},
               {{205}, {}, {}, -1, EV_HINT_ANSWER, 0.0008f},
               {{265}, {}, {}, -1, EV_HINT_ANSWER, 0.127f},
               {{265}, {}, {}, kZoom, EV_HINT_ANSWER, std::nullopt},
               {{265, 205}, {}, {}, -1, EV_HINT_ANSWER, std::nullopt}},
              {kZoom});
}

}  // namespace
