/*
 * Plays a timed cutscene over one GUI menu. Load builds the menu's windows, Activate starts the
 * music and posts the first events, and OnEvent carries the script on, as handlers post the next
 * events with delays or hand an end event to a fade. The timed finish and the skip button share
 * one event, so both leave through Finish, the fade to black and End. Update drives only the
 * shine, on its own clocks. The zoom works through the sprite engine's draw range, which outlives
 * the menu, so it has to be set back when the cutscene ends or is unloaded.
 */
#include "game/cutscenes/cHalvickSewerage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

constexpr int kFormatA8R8G8B8 = 21;
constexpr int kLinearFilter = 2;
constexpr const wchar_t* kBackFile = L"data/HalvickSewerage/back0.jpg";
constexpr const wchar_t* kShineFile = L"data/HalvickSewerage/shine.png";
constexpr const wchar_t* kHandFile = L"data/HalvickSewerage/hand_anim.png";
constexpr const wchar_t* kHandAtlas = L"data/HalvickSewerage/hand_anim.xml";
constexpr float kHandSeconds = 2.0f;
constexpr float kShineScale = 2.402f;
constexpr float kShineAlphaModifier = 0.3f;
constexpr float kFlickerStep = 0.04f;
constexpr float kSkipFade = 2.0f;
constexpr float kSkipIn = 1.5f, kSkipOut = 7.0f;
constexpr float kTiltSeconds = 15.0f;
constexpr float kGotoAfterSkip = 0.5f, kGotoAfterEnd = 2.0f;
constexpr int kQuadraticInOut = 104;
// Every own event of the script is cancelled when the cutscene goes.
constexpr int kScriptFirst = 109041, kScriptLast = 109057;

void Configure(iGUIComponent* c) {
  c->SetBillboard(false);
  c->SetTextureFilter(kLinearFilter);
}

}  // namespace

// Looks the component up afresh on each call and gives null when the menu or the component does
// not exist, so callers test the result before using it.
iGUIComponent* cHalvickSewerage::Component(int id) const {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(MENU_HALVICK_SEWERAGE);
  return menu != nullptr ? menu->GetComponent(id) : nullptr;
}

void cHalvickSewerage::Fade(int id, float from, float to, float seconds, int endEvent) {
  if (iGUIComponent* c = Component(id)) c->GetTransform()->Fade(from, to, seconds, endEvent);
}

// The range -100 to -100 takes in neither the picture layer (1000) nor the cover layer (1001), and
// scale 1 with a zero offset moves nothing.
void cHalvickSewerage::SetNeutralDrawRange() {
  cGUIManager::GetInstance()->GetSpriteEngine()->SetDrawRange(-100, -100, 1.0f, Vec2{0, 0});
}

// ---------------------------------------------------------------- load

