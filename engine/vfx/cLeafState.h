#pragma once

// One falling leaf: its mesh's id, its angles now, its share of the fall
// duration and its spin speeds (radians per second about x, y and z).
struct cLeafState {
  int id = -1;
  float angles[3] = {0, 0, 0};
  float fallShare = 1.0f;
  float spin[3] = {1.0f, 1.0f, 1.0f};
};
