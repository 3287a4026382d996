#pragma once

#include <span>

#include "engine/core/Vec2.h"
#include "engine/gui/GuiSeam.h"

class cMesh;

// A wave that runs along the rows of a mesh: every vertex of one column
// shares the phase, so the picture ripples like water or a sliding snake.
// For the rest vertex (x0, y0) of column c at time t:
//   x = x0 + ax sin(fx t + px c) + offset.x
//   y = y0 + ay cos(fy t + py c) + offset.y
//   z =      az cos(fz t + pz c)
// Every frame starts from the rest table, so no error builds up.
struct cColumnWave {
  float ax = 0, fx = 0, px = 0;
  float ay = 0, fy = 0, py = 0;
  float az = 0, fz = 0, pz = 0;
};

// The rest vertices (row, col) for row and col below the mesh's grid size,
// row by row: the last row and column of vertices are not moved.
void CopyRestVertices(const cMesh* mesh, std::span<D3DXVECTOR3> rest);
// Moves the n x n vertices of `rest` (n the mesh's grid size) for time t.
void ApplyColumnWave(cMesh* mesh, std::span<const D3DXVECTOR3> rest, const cColumnWave& wave, float t,
                     Vec2 offset = Vec2(0.0f, 0.0f));
