// The program's entry point. The command line is not read.
#include "engine/core/cApplication.h"
#include "game/Game.h"

int main() {
  InstallGame();
  return cApplication::Run();
}
