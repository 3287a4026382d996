#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(axis.Data()[k], ref.Data()[k], 1e-6f) << "axis " << i;
  }
}

TEST(Math, CameraAtOriginLookingAlongZIsIdentity) {
  const Vec3 eye{0, 0, 0}, at{0, 0, 1}, up{0, 1, 0};
  Matrix view;
  MatrixLookAtLH(&view, &eye, &at, &up);
  for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(view.Data()[k], Matrix{}.Data()[k]);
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
