#include "game/state/SceneFlowProfile.h"

namespace {
iSceneFlowProfile* g_profile = nullptr;
}

cStandInSceneProfile& StandInSceneProfile() {
  static cStandInSceneProfile* profile = new cStandInSceneProfile();
  return *profile;
}

iSceneFlowProfile& SceneFlowProfile() { return g_profile ? *g_profile : StandInSceneProfile(); }

void SetSceneFlowProfile(iSceneFlowProfile* profile) { g_profile = profile; }
