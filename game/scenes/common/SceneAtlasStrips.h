#pragma once

// Building an animated window over the frames of a texture atlas from its
// row (cStripRow of SceneRows.h), for a strip made outside a row table.
#include "game/scenes/common/SceneRows.h"

class cAnimatedWindowUV2;
class cTexture;

// Makes the strip in its menu from `atlas` (the picture the row names, as
// the scene loaded it). A picture that is no atlas gives an empty window of
// the same id (logged), so that look-ups still find it.
cAnimatedWindowUV2* BuildAtlasStrip(const cStripRow& row, cTexture* atlas);
// Plays the strip through to its end at once: it stands on its last frame.
void StandAtEnd(cAnimatedWindowUV2* strip);
