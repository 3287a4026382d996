// The options dialog: the four volumes with their test sounds, and the
// switches for full screen, the game's own cursor, the wide-screen fall-back,
// film grain and the portrait band. It opens from the main screen and, as
// the in-game menu, over a paused game. Changes act at once; the framework
// copies them into the current profile when the dialog closes.
#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/Utils.h"
#include "engine/core/cException.h"
#include "engine/core/cGameSettings.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cTrackbar.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/CursorEvents.h"

using namespace frontend;

namespace {

// Components of the options dialog.
enum : int {
  kShade = 0,
  kEffectsVolume = 2,
  kMusicVolume = 3,
  kFullscreen = 4,
  kAmbienceVolume = 9,
  kWidescreen = 11,
  kWidescreenLabel = 12,
  kVoiceVolume = 51,
  kFilmGrain = 54,
  kMainMenuButton = 66,
  kClose = 67,
  kPanel = 100,
  kPortrait = 211,
  kPortraitLabel = 212,
  kCustomCursor = 311,
  kCustomCursorLabel = 312,
  kFadeOverlay = 500,
};
constexpr int kOptionsFromMainScreen = 13;  // the main screen's options button
// Frames a test sound plays on after the last move of its slider.
constexpr int kTestSoundFrames = 2;

const Vec2 kShadow(0.001f, 0.001f);

// The display, as the graphics device sees it; a plain 4:3 window before
// the device exists.
cDirect3D9Graphics* Graphics() {
  try {
    cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
    return graphics != nullptr && graphics->IsInitialized() ? graphics : nullptr;
  } catch (const cException&) {
    return nullptr;  // no device could be made: the start-up has reported it
  }
}

bool IsFullscreen() { return FrameworkGraphics().IsFullscreen(); }

bool WindowFitsDesktop() {
  cDirect3D9Graphics* graphics = Graphics();
  return graphics == nullptr || graphics->WindowFitsDesktop();
}

void SetChecked(int componentId, bool on) {
  if (cCheckbox* box = FindCheckbox(MENU_OPTIONS, componentId)) box->SetChecked(on);
}

void SetVisible(int componentId, bool on) {
  if (iGUIComponent* c = Find(MENU_OPTIONS, componentId)) c->SetVisible(on);
}

void SetText(int componentId, const wchar_t* text) {
  if (cText* label = FindText(MENU_OPTIONS, componentId)) label->SetText(text != nullptr ? text : L"");
}

}  // namespace

