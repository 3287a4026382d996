/*
 * Builds the loading menu with most of its components at zero alpha, then brings them in by a
 * chain of delayed events in which each stage posts the next. Stage pictures and drops are
 * animated windows described by one table; the others are still pictures. A progress event breaks
 * out of that chain: it steps the animations, sets the bar and draws and presents a whole frame
 * itself. The chain and the progress path share dropsStarted, so the second drops start once per
 * Load. Load must come first, since it creates the menu and resets that state.
 */
#include "game/frontend/cIRCartridge.h"

#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cEventManager.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/iScreenMetrics.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/render/cTexture.h"

namespace {

// Components of the loading menu in drawing order.
constexpr int kComponents[] = {0, 1, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 9997, 9998, 9999};
// These ids tie the tables together: kComponents creates them, kAnimations is searched by them and
// the events fade them. The second drops are addressed as the range kFirstDDrop to kLastDDrop, so
// their ids must stay contiguous.
enum : int { kBack = 0, kFade0 = 1, kStage1 = 10, kDrop0 = 11, kDrop1 = 12, kStage2 = 20, kFirstDDrop = 21,
             kLastDDrop = 30, kDecay = 40, kEyelids = 9997, kBarEmpty = 9998, kBarFill = 9999 };
constexpr int kFormatA8R8G8B8 = 21;
constexpr int kSound = 47;  // the loading screen's sound
constexpr float kStep = 0.04f;  // step interval of every fade of this screen


// One animated component, keyed by id. A component without a row here becomes a still window.
struct cAnimation {
  int id;
  const wchar_t* file;
  int cellWidth;  // 0: an atlas
  float duration;  // <= 0: the stage animation
  bool loop;
  float x, y;      // centre, or the top-left for the atlas
};
// clang-format off
constexpr cAnimation kAnimations[] = {
  {10, L"data/branding/a0.png", 128, 0.0f, false, 0.1105f, -0.1526f},
  {11, L"data/branding/drop0.png", 16, 2.0f, true, 0.0759f, -0.4774f},
  {12, L"data/branding/drop1.png", 16, 2.3f, true, 0.1286f, -0.4413f},
  {20, L"data/branding/a1.png", 0, 0.0f, false, -0.3736f, 0.2654f},
  {21, L"data/branding/ddrop0.png", 16, 2.0f, true, -0.1376f, -0.4022f},
  {22, L"data/branding/ddrop1.png", 16, 2.4f, true, -0.1135f, -0.4353f},
  {23, L"data/branding/ddrop2.png", 8, 2.7f, true, -0.094f, -0.4533f},
  {24, L"data/branding/ddrop3.png", 8, 2.3f, true, -0.0849f, -0.4638f},
  {25, L"data/branding/ddrop4.png", 8, 2.4f, true, -0.0579f, -0.4834f},
  {26, L"data/branding/ddrop5.png", 8, 2.0f, true, -0.0383f, -0.4999f},
  {27, L"data/branding/ddrop6.png", 8, 2.1f, true, 0.0849f, -0.4774f},
  {28, L"data/branding/ddrop7.png", 8, 2.2f, true, 0.1496f, -0.4202f},
  {29, L"data/branding/ddrop8.png", 8, 2.3f, true, 0.1571f, -0.4142f},
  {30, L"data/branding/ddrop9.png", 8, 2.5f, true, 0.1706f, -0.3977f},
};
// clang-format on

// A component of the loading menu on the GUI manager (null on a stand-in GUI).
iGUIComponent* LoadingComponent(int id) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui != nullptr ? gui->GetMenu(MENU_LOADING) : nullptr;
  return menu != nullptr ? menu->GetComponent(id) : nullptr;
}

// The main loop stands still while the main menu loads: each progress step
// moves the animations and the fades on by one frame.
void StepAnimations() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui != nullptr ? gui->GetMenu(MENU_LOADING) : nullptr;
  if (menu == nullptr) return;
  for (int i = 0; i < menu->GetComponentCount(); ++i) {
    iGUIComponent* c = menu->GetComponentAt(i);
    if (c == nullptr) continue;
    c->Update();
    // A component without a transform has no fade to move on, hence the null test.
    if (cGUITransform* tweens = c->PeekTransform()) tweens->Update();
  }
}

