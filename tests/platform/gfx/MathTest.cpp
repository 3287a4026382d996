#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/gfx/Math.h"

using namespace plat;

namespace {

Vec3 Transform(Vec3 v, const Matrix& m) {
  Vec3 out;
  Vec3TransformCoord(&out, &v, &m);
  return out;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
  const auto tolerance = [](float e) { return 1e-5f * std::max(1.0f, std::fabs(e)); };
  EXPECT_NEAR(actual.x, expected.x, tolerance(expected.x));
  EXPECT_NEAR(actual.y, expected.y, tolerance(expected.y));
  EXPECT_NEAR(actual.z, expected.z, tolerance(expected.z));
}

}  // namespace

TEST(Math, RowVectorsApplyTheLeftMatrixFirst) {
  Matrix t, s, ts, st;
  MatrixTranslation(&t, 1, 0, 0);
  MatrixScaling(&s, 2, 2, 2);
  MatrixMultiply(&ts, &t, &s);
  MatrixMultiply(&st, &s, &t);
  ExpectNear(Transform({1, 0, 0}, ts), {4, 0, 0});
  ExpectNear(Transform({1, 0, 0}, st), {3, 0, 0});
  // out may be an input
  MatrixMultiply(&t, &t, &s);
  ExpectNear(Transform({1, 0, 0}, t), {4, 0, 0});
}

// Each element of a product is its four terms summed left to right, to the
// bit, whatever the values (signed zeros, subnormals, infinities; NaN where
// they give NaN), and the product may be written over either input.
TEST(Math, AProductIsEachElementsTermsSummedInOrder) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Mostly ordinary values, so that the order of the sums shows in the
  // rounding; now and then a signed zero, a subnormal, an infinity or a NaN.
  const float special[] = {0.0f, -0.0f, 1e-40f, inf, -inf, nan};
  uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  const auto fill = [&](Matrix& m) {
    for (int k = 0; k < 16; ++k) {
      const uint32_t r = next();
      (&m._11)[k] = r % 8 == 0 ? special[(r >> 3) % std::size(special)] : float(int(r % 20001) - 10000) / 997.0f;
    }
  };
  // A NaN stands for every NaN (which payload a sum of two keeps is the
  // compiler's choice of operand order); everything else by its bits.
  const auto bits = [](const Matrix& m) {
    std::array<uint32_t, 16> b;
    std::memcpy(b.data(), &m._11, sizeof b);
    for (int k = 0; k < 16; ++k)
      if (std::isnan((&m._11)[k])) b[size_t(k)] = 0x7FC00000u;
    return b;
  };
  for (int round = 0; round < 200; ++round) {
    Matrix a, b;
    fill(a);
    fill(b);
    Matrix expected;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        expected.At(i, j) = a.At(i, 0) * b.At(0, j) + a.At(i, 1) * b.At(1, j) + a.At(i, 2) * b.At(2, j) +
                            a.At(i, 3) * b.At(3, j);
    Matrix product, overA = a, overB = b;
    MatrixMultiply(&product, &a, &b);
    MatrixMultiply(&overA, &overA, &b);
    MatrixMultiply(&overB, &a, &overB);
    EXPECT_EQ(bits(product), bits(expected)) << "round " << round;
    EXPECT_EQ(bits(overA), bits(expected)) << "round " << round;
    EXPECT_EQ(bits(overB), bits(expected)) << "round " << round;
  }
}

TEST(Math, RotationsTurnTheSameWayAboutEachAxis) {
  const float quarter = std::numbers::pi_v<float> / 2;
  Matrix m;
  ExpectNear(Transform({1, 0, 0}, *MatrixRotationZ(&m, quarter)), {0, 1, 0});
  ExpectNear(Transform({0, 1, 0}, *MatrixRotationX(&m, quarter)), {0, 0, 1});
  ExpectNear(Transform({0, 0, 1}, *MatrixRotationY(&m, quarter)), {1, 0, 0});
  const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 3}};
  Matrix (*refs[])(float) = {[](float a) { Matrix r; return *MatrixRotationX(&r, a); },
                             [](float a) { Matrix r; return *MatrixRotationY(&r, a); },
                             [](float a) { Matrix r; return *MatrixRotationZ(&r, a); }};
  for (int i = 0; i < 3; ++i) {
    Matrix axis;
    MatrixRotationAxis(&axis, &axes[i], 0.7f);
    const Matrix ref = refs[i](0.7f);
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(axis.Values()[size_t(k)], ref.Values()[size_t(k)], 1e-6f) << "axis " << i;
  }
}

