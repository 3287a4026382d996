/*
 * Picks the process's window system: an installed one first, else the scripted or SDL one, made on
 * first use and then kept.
 */
#include "platform/window/Window.h"

#include "platform/system/Backend.h"
#include "platform/window/cScriptedWindowSystem.h"

namespace plat {
namespace {

// Null here means the default is in force.
iWindowSystem*& Installed() {
  static iWindowSystem* installed = nullptr;
  return installed;
}

}  // namespace

iWindowSystem& GetWindowSystem() {
  if (Installed() != nullptr) return *Installed();
  if (IsHeadless()) {
    static cScriptedWindowSystem scripted;
    return scripted;
  }
  static std::unique_ptr<iWindowSystem> sdl = CreateSdlWindowSystem();
  return *sdl;
}

void SetWindowSystem(iWindowSystem* system) { Installed() = system; }

}  // namespace plat
