// The main menu's road into the game and back: the play button with the
// difficulty dialog, the fade into the scene host and back, the notices of a
// finished game and of the locked bonus chapter, the credits and quitting.
#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/CursorEvents.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

using namespace frontend;

namespace {

// The black cover of every fade: the splash screen's first window.
constexpr int kCover = 0;
// The difficulty dialog's two choices and its play button.
constexpr int kFirstChoice = 2;
constexpr int kSecondChoice = 3;

// Used by the notices and the quit question, whose buttons and text take the ids 0 to 2. The
// difficulty dialog numbers its own shade 0 and its panel 1.
constexpr int kShade = 99;
constexpr int kPanel = 100;

// Null while there is no current profile, so each caller tests the result before using it.
cPlayerProfile* CurrentProfile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

cCheckbox* Choice(int id) { return FindCheckbox(MENU_DIFFICULTY, id); }

// The button takes component id 1 and is left unplaced: the caller sets its position. The result
// is null when the button could not be added.
cButton* AddCloseButton(int menuId, int clickEvent) {
  cButton* close = AddButton(menuId, 1, L"data/mainmenu/close", clickEvent);
  if (close != nullptr) close->SetTextureFilter(kFilterPoint);
  return close;
}

}  // namespace

// Builds the dialog once; opening it later only shows it and resets the choice. The two checkboxes
// know nothing of each other: SetDifficultyChoice makes them act as a pair in which one is ticked.
void cMainMenuCartridge::BuildDifficultyDialog() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_DIFFICULTY) == nullptr) return;
  AddShade(MENU_DIFFICULTY, 0, 0.8f);
  // The panel has its layout size whatever the size of its picture.
  if (cWindow* panel = AddPanel(MENU_DIFFICULTY, 1, L"data/UI/uioptionsbg.png", 512, 450)) panel->SetTextureFilter(kFilterLinear);
  cTexture* checked = FindTexture(L"data/UI/difc.png");
  cTexture* unchecked = FindTexture(L"data/UI/difu.png");
  const struct {
    int id;
    float cx, cy;
    int event;
  } choices[] = {{kFirstChoice, 0.0023f, 0.1045f, EV_DIFFICULTY_1_CLICKED},
                 {kSecondChoice, 0.0038f, -0.0985f, EV_DIFFICULTY_2_CLICKED}};
  for (const auto& c : choices) {
    cCheckbox* box = gui->AddCheckbox(MENU_DIFFICULTY);
    if (box == nullptr) continue;
    // Both pictures are drawn at the size of the ticked one, so the box does not change size when
    // it toggles.
    box->Create(0, c.id, checked, unchecked, Vec2(0, 0), GetTextureWorldSize(checked));
    box->SetCenter(Vec2(c.cx, c.cy));
    box->SetChecked(c.id == kFirstChoice);
    box->SetPixelHitTest(true, 0.0f);
    box->SetClickEvent(c.event);
  }
  if (cButton* play = AddButton(MENU_DIFFICULTY, 4, L"data/ui/play", EV_DIFFICULTY_PLAY)) {
    play->SetPixelHitTest(true, 0.0f);
    play->SetCenter(Vec2(-0.003f, -0.2579f));
  }
  const Vec2 small(0.002f, 0.002f);
  // The second choice's heading and description are the first's moved down by this much, so a
  // change to the first pair's y values has to be made in both pairs.
  const float down = Pixels(0, 135).y;
  if (cText* title = AddText(MENU_DIFFICULTY, 5, FONT_TIMES_30, kFormatCentredWrapped, Vec2(0, 0), Vec2(0.6f, 0.1f),
                             uiText.Get(L"difficulty0"))) {
    title->SetCenter(Vec2(0.0053f, 0.2458f));
    StyleText(title, 0.75f, small);
  }
  const struct {
    int id;
    int font;
    const wchar_t* key;
    float x, y, h, shadow;
  } texts[] = {{6, FONT_TIMES_30, L"difficulty1", -0.2624f, 0.1691f, 0.1f, 0.75f},
               {7, FONT_TIMES_20_B, L"difficulty2", -0.2624f, 0.1135f, 0.2f, 0.5f},
               {8, FONT_TIMES_30, L"difficulty3", -0.2624f, 0.1691f - down, 0.1f, 0.75f},
               {9, FONT_TIMES_20_B, L"difficulty4", -0.2624f, 0.1135f - down, 0.2f, 0.5f}};
  for (const auto& t : texts) {
    StyleText(AddText(MENU_DIFFICULTY, t.id, t.font, kFormatLeftWrapped, Vec2(t.x, t.y), Vec2(0.6f, t.h),
                      uiText.Get(t.key)),
              t.shadow, small);
  }
  // The frame closes with EV_DIFFICULTY_CLOSED, which also sets the profile's difficulty back to
  // 0.
  BuildFrame(MENU_DIFFICULTY, 476, 456, EV_DIFFICULTY_CLOSED, eOrnaments::kAllButTitle);
}

