#pragma once

// Between the SDL window system and the OpenGL device: the SDL window behind
// one of our windows. Not for the rest of the program.

#include <memory>

struct SDL_Window;

namespace plat {

class iWindow;

// Keeps the SDL window alive while held, even after the program destroyed
// our window (the device that draws into it may outlive the window briefly
// at exit). Null when `window` is not an SDL window.
std::shared_ptr<SDL_Window> GetSdlWindow(iWindow* window);

// Starts SDL's video once for the whole run and keeps it, with its GL
// library, loaded until the process ends: unloading the GL driver in the
// middle of a run (when the last window goes) only to load it again costs
// time, and a driver unloaded before exit hides its own allocations from the
// leak checker's library filter. False when there is no video.
bool InitSdlVideo();

// Maps an SDL key to a virtual-key number (0 when it has none).
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);

}  // namespace plat
