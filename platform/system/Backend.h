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

}  // namespace plat
