/*
 * Turns timer ticks into random offsets and scales for a range of sprite layers, and resets the
 * view to neutral on Stop.
 */
#include "game/scenes/common/cViewShake.h"

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/render/cSpriteRenderEngine.h"

namespace {

constexpr int kTriangle = 106;  // up to 1 at half time, back to 0 at the end

void DrawRange(int minLayer, int maxLayer, float scale, Vec2 offset) {
  if (cGUIManager* gui = cGUIManager::GetInstance())
    if (cSpriteRenderEngine* sprites = gui->GetSpriteEngine()) sprites->SetDrawRange(minLayer, maxLayer, scale, offset);
}

}  // namespace

void NeutralView() { DrawRange(-100, -100, 1.0f, Vec2(0.0f, 0.0f)); }

void cViewShake::Start(const cShakeLook& shake, int tickEvent, int finishEvent) {
  look = shake;
  // A second Start replaces a shake that is still running.
  timer.Stop();
  timer.Start(look.duration, look.interval, tickEvent, nullptr, -1, finishEvent);
}

void cViewShake::Tick() {
  const float e = Ease(timer.GetProgress(), kTriangle, 1.0f);
  const Vec2 offset(RandomFloat(-look.offset, look.offset) * e, RandomFloat(-look.offset, look.offset) * e);
  // The bounds are negated, so the larger shrink comes first as the minimum. With the default look
  // at half time, where the ease is 1, the scale lies between 0.99 and 0.9975.
  const float scale = 1.0f + RandomFloat(-look.shrinkMost, -look.shrinkLeast) * e;
  DrawRange(look.minLayer, look.maxLayer, scale, offset);
}

void cViewShake::Stop() {
  timer.Stop();
  NeutralView();
}