void cHalvickSewerage::Load() {
  // Set here again, although the header has the same defaults, so that a second Load of the same
  // object starts clean, above all with skipped back to false.
  zoomDuration = 12.0f;
  zoomEndScale = 0.8f;
  fadeInDelay = 1.0f;
  fadeDuration = 1.5f;
  handDelay = 6.0f;
  handHold = 3.0f;
  skipped = false;

  // The pictures are decoded on the picture workers while the texts and
  // the music load.
  cPicturePrefetch ahead({{kBackFile, kFormatA8R8G8B8, {}},
                          {kShineFile, kFormatA8R8G8B8, {}},
                          {kHandFile, kFormatA8R8G8B8, kHandAtlas}});
  texts.emplace();
  texts->LoadText(L"data/HalvickSewerage/text.txt", L'^');
  cSoundEngine::GetInstance().LoadSound(L"data/HalvickSewerage/Sewerage.ogg", SND_SEWERAGE_MUSIC, false, true);
  // Has to come before the Find calls below: the back and shine textures are used there without a
  // null test.
  ahead.LoadAll(textures);

  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(MENU_HALVICK_SEWERAGE);
  Vec2 origin, size;
  GetVirtualOriginWorld(&origin);

  cTexture* back = textures.Find(kBackFile);
  cWindow* backWindow = gui->AddWindow(MENU_HALVICK_SEWERAGE);
  backWindow->Create(kPictureLayer, kBack, back, origin, *back->GetWorldSize(&size));
  Configure(backWindow);

  cAnimatedWindowUV2* hand = gui->AddAnimatedWindowUV2(MENU_HALVICK_SEWERAGE);
  hand->CreateFromAtlas(kPictureLayer, kHand, textures.Find(kHandFile), Vec2{-0.3195f, 0.1932f}, kHandSeconds, 0);
  hand->SetLoop(false);  // stands on its first frame until the hand's event
  Configure(hand);

  cTexture* shine = textures.Find(kShineFile);
  shine->GetWorldSize(&size);
  cWindow* shineWindow = gui->AddWindow(MENU_HALVICK_SEWERAGE);
  shineWindow->Create(kPictureLayer, kShine, shine, origin, {size.x * kShineScale, size.y * kShineScale});
  shineWindow->SetCenter({0.0128f, 0.118f});
  Configure(shineWindow);
  shineWindow->SetBlendMode(false, true, false, false);
  shineWindow->PushAlphaModifier(kShineAlphaModifier);

  cTexture* normal = FindTexture(L"data/ui/csskip0.png");
  normal->GetWorldSize(&size);
  cButton* skip = gui->AddButton(MENU_HALVICK_SEWERAGE);
  // The x of minus half the width centres the button on zero: a width of 0.2 gives -0.1.
  skip->Create(kCoverLayer, kSkipButton, normal, FindTexture(L"data/ui/csskip1.png"),
               FindTexture(L"data/ui/csskip2.png"), {-size.x / 2, -0.5119f + size.y / 2}, size);
  // The same event that the hand's step posts for the timed end; Finish tells the two apart by
  // extraData.
  skip->SetClickEvent(EV_HALVICK_SEWERAGE_FINISH);
  // Disabled and transparent are undone separately: SKIP_ON enables the button, SKIP_IN makes it
  // visible.
  skip->SetEnabled(false);
  skip->SetAlpha(0);

  GetWorldScreenSize(&size);
  cWindow* cover = gui->AddWindow(MENU_HALVICK_SEWERAGE);
  cover->Create(kCoverLayer, kCover, GetNullTexture(), origin, size);
  cover->SetColor(0, 0, 0);
  cover->SetAlpha(1);  // the cutscene opens on black
}

// ---------------------------------------------------------------- script

void cHalvickSewerage::Activate() {
  cSoundEngine::GetInstance().PlayMood(
      cSoundMood(-1, -1, -1, -1, -1, -1, SND_SEWERAGE_MUSIC, SND_MOOD_SETTINGS_SCENE, -1));
  cGUIManager::GetInstance()->ShowMenu(MENU_HALVICK_SEWERAGE, false, false);
  flickerClock.Reset();
  shineStarted = false;
  Post(EV_HALVICK_SEWERAGE_BEGIN);
  // Both delays count from Activate. The button fades in from 1.5 to 3.5 s and out from 7 to 9 s,
  // which is when the timed finish comes (handDelay 6 + handHold 3), so a change to either of
  // those calls for a new kSkipOut.
  Post(EV_HALVICK_SEWERAGE_SKIP_IN).Desc(0).After(kSkipIn);
  Post(EV_HALVICK_SEWERAGE_SKIP_OUT).Desc(0).After(kSkipOut);
}

// Progress above 1 is cut to 1, so a late step cannot carry the scale past zoomEndScale.
float cHalvickSewerage::ZoomScale(float progress) const {
  return Lerp(1.0f, zoomEndScale, Ease(std::min(progress, 1.0f), kQuadraticInOut, 1.0f));
}

