/*
 * Settles how the 1024 x 768 design space is shown, then creates, resets and tears down the one
 * Direct3D device. The constructor fixes the virtual size with ProbeWidescreen and the real mode
 * with ChooseDisplayMode; Init turns both into present parameters and creates the device.
 * ToggleFullscreen and ResetDevice share one order: let go of device-bound resources, reset,
 * rebuild the resources, set the states again. A failed full-screen switch or a failed recovery
 * ends in ToggleFullscreen(true), which tries a windowed device.
 */
#include "engine/render/cDirect3D9Graphics.h"

#include <algorithm>

#include "engine/core/cException.h"
#include "engine/core/cLog.h"
#include "engine/render/cRenderTargetTexture.h"
#include "engine/render/cResourceManager.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"

namespace {

cDirect3D9Graphics* instance = nullptr;
// The constructor reads this, so SetCompatibilityMode affects the choice of display only when it
// is called before the first GetInstance.
bool compatibilityMode = false;

const wchar_t* const kE001 = L"E001 - Cannot aquire DirectX9 iterface";
const wchar_t* const kE002 =
    L"E002 - Failed to enumerate any DirectX 9 compatible graphics adapters in this system! Please make sure you "
    L"have a DirectX 9 compatible graphics adapters and have installed the latest manufacturer provided driver.The "
    L"applicaton will now terminate!!";
const wchar_t* const kE003 = L"E003 - Failed to retrieve device capabilities";
const wchar_t* const kE004 = L"E004 - Failed to retrieve current display mode";
const wchar_t* const kE006 = L"E006 - Cannot find an appropriate back buffer format";
const wchar_t* const kE007 = L"E007 - Cannot create the device.";
const wchar_t* const kE008 = L"E008 - WINDOWED::Cannot create device";

std::unique_ptr<plat::iGraphics> CreateD3D() {
  auto graphics = plat::CreateGraphics();
  if (!graphics) throw cException(kE001);
  return graphics;
}

// A HAL device must run in 32 bits (X8R8G8B8 display, A8R8G8B8 back
// buffer) or else in 16 bits.
void RequireHal(plat::iGraphics& graphics) {
  if (plat::Succeeded(graphics.CheckDeviceType(plat::FMT_X8R8G8B8, plat::FMT_A8R8G8B8, false))) return;
  if (plat::Succeeded(graphics.CheckDeviceType(plat::FMT_R5G6B5, plat::FMT_R5G6B5, false))) return;
  throw cException(kE002);
}

plat::DisplayMode ReadDisplayMode(plat::iGraphics& graphics) {
  plat::DisplayMode mode;
  if (plat::Failed(graphics.GetAdapterDisplayMode(&mode))) throw cException(kE004);
  return mode;
}

}  // namespace

cDirect3D9Graphics* cDirect3D9Graphics::GetInstance() {
  if (instance == nullptr) instance = new cDirect3D9Graphics();  // a throwing constructor leaves it null
  return instance;
}

void cDirect3D9Graphics::DestroyInstance() {
  // The metrics are unregistered only if they are this object, and before the delete, so that no
  // reference to a destroyed object stays registered.
  if (instance != nullptr && &GetScreenMetrics() == instance) SetScreenMetrics(nullptr);
  delete instance;
  instance = nullptr;
}

void cDirect3D9Graphics::SetCompatibilityMode(bool on) { compatibilityMode = on; }
bool cDirect3D9Graphics::IsCompatibilityMode() { return compatibilityMode; }

cDirect3D9Graphics::cDirect3D9Graphics() {
  // Must run first: the virtual size below adds the extra area found here, and ChooseDisplayMode
  // starts from that virtual size. With 1366x768 found, the virtual size is 1024 + 342 by 768 + 0.
  ProbeWidescreen();
  osCode = 5;
  adapterFormat = plat::FMT_R5G6B5;
  desktopWidth = desktopHeight = -1;
  virtualWidth = 1024 + (widescreen ? widescreenExtraWidth : 0);
  virtualHeight = 768 + (widescreen ? widescreenExtraHeight : 0);
  ChooseDisplayMode();
}

