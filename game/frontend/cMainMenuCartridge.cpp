#include "game/frontend/cMainMenuCartridge.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cGameSettings.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "game/state/CursorEvents.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/MainMenuCartridgeLog.h"
#include "game/frontend/cIRCartridge.h"
#include "game/frontend/cSharedResources.h"
#include "game/state/SceneFlowProfile.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/system/Clock.h"
#include "platform/system/Text.h"

namespace {

// The loading screen's finishing delay, should it not be there to ask.
constexpr float kDefaultEndHold = 3.5f;

// The film grain: a picture tiled over 1400 by 810 design pixels, a new
// grain every 0.04 s in greys 200 to 255.
constexpr const wchar_t* kFilmGrainPicture = L"data/mainmenu/filmgrain.png";
constexpr int kFilmGrainWidth = 1400;
constexpr int kFilmGrainHeight = 810;

// Offsets of the bonus-chapter lights 20 to 27 while the pointer is over the
// bonus-chapter button, in design pixels.
constexpr int kLightJitterPixels[8][2] = {{-1, 2}, {-1, 4}, {-3, 7}, {-1, 2}, {-1, 5}, {-4, 6}, {-2, 2}, {-1, 2}};

// Components 1 and 2 of the pause notice: the texts "gamepaused" and "resumehint".
constexpr int kPausedText = 1;
constexpr int kResumeHint = 2;

}  // namespace

void cMainMenuCartridge::NextLoadingStep() {
  lastLoadingFrame = plat::GetClock().Counter();
  Post(EV_LOADING_PROGRESS).Desc(loadingStep++);
}

// Between two steps the loading screen shows the last step again once a
// frame is due, so that it keeps moving while a long step runs.
void cMainMenuCartridge::KeepLoadingScreenMoving() {
  plat::iClock& clock = plat::GetClock();
  const int64_t now = clock.Counter();
  if (loadingStep == 0 || now - lastLoadingFrame < clock.Frequency() * kLoadingFrameMs / 1000) return;
  lastLoadingFrame = now;
  Post(EV_LOADING_PROGRESS).Desc(loadingStep - 1);
}

void cMainMenuCartridge::SetGameCartridges(std::unique_ptr<iInterfaceCartridge> interface,
                                           std::unique_ptr<iFrameworkCartridge> roll) {
  ui = std::move(interface);
  credits = std::move(roll);
}

void cMainMenuCartridge::Load() {
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cGUIManager* gui = cGUIManager::GetInstance();
  loadingStep = 0;

  // The game's own face, for the fonts made below.
  if (plat::AddFontFile(cSharedResources::kGameFontFile) == 0) LogError(mainmenucartridge_log::kAddFontFailed);
  // From here on events reach the main menu (Activate runs later).
  if (iFrameworkCartridge* self = cartridges.Find(CART_MAIN_MENU)) self->SetActive(true);
  NextLoadingStep();

  uiText.LoadText(L"data/Text/ui.txt", L'^');
  cSharedResources::CreateFonts();
  NextLoadingStep();

  const cSharedResources::StepFn step = [this] { NextLoadingStep(); };
  const cSharedResources::StepFn keepMoving = [this] { KeepLoadingScreenMoving(); };
  {
    // Music and sounds are opened and decoded on workers a few ahead of
    // their loads here.
    cSoundPrefetch ahead(cSharedResources::SoundRequests());
    ahead.SetWhileWaiting(keepMoving, cSharedResources::kPulseMilliseconds);
    cSharedResources::CreateMoodSettings();
    cSharedResources::LoadMusicTracks(&ahead);
    NextLoadingStep();
    cSharedResources::LoadSounds(step, keepMoving, &ahead);
  }
  cSharedResources::LoadRecordings(keepMoving);
  NextLoadingStep();
  cSharedResources::PreloadPictures(preloadTextures, guideText, step, keepMoving);

  if (gui != nullptr) {
    for (int flag : {MENU_FLAG_FOUND_EFFECT, MENU_FLAG_HO_FIND, MENU_FLAG_ITEM_EFFECT}) gui->CreateMenu(flag);
  }
  cDialogService::BuildBonusNotice(cFont::Find(FONT_ODSTEMPLIK_32), uiText.Get(L"bonusna0"));
  BuildGuideMenus();
  BuildFilmGrainOverlay();
  BuildDifficultyDialog();
  NextLoadingStep();

  BuildCorruptedNotice();
  BuildPauseNotice();
  NextLoadingStep();

  BuildMainScreen();
  for (int light = 0; light < 8; ++light) {
    PixelsToWorldSize(&lightJitter[light], kLightJitterPixels[light][0], kLightJitterPixels[light][1]);
  }
  NextLoadingStep();

  BuildNotices();
  BuildDeleteConfirm();
  BuildPlayersDialog();
  NextLoadingStep();
  BuildOptionsDialog();
  NextLoadingStep();
  BuildNewPlayerDialog();
  NextLoadingStep();
  BuildQuitConfirm();
  NextLoadingStep();

  // The in-game interface: its Load runs now and finds the pictures
  // preloaded above. Added before the scene host, so that it hears the
  // scenes' events first.
  if (ui) cartridges.Add(ui.get(), CART_UI);
  NextLoadingStep();

  cartridges.Add(&game, CART_ENTRY);
  NextLoadingStep();
  NextLoadingStep();

  // The time Load took counts for no timer.
  cTimer::ResyncAll();
  float endHold = kDefaultEndHold;
  if (auto* loading = dynamic_cast<cIRCartridge*>(cartridges.Find(CART_IR))) endHold = loading->GetEndHoldTime();
  Post(cIRCartridge::EV_LOADING_LAST_STEP);
  Post(EV_MAIN_MENU_LOADED).Desc(0).After(endHold);
}