void cHalvickSewerage::OnEvent(int id, void* extraData, int) {
  switch (id) {
    case EV_HALVICK_SEWERAGE_BEGIN:
      Post(EV_HALVICK_SEWERAGE_FADE_IN).Desc(0).After(fadeInDelay);
      Post(EV_HALVICK_SEWERAGE_ZOOM);
      Post(EV_HALVICK_SEWERAGE_TILT);
      Post(EV_HALVICK_SEWERAGE_HAND).Desc(0).After(handDelay);
      break;
    case EV_HALVICK_SEWERAGE_TILT:
      // All three picture parts turn about the same pivot with the same angles and time, which
      // keeps the hand and the shine in place on the back. The cover and the skip button are left
      // out and stay flat. At 15 s the tilt is still running when the screen goes black.
      for (int c : {kBack, kHand, kShine}) {
        if (iGUIComponent* component = Component(c)) {
          const D3DXVECTOR3 pivot(0, 0, 0);
          component->GetTransform()->Rotate3DX(pivot, 0.05f, -0.35f, kTiltSeconds, -1, 0);
          component->GetTransform()->Rotate3DZ(pivot, 0.05f, -0.25f, kTiltSeconds, -1, 0);
        }
      }
      break;
    case EV_HALVICK_SEWERAGE_ZOOM:
      // The zoom's 12 s outlast an untouched run, which is black at about 10.5 s (6 + 3 + 1.5), so
      // there FADED stops the timer at a progress of about 0.875 and ZOOM_END does not come.
      zoomTimer.Start(zoomDuration, 0.0f, EV_HALVICK_SEWERAGE_ZOOM_STEP, nullptr, -1, EV_HALVICK_SEWERAGE_ZOOM_END);
      break;
    case EV_HALVICK_SEWERAGE_ZOOM_STEP:
      // The range holds the picture layer alone, so the black cover and the skip button keep their
      // size while the picture is scaled.
      cGUIManager::GetInstance()->GetSpriteEngine()->SetDrawRange(
          kPictureLayer, kPictureLayer, ZoomScale(zoomTimer.GetProgress()), Vec2{0, 0});
      break;
    case EV_HALVICK_SEWERAGE_ZOOM_END:
      SetNeutralDrawRange();
      break;
    case EV_HALVICK_SEWERAGE_FADE_IN:
      // The button is enabled by the end of this fade, about 2.5 s in (1 + 1.5), so a click cannot
      // start the fade to black while the fade from black is still running.
      Fade(kCover, 1.0f, 0.0f, fadeDuration, EV_HALVICK_SEWERAGE_SKIP_ON);
      break;
    case EV_HALVICK_SEWERAGE_SKIP_ON:
      if (iGUIComponent* skip = Component(kSkipButton)) skip->SetEnabled(true);
      break;
    case EV_HALVICK_SEWERAGE_SKIP_IN:
      Fade(kSkipButton, -1.0f, 1.0f, kSkipFade, -1);
      break;
    case EV_HALVICK_SEWERAGE_SKIP_OUT:
      Fade(kSkipButton, -1.0f, 0.0f, kSkipFade, -1);
      break;
    case EV_HALVICK_SEWERAGE_HAND:
      if (iGUIComponent* hand = Component(kHand); hand != nullptr && hand->AsAnimatedWindowUV2() != nullptr) {
        hand->AsAnimatedWindowUV2()->Restart();
      }
      // Posted even when the hand is missing, so the cutscene still ends.
      Post(EV_HALVICK_SEWERAGE_FINISH).Desc(0).After(handHold);
      break;
    case EV_HALVICK_SEWERAGE_FINISH:
      Finish(extraData);
      break;
    case EV_HALVICK_SEWERAGE_FADED:
      // The timer stops before the draw range is reset; a further zoom step would scale the
      // picture layer again.
      zoomTimer.Stop();
      cSoundEngine::GetInstance().StopMood();
      Post(EV_HALVICK_SEWERAGE_END).NextPass();
      SetNeutralDrawRange();
      break;
    case EV_HALVICK_SEWERAGE_END:
      End();
      break;
    default:
      break;
  }
}

