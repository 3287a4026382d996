#pragma once

// The GUI's narrow view of the engine services below it: value types and
// matrix maths, the coordinate and colour helpers and the camera. Everything the toolkit needs
// from outside goes through this header, so that the engine's own versions
// can replace the stand-ins here one by one without touching the widgets.
// The stand-ins live in namespace guiseam and are brought into the global
// namespace by using-declarations: should an engine header define the same
// name, the compiler reports the clash instead of two silent copies.

#include <cstdint>
#include <vector>

namespace guiseam {

struct Vec2 {
  float x = 0, y = 0;
  Vec2() = default;
  Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
};

struct D3DXVECTOR3 {
  float x = 0, y = 0, z = 0;
  D3DXVECTOR3() = default;
  D3DXVECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  D3DXVECTOR3 operator+(const D3DXVECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  bool operator==(const D3DXVECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
};

// left, top, right, bottom in world units; top > bottom.
struct Rect4f {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect4f& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Row-vector 4x4 matrix: a point is multiplied from the left.
struct D3DXMATRIX {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  bool operator==(const D3DXMATRIX& o) const;
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);

// Coordinate and colour helpers (design screen 1024 x 768, fixed camera).
Vec2* PixelsToWorldSize(Vec2* out, int width, int height);
uint32_t ColorFromFloats(float a, float r, float g, float b);
float RandomFloat(float min, float max);
void SetBit(int* flags, int bit, bool on);
bool TestBit(int flags, int bit);
bool PointInPolygonOffset(const Vec2* p, const std::vector<Vec2>* vertices, const Vec2* offset);
// The fixed camera: eye at the origin looking along +z. Null view matrix
// means no graphics device is up.
const D3DXMATRIX* GetCameraView();
const D3DXVECTOR3* GetCameraEye();

}  // namespace guiseam

using guiseam::D3DXMATRIX;
using guiseam::D3DXVECTOR3;
using guiseam::Rect4f;
using guiseam::Vec2;
using guiseam::D3DXMatrixIdentity;
using guiseam::D3DXMatrixMultiply;
using guiseam::D3DXMatrixRotationAxis;
using guiseam::D3DXMatrixRotationX;
using guiseam::D3DXMatrixRotationY;
using guiseam::D3DXMatrixRotationZ;
using guiseam::D3DXMatrixScaling;
using guiseam::D3DXVec3TransformCoord;
