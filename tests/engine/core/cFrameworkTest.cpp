// The frame tick and the framework commands, with a scripted device.
#include "engine/core/cFramework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cStandInGui.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cGUIManager.h"

namespace {

// A device whose answers the test sets; keeps the frame calls in order.
class cScriptedGraphics : public iFrameworkGraphics {
 public:
  void Init(plat::iWindow*, bool fs) override {
    initialised = true;
    fullscreen = fs;
  }
  bool IsInitialised() override { return initialised; }
  void SetCompatibilityMode() override {}
  void GetWindowSize(float& w, float& h) override { w = 1024, h = 768; }
  void LogAdapterInfo() override {}
  void RefreshWindowInfo() override {}
  void OnDisplayChange(int, int) override {}
  bool IsFullscreen() override { return fullscreen; }
  void ToggleFullscreen(bool forceWindowed) override {
    calls.push_back(forceWindowed ? "toggle to a window" : "toggle");
    fullscreen = !fullscreen;
  }
  void GetWindowTopLeft(int& l, int& t) override { l = 40, t = 30; }
  eCooperation TestCooperativeLevel() override { return cooperation; }
  bool ResetDevice() override {
    calls.push_back("reset");
    return resetWorks;
  }
  bool IsScaledMode() override { return scaled; }
  bool IsPortraitDisplay() override { return false; }
  bool HasTransitionTarget() override { return true; }
  void ResetSpriteStateCache() override { calls.push_back("cache"); }
  bool BeginScene() override { return Call("begin"); }
  bool ClearPortraitBackBuffer() override { return Call("portrait"); }
  bool SaveBackBuffer() override { return Call("save"); }
  bool SetScaleTarget() override { return Call("scale-target"); }
  bool SetTransitionTarget() override { return Call("transition-target"); }
  bool Clear() override { return Call("clear"); }
  bool StretchScaleToTransition() override { return Call("scale>transition"); }
  bool StretchScaleToBackBuffer(bool) override { return Call("scale>back"); }
  bool StretchTransitionToBackBuffer() override { return Call("transition>back"); }
  bool RestoreBackBuffer() override { return Call("restore"); }
  bool EndScene() override { return Call("end"); }
  bool Present() override {
    calls.push_back("present");
    return presentWorks;
  }
  void PauseAllResources() override {}
  void ResumeAllResources() override {}
  void ReleaseAllResources() override {}
  void Destroy() override { initialised = false; }

  bool Call(const char* name) {
    calls.push_back(name);
    return true;
  }
  std::string Frame() const {
    std::string out;
    for (const std::string& c : calls) out += c + " ";
    return out;
  }

  std::vector<std::string> calls;
  bool initialised = false;
  bool fullscreen = false;
  bool scaled = false;
  bool presentWorks = true;
  bool resetWorks = true;
  eCooperation cooperation = eCooperation::Ok;
};

// A cartridge that counts the events the tests care about.
class cWatcher : public iFrameworkCartridge {
 public:
  void Load() override {}
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void*, int) override { events.push_back(id); }
  void Unload() override {}
  int Count(int id) const {
    int n = 0;
    for (int e : events) n += e == id;
    return n;
  }
  std::vector<int> events;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cEventManager::GetInstance().Clear();
    cTimer::SetFrozenKinds(false, 0, 1);
    StandInGui().Destroy();
    SetFrameworkGui(&StandInGui());
    SetFrameworkGraphics(&graphics);
    cFramework::AllowNewInstance();
    framework = cFramework::GetInstance();
    ASSERT_EQ(framework->Init(nullptr, true), 0);
    cCartridgeManager::GetInstance().Add(&watcher, 1);
    cCartridgeManager::GetInstance().Activate(1);
    graphics.calls.clear();
  }
  void TearDown() override {
    cFramework::DestroyInstance();
    cFramework::AllowNewInstance();
    cGUIManager::ResetInstance();  // the cursor builds its layer on the real GUI manager
    SetFrameworkGraphics(nullptr);
    SetFrameworkGui(nullptr);
    cEventManager::GetInstance().Clear();
  }
  void Post(int id, int desc = -1) { cEventManager::GetInstance().PostEvent(id, nullptr, desc); }

  cScriptedGraphics graphics;
  cWatcher watcher;
  cFramework* framework = nullptr;
};

}  // namespace

TEST_F(FrameworkTest, DrawsOneFrameEveryTick) {
  framework->Tick();
  EXPECT_EQ(graphics.Frame(), "begin clear end present ");
  EXPECT_EQ(watcher.Count(EV_ENABLE_CURSOR_OPTION), 1);
}

TEST_F(FrameworkTest, CaptureDrawsIntoTheTransitionTargetOnce) {
  Post(EV_CAPTURE_FRAME);
  framework->Tick();
  EXPECT_EQ(graphics.Frame(), "begin save transition-target clear transition>back restore end present ");
  graphics.calls.clear();
  framework->Tick();
  EXPECT_EQ(graphics.Frame(), "begin clear end present ");
}

TEST_F(FrameworkTest, ScaledModeForcesTheCustomCursorEveryFrame) {
  graphics.scaled = true;
  framework->Tick();
  EXPECT_EQ(graphics.Frame(), "begin save scale-target clear scale>back restore end present ");
  for (int id : {EV_STORE_OPTIONS, EV_APPLY_CURSOR_OPTION, EV_SYNC_CURSOR_CHECKBOX, EV_DISABLE_CURSOR_OPTION}) {
    EXPECT_EQ(watcher.Count(id), 1) << id;
  }
  EXPECT_EQ(watcher.Count(EV_ENABLE_CURSOR_OPTION), 0);
}

