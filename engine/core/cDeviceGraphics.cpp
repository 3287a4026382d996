/*
 * Creates a windowed device with a fixed back buffer and forwards the frame calls to it, turning
 * platform results into bools. Init must succeed first: without a device the frame calls return
 * false. While the device is up, the shared screen metrics point at a member of this object, so
 * Destroy must withdraw them before the object goes.
 */
#include "engine/core/cDeviceGraphics.h"

#include "engine/core/cException.h"
#include "engine/core/cLog.h"
#include "platform/window/Window.h"

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
}  // namespace

void cDeviceGraphics::Init(plat::iWindow* target, bool) {
  window = target;
  graphics = plat::CreateGraphics();
  if (graphics == nullptr) throw cException(L"No graphics adapter could be found.");
  params = plat::PresentParams();
  params.backBufferWidth = kWidth;
  params.backBufferHeight = kHeight;
  params.deviceWindow = window;
  params.windowed = true;
  // A success code with no device counts as failure too. The reset leaves IsInitialised false when
  // the exception goes out.
  if (plat::Failed(graphics->CreateDevice(window, 0, &params, &device)) || device == nullptr) {
    device.reset();
    throw cException(L"The graphics device could not be created.");
  }
  // Must follow the device's creation, since it does nothing while device is null.
  RefreshWindowInfo();
  metrics.window = window;
  SetScreenMetrics(&metrics);
}

void cDeviceGraphics::cWindowMetrics::GetClientOrigin(int* x, int* y) const {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

// In client pixels: the client origin is taken as 0, 0.
void cDeviceGraphics::cWindowMetrics::GetCursorScreenPos(int* x, int* y) const {
  const plat::Point cursor = window != nullptr ? window->GetCursorClientPos() : plat::Point{};
  if (x != nullptr) *x = cursor.x;
  if (y != nullptr) *y = cursor.y;
}

// The back buffer's fixed size, not a measurement of the window, so it also answers before Init.
void cDeviceGraphics::GetWindowSize(float& width, float& height) {
  width = static_cast<float>(kWidth);
  height = static_cast<float>(kHeight);
}

// The adapter report belongs to the renderer's graphics device class.
void cDeviceGraphics::LogAdapterInfo() {}

// Read when the window moves (and at start-up), so that the options can
// be stored after the window is gone, at exit.
void cDeviceGraphics::RefreshWindowInfo() {
  if (window == nullptr || device == nullptr) return;
  const plat::Rect rect = window->GetWindowRect();
  windowLeft = rect.left;
  windowTop = rect.top;
}

void cDeviceGraphics::GetWindowTopLeft(int& left, int& top) {
  left = windowLeft;
  top = windowTop;
}

iFrameworkGraphics::eCooperation cDeviceGraphics::TestCooperativeLevel() {
  // With no device there is nothing to recover, so no loss is reported.
  if (device == nullptr) return eCooperation::Ok;
  switch (device->TestCooperativeLevel()) {
    case plat::GFX_E_DEVICELOST:
      return eCooperation::Lost;
    case plat::GFX_E_DEVICENOTRESET:
      return eCooperation::NotReset;
    // Any other result, failures included, counts as Ok; only the two codes above report a loss.
    default:
      return eCooperation::Ok;
  }
}

// Reuses the parameters filled in by Init, so the size and windowed mode survive a reset.
bool cDeviceGraphics::ResetDevice() { return device != nullptr && plat::Succeeded(device->Reset(params)); }
bool cDeviceGraphics::BeginScene() { return device != nullptr && plat::Succeeded(device->BeginScene()); }
bool cDeviceGraphics::Clear() {
  return device != nullptr && plat::Succeeded(device->Clear(plat::CLEAR_TARGET, 0xFF000000u, 1.0f, 0));
}
bool cDeviceGraphics::EndScene() { return device != nullptr && plat::Succeeded(device->EndScene()); }
bool cDeviceGraphics::Present() { return device != nullptr && plat::Succeeded(device->Present()); }

void cDeviceGraphics::Destroy() {
  // Set only at the end of Init, so after a failed Init or a second Destroy the shared metrics are
  // left alone.
  if (metrics.window != nullptr) SetScreenMetrics(nullptr);
  metrics.window = nullptr;
  // The device goes before the graphics object that created it. The stored window position is kept
  // and can still be read.
  device.reset();
  graphics.reset();
  window = nullptr;
}
