/*
 * Drives the main loop: a tick deals with a pending pause, a lost device or a mode switch and
 * then, once the frame interval has passed, updates and draws one frame. A listener hands events
 * to OnEvent, which forwards them and then runs the switch that leads from the splash screen
 * through the loading screen to the main menu and answers pause, save and option events. Some
 * requests only set a flag, such as captureRequested or pausePending, that a later Tick or
 * DrawFrame consumes. Init brings up graphics, sound and the listener before the cartridges.
 */
#include "engine/core/cFramework.h"

#include <algorithm>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkLog.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/SaveNotices.h"
#include "engine/core/Utils.h"
#include "engine/core/cApplication.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cIniFileWriter.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "platform/system/Clock.h"
#include "platform/video/FrameRing.h"

namespace {

cFramework* g_framework = nullptr;
// Set by DestroyInstance so that a late GetInstance returns null and does not build a second
// framework.
bool g_destroyed = false;



float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// A plain function, so that the same address can be added and removed as listener. Events that
// arrive once the framework is destroyed are dropped here.
void FrameworkEventListener(int id, void* extraData, int extraDesc) {
  if (cFramework* framework = cFramework::GetInstance()) framework->OnEvent(id, extraData, extraDesc);
}

// Builds the framework on first use. After DestroyInstance the result is null until
// AllowNewInstance is called, so callers must test it.
cFramework* cFramework::GetInstance() {
  if (g_framework == nullptr && !g_destroyed) g_framework = new cFramework();
  return g_framework;
}

// The flag is set and the pointer cleared before the delete, so that code reached from the
// destructor gets null from GetInstance and not a half-destroyed object.
void cFramework::DestroyInstance() {
  if (g_framework == nullptr) return;
  g_destroyed = true;
  cFramework* framework = g_framework;
  framework->destroyed = true;
  g_framework = nullptr;
  delete framework;
}

// Does nothing while an instance exists.
void cFramework::AllowNewInstance() {
  if (g_framework == nullptr) g_destroyed = false;
}

cFramework::cFramework() : frontEnd(MakeFrameworkFrontEnd()) {}

// The listener goes first so that no event reaches a framework being torn down. The cartridges go
// while GUI, sound and graphics are still up, and the graphics object outlasts the other two.
cFramework::~cFramework() {
  cEventManager::GetInstance().RemoveListener(FrameworkEventListener);
  cCartridgeManager::DestroyInstance();
  FrameworkGraphics().ReleaseAllResources();
  FrameworkGui().Destroy();
  FrameworkSound().Destroy();
  FrameworkGraphics().Destroy();
  plat::FrameRing::ReleaseKeptRing();  // the last clip's frames, kept for the next
  // The members go in reverse order after this body.
}

// ---------------------------------------------------------------- start-up

int cFramework::Init(plat::iWindow* window, bool windowed) {
  // The cartridges come last because starting them applies the volumes to the sound and activates
  // the first screens. The result is 0 on every path.
  InitGraphics(window, windowed);
  InitSound();
  InitEvents();
  StartCartridges();
  return 0;
}

void cFramework::InitGraphics(plat::iWindow* window, bool windowed) { FrameworkGraphics().Init(window, !windowed); }

void cFramework::InitSound() { FrameworkSound().Init(1); }

void cFramework::InitEvents() {
  cEventManager& events = cEventManager::GetInstance();
  events.RemoveListener(FrameworkEventListener);  // one listener, also when started again
  events.AddListener(FrameworkEventListener);
}

// Clamps the options in place, so the stored values are corrected too: a scorevol of 1.7 becomes
// 1.0 in the options and in the sound.
void cFramework::ApplyVolumes() {
  cFrameworkOptions& options = FrameworkProfiles().GlobalOptions();
  options.scorevol = Clamp01(options.scorevol);
  options.envvol = Clamp01(options.envvol);
  options.sfxvol = Clamp01(options.sfxvol);
  options.vovol = Clamp01(options.vovol);
  iFrameworkSound& sound = FrameworkSound();
  sound.SetMusicVolume(options.scorevol);
  sound.SetAmbienceVolume(options.envvol);
  sound.SetEffectsVolume(options.sfxvol);
  sound.SetVoiceVolume(options.vovol);
}

// Without a front end only the volumes are applied. CART_IR is added but not activated here;
// EV_LEAVE_SPLASH or EV_SPLASH_COVERED does that later.
void cFramework::StartCartridges() {
  ApplyVolumes();
  if (!frontEnd) return;
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cartridges.Add(frontEnd->Cursor(), CART_CUSTOM_MOUSE);
  cartridges.Activate(CART_CUSTOM_MOUSE);
  cartridges.Add(frontEnd->LoadingScreen(), CART_IR);
  cartridges.Add(frontEnd->SplashScreen(), CART_SPLASH_SCREEN);
  cartridges.Activate(CART_SPLASH_SCREEN);
}

// ---------------------------------------------------------------- the tick

void cFramework::Pause() {
  // Leaves the paused member alone: it belongs to the pause notice, while a pause by
  // EV_PAUSE_REQUEST is marked by pausedByMove.
  iFrameworkSound& sound = FrameworkSound();
  sound.SuspendAll(true);
  cTimer::SetFrozenKinds(true, 0, 0);
  FrameworkGraphics().PauseAllResources();
  Post(EV_GAME_PAUSED);
}

// The resume by EV_RESUME_REQUEST passes true for resync; the click that ends the pause notice
// passes false.
void cFramework::Resume(bool resync) {
  FrameworkSound().SuspendAll(false);
  cTimer::SetFrozenKinds(false, 0, 1);
  if (resync) cTimer::ResyncAll();
  FrameworkGraphics().ResumeAllResources();
  Post(EV_GAME_RESUMED);
}

int cFramework::Tick() {
  iFrameworkGraphics& graphics = FrameworkGraphics();
  // EV_APP_DEACTIVATED only sets the flag. One more update runs here before the timers freeze,
  // after the event has placed the notice's controls.
  if (pausePending) {
    Update();
    Pause();
    pausePending = false;
  }
  if (deviceLost || !appActive) {
    // One save per spell of inactivity or device loss: two seconds away is about 40 ticks of 50 ms
    // but a single EV_SAVE. The first tick with both conditions gone arms it again.
    if (!savePosted) {
      savePosted = true;
      Post(EV_SAVE);
    }
    // On the headless backend this moves the virtual clock instead of waiting.
    plat::GetClock().Sleep(50);
  } else {
    savePosted = false;
  }
  if (fullscreenToggleRequested) {
    presentFailures = 0;
    toggling = true;
    fullscreenToggleRequested = false;
    // Not forced: a window the desktop cannot hold stays full screen, as
    // the options dialog refuses it with its warning, so that both switches
    // agree.
    graphics.ToggleFullscreen(false);
    graphics.ResetSpriteStateCache();
    Post(EV_DISPLAY_MODE_CHANGED);
    // StoreOptions reads the mode back from the graphics, so a refused switch is stored as the
    // mode that stayed.
    Post(EV_STORE_OPTIONS);
  }
  // Read after the switch above, so that a device lost by it is noticed in this same tick.
  const iFrameworkGraphics::eCooperation cooperation = graphics.TestCooperativeLevel();
  // A skip request ends this tick without a frame; the next one waits 50 ms and then resets the
  // device if it answers as not lost.
  if (cooperation == iFrameworkGraphics::eCooperation::Lost || skipFrameRequested) {
    skipFrameRequested = false;
    deviceLost = true;
    return 0;
  }
  // A skip request (a display change, presents that keep failing) marks the
  // device lost although it may go on answering that all is well: such a
  // device is reset as one that asks for it, so that the tick leaves its
  // 50 ms waits at once instead of keeping them for the rest of the run.
  if (deviceLost && cooperation != iFrameworkGraphics::eCooperation::Lost) {
    // On failure deviceLost stays set, so a later tick tries the reset again.
    if (graphics.ResetDevice()) {
      deviceLost = false;
    } else {
      LogErrorWithEvents(framework_log::kResetFailed);
    }
    graphics.ResetSpriteStateCache();
    cTimer::ResyncAll();
    presentFailures = 0;
  }
  frameTimer.Update();
  // The interval starts over from the reset, so time beyond it is not carried on: at 0.013 s
  // against an interval of 0.010 s, the extra 0.003 s is dropped.
  if (frameTimer.GetTime() >= frameInterval) {
    frameTimer.Reset();
    Update();
    DrawFrame();
    // DrawFrame zeroes the counter when it gives up on presenting, so the request is what tells
    // that case from a good frame. The next tick consumes it.
    if (presentFailures == 0 && skipFrameRequested) return 0;  // more than five failed presents
  }
  if (graphics.TestCooperativeLevel() == iFrameworkGraphics::eCooperation::Lost) deviceLost = true;
  return 0;
}

// Renders into the scale target in scaled mode, into the transition target when a capture is
// wanted, and otherwise straight to the back buffer.
void cFramework::DrawFrame() {
  iFrameworkGraphics& graphics = FrameworkGraphics();
  cFrameworkOptions& options = FrameworkProfiles().GlobalOptions();
  using namespace framework_log;
  // Failures are logged and the frame goes on; with no early return, EndScene and Present run even
  // after a failed step.
  auto check = [](bool ok, const cLogLine& at) {
    if (!ok) LogErrorWithEvents(at);
  };
  check(graphics.BeginScene(), kBeginScene);
  const bool scaled = graphics.IsScaledMode();
  const bool portrait = options.portrait && graphics.IsPortraitDisplay();
  // A failed call and a call that gives no surface are told apart.
  auto saveBackBuffer = [&](const cLogLine& failed, const cLogLine& none) {
    if (!graphics.SaveBackBuffer()) {
      LogErrorWithEvents(failed);
      return false;
    }
    const bool saved = graphics.HasSavedBackBuffer();
    check(saved, none);
    return saved;
  };
  bool savedBackBuffer = false;
  if (scaled) {
    if (portrait) check(graphics.ClearPortraitBackBuffer(), kClearPortrait);
    // The back buffer must be saved before the target is switched, as RestoreBackBuffer puts it
    // back after the stretch.
    savedBackBuffer = saveBackBuffer(kSaveBackBufferScaled, kNoBackBufferScaled);
    check(graphics.SetScaleTarget(), kSetScaleTarget);
  } else if (captureRequested) {
    savedBackBuffer = saveBackBuffer(kSaveBackBufferCapture, kNoBackBufferCapture);
    check(graphics.SetTransitionTarget(), kSetTransitionTarget);
  }
  check(graphics.Clear(), kClear);
  Render();
  if (scaled) {
    options.cc = true;
    // These events go out on every scaled frame, not only on a mode change, so their handlers must
    // bear repeats.
    Post(EV_STORE_OPTIONS);
    Post(EV_APPLY_CURSOR_OPTION);
    Post(EV_SYNC_CURSOR_CHECKBOX);
    Post(EV_DISABLE_CURSOR_OPTION);
    check(savedBackBuffer, kNoSavedBackBufferScaled);
    // The capture is copied from the scale target, which holds the finished scene at this point.
    // The request is cleared even without a transition target, so it is not retried.
    if (captureRequested) {
      captureRequested = false;
      if (graphics.HasTransitionTarget()) check(graphics.StretchScaleToTransition(), kStretchScaleToTransition);
    }
    check(graphics.StretchScaleToBackBuffer(portrait), portrait ? kStretchScalePortrait : kStretchScale);
    check(graphics.RestoreBackBuffer(), kRestoreBackBufferScaled);
  } else {
    // The scene went into the transition target, so it has to be stretched to the back buffer to
    // be seen in this frame.
    if (captureRequested) {
      check(savedBackBuffer, kNoSavedBackBufferCapture);
      check(graphics.StretchTransitionToBackBuffer(), kStretchTransition);
      captureRequested = false;
      check(graphics.RestoreBackBuffer(), kRestoreBackBufferCapture);
    }
    Post(EV_ENABLE_CURSOR_OPTION);
  }
  check(graphics.EndScene(), kEndScene);
  if (!graphics.Present()) {
    // The sixth failure in a row trips this: five leave the counter at 5, the next makes it 6, and
    // a skip is requested. One good present in between starts the count again.
    if (++presentFailures > 5) {
      presentFailures = 0;
      RequestSkipFrame();
    }
  } else {
    presentFailures = 0;
  }
}

// The order is the stacking: the pause notice covers the other menus and the cursor is drawn over
// both.
void cFramework::Render() {
  iFrameworkGui& gui = FrameworkGui();
  gui.Render();
  if (paused && gui.MenuExists(MENU_PAUSE_NOTICE)) gui.RenderMenu(MENU_PAUSE_NOTICE);
  if (gui.MenuExists(MENU_CURSOR)) gui.RenderMenu(MENU_CURSOR);
  gui.EndRender();
}

void cFramework::Update() {
  // Handlers that run during an update can ask for another one; a nested call is logged and
  // refused.
  if (inUpdate) {
    LogErrorWithEvents(framework_log::kUpdateReentered);
    return;
  }
  inUpdate = true;
  GetParticleTimer().Update();
  GetInterfaceTimer().Update();
  if (!paused) {
    // The click that ends a pause sets this to 4, so four updates route no mouse input and the
    // fifth does again.
    if (mouseHoldOff > 0) {
      --mouseHoldOff;
    } else {
      RouteMouseInput();
    }
  }
  cCartridgeManager::GetInstance().Update();
  iFrameworkGui& gui = FrameworkGui();
  gui.Update();
  if (gui.MenuExists(MENU_CURSOR)) gui.UpdateMenu(MENU_CURSOR);
  FrameworkSound().Update();

  cEventManager& events = cEventManager::GetInstance();
  // The log covers one frame only, so a held button is carried over by posting its down event
  // again. A press in frame 1 is repeated for frame 2 and so on until a frame also logs the
  // release, which gives -1.
  const int left = events.WasPostedThisFrame(EV_MOUSE_LEFT_DOWN) && !events.WasPostedThisFrame(EV_MOUSE_LEFT_UP)
                       ? EV_MOUSE_LEFT_DOWN
                       : -1;
  const int right =
      events.WasPostedThisFrame(EV_MOUSE_RIGHT_DOWN) && !events.WasPostedThisFrame(EV_MOUSE_RIGHT_UP)
          ? EV_MOUSE_RIGHT_DOWN
          : -1;
  // The button states above must be read before the log is cleared, and the repeats posted after
  // it, or they would be lost with the old frame.
  events.ClearFrameLog();
  Post(left);
  Post(right);
  inUpdate = false;
}

// At most one left-button case is handled per update, in the order release, press, hold. Any of
// them returns early and so suppresses hover and the right button: with both buttons held, only
// the left hold is delivered.
void cFramework::RouteMouseInput() {
  cEventManager& events = cEventManager::GetInstance();
  iFrameworkGui& gui = FrameworkGui();
  Vec2 pos;
  GetMouseWorldPos(&pos);
  if (events.WasPostedThisFrame(EV_MOUSE_LEFT_UP)) {
    gui.OnLButtonUp(pos.x, pos.y);
    return;
  }
  // A press also counts as the first hold, so the GUI gets both calls in the same update.
  if (events.WasPostedThisFrame(EV_MOUSE_LEFT_PRESSED)) {
    gui.OnLButtonDown(pos.x, pos.y);
    gui.OnLButtonHeld(pos.x, pos.y);
    if (gui.MenuExists(MENU_CURSOR)) gui.MenuLButtonHeld(MENU_CURSOR, pos.x, pos.y);
    return;
  }
  if (events.WasPostedThisFrame(EV_MOUSE_LEFT_DOWN)) {
    gui.OnLButtonHeld(pos.x, pos.y);
    return;
  }
  gui.OnHover(pos.x, pos.y);
  if (events.WasPostedThisFrame(EV_MOUSE_RIGHT_UP)) {
    gui.OnRButtonUp(pos.x, pos.y);
  } else if (events.WasPostedThisFrame(EV_MOUSE_RIGHT_PRESSED)) {
    gui.OnRButtonDown(pos.x, pos.y);
    gui.OnRButtonHeld(pos.x, pos.y);
  } else if (events.WasPostedThisFrame(EV_MOUSE_RIGHT_DOWN)) {
    gui.OnRButtonHeld(pos.x, pos.y);
  }
}

// ---------------------------------------------------------------- events

void cFramework::OnEvent(int id, void* extraData, int extraDesc) {
  // For typed characters and released keys extraDesc holds the kind of event and id the code: id
  // 65 with EV_CHAR_TYPED reaches the GUI as the letter A, cut to 16 bits. EV_CHAR_TYPED or
  // EV_KEY_UP is then posted as an event of its own. Both are ignored while paused.
  if (extraDesc == EV_CHAR_TYPED && !paused) {
    FrameworkGui().OnChar(static_cast<wchar_t>(static_cast<uint16_t>(id)));
    Post(EV_CHAR_TYPED);
  } else if (extraDesc == EV_KEY_UP && !paused) {
    FrameworkGui().OnKeyUp(id);
    Post(EV_KEY_UP);
  }
  // Cartridges and sound hear the event before the framework acts on it, so a cartridge that the
  // switch removes has still received it.
  cCartridgeManager::GetInstance().BroadcastEvent(id, extraData, extraDesc);
  FrameworkSound().OnEvent(id, extraData, extraDesc);
  HandleFrameworkEvent(id, extraData, extraDesc);
}

// Shows the splash menu in front at full opacity and fades it out over the given seconds,
// uncovering what lies behind. Callers that need no event at the end pass -1.
void cFramework::ShowCover(float seconds, int endEvent, float interval) {
  iFrameworkGui& gui = FrameworkGui();
  gui.ShowMenu(MENU_SPLASH, false, false);
  gui.BringMenuToFront(MENU_SPLASH);
  gui.SetAlpha(MENU_SPLASH, 0, 1.0f);
  gui.Fade(MENU_SPLASH, 0, 1.0f, 0.0f, seconds, endEvent, 0, interval);
}

// The usual start runs EV_SPLASH_FINISHED, EV_SPLASH_HANDOVER, EV_LEAVE_SPLASH, EV_ADD_MAIN_MENU,
// then from EV_MAIN_MENU_LOADED on to EV_ACTIVATE_MAIN_MENU and EV_REMOVE_LOADING_SCREEN.
void cFramework::HandleFrameworkEvent(int id, void*, int extraDesc) {
  cEventManager& events = cEventManager::GetInstance();
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  iFrameworkGui& gui = FrameworkGui();
  switch (id) {
    case EV_PAUSE_REQUEST:
      // If the timers are already frozen, pausedByMove stays unset, so the matching resume request
      // cannot lift a pause that began for another reason.
      if (!cTimer::IsMostlyFrozen()) {
        pausedByMove = true;
        // The request may arrive from inside an update, where a second one would be refused and
        // logged.
        if (!inUpdate) Update();
        Pause();
      }
      break;
    case EV_RESUME_REQUEST:
      if (cTimer::IsMostlyFrozen() && pausedByMove) {
        pausedByMove = false;
        Resume(true);
      }
      break;
    case EV_CAPTURE_FRAME:
      // Without a transition target the request is dropped here, so DrawFrame never switches to a
      // missing target on its account.
      captureRequested = FrameworkGraphics().HasTransitionTarget();
      break;
    case EV_SPLASH_SKIP_ALL:
      // Finish events still in the queue would otherwise start the normal handover as well.
      events.CancelQueued(EV_SPLASH_FINISHED);
      cartridges.Deactivate(CART_SPLASH_SCREEN);
      // The cartridge is only deactivated now; its removal waits for the next pass.
      Post(EV_SPLASH_REMOVE).NextPass();
      break;
    case EV_SPLASH_REMOVE:
      cartridges.Remove(CART_SPLASH_SCREEN);
      ShowCover(1.0f, -1, 0.03f);
      break;
    case EV_SPLASH_COVER:
      events.CancelQueued(EV_SPLASH_FINISHED);
      gui.ShowMenu(MENU_SPLASH, false, false);
      gui.BringMenuToFront(MENU_SPLASH);
      gui.SetAlpha(MENU_SPLASH, 0, 0.0f);
      if (extraDesc <= 0) {
        // From and to are both 0, so this fade changes nothing on screen and serves as a
        // one-second wait before EV_SPLASH_COVERED. A positive extraDesc asks for a duration of 0
        // instead.
        gui.Fade(MENU_SPLASH, 0, 0.0f, 0.0f, 1.0f, EV_SPLASH_COVERED, 0, 0.03f);
      } else {
        gui.Fade(MENU_SPLASH, 0, -1.0f, -1.0f, 0.0f, EV_SPLASH_COVERED, 0, 0.03f);
      }
      break;
    case EV_SPLASH_COVERED:
      // Hiding comes first, so that menus shown by the activation stay visible.
      gui.HideAllMenus();
      cartridges.Activate(CART_IR);
      Post(EV_LOADING_PROGRESS).Desc(0);
      Post(EV_ADD_MAIN_MENU);
      break;
    case EV_MOUSE_LEFT_UP:
      if (paused) {
        mouseHoldOff = 4;
        paused = false;
        Resume(false);
      }
      break;
    case EV_QUIT_REQUEST:
      RequestQuit();
      break;
    case EV_TOGGLE_FULLSCREEN:
      RequestFullscreenToggle();
      break;
    case EV_SAVE:
      SaveSettings();
      break;
    case EV_SPLASH_FINISHED:
      events.CancelQueued(EV_SPLASH_FINISHED);
      cartridges.Deactivate(CART_SPLASH_SCREEN);
      Post(EV_SPLASH_HANDOVER).NextPass();
      break;
    case EV_SPLASH_HANDOVER:
      Post(EV_LEAVE_SPLASH);
      break;
    case EV_APP_DEACTIVATED:
      // Without the notice menu, losing the focus does not pause the game. The paused test keeps a
      // repeated event from queuing a second pause.
      if (gui.MenuExists(MENU_PAUSE_NOTICE) && !paused) {
        paused = true;
        pausePending = true;
        gui.SetCenter(MENU_PAUSE_NOTICE, 1, 0.0f, 0.07f);
        gui.SetCenter(MENU_PAUSE_NOTICE, 2, 0.0f, -0.03f);
      }
      break;
    case EV_LEAVE_SPLASH:
      cartridges.Remove(CART_SPLASH_SCREEN);
      cartridges.Activate(CART_IR);
      Post(EV_START_LOADING_SCREEN).Desc(0);
      ShowCover(1.0f, -1, 0.03f);
      // The hold time delays adding the main menu, which keeps the loading screen up at least that
      // long.
      Post(EV_ADD_MAIN_MENU).Desc(0).After(frontEnd ? frontEnd->GetLoadingHoldTime() : 0.0f);
      break;
    case EV_ADD_MAIN_MENU:
      if (frontEnd) cartridges.Add(frontEnd->MainMenu(), CART_MAIN_MENU);
      break;
    case EV_MAIN_MENU_LOADED:
      Post(EV_ACTIVATE_MAIN_MENU).NextPass();
      cTimer::ResyncAll();
      break;
    case EV_ACTIVATE_MAIN_MENU:
      cartridges.Activate(CART_MAIN_MENU);
      ShowCover(0.75f, -1, 0.0f);
      if (frontEnd) frontEnd->FadeOutLoadingScreen(0.75f, EV_REMOVE_LOADING_SCREEN);
      // ShowCover has just put the splash menu in front, so the loading menu is raised after it to
      // lie on top while it fades.
      gui.ShowMenu(MENU_LOADING, false, false);
      gui.BringMenuToFront(MENU_LOADING);
      break;
    case EV_REMOVE_LOADING_SCREEN:
      gui.HideMenu(MENU_SPLASH);
      cartridges.Deactivate(CART_IR);
      gui.HideMenu(MENU_SPLASH);
      cartridges.Remove(CART_IR);
      break;
    case EV_STORE_OPTIONS:
      StoreOptions();
      break;
    case EV_APPLY_OPTIONS: {
      iFrameworkProfiles& profiles = FrameworkProfiles();
      if (!profiles.HasCurrentProfile()) break;
      // The copy must precede ApplyVolumes, which reads the global options.
      profiles.CopyProfileOptionsToGlobal();
      ApplyVolumes();
      // The desired and the actual mode differ.
      if (profiles.GlobalOptions().windowed == FrameworkGraphics().IsFullscreen()) Post(EV_TOGGLE_FULLSCREEN);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------- options and settings

void cFramework::StoreOptions() {
  iFrameworkProfiles& profiles = FrameworkProfiles();
  iFrameworkGraphics& graphics = FrameworkGraphics();
  cFrameworkOptions& options = profiles.GlobalOptions();
  // With no graphics there is no mode to read back: the global options return to their defaults
  // and the profile is left as it was.
  if (!graphics.IsInitialised()) {
    options = cFrameworkOptions();
    return;
  }
  iFrameworkSound& sound = FrameworkSound();
  options.scorevol = sound.GetMusicVolume();
  options.envvol = sound.GetAmbienceVolume();
  options.sfxvol = sound.GetEffectsVolume();
  options.vovol = sound.GetVoiceVolume();
  options.windowed = !graphics.IsFullscreen();
  // The position is taken only in a window, so full screen keeps the last one stored.
  if (options.windowed) graphics.GetWindowTopLeft(options.wndPosX, options.wndPosY);
  if (profiles.HasCurrentProfile()) profiles.CopyGlobalOptionsToProfile();
}

void cFramework::SaveSettings() {
  const std::wstring& path = GetSettingsPath();
  cIniFileWriter writer;
  writer.Open(path.c_str(), false, -1);  // no cipher
  iFrameworkProfiles& profiles = FrameworkProfiles();
  // The file is written anew, so with no current profile the name read earlier is carried over;
  // otherwise it would vanish from the file.
  if (profiles.HasCurrentProfile()) {
    writer.WriteString(L"lastprofile", profiles.GetCurrentProfileName().c_str());
  } else if (const wchar_t* last = GetSettingsTable().Get(L"lastprofile")) {
    writer.WriteString(L"lastprofile", last);
  }
  // A framework started without the start-up (no user folder) keeps no settings.
  if (!writer.Close() && !path.empty()) WarnSettingsNotSaved(path);
  // Can follow the write, since the file holds only the profile name and none of these options.
  StoreOptions();
}

void cFramework::RefreshWindowInfo() {
  if (FrameworkGraphics().IsInitialised()) FrameworkGraphics().RefreshWindowInfo();
}