cDirect3D9Graphics::~cDirect3D9Graphics() {
  // The saved surface goes before the device, and the device before the interface that made it.
  // Left to reverse declaration order, d3d would be destroyed ahead of device. The manager's
  // device pointer is cleared while the device still exists.
  savedBackBuffer.reset();
  cResourceManager::GetInstance()->SetDevice(nullptr, nullptr);
  device.reset();
  d3d.reset();
}

void cDirect3D9Graphics::ProbeWidescreen() {
  auto graphics = CreateD3D();
  RequireHal(*graphics);
  const plat::DisplayMode desktop = ReadDisplayMode(*graphics);
  const int w = desktop.width, h = desktop.height;
  if (w < h) return;
  // 4:3 divided by the desktop's aspect: 1280x800 gives 1.333 / 1.6 = 0.83 and goes on, 1280x1024
  // gives 1.07 and stops. A desktop has to be wider than about 1.40:1 to pass.
  const float ratio = 1.3333334f / (float(w) / float(h));
  if (ratio > 0.95f) return;
  // adapterFormat still has its initial R5G6B5 here, so the 16-bit mode list is searched;
  // ChooseDisplayMode settles the final format later.
  const int count = graphics->GetAdapterModeCount(adapterFormat);
  if (count <= 0) {
    LOG_ERROR();
    return;
  }
  std::vector<std::pair<int, int>> candidates = {{1280, 768}, {1280, 800}, {1366, 768}, {1360, 768}};
  // A desktop of one of the later sizes is tried first.
  for (size_t i = 1; i < candidates.size(); ++i) {
    if (candidates[i] == std::make_pair(w, h)) {
      candidates.insert(candidates.begin(), {w, h});
      break;
    }
  }
  bool has1024 = false;
  std::vector<plat::DisplayMode> modes;
  for (int i = 0; i < count; ++i) {
    plat::DisplayMode mode;
    if (plat::Succeeded(graphics->EnumAdapterModes(adapterFormat, i, &mode))) modes.push_back(mode);
  }
  for (const auto& m : modes) has1024 = has1024 || (m.width == 1024 && m.height == 768);
  // The order of the candidates decides, not the order in which the adapter lists its modes. A
  // desktop size put in front is then in the list twice, which does no harm as the search stops at
  // the first hit.
  for (const auto& [cw, ch] : candidates) {
    const auto found = std::find_if(modes.begin(), modes.end(),
                                    [cw = cw, ch = ch](const plat::DisplayMode& m) { return m.width == cw && m.height == ch; });
    if (found != modes.end()) {
      widescreen = true;
      widescreenExtraWidth = found->width - 1024;
      widescreenExtraHeight = found->height - 768;
      wchar_t line[64];
      std::swprintf(line, 64, L"DX9:Widescreen patch:%ix%i", found->width, found->height);
      cLog::GetInstance().Log(line);
      break;
    }
  }
  if (widescreen && has1024) {
    cLog::GetInstance().Log(L"DX9:Widescreen patch fallback allowed");
    widescreenFallbackAllowed = true;
  }
  // Only the flag is cleared and the extra sizes keep their values, which is why the constructor
  // tests widescreen before adding them.
  if (widescreenFallbackAllowed && compatibilityMode) widescreen = false;
}

// Prefers 32 bits with an alpha back buffer, then the desktop's own format for both, then 16 bits.
// The outputs are written only for the first pair the adapter accepts; when it accepts none they
// stay untouched and E006 is thrown.
void cDirect3D9Graphics::PickFormats(plat::iGraphics& graphics, const plat::DisplayMode& desktop,
                                     plat::Format* display, plat::Format* backBuffer) {
  const std::pair<plat::Format, plat::Format> choices[] = {
      {plat::FMT_X8R8G8B8, plat::FMT_A8R8G8B8}, {desktop.format, desktop.format}, {plat::FMT_R5G6B5, plat::FMT_R5G6B5}};
  for (const auto& [d, b] : choices) {
    if (plat::Succeeded(graphics.CheckDeviceType(d, b, false))) {
      *display = d;
      *backBuffer = b;
      return;
    }
  }
  throw cException(kE006);
}