void Restart(int component) { FrameworkGui().RestartAnimation(MENU_LOADING, component); }

// Starts from zero alpha whatever the current value is. The -1 means that no event is sent at the
// end.
void FadeIn(int component, float seconds) {
  FrameworkGui().Fade(MENU_LOADING, component, 0.0f, 1.0f, seconds, -1, 0, kStep);
}

}  // namespace

float cIRCartridge::BarEndForStep(int step) {
  // The casts keep the division from truncating to 0 for each step below 119. Step 60 gives 0.05 +
  // 0.91 * 60 / 119, about 0.51. Nothing is clamped, so a step above 119 ends beyond kBarEnd.
  const float p = static_cast<float>(step) / static_cast<float>(kFullStep);
  return kBarStart + (kBarEnd - kBarStart) * p;
}

void cIRCartridge::Load() {
  iFrameworkGui& gui = FrameworkGui();
  gui.CreateMenu(MENU_LOADING);
  for (int id : kComponents) {
    if (id == kBack) {
      // The background gets its full size here because its picture is given later with ownSize
      // false, which leaves the window's size and place alone.
      AddDesignWindow(kBack, nullptr, 0, 0, 0, 1024, 1024);
    } else if (!AddAnimation(id)) {
      gui.AddPlainWindow(MENU_LOADING, id);
    }
    // The background and the eyelids show from the start; the rest wait for an event to fade them
    // in or, for the bar's filling, for the first progress step.
    gui.SetAlpha(MENU_LOADING, id, id == kBack || id == kEyelids ? 1.0f : 0.0f);
  }
  // Still pictures; the animated stages and drops keep plain windows.
  GivePicture(kBack, L"data/branding/game_back.jpg", false, 0.0f, 0.0f);
  gui.SetTextureFilter(MENU_LOADING, kBack, 2);
  GivePicture(kFade0, L"data/branding/fade0.png", true, 0.0068f, 0.0338f);
  GivePicture(kDecay, L"data/branding/decay_base.png", true, 0.0218f, 0.0398f);
  GivePicture(kEyelids, L"data/branding/eyelids.png", true, 0.0068f, 0.0985f);
  GivePicture(kBarEmpty, L"data/branding/loading.png", true, 0.0444f, -0.4698f);
  // The empty bar shows faintly under its filling.
  if (iGUIComponent* empty = LoadingComponent(kBarEmpty)) empty->PushAlphaModifier(0.4f);
  GivePicture(kBarFill, L"data/branding/loading.png", true, 0.0444f, -0.4698f);
  if (GetScreenMetrics().IsWidescreen()) AddWidescreenBars();
  cSoundEngine::GetInstance().LoadSound(L"data/audio/sfx/47.ogg", kSound, true, false);
  // A second Load must start afresh: with dropsStarted still true, the second drops would stay
  // invisible.
  dropsStarted = false;
  barFill = kBarStart;
  progressFrames = 0;
}

// A window placed and sized in design pixels (y down from the design area's
// top-left).
void cIRCartridge::AddDesignWindow(int componentId, cTexture* texture, int group, int x, int y, int width,
                                   int height) {
  Vec2 topLeft;
  // The position and the size need separate conversions: one maps a point of the design area, the
  // other a plain extent.
  VirtualToWorld(&topLeft, x, y);
  Vec2 size;
  PixelsToWorldSize(&size, width, height);
  FrameworkGui().AddWindow(MENU_LOADING, componentId, texture, group, topLeft.x, topLeft.y, size.x, size.y);
}

// The sides of a wide screen: the bar picture left and (mirrored) right of
// the design area, black strips along its top and bottom edges.
void cIRCartridge::AddWidescreenBars() {
  constexpr int kBarGroup = 10000;
  constexpr const wchar_t* kBar = L"data/common/bar.jpg";
  textures.Load(kBar, kFormatA8R8G8B8);
  cTexture* bar = textures.Find(kBar);
  iFrameworkGui& gui = FrameworkGui();
  // The side pictures cover x -256 to 0 and 1024 to 1280, next to the 1024 wide design area. The
  // strips below lie just outside its height, at y -16 to 0 and 768 to 784.
  AddDesignWindow(661, bar, kBarGroup, -256, 0, 256, 1024);
  AddDesignWindow(662, bar, kBarGroup, 1024, 0, 256, 1024);
  gui.MirrorHorizontally(MENU_LOADING, 662);
  AddDesignWindow(663, nullptr, kBarGroup, -128, -16, 1600, 16);
  AddDesignWindow(664, nullptr, kBarGroup, -128, 768, 1600, 16);
  for (int id : {663, 664}) gui.SetColor(MENU_LOADING, id, 0.0f, 0.0f, 0.0f);
}

