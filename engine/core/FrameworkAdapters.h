#pragma once

#include "engine/core/FrameworkSeams.h"

// The framework's calls on the subsystems: the GUI manager, the sound engine
// and the renderer's graphics device. These are what the program uses; the
// stand-ins serve unit tests. Each lives beside its subsystem
// (engine/gui, engine/render, engine/sound).
iFrameworkGui& GuiManagerAdapter();
// The renderer's graphics device (cDirect3D9Graphics) and resource manager.
iFrameworkGraphics& Direct3D9Adapter();
iFrameworkSound& SoundEngineAdapter();
