/*
 * Builds and combines the 4x4 matrices and small vectors used for transforms. Points are row
 * vectors multiplied from the left, so translation sits in the fourth row and the left factor of a
 * product applies first. The builders start from a default Matrix and write only the elements that
 * differ. Functions with an out parameter return it, so calls can be nested; MatrixInverse alone
 * can return null instead.
 */
#include "platform/gfx/Math.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace plat {

Matrix* MatrixIdentity(Matrix* out) {
  *out = Matrix{};
  return out;
}

namespace {
using Row = float __attribute__((vector_size(16)));
}  // namespace

// Row i of a·b is a(i,0)·b's row 0 + ... + a(i,3)·b's row 3: each element
// is summed term by term in that order, four elements of a row at once. b is
// read whole and the product written at the end, so out may be an input.
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b) {
  Row rows[4];
  std::memcpy(rows, b->Values().data(), sizeof rows);
  Row product[4];
  // Translation by x = 5 times scaling by 2 takes x = 1 to (1 + 5) * 2 = 12; swapping the factors
  // gives 1 * 2 + 5 = 7.
  for (int i = 0; i < 4; ++i) {
    const float a0 = a->At(i, 0), a1 = a->At(i, 1), a2 = a->At(i, 2), a3 = a->At(i, 3);
    product[i] = Row{a0, a0, a0, a0} * rows[0] + Row{a1, a1, a1, a1} * rows[1] + Row{a2, a2, a2, a2} * rows[2] +
                 Row{a3, a3, a3, a3} * rows[3];
  }
  *out = std::bit_cast<Matrix>(product);
  return out;
}

Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz) {
  *out = Matrix{};
  out->_11 = sx;
  out->_22 = sy;
  out->_33 = sz;
  return out;
}

Matrix* MatrixTranslation(Matrix* out, float x, float y, float z) {
  *out = Matrix{};
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

// The angle is in radians, and a positive one turns +y towards +z.
Matrix* MatrixRotationX(Matrix* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = Matrix{};
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
  return out;
}

// A positive angle turns +z towards +x, hence the minus sign in the first row here rather than the
// third.
Matrix* MatrixRotationY(Matrix* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = Matrix{};
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
  return out;
}

// A positive angle turns +x towards +y.
Matrix* MatrixRotationZ(Matrix* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = Matrix{};
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
  return out;
}

// Rodrigues' rotation formula, with t = 1 - cos. The axis may have any length but zero: a zero
// axis stays zero, leaving cos(angle) on the diagonal and no rotation. With axis (0, 0, 1) the
// result equals MatrixRotationZ.
Matrix* MatrixRotationAxis(Matrix* out, const Vec3* axis, float angle) {
  Vec3 n;
  Vec3Normalize(&n, axis);
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  *out = Matrix{};
  out->_11 = t * n.x * n.x + c;
  out->_12 = t * n.x * n.y + s * n.z;
  out->_13 = t * n.x * n.z - s * n.y;
  out->_21 = t * n.x * n.y - s * n.z;
  out->_22 = t * n.y * n.y + c;
  out->_23 = t * n.y * n.z + s * n.x;
  out->_31 = t * n.x * n.z + s * n.y;
  out->_32 = t * n.y * n.z - s * n.x;
  out->_33 = t * n.z * n.z + c;
  return out;
}

Matrix* MatrixLookAtLH(Matrix* out, const Vec3* eye, const Vec3* at, const Vec3* up) {
  Vec3 zaxis = *at - *eye;
  Vec3Normalize(&zaxis, &zaxis);
  Vec3 xaxis;
  // The order of the operands makes the axes left-handed. up must not be parallel to the view
  // direction, or this product is zero and both xaxis and yaxis vanish.
  Vec3Cross(&xaxis, up, &zaxis);
  Vec3Normalize(&xaxis, &xaxis);
  Vec3 yaxis;
  // Two perpendicular unit vectors give a unit vector, so this needs no normalizing.
  Vec3Cross(&yaxis, &zaxis, &xaxis);
  *out = Matrix{};
  out->_11 = xaxis.x;
  out->_12 = yaxis.x;
  out->_13 = zaxis.x;
  out->_21 = xaxis.y;
  out->_22 = yaxis.y;
  out->_23 = zaxis.y;
  out->_31 = xaxis.z;
  out->_32 = yaxis.z;
  out->_33 = zaxis.z;
  // The axes fill the columns, and these dot products move the eye to the origin.
  out->_41 = -Vec3Dot(&xaxis, eye);
  out->_42 = -Vec3Dot(&yaxis, eye);
  out->_43 = -Vec3Dot(&zaxis, eye);
  return out;
}

Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zn, float zf) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  *out = Matrix{};
  out->_11 = xScale;
  out->_22 = yScale;
  // Depth runs from 0 at zn to 1 at zf after the division by w. With zn = 1 and zf = 101, _33 is
  // 1.01 and _43 is -1.01: z = 1 gives 0, and z = 101 gives (102.01 - 1.01) / 101 = 1.
  out->_33 = zf / (zf - zn);
  // Copies the view-space z into w, which is why _44 must be 0.
  out->_34 = 1.0f;
  out->_43 = -zn * zf / (zf - zn);
  out->_44 = 0.0f;
  return out;
}