void cIRCartridge::Activate() {
  FrameworkGui().ShowMenu(MENU_LOADING, false, false);
  Post(EV_HIDE_CURSOR_SPRITE);
}

void cIRCartridge::Deactivate() {
  FrameworkGui().HideMenu(MENU_LOADING);
  Post(EV_SHOW_CURSOR_SPRITE);
}

// The stage pictures and drops; false for a still component.
bool cIRCartridge::AddAnimation(int componentId) {
  for (const cAnimation& a : kAnimations) {
    if (a.id != componentId) continue;
    const bool atlas = a.cellWidth == 0;
    std::wstring description;
    if (atlas) {
      description = a.file;
      // The atlas description has the picture's name with another ending: a1.png gives a1.xml.
      // This replaces exactly three characters, so an atlas file needs a three-letter extension.
      description.replace(description.size() - 3, 3, L"xml");
    }
    textures.Load(a.file, kFormatA8R8G8B8, atlas ? description.c_str() : nullptr);
    cTexture* texture = textures.Find(a.file);
    iFrameworkGui& gui = FrameworkGui();
    // A stage animation has duration 0 in the table and takes stageAnimation, which is also the
    // delay before its drops. Changing that field therefore moves both together.
    gui.AddAnimatedWindow(MENU_LOADING, componentId, texture == GetNullTexture() ? nullptr : texture, a.cellWidth,
                          256, a.duration > 0.0f ? a.duration : stageAnimation, a.loop);
    if (atlas) {
      gui.SetTopLeft(MENU_LOADING, componentId, a.x, a.y);
    } else {
      gui.SetCenter(MENU_LOADING, componentId, a.x, a.y);
    }
    // Looping drops are ended here and set going by Restart when their stage comes.
    if (a.loop) gui.FinishAnimation(MENU_LOADING, componentId);
    return true;
  }
  return false;
}

// A missing or broken picture is logged by the list and leaves the window
// plain, so the screen still runs.
void cIRCartridge::GivePicture(int componentId, const wchar_t* file, bool ownSize, float x, float y) {
  textures.Load(file, kFormatA8R8G8B8);
  cTexture* texture = textures.Find(file);
  // Returning before SetCenter means that a window without its picture is not moved either.
  if (texture == GetNullTexture()) return;
  iFrameworkGui& gui = FrameworkGui();
  gui.SetWindowTexture(MENU_LOADING, componentId, texture, ownSize);
  if (ownSize) gui.SetCenter(MENU_LOADING, componentId, x, y);
}

void cIRCartridge::Unload() {
  textures.ReleaseAll();
  FrameworkGui().QueueDeleteMenu(MENU_LOADING);
  cSoundEngine::GetInstance().UnloadSound(kSound);
}

// Goes through the menu by index, not by kComponents, so the widescreen bars fade too. Each fade
// starts from the component's present alpha, which avoids a jump when a fade-in is still under
// way. With no components, nothing carries endEvent.
int cIRCartridge::FadeOutAll(float seconds, int endEvent) {
  iFrameworkGui& gui = FrameworkGui();
  const int count = gui.GetComponentCount(MENU_LOADING);
  for (int i = 0; i < count; ++i) {
    const int id = gui.GetComponentIdAt(MENU_LOADING, i);
    gui.Fade(MENU_LOADING, id, gui.GetAlpha(MENU_LOADING, id), 0.0f, seconds, i == 0 ? endEvent : -1, 0, 0.0f);
  }
  return count;
}

void cIRCartridge::StartSecondDrops() {
  // Both the delayed event and the first progress step lead here; the second caller must not
  // restart drops that are already running.
  if (dropsStarted) return;
  dropsStarted = true;
  for (int id = kFirstDDrop; id <= kLastDDrop; ++id) {
    FadeIn(id, 0.0f);
    Restart(id);
  }
}

