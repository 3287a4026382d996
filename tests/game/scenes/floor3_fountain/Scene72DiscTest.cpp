// The zodiac disc of scene 72 as plain state: what a pushed rod does in
// front of each kind of stop, a group push, the win test, and the start
// solved by the solver's pushes replayed on a fresh disc.
#include "game/scenes/floor3_fountain/Scene72Disc.h"

#include <gtest/gtest.h>

using namespace scene72;

TEST(Scene72Disc, APushedRodTakesPutsDownRecoloursOrIsRefusedByTheStopInFrontOfIt) {
  cZodiacDisc disc;
  const struct {
    int turn;  // rod 0 then faces stop (36 - turn) % 36
    eRod result;
    bool shortPush;
  } steps[] = {
      {0, eRod::Took, false},         // leo lies on stop 0
      {34, eRod::Recoloured, true},   // stop 2: recolour mark 1
      {32, eRod::Refused, true},      // stop 4: a barrier
      {33, eRod::Refused, true},      // stop 3: blank, but cancer lies there
      {35, eRod::PutDown, false},     // stop 1: blank and free
      {34, eRod::Idle, false},        // empty, nothing in front
  };
  for (const auto& step : steps) {
    disc.SetTurn(step.turn);
    EXPECT_EQ(disc.IsShortPush(0), step.shortPush) << step.turn;
    EXPECT_EQ(disc.PushRod(0), step.result) << step.turn;
  }
  EXPECT_EQ(disc.Sign(0).stop, 1);     // leo lies one stop on from where it started...
  EXPECT_EQ(disc.Sign(0).picture, 1);  // ...in the picture it was given
  EXPECT_EQ(disc.HeldBy(0), -1);
}

TEST(Scene72Disc, AGroupPushMovesItsThreeRodsAndSignsTurnWithTheDiscUnlessHeld) {
  cZodiacDisc disc;
  const std::array<eRod, 3> results = disc.PushGroup(0);  // rods 0, 4, 8 face stops 0, 12, 24
  EXPECT_EQ(results[0], eRod::Took);
  EXPECT_EQ(results[1], eRod::Took);
  EXPECT_EQ(results[2], eRod::Idle);
  EXPECT_EQ(disc.HeldBy(4), 4);  // sagittarius
  disc.Turn(3);
  EXPECT_EQ(disc.HeldBy(0), 0);
  EXPECT_EQ(disc.FreeSignFacing(0), 11);  // pisces came round from stop 33 to rod 0
  EXPECT_EQ(disc.FreeSignFacing(2), 1);  // cancer came round from stop 3 to rod 2
}

TEST(Scene72Disc, TheRightPictureOnTheWrongRodDoesNotCount) {
  cZodiacDisc disc;
  // Aries (stop 29) recoloured to 1 by rod 0 of the red group, then held by
  // rod 4: aries belongs to rod 0.
  disc.SetTurn(36 - 29);
  ASSERT_EQ(disc.PushRod(0), eRod::Took);
  disc.SetTurn(34);
  ASSERT_EQ(disc.PushRod(0), eRod::Recoloured);
  EXPECT_TRUE(disc.IsRodDone(0));
  disc.SetTurn(36 - 5);
  ASSERT_EQ(disc.PushRod(0), eRod::PutDown);  // stop 5
  disc.SetTurn(12 - 5);
  ASSERT_EQ(disc.PushRod(4), eRod::Took);
  EXPECT_FALSE(disc.IsRodDone(0));
  EXPECT_FALSE(disc.IsRodDone(4));
  EXPECT_FALSE(disc.IsSolved());
}

TEST(Scene72Disc, TheSolversPushesSolveTheStartAndFinishEachRodForGood) {
  const std::vector<cPush> pushes = Solve(cZodiacDisc{});
  ASSERT_FALSE(pushes.empty());
  cZodiacDisc disc;
  for (const cPush& push : pushes) {
    ASSERT_FALSE(disc.IsSolved());  // nothing is pushed after the end
    disc.SetTurn(push.turn);
    disc.PushGroup(push.group);
  }
  EXPECT_TRUE(disc.IsSolved());
  for (int rod = 0; rod < kRods; ++rod) {
    EXPECT_EQ(disc.HeldBy(rod), kTargets[size_t(rod)].sign) << rod;
    EXPECT_EQ(disc.Sign(kTargets[size_t(rod)].sign).picture, kTargets[size_t(rod)].picture) << rod;
  }
}
