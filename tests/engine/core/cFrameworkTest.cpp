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
#include "tests/support/ErrorLineCases.h"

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
  // The state flips whatever the argument says; the argument shows only in the recorded text,
  // which is how a test tells a forced switch from a plain one.
  void ToggleFullscreen(bool forceWindowed) override {
    calls.push_back(forceWindowed ? "toggle to a window" : "toggle");
    fullscreen = !fullscreen;
  }
  void GetWindowTopLeft(int& l, int& t) override { l = 40, t = 30; }
  // Questions to the device leave no entry in calls, so a tick that returns before drawing gives
  // an empty Frame().
  eCooperation TestCooperativeLevel() override { return cooperation; }
  bool ResetDevice() override {
    calls.push_back("reset");
    return resetWorks;
  }
  bool IsScaledMode() override { return scaled; }
  bool IsPortraitDisplay() override { return portraitDisplay; }
  bool HasTransitionTarget() override { return true; }
  void ResetSpriteStateCache() override { calls.push_back("cache"); }
  bool BeginScene() override { return Call("begin"); }
  bool ClearPortraitBackBuffer() override { return Call("portrait"); }
  bool SaveBackBuffer() override { return Call("save"); }
  // Nothing is saved in two cases: the save itself failed, or it reported success and noSurface is
  // set. The second lets a test reach the missing-surface branch without a failed save.
  bool HasSavedBackBuffer() override { return !noSurface && failing != "save"; }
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

  // Notes the call before deciding its result, so a failed step still shows in Frame(). The
  // comparison is by text, since failing is a std::string.
  bool Call(const char* name) {
    calls.push_back(name);
    return failing != name;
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
  bool portraitDisplay = false;
  std::string failing;     // the one frame call that fails
  bool noSurface = false;  // the saved back buffer comes back empty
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
    // These objects are shared between tests, so what an earlier test left in them is cleared
    // first.
    cEventManager::GetInstance().Clear();
    cTimer::SetFrozenKinds(false, 0, 1);
    StandInGui().Destroy();
    SetFrameworkGui(&StandInGui());
    SetFrameworkGraphics(&graphics);
    // GetInstance returns null after a DestroyInstance until a new instance is allowed, so this
    // must come first.
    cFramework::AllowNewInstance();
    framework = cFramework::GetInstance();
    ASSERT_EQ(framework->Init(nullptr, true), 0);
    cCartridgeManager::GetInstance().Add(&watcher, 1);
    cCartridgeManager::GetInstance().Activate(1);
    // Calls made while setting up would otherwise lead the first recorded frame.
    graphics.calls.clear();
  }
  void TearDown() override {
    // The framework goes while the device and GUI are still set; the pointers are cleared
    // afterwards because graphics dies with the fixture.
    cFramework::DestroyInstance();
    cFramework::AllowNewInstance();
    cGUIManager::ResetInstance();  // the cursor builds its layer on the real GUI manager
    SetFrameworkGraphics(nullptr);
    SetFrameworkGui(nullptr);
    cEventManager::GetInstance().Clear();
  }
  // Handlers run inside the post, so a test can check a resulting event without a tick. Requests
  // that need a frame, such as a capture, wait for the next one.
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
  // The back buffer is saved, the scene is drawn into the transition target, and the picture is
  // stretched onto the back buffer before the scene ends. That tick uses up the request, so the
  // next frame is a plain one.
  EXPECT_EQ(graphics.Frame(), "begin save transition-target clear transition>back restore end present ");
  graphics.calls.clear();
  framework->Tick();
  EXPECT_EQ(graphics.Frame(), "begin clear end present ");
}

TEST_F(FrameworkTest, ScaledModeForcesTheCustomCursorEveryFrame) {
  graphics.scaled = true;
  framework->Tick();
  EXPECT_EQ(graphics.Frame(), "begin save scale-target clear scale>back restore end present ");
  // The switch to the custom cursor shows as these four events, one of each in this tick; an
  // unscaled tick sends EV_ENABLE_CURSOR_OPTION instead.
  for (int id : {EV_STORE_OPTIONS, EV_APPLY_CURSOR_OPTION, EV_SYNC_CURSOR_CHECKBOX, EV_DISABLE_CURSOR_OPTION}) {
    EXPECT_EQ(watcher.Count(id), 1) << id;
  }
  EXPECT_EQ(watcher.Count(EV_ENABLE_CURSOR_OPTION), 0);
}

