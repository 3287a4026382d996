/*
 * Lifts a picture to its target while bending its lower left corner in step with the distance
 * covered. OnLoad measures the whole way, so it has to run before the move; Start sets up the
 * tween but keeps it from running by itself, and OnUpdate advances it and reshapes the picture.
 */
#include "game/scenes/common/cCornerLift.h"

#include "engine/core/Utils.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"

void cCornerLift::OnLoad() {
  Vec2 centre;
  Component(values.menu, values.id)->GetCenter(&centre);
  Vec2 target = values.target;
  startDistance = Vec2Distance(&centre, &target);
}

void cCornerLift::Start() {
  iGUIComponent* picture = Component(values.menu, values.id);
  Vec2 from;
  picture->GetCenter(&from);
  if (cGUITransform* t = picture->GetTransform()) {
    t->SetEnabled(false);  // OnUpdate steps it, to bend the corner as it goes
    t->MoveTo(from, values.target, values.seconds, values.endEvent, values.ease, true, values.interval);
  }
}

void cCornerLift::OnUpdate() {
  iGUIComponent* picture = Component(values.menu, values.id);
  cGUITransform* move = picture->GetTransform();
  // Once the move is over the corners are left as the last step set them.
  if (!move || !move->IsBusy()) return;
  move->UpdateMove();
  Vec2 centre;
  picture->GetCenter(&centre);
  Vec2 target = values.target;
  float d = Vec2Distance(&centre, &target);
  // A path that first moves away from the target never raises the ratio above 1.
  if (d > startDistance) d = startDistance;
  // With 2.0 units to go at the start and 0.5 left, the ratio is 0.25 and the corner stands at
  // 0.75 of `rise`. A picture that starts on its target gets 0, the full rise, instead of a
  // division by zero.
  ratio = startDistance > 0.0f ? d / startDistance : 0.0f;
  const Vec2 size = *picture->GetSize();
  const D3DXVECTOR3 c = picture->GetCenter3D();
  const float w = size.x / 2.0f, h = size.y / 2.0f;
  // The corners are worked out afresh from the centre and size, so the rise does not add up from
  // frame to frame.
  D3DXVECTOR3 bottomLeft(c.x - w, c.y - h, c.z), topLeft(c.x - w, c.y + h, c.z);
  D3DXVECTOR3 bottomRight(c.x + w, c.y - h, c.z), topRight(c.x + w, c.y + h, c.z);
  bottomLeft.y += (1.0f - ratio) * values.rise;
  picture->SetCorners(bottomLeft, topLeft, bottomRight, topRight);
}
