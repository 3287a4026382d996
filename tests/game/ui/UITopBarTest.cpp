// The top bar's messages (5 s each, replaced and queued ones) and the
// puzzle help window (the blinking button, the modal framed window).
#include <gtest/gtest.h>

#include "engine/core/cTimer.h"

#include <string>

#include "engine/gui/cText.h"
#include "game/frontend/cDialogService.h"
#include "game/state/SceneEvents.h"
#include "game/state/cPuzzleModeDesc.h"
#include "game/ui/UITopBarIds.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIFixture;

using uitest::kStep;

// A font of fixed metrics under one of the game's font ids.
using uitest::cIdFont;

class UITopBarTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* name : {"topbar", "phelp0", "phelp1", "phelp2", "uihelp", "border_decor_topleft"})
      Preload(std::string("data/ui/") + name + ".png", 64, 64);
    cEventManager::GetInstance().AddListener(&ToDialogs);
    LoadUI();
    cTimer::ResyncAll();  // delays count from the test's own clock
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&ToDialogs);
    UIFixture::TearDown();
  }
  // The main menu builds the dialog frames and plays the interface sounds.
  static void ToDialogs(int id, void* data, int desc) { dialogs.OnEvent(id, data, desc); }

  void Frame() {
    Advance(kStep);
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void Run(double seconds) {
    for (int i = 0, n = int(seconds / kStep + 0.5); i < n; ++i) Frame();
  }
  void Show(const wchar_t* text) {
    cEventManager::GetInstance().PostEvent(EV_SHOW_MESSAGE, const_cast<wchar_t*>(text), 0);
  }
  std::wstring BarText() {
    cText* text = Component(MENU_TOP_BAR, CMP_TOP_BAR_TEXT)->AsText();
    return text->GetText() != nullptr ? text->GetText() : L"";
  }
  bool BarShown() const { return gui->IsMenuShown(MENU_TOP_BAR); }
  // Runs until the bar is hidden; the seconds it took.
  double UntilHidden(double limit = 10) {
    double t = 0;
    while (BarShown() && t < limit) {
      Frame();
      t += kStep;
    }
    return t;
  }

  static inline cDialogService dialogs;
};

TEST_F(UITopBarTest, AMessageShowsForFiveSecondsAndTheSameTextDoesNotExtendIt) {
  Show(L"The door is locked.");
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(BarText(), L"The door is locked.");
  EXPECT_TRUE(gui->PassesInputThrough(MENU_TOP_BAR));
  Run(0.3);
  EXPECT_NEAR(Component(MENU_TOP_BAR, CMP_TOP_BAR_PICTURE)->GetAlpha(), 1.0f, 1e-3);
  Run(0.7);
  Show(L"THE DOOR IS LOCKED.");  // same text ignoring case: nothing happens
  EXPECT_EQ(view.GetTopBarState(), 0);
  EXPECT_EQ(BarText(), L"The door is locked.");
  // Hidden 5 s after the first plus the 0.25 s fade-out.
  const double rest = UntilHidden();
  EXPECT_NEAR(1.0 + rest, 5.25, 0.05);
  EXPECT_EQ(view.GetTopBarState(), 1);
}

TEST_F(UITopBarTest, ALaterTextCutsTheShownOneShortAndShowsForItsOwnFiveSeconds) {
  Show(L"A");
  Run(1.0);
  Show(L"B");
  EXPECT_EQ(view.GetTopBarState(), 2);
  EXPECT_EQ(view.GetWaitingMessage(), L"B");
  EXPECT_EQ(BarText(), L"A");  // fading out
  // Of several texts arriving during the fade-out only the last shows.
  Run(0.1);
  Show(L"C");
  EXPECT_EQ(view.GetTopBarState(), 2);
  // The bar is hidden and shown again with the waiting text in one frame.
  double fade = 0;
  while (BarText() != L"C" && fade < 1.0) {
    Frame();
    fade += kStep;
  }
  EXPECT_LT(fade, 0.3);
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(BarText(), L"C");
  EXPECT_EQ(view.GetTopBarState(), 0);
  const double shown = UntilHidden();
  EXPECT_NEAR(shown, 5.25, 0.05);
}

TEST_F(UITopBarTest, TheWaitingCopyKeepsAtMost511CharactersAndAMissingTextIsLogged) {
  Show(L"first");
  const std::wstring longText(800, L'x');
  Show(longText.c_str());
  EXPECT_EQ(view.GetWaitingMessage().size(), 511u);

  LogCapture log;
  Run(1.0);  // the long text is up now
  ASSERT_TRUE(BarShown());
  cEventManager::GetInstance().PostEvent(EV_SHOW_MESSAGE, nullptr, 0);
  EXPECT_NE(log.Text().find("line:5200"), std::string::npos);
  EXPECT_EQ(view.GetTopBarState(), 2);  // the bar still fades out
  UntilHidden();
  Run(0.5);
  cEventManager::GetInstance().PostEvent(EV_SHOW_MESSAGE, nullptr, 0);
  EXPECT_NE(log.Text().find("line:5223"), std::string::npos);
}

