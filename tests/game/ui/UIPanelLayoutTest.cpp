// The bottom panel's pieces that belong to no feature: the end pieces with
// the panel's outline and the strategy-guide button.
#include "game/ui/UIPanelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Utils.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using uitest::UIFixture;

class UIPanelLayoutTest : public UIFixture {
 protected:
  static void ExpectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
  }
};

TEST_F(UIPanelLayoutTest, PanelComponentsFollowTheDrawingOrderAndTheirStatesAreSaved) {
  LoadUI();
  cGUIMenu* panel = gui->GetMenu(MENU_UI_PANEL);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->HasDuplicateIds());
  // Every component built so far sits in the drawing order of the layout.
  const auto order = uipanel::ComponentOrder();
  int lastRank = -1;
  for (int i = 0; i < panel->GetComponentCount(); ++i) {
    const int id = panel->GetComponentAt(i)->GetId();
    auto at = std::find(order.begin(), order.end(), id);
    ASSERT_NE(at, order.end()) << id;
    const int rank = int(at - order.begin());
    EXPECT_GT(rank, lastRank) << id;
    lastRank = rank;
  }
  for (int id : {uipanel::kLeftEnd, uipanel::kRightEnd, uipanel::kGuideButton})
    EXPECT_NE(panel->GetComponent(id), nullptr) << id;

  // The slide and the scene starts return to the saved states and order.
  panel->GetComponent(uipanel::kGuideButton)->SetVisible(false);
  const int first = panel->GetComponentAt(0)->GetId();
  panel->BringToFront(first);
  panel->RestoreAllStates();
  panel->RestoreOrder();
  EXPECT_TRUE(panel->GetComponent(uipanel::kGuideButton)->IsVisible());
  EXPECT_EQ(panel->GetComponentAt(0)->GetId(), first);
}

TEST_F(UIPanelLayoutTest, EndPiecesSitAtTheBottomCornersAtTheirPicturesSize) {
  LoadUI();
  iGUIComponent* left = Component(MENU_UI_PANEL, uipanel::kLeftEnd);
  iGUIComponent* right = Component(MENU_UI_PANEL, uipanel::kRightEnd);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  Vec2 expected, size;
  VirtualToWorld(&expected, 0, 512);
  ExpectNear(*left->GetPosition(), expected);
  VirtualToWorld(&expected, 768, 512);
  ExpectNear(*right->GetPosition(), expected);
  PixelsToWorldSize(&size, 256, 256);
  ExpectNear(*left->GetSize(), size);
  ExpectNear(*right->GetSize(), size);
  EXPECT_EQ(left->AsWindow()->GetTexture(), FindTexture(L"data/ui/uipanel_left.png"));
  EXPECT_EQ(right->AsWindow()->GetTexture(), FindTexture(L"data/ui/uipanel_right.png"));
  EXPECT_FALSE(right->HasHitPolygon());
}

TEST_F(UIPanelLayoutTest, TheOutlineTellsAClickOnThePanelFromOneAboveIt) {
  LoadUI();
  iGUIComponent* left = Component(MENU_UI_PANEL, uipanel::kLeftEnd);
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(left->HasHitPolygon());
  struct Case {
    float x, y;
    bool inside;
  };
  const Case cases[] = {
      {0.0f, -0.55f, true},     // the middle of the bar
      {-0.7f, -0.4f, true},     // the raised left end
      {0.7f, -0.4f, true},      // the raised right end
      {-0.3f, -0.48f, false},   // above the low stretch between the ends
      {0.35f, -0.49f, false},   // above the right low stretch
      {0.0f, -0.3f, false},     // well above the panel
      {0.0f, -0.47f, true},     // the middle hump
  };
  for (const Case& c : cases) EXPECT_EQ(left->HitTest(c.x, c.y), c.inside) << c.x << ", " << c.y;

  // The outline moves with its component.
  const Vec2 at = *left->GetPosition();
  left->SetPosition(Vec2(at.x, at.y - 0.2f));
  EXPECT_FALSE(left->HitTest(0.0f, -0.55f));
  EXPECT_TRUE(left->HitTest(0.0f, -0.75f));
}

TEST_F(UIPanelLayoutTest, GuideButtonOpensTheGuideOnlyInsideItsShape) {
  LoadUI();
  iGUIComponent* button = Component(MENU_UI_PANEL, uipanel::kGuideButton);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->AsButton(), nullptr);
  EXPECT_EQ(button->AsButton()->GetNormalTexture(), FindTexture(L"data/ui/tasks0.png"));
  EXPECT_EQ(button->AsButton()->GetHoverTexture(), FindTexture(L"data/ui/tasks1.png"));
  EXPECT_EQ(button->AsButton()->GetPressedTexture(), FindTexture(L"data/ui/tasks2.png"));
  Vec2 centre, size;
  ExpectNear(*button->GetCenter(&centre), Vec2(-0.5931f, -0.4518f));
  PixelsToWorldSize(&size, 128, 128);
  ExpectNear(*button->GetSize(), size);
  // Inside its box but outside its quadrilateral: not the button.
  EXPECT_FALSE(button->HitTest(-0.68f, -0.45f));

  ui.Activate();
  Posted().clear();
  gui->OnLButtonUp(-0.58f, -0.45f);
  EXPECT_TRUE(WasPosted(EV_OPEN_STRATEGY_GUIDE));
  Posted().clear();
  gui->OnLButtonUp(-0.68f, -0.45f);
  EXPECT_FALSE(WasPosted(EV_OPEN_STRATEGY_GUIDE));
}

TEST_F(UIPanelLayoutTest, MissingPicturesAreLoggedAndThePanelIsStillBuilt) {
  testsupport::LogCapture log;
  ui.Load();  // nothing preloaded
  EXPECT_NE(log.Text().find("uipanel_left.png"), std::string::npos);
  iGUIComponent* left = Component(MENU_UI_PANEL, uipanel::kLeftEnd);
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->HitTest(0.0f, -0.55f));
  EXPECT_NE(Component(MENU_UI_PANEL, uipanel::kGuideButton), nullptr);
}

}  // namespace
