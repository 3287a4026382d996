#pragma once

#include <array>
#include <bit>

// Vector and matrix operations in row-vector convention: a point is a row
// that is multiplied by matrices from the left to the right, so M1 * M2
// applies M1 first. Matrices are stored row by row (_11 .. _14 first); the
// translation sits in _41, _42, _43. Left-handed: x right, y up, z into the
// screen.
//
// Every function writes its result through `out` and returns `out`, so
// calls can be nested; `out` may be one of the inputs.

namespace plat {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

struct Matrix {
  float _11 = 1, _12 = 0, _13 = 0, _14 = 0;
  float _21 = 0, _22 = 1, _23 = 0, _24 = 0;
  float _31 = 0, _32 = 0, _33 = 1, _34 = 0;
  float _41 = 0, _42 = 0, _43 = 0, _44 = 1;

  // Row r, column c, both 0..3. Each cell is a member of its own, so a cell
  // is reached through its member rather than by counting on from _11.
  constexpr float& At(int r, int c) { return this->*kCells[r * 4 + c]; }
  constexpr float At(int r, int c) const { return this->*kCells[r * 4 + c]; }
  // The sixteen values row by row, as the graphics library takes a matrix.
  std::array<float, 16> Values() const { return std::bit_cast<std::array<float, 16>>(*this); }

 private:
  static constexpr float Matrix::*kCells[16] = {&Matrix::_11, &Matrix::_12, &Matrix::_13, &Matrix::_14,
                                                &Matrix::_21, &Matrix::_22, &Matrix::_23, &Matrix::_24,
                                                &Matrix::_31, &Matrix::_32, &Matrix::_33, &Matrix::_34,
                                                &Matrix::_41, &Matrix::_42, &Matrix::_43, &Matrix::_44};
};
static_assert(sizeof(Matrix) == 16 * sizeof(float));

Matrix* MatrixIdentity(Matrix* out);
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b);  // a then b
Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz);
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z);
Matrix* MatrixRotationX(Matrix* out, float angle);
Matrix* MatrixRotationY(Matrix* out, float angle);
Matrix* MatrixRotationZ(Matrix* out, float angle);
// Rotation by `angle` radians about `axis` (normalised here); clockwise when
// looking along the axis towards the origin, as the X, Y and Z rotations.
Matrix* MatrixRotationAxis(Matrix* out, const Vec3* axis, float angle);
// View matrix of a camera at `eye` looking at `at`, `up` giving the up side.
Matrix* MatrixLookAtLH(Matrix* out, const Vec3* eye, const Vec3* at, const Vec3* up);
// Perspective projection: vertical field of view in radians, aspect =
// width / height, depth 0 at zn and 1 at zf.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zn, float zf);
// Orthographic projection of the box left..right, bottom..top, zn..zf.
Matrix* MatrixOrthoOffCenterLH(Matrix* out, float left, float right, float bottom, float top, float zn, float zf);
Matrix* MatrixInverse(Matrix* out, float* determinant, const Matrix* m);  // null when not invertible

// (x, y, z, 1) times m, divided by the resulting w.
Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Matrix* m);
Vec3* Vec3Normalize(Vec3* out, const Vec3* v);
Vec3* Vec3Cross(Vec3* out, const Vec3* a, const Vec3* b);
float Vec3Dot(const Vec3* a, const Vec3* b);
float Vec3Length(const Vec3* v);
// A zero vector stays zero.
Vec2* Vec2Normalize(Vec2* out, const Vec2* v);
float Vec2Length(const Vec2* v);

}  // namespace plat
