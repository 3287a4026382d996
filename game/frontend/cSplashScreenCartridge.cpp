/*
 * Runs the start-up pictures as a chain of events. Load builds one menu holding the screens, fully
 * transparent, and picks their order from the branding files present; Activate posts the first
 * event. From there OnEvent drives each screen in the same way: a fade-in posts its "shown" event,
 * that one posts a delayed "done" event, and "done" starts the fade that leads to the next screen.
 * `screen` names the screen a key or click may cut short, and is -1 while none can be;
 * `nextPicture` tells EV_SPLASH_NEXT where to go.
 */
#include "game/frontend/cSplashScreenCartridge.h"

#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cEventManager.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"
#include "platform/system/Files.h"

namespace {

// Components of the picture menu.
enum : int { kFirst = 0, kLogo = 1, kSecond = 2, kNotice = 3, kHotlink = 4, kWarning = 5 };

std::wstring BrandingFile(const wchar_t* name) { return plat::ProgramFolder() + L"screenbranding/" + name; }

bool BrandingExists(const wchar_t* name) { return plat::FileExists(BrandingFile(name)); }

constexpr int kFormatR5G6B5 = 23;
constexpr int kWarningFont = 11112222;
constexpr int kCentredWrapped = 21;  // DT_CENTER | DT_VCENTER | DT_WORDBREAK
constexpr int kFormatA8R8G8B8 = 21;
constexpr const wchar_t* kLogoAtlas = L"data/branding/devlogo.png";

}  // namespace

void cSplashScreenCartridge::Load() {
  texts.LoadText(L"data/Text/ui.txt", L'^');
  textures.Load(kLogoAtlas, kFormatA8R8G8B8, L"data/branding/devlogo.xml");
  cTexture* logo = textures.Find(kLogoAtlas);
  iFrameworkGui& gui = FrameworkGui();
  gui.CreateMenu(MENU_SPLASH_PICTURES);
  Vec2 designOrigin;
  GetVirtualOriginWorld(&designOrigin);
  Vec2 pictureSize;
  PixelsToWorldSize(&pictureSize, 1024, 1024);
  // The three picture windows lie on top of each other at the same place and size; their alphas
  // decide which one is seen.
  for (int id : {kFirst, kSecond, kNotice}) {
    gui.AddWindow(MENU_SPLASH_PICTURES, id, nullptr, 0, designOrigin.x, designOrigin.y, pictureSize.x,
                  pictureSize.y);
  }

  font = cResourceManager::GetInstance()->CreateFont();
  // AddText below refers to this font by its id, not by the pointer.
  font->Create(kWarningFont, 23, L"Times New Roman", false);
  gui.AddText(MENU_SPLASH_PICTURES, kWarning, kWarningFont, kCentredWrapped, 0.0f, 0.0f, 0.8f, 0.6f, L"notext");
  Vec2 centre;
  VirtualToWorld(&centre, 512, 384);
  gui.SetCenter(MENU_SPLASH_PICTURES, kWarning, centre.x, centre.y);
  const wchar_t* warning = texts.Get(L"audiowarning");
  gui.SetText(MENU_SPLASH_PICTURES, kWarning, warning != nullptr ? warning : L"");
  gui.SetColor(MENU_SPLASH_PICTURES, kWarning, 1.0f, 0.0f, 0.0f);

  // 25, 0..24 and five more 24s, played backwards: it ends on frame 25.
  gui.AddAnimatedWindow(MENU_SPLASH_PICTURES, kLogo, logo == GetNullTexture() ? nullptr : logo, 0, 0, 3.0f, false);
  // 31 entries in all. Read from the back, frame 24 comes six times in a row, then 23 down to 0,
  // then 25.
  std::vector<int> frames{25};
  for (int f = 0; f <= 24; ++f) frames.push_back(f);
  for (int k = 0; k < 5; ++k) frames.push_back(24);
  gui.SetAnimationFrames(MENU_SPLASH_PICTURES, kLogo, frames, true);
  Vec2 snapped;
  SnapToPixel(&snapped, 0.0f, 0.0f);
  gui.SetCenter(MENU_SPLASH_PICTURES, kLogo, snapped.x, snapped.y);

  Vec2 screen;
  GetWorldScreenSize(&screen);
  gui.AddHotlink(MENU_SPLASH_PICTURES, kHotlink, designOrigin.x, designOrigin.y, screen.x, screen.y);
  // ShowScreen later raises the screens one at a time; the hotlink is left out, as it has no
  // picture to hide.
  for (int id : {kFirst, kSecond, kNotice, kWarning, kLogo}) gui.SetAlpha(MENU_SPLASH_PICTURES, id, 0.0f);

  gui.CreateMenu(MENU_SPLASH);
  gui.AddPlainWindow(MENU_SPLASH, 0);

  // The order of the screens follows the branding files present.
  nextPicture = 0;
  // With both files the run is splash1, splash2, logo (nextPicture 2). With only one of them, that
  // one fills the first window and the logo follows (nextPicture 1). With neither, the developer's
  // still picture takes the first window.
  if (BrandingExists(L"splash1.jpg")) {
    GivePicture(kFirst, BrandingFile(L"splash1.jpg"));
    nextPicture = 1;
    if (BrandingExists(L"splash2.jpg")) {
      GivePicture(kSecond, BrandingFile(L"splash2.jpg"));
      nextPicture = 2;
    }
  } else {
    GivePicture(kFirst, BrandingExists(L"splash2.jpg") ? BrandingFile(L"splash2.jpg") : L"data/branding/devlogo.jpg");
    nextPicture = 1;
  }
  hasSoundNotice = BrandingExists(L"audiosplash.jpg");
  if (hasSoundNotice) GivePicture(kNotice, BrandingFile(L"audiosplash.jpg"));
}

