/*
 * Hands the engine the player profiles and a factory for the front end; the factory is passed by
 * address, so nothing is built until the framework calls it.
 */
#include "game/Game.h"

#include <memory>

#include "engine/core/FrameworkSeams.h"
#include "game/cutscenes/cEndingTitres2.h"
#include "game/frontend/cFrontEnd.h"
#include "game/state/ProfileAdapter.h"
#include "game/ui/cUICartridge.h"

namespace {

std::unique_ptr<iFrameworkFrontEnd> MakeFrontEnd() {
  return std::make_unique<cFrontEnd>(std::make_unique<cUICartridge>(), std::make_unique<cEndingTitres2>());
}

}  // namespace

void InstallGame() {
  SetFrameworkProfiles(&PlayerProfilesForFramework());
  SetFrameworkFrontEnd(&MakeFrontEnd);
}
