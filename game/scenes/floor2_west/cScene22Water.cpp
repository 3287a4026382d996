// Location 22 frame by frame: the drip's sounds, the end of the mirror's
// animation, the wait for the room snake, the ripples where the water was
// clicked and the waves of the water and snake meshes.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene22Ids.h"
#include "game/scenes/floor2_west/cScene22.h"

using namespace scene22;

namespace {

constexpr int kRoom = cScene22::MENU_SCENE_22;
constexpr int kZoom = cScene22::MENU_SCENE_22_SNAKE_ZOOM;

constexpr cColumnWave kRoomWaves{0.003f, 11.0f, 2.0f, 0.0025f, 10.0f, 2.0f, 0.005f, 10.0f, 2.0f};
constexpr cColumnWave kZoomWaves{0.001f, 15.0f, 1.0f, 0.0035f, 15.0f, 1.0f, 0.005f, 10.0f, 2.0f};
constexpr cColumnWave kSnakeWaves{0.002f, 25.0f, 2.0f, 0.007f, 25.0f, 2.0f, 0.002f, 5.0f, 2.0f};

constexpr float kSnakeWaitSeconds = 1.5f;

}  // namespace

void cScene22::RevealMeshAround(Vec2 point, cMesh* mesh, float radius) {
  if (!mesh) {
    LogErrorWithEvents(kSource, kLineNoMesh);
    return;
  }
  const int n = mesh->GetGridSize();
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      const D3DXVECTOR3 a = mesh->GetVertex(row, col);
      const D3DXVECTOR3 b = mesh->GetVertex(row + 1, col + 1);
      const float d = std::hypot((a.x + b.x) / 2.0f - point.x, (a.y + b.y) / 2.0f - point.y);
      mesh->SetCellAlpha(row, col, radius > d ? 1.0f - d / radius : 0.0f);
    }
}

void cScene22::UpdateScene(float /*t*/) {
  UpdateDrip();
  UpdateMirror();
  if (!UpdateSnakeWait()) return;
  if (!(Bit(BIT_SACK_EMPTIED) && Bit(BIT_EYE_SET))) UpdateRipple(rippleA, rippleAPoint, zoomWater, 1.0f);
  if (!Bit(BIT_SACK_EMPTIED)) UpdateRipple(rippleB, rippleBPoint, roomWater, 1.5f);
  waveClock.Update();
  UpdateWaves(waveClock.GetTime());
}

void cScene22::UpdateDrip() {
  if (!drip || drip->GetCurrentFrame() != 8) return;
  cSoundEngine& sound = Sound();
  constexpr int kDrips[] = {SND_DRIP_1, SND_DRIP_2, SND_DRIP_3};
  for (int id : kDrips)
    if (sound.IsSoundPlaying(id)) return;
  sound.PlaySound(kDrips[RandomInt(0, 3)], 1.0f, 0.0f, 0.0f, 0, false);
}

void cScene22::UpdateMirror() {
  if (!mirrorRunning) return;
  cAnimatedWindowUV2* mirror = Component(kRoom, CMP_MIRROR_ANIM)->AsAnimatedWindowUV2();
  if (mirror) {
    mirror->Update();
    if (mirror->IsPlaying() && mirror->GetCurrentFrame() != 0) return;
  }
  for (int item : {ITEM_PICKLOCK, ITEM_HANDLE}) Component(kRoom, item)->SetEnabled(true)->SetVisible(true);
  PostSparkleOf(kRoom, SPARKLE_HANDLE);
  PostSparkleOf(kRoom, SPARKLE_PICKLOCK);
  mirrorRunning = false;
}

bool cScene22::UpdateSnakeWait() {
  if (!waitingForRoomSnake) return true;
  cAnimatedWindowUV2* snake = Component(kRoom, CMP_ROOM_SNAKE)->AsAnimatedWindowUV2();
  const bool canPlay = snake && snake->IsPlaying() && snake->GetDuration() > 0.0f && !snake->GetSequence().empty();
  if (!canPlay) {
    // The room snake cannot play (its strip is missing or empty): the
    // sequence goes on without the wait, so that the close-up opens and the
    // mouse comes back.
    waitingForRoomSnake = false;
    LogErrorWithEvents(kSource, kLineSnakeWait);
    Post(EV_SCENE_22_SHOW_ZOOM);
    return false;
  }
  snakeWait.Update();
  // Normally 1.5 s into its play; a strip that never gets there (held back
  // by a stalled clock of its own) is not waited for longer than one pass.
  if (snake->GetDuration() * snake->GetProgress() < kSnakeWaitSeconds && snakeWait.GetTime() < snake->GetDuration())
    return true;
  Post(EV_SCENE_22_SHOW_ZOOM);
  waitingForRoomSnake = false;
  return true;
}

void cScene22::UpdateRipple(cTimer& timer, Vec2 point, cMesh* mesh, float scale) {
  if (timer.GetTime() < 0.0f) return;
  timer.UpdateDown();
  const float r = timer.GetTime();
  if (!mesh) return;
  if (r < 0.0f) {
    mesh->SetVisible(false);
    return;
  }
  mesh->SetVisible(true);
  RevealMeshAround(point, mesh, scale * r);
}

void cScene22::UpdateWaves(float t) {
  if (roomWater && roomWater->IsVisible() && roomWater->GetAlpha() > 0.01f) ApplyColumnWave(roomWater, roomWaterRest, kRoomWaves, t);
  cGUIManager* gui = Gui();
  if (!gui || !gui->IsMenuShown(kZoom)) return;
  if (zoomWater) ApplyColumnWave(zoomWater, zoomWaterRest, kZoomWaves, t);
  if (bigSnake && Bit(BIT_SACK_EMPTIED) && Bit(BIT_EYE_SET)) {
    Vec2 slid;
    Component(kZoom, CMP_ZOOM_SNAKE_PICTURE)->GetCenter(&slid);
    ApplyColumnWave(bigSnake, bigSnakeRest, kSnakeWaves, t,
                    Vec2(slid.x - bigSnakeRestCentre.x, slid.y - bigSnakeRestCentre.y));
  }
}