// Builds three notices that differ only in text, close event and small offsets. A menu that can't
// be created is skipped and the others are still built.
void cMainMenuCartridge::BuildNotices() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return;
  const Vec2 shadow(0.001f, 0.001f);
  const float down = Pixels(0, 20).y;
  const struct {
    int menu;
    const wchar_t* key;
    int closeEvent;
    // Lowered notices start their text 20 pixels further down, at 0.1732 less that distance.
    bool lowered;
  } notices[] = {{MENU_RESTART_NOTICE, L"restartnotice", EV_CLOSE_RESTART_NOTICE, true},
                 {MENU_GAME_DONE_NOTICE, L"gamedonenotice", EV_CLOSE_GAME_DONE_NOTICE, true},
                 {MENU_WIN_WARNING, L"winwarning", EV_CLOSE_WINDOW_WARNING, false}};
  for (const auto& n : notices) {
    if (gui->CreateMenu(n.menu) == nullptr) continue;
    AddShade(n.menu, kShade, 0.8f);
    AddPanel(n.menu, kPanel, L"data/UI/uigenericmenubg.png");
    if (cButton* close = AddCloseButton(n.menu, n.closeEvent)) {
      if (n.menu == MENU_GAME_DONE_NOTICE) {
        close->SetCenter(Vec2(-0.0128f, -0.094f));
      } else {
        close->SetPosition(Vec2(-0.1917f, -0.0188f));
      }
    }
    StyleText(AddText(n.menu, 2, FONT_TIMES_28, kFormatCentred, Vec2(-0.2521f, 0.1732f - (n.lowered ? down : 0.0f)),
                      Vec2(0.5f, 0.2f), uiText.Get(n.key)),
              0.75f, shadow);
    BuildFrame(n.menu, 468, 238, n.closeEvent, eOrnaments::kTopRightOnly);
  }
}

// The frame is given the same event as the No button, so closing the question by its frame counts
// as No.
void cMainMenuCartridge::BuildQuitConfirm() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_QUIT_CONFIRM) == nullptr) return;
  AddShade(MENU_QUIT_CONFIRM, kShade, 0.8f);
  AddPanel(MENU_QUIT_CONFIRM, kPanel, L"data/UI/uigenericmenubg.png");
  const struct {
    int id;
    const wchar_t* stem;
    float cx;
    int event;
  } buttons[] = {{0, L"data/mainmenu/yes", -0.1451f, EV_QUIT_YES}, {1, L"data/mainmenu/no", 0.1481f, EV_QUIT_NO}};
  for (const auto& b : buttons) {
    if (cButton* button = AddButton(MENU_QUIT_CONFIRM, b.id, b.stem, b.event)) {
      button->SetTextureFilter(kFilterPoint);
      button->SetPixelHitTest(true, 0.0f);
      button->SetCenter(Vec2(b.cx, -0.0774f));
    }
  }
  if (cText* text = AddText(MENU_QUIT_CONFIRM, 2, FONT_TIMES_28, kFormatCentred, Vec2(-0.2213f, 0.1559f),
                            Vec2(0.65f, 0.5f), uiText.Get(L"quitoverconfirm"))) {
    // This centre replaces the position handed to AddText above; to move the text, change it here.
    text->SetCenter(Vec2(0.0068f, 0.0474f));
    StyleText(text, 0.75f, Vec2(0.001f, 0.001f));
  }
  BuildFrame(MENU_QUIT_CONFIRM, 468, 238, EV_QUIT_NO, eOrnaments::kTopRightOnly);
  if (cGUIMenu* menu = Menu(MENU_QUIT_CONFIRM)) menu->SaveAllStates();
}

// Fades the black cover between two alpha values and sends endEvent when done. The next step of
// the road hangs on that event, so it has to arrive even when there is no cover. The splash menu
// is not shown here: the callers see to it first, directly or by restoring the saved menus.
void cMainMenuCartridge::FadeCover(float from, float to, int endEvent) {
  cGUIMenu* splash = Menu(MENU_SPLASH);
  iGUIComponent* cover = splash != nullptr ? splash->GetComponent(kCover) : nullptr;
  if (cover == nullptr) {
    // Nothing to fade: the chain goes on at once.
    LOG_ERROR();
    Post(endEvent);
    return;
  }
  cover->GetTransform()->Fade(from, to, kFadeSeconds, endEvent);
}

