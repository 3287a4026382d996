#pragma once

#include "engine/core/Vec2.h"

class cEmitter;
class cEmitterB;
class cTexture;

// The fountain rooms' water: jets of path emitters whose particles follow a
// cubic curve from a figure's mouth to where the water lands, and rings of
// rain on the pool.

// The jet's curve and a copy of it a pixel or two off (each particle takes
// one of the two), replacing the emitter's paths.
void SetJetPaths(cEmitterB& jet, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);

// An emitter shown as if it had been running: a burst of `burst` particles
// of random ages, one simulation step, then back to its continuous flow.
void WarmUp(cEmitter& emitter, int burst);

// Rings of rain drops on the water (ids 8018 and 9018 of `menuId`), at the
// points of two sections of `pointFile`; stopped until the rain starts.
void AddRainCircles(int menuId, cTexture* ring, const wchar_t* pointFile, const wchar_t* firstSection,
                    const wchar_t* secondSection);