void cDirect3D9Graphics::ChooseDisplayMode() {
  // These values stand when no mode can be listed or matched: the virtual size, drawn without
  // scaling.
  modeWidth = virtualWidth;
  modeHeight = virtualHeight;
  scaled = false;
  auto graphics = CreateD3D();
  RequireHal(*graphics);
  const plat::DisplayMode desktop = ReadDisplayMode(*graphics);
  plat::Format backBuffer;
  PickFormats(*graphics, desktop, &adapterFormat, &backBuffer);
  const int count = graphics->GetAdapterModeCount(adapterFormat);
  if (count <= 0) {
    LOG_ERROR();
    return;
  }
  std::vector<plat::DisplayMode> modes;
  for (int i = 0; i < count; ++i) {
    plat::DisplayMode mode;
    if (plat::Succeeded(graphics->EnumAdapterModes(adapterFormat, i, &mode))) modes.push_back(mode);
  }
  // In order of preference, with the size that needs no scaling first. On a portrait desktop each
  // pair is swapped, so 768x1024 is looked for first.
  std::vector<std::pair<int, int>> candidates = {{1024, 768}, {800, 600}, {1152, 864}, {1280, 960}, {640, 480}};
  if (desktop.width < desktop.height) {
    portrait = true;
    cLog::GetInstance().Log(L"DX9:Portrait mode");
    for (auto& c : candidates) std::swap(c.first, c.second);
  }
  bool found = false;
  for (const auto& [cw, ch] : candidates) {
    for (const auto& m : modes) {
      if (m.width == cw && m.height == ch) {
        modeWidth = cw;
        modeHeight = ch;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  // Second pass, for adapters that list a mode with its sides exchanged. The candidate's
  // orientation is stored, not the mode's: on a portrait desktop a listed 1024x768 gives modeWidth
  // 768 and modeHeight 1024.
  if (!found) {
    for (const auto& [cw, ch] : candidates) {
      for (const auto& m : modes) {
        if (m.height == cw && m.width == ch) {
          modeWidth = cw;
          modeHeight = ch;
          found = true;
          break;
        }
      }
      if (found) break;
    }
  }
  if (found) {
    // Any size but 1024x768 is drawn through the scale target, and a portrait 768x1024 counts as
    // scaled too.
    if (modeWidth == 1024 && modeHeight == 768) {
      scaled = false;
      portrait = false;
    } else {
      scaled = true;
    }
  }
  // Widescreen overrides the search above: the virtual size is then exactly a mode that
  // ProbeWidescreen found, so it needs no scaling.
  if (widescreen) {
    scaled = false;
    portrait = false;
    modeWidth = virtualWidth;
    modeHeight = virtualHeight;
  }
}

// Takes the highest rate listed for the chosen mode, starting from 60, but returns 0, Direct3D's
// default rate, when that is above the desktop's. Rates of 60, 75 and 144 give 144 on a 144 Hz
// desktop and 0 on a 60 Hz one. Needs adapterFormat and the mode size to be settled.
int cDirect3D9Graphics::ChooseRefreshRate(plat::iGraphics& graphics, int desktopRefresh) {
  int best = 60;
  const int count = graphics.GetAdapterModeCount(adapterFormat);
  if (count <= 0) LOG_ERROR();
  for (int i = 0; i < count; ++i) {
    plat::DisplayMode m;
    if (plat::Succeeded(graphics.EnumAdapterModes(adapterFormat, i, &m)) && m.width == modeWidth &&
        m.height == modeHeight) {
      best = std::max(best, m.refreshRate);
    }
  }
  return best > desktopRefresh ? 0 : best;
}

bool cDirect3D9Graphics::Init(plat::iWindow* window, bool wantFullscreen) {
  // The platform is a current one: the DPI-scaled screen test applies.
  osCode = 7;
  hwnd = window;
  d3d = CreateD3D();
  RequireHal(*d3d);
  const plat::DisplayMode desktop = ReadDisplayMode(*d3d);
  // Has to follow the change of osCode, which switches on the DPI test inside. A window that does
  // not fit overrides the caller's wish for windowed mode.
  if (!WindowFitsDesktop()) wantFullscreen = true;
  fullscreen = wantFullscreen;
  if (hwnd != nullptr) {
    // Saved before the popup style is applied, so that a later switch to windowed mode has a
    // position to go back to.
    windowRect = hwnd->GetWindowRect();
    windowInfo = hwnd->GetWindowInfo();
    if (fullscreen) hwnd->SetStyle(plat::STYLE_POPUP);
  }
  if (plat::Failed(d3d->GetDeviceCaps(&caps))) throw cException(kE003);

  plat::PresentParams p;
  p.deviceWindow = hwnd;
  p.swapEffect = plat::SWAP_FLIP;
  p.backBufferCount = 2;
  p.enableAutoDepthStencil = false;
  // Immediate presentation comes first because it does not wait for the vertical sync; waiting for
  // one interval is the second choice.
  if ((caps.presentationIntervals & plat::PRESENT_INTERVAL_IMMEDIATE) != 0) {
    p.presentationInterval = plat::PRESENT_INTERVAL_IMMEDIATE;
  } else if ((caps.presentationIntervals & plat::PRESENT_INTERVAL_ONE) != 0) {
    p.presentationInterval = plat::PRESENT_INTERVAL_ONE;
  } else {
    p.presentationInterval = plat::PRESENT_INTERVAL_DEFAULT;
    cLog::GetInstance().Log(L"No support for D3DPRESENT_INTERVAL_ONE, selecting D3DPRESENT_INTERVAL_DEFAULT");
  }
  PickFormats(*d3d, desktop, &adapterFormat, &p.backBufferFormat);
  p.backBufferWidth = virtualWidth;
  p.backBufferHeight = virtualHeight;
  p.fullScreenRefreshRate = ChooseRefreshRate(*d3d, desktop.refreshRate);
  // Copied before the windowed branch below blanks the format and the rate, so a game started in a
  // window can still go full screen. ToggleFullscreen takes interval, format and rate from this
  // copy, but its size from modeWidth and modeHeight.
  initialPresentParams = p;
  const uint32_t behaviour =
      caps.vertexProcessingCaps != 0 ? plat::CREATE_HARDWARE_VERTEXPROCESSING : plat::CREATE_SOFTWARE_VERTEXPROCESSING;
  p.backBufferWidth = modeWidth;
  p.backBufferHeight = modeHeight;
  if (fullscreen) {
    p.windowed = false;
  } else {
    p.windowed = true;
    // In a window Direct3D 9 takes FMT_UNKNOWN as the desktop's current format and requires a
    // refresh rate of 0.
    p.backBufferFormat = plat::FMT_UNKNOWN;
    p.fullScreenRefreshRate = 0;
  }
  presentParams = p;
  // The second call is a single retry with the same parameter block; only two failures in a row
  // throw.
  if (plat::Failed(d3d->CreateDevice(hwnd, behaviour, &presentParams, &device)) &&
      plat::Failed(d3d->CreateDevice(hwnd, behaviour, &presentParams, &device))) {
    throw cException(fullscreen ? kE007 : kE008);
  }
  // Passes the address of the member, not of the local p, so the pointer stays valid after Init.
  // Must come before CreateRenderTargets, which gets its textures from the manager.
  cResourceManager::GetInstance()->SetDevice(device.get(), &presentParams);
  CreateRenderTargets();
  SetDefaultStates();
  RefreshWindowInfo();
  initialized = true;
  SetScreenMetrics(this);
  return true;
}

bool cDirect3D9Graphics::WindowFitsDesktop() {
  // A negative size means not read yet. Before Init has made d3d, a temporary interface is used
  // for the reading.
  if (desktopWidth < 0 || desktopHeight < 0) {
    auto graphics = d3d ? nullptr : CreateD3D();
    const plat::DisplayMode mode = ReadDisplayMode(d3d ? *d3d : *graphics);
    desktopWidth = mode.width;
    desktopHeight = mode.height;
  }
  Vec2 size;
  GetWindowSize(&size);
  const int w = int(size.x), h = int(size.y);
  // Once Init has run, the window is also held against the screen at 96 DPI. A 1920x1080 screen at
  // 192 DPI counts as 960x540, so a 1024x768 window is refused although it is smaller than the raw
  // desktop. In both tests an equal size does not fit.
  if (osCode == 7 && (w >= dpi.GetScaledScreenWidth() || h >= dpi.GetScaledScreenHeight())) return false;
  return w < desktopWidth && h < desktopHeight;
}

void cDirect3D9Graphics::OnDisplayChange(int width, int height) {
  if (width == desktopWidth && height == desktopHeight) return;
  // Query returns at once while its flag is set, so without Invalidate the old DPI and screen size
  // would stay in use.
  dpi.Invalidate();
  dpi.Query();
  desktopWidth = width;
  desktopHeight = height;
}

void cDirect3D9Graphics::SetWindowStyle(bool windowed) {
  if (hwnd == nullptr) return;
  if (!windowed) {
    hwnd->SetStyle(plat::STYLE_POPUP);
    return;
  }
  hwnd->SetStyle(plat::STYLE_WINDOWED);
  Vec2 size;
  GetWindowSize(&size);
  const plat::Rect outer = plat::GetWindowSystem().AdjustWindowRect({0, 0, int(size.x), int(size.y)}, plat::STYLE_WINDOWED);
  // The top left corner is kept and the stored rectangle takes the outer size, borders included.
  // The window itself gets this size later, from SetWindowPos in ToggleFullscreen or ResetDevice.
  windowRect.right = windowRect.left + outer.Width();
  windowRect.bottom = windowRect.top + outer.Height();
  const plat::Rect client = hwnd->GetWindowInfo().client;
  if (client.Width() != modeWidth) LOG_ERROR();
  if (client.Height() != modeHeight) LOG_ERROR();
}

void cDirect3D9Graphics::RefreshWindowInfo() {
  if (hwnd != nullptr) windowInfo = hwnd->GetWindowInfo();
}

const wchar_t* cDirect3D9Graphics::SafeModeText(bool fromReset) {
  return fromReset ? L"Due to possible display settings changes, Veilmarch - Tessalyne is running in Safe Mode with "
                     L"limited graphics functionality. Please restart the game to fix this issue!"
                   : L"Due to possible display settings changes, Veilmarch - Tessalyne is running in Safe Mode with "
                     L"limited graphics functionality. Please restart the game to fix this issue.";
}

bool cDirect3D9Graphics::ToggleFullscreen(bool forceWindowed) {
  if (!device) return false;
  // Staying in full screen counts as success when the window would not fit. The forced call skips
  // this test, since the fallback has to leave full screen whatever the size.
  if (!forceWindowed && fullscreen && !WindowFitsDesktop()) return true;
  if (fullscreen) {
    SetWindowStyle(true);
  } else {
    if (hwnd != nullptr) windowRect = hwnd->GetWindowRect();
    SetWindowStyle(false);
  }
  fullscreen = forceWindowed ? false : !fullscreen;

  plat::PresentParams p;
  p.deviceWindow = hwnd;
  p.backBufferCount = 2;
  p.swapEffect = plat::SWAP_FLIP;
  p.enableAutoDepthStencil = false;
  p.presentationInterval = initialPresentParams.presentationInterval;
  p.backBufferWidth = modeWidth;
  p.backBufferHeight = modeHeight;
  p.windowed = !fullscreen;
  if (fullscreen) {
    p.backBufferFormat = initialPresentParams.backBufferFormat;
    p.fullScreenRefreshRate = initialPresentParams.fullScreenRefreshRate;
  } else {
    p.backBufferFormat = plat::FMT_UNKNOWN;
    p.fullScreenRefreshRate = 0;
  }
  presentParams = p;
  // Direct3D 9 refuses a reset while a back buffer or another default-pool resource is still held,
  // so the saved surface and the managed resources are let go first.
  savedBackBuffer.reset();
  cResourceManager::GetInstance()->OnLostDeviceAll();
  const int result = device->Reset(presentParams);
  presentParams = device->GetPresentParams();
  SetProjection();
  if (plat::Succeeded(result)) cResourceManager::GetInstance()->OnResetDeviceAll();
  if (!fullscreen) {
    if (plat::Failed(result)) {
      LOG_ERROR();
      return false;
    }
    if (hwnd != nullptr && !hwnd->SetWindowPos(windowRect, plat::SWP_FLAG_SHOWWINDOW)) LOG_ERROR();
  } else if (plat::Failed(result)) {
    LOG_ERROR();
    // fullscreen is true at this point, so the nested call takes the windowed path. A failure
    // there returns false without another call, which keeps the recursion one level deep. Its
    // result is ignored: this call reports false either way, as the wanted mode was not reached.
    ToggleFullscreen(true);
    plat::ShowMessageBox(SafeModeText(false), L"Warning", plat::MessageIcon::Warning);
    return false;
  }
  SetDefaultStates();
  RefreshWindowInfo();
  return true;
}

int cDirect3D9Graphics::ResetDevice() {
  if (!device) return plat::GFX_E_FAIL;
  // SWP_FLAG_NOMOVE leaves the window where it is and applies only the size of windowRect. A
  // failure is logged and the reset goes on.
  if (hwnd != nullptr && !hwnd->SetWindowPos(windowRect, plat::SWP_FLAG_SHOWWINDOW | plat::SWP_FLAG_NOMOVE)) {
    LOG_ERROR();
  }
  savedBackBuffer.reset();
  cResourceManager::GetInstance()->OnLostDeviceAll();
  const int result = cResourceManager::GetInstance()->ResetDevice();
  if (plat::Failed(result)) {
    LOG_ERROR();
    // The fallback runs its own release and reset of the resources. The first failure code is
    // still returned, even when the windowed reset works.
    ToggleFullscreen(true);
    plat::ShowMessageBox(SafeModeText(true), L"Warning", plat::MessageIcon::Warning);
    return result;
  }
  SetProjection();
  cResourceManager::GetInstance()->OnResetDeviceAll();
  SetDefaultStates();
  RefreshWindowInfo();
  return result;
}

int cDirect3D9Graphics::StretchFilterFromCaps() const {
  const uint32_t f = caps.stretchRectFilterCaps;
  // One bit of a pair is enough, and linear is preferred to point.
  if ((f & (plat::FILTERCAP_MINFLINEAR | plat::FILTERCAP_MAGFLINEAR)) != 0) return plat::TEXF_LINEAR;
  if ((f & (plat::FILTERCAP_MINFPOINT | plat::FILTERCAP_MAGFPOINT)) != 0) return plat::TEXF_POINT;
  return plat::TEXF_NONE;
}

void cDirect3D9Graphics::CreateRenderTargets() {
  cResourceManager* resources = cResourceManager::GetInstance();
  if (!caps.canStretchRectFromTextures) {
    scaled = false;
    portrait = false;
  }
  // Targets of an earlier call are removed from the manager before the pointers are cleared, so a
  // repeated call does not pile up render targets.
  if (scaleTarget != nullptr) resources->Remove(scaleTarget);
  if (transitionTarget != nullptr) resources->Remove(transitionTarget);
  scaleTarget = transitionTarget = nullptr;
  std::shared_ptr<plat::iSurface> back;
  if (device) device->GetBackBuffer(&back);
  const plat::SurfaceDesc backDesc = back ? back->GetDesc() : plat::SurfaceDesc{};

  if (scaled) {
    scaleTarget = resources->CreateRenderTargetTexture();
    // The target has the virtual size but the back buffer's format and multisampling. If it cannot
    // be made, scaled and portrait drawing are switched off and the mode size falls back to the
    // virtual size.
    if (scaleTarget == nullptr ||
        !scaleTarget->Create(virtualWidth, virtualHeight, backDesc.format, backDesc.multiSampleType,
                             backDesc.multiSampleQuality)) {
      scaled = false;
      portrait = false;
      modeWidth = virtualWidth;
      modeHeight = virtualHeight;
      LOG_ERROR();
    } else {
      stretchFilter = StretchFilterFromCaps();
    }
  }
  transitionTarget = resources->CreateRenderTargetTexture();
  if (transitionTarget == nullptr) {
    LOG_ERROR();
    return;
  }
  if (!caps.canStretchRectFromTextures) return;
  // Each format is tried at full, half and quarter size, for example 1024x768, 512x384 and
  // 256x192, with no side below 2. The first success ends both loops, so the transition target may
  // be smaller than the virtual size.
  for (plat::Format format : {plat::FMT_X8R8G8B8, backDesc.format}) {
    int w = virtualWidth, h = virtualHeight;
    bool made = transitionTarget->Create(w, h, format, 0, 0);
    for (int step = 0; !made && step < 2; ++step) {
      w = std::max(2, w / 2);
      h = std::max(2, h / 2);
      made = transitionTarget->Create(w, h, format, 0, 0);
      if (made) {
        cLog::GetInstance().Log(L"Transition render target created with lower resolution");
        cLog::GetInstance().LogInt(L"width", w);
        cLog::GetInstance().LogInt(L"height", h);
      }
    }
    if (made) break;
    LOG_ERROR();
  }
  stretchFilter = StretchFilterFromCaps();
}

void cDirect3D9Graphics::SetDefaultStates() {
  // Needed again after each reset, because Direct3D 9 puts render states, sampler states and
  // transforms back to their defaults.
  if (!device) return;
  plat::iDevice* d = device.get();
  d->SetRenderState(plat::RS_ZENABLE, 0);
  d->SetRenderState(plat::RS_LIGHTING, 0);
  d->SetRenderState(plat::RS_CULLMODE, plat::CULL_NONE);
  d->SetSamplerState(0, plat::SAMP_MIPFILTER, plat::TEXF_NONE);
  d->SetSamplerState(0, plat::SAMP_MAGFILTER, plat::TEXF_LINEAR);
  d->SetSamplerState(0, plat::SAMP_MINFILTER, plat::TEXF_LINEAR);
  d->SetRenderState(plat::RS_ALPHABLENDENABLE, 1);
  d->SetSamplerState(0, plat::SAMP_ADDRESSU, plat::TADDRESS_CLAMP);
  d->SetSamplerState(0, plat::SAMP_ADDRESSV, plat::TADDRESS_CLAMP);
  d->SetTextureStageState(0, plat::TSS_ALPHAOP, plat::TOP_MODULATE);
  d->SetTextureStageState(0, plat::TSS_ALPHAARG1, plat::TA_TEXTURE);
  d->SetTextureStageState(0, plat::TSS_ALPHAARG2, plat::TA_DIFFUSE);
  d->SetTextureStageState(0, plat::TSS_COLOROP, plat::TOP_MODULATE);
  d->SetTextureStageState(0, plat::TSS_COLORARG1, plat::TA_TEXTURE);
  d->SetTextureStageState(0, plat::TSS_COLORARG2, plat::TA_DIFFUSE);
  // Ordinary alpha blending: a source alpha of 128 gives about half source and half background.
  // With the depth test off, later draws cover earlier ones.
  d->SetRenderState(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
  d->SetRenderState(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
  d->SetRenderState(plat::RS_SCISSORTESTENABLE, 0);
  // With a reference of 1, pixels whose alpha is 0 are dropped before blending and those of 1 to
  // 255 pass. Adapters without this compare function go without the test.
  if ((caps.alphaCmpCaps & plat::CMPCAP_GREATEREQUAL) != 0) {
    d->SetRenderState(plat::RS_ALPHAREF, 1);
    d->SetRenderState(plat::RS_ALPHATESTENABLE, 1);
    d->SetRenderState(plat::RS_ALPHAFUNC, plat::CMP_GREATEREQUAL);
  }
  SetProjection();
  camera.Reset();
  camera.Apply(d);
}

void cDirect3D9Graphics::SetProjection() {
  // A vertical field of view of 60 degrees over 768 lines, with only the width following the
  // virtual size; the next line corrects the height. The scale in pixels thus stays the same:
  // 1024x768 gives _11 = 1.299 and 1.299 * 512 = 665, while 1280x800 gives _11 = 1.039 and 1.039 *
  // 640 = 665, and _22 = 1.663 with 1.663 * 400 = 665.
  plat::MatrixPerspectiveFovLH(&projection, 1.0471976f, float(virtualWidth) / 768.0f, 0.5f, 2.0f);
  projection._22 *= 768.0f / float(virtualHeight);
  if (device) device->SetTransform(plat::TS_PROJECTION, projection);
}

const plat::Rect* cDirect3D9Graphics::GetPortraitRect() {
  if (!portrait || !fullscreen) return nullptr;
  const float x = float(modeHeight) - float(modeWidth) * 0.75f;
  portraitRect = {0, int(x / 2.0f), modeWidth, int(float(modeHeight) - x / 2.0f)};
  return &portraitRect;
}

Vec2* cDirect3D9Graphics::GetVirtualSize(Vec2* out) const {
  *out = {float(virtualWidth), float(virtualHeight)};
  return out;
}

// Portrait swaps the sides, so a mode of 768x1024 gives a window of 1024x768.
Vec2* cDirect3D9Graphics::GetWindowSize(Vec2* out) const {
  *out = portrait ? Vec2{float(modeHeight), float(modeWidth)} : Vec2{float(modeWidth), float(modeHeight)};
  return out;
}

// Swaps the sides only for portrait in a window; in full screen the mode size is returned as it
// is, whereas GetWindowSize swaps in both cases.
Vec2* cDirect3D9Graphics::GetBackBufferSize(Vec2* out) const {
  *out = (portrait && !fullscreen) ? Vec2{float(modeHeight), float(modeWidth)} : Vec2{float(modeWidth), float(modeHeight)};
  return out;
}

Vec2* cDirect3D9Graphics::GetDisplayModeSize(Vec2* out) const {
  *out = {float(modeWidth), float(modeHeight)};
  return out;
}

Vec2 cDirect3D9Graphics::GetVirtualSize() const {
  Vec2 v;
  return *GetVirtualSize(&v);
}

Vec2 cDirect3D9Graphics::GetBackBufferSize() const {
  Vec2 v;
  return *GetBackBufferSize(&v);
}

// The area beyond the design space: 1366x768 gives 342 and 0, and without widescreen both are 0.
Vec2 cDirect3D9Graphics::GetExtraSize() const {
  return {float(virtualWidth - 1024), float(virtualHeight - 768)};
}

void cDirect3D9Graphics::GetClientOrigin(int* x, int* y) const {
  *x = windowInfo.client.left;
  *y = windowInfo.client.top;
}

// Adds the client origin cached in windowInfo, so the result is right only if RefreshWindowInfo
// has run since the window last moved.
void cDirect3D9Graphics::GetCursorScreenPos(int* x, int* y) const {
  const plat::Point p = hwnd != nullptr ? hwnd->GetCursorClientPos() : plat::Point{};
  *x = p.x + windowInfo.client.left;
  *y = p.y + windowInfo.client.top;
}

void cDirect3D9Graphics::LogAdapterInfo() {
  cLog& log = cLog::GetInstance();
  log.Log(L"Here is the video adapter log:");
  if (!d3d) {
    log.Log(L"The DX9 interface was not initialized");
  } else {
    plat::AdapterIdentifier id;
    if (plat::Failed(d3d->GetAdapterIdentifier(&id))) {
      log.Log(L"Cannot retrieve adapter identifier.");
    } else {
      // Names over the length limit are left out of the log, not cut short.
      if (id.driver.size() <= 56) log.LogText(L"Driver name:", plat::FromUtf8(id.driver).c_str());
      if (id.description.size() <= 256) log.LogText(L"Device description:", plat::FromUtf8(id.description).c_str());
      if (id.deviceName.size() <= 256) log.LogText(L"Device name:", plat::FromUtf8(id.deviceName).c_str());
    }
    if (device) {
      // Clamped before the cast to int: a reading of 3000000000 is logged as 2147483647, not as a
      // negative number.
      log.LogInt(L"Tex mem. available:", int(std::min<int64_t>(device->GetAvailableTextureMem(), INT32_MAX)));
    } else {
      log.Log(L"The D3D Device was not initialized");
    }
  }
  log.Log(L"End video adapter log:");
}
