// The held item and the item effect layer's flights: pick-up from a slot,
// release counting, refusal and return with the wiggle and the flight back
// into the reserved slot, use, flights of new items into the bar, and the
// input lock that every flight ends.
#include <gtest/gtest.h>

#include "engine/core/cTextTable.h"
#include "engine/gui/cGUITransform.h"
#include "game/ui/UIItemEffect.h"
#include "tests/game/ui/UIInventoryFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIInventoryFixture;
using namespace uiinvbar;

constexpr int kShowMessage = 107039;  // EV_SHOW_MESSAGE

class UIHeldItemTest : public UIInventoryFixture {
 protected:
  void SetUp() override {
    UIInventoryFixture::SetUp();
    gui->CreateMenu(MENU_FLAG_ITEM_EFFECT);  // the main menu's flag group
    // The main menu's interface texts: the refusal tips.
    for (int n = 0; n < 6; ++n) {
      const std::wstring key = L"cantusetip" + std::to_wstring(n);
      uiText.Add(L"That does not fit here.", key.c_str());
    }
    Hold(3);
    Start();
  }

  iGUIComponent* Image() { return Component(MENU_ITEM_EFFECT, uiitemfx::kImage); }
  iGUIComponent* Copy() { return Component(MENU_ITEM_EFFECT, uiitemfx::kShadowCopy); }
  bool Locked() const { return gui->IsMenuShown(MENU_FLAG_ITEM_EFFECT); }
  static cInventoryObject* Item(int id) { return cInventoryObjectManager::GetInstance().FindById(id); }
  static std::vector<int> Ids(const std::vector<cInventoryObject*>& list) {
    std::vector<int> ids;
    for (const cInventoryObject* o : list) ids.push_back(o->GetId());
    return ids;
  }

  // The left button goes down on slot i, as the frame routes it.
  void PressSlot(int i) {
    const Vec2 p = PointAt(CenterOf(Slot(i)));
    gui->OnLButtonDown(p.x, p.y);
  }
  // A left release on the scene where no place takes the item: the window
  // procedure's event, then the frame.
  void ReleaseOnNothing() {
    PointAt(Vec2(0.2f, 0.3f));
    Post(EV_MOUSE_LEFT_UP);
    Frame();
  }
  void RunFrames(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

  cTextTable uiText;
};

TEST_F(UIHeldItemTest, FlightTimeGrowsWithTheDistance) {
  struct Case {
    Vec2 from, to;
    float seconds;
  } cases[] = {{{0, 0}, {1, 0}, 0.2f}, {{0.3f, -0.4f}, {0, 0}, 0.1f}, {{0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(cUICartridge::FlightTime(c.from, c.to, 0.2f), c.seconds, 1e-5f);
}

TEST_F(UIHeldItemTest, PressingASlotPutsItsItemOnThePointer) {
  Profile().AddInvAmount(2, 3);
  Post(EV_REFRESH_INVENTORY_BAR);
  Posted().clear();
  PressSlot(1);
  EXPECT_EQ(cUICartridge::sHeldObject, Item(2));
  EXPECT_EQ(Profile().GetSelectedInvObject(), Item(2));
  EXPECT_EQ(Ids(Profile().barItems), (std::vector<int>{1, 3}));
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), cGUIMenu::CHAN_HELD_ITEM);
  // The slot stays empty, kept for the item.
  EXPECT_FALSE(Slot(1)->IsVisible());
  EXPECT_EQ(Slot(1)->AsWindow()->GetTexture(), GetNullTexture());
  EXPECT_EQ(Slot(1)->GetInputChannel(), 2);
  EXPECT_FALSE(Amount(1)->IsVisible());
  EXPECT_TRUE(WasPosted(EV_CURSOR_DEFAULT));
  EXPECT_TRUE(WasPosted(EV_SET_CURSOR_OPACITY_B));
  for (iGUIComponent* c : {Image(), Copy()}) {
    EXPECT_TRUE(c->IsVisible());
    EXPECT_EQ(c->AsWindow()->GetTexture(), FindTexture(L"data/items/2.png"));
  }
  EXPECT_EQ(Shown().back(), MENU_ITEM_EFFECT);
  EXPECT_TRUE(gui->PassesInputThrough(MENU_ITEM_EFFECT));

  // The picture follows the pointer; a second press picks nothing.
  const Vec2 p = PointAt(Vec2(0.1f, 0.2f));
  Frame();
  EXPECT_NEAR(CenterOf(Image()).x, p.x, 1e-5f);
  EXPECT_NEAR(CenterOf(Image()).y, p.y, 1e-5f);
  Post(EV_INVENTORY_SLOT_PRESSED, -1, Slot(0));
  EXPECT_EQ(cUICartridge::sHeldObject, Item(2));
  EXPECT_TRUE(Slot(0)->IsVisible());
}

TEST_F(UIHeldItemTest, TheSecondReleaseRefusesTheItemWhichWigglesAndFliesBackToItsSlot) {
  PressSlot(1);
  ReleaseOnNothing();  // the release of the press itself
  EXPECT_EQ(cUICartridge::sHeldObject, Item(2));
  EXPECT_FALSE(Locked());
  Posted().clear();
  ReleaseOnNothing();
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_REJECTED));
  ASSERT_TRUE(WasPosted(kShowMessage));
  for (const PostedEvent& e : Posted()) {
    if (e.id == kShowMessage) {
      EXPECT_STREQ(static_cast<const wchar_t*>(e.data), L"That does not fit here.");
    }
  }
  EXPECT_TRUE(Locked());  // no click below the lock while the item moves
  EXPECT_TRUE(Image()->PeekTransform()->IsBusy());

