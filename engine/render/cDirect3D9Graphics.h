#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/core/iScreenMetrics.h"
#include "engine/render/cCamera.h"
#include "engine/render/cDPIInfo.h"
#include "platform/gfx/Graphics.h"
#include "platform/window/Window.h"

class cRenderTargetTexture;

// The one owner of the graphics device. Before any window is shown it
// decides how the 1024 x 768 design space reaches the screen (widescreen
// area, portrait display, full-screen mode, scaled drawing); it then creates
// the device windowed or full screen with fixed states, projection and
// camera, switches between windowed and full screen, recovers from device
// loss (falling back to windowed Safe Mode when a reset fails) and owns the
// scale and transition render targets.
//
// Construction and Init are the only code of the program that throws: a
// start-up failure is a cException with one of the messages E001..E008.
class cDirect3D9Graphics : public iScreenMetrics {
 public:
  static cDirect3D9Graphics* GetInstance();  // may throw cException on first use
  static void DestroyInstance();
  static void SetCompatibilityMode(bool on);
  static bool IsCompatibilityMode();

  bool Init(plat::iWindow* hwnd, bool fullscreen);  // true, or throws
  void LogAdapterInfo();

  bool ToggleFullscreen(bool forceWindowed);
  int ResetDevice();
  void OnDisplayChange(int width, int height);
  bool WindowFitsDesktop();
  void SetWindowStyle(bool windowed);
  void RefreshWindowInfo();
  void SetDefaultStates();
  void SetProjection();
  void CreateRenderTargets();

  bool IsWidescreen() const override { return widescreen; }
  bool IsWidescreenFallbackAllowed() const { return widescreenFallbackAllowed; }
  bool IsPortrait() const { return portrait; }
  bool IsFullscreen() const { return fullscreen; }
  bool IsScaledMode() const { return scaled; }
  bool IsInitialized() const { return initialized; }
  int GetWidescreenExtraWidth() const { return widescreenExtraWidth; }
  int GetWidescreenExtraHeight() const { return widescreenExtraHeight; }
  Vec2* GetVirtualSize(Vec2* out) const;
  Vec2* GetWindowSize(Vec2* out) const;
  Vec2* GetBackBufferSize(Vec2* out) const;
  Vec2* GetDisplayModeSize(Vec2* out) const;
  const plat::Rect* GetPortraitRect();
  cRenderTargetTexture* GetScaleTarget() const { return scaleTarget; }
  cRenderTargetTexture* GetTransitionTarget() const { return transitionTarget; }
  int GetStretchFilter() const { return stretchFilter; }
  const std::shared_ptr<plat::iSurface>& GetSavedBackBuffer() const { return savedBackBuffer; }
  void SetSavedBackBuffer(std::shared_ptr<plat::iSurface> surface) { savedBackBuffer = std::move(surface); }
  plat::iDevice* GetDevice() const { return device.get(); }
  plat::iWindow* GetHWND() const { return hwnd; }
  const plat::WindowInfo& GetWindowInfo() const { return windowInfo; }
  const plat::Rect& GetClientOrigin() const { return windowInfo.client; }
  const plat::Matrix& GetProjection() const { return projection; }
  cCamera& GetCamera() { return camera; }
  const plat::Matrix& GetViewMatrix() const { return camera.GetViewMatrix(); }
  const plat::PresentParams& GetPresentParams() const { return presentParams; }

  // iScreenMetrics: the coordinate helpers read the screen from here.
  Vec2 GetVirtualSize() const override;
  Vec2 GetBackBufferSize() const override;
  Vec2 GetExtraSize() const override;
  float GetProjection11() const override { return projection._11; }
  float GetProjection22() const override { return projection._22; }
  void GetClientOrigin(int* x, int* y) const override;
  void GetCursorScreenPos(int* x, int* y) const override;

  // The Safe Mode notice: the reset that failed came from switching modes
  // ("." at the end) or from recovering a lost device ("!").
  static const wchar_t* SafeModeText(bool fromReset);

 private:
  cDirect3D9Graphics();
  ~cDirect3D9Graphics() override;

  void ProbeWidescreen();
  void ChooseDisplayMode();
  // The display and back-buffer formats the adapter runs (E006 when none).
  void PickFormats(plat::iGraphics& graphics, const plat::DisplayMode& desktop, plat::Format* display,
                   plat::Format* backBuffer);
  int ChooseRefreshRate(plat::iGraphics& graphics, int desktopRefresh);
  int StretchFilterFromCaps() const;
  plat::Rect WindowRectFor(bool windowed) const;

  bool widescreen = false;
  bool widescreenFallbackAllowed = false;
  int widescreenExtraWidth = 0;
  int widescreenExtraHeight = 0;
  int desktopWidth = -1;
  int desktopHeight = -1;
  int virtualWidth = 1024;
  int virtualHeight = 768;
  int modeWidth = 1024;
  int modeHeight = 768;
  bool scaled = false;
  cRenderTargetTexture* scaleTarget = nullptr;
  cRenderTargetTexture* transitionTarget = nullptr;
  std::shared_ptr<plat::iSurface> savedBackBuffer;
  int stretchFilter = 0;
  bool portrait = false;
  plat::Rect portraitRect;
  cCamera camera;
  std::unique_ptr<plat::iDevice> device;
  std::unique_ptr<plat::iGraphics> d3d;
  plat::iWindow* hwnd = nullptr;
  plat::DeviceCaps caps;
  plat::Format adapterFormat = plat::FMT_R5G6B5;
  plat::PresentParams presentParams;
  plat::PresentParams initialPresentParams;
  bool fullscreen = false;
  bool initialized = false;
  plat::Rect windowRect;
  plat::WindowInfo windowInfo;
  plat::Matrix projection;
  cDPIInfo dpi;
  int osCode = 5;
};