void cMainMenuCartridge::BuildFilmGrainOverlay() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_FILM_GRAIN) == nullptr) return;
  cTexture* picture = FindTexture(kFilmGrainPicture);
  Vec2 size, pictureSize;
  PixelsToWorldSize(&size, kFilmGrainWidth, kFilmGrainHeight);
  picture->GetWorldSize(&pictureSize);
  cWindow* window = gui->AddWindow(MENU_FILM_GRAIN);
  if (window == nullptr) return;
  window->Create(0, 0, picture, Vec2{0.0f, 0.0f}, size);
  window->SetCenter(Vec2{0.0f, 0.0f});
  // The picture repeats over the whole overlay.
  const float u = size.x / pictureSize.x;
  const float v = size.y / pictureSize.y;
  window->SetTexCoord(0, Vec2{0.0f, v});
  window->SetTexCoord(1, Vec2{0.0f, 0.0f});
  window->SetTexCoord(2, Vec2{u, v});
  window->SetTexCoord(3, Vec2{u, 0.0f});
  window->SetBlendMode(true, false, false, true);
  filmGrain.Init(picture, 200.0f, 255.0f, 0.04f, nullptr);
  filmGrain.SetEnabled(true, 0);
}

// The overlay the framework draws over everything while the game is paused:
// a shade over the whole screen with the two texts, which the framework
// places again when it pauses.
void cMainMenuCartridge::BuildPauseNotice() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_PAUSE_NOTICE) == nullptr) return;
  if (cWindow* shade = gui->AddWindow(MENU_PAUSE_NOTICE)) {
    Vec2 origin, size;
    GetScreenOriginWorld(&origin);
    GetWorldScreenSize(&size);
    shade->Create(0, 0, nullptr, origin, size);
    shade->SetColor(0.0f, 0.0f, 0.0f);
    shade->SetAlpha(0.75f);
  }
  const struct {
    int id;
    const wchar_t* key;
    int font;
    float height, centreY, shadow;
  } texts[] = {{kPausedText, L"gamepaused", FONT_TIMES_69, 0.2f, 0.05f, 0.003f},
               {kResumeHint, L"resumehint", FONT_TIMES_28, 0.07f, -0.05f, 0.002f}};
  for (const auto& t : texts) {
    cText* text = frontend::AddText(MENU_PAUSE_NOTICE, t.id, t.font, frontend::kFormatCentred, Vec2(0, 0),
                                    Vec2(0.95f, t.height), uiText.Get(t.key));
    if (text == nullptr) continue;
    text->SetCenter(Vec2(0.0f, t.centreY));
    text->SetShadow(0.5f, Vec2(t.shadow, t.shadow), 0xFF000000u, Vec2(1, 1));
  }
}