class UIHelpTest : public UITopBarTest {
 protected:
  void SetUp() override {
    UITopBarTest::SetUp();
    desc.helpText = L"Turn the wheels until the lights meet.";
    desc.helpTextPos = Vec2(0.3f, -0.2f);
  }
  void ShowHelp() { cEventManager::GetInstance().PostEvent(EV_SHOW_PUZZLE_HELP, &desc, -1); }
  void ClickButton() {
    Vec2 c;
    Component(MENU_HELP, CMP_HELP_BUTTON)->GetCenter(&c);
    gui->OnLButtonUp(c.x, c.y);
  }
  bool HighlightShown() { return Component(MENU_HELP, CMP_HELP_HIGHLIGHT)->IsVisible(); }
  bool WindowOpen() { return Component(MENU_HELP, CMP_HELP_PICTURE)->IsVisible(); }

  cPuzzleModeDesc desc;
};

TEST_F(UIHelpTest, TheHighlightFlashesThreeTimesAndEndsHidden) {
  ShowHelp();
  EXPECT_TRUE(gui->IsMenuShown(MENU_HELP));
  EXPECT_TRUE(gui->PassesInputThrough(MENU_HELP));
  Vec2 c;
  EXPECT_NEAR(Component(MENU_HELP, CMP_HELP_BUTTON)->GetCenter(&c)->x, 0.3f, 1e-4);
  std::string seen;
  for (int step = 0; step < 8; ++step) {
    Run(0.25);
    seen += HighlightShown() ? 'S' : 'h';
  }
  EXPECT_EQ(seen, "ShShShhh");
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_BLINK_HELP_HIGHLIGHT));
}

TEST_F(UIHelpTest, HoveringTheHighlightStopsTheBlinkingAtOnce) {
  ShowHelp();
  Run(0.3);
  ASSERT_TRUE(HighlightShown());
  cEventManager::GetInstance().PostEvent(EV_HELP_HIGHLIGHT_HOVER, Component(MENU_HELP, CMP_HELP_HIGHLIGHT), -1);
  EXPECT_FALSE(HighlightShown());
  Run(1.5);
  EXPECT_FALSE(HighlightShown());
}

TEST_F(UIHelpTest, TheButtonOpensAModalWindowAndClosesIt) {
  Show(L"a remark");
  ShowHelp();
  EXPECT_EQ(view.GetTopBarState(), 1);  // the help sends the message away
  Run(2.0);
  ASSERT_NE(Component(MENU_HELP, CMP_HELP_FRAME_FIRST), nullptr) << "the frame was built";
  EXPECT_FALSE(Component(MENU_HELP, CMP_HELP_FRAME_FIRST)->IsVisible());

  ClickButton();
  EXPECT_TRUE(WindowOpen());
  EXPECT_TRUE(Component(MENU_HELP, CMP_HELP_TEXT)->IsVisible());
  EXPECT_TRUE(Component(MENU_HELP, CMP_HELP_FRAME_FIRST)->IsVisible());
  EXPECT_FALSE(gui->PassesInputThrough(MENU_HELP));
  EXPECT_TRUE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_EQ(BarShown(), false);

  Posted().clear();
  ClickButton();
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(Component(MENU_HELP, CMP_HELP_FRAME_FIRST)->IsEnabled());
  EXPECT_FALSE(gui->PassesInputThrough(MENU_HELP));  // still modal for two frames
  Frame();
  Frame();
  Frame();
  EXPECT_TRUE(gui->PassesInputThrough(MENU_HELP));
  EXPECT_FALSE(Component(MENU_HELP, CMP_HELP_FRAME_FIRST)->IsVisible());
  EXPECT_EQ(Component(MENU_HELP, CMP_HELP_FRAME_FIRST)->GetOffset()->x, 0.0f);

  // The frame's own close button (its event) closes it too.
  ClickButton();
  ASSERT_TRUE(WindowOpen());
  cEventManager::GetInstance().PostEvent(EV_CLOSE_HELP, nullptr, -1);
  EXPECT_FALSE(WindowOpen());
}

TEST_F(UIHelpTest, LongHelpTextsTakeTheSmallerFace) {
  cIdFont normal(101013), small(101001);  // the two faces of help texts
  const std::wstring shortText(244, L'a'), longText(245, L'a');
  desc.helpText = shortText.c_str();
  ShowHelp();
  EXPECT_EQ(Component(MENU_HELP, CMP_HELP_TEXT)->AsText()->GetFont(), &normal);
  desc.helpText = longText.c_str();
  ShowHelp();
  EXPECT_EQ(Component(MENU_HELP, CMP_HELP_TEXT)->AsText()->GetFont(), &small);
  // Without a text the request is ignored.
  gui->HideMenu(MENU_HELP);
  desc.helpText = nullptr;
  ShowHelp();
  EXPECT_FALSE(gui->IsMenuShown(MENU_HELP));
}

}  // namespace
