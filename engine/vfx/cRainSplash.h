#pragma once

// One splash of a rain: its window's id and when it plays next.
struct cRainSplash {
  int id = -1;
  float elapsed = 0;   // seconds since the last replay
  float interval = 5;  // seconds between replays
  int slot = -1;       // where its window stood in the menu when last found
};
