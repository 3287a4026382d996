// Rain: the drop emitter and the splashes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/vfx/cVFXRain.h"
#include "tests/engine/gui/EmitterFixture.h"
#include "tests/engine/vfx/VfxFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class cVFXRainTest : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    GetParticleTimer().Reset();
    Filled(&drop, 4, 32, 0xFFFFFFFFu);
    Filled(&frame, 16, 16, 0xFFFFFFFFu);
  }
  cEmitter* Emitter(int id) {
    iGUIComponent* c = gui->GetMenu(1)->GetComponent(id);
    return c ? c->AsEmitter() : nullptr;
  }
  void Frame(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    GetParticleTimer().Update();
    gui->Update();
    rain.Update();
  }
  int VisibleSplashes() {
    int n = 0;
    for (int i = 0; i < rain.GetSplashCount(); ++i)
      n += gui->GetMenu(1)->GetComponent(rain.GetSplash(i).id)->IsVisible();
    return n;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  cTexture drop, frame;
  cVFXRain rain;
  testsupport::TempFolder folder;
};

TEST_F(cVFXRainTest, SetupMakesAStoppedDropEmitterOverTheScreen) {
  rain.Setup(1, 500, 300, &drop, 7);
  cEmitter* e = Emitter(500);
  ASSERT_NE(e, nullptr);
  Vec2 screen, centre;
  GetWorldScreenSize(&screen);
  EXPECT_EQ(e->GetAreaSize(), screen);
  EXPECT_EQ(*e->GetCenter(&centre), (Vec2{0.1f, 1.0f}));
  EXPECT_EQ(e->GetMaxParticles(), 600);
  EXPECT_EQ(e->GetSourceBlend(), 5);
  EXPECT_EQ(e->GetDestBlend(), 6);
  EXPECT_EQ(e->GetTextureFilter(), 2);
  EXPECT_EQ(e->GetGroup(), 7);
  EXPECT_FALSE(e->IsRunning());
  rain.Start();  // no splashes set: drops only
  EXPECT_FALSE(rain.IsRunning());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(e->GetParticleCount(), 100);
  Vec2 dropSize;
  GetTextureWorldSize(&dropSize, &drop);
  // Sizes are drawn from (width, height / 2).
  EXPECT_GE(e->GetParticle(0).size.x, std::min(dropSize.x, dropSize.y / 2));
  EXPECT_LE(e->GetParticle(0).size.x, std::max(dropSize.x, dropSize.y / 2));
  rain.SetArea(Vec2(1, 1), Vec2(0, 0));
  EXPECT_EQ(e->GetAreaSize(), (Vec2{1, 1}));

  cVFXRain twice;
  twice.Setup(1, 500, 300, &drop, 0);  // the id is taken: logged, nothing made
  EXPECT_EQ(gui->GetMenu(1)->GetComponentCount(), 1);
  twice.Stop();  // a failed setup: nothing to stop
  cVFXRain dry;
  dry.Setup(1, 501, 0, &drop, 0);
  EXPECT_EQ(Emitter(501)->GetMaxParticles(), 0);
}

