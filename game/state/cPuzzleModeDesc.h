#pragma once

#include "engine/core/Vec2.h"

// Payload of EV_PUZZLE_MODE (107062), posted when a puzzle close-up opens.
struct cPuzzleModeDesc {
  int skipRecord = 0;          // index into the profile's skipLockTime, the scene number
  float skipLockTime = 60.0f;  // seconds until the skip button unlocks (set only once per puzzle)
  const wchar_t* helpText = nullptr;
  Vec2 helpTextPos{0.6924f, -0.5044f};
};
