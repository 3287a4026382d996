#pragma once

#include <memory>

#include "engine/core/FrameworkSeams.h"
#include "engine/core/cFixedScreenMetrics.h"
#include "platform/gfx/Graphics.h"

// The framework's graphics over a bare device of the platform layer: a
// window-sized back buffer that is cleared and presented every frame, device
// loss and reset. It has no render targets (no scaled mode, no transition
// capture) and never switches to full screen: the graphics device class of
// the renderer takes its place with all of that.
class cDeviceGraphics : public iFrameworkGraphics {
 public:
  void Init(plat::iWindow* window, bool fullscreen) override;
  bool IsInitialised() override { return device != nullptr; }
  void SetCompatibilityMode() override {}
  void GetWindowSize(float& width, float& height) override;
  void LogAdapterInfo() override;
  void RefreshWindowInfo() override;
  void OnDisplayChange(int, int) override {}
  bool IsFullscreen() override { return false; }
  void ToggleFullscreen(bool) override {}
  void GetWindowTopLeft(int& left, int& top) override;
  eCooperation TestCooperativeLevel() override;
  bool ResetDevice() override;
  bool IsScaledMode() override { return false; }
  bool IsPortraitDisplay() override { return false; }
  bool HasTransitionTarget() override { return false; }
  void ResetSpriteStateCache() override {}
  bool BeginScene() override;
  bool ClearPortraitBackBuffer() override { return false; }
  bool SaveBackBuffer() override { return false; }
  bool SetScaleTarget() override { return false; }
  bool SetTransitionTarget() override { return false; }
  bool Clear() override;
  bool StretchScaleToTransition() override { return false; }
  bool StretchScaleToBackBuffer(bool) override { return false; }
  bool StretchTransitionToBackBuffer() override { return false; }
  bool RestoreBackBuffer() override { return false; }
  bool EndScene() override;
  bool Present() override;
  void PauseAllResources() override {}
  void ResumeAllResources() override {}
  void ReleaseAllResources() override {}
  void Destroy() override;

  plat::iDevice* GetDevice() { return device.get(); }

 private:
  // The screen the coordinate helpers see while the device is up: the
  // design-sized back buffer filling the window's client area, the cursor
  // read from the window.
  class cWindowMetrics : public cFixedScreenMetrics {
   public:
    void GetClientOrigin(int* x, int* y) const override;
    void GetCursorScreenPos(int* x, int* y) const override;
    plat::iWindow* window = nullptr;
  };

  cWindowMetrics metrics;
  std::unique_ptr<plat::iGraphics> graphics;
  std::unique_ptr<plat::iDevice> device;
  plat::PresentParams params;
  plat::iWindow* window = nullptr;  // valid until the window's destruction
  int windowLeft = 0;  // the window's place at its last move
  int windowTop = 0;
};
