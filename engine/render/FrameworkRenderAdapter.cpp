// The framework's graphics calls on the renderer's graphics device and
// resource manager.
#include "engine/core/FrameworkAdapters.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cRenderTargetTexture.h"
#include "engine/render/cResourceManager.h"

namespace {

// Holds no state of its own: each call looks up the graphics singleton or the resource manager
// afresh and turns the outcome into a plain value or a bool. Calls that come too early do nothing
// or answer with a default, so the caller need not check first. For an off-screen frame,
// SaveBackBuffer keeps the current render target, SetScaleTarget or SetTransitionTarget redirects
// the drawing, the Stretch calls copy the result on, and RestoreBackBuffer binds the kept surface
// again. The copies to the back buffer write to that kept surface, so they work only between the
// save and the restore.
class cDirect3D9Adapter : public iFrameworkGraphics {
 public:
  static cDirect3D9Graphics* Gfx() { return cDirect3D9Graphics::GetInstance(); }
  // A non-null result also proves that Gfx() is non-null, which is why callers that have tested
  // Device() use Gfx() without a test of its own.
  static plat::iDevice* Device() {
    cDirect3D9Graphics* gfx = Gfx();
    return gfx != nullptr ? gfx->GetDevice() : nullptr;
  }
  static bool Ok(int result) { return plat::Succeeded(result); }

  void Init(plat::iWindow* window, bool fullscreen) override {
    if (cDirect3D9Graphics* gfx = Gfx()) gfx->Init(window, fullscreen);
  }
  bool IsInitialised() override {
    cDirect3D9Graphics* gfx = Gfx();
    return gfx != nullptr && gfx->IsInitialized();
  }
  void SetCompatibilityMode() override { cDirect3D9Graphics::SetCompatibilityMode(true); }
  void GetWindowSize(float& width, float& height) override {
    // These values stand when there is no graphics object, so the caller gets a non-zero size to
    // divide by.
    Vec2 size{1024.0f, 768.0f};
    if (cDirect3D9Graphics* gfx = Gfx()) gfx->GetWindowSize(&size);
    width = size.x;
    height = size.y;
  }
  void LogAdapterInfo() override {
    // IsInitialised() is true only when the instance exists, so the pointer needs no second test
    // here or in the methods guarded the same way.
    if (IsInitialised()) Gfx()->LogAdapterInfo();
  }
  void RefreshWindowInfo() override {
    if (IsInitialised()) Gfx()->RefreshWindowInfo();
  }
  void OnDisplayChange(int width, int height) override {
    if (cDirect3D9Graphics* gfx = Gfx()) gfx->OnDisplayChange(width, height);
  }
  bool IsFullscreen() override { return IsInitialised() && Gfx()->IsFullscreen(); }
  void ToggleFullscreen(bool forceWindowed) override {
    if (IsInitialised()) Gfx()->ToggleFullscreen(forceWindowed);
  }
  void GetWindowTopLeft(int& left, int& top) override {
    left = top = 0;
    if (!IsInitialised()) return;
    const plat::Rect& window = Gfx()->GetWindowInfo().window;
    left = window.left;
    top = window.top;
  }
  eCooperation TestCooperativeLevel() override {
    // Without an initialised device there is nothing to lose, so the answer is Ok; any result
    // other than the two lost-device codes below ends as Ok too.
    if (!IsInitialised()) return eCooperation::Ok;
    switch (cResourceManager::GetInstance()->TestCooperativeLevel()) {
      case plat::GFX_E_DEVICELOST:
        return eCooperation::Lost;
      case plat::GFX_E_DEVICENOTRESET:
        return eCooperation::NotReset;
      default:
        return eCooperation::Ok;
    }
  }
  bool ResetDevice() override { return IsInitialised() && Ok(Gfx()->ResetDevice()); }
  bool IsScaledMode() override { return IsInitialised() && Gfx()->IsScaledMode(); }
  bool IsPortraitDisplay() override { return IsInitialised() && Gfx()->IsPortrait(); }
  bool HasTransitionTarget() override {
    cRenderTargetTexture* target = IsInitialised() ? Gfx()->GetTransitionTarget() : nullptr;
    return target != nullptr && target->IsValid();
  }
  void ResetSpriteStateCache() override {}  // the GUI's batcher keeps no device state yet