// Runs twice for a profile without a difficulty. The first pass opens the difficulty dialog and
// returns; the dialog's play button posts EV_PLAY again, and the second pass finds the dialog
// shown, stores the choice and starts the fade. With a difficulty already stored, one pass is
// enough.
void cMainMenuCartridge::Play(void* extraData, int extraDesc) {
  (void)extraData;
  (void)extraDesc;
  cPlayerProfile* profile = CurrentProfile();
  cGUIManager* gui = cGUIManager::GetInstance();
  if (profile == nullptr || gui == nullptr) {
    LOG_ERROR();
    return;
  }
  // At chapter index 2 there is nothing left to start, so the notice of the finished game opens
  // instead and no state is touched.
  if (profile->chapterindex == 2) {
    Post(EV_OPEN_GAME_DONE_NOTICE);
    return;
  }
  gui->SetInputRect(-1, 1, 1, -1);
  // 0 stands for "not chosen yet"; the dialog stores 1 or 2.
  if (profile->gameDifficulty == 0) {
    if (!gui->IsMenuShown(MENU_DIFFICULTY)) {
      Post(EV_PLAY_OPEN_SOUND);
      Post(EV_OPEN_DIFFICULTY);
      return;
    }
    cCheckbox* first = Choice(kFirstChoice);
    // First box ticked gives 1. Second box ticked, or the first box not found, gives 2.
    profile->gameDifficulty = first != nullptr && first->IsChecked() ? 1 : 2;
  }
  PlayFromStart(SND_PLAY, 1.0f);

  if (ui) ui->ResetForGame();
  game.UnloadAllScenes();
  gui->HideMenu(MENU_CORRUPTED_NOTICE);
  cSoundEngine::GetInstance().StopMood();

  // The splash has to be shown before the menus are saved: the way back restores this snapshot and
  // needs the black cover in it to fade from. The corrupted notice is hidden before that, so it
  // does not return, but the difficulty dialog may still be in the snapshot, which is why the
  // return steps hide it.
  gui->ShowMenu(MENU_SPLASH, false, false);
  gui->SaveShownMenus(SNAPSHOT_FRONT_END_MENUS);
  FadeCover(0.0f, 1.0f, EV_GAME_FADE_DONE);
}

// Hides every menu and replaces the active cartridges, so both snapshots must exist by now: the
// menus are saved in Play, the cartridges on EV_GAME_FADE_DONE.
void cMainMenuCartridge::EnterGame() {
  if (CurrentProfile() == nullptr) return;
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  // Deactivated first, so that the activation runs the resume.
  cartridges.Deactivate(CART_ENTRY);
  cFont::RecreateAll();
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideAllMenus();
  cartridges.Activate(CART_ENTRY);
}

// The shared way back from the game and from the credits. It brings back the saved cartridges and
// menus behind an opaque cover, then fades the cover out and sends fadeEndEvent.
void cMainMenuCartridge::RestoreFrontEnd(int fadeEndEvent) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cCartridgeManager::GetInstance().RestoreActiveSet(SNAPSHOT_FRONT_END_CARTRIDGES);
  if (gui != nullptr) gui->RestoreShownMenus(SNAPSHOT_FRONT_END_MENUS, false);
  if (cGUIMenu* splash = Menu(MENU_SPLASH)) {
    splash->RestoreAllStates();
    // Has to follow RestoreAllStates, which would otherwise put the cover's saved alpha back over
    // this one.
    if (iGUIComponent* cover = splash->GetComponent(kCover)) cover->SetAlpha(1.0f);
  }
  FadeCover(1.0f, 0.0f, fadeEndEvent);
  // Put off to the next queue pass, so the main screen is refreshed and the fade started before
  // the scenes are unloaded.
  Post(EV_UNLOAD_SCENES).NextPass();
  RefreshMainScreen();
  if (gui != nullptr) gui->HideMenu(MENU_DIFFICULTY);
}

void cMainMenuCartridge::BackInMainMenu() {
  PlayMenuMood();
  cCartridgeManager::GetInstance().Deactivate(CART_UI);
  RestoreFrontEnd(EV_MAIN_MENU_FADE_DONE);
}

