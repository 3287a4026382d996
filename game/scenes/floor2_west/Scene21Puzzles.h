#pragma once

#include <array>
#include <span>

#include "engine/core/Ease.h"
#include "engine/core/Vec2.h"

// The arithmetic of location 21's two close-up puzzles, kept free of menus
// and clocks so that the start data can be proved solvable.
namespace scene21 {

// ---------------------------------------------------------------- the ring lock

constexpr int kSlotCount = 64;
constexpr float kTwoPi = 2.0f * kPi;
constexpr Vec2 kRingCentre{0.0383f, 0.1722f};
constexpr float kSlotRadius = 0.2f;

// The start rotations of the four hole windows (rings 1 to 4). The drag
// turns a ring in whole slots (2 pi / 64) and a stage is reached within
// 0.03 rad, so each neighbouring pair lies a whole number of slots apart
// (here 16) and never at the same angle: the lock opens after 16 slots
// anticlockwise in each of its three stages.
constexpr std::array<float, 4> kHoleStart{0.0f, kPi / 2.0f, kPi, 3.0f * kPi / 2.0f};

float SlotAngle(int index);
Vec2 SlotPoint(int index);
// The slot nearest to p, the lowest index on a tie; -1 when none lies
// nearer than 1000.
int NearestSlot(Vec2 p);
// Equal within 0.03 rad modulo whole turns.
bool AnglesMatch(float a, float b);
// The angle from one slot to the next as the drag sees it: a step across
// slot 0 counts as one slot, not as a turn the other way.
float WrapStep(float step);

// The lock's state apart from its pictures: the rotations of the four hole
// windows and the stage reached (3: open).
struct cRingLock {
  std::array<float, 4> hole = kHoleStart;
  int stage = 0;

  // Turns the rings of the current stage by `step` (ignored below 0.02
  // rad, as the drag does) and moves the stage on while holes line up.
  // True when this turn reached a new stage.
  bool Turn(float step);
  bool IsOpen() const { return stage >= 3; }
};

// ---------------------------------------------------------------- the ball machine

constexpr int kHoleCount = 10;
constexpr Vec2 kSpiralCentre{0.1406f, 0.0444f};
constexpr float kAngularSpeed = -1.0f / 0.75f;  // rad/s, clockwise
// A ball's own hole is its component id plus this; balls 25 to 29 (green,
// red, blue, yellow, cyan) drop into holes 45 to 49.
constexpr int kOwnHoleOffset = 20;

// The holes in the order the rolling ball meets them: component and place.
struct cHoleSpot {
  int component;
  Vec2 position;
};
extern const std::array<cHoleSpot, kHoleCount> kHoles;

// The unit vector of v, (0, 0) for a zero vector.
Vec2 Normalize(Vec2 v);
// The angle of a point about the spiral centre, in (-pi, pi].
float AngleAbout(Vec2 centre, Vec2 point);
// a wrapped into a half turn (-pi, 0]: each crossing of -pi/4 costs a unit of power.
float HalfTurnAngle(float a);
// Whether a ball that moved from angle `previous` to `current` (clockwise)
// has passed a hole at angle `hole`.
bool PassedHole(float previous, float current, float hole);
// The port position (0..4) a release at `portAngle` snaps to.
int SnapIndex(float portAngle);
extern const std::array<float, 5> kSnapAngles;
// The power 0..10 of a hammer released at x.
int PowerAt(float releaseX);
// The hammer's x that gives `power` (the inverse, for tests and the playthrough).
float ReleaseXFor(int power);

// One shot rolling down the spiral track, step by step. While the ball has
// power it loses a unit each time its half-turn angle crosses -pi/4 and
// bounces over every hole it passes; at no power it slows to half speed
// (its clock starts again from 0) and drops into the next hole it passes.
// The holes are met in the order of kHoles, each once a shot.
class cRollingShot {
 public:
  struct cStep {
    float angle = 0.0f;       // the ball's turn about the spiral centre
    float radius = 0.0f;      // its shift along the radius (the track winds inwards)
    bool slowedNow = false;   // the slowing began with this step: the clock starts again
    int hole = -1;            // the hole record passed with this step, -1 none
    bool drops = false;       // the ball drops into it (it bounces over it otherwise)
    bool noHoleLeft = false;  // every hole was passed: the ball has nowhere to go
  };

  explicit cRollingShot(int power = 0) : power(power) { open.fill(true); }
  // `clock`: seconds since the roll began, or since the slowing began.
  cStep Advance(float clock);
  bool IsSlowing() const { return slowing; }
  bool IsOpen(int hole) const { return open[size_t(hole)]; }

 private:
  int power = 0;
  bool slowing = false;
  float angleOffset = 0.0f;
  float radiusOffset = 0.0f;
  float previousHalf = 0.0f;
  float currentHalf = 0.0f;
  float previousBall = 0.0f;
  float currentBall = 0.0f;
  std::array<bool, kHoleCount> open{};
};

// The roll of one shot on the track, run to its end with a step of
// `stepSeconds`: returns the hole record the ball drops into (-1 when none
// is left), and the records bounced over before it in `bounced`.
int RollShot(int power, float stepSeconds, std::array<bool, kHoleCount>* bounced = nullptr);

}  // namespace scene21
