#pragma once

#include <array>

#include "engine/core/Vec3.h"
#include "engine/core/cTimer.h"

// The snake of location 14 rising from its sack, swaying and sinking back:
// the 3-D corners of the snake's body and of the sack's front move away
// from their rest corners in three overlapping phases (rise, sway, settle),
// recomputed at most 25 times a second on clocks that keep real time.
//
// Corners are kept in the order the sprite batcher draws explicit corners:
// left-bottom, left-top, right-bottom, right-top. A component reports its
// corners in another order (right-top, right-bottom, left-top, left-bottom),
// so rest corners read from a component go through FromComponentOrder; fed
// back unchanged, they draw the picture exactly as it stood. In this order
// the body's top corners (1 and 3) sway and its bottom ones only rise; the
// sack's right edge (2 and 3) sways and its left edge stays.
class cSnakeStrike {
 public:
  using cCorners = std::array<Vec3, 4>;

  static cCorners FromComponentOrder(const Vec3& rightTop, const Vec3& rightBottom, const Vec3& leftTop,
                                     const Vec3& leftBottom) {
    return {leftBottom, leftTop, rightBottom, rightTop};
  }

  // What one step did besides moving the corners.
  struct cStepResult {
    bool moved = false;       // the corners were recomputed: set them on the pictures
    bool ended = false;       // the strike is over (the corners are at rest)
    bool hideFlipbook = false;  // the sway has run its length
  };

  void SetRest(const cCorners& body, const cCorners& sack);
  // The values every visit starts with; idle.
  void Reset();
  // False (nothing happens) while a strike runs.
  bool Start();
  // The catch: no further step.
  void Stop() { phase = -1; }
  cStepResult Step();

  bool IsRunning() const { return phase >= 0; }
  int GetPhase() const { return phase; }
  const cCorners& GetBody() const { return bodyCorners; }
  const cCorners& GetSack() const { return sackCorners; }
  const cCorners& GetBodyRest() const { return bodyRestCorners; }
  const cCorners& GetSackRest() const { return sackRestCorners; }

 private:
  // The four corners that swing, in the order the sway moves them.
  struct cSwung {
    Vec3* bodyA;
    Vec3* sackA;
    Vec3* bodyB;
    Vec3* sackB;
    std::array<Vec3*, 4> All() const { return {bodyA, bodyB, sackB, sackA}; }
  };
  void Settle(cStepResult& result);
  void Rise();
  void SwingWhileRising();
  void Sway(cStepResult& result);
  cSwung Swung();

  cCorners bodyRestCorners{};
  cCorners bodyCorners{};
  cCorners sackRestCorners{};
  cCorners sackCorners{};
  cTimer riseClock, swayClock, settleClock, stepClock;
  int phase = -1;
  float riseTime = 1.0f, swayTime = 5.0f, settleTime = 2.0f;
  Vec3 lift{0.0f, 0.047f, 0.0f};
  float depth0 = 0.01f, depth1 = 0.02f;
  float lean = -0.025f;
  float spread = 0.004f;
  float drop = 0.04f;
  float e = 0.0f, p = 0.0f, envelope = 0.0f, q = 0.0f;
  float amplitude = 1.0f;
};
