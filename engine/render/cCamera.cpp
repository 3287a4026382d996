/*
 * Builds the fixed view matrix once per reset and hands it to a device, ignoring a null one.
 */
#include "engine/render/cCamera.h"

void cCamera::Reset() {
  eye = {0, 0, 0};
  lookAt = {0, 0, 1};
  up = {0, 1, 0};
  const plat::Vec3 e{eye.x, eye.y, eye.z}, a{lookAt.x, lookAt.y, lookAt.z}, u{up.x, up.y, up.z};
  plat::MatrixLookAtLH(&view, &e, &a, &u);
}

void cCamera::Apply(plat::iDevice* device) const {
  if (device != nullptr) device->SetTransform(plat::TS_VIEW, view);
}
