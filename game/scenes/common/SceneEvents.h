#pragma once

// The scenes' requests moved to the shared lists below the interface.
#include "game/state/SceneEvents.h"
