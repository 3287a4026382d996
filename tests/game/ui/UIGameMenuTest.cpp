// The in-game menu around the main menu's options dialog (pause, resume,
// leaving the game with a fade) and the scene-transition overlay.
#include <gtest/gtest.h>

#include "engine/core/cTimer.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUITransform.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cRenderTargetTexture.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIGameMenu.h"
#include "game/ui/UINavigation.h"
#include "tests/game/ui/UIFlowFixture.h"

namespace {

using testsupport::LogCapture;

constexpr int kSomeGameEvent = 110500;
const Vec2 kMenuButton{0.69f, -0.55f};

class UIGameMenuTest : public uitest::UIFlowFixture {
 protected:
  void SetUp() override {
    UIFlowFixture::SetUp();
    ui.Activate();
    cEventManager::GetInstance().AddListener(&MainMenuStandIn);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&MainMenuStandIn);
    cTimer::SetFrozenKinds(false, 0, 1);
    UIFlowFixture::TearDown();
  }

  // The options dialog as the main menu builds it: the main-menu button
  // and the black fade window, hidden at alpha 0.
  void BuildOptions(bool withFade = true) {
    gui->CreateMenu(MENU_OPTIONS);
    Filled(&plain, 4, 4);
    gui->AddButton(MENU_OPTIONS)->Create(0, uigamemenu::kOptionsMainMenu, &plain, &plain, &plain, Vec2(0, 0),
                                         Vec2(0.1f, 0.1f));
    if (withFade) {
      gui->AddWindow(MENU_OPTIONS)->Create(0, uigamemenu::kOptionsFade, nullptr, Vec2(-1, 1), Vec2(2, 2));
      Component(MENU_OPTIONS, uigamemenu::kOptionsFade)->SetAlpha(0.0f);
      Component(MENU_OPTIONS, uigamemenu::kOptionsFade)->SetVisible(false);
    }
  }
  // The main menu's side of uigamemenu::OpenOptionsEvent(): it opens the dialog with its
  // main-menu button disabled and half transparent, input on.
  static void MainMenuStandIn(int id, void*, int) {
    cGUIManager* g = cGUIManager::GetInstance();
    if (id != uigamemenu::OpenOptionsEvent() || g->GetMenu(MENU_OPTIONS) == nullptr) return;
    g->ShowMenu(MENU_OPTIONS);
    g->GetMenu(MENU_OPTIONS)->SetEnabled(true);
    iGUIComponent* button = g->GetMenu(MENU_OPTIONS)->GetComponent(uigamemenu::kOptionsMainMenu);
    button->ClearAlphaModifiers();
    button->PushAlphaModifier(0.5f);
    button->SetEnabled(false);
  }
  // The frame's GUI update: tweens, the event queue and its timed events.
  void Frames(double seconds) {
    for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
      Advance(1.0 / 60.0);
      gui->Update();
      cEventManager::GetInstance().ClearFrameLog();
    }
  }

  cTexture plain;
};

