// The options dialog: the sliders and their test sounds, the display
// switches and their refusals, the cursor option in scaled mode.
#include <gtest/gtest.h>

#include "engine/gui/cCheckbox.h"
#include "engine/gui/cText.h"
#include "engine/gui/cTrackbar.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "tests/game/frontend/MainMenuFixture.h"

namespace {

class OptionsTest : public testsupport::MainMenuFixture {
 protected:
  std::vector<std::string> Pictures() const override { return {"data/mainmenu/close0.png"}; }
  cTrackbar* Slider(int id) { return Component(MENU_OPTIONS, id)->AsTrackbar(); }
  cCheckbox* Box(int id) { return Component(MENU_OPTIONS, id)->AsCheckbox(); }
  // A move of a slider to a value, as its held event reports it.
  void Move(int id, float value) {
    Slider(id)->SetValue(value);
    Post(EV_VOLUME_TRACKBAR_MOVED, -1, Slider(id));
  }
};

class PortraitOptionsTest : public OptionsTest {
 protected:
  void Screen() override {
    Desktop(768, 1024);
    Modes({{768, 1024}});
  }
};

}  // namespace

TEST_F(OptionsTest, TheSlidersShowAndSetTheSoundEnginesVolumes) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.SetEffectsVolume(0.25f);
  sound.SetMusicVolume(0.75f);
  Post(EV_OPEN_OPTIONS, -1, Component(MENU_MAIN_SCREEN, 13));
  ASSERT_TRUE(Shown(MENU_OPTIONS));
  EXPECT_EQ(Count(EV_PLAY_OPEN_SOUND), 1);  // from the main screen's button only
  EXPECT_NEAR(Slider(2)->GetValue(), 0.25f, 0.01f);
  EXPECT_NEAR(Slider(3)->GetValue(), 0.75f, 0.01f);

  // The music slider sets its volume and starts no test sound.
  menu.SetTestSoundFrames(-1);
  Move(3, 0.4f);
  EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.4f);
  EXPECT_EQ(menu.GetTestSoundFrames(), -1);
  Move(2, 0.6f);
  EXPECT_FLOAT_EQ(sound.GetEffectsVolume(), 0.6f);
  EXPECT_GE(menu.GetTestSoundFrames(), 0);

  // A slider event without its slider is logged and changes nothing.
  testsupport::LogCapture log;
  Post(EV_VOLUME_TRACKBAR_MOVED);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FLOAT_EQ(sound.GetEffectsVolume(), 0.6f);

  // Closing stores the options in the player's profile (the framework's part).
  Delivered().clear();
  Click(MENU_OPTIONS, 67);
  EXPECT_EQ(Count(EV_STORE_OPTIONS), 1);
  Frames(3);
  EXPECT_FALSE(Shown(MENU_OPTIONS));
}

TEST_F(OptionsTest, OpenedFromTheGameItPlaysNoOpenSoundAndItsMainMenuButtonWaitsForTheInterface) {
  Post(EV_OPEN_OPTIONS);
  ASSERT_TRUE(Shown(MENU_OPTIONS));
  EXPECT_EQ(Count(EV_PLAY_OPEN_SOUND), 0);
  iGUIComponent* mainMenu = Component(MENU_OPTIONS, 66);
  EXPECT_FALSE(mainMenu->IsEnabled());
  EXPECT_FLOAT_EQ(mainMenu->GetEffectiveAlpha(), 0.5f);
  EXPECT_FALSE(Component(MENU_OPTIONS, 500)->IsVisible());
}

TEST_F(OptionsTest, LeavingFullScreenIsRefusedWhenTheWindowWouldNotFit) {
  // The 1024 x 768 window does not fit a 1024 x 768 desktop.
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  graphics->ToggleFullscreen(false);
  ASSERT_TRUE(graphics->IsFullscreen());
  ASSERT_FALSE(graphics->WindowFitsDesktop());
  Post(EV_OPEN_OPTIONS);
  ASSERT_TRUE(Box(4)->IsChecked());
  Box(4)->Toggle();  // what the click does before its event
  Delivered().clear();
  Post(EV_FULLSCREEN_CHECKBOX_CLICKED);
  EXPECT_EQ(Count(EV_SHOW_WINDOW_WARNING), 1);
  EXPECT_EQ(Count(EV_TOGGLE_FULLSCREEN), 0);
  EXPECT_TRUE(Box(4)->IsChecked());  // the click is undone
  EXPECT_TRUE(Shown(MENU_WIN_WARNING));
  Post(EV_CLOSE_WINDOW_WARNING);
  EXPECT_FALSE(Shown(MENU_WIN_WARNING));
}

