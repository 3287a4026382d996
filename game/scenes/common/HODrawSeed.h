#pragma once

#include <cstdint>

// For runs that are compared with each other (a run with restarts against a
// straight one): seeds the dice right before a new hidden-object game is
// drawn, from the scene and the game's reward id, so that the draw follows
// from the game alone and not from everything the program diced before.
// Unset (the default), the dice go on as they are.
namespace ho {

using DrawSeed = uint32_t (*)(int scene, int reward);

void SetDrawSeed(DrawSeed seed);  // null: unset
DrawSeed GetDrawSeed();

}  // namespace ho
