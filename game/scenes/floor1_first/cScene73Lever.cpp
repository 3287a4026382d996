// The lever beside the needle lock of location 73: dragged, it follows the
// pointer's height and snaps into its three states; let go, it settles.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_first/cNeedleLever.h"
#include "game/scenes/floor1_first/cScene73.h"

using namespace scene73;

namespace {

constexpr int kDial = MENU_SCENE_73;
constexpr float kCreakTime = 0.15f;

}  // namespace

void cScene73::TurnLever(float to, float seconds, int ease) {
  iGUIComponent* lever = Component(kDial, CMP_LEVER);
  if (cGUITransform* t = lever->GetTransform())
    t->RotateAbout(cNeedleLock::kPivot, lever->GetRotation(), to, seconds, -1, ease);
}

void cScene73::GrabLever() { grabbed = true; }

void cScene73::DragLever() {
  Post(EV_CURSOR_FINGER);
  Post(EV_CURSOR_REFRESH);
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  iGUIComponent* lever = Component(kDial, CMP_LEVER);
  Vec2 before;
  lever->GetRotatedCenter(&before);
  const float angle = cNeedleLever::AngleAt(leverState, pointer.y);
  lever->SetRotationAbout(cNeedleLever::Shown(angle), cNeedleLock::kPivot);
  Creak(before);
  const int next = cNeedleLever::StateAfter(leverState, angle);
  if (next == leverState) return;
  RestartSound(SND_SNAP);
  Post(EV_MOUSE_LEFT_UP).Desc(next);  // the drag ends in the new state
}

void cScene73::Creak(const Vec2& before) {
  Vec2 after;
  Component(kDial, CMP_LEVER)->GetRotatedCenter(&after);
  if (std::fabs(after.x - before.x) <= 0.00001f && std::fabs(after.y - before.y) <= 0.00001f) return;
  cSoundEngine& sound = Sound();
  if (!sound.IsSoundPlaying(SND_CREAK)) sound.PlaySound(SND_CREAK, 1.0f, 0.0f, 0.0f, 0, false);
  creak.SetTime(kCreakTime);
}

// A release while dragging: `desc` is the state the drag snapped into, or
// -1 for the player letting go between states.
void cScene73::ReleaseLever(const cEvent& e) {
  if (!grabbed) return;
  const int desc = e.desc;
  iGUIComponent* lever = Component(kDial, CMP_LEVER);
  lever->SetEnabled(false);
  grabbed = false;
  const cNeedleLever::cRelease release = cNeedleLever::Release(leverState, desc);
  leverState = release.state;
  const float to = cNeedleLever::StateAngle(leverState);
  const float seconds = cNeedleLever::TurnTime(lever->GetRotation(), to);
  TurnLever(to, seconds);
  if (release.settleOnly) {
    Post(EV_SCENE_73_LEVER_READY).After(seconds);
    return;
  }
  switch (leverState) {
    case cNeedleLever::kUp:
      Post(EV_SCENE_73_RUN).After(seconds);
      Post(EV_SCENE_73_LEVER_READY).After(seconds);
      break;
    case cNeedleLever::kDown:
      RestartSound(SND_LEVER_DOWN);
      Post(EV_SCENE_73_RESET_LOCK).After(seconds);
      Post(EV_SCENE_73_LEVER_CENTRE).After(seconds);
      break;
    default:
      RestartSound(SND_LEVER_MIDDLE);
      Post(EV_SCENE_73_HALT).After(seconds);
      break;
  }
}

void cScene73::CentreLever() {
  leverState = cNeedleLever::kMiddle;
  const float seconds = cNeedleLever::TurnTime(Component(kDial, CMP_LEVER)->GetRotation(), 0.0f);
  TurnLever(0.0f, seconds);
  Post(EV_SCENE_73_LEVER_READY).After(seconds);
}

// After a stop's rewind or a settling; a solved lock keeps its lever still.
void cScene73::LeverReady() {
  if (!Bit(BIT_SOLVED)) Component(kDial, CMP_LEVER)->SetEnabled(true);
}

void cScene73::Run() {
  SetPuzzleEnabled(false);
  Post(EV_SCENE_73_TURN);
}

// The needle stops and rewinds; the gates take clicks again unless the lock
// was solved meanwhile (a lever let go after the needle reached the centre).
void cScene73::Halt() {
  SetPuzzleEnabled(!Bit(BIT_SOLVED));
  Post(EV_SCENE_73_STOP_NEEDLE);
}