TEST_F(cVFXRainTest, SplashesWaitThenReplayAtTheirOwnIntervals) {
  WriteUtf16File(folder.File("rain.txt"), L"rain0\n0;0\n0.5;0.5\n-0.5;0.2\n<end>\nrain1\n1;1\n<end>\n");
  rain.Setup(1, 500, 0, &drop, 0);
  rain.SetSplashScale(0.5f);
  rain.InitSplashes(1, 600, 0.25f, 0.3f, &frame, 2);
  rain.AddSplashTexture(&frame);
  rain.LoadSplashPoints(folder.WFile("rain.txt").c_str(), L"rain0", L"<end>");
  {
    // A missing or empty splash list is named in the log and adds nothing.
    WriteUtf16File(folder.File("empty.txt"), L"");
    for (const char* name : {"missing.txt", "empty.txt"}) {
      testsupport::LogCapture log;
      rain.LoadSplashPoints(folder.WFile(name).c_str(), L"rain0", L"<end>");
      EXPECT_EQ(Count(log.Text(), "--->Data file: " + folder.File(name)), 1) << name << log.Text();
    }
  }
  ASSERT_EQ(rain.GetSplashCount(), 3);
  Vec2 c;
  auto* second = gui->GetMenu(1)->GetComponent(601)->AsAnimatedWindow();
  second->GetCenter(&c);
  EXPECT_NEAR(c.x, 0.5f, 1e-5f);
  EXPECT_NEAR(c.y, 0.5f, 1e-5f);
  EXPECT_EQ(second->GetFrameCount(), 2);
  EXPECT_EQ(second->GetGroup(), 2);
  EXPECT_EQ(VisibleSplashes(), 0);
  for (int i = 0; i < 3; ++i) {
    const cRainSplash& s = rain.GetSplash(i);
    EXPECT_GE(s.interval, 0.3f);
    EXPECT_LT(s.interval, 1.3f);
    EXPECT_LT(s.elapsed, s.interval);
  }
  rain.SetAlpha(0, 0.5f);
  EXPECT_FLOAT_EQ(second->GetAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(Emitter(500)->GetAlpha(), 0.0f);

  rain.Start();
  EXPECT_TRUE(rain.IsRunning());
  for (int i = 0; i < 24; ++i) Frame();  // 0.4 s: nothing yet
  EXPECT_EQ(VisibleSplashes(), 0);
  for (int i = 0; i < 80; ++i) Frame();  // every wait has ended by now
  EXPECT_EQ(VisibleSplashes(), 3);
  rain.Stop();
  EXPECT_EQ(VisibleSplashes(), 0);
  EXPECT_EQ(rain.GetRunningTime(), 0.0f);
}

TEST_F(cVFXRainTest, ANewSetOfSplashesNeedsFreshIds) {
  rain.InitSplashes(1, 600, 0.25f, 0.3f, &frame, 0);
  rain.AddSplash(Vec2(0, 0));
  rain.InitSplashes(1, 600, 0.25f, 0.3f, &frame, 0);
  rain.AddSplash(Vec2(0, 0));  // id 600 is still taken by the first window
  EXPECT_EQ(rain.GetSplashCount(), 0);
}

// A damaged splash list costs a bounded number of windows and one mention
// of its file, however long it is.
TEST_F(cVFXRainTest, ALongSplashListIsCutAndNamedOnce) {
  std::wstring text = L"rain0\n";
  for (int i = 0; i < 2000; ++i) text += std::to_wstring(i % 100) + L".5;0.25\n";
  WriteUtf16File(folder.File("rain.txt"), text + L"<end>\n");
  rain.InitSplashes(1, 100000, 0.25f, 0.3f, &frame, 0);
  testsupport::LogCapture log;
  rain.LoadSplashPoints(folder.WFile("rain.txt").c_str(), L"rain0", L"<end>");
  EXPECT_EQ(rain.GetSplashCount(), cVFXRain::kMaxSplashes);
  EXPECT_EQ(gui->GetMenu(1)->GetComponentCount(), cVFXRain::kMaxSplashes);
  EXPECT_EQ(Count(log.Text(), "--->Data file: " + folder.File("rain.txt")), 1);
}

// Once a splash id is taken every later one would be too: the list stops
// there, with one error and the file's name instead of one error a point.
TEST_F(cVFXRainTest, ASplashIdAlreadyTakenStopsTheList) {
  WriteUtf16File(folder.File("rain.txt"), L"rain0\n0;0\n0;0\n0;0\n0;0\n0;0\n0;0\n<end>\n");
  gui->AddWindow(1)->Create(0, 602, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  rain.InitSplashes(1, 600, 0.25f, 0.3f, &frame, 0);
  testsupport::LogCapture log;
  rain.LoadSplashPoints(folder.WFile("rain.txt").c_str(), L"rain0", L"<end>");
  EXPECT_EQ(rain.GetSplashCount(), 2);
  EXPECT_EQ(Count(log.Text(), "--->Error"), 1);
  EXPECT_EQ(Count(log.Text(), "--->Data file: " + folder.File("rain.txt")), 1);
}

// The splash windows are remembered where they stand; when the menu moves
// them they are found again, and a removed one is skipped.
TEST_F(cVFXRainTest, SplashesAreFoundAfterTheMenuMovesThem) {
  rain.InitSplashes(1, 600, 0.25f, 0.3f, &frame, 0);
  for (int i = 0; i < 3; ++i) rain.AddSplash(Vec2(0, 0));
  EXPECT_EQ(rain.GetSplash(2).slot, 2);
  gui->GetMenu(1)->BringToFront(600);
  rain.SetAlpha(0, 0.25f);
  for (int id = 600; id < 603; ++id) EXPECT_FLOAT_EQ(gui->GetMenu(1)->GetComponent(id)->GetAlpha(), 0.25f);
  EXPECT_EQ(rain.GetSplash(0).slot, 2);
  rain.Start();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(VisibleSplashes(), 3);
}

}  // namespace