  bool BeginScene() override { return Device() != nullptr && Ok(Device()->BeginScene()); }
  bool ClearPortraitBackBuffer() override {
    // False can mean that there is no portrait rectangle, not just that the clear failed.
    if (Device() == nullptr || Gfx()->GetPortraitRect() == nullptr) return false;
    return Ok(Device()->Clear(plat::CLEAR_TARGET, 0xFF000000u, 1.0f, 0));
  }
  bool SaveBackBuffer() override {
    if (Device() == nullptr) return false;
    std::shared_ptr<plat::iSurface> surface;
    const bool ok = Ok(Device()->GetRenderTarget(0, &surface));
    // A failed query stores null, which drops any surface kept earlier, so HasSavedBackBuffer
    // never reports one from a previous save.
    Gfx()->SetSavedBackBuffer(ok ? std::move(surface) : nullptr);
    return ok;
  }
  bool HasSavedBackBuffer() override { return IsInitialised() && Gfx()->GetSavedBackBuffer() != nullptr; }
  static bool SetTarget(cRenderTargetTexture* target) {
    if (Device() == nullptr || target == nullptr || !target->IsValid()) return false;
    return Ok(Device()->SetRenderTarget(0, target->GetSurface()));
  }
  bool SetScaleTarget() override { return IsInitialised() && SetTarget(Gfx()->GetScaleTarget()); }
  bool SetTransitionTarget() override { return IsInitialised() && SetTarget(Gfx()->GetTransitionTarget()); }
  bool Clear() override { return Device() != nullptr && Ok(Device()->Clear(plat::CLEAR_TARGET, 0xFF000000u, 1.0f, 0)); }
  static bool Stretch(cRenderTargetTexture* from, plat::iSurface* to, const plat::Rect* toRect) {
    if (Device() == nullptr || from == nullptr || !from->IsValid() || to == nullptr) return false;
    return Ok(Device()->StretchRect(from->GetSurface().get(), nullptr, to, toRect,
                                    static_cast<plat::TextureFilter>(Gfx()->GetStretchFilter())));
  }
  bool StretchScaleToTransition() override {
    // The target is dereferenced in the argument list below, before Stretch could test anything,
    // so null must be caught here.
    if (!IsInitialised() || Gfx()->GetTransitionTarget() == nullptr) return false;
    return Stretch(Gfx()->GetScaleTarget(), Gfx()->GetTransitionTarget()->GetSurface().get(), nullptr);
  }
  bool StretchScaleToBackBuffer(bool intoPortraitRect) override {
    if (!IsInitialised()) return false;
    // A null rectangle makes StretchRect fill the whole destination. With nothing saved, the
    // destination is null and Stretch returns false.
    return Stretch(Gfx()->GetScaleTarget(), Gfx()->GetSavedBackBuffer().get(),
                   intoPortraitRect ? Gfx()->GetPortraitRect() : nullptr);
  }
  bool StretchTransitionToBackBuffer() override {
    if (!IsInitialised()) return false;
    return Stretch(Gfx()->GetTransitionTarget(), Gfx()->GetSavedBackBuffer().get(), nullptr);
  }
  bool RestoreBackBuffer() override {
    if (Device() == nullptr || Gfx()->GetSavedBackBuffer() == nullptr) return false;
    const bool ok = Ok(Device()->SetRenderTarget(0, Gfx()->GetSavedBackBuffer()));
    // The reference is dropped even when the bind fails: a kept back buffer surface would make a
    // later Direct3D 9 device reset fail.
    Gfx()->SetSavedBackBuffer(nullptr);
    return ok;
  }
  bool EndScene() override { return Device() != nullptr && Ok(Device()->EndScene()); }
  bool Present() override { return Device() != nullptr && Ok(Device()->Present()); }

  void PauseAllResources() override { cResourceManager::GetInstance()->PauseAll(); }
  void ResumeAllResources() override { cResourceManager::GetInstance()->ResumeAll(); }
  void ReleaseAllResources() override { cResourceManager::GetInstance()->ReleaseAll(); }
  void Destroy() override {
    // Resources go before the graphics object that owns the device they were made on.
    cResourceManager::DestroyInstance();
    cDirect3D9Graphics::DestroyInstance();
  }
};

}  // namespace

iFrameworkGraphics& Direct3D9Adapter() {
  // Built on the first call and never deleted, so the reference stays valid even while other
  // statics are destroyed at exit.
  static cDirect3D9Adapter* adapter = new cDirect3D9Adapter();
  return *adapter;
}
