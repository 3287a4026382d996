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

// Maps an SDL key to a virtual-key number (0 when it has none).
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);

}  // namespace plat