TEST(Math, CameraAtOriginLookingAlongZIsIdentity) {
  const Vec3 eye{0, 0, 0}, at{0, 0, 1}, up{0, 1, 0};
  Matrix view;
  MatrixLookAtLH(&view, &eye, &at, &up);
  for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(view.Values()[size_t(k)], Matrix{}.Values()[size_t(k)]);
  const Vec3 eye2{1, 2, -3};
  const Vec3 at2{1, 2, 0};
  MatrixLookAtLH(&view, &eye2, &at2, &up);
  ExpectNear(Transform({1, 2, 0}, view), {0, 0, 3});
}

TEST(Math, PerspectiveMapsTheDesignAreaAtDepthOneToTheViewport) {
  // The game's projection: 60 degrees, 1024 x 768 design pixels at z = 1.
  Matrix p;
  MatrixPerspectiveFovLH(&p, 1.0471976f, 1024.0f / 768.0f, 0.5f, 2.0f);
  const float pixel = 2.0f / (768.0f / std::tan(1.0471976f / 2.0f));
  ExpectNear(Transform({512 * pixel, 384 * pixel, 1.0f}, p), {1, 1, 1.0f / 3.0f * 2.0f});
  ExpectNear(Transform({0, 0, 0.5f}, p), {0, 0, 0});
  ExpectNear(Transform({0, 0, 2.0f}, p), {0, 0, 1});
}

TEST(Math, OrthoAndInverse) {
  Matrix o, inv;
  MatrixOrthoOffCenterLH(&o, 0, 640, 480, 0, 0, 1);
  ExpectNear(Transform({0, 0, 0}, o), {-1, 1, 0});
  ExpectNear(Transform({640, 480, 1}, o), {1, -1, 1});
  float det = 0;
  ASSERT_NE(MatrixInverse(&inv, &det, &o), nullptr);
  ExpectNear(Transform({1, -1, 1}, inv), {640, 480, 1});
  Matrix zero;
  MatrixScaling(&zero, 0, 1, 1);
  EXPECT_EQ(MatrixInverse(&inv, &det, &zero), nullptr);
}

TEST(Math, NormaliseKeepsZeroVectorsZero) {
  Vec2 v{3, 4}, out;
  Vec2Normalize(&out, &v);
  EXPECT_FLOAT_EQ(out.x, 0.6f);
  EXPECT_FLOAT_EQ(out.y, 0.8f);
  Vec2 zero;
  Vec2Normalize(&out, &zero);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.y, 0.0f);
}

// A cell is reached through its own member: the look-up holds in a constant
// expression (which refuses any read past a member) for every cell, and
// lands on the member of that row and column.
constexpr float SetAndRead(int r, int c) {
  Matrix m;
  m.At(r, c) = 7.0f;
  return m.At(r, c);
}
static_assert(SetAndRead(0, 0) == 7.0f && SetAndRead(1, 2) == 7.0f && SetAndRead(3, 3) == 7.0f);
static_assert([] {
  Matrix m;
  m.At(3, 3) = 2.0f;
  m.At(2, 1) = 5.0f;
  return m._44 == 2.0f && m._32 == 5.0f && m._11 == 1.0f;
}());

TEST(Math, CellsAndValuesFollowTheNamedMembers) {
  Matrix m;
  float* const named[16] = {&m._11, &m._12, &m._13, &m._14, &m._21, &m._22, &m._23, &m._24,
                            &m._31, &m._32, &m._33, &m._34, &m._41, &m._42, &m._43, &m._44};
  for (int i = 0; i < 16; ++i) {
    *named[i] = float(i) + 0.5f;
    EXPECT_EQ(&m.At(i / 4, i % 4), named[i]) << i;
  }
  const std::array<float, 16> values = m.Values();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(values[size_t(i)], float(i) + 0.5f) << i;
}
