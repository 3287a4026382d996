#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

class cEmitter;
class cEmitterB;
class cMesh;
class cTexture;

// The fountain rooms' water: jets of path emitters whose particles follow a
// cubic curve from a figure's mouth to where the water lands, and a pool
// surface that wobbles.

// The jet's curve and a copy of it a pixel or two off (each particle takes
// one of the two), replacing the emitter's paths.
void SetJetPaths(cEmitterB& jet, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);

// An emitter shown as if it had been running: a burst of `burst` particles
// of random ages, one simulation step, then back to its continuous flow.
void WarmUp(cEmitter& emitter, int burst);

// A pool surface of 16 x 16 vertices kept from when it was made.
using cWaterRest = std::array<Vec3, 256>;
void KeepWaterRest(cMesh& water, cWaterRest& rest);
// The surface at `t` seconds: each vertex sways a thousandth of a unit
// about its rest, columns and rows out of step (the last row and column
// stay).
void WobbleWater(cMesh& water, const cWaterRest& rest, float t);

// Rings of rain drops on the water (ids 8018 and 9018 of `menuId`), at the
// points of two sections of `pointFile`; stopped until the rain starts.
void AddRainCircles(int menuId, cTexture* ring, const wchar_t* pointFile, const wchar_t* firstSection,
                    const wchar_t* secondSection);
