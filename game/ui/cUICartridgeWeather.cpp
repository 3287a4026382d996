// The weather of the game and the sounds that outlive a scene. The rain is
// one game-wide state kept in the saved profile and toggled by a cycle of
// random length that runs whatever scene is shown; rain scenes only show it
// and pick the loop that fits them. Also here: the short sound when the
// player leaves a scene, and the slow idle tick that scenes answer with the
// hero's remarks.
#include <algorithm>

#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cSceneState.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/cUICartridge.h"

namespace {

// The raining flag: bit 20 of scene 26's record, so that a loaded game
// resumes in the weather it was saved in.
constexpr int kRainScene = 26;
constexpr int kRainingBit = 20;

constexpr float kRainMinSeconds = 30.0f, kRainMaxSeconds = 50.0f;
constexpr float kDryMinSeconds = 30.0f, kDryMaxSeconds = 40.0f;
constexpr float kIdleMinSeconds = 35.0f, kIdleMaxSeconds = 60.0f;
constexpr float kRainFadeSeconds = 0.25f;
constexpr int kLastLeaveSound = 12;

void SetRaining(bool on) {
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  cSceneState* state = profile != nullptr ? profile->GetSceneState(kRainScene) : nullptr;
  if (state == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  SetBit(&state->bits, kRainingBit, on);
}

// Exactly one of the two is pending while the cycle runs.
void CancelRainCycle() {
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_RAIN_START);
  events.CancelQueued(EV_RAIN_STOP);
}

int RainLoop(int variant) {
  switch (variant) {
    case 1: return SND_RAIN_1;
    case 2: return SND_RAIN_2;
    default: return SND_RAIN_0;
  }
}

}  // namespace

bool cUICartridge::OnWeatherEvent(int id, int extraDesc) {
  switch (id) {
    case EV_RAIN_START: OnRainStart(); break;
    case EV_RAIN_STOP: OnRainStop(); break;
    case EV_SET_RAIN_SOUND_VARIANT: rainSoundVariant = extraDesc; break;
    case EV_PLAY_RAIN_SOUND: OnPlayRainSound(extraDesc); break;
    case EV_STOP_RAIN_SOUND: OnStopRainSound(); break;
    case EV_LEAVE_SCENE_SOUND: OnLeaveSceneSound(extraDesc); break;
    case EV_IDLE_TICK: OnIdleTick(); break;
    default: return false;
  }
  return true;
}

// A rain scene that starts while it rains restarts the rain period here.
void cUICartridge::OnRainStart() {
  SetRaining(true);
  CancelRainCycle();
  Post(EV_RAIN_STOP).After(RandomFloat(kRainMinSeconds, kRainMaxSeconds));
}

void cUICartridge::OnRainStop() {
  SetRaining(false);
  CancelRainCycle();
  cEventManager& events = cEventManager::GetInstance();
  Post(EV_RAIN_START).Desc(0).After(RandomFloat(kDryMinSeconds, kDryMaxSeconds));
  events.CancelQueued(EV_STOP_RAIN_SOUND);
  Post(EV_STOP_RAIN_SOUND);
}

// The loop that already plays is left alone (no restart, no new volume);
// another one replaces the others with a short cross-fade and starts in
// this frame. The variant is used once.
void cUICartridge::OnPlayRainSound(int percent) {
  const int loop = RainLoop(rainSoundVariant);
  rainSoundVariant = -1;
  cSoundEngine& sound = cSoundEngine::GetInstance();
  if (sound.IsAmbientSoundPlaying(loop)) return;
  Post(EV_STOP_RAIN_SOUND);
  const float volume = percent >= 1 ? std::min(percent / 100.0f, 1.0f) : 1.0f;
  sound.PlayAmbientSound(loop, volume, kRainFadeSeconds, 0.0f, 0, true);
  sound.Update();
  iSoundPlayer::UpdateAll(&cEventManager::GetInstance());
}

void cUICartridge::OnStopRainSound() {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (int id = SND_RAIN_0; id <= SND_RAIN_LAST; ++id) sound.StopAmbientSound(id, kRainFadeSeconds);
}

// Silent while the scenes are unloaded on the way back to the main menu.
// Only the thirteen leave sounds are played: a number past them would name
// another interface sound.
void cUICartridge::OnLeaveSceneSound(int n) {
  if (cGUIManager::GetInstance()->IsMenuShown(MENU_MAIN_SCREEN)) return;
  if (n > kLastLeaveSound) {
    uihelp::LogError(__LINE__);
    return;
  }
  const int id = SND_UI_LEAVE_SCENE_FIRST + std::max(n, 0);
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopSound(id, 0.0f);  // at once, so that the play below is not ignored
  sound.PlaySound(id, RandomFloat(0.5f, 0.8f), 0.0f, 0.0f, 0, false);
}

// Scenes answer the tick, mostly with a remark; one is always pending during play.
void cUICartridge::OnIdleTick() {
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_IDLE_TICK);
  Post(EV_IDLE_TICK).Desc(0).After(RandomFloat(kIdleMinSeconds, kIdleMaxSeconds));
}

// A tick is always pending during play.
void cUICartridge::EnsureIdleTick() {
  if (!cEventManager::GetInstance().IsQueued(EV_IDLE_TICK)) OnEvent(EV_IDLE_TICK, nullptr, 0);
}
