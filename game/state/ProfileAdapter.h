#pragma once

class iFrameworkProfiles;
class iSceneFlowProfile;

// The player profiles (the profile database, its cartridge and the global
// options block) as the start-up, the framework and the scene host ask for
// them. These are the defaults of FrameworkProfiles and SceneFlowProfile.
iFrameworkProfiles& PlayerProfilesForFramework();
iSceneFlowProfile& PlayerProfilesForScenes();
