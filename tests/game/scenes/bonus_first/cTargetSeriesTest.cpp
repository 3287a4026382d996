// The gallery's target series as a plain model: a player who shoots each
// target's centre once it is up wins in three hits; a miss restarts from the
// first target; a shot before the first target is up counts as a miss; the
// skip wins at the current target's drop.
#include "game/scenes/bonus_first/cTargetSeries.h"

#include <gtest/gtest.h>

namespace {

using eShot = cTargetSeries::eShot;
using eNext = cTargetSeries::eNext;

constexpr Vec2 kCentre{0.1f, 0.1f};

// Plays as the scene does: target up, shot judged, drop, next rise. `aims`
// gives, shot by shot, the offset from the target's centre. Returns the
// number of shots fired until the win, or -1.
int Play(cTargetSeries& series, std::initializer_list<float> aims) {
  series.Restart();
  series.Arm();
  int shots = 0;
  series.Ready(series.Current());
  for (float off : aims) {
    ++shots;
    const eShot shot = series.Shoot({kCentre.x + off, kCentre.y}, kCentre);
    eNext next;
    if (shot == eShot::Hit) {
      series.Hit();
      next = series.Drop(series.Current());
    } else {
      if (!series.Miss()) continue;
      next = series.Drop(cTargetSeries::kAll);
    }
    if (next == eNext::End) return shots;
    series.Ready(series.Current());
  }
  return -1;
}

TEST(TargetSeries, SolverWinsWithThreeCentredShots) {
  cTargetSeries series;
  EXPECT_EQ(Play(series, {0.0f, 0.0f, 0.0f}), 3);
  EXPECT_TRUE(series.IsWon());
  EXPECT_FALSE(series.IsActive());
}

TEST(TargetSeries, AMissRestartsTheSeries) {
  cTargetSeries series;
  // Hit, hit, miss at the third: back to the first; then three hits.
  EXPECT_EQ(Play(series, {0.0f, 0.0f, 0.05f, 0.0f, 0.0f, 0.0f}), 6);
}

TEST(TargetSeries, ShotsAreJudgedByDistance) {
  cTargetSeries series;
  series.Restart();
  series.Ready(0);
  const struct {
    float off;
    eShot shot;
  } cases[] = {{0.0f, eShot::Hit}, {0.0079f, eShot::Hit}, {0.02f, eShot::NearMiss}, {0.038f, eShot::NearMiss},
               {0.039f, eShot::Miss}};
  for (const auto& c : cases) {
    EXPECT_EQ(series.Shoot({kCentre.x + c.off, kCentre.y}, kCentre), c.shot) << c.off;
  }
  series.Hit();  // flipping: no longer up
  EXPECT_EQ(series.Shoot(kCentre, kCentre), eShot::NearMiss);
}

TEST(TargetSeries, ShotBeforeTheFirstTargetIsUpResets) {
  cTargetSeries series;
  series.Restart();
  series.Arm();
  EXPECT_EQ(series.Shoot(kCentre, kCentre), eShot::NearMiss);
  EXPECT_TRUE(series.Miss());
  EXPECT_FALSE(series.Miss());  // once per target up
  EXPECT_EQ(series.Drop(cTargetSeries::kAll), eNext::RiseFirst);
  EXPECT_EQ(series.Current(), 0);
}

TEST(TargetSeries, SkipWinsAtTheDrop) {
  cTargetSeries series;
  series.Restart();
  series.Ready(0);
  series.Hit();
  EXPECT_EQ(series.Drop(0), eNext::RiseNext);
  series.Ready(1);
  series.Skip();
  EXPECT_FALSE(series.IsUp(1));
  EXPECT_EQ(series.Drop(1), eNext::End);
  EXPECT_TRUE(series.IsWon());
  EXPECT_EQ(series.Drop(1), eNext::End);
}

}  // namespace
