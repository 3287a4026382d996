/*
 * Models pieces lying on the edges of a grid, each turned about one of its end junctions onto
 * another edge there. Grip picks the pivot, Drag turns the pointer's position into a limited swing
 * or a drop, Settle picks the edge for the release and Move carries it out. Only Move, Reset and
 * Restore change which piece lies where; the junctions and edge positions are fixed by the
 * constructor. Turn runs the same Drag and Settle without a pointer, so it obeys the same limits.
 */
#include "game/scenes/floor3_flooded/cDynamiteLattice.h"

#include "game/scenes/common/SceneKit.h"

namespace scene43 {

namespace {

float Atan2(Vec2 v) { return std::atan2(v.y, v.x); }
Vec2 Minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// One correction is enough because the difference of two atan2 results lies within 2 pi of zero:
// 170 minus -170 degrees is 340, which becomes -20.
float Wrap(float a) {
  if (a > kPi) return a - 2 * kPi;
  if (a < -kPi) return a + 2 * kPi;
  return a;
}

// How far a piece may turn about its pivot, by the neighbours that block
// it: clockwise, counter-clockwise, opposite. A turn asked past the limit
// holds the piece at the limit; more than pi/8 past, the piece drops.
struct cLimits {
  bool limited = false;
  float lower = 0.0f;
  float upper = 0.0f;
  float wrapAbove = 10.0f;  // a turn below -wrapAbove is taken 2 pi higher
  float wrapBelow = 10.0f;  // a turn above wrapBelow is taken 2 pi lower
};

// Angles are counter-clockwise positive, and each limit stops 45 degrees short of the blocking
// neighbour. With only the clockwise side blocked, the piece may go 45 degrees that way or 225 the
// other, where it meets the same neighbour from behind. A turn read as -150 degrees must then
// count as 210, hence the wrap at pi/2. The default wraps of 10 lie beyond any angle in -pi to pi
// and so do nothing.
cLimits LimitsOf(bool cw, bool ccw, bool opposite) {
  const float q = kPi / 4;
  if (cw && ccw) return {true, -q, q};
  if (cw && opposite) return {true, -q, 3 * q};
  if (ccw && opposite) return {true, -3 * q, q};
  if (cw) return {true, -q, 5 * q, kPi / 2};
  if (ccw) return {true, -5 * q, q, 10.0f, kPi / 2};
  if (opposite) return {true, -3 * q, 3 * q};
  return {};
}

}  // namespace

// Positive when a lies counter-clockwise of b.
float SignedAngle(Vec2 a, Vec2 b) {
  // Only the directions count: atan2 ignores the lengths.
  return Wrap(Atan2(a) - Atan2(b));
}

cDynamiteLattice::cDynamiteLattice() {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Each row takes 7 edge numbers: 3 horizontal, then 4 vertical ones leading down. Junction 6
      // (r = 1, c = 2) has edge 5 above it and edge 8 to its left. An edge's first junction is its
      // left or upper end, which Grip relies on.
      cJunction& j = junctions[size_t(4 * r + c)];
      j.position = {-0.1992f + 0.129f * float(c), 0.4338f - 0.1295f * float(r)};
      if (r > 0) j.edges[kUp] = 7 * (r - 1) + 3 + c;
      if (c < kColumns - 1) j.edges[kRight] = 7 * r + c;
      if (r < kRows - 1) j.edges[kDown] = 7 * r + 3 + c;
      if (c > 0) j.edges[kLeft] = 7 * r + c - 1;
      if (c < kColumns - 1) {
        cEdge& e = edges[size_t(7 * r + c)];
        e = {kEmpty, {-0.1346f + 0.129f * float(c), 0.4338f - 0.1295f * float(r)}, 4 * r + c, 4 * r + c + 1, false};
      }
      if (r < kRows - 1) {
        cEdge& e = edges[size_t(7 * r + 3 + c)];
        e = {kEmpty, {-0.1980f + 0.129f * float(c), 0.3691f - 0.1295f * float(r)}, 4 * r + c, 4 * r + c + 4, true};
      }
    }
  }
  Reset();
}

void cDynamiteLattice::Reset() {
  // Clearing comes first, or pieces that have moved would also remain where they were.
  for (cEdge& e : edges) e.id = kEmpty;
  for (int e : kBlackStarts) edges[size_t(e)].id = PieceId(e);
  for (int e : kColouredStarts) edges[size_t(e)].id = PieceId(e);
  for (int e : kBarEdges) edges[size_t(e)].id = kBar;
}

int cDynamiteLattice::FindPiece(int id) const {
  const auto it = std::find_if(edges.begin(), edges.end(), [id](const cEdge& e) { return e.id == id; });
  return it == edges.end() ? -1 : int(it - edges.begin());
}

int cDynamiteLattice::DirectionAt(int junction, int edge) const {
  if (junction < 0 || junction >= kJunctions) return -1;
  const auto& around = junctions[size_t(junction)].edges;
  const auto it = std::find(around.begin(), around.end(), edge);
  // A negative edge is refused whatever the search found, so it cannot match a side without an
  // edge.
  return it == around.end() || edge < 0 ? -1 : int(it - around.begin());
}

bool cDynamiteLattice::Blocks(int junction, int direction) const {
  return Exists(junction, direction) && edges[size_t(junctions[size_t(junction)].edges[size_t(direction)])].id != kEmpty;
}

// Not the opposite of Blocks: where no edge exists both are false, so that side neither limits a
// swing nor can be settled on.
bool cDynamiteLattice::IsFree(int junction, int direction) const {
  return Exists(junction, direction) && edges[size_t(junctions[size_t(junction)].edges[size_t(direction)])].id == kEmpty;
}

