#include "platform/gfx/Graphics.h"

namespace plat {

std::unique_ptr<iGraphics> CreateOpenGLGraphics() { return nullptr; }

}  // namespace plat