  RunFrames(0.35);  // the wiggle, then the release
  EXPECT_EQ(cUICartridge::sHeldObject, nullptr);
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), -1);
  EXPECT_FALSE(Copy()->IsVisible());
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Image()->IsVisible());

  RunFrames(1.0);  // the flight
  EXPECT_EQ(ItemIn(1), 2);
  EXPECT_TRUE(Slot(1)->IsVisible());
  EXPECT_EQ(Slot(1)->GetInputChannel(), -1);
  EXPECT_FALSE(Image()->IsVisible());
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  // Back in its old place in the lists.
  EXPECT_EQ(Ids(Profile().heldItems), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Ids(Profile().barItems), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Profile().GetSelectedInvObject(), nullptr);
}

// A quick click on a slot comes as a press and its release in one frame:
// the frame routes the release alone, after the window procedure counted it
// with nothing held. The next release is the one that refuses, so the first
// click on a place that does not take the item is not spent silently.
TEST_F(UIHeldItemTest, APickUpByAQuickClickLetsTheNextReleaseRefuse) {
  Post(EV_MOUSE_LEFT_UP);
  const Vec2 p = PointAt(CenterOf(Slot(1)));
  gui->OnLButtonUp(p.x, p.y);
  Frame();
  ASSERT_EQ(cUICartridge::sHeldObject, Item(2));
  Posted().clear();
  ReleaseOnNothing();
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_REJECTED));
  EXPECT_TRUE(WasPosted(kShowMessage));
  RunFrames(1.5);  // the wiggle and the flight
  EXPECT_EQ(ItemIn(1), 2);
  EXPECT_FALSE(Locked());
}

TEST_F(UIHeldItemTest, ARightClickReturnsTheItemWithoutAText) {
  PressSlot(0);
  Posted().clear();
  Post(EV_MOUSE_RIGHT_UP);
  Frame();
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(WasPosted(kShowMessage));
  RunFrames(1.5);
  EXPECT_EQ(BarContents(), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Locked());
}

TEST_F(UIHeldItemTest, ARefusalDuringTheWiggleIsDroppedAndTheItemFliesBackOnce) {
  PressSlot(2);
  ReleaseOnNothing();
  Posted().clear();
  ReleaseOnNothing();
  Frames(3);
  ReleaseOnNothing();
  RunFrames(1.5);
  EXPECT_EQ(CountPosted(EV_FLY_HELD_ITEM_BACK), 1);
  EXPECT_EQ(CountPosted(kShowMessage), 1);
  EXPECT_EQ(ItemIn(2), 3);
  EXPECT_FALSE(Locked());
}