// A missing or broken picture is logged by the list and leaves the window
// plain, so the sequence still runs.
void cSplashScreenCartridge::GivePicture(int componentId, const std::wstring& file) {
  textures.Load(file.c_str(), kFormatR5G6B5);
  cTexture* texture = textures.Find(file.c_str());
  if (texture == GetNullTexture()) return;
  FrameworkGui().SetWindowTexture(MENU_SPLASH_PICTURES, componentId, texture, false);
}

void cSplashScreenCartridge::Activate() {
  screen = 0;
  FrameworkGui().ShowMenu(MENU_SPLASH_PICTURES, false, false);
  Post(EV_SPLASH_SHOW_FIRST);
  Post(EV_SET_CURSOR_OPACITY_B).Desc(0);
  skipTimer.Reset();
}

void cSplashScreenCartridge::Deactivate() { FrameworkGui().HideMenu(MENU_SPLASH_PICTURES); }

void cSplashScreenCartridge::Update() {
  // The timer is run only until it reaches the delay; after that the test in Skip stays passed.
  if (skipTimer.GetTime() < skipDelay) skipTimer.Update();
}

void cSplashScreenCartridge::Unload() {
  FrameworkGui().QueueDeleteMenu(MENU_SPLASH_PICTURES);
  texts.Unregister();
  textures.ReleaseAll();
  // The null test covers an Unload without a Load, or a second one.
  if (font != nullptr) cResourceManager::GetInstance()->Remove(font);
  font = nullptr;
}

void cSplashScreenCartridge::ShowScreen(int componentId, int shownEvent) {
  iFrameworkGui& gui = FrameworkGui();
  gui.SetAlpha(MENU_SPLASH_PICTURES, componentId, 0.0f);
  gui.Fade(MENU_SPLASH_PICTURES, componentId, 0.0f, 1.0f, kFade, shownEvent, 0, kInterval);
}

// The event is delayed, not waited for, so a skip can overtake it; the "done" handlers cancel the
// copy still queued.
void cSplashScreenCartridge::HoldThenPost(int doneEvent, float seconds) { Post(doneEvent).After(seconds); }

void cSplashScreenCartridge::Skip() {
  static constexpr int kDoneOfScreen[4] = {EV_SPLASH_FIRST_DONE, EV_SPLASH_LOGO_DONE, EV_SPLASH_SECOND_DONE,
                                           EV_SPLASH_AUDIO_DONE};
  // The range test also guards the table index: during a fade-out `screen` is -1, so further
  // clicks do nothing.
  if (skipTimer.GetTime() < skipDelay || screen < 0 || screen > 3) return;
  // The 1 marks a skip; only the logo's "done" handler looks at it.
  Post(kDoneOfScreen[screen]).Desc(1);
}

