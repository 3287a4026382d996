// Location 20 on the real GUI manager and the virtual clock: the chain and
// its drip, the mirror's swing that uncovers the page, the page taken and a
// revisit, and the hints.
#include "game/scenes/floor2_west/cScene20.h"

#include <gtest/gtest.h>

#include "engine/gui/cEmitter.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene20;

namespace {

constexpr int kRoom = MENU_SCENE_20;

}  // namespace

class Scene20Test : public SceneTest<cScene20> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene20/text.txt", L"tip0=A diary page\n");
    // The pictures the pointer finds the chain, the mirror and the page by.
    WritePicture("data/scene20/barrel_chain.png", 64, 256);
    WritePicture("data/scene20/mirror.png", 128, 256);
    WritePicture("data/scene20/paper_small.png", 64, 64);
    WritePicture("data/scene20/hook.png", 64, 256);
    WritePicture("data/scene20/mosaic.png", 64, 128);
  }
  bool Dripping() { return Component(kRoom, CMP_DRIP)->AsParticleEmitter()->IsRunning(); }
};

TEST_F(Scene20Test, TheFirstPullDripsAndASecondWithinThreeSecondsOnlyMovesTheChain) {
  Enter();
  Click(CentreOf(kRoom, CMP_CHAIN));
  EXPECT_TRUE(Dripping());
  EXPECT_FALSE(Component(kRoom, CMP_CHAIN)->IsEnabled());
  RunFor(0.5);
  EXPECT_TRUE(Component(kRoom, CMP_CHAIN)->IsEnabled());
  Posted().clear();
  Post(EV_SCENE_20_CHAIN_PULLED, Component(kRoom, CMP_CHAIN), -1);
  RunFor(2.6);
  EXPECT_EQ(Count(EV_SCENE_20_DRIP_STOP), 1);  // only the first pull's
  EXPECT_FALSE(Dripping());
  // Three seconds after the last start a pull drips again.
  RunFor(0.5);
  Post(EV_SCENE_20_CHAIN_PULLED, Component(kRoom, CMP_CHAIN), -1);
  EXPECT_TRUE(Dripping());
}

TEST_F(Scene20Test, TheMirrorSwingsOnceAndUncoversThePageThatIsTakenForGood) {
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_PAGE)->IsVisible());
  Click(CentreOf(kRoom, CMP_MIRROR));
  EXPECT_TRUE(Bit(20, cScene20::BIT_MIRROR_SWUNG));
  EXPECT_FALSE(Component(kRoom, CMP_MIRROR)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_PAGE)->IsVisible());  // not before the swing ends
  ASSERT_TRUE(RunUntil(EV_SCENE_20_MIRROR_SETTLED, 0.8));
  EXPECT_TRUE(Component(kRoom, CMP_PAGE)->IsEnabled());
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));

  // Leaving and coming back: the shard is gone, the page lies there.
  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_SHARD)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_PAGE)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_MIRROR)->IsEnabled());

  Posted().clear();
  Click(CentreOf(kRoom, CMP_PAGE));
  EXPECT_TRUE(Bit(20, cScene20::BIT_PAGE_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, MENU_DOCUMENT_CLOSEUP);
  Post(EV_READ_JOURNAL_PAGE);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  RunFor(0.3);
  EXPECT_TRUE(WasPosted(EV_ADD_JOURNAL_ENTRY));
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, 20);
  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_PAGE)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_PAGE)->IsEnabled());
}

TEST_F(Scene20Test, TheLightsPulseAndHintsPointOnlyAtTheTwoItems) {
  Enter();
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 300; ++i) {
    Step();
    low = std::min(low, Component(kRoom, CMP_LIGHT)->GetAlpha());
    high = std::max(high, Component(kRoom, CMP_LIGHT)->GetAlpha());
  }
  EXPECT_GE(low, 0.25f - 1e-4f);
  EXPECT_LE(high, 0.75f + 1e-4f);
  EXPECT_GT(high - low, 0.3f);

  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, -0.1075f, 1e-4f);
  EXPECT_TRUE(IsOn(HintSpot(), kRoom, ITEM_HOOK));
  profile->foundInvObjects = {ITEM_HOOK};
  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, -0.1932f, 1e-4f);
  EXPECT_TRUE(IsOn(HintSpot(), kRoom, ITEM_MOSAIC_PART));
  profile->foundInvObjects = {ITEM_HOOK, ITEM_MOSAIC_PART};
  EXPECT_EQ(Hint(), 0);  // the mirror and the page give none
}

// The hook and the mosaic part are taken inside their own rectangles, not
// where their pictures are opaque: a click beside the rectangle on the
// picture takes nothing, one inside it beyond the picture takes the item.
TEST_F(Scene20Test, ThePickUpsTakeTheClickInTheirRectangles) {
  WritePicture("data/scene20/hook.png");  // 64 x 64 px: 0.125 world units across
  WritePicture("data/scene20/mosaic.png");
  const struct {
    int item;
    Vec2 at;
    bool taken;
  } clicks[] = {
      {scene20::ITEM_HOOK, {-0.1600f, 0.0729f}, false},  // on the picture, left of the rectangle
      {scene20::ITEM_HOOK, {-0.1045f, 0.1700f}, true},   // above the picture, in the rectangle
      {scene20::ITEM_MOSAIC_PART, {-0.2450f, -0.3075f}, false},
      {scene20::ITEM_MOSAIC_PART, {-0.1917f, -0.3075f}, true},
  };
  for (const auto& c : clicks) {
    Enter();
    Step();
    Posted().clear();
    Click(c.at);
    Step();
    const PostedEvent* take = Last(EV_TAKE_ITEM);
    EXPECT_EQ(take && take->data == Component(kRoom, c.item), c.taken) << c.item << " at " << c.at.x << ", " << c.at.y;
    Leave();
  }
}