TEST_F(FrameworkTest, SixFailedPresentsSkipAFrameAndTheDeviceIsResetAfterIt) {
  graphics.presentWorks = false;
  for (int i = 0; i < 5; ++i) framework->Tick();
  EXPECT_EQ(framework->GetPresentFailures(), 5);
  EXPECT_FALSE(framework->IsDeviceLost());
  framework->Tick();  // the sixth failure asks for a skipped frame
  EXPECT_EQ(framework->GetPresentFailures(), 0);
  graphics.calls.clear();
  framework->Tick();  // ... which marks the device lost and returns before drawing
  EXPECT_TRUE(framework->IsDeviceLost());
  EXPECT_EQ(graphics.Frame(), "");

  graphics.presentWorks = true;
  watcher.events.clear();
  framework->Tick();  // the device still answers Ok: it is reset all the same
  EXPECT_FALSE(framework->IsDeviceLost());
  EXPECT_EQ(graphics.Frame(), "reset cache begin clear end present ");
  EXPECT_EQ(watcher.Count(EV_SAVE), 1);  // the one tick that found it lost

  // Losing the focus later saves again.
  framework->Tick();
  framework->SetAppActive(false);
  framework->Tick();
  EXPECT_EQ(watcher.Count(EV_SAVE), 2);
}

TEST_F(FrameworkTest, LostDeviceIsResetWhenItCanBe) {
  graphics.cooperation = iFrameworkGraphics::eCooperation::Lost;
  framework->Tick();
  EXPECT_TRUE(framework->IsDeviceLost());
  EXPECT_EQ(graphics.Frame(), "");
  graphics.cooperation = iFrameworkGraphics::eCooperation::NotReset;
  graphics.resetWorks = false;
  framework->Tick();
  EXPECT_TRUE(framework->IsDeviceLost());  // a failed reset is tried again
  graphics.resetWorks = true;
  graphics.calls.clear();
  framework->Tick();
  EXPECT_FALSE(framework->IsDeviceLost());
  EXPECT_EQ(graphics.calls.front(), "reset");
}

TEST_F(FrameworkTest, HeldButtonReachesEveryCartridgeEachPassUntilReleased) {
  Post(EV_MOUSE_LEFT_PRESSED);
  Post(EV_MOUSE_LEFT_DOWN);
  watcher.events.clear();
  for (int i = 0; i < 3; ++i) framework->Update();
  EXPECT_EQ(watcher.Count(EV_MOUSE_LEFT_DOWN), 3);
  Post(EV_MOUSE_LEFT_UP);
  framework->Update();
  framework->Update();
  EXPECT_EQ(watcher.Count(EV_MOUSE_LEFT_DOWN), 3);
}

TEST_F(FrameworkTest, MovingTheWindowPausesAndTheEndOfTheMoveResumes) {
  Post(EV_PAUSE_REQUEST);
  EXPECT_TRUE(cTimer::IsMostlyFrozen());
  EXPECT_EQ(watcher.Count(EV_GAME_PAUSED), 1);
  Post(EV_RESUME_REQUEST);
  EXPECT_FALSE(cTimer::IsMostlyFrozen());
  EXPECT_EQ(watcher.Count(EV_GAME_RESUMED), 1);
}

TEST_F(FrameworkTest, AMoveDuringADeactivationPauseNeitherPausesNorResumes) {
  StandInGui().CreateMenu(MENU_PAUSE_NOTICE);
  Post(EV_APP_DEACTIVATED);
  framework->Tick();  // carries out the pause
  EXPECT_TRUE(framework->IsPaused());
  Post(EV_PAUSE_REQUEST);
  Post(EV_RESUME_REQUEST);
  EXPECT_EQ(watcher.Count(EV_GAME_PAUSED), 1);
  EXPECT_EQ(watcher.Count(EV_GAME_RESUMED), 0);
  EXPECT_TRUE(cTimer::IsMostlyFrozen());
}

TEST_F(FrameworkTest, AnUpdateInsideAnUpdateIsRefused) {
  class cReentrant : public cWatcher {
   public:
    void Update() override { cFramework::GetInstance()->Update(); ++updates; }
    int updates = 0;
  } reentrant;
  cCartridgeManager::GetInstance().Add(&reentrant, 2);
  cCartridgeManager::GetInstance().Activate(2);
  framework->Update();
  EXPECT_EQ(reentrant.updates, 1);
  cCartridgeManager::GetInstance().Remove(2);
}

// From full screen too the switch is not forced: a window the desktop cannot
// hold is refused by the device, as the options dialog refuses it.
TEST_F(FrameworkTest, AltEnterTogglesAtTheNextTickAndStoresTheOptions) {
  graphics.fullscreen = true;
  framework->RequestFullscreenToggle();
  framework->Tick();
  EXPECT_EQ(graphics.calls.front(), "toggle");
  EXPECT_TRUE(framework->IsToggling());
  EXPECT_EQ(watcher.Count(EV_DISPLAY_MODE_CHANGED), 1);
  EXPECT_EQ(watcher.Count(EV_STORE_OPTIONS), 1);
}

TEST_F(FrameworkTest, ApplyingOptionsWithoutAProfileDoesNothing) {
  Post(EV_APPLY_OPTIONS);
  EXPECT_EQ(watcher.Count(EV_TOGGLE_FULLSCREEN), 0);
}

TEST_F(FrameworkTest, QuitRequest) {
  EXPECT_FALSE(framework->IsQuitRequested());
  Post(EV_QUIT_REQUEST);
  EXPECT_TRUE(framework->IsQuitRequested());
}

TEST_F(FrameworkTest, AfterDestructionNoFrameworkIsMade) {
  cFramework::DestroyInstance();
  EXPECT_EQ(cFramework::GetInstance(), nullptr);
  Post(EV_QUIT_REQUEST);  // reaches no framework code
}
