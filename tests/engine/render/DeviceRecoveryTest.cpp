// The frame tick over the real graphics device, on the recording backend and
// on OpenGL (SDL's offscreen driver): a skipped frame marks the device lost,
// and the device comes back at once, so that the tick keeps its pace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cApplication.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cFramework.h"
#include "engine/core/cStandInGui.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Clock.h"
#include "platform/window/Window.h"
#include "platform/window/cScriptedWindowSystem.h"

namespace {

enum class eBackend { Recording, OpenGL };

int g_saves = 0;
void CountSaves(int id, void*, int) { g_saves += id == EV_SAVE; }

class DeviceRecovery : public ::testing::TestWithParam<eBackend> {
 protected:
  void SetUp() override {
    plat::ResetRecordingConfig();
    plat::GetRecordingConfig().desktop = {1920, 1080, 60, plat::FMT_X8R8G8B8};  // room for the window
    if (GetParam() == eBackend::OpenGL) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("LP_NUM_THREADS", "0", 0);  // rasterise in the calling thread
      windows = plat::CreateSdlWindowSystem();
      plat::SetGraphicsFactory([] { return plat::CreateOpenGLGraphics(); });
    } else {
      windows = std::make_unique<plat::cScriptedWindowSystem>();
      plat::SetGraphicsFactory([] { return plat::CreateRecordingGraphics(); });
    }
    plat::SetWindowSystem(windows.get());
    plat::SetClock(&clock);
    cEventManager::GetInstance().Clear();
    cEventManager::GetInstance().AddListener(CountSaves);
    g_saves = 0;
    SetFrameworkGui(&StandInGui());
    cFramework::AllowNewInstance();
    framework = cFramework::GetInstance();
    window = windows->CreateWindow(L"test", plat::STYLE_WINDOWED, 0, 0, 1024, 768);
    if (window == nullptr) GTEST_SKIP() << "no window here";
    try {
      framework->Init(window, true);
    } catch (...) {
      GTEST_SKIP() << "no graphics device here";
    }
  }

  void TearDown() override {
    cFramework::DestroyInstance();
    cFramework::AllowNewInstance();
    cEventManager::GetInstance().RemoveListener(CountSaves);
    cEventManager::GetInstance().Clear();
    SetFrameworkGui(nullptr);
    StandInGui().Destroy();
    if (window != nullptr) windows->DestroyWindow(window);
    plat::WindowMessage m;
    while (windows->PeekMessage(m)) windows->DispatchMessage(m);
    plat::SetClock(nullptr);
    plat::SetGraphicsFactory(nullptr);
    plat::SetWindowSystem(nullptr);
    plat::ResetRecordingConfig();
  }

  // Ticks that waited: the clock only moves when the tick sleeps.
  int SleepingTicks(int ticks) {
    int slept = 0;
    for (int i = 0; i < ticks; ++i) {
      const int64_t before = clock.Counter();
      framework->Tick();
      slept += clock.Counter() != before;
    }
    return slept;
  }

  // After a skip: one tick ends early, one more waits while the device is
  // reset, and the tick then runs at its pace; losing the focus saves again.
  void ExpectPaceAndSavesAfterTheSkip() {
    EXPECT_LE(SleepingTicks(3), 1);
    EXPECT_FALSE(framework->IsDeviceLost());
    EXPECT_EQ(SleepingTicks(10), 0);
    g_saves = 0;
    framework->SetAppActive(false);
    framework->Tick();
    framework->Tick();
    EXPECT_EQ(g_saves, 1);
    framework->SetAppActive(true);
    EXPECT_EQ(SleepingTicks(3), 0);
  }

  plat::cVirtualClock clock;
  std::unique_ptr<plat::iWindowSystem> windows;
  plat::iWindow* window = nullptr;
  cFramework* framework = nullptr;
};

}  // namespace

TEST_P(DeviceRecovery, ASkipRequestCostsOneFrameOnly) {
  EXPECT_EQ(SleepingTicks(3), 0);
  framework->RequestSkipFrame();
  ExpectPaceAndSavesAfterTheSkip();
}

TEST_P(DeviceRecovery, ADisplayChangeWhileWindowedSkipsOneFrameOnly) {
  // The offscreen driver's desktop is too small for the window, which then
  // stays full screen, where a display change asks for no skip.
  if (cDirect3D9Graphics::GetInstance()->IsFullscreen()) GTEST_SKIP() << "the window does not fit the desktop";
  EXPECT_EQ(SleepingTicks(3), 0);
  plat::WindowMessage change;
  change.type = plat::MSG_DISPLAYCHANGE;
  change.window = window;
  change.x = 1280;
  change.y = 1024;
  WndProc(change);  // the window procedure asks for a skipped frame
  ExpectPaceAndSavesAfterTheSkip();
}

TEST_P(DeviceRecovery, PresentsThatKeepFailingSkipOneFrameOnly) {
  if (GetParam() == eBackend::OpenGL) GTEST_SKIP() << "only the recording device fails presents when told";
  plat::GetRecordingConfig().presentFailures = 6;
  EXPECT_EQ(SleepingTicks(6), 0);
  EXPECT_EQ(framework->GetPresentFailures(), 0);  // the sixth asked for the skip
  ExpectPaceAndSavesAfterTheSkip();
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceRecovery, ::testing::Values(eBackend::Recording, eBackend::OpenGL),
                         [](const auto& info) { return info.param == eBackend::OpenGL ? "OpenGL" : "Recording"; });
