#pragma once

#include "engine/core/Vec2.h"

class cAnimatedWindowUV2;
class cTexture;

// Flip-books over one picture: the frames of a texture atlas, or the cells
// of a grid. A picture that cannot serve (a missing atlas description, a
// picture smaller than one cell) is logged by the window, which is then
// made as an empty window of the same id, so that the scene's look-ups find
// it and nothing else answers in its place.
cAnimatedWindowUV2* AddAtlasStrip(int menuId, int group, int id, cTexture* atlas, Vec2 topLeft, float duration);
cAnimatedWindowUV2* AddGridStrip(int menuId, int group, int id, cTexture* picture, int frames, int cellWidth,
                                 int cellHeight, Vec2 topLeft, float duration);