TEST_F(UIGameMenuTest, TheMenuButtonPausesTheGameUnderTheOptionsAndClosingThemResumesIt) {
  BuildOptions();
  Post(EV_SCENE_BACK_TARGET, 110070);
  gui->SetInputRect(-0.5f, 0.5f, 0.9f, -0.9f);  // a hint's restricted rectangle
  cEventManager::GetInstance().PostEvent(kSomeGameEvent, nullptr, -1, 1.0f);
  cTimer gameTimer;
  Posted().clear();

  Click(kMenuButton);
  EXPECT_EQ(PostedIds(), (std::vector<int>{EV_MENU_BUTTON_CLICKED, uigamemenu::OpenOptionsEvent(), EV_GAME_PAUSED, EV_PLAY_OPEN_SOUND}));
  iGUIComponent* mainMenu = Component(MENU_OPTIONS, uigamemenu::kOptionsMainMenu);
  EXPECT_TRUE(mainMenu->IsEnabled());
  EXPECT_FLOAT_EQ(mainMenu->GetEffectiveAlpha(), 1.0f);
  EXPECT_TRUE(gui->IsInsideInputRect(0.7f, 0.5f));

  // Time in the menu counts on no game timer and fires no queued event.
  Frames(3.0);
  gameTimer.Update();
  EXPECT_FLOAT_EQ(gameTimer.GetTime(), 0.0f);
  EXPECT_FALSE(WasPosted(kSomeGameEvent));

  Posted().clear();
  Post(EV_CLOSE_OPTIONS);
  EXPECT_EQ(PostedIds(), (std::vector<int>{EV_CLOSE_OPTIONS, EV_PLAY_CLOSE_SOUND, EV_GAME_RESUMED}));
  EXPECT_FALSE(gui->GetMenu(MENU_OPTIONS)->IsEnabled());
  EXPECT_FALSE(gui->IsInsideInputRect(0.7f, 0.5f));  // the hint's rectangle is back
  EXPECT_TRUE(gui->IsInsideInputRect(0.0f, 0.0f));
  Frames(0.9);
  EXPECT_FALSE(WasPosted(kSomeGameEvent));
  Frames(0.2);
  EXPECT_TRUE(WasPosted(kSomeGameEvent));
}

// Nothing could resume a game paused without the dialog.
TEST_F(UIGameMenuTest, TheMenuButtonLeavesTheGameRunningWhenNoDialogOpens) {
  gui->SetInputRect(-0.5f, 0.5f, 0.9f, -0.9f);
  LogCapture log;
  Click(kMenuButton);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FALSE(WasPosted(EV_GAME_PAUSED));
  EXPECT_FALSE(gui->IsInsideInputRect(0.7f, 0.5f));
}

// Switching away from the window and back resumes the game through the
// framework; with the in-game menu open it pauses again at once.
TEST_F(UIGameMenuTest, AFrameworkResumeWhileTheMenuIsOpenPausesAgain) {
  BuildOptions();
  Click(kMenuButton);
  Posted().clear();
  Post(EV_GAME_RESUMED);
  EXPECT_EQ(PostedIds(), (std::vector<int>{EV_GAME_RESUMED, EV_GAME_PAUSED}));
  Posted().clear();
  Post(EV_CLOSE_OPTIONS);
  EXPECT_EQ(CountPosted(EV_GAME_RESUMED), 1);
  EXPECT_EQ(CountPosted(EV_GAME_PAUSED), 0);
  // Without the menu a resume stays a resume.
  gui->HideMenu(MENU_OPTIONS);
  Posted().clear();
  Post(EV_GAME_RESUMED);
  EXPECT_FALSE(WasPosted(EV_GAME_PAUSED));
}

// From the main screen the dialog is no in-game menu: closing it resumes nothing.
TEST_F(UIGameMenuTest, ClosingTheOptionsOutsideTheGameDoesNothing) {
  BuildOptions();
  gui->HideMenu(MENU_UI_PANEL);
  uigamemenu::OpenOptions();
  Posted().clear();
  Post(EV_CLOSE_OPTIONS);
  EXPECT_EQ(PostedIds(), std::vector<int>{EV_CLOSE_OPTIONS});
  EXPECT_TRUE(gui->GetMenu(MENU_OPTIONS)->IsEnabled());
}

TEST_F(UIGameMenuTest, QuittingStopsTheRainForGoodAndFadesToTheMainMenu) {
  BuildOptions();
  Post(EV_RAIN_START);
  Click(kMenuButton);
  Posted().clear();
  Post(EV_QUIT_TO_MAIN_MENU);
  const int expected[] = {EV_GAME_RESUMED, EV_RAIN_STOP, EV_STOP_RAIN_SOUND, EV_PLAY_CLOSE_SOUND, EV_PLAY_REMARK};
  for (int id : expected) EXPECT_TRUE(WasPosted(id)) << id;
  EXPECT_FALSE(WasPosted(EV_GAME_PAUSED));  // its own resume is not turned back
  EXPECT_FALSE(gui->GetMenu(MENU_OPTIONS)->IsEnabled());
  iGUIComponent* fade = Component(MENU_OPTIONS, uigamemenu::kOptionsFade);
  EXPECT_TRUE(fade->IsVisible());
  Frames(0.2);
  EXPECT_GT(fade->GetAlpha(), 0.0f);
  EXPECT_FALSE(WasPosted(EV_RETURN_TO_MAIN_MENU));
  Frames(0.2);
  EXPECT_TRUE(WasPosted(EV_RETURN_TO_MAIN_MENU));
  EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);
  Posted().clear();
  Frames(120.0);
  EXPECT_FALSE(WasPosted(EV_RAIN_START));
  EXPECT_FALSE(WasPosted(EV_RAIN_STOP));
}