TEST_F(FrameworkTest, SixFailedPresentsSkipAFrameAndTheDeviceIsResetAfterIt) {
  graphics.presentWorks = false;
  // Five failures are just counted. The sixth sets the count back to 0 and asks for the skip, the
  // seventh tick finds that request, and the eighth does the reset.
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
  // The recovery gave one save; the loss of focus must add a second, so the earlier save may not
  // block a later one.
  framework->SetAppActive(false);
  framework->Tick();
  EXPECT_EQ(watcher.Count(EV_SAVE), 2);
}

TEST_F(FrameworkTest, LostDeviceIsResetWhenItCanBe) {
  graphics.cooperation = iFrameworkGraphics::eCooperation::Lost;
  framework->Tick();
  EXPECT_TRUE(framework->IsDeviceLost());
  // While the answer is Lost, not even a reset is tried.
  EXPECT_EQ(graphics.Frame(), "");
  graphics.cooperation = iFrameworkGraphics::eCooperation::NotReset;
  graphics.resetWorks = false;
  framework->Tick();
  EXPECT_TRUE(framework->IsDeviceLost());  // a failed reset is tried again
  graphics.resetWorks = true;
  // Removes the failed attempt, so the first entry is the reset that worked.
  graphics.calls.clear();
  framework->Tick();
  EXPECT_FALSE(framework->IsDeviceLost());
  EXPECT_EQ(graphics.calls.front(), "reset");
}

TEST_F(FrameworkTest, HeldButtonReachesEveryCartridgeEachPassUntilReleased) {
  Post(EV_MOUSE_LEFT_PRESSED);
  Post(EV_MOUSE_LEFT_DOWN);
  // Drops the deliveries made by the two posts, leaving the repeats that Update sends: three
  // passes, three events. After the release two more passes add none.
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
  // The pause count stays at the 1 from the deactivation, and the end of the move must not wake
  // timers which that pause froze.
  Post(EV_PAUSE_REQUEST);
  Post(EV_RESUME_REQUEST);
  EXPECT_EQ(watcher.Count(EV_GAME_PAUSED), 1);
  EXPECT_EQ(watcher.Count(EV_GAME_RESUMED), 0);
  EXPECT_TRUE(cTimer::IsMostlyFrozen());
}