void cMainMenuCartridge::BuildOptionsDialog() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_OPTIONS) == nullptr) return;
  AddShade(MENU_OPTIONS, kShade, 0.8f);
  AddPanel(MENU_OPTIONS, kPanel, L"data/UI/uioptionsbg.png", 0, 0, Vec2(0.0f, -0.0075f));

  cTexture* track = FindTexture(L"data/mainmenu/trackbar0.png");
  cTexture* thumb = FindTexture(L"data/mainmenu/slider0.png");
  auto addVolume = [&](int id, float cx, float cy, float value, bool turned) {
    cTrackbar* slider = gui->AddTrackbar(MENU_OPTIONS);
    if (slider == nullptr) return;
    slider->Create(0, id, track, thumb, Vec2(0, 0), Pixels(276, 32), GetTextureWorldSize(thumb));
    slider->SetCenter(Vec2(cx, cy));
    slider->SetHeldEvent(EV_VOLUME_TRACKBAR_MOVED);
    slider->SetClickEvent(EV_VOLUME_TRACKBAR_MOVED);
    slider->SetTextureFilter(kFilterPoint);
    if (turned) {
      slider->GetTrack()->GetTransform()->FlipVertical();
      slider->GetTrack()->GetTransform()->FlipHorizontal();
    }
    slider->SetValue(value);
  };
  auto addLabel = [&](int id, const wchar_t* key, int font, int format, const Vec2& where, const Vec2& size,
                      bool centred) {
    cText* label = AddText(MENU_OPTIONS, id, font, format, centred ? Vec2(0, 0) : where, size, uiText.Get(key));
    if (label == nullptr) return;
    if (centred) label->SetCenter(where);
    StyleText(label, 0.75f, kShadow);
  };
  auto addSwitch = [&](int id, int event, const Vec2& topLeft, bool checked) {
    cCheckbox* box = gui->AddCheckbox(MENU_OPTIONS);
    if (box == nullptr) return;
    cTexture* on = FindTexture(L"data/mainmenu/cc.png");
    box->Create(0, id, on, FindTexture(L"data/mainmenu/cu.png"), topLeft, GetTextureWorldSize(on));
    box->SetChecked(checked);
    box->SetClickEvent(event);
  };
  auto volumeLabel = [&](int id, const wchar_t* key, float width, const Vec2& centre) {
    addLabel(id, key, FONT_TIMES_28, kFormatCentred, centre, Vec2(width, 0.1f), true);
  };
  auto switchLabel = [&](int id, const wchar_t* key, float width, const Vec2& topLeft) {
    addLabel(id, key, FONT_TIMES_22, kFormatLeftWrapped, topLeft, Vec2(width, 0.1f), false);
  };

  addVolume(kEffectsVolume, 0.0023f, 0.2418f, 0.5f, false);
  volumeLabel(7, L"sfxvol", 0.3f, Vec2(0.0038f, 0.2869f));
  addVolume(kMusicVolume, 0.0023f, 0.1335f, 0.64f, true);
  volumeLabel(8, L"musicvol", 0.3f, Vec2(0.0023f, 0.1756f));
  addVolume(kAmbienceVolume, 0.0023f, 0.0208f, 0.94f, true);
  volumeLabel(10, L"envvol", 0.7f, Vec2(0.0128f, 0.0644f));
  addVolume(kVoiceVolume, 0.0008f, -0.089f, 0.94f, true);
  volumeLabel(52, L"vovol", 0.7f, Vec2(0.0098f, -0.0424f));
  addSwitch(kFullscreen, EV_FULLSCREEN_CHECKBOX_CLICKED, Vec2(-0.2909f, -0.1356f), true);
  switchLabel(5, L"fullscreen", 0.3f, Vec2(-0.2343f, -0.1431f));
  addSwitch(kCustomCursor, EV_CUSTOM_CURSOR_CHECKBOX_CLICKED, Vec2(0.0203f, -0.1356f), true);
  switchLabel(kCustomCursorLabel, L"customcursor", 0.4f, Vec2(0.0759f, -0.1431f));
  addSwitch(kWidescreen, EV_WIDESCREEN_CHECKBOX_CLICKED, Vec2(-0.2909f, -0.2056f), false);
  switchLabel(kWidescreenLabel, L"widescreen", 0.5f, Vec2(-0.2343f, -0.2131f));
  addSwitch(kFilmGrain, EV_FILM_GRAIN_CHECKBOX_CLICKED, Vec2(0.0203f, -0.2056f), false);
  switchLabel(53, L"filmgrain", 0.4f, Vec2(0.0759f, -0.2131f));
  // The portrait switch shares the wide-screen switch's row; one of the two shows.
  addSwitch(kPortrait, EV_PORTRAIT_CHECKBOX_CLICKED, Vec2(-0.2909f, -0.2056f), false);
  switchLabel(kPortraitLabel, L"portrait", 0.4f, Vec2(-0.2343f, -0.2131f));

  // Back to the main menu: only usable in the game, where the interface
  // turns it on.
  if (cButton* mainMenu = AddButton(MENU_OPTIONS, kMainMenuButton, L"data/ui/mainmenu", EV_QUIT_TO_MAIN_MENU)) {
    mainMenu->SetPixelHitTest(true, 0.0f);
    mainMenu->SetCenter(Vec2(-0.1361f, -0.3214f));
    SetUsable(mainMenu, false, 0.5f);
  }
  if (cButton* close = AddButton(MENU_OPTIONS, kClose, L"data/mainmenu/close", EV_CLOSE_OPTIONS)) {
    close->SetPixelHitTest(true, 0.0f);
    close->SetCenter(Vec2(0.1361f, -0.3214f));
  }
  BuildFrame(MENU_OPTIONS, 476, 516, EV_CLOSE_OPTIONS, eOrnaments::kAll, 390);
  if (cText* title = AddText(MENU_OPTIONS, 50, FONT_TIMES_30, kFormatCentred, Vec2(0, 0), Vec2(0.3f, 0.1f),
                             uiText.Get(L"options"))) {
    title->SetCenter(Vec2(-0.0008f, 0.3576f));
    StyleText(title, 0.75f, kShadow);
  }
  // The interface fades this in when the player leaves the game from here.
  if (cWindow* fade = gui->AddWindow(MENU_OPTIONS)) {
    Vec2 origin;
    GetVirtualOriginWorld(&origin);
    fade->Create(0, kFadeOverlay, nullptr, origin, Pixels(1024, 1024));
    fade->SetColor(0.0f, 0.0f, 0.0f);
    fade->SetAlpha(0.0f);
    fade->SetVisible(false);
  }
  if (cGUIMenu* menu = Menu(MENU_OPTIONS)) menu->SaveAllStates();
}

