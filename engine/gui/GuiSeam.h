#pragma once

// The GUI's view of the engine services below it: the shared value types
// under the names the toolkit uses, a few vector operators, the matrix
// operations the components need and the graphics device's camera. The coordinate, colour
// and polygon helpers are the engine's own (engine/core/Utils.h).

#include <cstdint>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Utils.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "platform/gfx/Math.h"

using D3DXVECTOR3 = Vec3;
using D3DXMATRIX = plat::Matrix;

inline Vec2 operator+(const Vec2& a, const Vec2& b) { return Vec2{a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(const Vec2& a, const Vec2& b) { return Vec2{a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(const Vec2& a, float s) { return Vec2{a.x * s, a.y * s}; }
inline Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline bool operator==(const Rect4f& a, const Rect4f& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace guiseam {

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// a then b, in row-vector order.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);

// The graphics device's camera (eye at the origin looking along +z). Both
// are null while no graphics device is up.
const D3DXMATRIX* GetCameraView();
const D3DXVECTOR3* GetCameraEye();

}  // namespace guiseam

using guiseam::D3DXMatrixIdentity;
using guiseam::D3DXMatrixMultiply;
using guiseam::D3DXMatrixRotationAxis;
using guiseam::D3DXMatrixRotationX;
using guiseam::D3DXMatrixRotationY;
using guiseam::D3DXMatrixRotationZ;
using guiseam::D3DXMatrixScaling;
using guiseam::D3DXVec3TransformCoord;
