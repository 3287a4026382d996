#include "game/scenes/common/cSceneScreen.h"

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/state/SceneEvents.h"

namespace {

// The draw range that draws every layer as it is.
constexpr int kNoLayer = -100;

cSpriteRenderEngine* Sprites() {
  cGUIManager* gui = Gui();
  return gui ? gui->GetSpriteEngine() : nullptr;
}

}  // namespace

void cSceneScreen::LockInput() { SetInputRect(Rect4f{-1.0f, -1.0f, -1.0f, -1.0f}); }

void cSceneScreen::SetInputRect(const Rect4f& r) {
  if (cGUIManager* gui = Gui()) gui->SetInputRect(r.left, r.top, r.right, r.bottom);
  inputChanged = true;
}

void cSceneScreen::FullInput() {
  if (cGUIManager* gui = Gui()) gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  inputChanged = false;
}

void cSceneScreen::SetPointerOpacity(int percent) {
  Post(EV_SET_CURSOR_OPACITY).Desc(percent).NextPass();
  pointerChanged = true;
}

void cSceneScreen::RestorePointer() {
  // A change still queued would come after the restore and leave it dim.
  Events().CancelQueued(EV_SET_CURSOR_OPACITY);
  Post(EV_RESTORE_CURSOR_OPACITY);
  pointerChanged = false;
}

void cSceneScreen::SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset) {
  if (cSpriteRenderEngine* sprites = Sprites()) sprites->SetDrawRange(minLayer, maxLayer, scale, offset);
  drawRangeChanged = true;
}

void cSceneScreen::ResetDrawRange() {
  if (cSpriteRenderEngine* sprites = Sprites()) sprites->SetDrawRange(kNoLayer, kNoLayer, 1.0f, Vec2(0.0f, 0.0f));
  drawRangeChanged = false;
}

void cSceneScreen::Shake(const cShake& shake) {
  shaking = shake;
  shakeTimer.Start(shake.duration, shake.interval, shake.tickEvent, nullptr, -1, -1);
}

bool cSceneScreen::AnswerTick(int id) {
  if (id != shaking.tickEvent || shaking.tickEvent < 0) return false;
  // The last tick puts the view back as it was: a shake leaves no layer
  // drawn out of place or under a draw range of its own.
  if (!shakeTimer.IsRunning() || shakeTimer.GetProgress() >= 1.0f) {
    ResetDrawRange();
    return true;
  }
  const float e = Ease(shakeTimer.GetProgress(), shaking.ease, 1.0f);
  const float a = shaking.offset;
  // One draw after the other: the order of the dice is part of the replay.
  const float x = RandomFloat(-a, a);
  const float y = RandomFloat(-a, a);
  const Vec2 offset(x * e, y * e);
  const float scale = 1.0f + RandomFloat(-shaking.scale, -shaking.least) * e;
  SetDrawRange(shaking.layer, shaking.lastLayer >= 0 ? shaking.lastLayer : shaking.layer, scale, offset);
  return true;
}

void cSceneScreen::GiveBack() {
  shakeTimer.Stop();
  if (shaking.tickEvent >= 0) Events().CancelQueued(shaking.tickEvent);
  shaking = {};
  if (inputChanged) FullInput();
  if (pointerChanged) RestorePointer();
  if (drawRangeChanged) ResetDrawRange();
}
