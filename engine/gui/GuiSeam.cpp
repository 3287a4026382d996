/*
 * Forwards matrix and vector helpers with D3DX names to the platform layer, and gives the GUI read
 * access to the camera. Matrices pass straight through, while vectors are copied into the
 * platform's own type. The camera getters answer null until a graphics device has started.
 */
#include "engine/gui/GuiSeam.h"

#include "engine/core/iScreenMetrics.h"
#include "engine/render/cDirect3D9Graphics.h"

namespace guiseam {

namespace {
plat::Vec3 ToPlat(const Vec3& v) { return plat::Vec3{v.x, v.y, v.z}; }
}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) { return plat::MatrixIdentity(out); }
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float a) { return plat::MatrixRotationX(out, a); }
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float a) { return plat::MatrixRotationY(out, a); }
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float a) { return plat::MatrixRotationZ(out, a); }

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float a) {
  plat::Vec3 p = ToPlat(*axis);
  return plat::MatrixRotationAxis(out, &p, a);
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  return plat::MatrixScaling(out, sx, sy, sz);
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  return plat::MatrixMultiply(out, a, b);
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  // Input and result have their own locals, so out may be the same vector as v.
  plat::Vec3 p = ToPlat(*v), r;
  plat::Vec3TransformCoord(&r, &p, m);
  *out = Vec3{r.x, r.y, r.z};
  return out;
}

namespace {
// The started graphics device (it registers itself as the screen), or null.
cDirect3D9Graphics* StartedGraphics() {
  // Before the graphics object registers, GetScreenMetrics returns its fixed fallback screen, for
  // which this cast gives null.
  auto* g = dynamic_cast<cDirect3D9Graphics*>(&GetScreenMetrics());
  return g != nullptr && g->GetDevice() != nullptr ? g : nullptr;
}
}  // namespace

// The result points into the graphics object and is not a copy, so callers must test for null and
// not outlive that object.
const D3DXMATRIX* GetCameraView() {
  cDirect3D9Graphics* g = StartedGraphics();
  return g != nullptr ? &g->GetViewMatrix() : nullptr;
}

const D3DXVECTOR3* GetCameraEye() {
  cDirect3D9Graphics* g = StartedGraphics();
  return g != nullptr ? &g->GetCamera().GetEye() : nullptr;
}

}  // namespace guiseam
