/*
 * Hands out the profile plugged in, or the player profiles while none is; the choice is made at
 * each call.
 */
#include "game/state/SceneFlowProfile.h"

#include "game/state/ProfileAdapter.h"

namespace {
iSceneFlowProfile* g_profile = nullptr;
}

cStandInSceneProfile& StandInSceneProfile() {
  static cStandInSceneProfile* profile = new cStandInSceneProfile();
  return *profile;
}

iSceneFlowProfile& SceneFlowProfile() { return g_profile ? *g_profile : PlayerProfilesForScenes(); }

void SetSceneFlowProfile(iSceneFlowProfile* profile) { g_profile = profile; }