// Without the dialog's black window the player still gets back, after the fade's time.
TEST_F(UIGameMenuTest, QuittingWithoutTheFadeWindowStillReturnsToTheMainMenu) {
  BuildOptions(false);
  Click(kMenuButton);
  LogCapture log;
  Post(EV_QUIT_TO_MAIN_MENU);
  EXPECT_TRUE(log.HasErrors());
  Frames(0.3);
  EXPECT_FALSE(WasPosted(EV_RETURN_TO_MAIN_MENU));
  Frames(0.1);
  EXPECT_TRUE(WasPosted(EV_RETURN_TO_MAIN_MENU));
}

TEST_F(UIGameMenuTest, TheMenuButtonAndTheBackZoneArePartOfThePanel) {
  cGUIMenu* panel = gui->GetMenu(MENU_UI_PANEL);
  EXPECT_EQ(panel->GetComponentAt(0)->GetId(), uinav::kBackZone);
  auto* button = static_cast<cButton*>(panel->GetComponent(uigamemenu::kMenuButton));
  ASSERT_NE(button, nullptr);
  Vec2 centre;
  button->GetCenter(&centre);
  EXPECT_NEAR(centre.x, 0.6864f, 1e-4f);
  EXPECT_NEAR(centre.y, -0.551f, 1e-4f);
  // Its hit area is the rectangle, not the picture.
  EXPECT_TRUE(button->HitTest(0.62f, -0.535f));
  EXPECT_FALSE(button->HitTest(0.6864f, -0.51f));
}

// The scene host shows the overlay at a go-to event and fades it out at the
// start event; its end event hides it.
TEST_F(UIGameMenuTest, TheTransitionOverlayCoversTheScreenAndHidesWhenItsFadeEnds) {
  iGUIComponent* overlay = Component(MENU_TRANSITION, uigamemenu::kTransition);
  ASSERT_NE(overlay, nullptr);
  Vec2 origin, size;
  GetScreenOriginWorld(&origin);
  GetWorldScreenSize(&size);
  EXPECT_NEAR(overlay->GetPosition()->x, origin.x, 1e-5f);
  EXPECT_NEAR(overlay->GetPosition()->y, origin.y, 1e-5f);
  EXPECT_NEAR(overlay->GetSize()->x, size.x, 1e-5f);
  EXPECT_NEAR(overlay->GetSize()->y, size.y, 1e-5f);
  cRenderTargetTexture* target = cDirect3D9Graphics::GetInstance()->GetTransitionTarget();
  auto* window = static_cast<cWindow*>(overlay);
  if (target != nullptr && target->IsValid()) {
    EXPECT_EQ(window->GetTexture(), target);
  } else {
    EXPECT_EQ(window->GetTexture(), GetNullTexture());
    D3DXVECTOR3 colour;
    overlay->GetColor(&colour);
    EXPECT_EQ(colour.x + colour.y + colour.z, 0.0f);
  }

  gui->ShowMenu(MENU_TRANSITION);
  overlay->SetAlpha(1.0f);
  overlay->GetTransform()->Fade(1.0f, 0.0f, 0.3f, EV_TRANSITION_FADED);
  Frames(0.25);
  EXPECT_TRUE(gui->IsMenuShown(MENU_TRANSITION));
  Frames(0.1);
  EXPECT_TRUE(WasPosted(EV_TRANSITION_FADED));
  EXPECT_FALSE(gui->IsMenuShown(MENU_TRANSITION));
}

}  // namespace
