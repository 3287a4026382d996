// The inventory bar: slots filled from the profile's bar list, scrolling,
// amounts, the item label under a resting pointer and the slot wiggle.
#include <gtest/gtest.h>

#include "engine/gui/cButton.h"
#include "engine/gui/cGUITransform.h"
#include "tests/game/ui/UIInventoryFixture.h"

namespace {

using uitest::UIInventoryFixture;
using namespace uiinvbar;

class UIInventoryBarTest : public UIInventoryFixture {
 protected:
  static float HalfAlpha(iGUIComponent* c) { return c->GetEffectiveAlpha(); }
  void ExpectArrow(int id, bool enabled) {
    iGUIComponent* arrow = Panel(id);
    EXPECT_TRUE(arrow->IsVisible()) << id;
    EXPECT_EQ(arrow->IsEnabled(), enabled) << id;
    EXPECT_NEAR(arrow->GetEffectiveAlpha(), enabled ? 1.0f : 0.5f, 1e-5f) << id;
  }
  // Hovers slot i through the frame's input routing for n frames.
  void HoverSlot(int i, int frames) {
    PointAt(CenterOf(Slot(i)));
    Frames(frames, true);
  }
};

TEST_F(UIInventoryBarTest, BeforeTheFirstSceneTheBarIsEmptyWithItsArrowsHidden) {
  for (int i = 0; i < kSlotCount; ++i) {
    iGUIComponent* slot = Slot(i);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsVisible());
    EXPECT_EQ(slot->AsWindow()->GetTexture(), GetNullTexture());
    EXPECT_EQ(slot->GetState().pressEvent, EV_INVENTORY_SLOT_PRESSED);
    EXPECT_EQ(slot->GetState().clickEvent, EV_INVENTORY_SLOT_PRESSED);
    EXPECT_EQ(slot->GetState().hoverEvent, EV_INVENTORY_SLOT_HOVER);
    EXPECT_FALSE(Amount(i)->IsVisible());
    EXPECT_STREQ(Amount(i)->GetText(), L"err");
  }
  // Slots sit 80 px apart on whole pixels.
  Vec2 pitch;
  PixelsToWorldSize(&pitch, kSlotGapPx + kSlotPitchPx, 0);
  EXPECT_NEAR(SlotCenter(7).x - SlotCenter(0).x, 7 * pitch.x, 0.002f);
  for (int id : {int(kScrollLeft), int(kScrollRight)}) {
    EXPECT_FALSE(Panel(id)->IsVisible());
    EXPECT_FALSE(Panel(id)->IsEnabled());
  }
  EXPECT_FLOAT_EQ(Label()->GetAlpha(), 0.0f);
  EXPECT_EQ(Label()->GetInputChannel(), -1);
}

TEST_F(UIInventoryBarTest, AnEmptyBarListLeavesEverySlotHiddenAndBothArrowsDimmed) {
  Start();
  for (int i = 0; i < kSlotCount; ++i) EXPECT_FALSE(Slot(i)->IsVisible()) << i;
  ExpectArrow(kScrollLeft, false);
  ExpectArrow(kScrollRight, false);
}

TEST_F(UIInventoryBarTest, TheSlotsShowTheBarItemsFromTheScrollOffsetOn) {
  Hold(3);
  Start();
  EXPECT_EQ(BarContents(), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0}));
  // A filled slot takes its icon's size but keeps its place, and reacts in
  // a 70 x 80 px box around it.
  iGUIComponent* slot = Slot(1);
  EXPECT_TRUE(slot->IsVisible());
  EXPECT_NEAR(slot->GetSize()->x, 0.06f, 1e-5f);
  const Vec2 center = CenterOf(slot);
  EXPECT_NEAR(center.x, SlotCenter(1).x, 1e-5f);
  EXPECT_NEAR(center.y, SlotCenter(1).y, 1e-5f);
  Vec2 half;
  PixelsToWorldSize(&half, kHitHalfWidthPx, kHitHalfHeightPx);
  EXPECT_TRUE(slot->HitTest(center.x + half.x * 0.95f, center.y - half.y * 0.95f));
  EXPECT_FALSE(slot->HitTest(center.x + half.x * 1.05f, center.y));
  // A used item leaves the bar at the next refresh.
  Profile().AddUsedInvObject(2);
  Post(EV_REFRESH_INVENTORY_BAR);
  EXPECT_EQ(BarContents(), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Slot(2)->IsVisible());
}