// A finish during the fade to black (the timed one after a skip) starts the
// fade again from where the cover stands, with the same end event, so the
// black still comes, and is followed, once.
void cHalvickSewerage::Finish(void* extraData) {
  // Non-null extraData marks a skip. The flag is only ever set here, so a timed finish that
  // follows a click leaves it true and End still picks the short wait.
  if (extraData != nullptr) {
    skipped = true;
    Post(EV_PLAY_CLOSE_SOUND);
  }
  if (iGUIComponent* skip = Component(kSkipButton)) skip->SetEnabled(false);
  Fade(kCover, -1.0f, 1.0f, fadeDuration, EV_HALVICK_SEWERAGE_FADED);
}

void cHalvickSewerage::End() {
  if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile()) {
    profile->chapterExtraDesc = kEndProgress;
  } else {
    LOG_ERROR_EVENTS();
  }
  // An untouched run leaves about 12.5 s in (10.5 + 2); a click at 4 s is black at 5.5 s and
  // leaves at about 6 s.
  Post(EV_GOTO_SE_OUTRO_MOVIE).After(skipped ? kGotoAfterSkip : kGotoAfterEnd);
}

// Each wave is raised to 0..2 and the weights add up to 1, so sum lies in 0..2 and the result,
// before the cap, in 0.5..1.5. Whenever sum reaches 1 the shine is at full alpha, and it dips only
// below that. At t = 0 the sum is 0.6 from the sines and 0.8 from the cosines, 1.4 in all, which
// gives 1.2 and is capped to 1.
float cHalvickSewerage::ShineAlpha(float t) {
  const float sum = 0.15f * (std::sin(25 * t) + 1) + 0.25f * (std::sin(10 * t) + 1) + 0.2f * (std::sin(5 * t) + 1) +
                    0.3f * (std::cos(1.5f * t) + 1) + 0.05f * (std::cos(t) + 1) + 0.05f * (std::cos(t) + 1);
  return std::min(1.0f, 0.5f + 0.5f * sum);
}

void cHalvickSewerage::Update() {
  if (!shineStarted) {
    shineClock.Reset();
    shineStarted = true;
  }
  shineClock.Update();
  flickerClock.Update();
  // shineClock has already advanced, so skipped frames do not slow the waves. The reset drops any
  // time beyond the step: at 60 frames a second the third frame (0.05 s) is the first to pass
  // 0.04, giving 20 changes a second, not 25.
  if (flickerClock.GetTime() < kFlickerStep) return;
  flickerClock.Reset();
  if (iGUIComponent* shine = Component(kShine)) shine->SetAlpha(ShineAlpha(shineClock.GetTime()));
}

// ---------------------------------------------------------------- unload

void cHalvickSewerage::Unload() {
  textures.ReleaseAll();
  cGUIManager::GetInstance()->QueueDeleteMenu(MENU_HALVICK_SEWERAGE);
  if (texts) texts->Unregister();
  cEventManager& events = cEventManager::GetInstance();
  for (int id = kScriptFirst; id <= kScriptLast; ++id) events.CancelQueued(id);
  cSoundEngine::GetInstance().UnloadSound(SND_SEWERAGE_MUSIC);
  events.CancelQueued(EV_HALVICK_SEWERAGE_SKIP_IN);
  events.CancelQueued(EV_HALVICK_SEWERAGE_SKIP_OUT);
  // Left early (the game closed mid-way), the zoom would go on moving the
  // picture layer of whatever is shown next, and the progress of a pending
  // end would land in whichever profile is current then.
  zoomTimer.Stop();
  SetNeutralDrawRange();
  events.CancelQueued(EV_HALVICK_SEWERAGE_END);
}

REGISTER_CARTRIDGE(cHalvickSewerage, CART_HALVICK_SEWERAGE)
