#pragma once

#include <string>
#include <vector>

#include "game/state/IntPoint.h"

// One location of the map and its markers. Marker k of a kind belongs to
// entry k of the same kind's flag vector in the scene-state record `index`.
struct cMapEntry {
  static constexpr size_t kMaxTextureChars = 511;

  int index = -1;  // scene number, 0 to 99
  int floor = -1;
  IntPoint pos;
  IntPoint playerpos;
  float playerang = 0.0f;  // radians (the file gives whole degrees)
  std::wstring texture;
  std::vector<IntPoint> lockpos;
  std::vector<IntPoint> dirpos;
  std::vector<IntPoint> puzzlepos;
  std::vector<IntPoint> hopos;
  std::vector<IntPoint> minigamepos;
};
