#pragma once

namespace plat {

// The program runs on one of two backends, chosen once at start-up by the
// environment variable GAME_BACKEND: "headless" (tests, benchmarks, CI smoke
// runs: virtual clock, scripted window, recording graphics device, pulled
// sound mixer) or anything else for the real SDL2 / OpenGL one. The rest of
// the program asks here and never reads the variable itself.
bool IsHeadless();

// Tests force a backend regardless of the environment.
void SetHeadless(bool headless);

// Makes the heap keep freed picture-sized blocks for the next ones instead
// of handing them back to the system at once: a room's pictures are freed
// when it is left and as many are made for the next, and every page the
// system gives anew is faulted in (and cleared) again. Called once at start.
void KeepFreedMemoryForReuse();

// Gives the heap's free pages back to the system now, wherever in the heap
// they lie: for memory let go that will not be wanted again soon.
void ReturnFreedMemory();

}  // namespace plat
