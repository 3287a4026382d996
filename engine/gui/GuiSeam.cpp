#include "engine/gui/GuiSeam.h"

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
  plat::Vec3 p = ToPlat(*v), r;
  plat::Vec3TransformCoord(&r, &p, m);
  *out = Vec3{r.x, r.y, r.z};
  return out;
}

const D3DXMATRIX* GetCameraView() {
  static const D3DXMATRIX view;  // looking from the origin along +z: identity
  return &view;
}

const D3DXVECTOR3* GetCameraEye() {
  static const D3DXVECTOR3 eye;
  return &eye;
}

}  // namespace guiseam
