#include "game/scenes/floor1_first/cNeedleLock.h"

#include "game/scenes/common/SceneKit.h"

namespace {

// The dial's layout: each node's ring, the direction of its place from the
// pivot in degrees, and whether passing it takes the tip inward. Gates
// first (0 to 21), then the fixed nodes (22 to 30). An inward node lies
// half a ring inside its ring, an outward one half a ring outside, where the
// tip crosses over.
struct cPlacedNode {
  int ring;
  float degrees;
  bool inward;
};
constexpr cPlacedNode kLayout[cNeedleLock::kNodes] = {
    // The gates that lead in, one per ring, a little further round each time.
    {0, 150, true}, {1, 115, true}, {2, 80, true}, {3, 45, true}, {4, 10, true}, {5, -25, true},
    {6, -60, true}, {7, -95, true}, {8, -130, true}, {9, -165, true}, {10, 140, true},
    // Gates that lead nowhere useful, or back out.
    {0, -60, true}, {1, 132, false}, {2, 100, false}, {3, 62, false}, {4, 28, true}, {5, -5, false},
    {6, -42, true}, {7, -78, false}, {8, -112, false}, {9, -100, true}, {10, 160, false},
    // Fixed nodes: always open, mostly throwing the tip back out.
    {1, 60, false}, {2, 20, false}, {3, -10, false}, {5, -80, false}, {6, -120, false},
    {7, -150, false}, {8, 170, false}, {9, 120, false}, {5, 45, true},
};

// Seconds the tip takes to reach each level, less the common 0.205.
constexpr float kLevelTimes[cNeedleLock::kRings] = {1.0f,  0.05f, 0.1f,  0.11f, 0.115f, 0.175f,
                                                    0.215f, 0.35f, 0.45f, 0.575f, 0.75f, 1.35f};

float Wrapped(float a) {
  if (a > kPi) return a - 2.0f * kPi;
  if (a < -kPi) return a + 2.0f * kPi;
  return a;
}

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

cNeedleLock::cNeedleLock() { Reset(); }

float cNeedleLock::Direction(const Vec2& from, const Vec2& to) { return std::atan2(to.y - from.y, to.x - from.x); }

Vec2 cNeedleLock::TipAt(float level) { return {kTipRest.x + kStep * level, kTipRest.y}; }

float cNeedleLock::LevelTime(int level) {
  return level >= 0 && level < kRings ? kLevelTimes[level] + 0.205f : 0.0f;
}

bool cNeedleLock::Crosses(float previous, float current, float node) {
  const float quarter = kPi / 2.0f;
  return std::fabs(Wrapped(previous - node)) < quarter && std::fabs(Wrapped(current - node)) < quarter &&
         previous > node && node > current;
}

void cNeedleLock::Reset() {
  level = 0;
  previousAngle = currentAngle = RestAngle();
  rings = {};
  for (int i = 0; i < kNodes; ++i) {
    const cPlacedNode& placed = kLayout[i];
    const Vec2 tip = TipAt(float(placed.ring));
    const float radius = Length({tip.x - kPivot.x, tip.y - kPivot.y}) + (placed.inward ? -kStep : kStep) / 2.0f;
    const float a = placed.degrees * kPi / 180.0f;
    cLockNode& node = nodes[size_t(i)];
    node.open = i >= kGates;
    node.inward = placed.inward;
    node.spot = {kPivot.x + radius * std::cos(a), kPivot.y + radius * std::sin(a)};
    node.anglePoint = node.spot;
    node.angle = Direction(kPivot, node.anglePoint);
    cLockRing& ring = rings[size_t(placed.ring)];
    if (ring.count < cLockRing::kCapacity) ring.nodes[size_t(ring.count++)] = i;
  }
}

bool cNeedleLock::ToggleGate(int gate) {
  if (gate < 0 || gate >= kGates) return false;
  cLockNode& node = nodes[size_t(gate)];
  node.open = !node.open;
  return node.open;
}

void cNeedleLock::Rewind() {
  level = 0;
  previousAngle = currentAngle = RestAngle();
}

int cNeedleLock::Track(float direction) {
  previousAngle = currentAngle;
  currentAngle = direction;
  const cLockRing& ring = rings[size_t(level)];
  for (int k = 0; k < ring.count; ++k) {
    const int i = ring.nodes[size_t(k)];
    const cLockNode& node = nodes[size_t(i)];
    if (!node.open || !Crosses(previousAngle, currentAngle, node.angle)) continue;
    const int next = level + (node.inward ? 1 : -1);
    if (next < 0 || next > kGoal) continue;  // the layout keeps the tip on the dial
    level = next;
    return i;
  }
  return -1;
}