bool cMainMenuCartridge::OnOptionsEvent(int id, void* extraData, int) {
  cGameSettings& options = cGameSettings::GetInstance();
  switch (id) {
    case EV_OPEN_OPTIONS:
      OpenOptions(extraData);
      return true;
    case EV_CLOSE_OPTIONS:
      Post(EV_PLAY_CLOSE_SOUND);
      Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_OPTIONS);
      Post(EV_STORE_OPTIONS);
      return true;
    case EV_VOLUME_TRACKBAR_MOVED:
      VolumeMoved(extraData);
      return true;
    case EV_FULLSCREEN_CHECKBOX_CLICKED:
      FullscreenClicked();
      return true;
    case EV_SHOW_WINDOW_WARNING:
    case EV_SHOW_RESTART_NOTICE:
      Post(EV_PLAY_OPEN_SOUND);
      if (cGUIManager* gui = cGUIManager::GetInstance()) {
        gui->ShowMenu(id == EV_SHOW_WINDOW_WARNING ? MENU_WIN_WARNING : MENU_RESTART_NOTICE, false, false);
      }
      return true;
    case EV_CLOSE_WINDOW_WARNING:
    case EV_CLOSE_RESTART_NOTICE:
      Post(EV_PLAY_CLOSE_SOUND);
      if (cGUIManager* gui = cGUIManager::GetInstance()) {
        gui->HideMenu(id == EV_CLOSE_WINDOW_WARNING ? MENU_WIN_WARNING : MENU_RESTART_NOTICE);
      }
      return true;
    case EV_CUSTOM_CURSOR_CHECKBOX_CLICKED:
      PlayFromStart(SND_CHECKBOX_CLICK, 1.0f);
      options.cc = !options.cc;
      Post(EV_STORE_OPTIONS);
      Post(EV_APPLY_CURSOR_OPTION);
      return true;
    case EV_APPLY_CURSOR_OPTION:
      // The game's pointer picture or the system pointer.
      Post(options.cc ? EV_CUSTOM_CURSOR_ON : EV_SYSTEM_CURSOR_ON);
      return true;
    case EV_ENABLE_CURSOR_OPTION:
    case EV_DISABLE_CURSOR_OPTION:
      SetCursorOptionUsable(id == EV_ENABLE_CURSOR_OPTION);
      return true;
    case EV_WIDESCREEN_CHECKBOX_CLICKED:
      PlayFromStart(SND_CHECKBOX_CLICK, 1.0f);
      ToggleWidescreenFallback();
      return true;
    case EV_FILM_GRAIN_CHECKBOX_CLICKED:
      options.filmgrain = !options.filmgrain;
      PlayFromStart(SND_CHECKBOX_CLICK, 1.0f);
      return true;
    case EV_PORTRAIT_CHECKBOX_CLICKED:
      PlayFromStart(SND_CHECKBOX_CLICK, 1.0f);
      options.portrait = !options.portrait;
      SetChecked(kPortrait, options.portrait);
      return true;
    case EV_DISPLAY_MODE_CHANGED:
      SetChecked(kFullscreen, IsFullscreen());
      Post(EV_SYNC_CURSOR_CHECKBOX);
      return true;
    case EV_SYNC_CURSOR_CHECKBOX:
      SyncOptionRows();
      return true;
    default:
      return false;
  }
}

