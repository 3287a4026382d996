#pragma once

#include <span>
#include <string>

#include "engine/core/Vec2.h"

class cVFXLeaves;
class cVFXRain;

// The rain and falling leaves of the outdoor rooms, set up from a few values
// each. The drop and splash pictures are the interface's ("data/ui/..."),
// which the main menu keeps loaded during play; the splash points and the
// leaves' fall path are point lists of the scene's own folder.
struct cRainLook {
  int emitterId = -1;
  int dropsPerSecond = 0;
  const wchar_t* drop = L"data/ui/drop0.png";
  float splashScale = 1.0f;
  int firstSplashId = -1;
  float splashTime = 0.25f;   // one splash's animation
  float splashLife = 0.6f;
  float dropAlpha = 1.0f;
  float splashAlpha = 1.0f;
  const wchar_t* splashSection = L"rain0";  // the point list's section of the splash points
  // The splash's frames, full paths: empty, the interface's splash0 to
  // splash4; else the first and the ones that follow it.
  std::span<const wchar_t* const> splashFrames{};
  int group = 0;  // the sprite layer of drops and splashes
};

// Drops and splashes in `menuId`, created where the call stands in the
// menu's drawing order; the splash points come from the look's section
// ("rain0" unless given) of `pointFile`. Stopped until the scene starts the
// rain.
void SetupSceneRain(cVFXRain& rain, int menuId, const cRainLook& look, const std::wstring& pointFile);

struct cLeavesLook {
  int firstLeafId = -1;
  float scale = 1.0f;
  Vec2 jitter{1.5f, 0.75f};
  float fallDuration = 7.0f;
  // The leaves' pictures of the scene's folder, the first one first; empty:
  // "l0.png" to "l9.png".
  std::span<const wchar_t* const> pictures{};
};

// The look's leaves (ten "l0.png" to "l9.png" unless it names its own) of the scene's folder (`folder` ends in a
// slash) falling along section "leaf0" of its "leaves.txt"; stopped.
void SetupSceneLeaves(cVFXLeaves& leaves, int menuId, const cLeavesLook& look, const std::wstring& folder);
