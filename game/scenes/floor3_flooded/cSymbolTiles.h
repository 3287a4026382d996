#pragma once

#include <array>

// The symbol tiles of location 69: seven tiles of four faces each. The left
// and right arrows choose a tile (round the row), the up and down arrows
// turn the chosen tile to its next or previous face (round its four). The
// board is solved when every tile shows its target face. Every visit starts
// with all faces 0 and tile 0 chosen.
namespace scene69 {

constexpr int kTiles = 7;
constexpr int kFaces = 4;

using cFaces = std::array<int, kTiles>;

// The faces that solve the board, tile by tile.
inline constexpr cFaces kTargetFaces = {2, 1, 3, 0, 2, 3, 1};

class cSymbolTiles {
 public:
  void Reset() {
    faces.fill(0);
    selected = 0;
  }

  // The arrows. Turning answers the face the tile now shows.
  int SelectPrevious() { return selected = (selected + kTiles - 1) % kTiles; }
  int SelectNext() { return selected = (selected + 1) % kTiles; }
  int TurnUp() { return Turn(+1); }
  int TurnDown() { return Turn(kFaces - 1); }

  int Selected() const { return selected; }
  int Face(int tile) const { return faces[static_cast<unsigned>(tile)]; }
  const cFaces& Faces() const { return faces; }
  bool Solved() const { return faces == kTargetFaces; }

 private:
  int Turn(int by) {
    int& face = faces[static_cast<unsigned>(selected)];
    return face = (face + by) % kFaces;
  }

  cFaces faces{};
  int selected = 0;
};

}  // namespace scene69