void cMainMenuCartridge::OpenOptions(void* extraData) {
  const iGUIComponent* clicked = static_cast<const iGUIComponent*>(extraData);
  if (clicked != nullptr && clicked->GetId() == kOptionsFromMainScreen) Post(EV_PLAY_OPEN_SOUND);
  SetVisible(kFadeOverlay, false);
  SetUsable(Find(MENU_OPTIONS, kMainMenuButton), false, 0.5f);
  Post(cDialogService::EV_OPEN_DIALOG).Desc(MENU_OPTIONS);
  if (cGUIMenu* menu = Menu(MENU_OPTIONS)) menu->SetEnabled(true);

  // The sliders show the sound engine's volumes, the live values.
  cSoundEngine& sound = cSoundEngine::GetInstance();
  const struct {
    int id;
    float value;
  } volumes[] = {{kEffectsVolume, sound.GetEffectsVolume()},
                 {kMusicVolume, sound.GetMusicVolume()},
                 {kAmbienceVolume, sound.GetAmbienceVolume()},
                 {kVoiceVolume, sound.GetVoiceVolume()}};
  for (const auto& v : volumes) {
    cTrackbar* slider = FindTrackbar(MENU_OPTIONS, v.id);
    if (slider == nullptr) continue;
    slider->RestoreState();
    slider->SetValue(v.value);
    slider->SaveState();
  }
  SetChecked(kFullscreen, IsFullscreen());
  Post(EV_SYNC_CURSOR_CHECKBOX);
  SetChecked(kFilmGrain, cGameSettings::GetInstance().filmgrain);
}

