/*
 * Drops a window of dust while it fades in and out, with a timed burst of puffs beside it. Start
 * only resets the window and posts events; whoever receives `fallEvent` calls Fall, and whoever
 * receives `stopEvent` stops the puffs.
 */
#include "game/scenes/common/cDustCurtain.h"

#include "engine/core/cPost.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/gui/iParticleEmitter.h"

namespace {

constexpr float kDrop = 1.5f;
constexpr float kFallTime = 4.0f;
constexpr int kTriangle = 106;  // up to 1 at half time, back to 0 at the end

}  // namespace

void cDustCurtain::Start(iGUIComponent* window, iParticleEmitter* puffs) const {
  // Fall measures its drop from the present position, so without this a second blast would begin
  // 1.5 units lower.
  if (window) window->RestoreState();
  Post(fallEvent);
  if (puffs) puffs->Start();
  Post(stopEvent).After(puffTime);
}

void cDustCurtain::Fall(iGUIComponent* window) const {
  if (!window) return;
  window->SetVisible(true);
  window->SetAlpha(0.0f);
  const Vec2 from = *window->GetPosition();
  cGUITransform* t = window->GetTransform();
  t->MoveTo(from, Vec2(from.x, from.y - kDrop), kFallTime, -1);
  t->Fade(0.0f, 1.0f, fade, -1, kTriangle);
}