void cMainMenuCartridge::Activate() {
  hoveredMainButton = -1;
  // The options pick the sprite or the system cursor.
  OnEvent(EV_APPLY_CURSOR_OPTION, nullptr, -1);
  Post(EV_RESTORE_CURSOR_OPACITY).Desc(0);
  PlayMenuMood();

  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui != nullptr) {
    gui->ShowMenu(MENU_MAIN_SCREEN, false, false);
    gui->HideMenu(MENU_FLAG_FOUND_EFFECT);
  }

  // The placeholder profile of a first start: ask for the player's name.
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (profile != nullptr && plat::EqualNoCase(profile->playerName, cPlayerProfile::kDefaultName)) {
    Post(EV_OPEN_NEW_PLAYER);
    OnEvent(EV_POLL_NEW_PLAYER, nullptr, -1);
  }

  if (gui != nullptr) {
    if (cGUIMenu* mainScreen = gui->GetMenu(MENU_MAIN_SCREEN)) mainScreen->SaveAllStates();
    gui->SaveShownMenus(SNAPSHOT_FRONT_END_MENUS);
  }

  Post(EV_UPDATE_WELCOME_TEXT);
  // The options' full-screen checkbox follows the display.
  OnEvent(EV_DISPLAY_MODE_CHANGED, nullptr, -1);
  ComposeDroppedProfileNotice();

  bonusLightsOn = true;
  RefreshMainScreen();
}

void cMainMenuCartridge::PlayMenuMood() {
  const int theme = SND_TRACK_MAIN_THEME;
  cSoundEngine::GetInstance().QueueMood(
      cSoundMood(theme, theme, theme, theme, theme, theme, -1, SND_MOOD_SETTINGS_MENU, -1));
}

void cMainMenuCartridge::RefreshMainScreen() { OnEvent(EV_RESTART_BONUS_LIGHTS, nullptr, -1); }

void cMainMenuCartridge::Update() {
  UpdateFilmGrain();
  UpdateTestSounds();
  UpdateMainScreen();
}

void cMainMenuCartridge::UpdateFilmGrain() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return;
  if (!cGameSettings::GetInstance().filmgrain) {
    gui->HideMenu(MENU_FILM_GRAIN);
    return;
  }
  filmGrain.Update();
  // Over everything, and passing every input on to the menus below.
  if (gui->IsMenuShown(MENU_FILM_GRAIN)) {
    gui->BringMenuToFront(MENU_FILM_GRAIN);
  } else {
    gui->ShowMenu(MENU_FILM_GRAIN, true, true);
  }
}

void cMainMenuCartridge::UpdateTestSounds() {
  if (testSoundFrames >= 0) --testSoundFrames;
  if (testSoundFrames >= 0) return;
  // Only what plays is stopped: a test sound that could not be loaded is
  // not complained about every frame.
  cSoundEngine& sound = cSoundEngine::GetInstance();
  if (sound.IsSoundPlaying(SND_TEST_EFFECT)) sound.StopSound(SND_TEST_EFFECT, 0.0f);
  if (sound.IsAmbientSoundPlaying(SND_TEST_AMBIENT)) sound.StopAmbientSound(SND_TEST_AMBIENT, 0.0f);
  if (sound.IsVoicePlaying(SND_TEST_VOICE)) sound.StopVoice(SND_TEST_VOICE, 0.0f);
}

void cMainMenuCartridge::Unload() {
  if (!plat::RemoveFontFile(cSharedResources::kGameFontFile)) LogError(mainmenucartridge_log::kRemoveFontFailed);
}

void cMainMenuCartridge::OnEvent(int id, void* extraData, int extraDesc) {
  // The dialog machinery serves every cartridge first.
  if (dialogs.OnEvent(id, extraData, extraDesc)) return;
  if (OnMainScreenEvent(id, extraDesc)) return;
  if (OnPlayFlowEvent(id, extraData, extraDesc)) return;
  if (OnPlayersEvent(id, extraData, extraDesc)) return;
  if (OnOptionsEvent(id, extraData, extraDesc)) return;
  if (OnGuideEvent(id, extraData, extraDesc)) return;
  OnExtrasEvent(id);
}
