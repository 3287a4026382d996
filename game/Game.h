#pragma once

// Plugs the game into the engine before the application starts: the player
// profiles behind the start-up's seams and the front end the framework
// starts. The program and the test driver call it; calling it again is
// harmless.
void InstallGame();