// Every failed step of a frame is reported with its own line, and the frame
// goes on to its present.
TEST_F(FrameworkTest, EachFailedFrameStepHasItsLine) {
  // Designated initialisers must follow this field order; fields left out keep a plain, working
  // frame.
  struct cFrame {
    bool scaled = false, capture = false, portrait = false, noSurface = false;
    const char* failing = "";
  };
  // Returns the action to run later. It copies f, because the temporary given to draw is gone by
  // then.
  auto draw = [this](const cFrame& f) {
    return [this, f] {
      graphics.scaled = f.scaled;
      graphics.portraitDisplay = f.portrait;
      graphics.noSurface = f.noSurface;
      graphics.failing = f.failing;
      graphics.calls.clear();
      if (f.capture) Post(EV_CAPTURE_FRAME);
      framework->Tick();
      EXPECT_EQ(graphics.calls.back(), "present");
      // Back to a plain working device, so one case does not leak into the next.
      graphics.scaled = graphics.portraitDisplay = graphics.noSurface = false;
      graphics.failing.clear();
    };
  };
  // The same fault has a different number in each branch: a failed save gives 338 when scaled and
  // 361 when capturing. One frame may also match two rows: scaled without a surface is expected to
  // report 343 at the save and 399 at the stretch.
  testsupport::ExpectErrorLines({
      {"begin", draw({.failing = "begin"}), "framework", 302},
      {"portrait clear", draw({.scaled = true, .portrait = true, .failing = "portrait"}), "framework", 316},
      {"saving the back buffer, scaled", draw({.scaled = true, .failing = "save"}), "framework", 338},
      {"no back buffer to save, scaled", draw({.scaled = true, .noSurface = true}), "framework", 343},
      {"the scale target", draw({.scaled = true, .failing = "scale-target"}), "framework", 350},
      {"saving the back buffer, capture", draw({.capture = true, .failing = "save"}), "framework", 361},
      {"no back buffer to save, capture", draw({.capture = true, .noSurface = true}), "framework", 366},
      {"the transition target", draw({.capture = true, .failing = "transition-target"}), "framework", 373},
      {"clear", draw({.failing = "clear"}), "framework", 381},
      {"no saved back buffer to scale into", draw({.scaled = true, .noSurface = true}), "framework", 399},
      {"scaled capture", draw({.scaled = true, .capture = true, .failing = "scale>transition"}), "framework", 414},
      {"scaled into the portrait", draw({.scaled = true, .portrait = true, .failing = "scale>back"}), "framework",
       428},
      {"scaled", draw({.scaled = true, .failing = "scale>back"}), "framework", 455},
      {"restore, scaled", draw({.scaled = true, .failing = "restore"}), "framework", 462},
      {"the captured picture", draw({.capture = true, .failing = "transition>back"}), "framework", 479},
      {"no saved back buffer to capture into", draw({.capture = true, .noSurface = true}), "framework", 484},
      {"restore, capture", draw({.capture = true, .failing = "restore"}), "framework", 491},
      {"end", draw({.failing = "end"}), "framework", 506},
      {"a reset that fails",
       [this] {
         // The first tick marks the device lost, so the second attempts the reset. These answers
         // are not put back, so a frame case placed after this one would begin with a lost device.
         graphics.cooperation = iFrameworkGraphics::eCooperation::Lost;
         framework->Tick();
         graphics.cooperation = iFrameworkGraphics::eCooperation::NotReset;
         graphics.resetWorks = false;
         framework->Tick();
       },
       "framework", 278},
      {"an update inside an update",
       [this] {
         class cReentrant : public cWatcher {
          public:
           void Update() override { cFramework::GetInstance()->Update(); }
         } reentrant;
         cCartridgeManager::GetInstance().Add(&reentrant, 2);
         cCartridgeManager::GetInstance().Activate(2);
         framework->Update();
         // Taken out before the local object ends, because the manager was given its address.
         cCartridgeManager::GetInstance().Remove(2);
       },
       "framework", 724},
  });
}

// A save that fails is not also reported as a save without a surface.
TEST_F(FrameworkTest, AFailedSaveIsNotASaveWithoutASurface) {
  graphics.scaled = true;
  // HasSavedBackBuffer is then false too, so both reports would be due; the first must suppress
  // the second.
  graphics.failing = "save";
  testsupport::LogCapture log;
  framework->Tick();
  EXPECT_NE(log.Text().find(testsupport::ErrorLine("framework", 338)), std::string::npos);
  EXPECT_EQ(log.Text().find(testsupport::ErrorLine("framework", 343)), std::string::npos);
}

TEST_F(FrameworkTest, AnUpdateInsideAnUpdateIsRefused) {
  class cReentrant : public cWatcher {
   public:
    // Counts after the inner call returns. A total of 1 shows that the inner Update came back
    // without running this cartridge again.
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
  // The plain entry shows that the framework passed false for forceWindowed.
  EXPECT_EQ(graphics.calls.front(), "toggle");
  EXPECT_TRUE(framework->IsToggling());
  EXPECT_EQ(watcher.Count(EV_DISPLAY_MODE_CHANGED), 1);
  EXPECT_EQ(watcher.Count(EV_STORE_OPTIONS), 1);
}

// The fixture sets up no profile, so the request has no options to apply.
TEST_F(FrameworkTest, ApplyingOptionsWithoutAProfileDoesNothing) {
  Post(EV_APPLY_OPTIONS);
  EXPECT_EQ(watcher.Count(EV_TOGGLE_FULLSCREEN), 0);
}

TEST_F(FrameworkTest, QuitRequest) {
  EXPECT_FALSE(framework->IsQuitRequested());
  Post(EV_QUIT_REQUEST);
  EXPECT_TRUE(framework->IsQuitRequested());
}

// Once destroyed, the framework stays gone until a new instance is allowed. TearDown then destroys
// a second time, so DestroyInstance must accept having nothing to destroy.
TEST_F(FrameworkTest, AfterDestructionNoFrameworkIsMade) {
  cFramework::DestroyInstance();
  EXPECT_EQ(cFramework::GetInstance(), nullptr);
  Post(EV_QUIT_REQUEST);  // reaches no framework code
}
