// What the main menu builds for the framework and the play button: the
// pause notice and the difficulty dialog's panel.
#include <gtest/gtest.h>

#include "engine/gui/cText.h"
#include "tests/game/frontend/MainMenuFixture.h"

namespace {

class NoticesTest : public testsupport::MainMenuFixture {
 protected:
  void SetUp() override {
    // The panel picture far smaller than the panel it makes.
    WritePicture("data/UI/uioptionsbg.png", 64, 64);
    WriteFile("data/Text/ui.txt", testsupport::Utf16Le(L"\xFEFFgamepaused=Paused\nresumehint=Click to go on\n"));
    testsupport::MainMenuFixture::SetUp();
  }
};

}  // namespace

TEST_F(NoticesTest, ThePauseNoticeShadesTheScreenUnderItsTwoTexts) {
  cGUIMenu* notice = gui->GetMenu(MENU_PAUSE_NOTICE);
  ASSERT_NE(notice, nullptr);
  ASSERT_EQ(notice->GetComponentCount(), 3);
  iGUIComponent* shade = notice->GetComponent(0);
  D3DXVECTOR3 colour;
  shade->GetColor(&colour);
  EXPECT_EQ(colour.x + colour.y + colour.z, 0.0f);
  EXPECT_FLOAT_EQ(shade->GetAlpha(), 0.75f);
  Vec2 screen;
  GetWorldScreenSize(&screen);
  EXPECT_FLOAT_EQ(shade->GetSize()->x, screen.x);
  EXPECT_STREQ(notice->GetComponent(1)->AsText()->GetText(), L"Paused");
  EXPECT_STREQ(notice->GetComponent(2)->AsText()->GetText(), L"Click to go on");
  // The framework draws it itself: the main menu never shows it.
  EXPECT_FALSE(Shown(MENU_PAUSE_NOTICE));
}

TEST_F(NoticesTest, TheDifficultyPanelHasItsLayoutSizeWhateverItsPicture) {
  iGUIComponent* panel = Component(MENU_DIFFICULTY, 1);
  ASSERT_NE(panel, nullptr);
  const Vec2 size = PixelsToWorldSize(512, 450);
  EXPECT_FLOAT_EQ(panel->GetSize()->x, size.x);
  EXPECT_FLOAT_EQ(panel->GetSize()->y, size.y);
  Vec2 centre, expected;
  panel->GetCenter(&centre);
  VirtualToWorld(&expected, 512, 384);
  EXPECT_NEAR(centre.x, expected.x, 1e-5f);
  EXPECT_NEAR(centre.y, expected.y, 1e-5f);
}