TEST_F(OptionsTest, TheWideScreenRowIsUnavailableOnAFourByThreeDesktop) {
  Post(EV_OPEN_OPTIONS);
  Frames(1);
  iGUIComponent* box = Component(MENU_OPTIONS, 11);
  EXPECT_FALSE(Box(11)->IsChecked());
  EXPECT_FALSE(box->IsEnabled());
  EXPECT_FLOAT_EQ(box->GetEffectiveAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(Component(MENU_OPTIONS, 12)->GetEffectiveAlpha(), 0.5f);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_FALSE(Component(MENU_OPTIONS, 211)->IsVisible());  // no portrait desktop here

  // Each change of the fall-back that differs from the running mode says a
  // restart is needed: the second click brings it back.
  Delivered().clear();
  Post(EV_WIDESCREEN_CHECKBOX_CLICKED);
  EXPECT_EQ(cGameSettings::GetInstance().wp_fallback1024x768, 1);
  EXPECT_TRUE(Shown(MENU_RESTART_NOTICE));
  Post(EV_CLOSE_RESTART_NOTICE);
  Post(EV_WIDESCREEN_CHECKBOX_CLICKED);
  EXPECT_EQ(cGameSettings::GetInstance().wp_fallback1024x768, 0);
  EXPECT_FALSE(Shown(MENU_RESTART_NOTICE));
  EXPECT_EQ(Count(EV_PLAY_OPEN_SOUND), 1);  // the notice opened once
}

TEST_F(OptionsTest, TheSwitchesActAtOnce) {
  Post(EV_OPEN_OPTIONS);
  cGameSettings& options = cGameSettings::GetInstance();
  ASSERT_TRUE(Box(311)->IsChecked());
  Post(EV_CUSTOM_CURSOR_CHECKBOX_CLICKED);
  EXPECT_FALSE(options.cc);
  EXPECT_EQ(Count(EV_SYSTEM_CURSOR_ON), 1);
  Post(EV_FILM_GRAIN_CHECKBOX_CLICKED);
  EXPECT_TRUE(options.filmgrain);
  Frames(1);
  EXPECT_TRUE(Shown(MENU_FILM_GRAIN));

  // While the picture is scaled the game's cursor is the only choice.
  Post(EV_DISABLE_CURSOR_OPTION);
  EXPECT_FALSE(Component(MENU_OPTIONS, 311)->IsEnabled());
  EXPECT_FLOAT_EQ(Component(MENU_OPTIONS, 312)->GetEffectiveAlpha(), 0.5f);
  Post(EV_ENABLE_CURSOR_OPTION);
  EXPECT_TRUE(Component(MENU_OPTIONS, 311)->IsEnabled());
  EXPECT_FLOAT_EQ(Component(MENU_OPTIONS, 312)->GetEffectiveAlpha(), 1.0f);
}

TEST_F(PortraitOptionsTest, OnAPortraitDesktopThePortraitSwitchTakesTheWideScreenRow) {
  ASSERT_TRUE(cDirect3D9Graphics::GetInstance()->IsPortrait());
  cGameSettings::GetInstance().portrait = true;
  Post(EV_OPEN_OPTIONS);
  Frames(1);
  EXPECT_FALSE(Component(MENU_OPTIONS, 11)->IsVisible());
  EXPECT_FALSE(Component(MENU_OPTIONS, 12)->IsVisible());
  EXPECT_TRUE(Component(MENU_OPTIONS, 211)->IsVisible());
  EXPECT_TRUE(Component(MENU_OPTIONS, 212)->IsVisible());
  EXPECT_TRUE(Box(211)->IsChecked());
  // The switch acts at once and shows the new choice.
  Box(211)->Toggle();  // what the click does before its event
  Post(EV_PORTRAIT_CHECKBOX_CLICKED);
  EXPECT_FALSE(cGameSettings::GetInstance().portrait);
  EXPECT_FALSE(Box(211)->IsChecked());
}