// A slider sets its volume as it moves and plays its test sound, which
// stops two frames after the last move.
void cMainMenuCartridge::VolumeMoved(void* trackbar) {
  iGUIComponent* component = static_cast<iGUIComponent*>(trackbar);
  cTrackbar* slider = component != nullptr ? component->AsTrackbar() : nullptr;
  if (slider == nullptr || slider->GetMenu() == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  if (slider->GetMenu()->GetId() != MENU_OPTIONS) return;
  const float v = slider->GetValue();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  switch (slider->GetId()) {
    case kEffectsVolume:
      sound.SetEffectsVolume(v);
      if (!sound.IsSoundPlaying(SND_TEST_EFFECT)) PlayFromStart(SND_TEST_EFFECT, 1.0f);
      testSoundFrames = kTestSoundFrames;
      break;
    case kMusicVolume:
      sound.SetMusicVolume(v);
      break;
    case kAmbienceVolume:
      sound.SetAmbienceVolume(v);
      if (!sound.IsAmbientSoundPlaying(SND_TEST_AMBIENT)) {
        sound.StopAmbientSound(SND_TEST_AMBIENT, 0.0f);
        sound.PlayAmbientSound(SND_TEST_AMBIENT, 1.0f, 0.0f, 0.0f, 0, false);
      }
      testSoundFrames = kTestSoundFrames;
      break;
    case kVoiceVolume:
      sound.SetVoiceVolume(v);
      if (!sound.IsVoicePlaying(SND_TEST_VOICE)) {
        sound.StopVoice(SND_TEST_VOICE, 0.0f);
        sound.PlayVoice(SND_TEST_VOICE, 1.0f, 0.0f, 0.0f, 0, false);
      }
      testSoundFrames = kTestSoundFrames;
      break;
    default:
      break;
  }
}

// The checkbox has flipped itself already. Going to full screen always
// works; leaving it is refused with a warning when the window would not
// fit the desktop, and the click is undone.
void cMainMenuCartridge::FullscreenClicked() {
  PlayFromStart(SND_CHECKBOX_CLICK, 1.0f);
  if (!IsFullscreen() || WindowFitsDesktop()) {
    Post(EV_TOGGLE_FULLSCREEN);
    return;
  }
  Post(EV_SHOW_WINDOW_WARNING);
  if (cCheckbox* box = FindCheckbox(MENU_OPTIONS, kFullscreen)) box->Toggle();
}

// The fall-back to 1024x768 takes effect at the next start: the notice
// says so whenever the new value differs from the running mode.
void cMainMenuCartridge::ToggleWidescreenFallback() {
  cGameSettings& options = cGameSettings::GetInstance();
  const bool compatible = cDirect3D9Graphics::IsCompatibilityMode();
  options.wp_fallback1024x768 = options.wp_fallback1024x768 == 0 ? 1 : 0;
  if ((options.wp_fallback1024x768 == 1) != compatible) OnEvent(EV_SHOW_RESTART_NOTICE, nullptr, -1);
}

void cMainMenuCartridge::SyncOptionRows() {
  if (Menu(MENU_OPTIONS) == nullptr) return;
  const cGameSettings& options = cGameSettings::GetInstance();
  SetChecked(kCustomCursor, options.cc);

  // The wide-screen row: usable only where the fall-back can be chosen.
  cDirect3D9Graphics* graphics = Graphics();
  const bool widescreen = graphics != nullptr && graphics->IsWidescreen();
  const bool fallbackAllowed = graphics != nullptr && graphics->IsWidescreenFallbackAllowed();
  const bool compatible = cDirect3D9Graphics::IsCompatibilityMode();
  iGUIComponent* box = Find(MENU_OPTIONS, kWidescreen);
  iGUIComponent* label = Find(MENU_OPTIONS, kWidescreenLabel);
  // This build never letterboxes: the row starts as unavailable.
  SetUsable(box, false, 0.5f);
  SetUsable(label, true, 0.0f);
  if (label != nullptr) label->PushAlphaModifier(0.5f);
  SetChecked(kWidescreen, false);
  SetText(kWidescreenLabel, uiText.Get(L"widescreenna"));
  if (widescreen) {
    SetChecked(kWidescreen, true);
    SetText(kWidescreenLabel, uiText.Get(L"widescreen"));
    if (fallbackAllowed) {
      SetUsable(box, true, 0.0f);
      if (label != nullptr) label->ClearAlphaModifiers();
    }
  } else if (fallbackAllowed && compatible) {
    SetUsable(box, true, 0.0f);
    if (label != nullptr) label->ClearAlphaModifiers();
    SetText(kWidescreenLabel, uiText.Get(L"widescreen"));
    SetChecked(kWidescreen, options.wp_fallback1024x768 == 0);
  }

  // One row holds either the wide-screen or the portrait switch.
  const bool portraitDesktop = graphics != nullptr && graphics->IsPortrait();
  SetVisible(kWidescreen, !portraitDesktop);
  SetVisible(kWidescreenLabel, !portraitDesktop);
  SetVisible(kPortrait, portraitDesktop);
  SetVisible(kPortraitLabel, portraitDesktop);
  if (iGUIComponent* portrait = Find(MENU_OPTIONS, kPortrait)) portrait->SetEnabled(portraitDesktop);
  if (portraitDesktop) SetChecked(kPortrait, options.portrait);
}

// In scaled full screen the game's own cursor is the only choice.
// Asked every frame: the menu and its two components are looked up once.
void cMainMenuCartridge::SetCursorOptionUsable(bool usable) {
  cGUIMenu* options = Menu(MENU_OPTIONS);
  if (options == nullptr) return;
  SetUsable(options->GetComponent(kCustomCursor), usable, 0.5f);
  iGUIComponent* label = options->GetComponent(kCustomCursorLabel);
  SetUsable(label, true, 0.0f);
  if (!usable && label != nullptr) label->PushAlphaModifier(0.5f);
}