TEST_F(UIHeldItemTest, APlaceThatTakesTheItemInTheSameClickUsesItUp) {
  Profile().AddInvAmount(2, 1);
  PressSlot(1);
  ReleaseOnNothing();
  Posted().clear();
  // The release, then the click of a place on the held-item channel whose
  // scene takes the item before the queue's pass.
  Post(EV_MOUSE_LEFT_UP);
  Post(EV_USE_HELD_ITEM);
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), cGUIMenu::CHAN_HELD_ITEM);  // for the rest of this frame's input
  Frame();
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_REJECTED));
  EXPECT_TRUE(WasPosted(EV_SAVE));
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), -1);
  EXPECT_EQ(cUICartridge::sHeldObject, nullptr);
  EXPECT_TRUE(Profile().IsInvObjectUsed(2));
  EXPECT_EQ(Profile().GetInvAmount(2), -1);
  EXPECT_EQ(BarContents(), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0}));
  // The picture swells (at most by a quarter) while it fades out.
  const float iconWidth = Item(2)->GetIconSize()->x;
  RunFrames(0.15);
  EXPECT_GT(Image()->GetSize()->x, iconWidth * 1.05f);
  EXPECT_LE(Image()->GetSize()->x, iconWidth * 1.25f + 1e-5f);
  EXPECT_LT(Image()->GetAlpha(), 1.0f);
  RunFrames(0.3);
  EXPECT_FALSE(Image()->IsVisible());
  EXPECT_FALSE(Copy()->IsVisible());
}

// What a taken item's fly-in does before it runs the flight: the lock and
// the layer shown, the picture at its start, the item at the back of the
// held list.
class UIFlightTest : public UIHeldItemTest {
 protected:
  void FlyIn(int itemId, Vec2 from) {
    Profile().AddInventoryItem(Item(itemId), true);
    gui->ShowMenu(MENU_FLAG_ITEM_EFFECT);
    gui->ShowMenu(MENU_ITEM_EFFECT, false, true);
    Image()->AsWindow()->SetTexture(FindTexture(Item(itemId)->GetIconPath()));
    Image()->SetVisible(true);
    Image()->SetCenter(from);
    ui.OnEvent(EV_FLY_ITEM_TO_BAR, nullptr, -1);
  }
};

TEST_F(UIFlightTest, ANewItemFliesToTheFirstEmptySlotInTimeForItsDistance) {
  const Vec2 slot = SlotCenter(3);
  FlyIn(4, Vec2(slot.x, slot.y + 1.0f));
  EXPECT_EQ(Slot(3)->GetInputChannel(), 4);
  EXPECT_TRUE(Locked());
  Frames(22);  // 0.4 s for a world unit
  EXPECT_EQ(ItemIn(3), 0);
  Frames(4);
  EXPECT_EQ(ItemIn(3), 4);
  EXPECT_TRUE(Slot(3)->IsVisible());
  EXPECT_EQ(Slot(3)->GetInputChannel(), -1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Image()->IsVisible());
}

TEST_F(UIFlightTest, IntoAFullBarTheBarScrollsToItsEndAndTheItemLandsLast) {
  Hold(9);  // items 4..8 join; item 9 comes flying
  Profile().RemoveInventoryItem(9);
  Post(EV_REFRESH_INVENTORY_BAR);
  ASSERT_EQ(BarContents(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  FlyIn(9, CenterOf(Slot(7)));
  EXPECT_EQ(view.GetInventoryScrollOffset(), 1);
  EXPECT_EQ(Slot(7)->GetInputChannel(), 9);
  Frames(15);  // 0.2 s from the slot itself
  EXPECT_EQ(BarContents(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(Locked());
}

TEST_F(UIFlightTest, AFlightThatCannotStartFreesTheMouseAgain) {
  LogCapture log;
  // Nothing selected to fly back: logged, and the lock goes at once.
  Post(EV_FLY_HELD_ITEM_BACK);
  EXPECT_FALSE(Locked());
  EXPECT_NE(log.Text().find("on line:7306"), std::string::npos);
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  // No held item at all: the same.
  Profile().heldItems.clear();
  gui->ShowMenu(MENU_FLAG_ITEM_EFFECT);
  Image()->SetVisible(true);
  ui.OnEvent(EV_FLY_ITEM_TO_BAR, nullptr, -1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Image()->IsVisible());
}

TEST_F(UIHeldItemTest, ASceneStartPutsAHeldItemBackWithoutAFlight) {
  PressSlot(1);
  Start();
  EXPECT_EQ(cUICartridge::sHeldObject, nullptr);
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), -1);
  EXPECT_EQ(BarContents(), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Image()->IsVisible());
  EXPECT_FALSE(Locked());
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(Slot(i)->GetInputChannel(), -1);
}

}  // namespace
