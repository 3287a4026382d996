#pragma once

#include "engine/core/cTimer.h"

// Two program-wide timers of kind 0 (frozen while the game is paused) that
// the framework advances once at the start of every update pass, particle
// timer first. Nobody else calls their Update.
//  - The particle timer's last delta is the frame step of every particle
//    emitter; the scene host resets it when a scene starts.
//  - The interface timer is read by the in-game interface.
cTimer& GetParticleTimer();
cTimer& GetInterfaceTimer();
