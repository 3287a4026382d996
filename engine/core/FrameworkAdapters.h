#pragma once

#include "engine/core/FrameworkSeams.h"

// The framework's calls on the subsystems that are there: the GUI manager,
// the sound engine and a bare graphics device. These are what the program
// uses; the stand-ins serve unit tests.
class cDeviceGraphics;
cDeviceGraphics& DeviceGraphics();
iFrameworkGui& GuiManagerAdapter();
iFrameworkSound& SoundEngineAdapter();
