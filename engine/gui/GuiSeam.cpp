#include "engine/gui/GuiSeam.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Random.h"

namespace guiseam {

bool D3DXMATRIX::operator==(const D3DXMATRIX& o) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m[r][c] != o.m[r][c]) return false;
  return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX();
  return out;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float a) {
  D3DXMatrixIdentity(out);
  float c = std::cos(a), s = std::sin(a);
  out->m[1][1] = c; out->m[1][2] = s;
  out->m[2][1] = -s; out->m[2][2] = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float a) {
  D3DXMatrixIdentity(out);
  float c = std::cos(a), s = std::sin(a);
  out->m[0][0] = c; out->m[0][2] = -s;
  out->m[2][0] = s; out->m[2][2] = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float a) {
  D3DXMatrixIdentity(out);
  float c = std::cos(a), s = std::sin(a);
  out->m[0][0] = c; out->m[0][1] = s;
  out->m[1][0] = -s; out->m[1][1] = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float a) {
  float len = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
  if (len <= 0) return D3DXMatrixIdentity(out);
  float x = axis->x / len, y = axis->y / len, z = axis->z / len;
  float c = std::cos(a), s = std::sin(a), t = 1 - c;
  D3DXMatrixIdentity(out);
  out->m[0][0] = t * x * x + c;     out->m[0][1] = t * x * y + s * z; out->m[0][2] = t * x * z - s * y;
  out->m[1][0] = t * x * y - s * z; out->m[1][1] = t * y * y + c;     out->m[1][2] = t * y * z + s * x;
  out->m[2][0] = t * x * z + s * y; out->m[2][1] = t * y * z - s * x; out->m[2][2] = t * z * z + c;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  D3DXMatrixIdentity(out);
  out->m[0][0] = sx; out->m[1][1] = sy; out->m[2][2] = sz;
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a->m[i][k] * b->m[k][j];
      r.m[i][j] = sum;
    }
  *out = r;
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const float (*a)[4] = m->m;
  float x = v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0] + a[3][0];
  float y = v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1] + a[3][1];
  float z = v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2] + a[3][2];
  float w = v->x * a[0][3] + v->y * a[1][3] + v->z * a[2][3] + a[3][3];
  if (w == 0) w = 1;
  *out = D3DXVECTOR3(x / w, y / w, z / w);
  return out;
}

// The fixed projection: 60 degree vertical field of view over a 1024 x 768
// design screen, so that the visible area at depth 1 is 2/P11 by 2/P22.
namespace {
constexpr float kVirtualWidth = 1024, kVirtualHeight = 768;
constexpr float kP22 = 1.7320508f;  // cot(30 degrees)
constexpr float kP11 = kP22 / (kVirtualWidth / kVirtualHeight);
}  // namespace

Vec2* PixelsToWorldSize(Vec2* out, int width, int height) {
  out->x = width / kVirtualWidth * (2 / kP11);
  out->y = height / kVirtualHeight * (2 / kP22);
  return out;
}

uint32_t ColorFromFloats(float a, float r, float g, float b) {
  int ia = int(a * 255), ir = int(r * 255), ig = int(g * 255), ib = int(b * 255);
  return (uint32_t(ia) << 24) | (uint32_t(ir & 0xFF) << 16) | (uint32_t(ig & 0xFF) << 8) |
         uint32_t(ib & 0xFF);
}

float RandomFloat(float min, float max) {
  if (max - min == 0) return max;
  return min + float(plat::Rand() % 32767) * ((max - min) / 32767.0f);
}

void SetBit(int* flags, int bit, bool on) {
  unsigned mask = 1u << (bit & 31);
  unsigned v = unsigned(*flags);
  *flags = int(on ? (v | mask) : (v & ~mask));
}

bool TestBit(int flags, int bit) { return (unsigned(flags) >> (bit & 31)) & 1u; }

bool PointInPolygonOffset(const Vec2* p, const std::vector<Vec2>* v, const Vec2* off) {
  size_t n = v->size();
  if (n == 0) return false;
  int count = 0;
  Vec2 a = (*v)[0] + *off;
  for (size_t i = 1; i <= n; ++i) {
    Vec2 b = (*v)[i % n] + *off;
    if (p->y > std::min(a.y, b.y) && p->y <= std::max(a.y, b.y) && p->x <= std::max(a.x, b.x) &&
        a.y != b.y) {
      float x = a.x + (p->y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (a.x == b.x || p->x <= x) ++count;
    }
    a = b;
  }
  return count % 2 == 1;
}

const D3DXMATRIX* GetCameraView() {
  static const D3DXMATRIX view;  // look-at from the origin along +z: identity
  return &view;
}

const D3DXVECTOR3* GetCameraEye() {
  static const D3DXVECTOR3 eye;
  return &eye;
}

}  // namespace guiseam