// Maps l..r and b..t to -1..1 and zn..zf to 0..1. With l = 0 and r = 800, _11 is 0.0025 and _41 is
// -1, so x = 800 lands on 1. Passing b larger than t makes y grow downwards. Each pair of bounds
// must differ.
Matrix* MatrixOrthoOffCenterLH(Matrix* out, float l, float r, float b, float t, float zn, float zf) {
  *out = Matrix{};
  out->_11 = 2.0f / (r - l);
  out->_22 = 2.0f / (t - b);
  out->_33 = 1.0f / (zf - zn);
  out->_41 = (l + r) / (l - r);
  out->_42 = (t + b) / (b - t);
  out->_43 = zn / (zn - zf);
  return out;
}

// Divides the adjugate (the transposed cofactors) by the determinant. The input is copied first,
// so out may be m.
Matrix* MatrixInverse(Matrix* out, float* determinant, const Matrix* m) {
  const std::array<float, 16> a = m->Values();
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first row, reusing the cofactors already in inv's first column.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  if (determinant != nullptr) *determinant = det;
  // A singular matrix leaves out untouched, though the determinant has already been reported.
  if (det == 0.0f) return nullptr;
  Matrix r;
  for (int i = 0; i < 16; ++i) (&r._11)[i] = inv[i] / det;
  *out = r;
  return out;
}

Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Matrix* m) {
  const float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  const float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  const float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  const float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  // Dividing by w applies perspective: x = 6 with w = 2 becomes 3. A w of 0 leaves the coordinates
  // undivided.
  const float inv = (w != 0.0f) ? 1.0f / w : 1.0f;
  *out = {x * inv, y * inv, z * inv};
  return out;
}

float Vec3Dot(const Vec3* a, const Vec3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

float Vec3Length(const Vec3* v) { return std::sqrt(Vec3Dot(v, v)); }

Vec3* Vec3Cross(Vec3* out, const Vec3* a, const Vec3* b) {
  *out = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
  return out;
}

// A zero vector gives zero rather than a division by zero. The length is taken before out is
// written, so out may be v.
Vec3* Vec3Normalize(Vec3* out, const Vec3* v) {
  const float len = Vec3Length(v);
  *out = (len > 0.0f) ? Vec3{v->x / len, v->y / len, v->z / len} : Vec3{};
  return out;
}

float Vec2Length(const Vec2* v) { return std::sqrt(v->x * v->x + v->y * v->y); }

Vec2* Vec2Normalize(Vec2* out, const Vec2* v) {
  const float len = Vec2Length(v);
  *out = (len > 0.0f) ? Vec2{v->x / len, v->y / len} : Vec2{};
  return out;
}

}  // namespace plat