TEST_F(UIInventoryBarTest, TheArrowsScrollOneItemAtATimeWithinTheBarList) {
  Hold(10);
  Start();
  EXPECT_EQ(BarContents(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  ExpectArrow(kScrollLeft, false);
  ExpectArrow(kScrollRight, true);

  // Clicked where the arrows react.
  const Vec2 right = PointAt(Vec2(0.51f, -0.51f));
  for (int i = 0; i < 3; ++i) gui->OnLButtonUp(right.x, right.y);  // the third click finds the end
  EXPECT_EQ(view.GetInventoryScrollOffset(), 2);
  EXPECT_EQ(BarContents(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  ExpectArrow(kScrollLeft, true);
  ExpectArrow(kScrollRight, false);

  Post(EV_SCROLL_INVENTORY_LEFT);
  Post(EV_SCROLL_INVENTORY_LEFT);
  Post(EV_SCROLL_INVENTORY_LEFT);  // stops at the first item
  EXPECT_EQ(view.GetInventoryScrollOffset(), 0);
  EXPECT_EQ(ItemIn(0), 1);
  ExpectArrow(kScrollLeft, false);
}

TEST_F(UIInventoryBarTest, ScrollingToTheEndShowsTheLastItemsAndCountsAnItemOnItsWay) {
  Hold(12);
  Start();
  ui.ResetForGame();
  EXPECT_EQ(view.GetInventoryScrollOffset(), 4);
  Post(EV_REFRESH_INVENTORY_BAR);
  EXPECT_EQ(BarContents(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_FALSE(ui.CanScrollInventoryRight());

  // A flight into the bar reserves the slot of its item, which stays empty
  // until the item lands: that item counts as in view for the arrow.
  Slot(7)->AsWindow()->SetTexture(GetNullTexture());
  EXPECT_TRUE(ui.CanScrollInventoryRight());
  iGUIComponent* flying = Component(MENU_ITEM_EFFECT, 0);  // the item effect layer's picture
  flying->SetVisible(true);
  EXPECT_FALSE(ui.CanScrollInventoryRight());
  flying->SetVisible(false);
  EXPECT_TRUE(ui.CanScrollInventoryRight());
}

TEST_F(UIInventoryBarTest, AmountsShowForCountedItemsOnly) {
  Hold(3);
  Profile().invAmount.push_back({2, 0});  // counted, none left
  Profile().AddInvAmount(3, 4);
  cInventoryObjectManager::GetInstance().FindById(3)->SetAmountTextOffset(Vec2(0.01f, -0.02f));
  Start();
  EXPECT_FALSE(Amount(0)->IsVisible());  // no amount record
  EXPECT_STREQ(Amount(0)->GetText(), L"-1");
  EXPECT_TRUE(Amount(1)->IsVisible());
  EXPECT_STREQ(Amount(1)->GetText(), L"0");
  EXPECT_STREQ(Amount(2)->GetText(), L"4");
  const Vec2 at = CenterOf(Amount(2));
  EXPECT_NEAR(at.x, SlotCenter(2).x + 0.01f, 1e-5f);
  EXPECT_NEAR(at.y, SlotCenter(2).y - 0.02f, 1e-5f);
}

TEST_F(UIInventoryBarTest, ARestingPointerShowsTheItemsNameAndAmountAfterADelay) {
  Hold(3);
  Profile().AddInvAmount(2, 3);
  Start();
  HoverSlot(1, 10);
  EXPECT_EQ(view.GetHoverSlotId(), kSlotFirst + 1);
  EXPECT_FLOAT_EQ(Label()->GetAlpha(), 0.0f);  // not before 0.35 s
  EXPECT_GT(CountPosted(EV_CURSOR_HAND), 5);
  Frames(20, true);
  EXPECT_STREQ(Label()->GetText(), L"item 2(3)");
  Frames(8, true);
  EXPECT_NEAR(Label()->GetAlpha(), 1.0f, 1e-4f);

  // Straight to the next slot: the first label closes at once, the next
  // name shows 0.35 s later.
  HoverSlot(0, 1);
  EXPECT_EQ(view.GetHoverSlotId(), -1);
  Frames(10, true);
  EXPECT_LT(Label()->GetAlpha(), 0.01f);
  EXPECT_EQ(view.GetHoverSlotId(), kSlotFirst);
  Frames(30, true);
  EXPECT_STREQ(Label()->GetText(), L"item 1");  // no amount record

  // Pointer gone: the label fades two frames later.
  PointAt(Vec2(0, 0.3f));
  Frames(12);
  EXPECT_LT(Label()->GetAlpha(), 0.01f);
  EXPECT_EQ(Label()->GetInputChannel(), -1);
}

TEST_F(UIInventoryBarTest, WhileAnItemIsHeldTheSlotsAskForNoHand) {
  Hold(2);
  Start();
  cUICartridge::sHeldObject = cInventoryObjectManager::GetInstance().FindById(1);
  Posted().clear();
  Post(EV_INVENTORY_SLOT_HOVER, -1, Slot(0));
  EXPECT_EQ(CountPosted(EV_CURSOR_HAND), 0);
  cUICartridge::sHeldObject = nullptr;
}

TEST_F(UIInventoryBarTest, AHoveredSlotWigglesAgainAndAgainAndStopsWhenLeft) {
  Hold(4);
  Start();
  for (int i : {0, 3}) {  // the first slot as well as any other
    HoverSlot(i, 1);
    EXPECT_EQ(view.GetWigglingSlot(), i);
    EXPECT_TRUE(Slot(i)->PeekTransform()->IsBusy());
    Frames(30, true);  // a cycle lasts 0.4 s, then it starts again
    EXPECT_EQ(view.GetWigglingSlot(), i);
    EXPECT_TRUE(Slot(i)->PeekTransform()->IsBusy());
    PointAt(Vec2(0, 0.3f));
    Frame();
    EXPECT_EQ(view.GetWigglingSlot(), -1) << i;
    Frames(30);
    EXPECT_NEAR(Slot(i)->GetRotation(), 0.0f, 1e-4f);
  }
}

}  // namespace