// Runs once the screen is black. The active set is saved before the credits cartridge is added, so
// restoring it later brings back the front end without the credits.
void cMainMenuCartridge::CreditsFadeDone() {
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cartridges.SaveActiveSet(SNAPSHOT_FRONT_END_CARTRIDGES);
  cFont::RecreateAll();
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideAllMenus();
  // Its Load runs now; it is shown from the next queue pass.
  if (credits) cartridges.Add(credits.get(), CART_ENDING_TITRES2);
  Post(EV_ACTIVATE_CREDITS).NextPass();
}

// The credits are deactivated before the front end returns and removed from the manager after it.
// The cartridge object itself stays with this class, and CreditsFadeDone adds it again the next
// time.
void cMainMenuCartridge::LeaveCredits() {
  PlayMenuMood();
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cartridges.Deactivate(CART_ENDING_TITRES2);
  RestoreFrontEnd(EV_CREDITS_FADE_BACK_DONE);
  cartridges.Remove(CART_ENDING_TITRES2);
}

// Sets both boxes on each call, so one is ticked and the other is not. Clicking the ticked box
// unticks it for a moment; this ticks it again, without a sound.
void cMainMenuCartridge::SetDifficultyChoice(bool first, bool playSound) {
  if (playSound) PlayFromStart(SND_DIFFICULTY_CLICK, 1.0f);
  if (cCheckbox* a = Choice(kFirstChoice)) a->SetChecked(first);
  if (cCheckbox* b = Choice(kSecondChoice)) b->SetChecked(!first);
}

