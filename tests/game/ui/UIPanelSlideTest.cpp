// The bottom panel's slide: down 0.35 s after the pointer left the panel,
// up again under the pointer, at 0.9 world units per second between 0 and
// -0.13; held up while locked.
#include <gtest/gtest.h>

#include "tests/game/ui/UIInventoryFixture.h"

namespace {

using uitest::UIInventoryFixture;

constexpr float kSlideStep = 0.9f / 60.0f;  // one frame's way
const Vec2 kAway{0.0f, 0.3f};          // over the scene, far above the panel
const Vec2 kOver{0.0f, -0.45f};        // over the panel's mask

class UIPanelSlideTest : public UIInventoryFixture {
 protected:
  void SetUp() override {
    UIInventoryFixture::SetUp();
    Hold(3);
    Start();
  }
  // Frames until the offset stops changing (at most two seconds).
  void Settle() {
    for (int i = 0; i < 120; ++i) {
      const float before = view.GetSlideOffset();
      Frame();
      if (view.GetSlideOffset() == before && i > 30) return;
    }
  }
  void GoDown() {
    PointAt(kAway);
    Settle();
    ASSERT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);
  }
  // Every registered component of the panel at its base centre moved by
  // the offset.
  void ExpectPlaced(int id, Vec2 base) {
    const Vec2 at = CenterOf(Panel(id));
    EXPECT_NEAR(at.x, base.x, 1e-5f) << id;
    EXPECT_NEAR(at.y, base.y + view.GetSlideOffset(), 1e-5f) << id;
  }
};

TEST_F(UIPanelSlideTest, TheSlideMovesThePanelPictureTheListAndTheWholeBar) {
  // The picture and its mask, the hidden-object list's twelve entries and
  // twelve strokes, the bar's frame, the mode indicator, eight slots with
  // their amounts and the two arrows.
  EXPECT_EQ(view.GetSlideComponentCount(), 46);
  EXPECT_FALSE(Panel(uislide::kHoverArea)->IsVisible());

  std::vector<std::pair<int, Vec2>> bases;
  for (int id : {0, 5000, 110, 141, 6, 1002, 10, 812, 7, 8}) bases.push_back({id, CenterOf(Panel(id))});
  const Vec2 guide = CenterOf(Panel(1005)), leftEnd = CenterOf(Panel(1000));
  GoDown();
  for (auto& [id, base] : bases) ExpectPlaced(id, base);
  // The end pieces and the guide button stay.
  EXPECT_NEAR(CenterOf(Panel(1005)).y, guide.y, 1e-6f);
  EXPECT_NEAR(CenterOf(Panel(1000)).y, leftEnd.y, 1e-6f);
}

TEST_F(UIPanelSlideTest, ThePanelGoesDownAfterItsDelayAndComesBackUnderThePointer) {
  PointAt(kAway);
  Frames(20);  // a third of a second
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
  Frames(3);
  const float moving = view.GetSlideOffset();
  EXPECT_LT(moving, 0.0f);
  Frame();
  EXPECT_NEAR(view.GetSlideOffset(), moving - kSlideStep, 1e-4f);
  Frames(9);  // about 0.14 s in all from top to bottom
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);
  Frames(30);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);  // held at the bottom

  // Slots react where they are drawn; the arrows only where they stand
  // when the panel is up.
  const Vec2 slot = CenterOf(Slot(0));
  EXPECT_NEAR(slot.y, uiinvbar::SlotCenter(0).y - 0.13f, 1e-5f);
  EXPECT_TRUE(Slot(0)->HitTest(slot.x, slot.y));
  EXPECT_FALSE(Slot(0)->HitTest(slot.x, slot.y + 0.13f));
  EXPECT_TRUE(Panel(uiinvbar::kScrollLeft)->HitTest(-0.51f, -0.51f));

  PointAt(kOver);
  Frame();
  EXPECT_NEAR(view.GetSlideOffset(), -0.13f + kSlideStep, 1e-4f);
  Frames(9);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
  // The delay counts from the last frame the panel was up under the pointer.
  PointAt(kAway);
  Frames(20);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
  Frames(10);
  EXPECT_LT(view.GetSlideOffset(), 0.0f);
}

TEST_F(UIPanelSlideTest, ALockedPanelIsUpAtOnceAndStaysUntilReleased) {
  GoDown();
  Post(EV_LOCK_PANEL);
  EXPECT_EQ(view.GetPanelLock(), 0);
  Frame();
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
  ExpectPlaced(10, uiinvbar::SlotCenter(0));
  Frames(60);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);

  Post(EV_RELEASE_PANEL);
  EXPECT_EQ(view.GetPanelLock(), -1);
  Frames(20);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
  Settle();
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);
}

TEST_F(UIPanelSlideTest, UnderAModalMenuThePanelStillGoesDownButNeverUp) {
  gui->CreateMenu(104999);
  gui->ShowMenu(104999);  // takes every input below it
  GoDown();
  PointAt(kOver);
  Frames(30);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);
  gui->HideMenu(104999);
  Frames(10);
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), 0.0f);
}

TEST_F(UIPanelSlideTest, APointerBelowTheDesignAreaCountsAsAwayFromThePanel) {
  Vec2 pixel, bottom{0.0f, -0.5774f};
  WorldToWindowPixel(&bottom, &pixel);
  // Still over the mask, which reaches below the design area.
  const Vec2 p = PointAtPixel(int(pixel.x), int(pixel.y) + 12);
  ASSERT_TRUE(Panel(uislide::kHoverArea)->HitTestPixel(p.x, p.y));
  Settle();
  EXPECT_FLOAT_EQ(view.GetSlideOffset(), -0.13f);
}

TEST_F(UIPanelSlideTest, TheModeIndicatorShowsTheInventoryModesPicture) {
  iGUIComponent* indicator = Panel(uislide::kModeIndicator);
  PointAt(kAway);
  Frame();
  EXPECT_EQ(indicator->AsWindow()->GetTexture(), FindTexture(L"data/ui/mode0_idle.png"));
  EXPECT_NE(FindTexture(L"data/ui/mode0_idle.png"), GetNullTexture());
}

}  // namespace