// The pivot is the end farther from the pointer, so the piece is held by its near end.
cGrip cDynamiteLattice::Grip(int edge, Vec2 pointer) const {
  if (edge < 0 || edge >= kEdges) return {};  // no edge: no pivot
  const cEdge& e = edges[size_t(edge)];
  const float toA = Length(Minus(pointer, junctions[size_t(e.a)].position));
  const float toB = Length(Minus(pointer, junctions[size_t(e.b)].position));
  if (toB < toA) return {e.a, e.vertical};
  return {e.b, !e.vertical};  // half-way included: the piece turns about B
}

cDragStep cDynamiteLattice::Drag(int edge, int pivot, Vec2 pointer, bool halfTurn) const {
  if (pointer.x < kDragLeft || pointer.x > kDragRight || pointer.y > kDragTop || pointer.y < kDragBottom)
    return {0.0f, true};
  const int k = DirectionAt(pivot, edge);
  if (k < 0) return {0.0f, true};
  const Vec2 p = junctions[size_t(pivot)].position;
  const Vec2 centre = edges[size_t(edge)].centre;
  const float rest = Atan2(Minus(centre, p));
  float direction = Atan2(Minus(pointer, p));
  // The turn from the piece's rest direction, as seen from the pivot.
  float h = SignedAngle(Minus(pointer, p), Minus(centre, p));
  const cLimits lim = LimitsOf(Blocks(pivot, (k + 1) % 4), Blocks(pivot, (k + 3) % 4), Blocks(pivot, (k + 2) % 4));
  if (lim.limited) {
    if (h < -lim.wrapAbove) h += 2 * kPi;
    if (h > lim.wrapBelow) h -= 2 * kPi;
    if (h > lim.upper) {
      // With the limit at 45 degrees, a pointer at 60 holds the piece at 45, while one at 70 is
      // past 67.5 and drops it.
      if (h > lim.upper + kPi / 8) return {0.0f, true};
      direction = rest + lim.upper;
    } else if (h < lim.lower) {
      if (h < lim.lower - kPi / 8) return {0.0f, true};
      direction = rest + lim.lower;
    }
  }
  // With the second value from Grip as halfTurn, a piece at rest gets 0 or a full turn whichever
  // end is the pivot. A vertical piece hanging from its upper end gives -90 - 90 + 180 = 0.
  float angle = direction - (edges[size_t(edge)].vertical ? kPi / 2 : 0.0f) + (halfTurn ? kPi : 0.0f);
  return {angle, false, Wrap(direction - rest)};
}

// Here d is positive clockwise, the reverse of the turn Drag returns, so callers must negate it.
// The piece's own edge is the starting choice and is returned when no other is free and clearly
// nearer.
int cDynamiteLattice::Settle(int edge, int pivot, float d) const {
  const int k = DirectionAt(pivot, edge);
  if (k < 0) return edge;
  float best = 2 * kPi;
  int choice = k;
  if (std::fabs(d) < best) best = std::fabs(d);
  const struct {
    int direction;
    float distance;
  } others[] = {
      {(k + 3) % 4, std::fabs(d + kPi / 2)},             // counter-clockwise
      {(k + 2) % 4, std::fabs(kPi - std::fabs(d))},      // opposite
      {(k + 1) % 4, std::fabs(d - kPi / 2)},             // clockwise
  };
  // A later direction wins only when nearer by more than 0.1 radians.
  for (const auto& o : others) {
    // The margin favours the edge already chosen. At d = 0.8 the clockwise edge is 0.77 away and
    // the piece goes back; at d = 0.9 it is 0.67 away and wins.
    if (!IsFree(pivot, o.direction) || !(best > o.distance + 0.1f)) continue;
    best = o.distance;
    choice = o.direction;
  }
  return junctions[size_t(pivot)].edges[size_t(choice)];
}

void cDynamiteLattice::Move(int from, int to) {
  // An occupied target leaves everything as it was, so a move cannot overwrite a piece or a bar.
  if (from == to || from < 0 || to < 0 || edges[size_t(to)].id != kEmpty) return;
  edges[size_t(to)].id = edges[size_t(from)].id;
  edges[size_t(from)].id = kEmpty;
}

// Only answers where the piece would land; the caller still has to call Move. If both quarter-turn
// neighbours are blocked, a turn to the opposite side is far past the 45 degree limit, so it drops
// and gives no edge.
std::optional<int> cDynamiteLattice::Turn(int edge, int pivot, int direction) const {
  const int k = DirectionAt(pivot, edge);
  if (k < 0 || direction == k || !IsFree(pivot, direction)) return std::nullopt;
  // Drag the pointer onto the target edge, as a player would, and release.
  const int target = junctions[size_t(pivot)].edges[size_t(direction)];
  const cDragStep step = Drag(edge, pivot, edges[size_t(target)].centre, false);
  if (step.drop) return std::nullopt;
  if (Settle(edge, pivot, -step.turn) != target) return std::nullopt;
  return target;
}

cDynamiteLattice::cLayout cDynamiteLattice::Layout() const {
  cLayout layout{};
  for (size_t e = 0; e < edges.size(); ++e) layout[e] = edges[e].id;
  return layout;
}

// Ids are written as given, bars included, so the layout should be one taken by Layout.
void cDynamiteLattice::Restore(const cLayout& layout) {
  for (size_t e = 0; e < edges.size(); ++e) edges[e].id = layout[e];
}

// Only the pieces listed in kColoured count; where the others lie does not matter.
bool cDynamiteLattice::Solved() const {
  return std::all_of(std::begin(kColoured), std::end(kColoured), [this](const cColouredPiece& p) { return OnTarget(p); });
}

}  // namespace scene43