// Draws one complete frame for a progress step.
void cIRCartridge::ShowProgress(int step) {
  if (!dropsStarted) {
    // The drops may still be waiting in the event queue, which the main loop does not serve during
    // the load. The queued event is dropped and its work done now.
    cEventManager::GetInstance().CancelQueued(EV_LOADING_STAGE_2_DROPS);
    StartSecondDrops();
  }
  StepAnimations();
  barFill = BarEndForStep(step);
  iFrameworkGui& gui = FrameworkGui();
  gui.SetAlpha(MENU_LOADING, kBarFill, 1.0f);
  // The filling is the same picture as the empty bar, cut to the part from kBarStart to barFill.
  gui.SetHorizontalSlice(MENU_LOADING, kBarFill, kBarEmpty, kBarStart, barFill);

  // The main loop waits while the main menu loads: this frame is drawn here.
  iFrameworkGraphics& graphics = FrameworkGraphics();
  // A failed graphics call is logged and the frame goes on, so the later restoring and presenting
  // calls are still made.
  auto check = [](bool ok) {
    if (!ok) LOG_ERROR_EVENTS();
  };
  check(graphics.BeginScene());
  const bool scaled = graphics.IsScaledMode();
  // In scaled mode the menu is drawn into a separate target and stretched afterwards. The back
  // buffer must be saved before the target is switched, and the portrait clear has to come before
  // that too. The common Clear below then applies to the scale target.
  if (scaled) {
    if (graphics.IsPortraitDisplay()) check(graphics.ClearPortraitBackBuffer());
    check(graphics.SaveBackBuffer());
    check(graphics.SetScaleTarget());
  }
  check(graphics.Clear());
  gui.Render();
  gui.EndRender();
  if (scaled) {
    check(graphics.StretchScaleToBackBuffer(graphics.IsPortraitDisplay()));
    check(graphics.RestoreBackBuffer());
  }
  check(graphics.EndScene());
  check(graphics.Present());
  ++progressFrames;
}

// With the default delays, stage 1 comes 0.8 s after the start, stage 2 at 0.8 + 0.85 = 1.65 s,
// the first drops at 0.8 + 1.2 = 2.0 s and the second drops at 1.65 + 1.2 = 2.85 s. That is just
// inside the 3.0 s of GetHoldTime, before the main menu's load blocks the loop.
void cIRCartridge::OnEvent(int id, void*, int extraDesc) {
  iFrameworkGui& gui = FrameworkGui();
  switch (id) {
    case EV_START_LOADING_SCREEN:
      // Stopping first makes a repeated start event begin the sound anew.
      cSoundEngine::GetInstance().StopSound(kSound, 0.0f);
      cSoundEngine::GetInstance().PlaySound(kSound, 1.0f, 0.0f, 0.0f, 0, false);
      Post(EV_LOADING_STAGE_1).After(firstStageDelay);
      gui.Fade(MENU_LOADING, kBarEmpty, 0.0f, 1.0f, 3.0f, -1, 0, kStep);
      break;
    case EV_LOADING_STAGE_1:
      FadeIn(kFade0, stageFade);
      FadeIn(kStage1, stageFade);
      Restart(kStage1);
      Post(EV_LOADING_STAGE_2).After(secondStageDelay);
      Post(EV_LOADING_STAGE_1_DROPS).After(stageAnimation);
      break;
    case EV_LOADING_STAGE_1_DROPS:
      FadeIn(kDrop0, 0.0f);
      FadeIn(kDrop1, 0.0f);
      Restart(kDrop0);
      Restart(kDrop1);
      break;
    case EV_LOADING_STAGE_2:
      FadeIn(kStage2, stageFade);
      Restart(kStage2);
      Post(EV_LOADING_STAGE_2_DROPS).After(stageAnimation);
      break;
    case EV_LOADING_STAGE_2_DROPS:
      StartSecondDrops();
      break;
    case EV_LOADING_LAST_STEP:
      Post(EV_LOADING_DECAY);
      break;
    case EV_LOADING_DECAY:
      // The fade takes 2.0 s, which fits into the 3.5 s of GetEndHoldTime after the last step.
      FadeIn(kDecay, lastPictureFade);
      break;
    case EV_LOADING_PROGRESS:
      ShowProgress(extraDesc);
      break;
    default:
      break;
  }
}
