#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/Vec2.h"

// The lattice on the front of the dynamite box in location 43, as plain
// arithmetic: 28 junctions in 7 rows of 4, the 45 edges between them, and
// the sticks ("pieces") lying on edges. A piece turns about one of its two
// ends and settles on a free edge of that junction; four coloured pieces
// must reach their target edges in the top row.
//
// Junction (r, c) has the index 4r + c. Edges run row by row: the three
// horizontal edges of junction row r (7r + c), then the four vertical edges
// below it (7r + 3 + c). World units, y up. The scene draws what the model
// says and asks it where a dragged piece may turn and where it settles.
namespace scene43 {

constexpr int kRows = 7;
constexpr int kColumns = 4;
constexpr int kJunctions = kRows * kColumns;
constexpr int kEdges = 45;
constexpr int kEmpty = -1;  // an edge with nothing on it
constexpr int kBar = 1000;  // a fixed bar: never moves, blocks like a piece

// Directions from a junction; clockwise is +1.
enum eDirection : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

struct cEdge {
  int id = kEmpty;  // kEmpty, kBar or the hotlink id of the piece lying here
  Vec2 centre{};
  int a = 0;  // left (horizontal) or upper (vertical) junction
  int b = 0;  // right or lower junction
  bool vertical = true;
};

struct cJunction {
  Vec2 position{};
  std::array<int, 4> edges{-1, -1, -1, -1};  // up, right, down, left; -1 where the lattice ends
};

// A piece: its hotlink's id (440 + its start edge; the picture window is
// id - 400) and where it starts.
struct cPiece {
  int id;
  int start;
};

// The coloured pieces, in the order the LEDs are tested, each with the
// target edge it must reach and its top LED.
struct cColouredPiece {
  int id;
  int target;
  int topLed;
};
inline constexpr cColouredPiece kColoured[] = {
    {481, 3, 32},  // blue
    {480, 4, 31},  // green
    {479, 5, 30},  // brown
    {478, 6, 29},  // red
};

inline constexpr int kBlackStarts[] = {5, 8, 9, 11, 12, 14, 15, 17, 19, 20, 21, 25, 26, 29, 30, 34, 36};
inline constexpr int kColouredStarts[] = {38, 39, 40, 41};  // red, brown, green, blue
inline constexpr int kBarEdges[] = {0, 1, 2, 42, 43, 44};
inline constexpr int kPieceCount = int(std::size(kBlackStarts) + std::size(kColouredStarts));

constexpr int PieceId(int startEdge) { return 440 + startEdge; }
constexpr bool IsColoured(int id) { return id >= 478 && id <= 481; }

// The drag area: outside it (edges inside) a dragged piece drops.
constexpr float kDragLeft = -0.2082f, kDragTop = 0.4473f, kDragRight = 0.2007f, kDragBottom = -0.3571f;

// The angle from b to a, counter-clockwise positive, in [-pi, pi].
float SignedAngle(Vec2 a, Vec2 b);

// Where a grabbed piece turns: about the end away from the grip. On a
// vertical edge the picture is turned a half turn when it pivots about its
// upper end, on a horizontal one about its right end.
struct cGrip {
  int pivot = -1;
  bool halfTurn = false;
};

// One frame of a drag: the angle the piece is drawn at (about its pivot),
// or a drop when the pointer turned it too far past a limit.
struct cDragStep {
  float angle = 0.0f;  // the rotation of the piece's windows about the pivot
  bool drop = false;
  float turn = 0.0f;   // how far the piece has turned from its edge, counter-clockwise positive
};

class cDynamiteLattice {
 public:
  cDynamiteLattice();

  // Every piece on its start edge, the bars in place, the rest empty.
  void Reset();

  const cEdge& Edge(int e) const { return edges[size_t(e)]; }
  const cJunction& Junction(int j) const { return junctions[size_t(j)]; }

  // The first edge holding `id`, or -1.
  int FindPiece(int id) const;
  // The direction in which edge e leaves junction j, or -1.
  int DirectionAt(int junction, int edge) const;

  // Pivot -1 for an edge outside the lattice.
  cGrip Grip(int edge, Vec2 pointer) const;
  cDragStep Drag(int edge, int pivot, Vec2 pointer, bool halfTurn) const;

  // Where a piece released after a turn settles: d is minus the turn
  // (SignedAngle(unturned centre - pivot, turned centre - pivot)). Returns
  // the new edge (the old one when it stays or the pivot does not hold it).
  int Settle(int edge, int pivot, float d) const;
  // Moves the piece of edge `from` to `to` (an empty edge; same edge: nothing).
  void Move(int from, int to);

  // A move as the solver and the tests see it: the piece on `edge` turned
  // about `pivot` into `direction`; nullopt unless it can get there (the
  // edge exists, is empty and the swing is not blocked on both sides).
  std::optional<int> Turn(int edge, int pivot, int direction) const;

  // The id on every edge, for a search that walks many layouts.
  using cLayout = std::array<int, kEdges>;
  cLayout Layout() const;
  void Restore(const cLayout& layout);

  bool OnTarget(const cColouredPiece& piece) const { return edges[size_t(piece.target)].id == piece.id; }
  bool Solved() const;

 private:
  bool Exists(int junction, int direction) const { return junctions[size_t(junction)].edges[size_t(direction)] >= 0; }
  bool Blocks(int junction, int direction) const;
  bool IsFree(int junction, int direction) const;

  std::array<cEdge, kEdges> edges{};
  std::array<cJunction, kJunctions> junctions{};
};

}  // namespace scene43
