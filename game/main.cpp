// The program's entry point. The command line is not read.
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cApplication.h"
#include "game/state/ProfileAdapter.h"

int main() {
  // The start-up and the framework keep the players' profiles through this.
  SetFrameworkProfiles(&PlayerProfilesForFramework());
  return cApplication::Run();
}