void cSplashScreenCartridge::OnEvent(int id, void*, int extraDesc) {
  cEventManager& events = cEventManager::GetInstance();
  iFrameworkGui& gui = FrameworkGui();
  // 13 is Enter and 27 is Escape. Key codes arrive in `id` like event numbers, so extraDesc must
  // confirm that this is a key event.
  const bool key = (id == 13 || id == 27) && (extraDesc == EV_CHAR_TYPED || extraDesc == EV_KEY_UP);
  if (key || id == EV_MOUSE_LEFT_UP) {
    Skip();
    return;
  }
  switch (id) {
    case EV_SPLASH_SHOW_FIRST:
      screen = 0;
      ShowScreen(kFirst, EV_SPLASH_FIRST_SHOWN);
      break;
    case EV_SPLASH_FIRST_SHOWN:
      screen = 0;
      HoldThenPost(EV_SPLASH_FIRST_DONE, kHold);
      break;
    case EV_SPLASH_FIRST_DONE:
      // After a skip the event from the hold may still be waiting; left there, it would start this
      // fade a second time.
      events.CancelQueued(EV_SPLASH_FIRST_DONE);
      screen = -1;
      gui.Fade(MENU_SPLASH_PICTURES, kFirst, -1.0f, 0.0f, kFade, EV_SPLASH_NEXT, 0, kInterval);
      break;
    case EV_SPLASH_NEXT:
      events.ConsumeFromLog(EV_SPLASH_NEXT);
      // Value 2 shows the second picture, whose "done" handler sets 1 and comes back here for the
      // logo.
      if (nextPicture == 1) {
        screen = 1;
        ShowScreen(kLogo, EV_SPLASH_LOGO_SHOWN);
        // The animation was set up in Load, so it is started over to run from the moment the logo
        // appears.
        gui.RestartAnimation(MENU_SPLASH_PICTURES, kLogo);
      } else if (nextPicture == 2) {
        screen = 2;
        ShowScreen(kSecond, EV_SPLASH_SECOND_SHOWN);
      } else {
        LOG_ERROR();
      }
      break;
    case EV_SPLASH_SECOND_SHOWN:
      screen = 2;
      HoldThenPost(EV_SPLASH_SECOND_DONE, kHold);
      break;
    case EV_SPLASH_SECOND_DONE:
      events.CancelQueued(EV_SPLASH_SECOND_DONE);
      screen = -1;
      nextPicture = 1;
      gui.Fade(MENU_SPLASH_PICTURES, kSecond, -1.0f, 0.0f, kFade, EV_SPLASH_NEXT, 0, kInterval);
      break;
    case EV_SPLASH_LOGO_SHOWN:
      screen = 1;
      HoldThenPost(EV_SPLASH_LOGO_DONE, kHold);
      break;
    case EV_SPLASH_LOGO_DONE: {
      const int next = hasSoundNotice ? EV_SPLASH_SHOW_AUDIO : EV_SPLASH_ALL_DONE;
      events.CancelQueued(EV_SPLASH_LOGO_DONE);
      screen = -1;
      // A skipped logo fades to 0; one that ran its full time gets a different fade. Both post
      // `next`, so the chain goes on either way.
      if (extraDesc == 1) {
        gui.Fade(MENU_SPLASH_PICTURES, kLogo, -1.0f, 0.0f, kFade, next, 0, kInterval);
      } else {
        gui.Fade(MENU_SPLASH_PICTURES, kLogo, -1.0f, 1.0f, kFade, next, 121, kInterval);
      }
      break;
    }
    case EV_SPLASH_SHOW_AUDIO:
      events.ConsumeFromLog(EV_SPLASH_SHOW_AUDIO);
      screen = 3;
      ShowScreen(kNotice, EV_SPLASH_AUDIO_SHOWN);
      // Without a sound engine the notice picture is coloured black and serves as the background
      // for the red warning text.
      if (!FrameworkSound().HasEngine()) {
        gui.SetColor(MENU_SPLASH_PICTURES, kNotice, 0.0f, 0.0f, 0.0f);
        gui.Fade(MENU_SPLASH_PICTURES, kWarning, 0.0f, 1.0f, kFade, -1, 0, kInterval);
      }
      break;
    case EV_SPLASH_AUDIO_SHOWN:
      screen = 3;
      // The warning takes longer to read: 2.1 s * 2.25 = 4.725 s.
      HoldThenPost(EV_SPLASH_AUDIO_DONE, FrameworkSound().HasEngine() ? kHold : kHold * 2.25f);
      break;
    case EV_SPLASH_AUDIO_DONE:
      events.CancelQueued(EV_SPLASH_AUDIO_DONE);
      screen = -1;
      gui.Fade(MENU_SPLASH_PICTURES, kNotice, -1.0f, 0.0f, kFade, EV_SPLASH_ALL_DONE, 0, kInterval);
      // Only the notice's fade carries the event that moves the chain on; the warning's passes -1,
      // so the end is not announced twice.
      gui.Fade(MENU_SPLASH_PICTURES, kWarning, -1.0f, 0.0f, kFade, -1, 0, kInterval);
      break;
    case EV_SPLASH_ALL_DONE:
      screen = -1;
      Post(EV_SPLASH_FINISHED).Desc(0).After(0.1f);
      break;
    default:
      break;
  }
}