// Each step of the road is an event that starts the next. Into the game: EV_PLAY, the fade,
// EV_GAME_FADE_DONE, EV_ENTER_GAME. Back: EV_RETURN_TO_MAIN_MENU, EV_BACK_IN_MAIN_MENU, the fade,
// EV_MAIN_MENU_FADE_DONE. The credits follow the same pattern with their own events. Returns false
// for an id that isn't handled here.
bool cMainMenuCartridge::OnPlayFlowEvent(int id, void* extraData, int extraDesc) {
  cGUIManager* gui = cGUIManager::GetInstance();
  switch (id) {
    case EV_PLAY:
      Play(extraData, extraDesc);
      return true;
    case EV_OPEN_DIFFICULTY:
      SetDifficultyChoice(true, false);
      Post(cDialogService::EV_OPEN_DIALOG).Desc(MENU_DIFFICULTY);
      return true;
    case EV_DIFFICULTY_1_CLICKED:
    case EV_DIFFICULTY_2_CLICKED: {
      // The box has toggled itself already: checked now means it was not
      // the choice before, and only a change of choice clicks.
      const bool first = id == EV_DIFFICULTY_1_CLICKED;
      cCheckbox* clicked = Choice(first ? kFirstChoice : kSecondChoice);
      SetDifficultyChoice(first, clicked != nullptr && clicked->IsChecked());
      return true;
    }
    case EV_DIFFICULTY_PLAY:
      Post(EV_PLAY_CLOSE_SOUND);
      // The dialog is left open on purpose: Play takes a shown dialog as the sign that the choice
      // has been made.
      Post(EV_PLAY).Data(extraData).Desc(extraDesc);
      return true;
    case EV_DIFFICULTY_CLOSED:
      // Leaving the dialog takes the choice back, so the next EV_PLAY asks again.
      if (cPlayerProfile* profile = CurrentProfile()) profile->gameDifficulty = 0;
      Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_DIFFICULTY);
      Post(EV_PLAY_CLOSE_SOUND);
      return true;
    case EV_GAME_FADE_DONE:
      // Must come before EV_ENTER_GAME, which changes the active cartridges.
      cCartridgeManager::GetInstance().SaveActiveSet(SNAPSHOT_FRONT_END_CARTRIDGES);
      OnEvent(EV_ENTER_GAME, nullptr, -1);
      return true;
    case EV_ENTER_GAME:
      EnterGame();
      return true;
    case EV_RETURN_TO_MAIN_MENU:
      Post(EV_BACK_IN_MAIN_MENU).NextPass();
      Post(EV_RESTORE_CURSOR_OPACITY).Desc(0);
      if (gui != nullptr) gui->HideMenu(MENU_DIFFICULTY);
      return true;
    case EV_BACK_IN_MAIN_MENU:
      BackInMainMenu();
      return true;
    case EV_MAIN_MENU_FADE_DONE:
    case EV_CREDITS_FADE_BACK_DONE:
      if (gui != nullptr) {
        // The splash can go only now: hidden earlier, it would take the cover away in the middle
        // of the fade.
        gui->HideMenu(MENU_SPLASH);
        gui->HideMenu(MENU_DIFFICULTY);
      }
      return true;
    case EV_UNLOAD_SCENES:
      // Unloading the scenes also saves the profile.
      if (auto* host = dynamic_cast<cEntryCartridge*>(cCartridgeManager::GetInstance().Find(CART_ENTRY))) {
        host->UnloadAllScenes();
      }
      return true;
    case EV_OPEN_GAME_DONE_NOTICE:
      Post(EV_PLAY_OPEN_SOUND);
      if (gui != nullptr) gui->ShowMenu(MENU_GAME_DONE_NOTICE, false, false);
      return true;
    case EV_CLOSE_GAME_DONE_NOTICE:
      if (gui != nullptr) gui->HideMenu(MENU_GAME_DONE_NOTICE);
      Post(EV_PLAY_CLOSE_SOUND);
      return true;
    case EV_BONUS_CHAPTER_CLICKED: {
      const cPlayerProfile* profile = CurrentProfile();
      // Index 0 shows the locked notice. Index 1 goes on to Play and starts the game; index 2 goes
      // there too but ends at the notice of the finished game.
      if (profile != nullptr && profile->chapterindex > 0) {
        OnEvent(EV_PLAY, nullptr, -1);
        return true;
      }
      if (gui != nullptr) gui->ShowMenu(cDialogService::MENU_BONUS_NOTICE, false, false);
      PlayFromStart(SND_BONUS_LOCKED, 1.0f);
      return true;
    }
    case cDialogService::EV_CLOSE_BONUS_NOTICE:
      Post(EV_PLAY_CLOSE_SOUND);
      if (gui != nullptr) gui->HideMenu(cDialogService::MENU_BONUS_NOTICE);
      return true;
    case EV_CREDITS_CLICKED:
      Post(EV_PLAY_OPEN_SOUND);
      Post(EV_START_CREDITS);
      return true;
    case EV_START_CREDITS:
      // The same preparation as in Play, in the same order: the splash is shown before the menus
      // are saved, because LeaveCredits restores that snapshot.
      game.UnloadAllScenes();
      if (gui != nullptr) {
        gui->HideMenu(MENU_CORRUPTED_NOTICE);
        cSoundEngine::GetInstance().StopMood();
        gui->ShowMenu(MENU_SPLASH, false, false);
        gui->SaveShownMenus(SNAPSHOT_FRONT_END_MENUS);
      }
      FadeCover(0.0f, 1.0f, EV_CREDITS_FADE_DONE);
      return true;
    case EV_CREDITS_FADE_DONE:
      CreditsFadeDone();
      return true;
    case EV_ACTIVATE_CREDITS:
      cCartridgeManager::GetInstance().Activate(CART_ENDING_TITRES2);
      return true;
    case EV_CREDITS_FINISHED:
      Post(EV_LEAVE_CREDITS).NextPass();
      Post(EV_RESTORE_CURSOR_OPACITY).Desc(0);
      if (gui != nullptr) gui->HideMenu(MENU_DIFFICULTY);
      return true;
    case EV_LEAVE_CREDITS:
      LeaveCredits();
      return true;
    case EV_QUIT_CLICKED:
      Post(EV_PLAY_OPEN_SOUND);
      // EV_QUIT_NO disables this menu, so it has to be enabled again before each opening.
      if (cGUIMenu* menu = Menu(MENU_QUIT_CONFIRM)) menu->SetEnabled(true);
      Post(cDialogService::EV_OPEN_DIALOG).Desc(MENU_QUIT_CONFIRM);
      return true;
    case EV_QUIT_NO:
      Post(EV_PLAY_CLOSE_SOUND);
      if (cGUIMenu* menu = Menu(MENU_QUIT_CONFIRM)) menu->SetEnabled(false);
      Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_QUIT_CONFIRM);
      return true;
    case EV_QUIT_YES:
      Post(EV_PLAY_CLOSE_SOUND);
      // The confirmation passes through EV_QUIT_CONFIRMED and EV_QUIT_NOW by direct calls; only
      // the final EV_QUIT_REQUEST is posted, behind the closing sound.
      OnEvent(EV_QUIT_CONFIRMED, nullptr, -1);
      return true;
    case EV_QUIT_CONFIRMED:
      OnEvent(EV_QUIT_NOW, nullptr, -1);
      return true;
    case EV_QUIT_NOW:
      Post(EV_QUIT_REQUEST);
      return true;
    default:
      return false;
  }
}
