/*
 * Picks the graphics backend: an installed factory wins, otherwise IsHeadless decides between the
 * recording and the OpenGL one. It also saves a surface by reading its pixels back and handing
 * them to WritePng.
 */
#include "platform/gfx/Graphics.h"

#include "platform/gfx/TextureLoader.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"

namespace plat {
namespace {

// The function-local static is built on first use, so a factory can be set even during static
// initialization.
std::function<std::unique_ptr<iGraphics>()>& Factory() {
  static std::function<std::unique_ptr<iGraphics>()> factory;
  return factory;
}

}  // namespace

std::unique_ptr<iGraphics> CreateGraphics() {
  if (Factory()) return Factory()();
  return IsHeadless() ? CreateRecordingGraphics() : CreateOpenGLGraphics();
}

void SetGraphicsFactory(std::function<std::unique_ptr<iGraphics>()> factory) { Factory() = std::move(factory); }

bool SaveSurfacePng(iDevice& device, iSurface* surface, std::string_view utf8Path) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (Failed(device.ReadSurface(surface, &pixels, &width, &height))) return false;
  return WritePng(utf8Path, pixels.data(), width, height);
}

}  // namespace plat
