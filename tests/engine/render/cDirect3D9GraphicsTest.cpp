/*
 * Checks how the graphics device object picks its display mode, starts, resets and switches
 * between window and full screen, on adapters described in the recording configuration. The object
 * reads the adapter when it is constructed, so Desktop and Modes come before the first GetInstance
 * or Start, and a case that changes them later destroys the instance first. Failures are set in
 * the same configuration: those at the start show as a thrown cException, a failed reset as a
 * warning box and a fallback.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "engine/core/cException.h"
#include "engine/render/cRenderTargetTexture.h"
#include "tests/engine/render/RenderFixture.h"

using testsupport::RenderFixture;

namespace {

class Direct3D9Graphics : public RenderFixture {};

// Runs start and gives the message of the cException it throws, or an empty text when it throws
// none, which matches no expected message. It takes a plain function pointer, so the lambdas
// passed in cannot capture anything.
std::wstring Thrown(void (*start)()) {
  try {
    start();
  } catch (const cException& e) {
    return e.GetMessage();
  }
  return L"";
}

}  // namespace

TEST_F(Direct3D9Graphics, WidescreenProbeTriesTheDesktopSizeFirst) {
  Desktop(1366, 768);
  Modes({{1024, 768}, {1280, 768}, {1366, 768}});
  cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
  EXPECT_TRUE(g->IsWidescreen());
  // The extra size is measured against 1024x768: 1366 - 1024 = 342 across and 768 - 768 = 0 down.
  // The 1280x768 mode is listed as well and would have given 256.
  EXPECT_EQ(g->GetWidescreenExtraWidth(), 342);
  EXPECT_EQ(g->GetWidescreenExtraHeight(), 0);
  EXPECT_TRUE(g->IsWidescreenFallbackAllowed());
  EXPECT_FALSE(g->IsScaledMode());
  Vec2 size;
  EXPECT_EQ(g->GetVirtualSize(&size)->x, 1366.0f);
}

TEST_F(Direct3D9Graphics, DesktopsThatAreNotWideEnoughOrListNoCandidate) {
  struct Case {
    int w, h;
    std::initializer_list<std::pair<int, int>> modes;
  };
  // 1280x1024 is narrower than 4:3, so its listed 1280x768 mode is not used. 1920x1080 is wide
  // enough, but the one wide mode it lists is not among those the probe tries. Both end at 1024.
  const Case cases[] = {{1280, 1024, {{1024, 768}, {1280, 768}, {1280, 1024}}},
                        {1920, 1080, {{1024, 768}, {1920, 1080}}}};
  for (const Case& c : cases) {
    Desktop(c.w, c.h);
    Modes(c.modes);
    cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
    EXPECT_FALSE(g->IsWidescreen()) << c.w;
    Vec2 mode;
    g->GetDisplayModeSize(&mode);
    EXPECT_EQ(mode.x, 1024.0f) << c.w;
    EXPECT_FALSE(g->IsScaledMode()) << c.w;
    // The next round needs a new object, since the mode was chosen when this one was constructed.
    cDirect3D9Graphics::DestroyInstance();
  }
}

TEST_F(Direct3D9Graphics, CompatibilitySettingPrefers1024x768WhenListed) {
  Desktop(1366, 768);
  // The setting is static and outlives DestroyInstance, so it also holds for the second instance
  // below; the fixture's TearDown turns it off again.
  cDirect3D9Graphics::SetCompatibilityMode(true);
  Modes({{1024, 768}, {1366, 768}});
  EXPECT_FALSE(cDirect3D9Graphics::GetInstance()->IsWidescreen());
  cDirect3D9Graphics::DestroyInstance();
  Modes({{1366, 768}});  // no 4:3 mode to fall back to: the setting does nothing
  EXPECT_TRUE(cDirect3D9Graphics::GetInstance()->IsWidescreen());
}

TEST_F(Direct3D9Graphics, WithoutA1024ModeFramesAreDrawnAt1024AndStretched) {
  Desktop(1280, 1024);
  Modes({{800, 600}, {1280, 1024}});
  cDirect3D9Graphics* g = Start(true);
  EXPECT_TRUE(g->IsScaledMode());
  ASSERT_NE(g->GetScaleTarget(), nullptr);
  EXPECT_TRUE(g->GetScaleTarget()->IsValid());
  EXPECT_EQ(g->GetScaleTarget()->GetWidth(), 1024);
  // The device runs in the listed 800x600 mode, although the desktop's own 1280x1024 is listed
  // too, while frames are drawn into the 1024 wide target and stretched from there.
  EXPECT_EQ(g->GetPresentParams().backBufferWidth, 800);
  EXPECT_EQ(g->GetStretchFilter(), plat::TEXF_LINEAR);
}

TEST_F(Direct3D9Graphics, PortraitFullScreenDrawsIntoTheMiddleBand) {
  Desktop(768, 1024);
  Modes({{768, 1024}});
  cDirect3D9Graphics* g = Start(true);
  EXPECT_TRUE(g->IsPortrait());
  EXPECT_TRUE(g->IsScaledMode());
  const plat::Rect* band = g->GetPortraitRect();
  ASSERT_NE(band, nullptr);
  // A 4:3 picture 768 wide is 768 * 3 / 4 = 576 high. Centred in 1024 that leaves (1024 - 576) / 2
  // = 224 above it, and the band ends at 224 + 576 = 800.
  EXPECT_EQ(*band, (plat::Rect{0, 224, 768, 800}));
}

TEST_F(Direct3D9Graphics, AWindowLargerThanTheDesktopStaysFullScreen) {
  // The drawing area alone already fills this desktop, so a window with its frame around it does
  // not fit.
  Desktop(1024, 768);
  Modes({{1024, 768}});
  cDirect3D9Graphics* g = Start(false);
  EXPECT_TRUE(g->IsFullscreen());
  EXPECT_FALSE(g->GetPresentParams().windowed);
  // The toggle reports success even though the mode stays as it was.
  EXPECT_TRUE(g->ToggleFullscreen(false));
  EXPECT_TRUE(g->IsFullscreen());
}

TEST_F(Direct3D9Graphics, PresentationIntervalAndRefreshRate) {
  Desktop(1920, 1080, 60);
  Modes({{1024, 768}}, 75);
  plat::GetRecordingConfig().caps.presentationIntervals = plat::PRESENT_INTERVAL_ONE;
  cDirect3D9Graphics* g = Start(true);
  EXPECT_EQ(g->GetPresentParams().presentationInterval, plat::PRESENT_INTERVAL_ONE);
  EXPECT_EQ(g->GetPresentParams().fullScreenRefreshRate, 0);  // 75 Hz is above the desktop's 60
}

TEST_F(Direct3D9Graphics, WindowedStartWithImmediatePresentsAndDefaultStates) {
  Desktop(1920, 1080);
  Modes({{1024, 768}});
  cDirect3D9Graphics* g = Start(false);
  EXPECT_FALSE(g->IsFullscreen());
  EXPECT_EQ(g->GetPresentParams().presentationInterval, plat::PRESENT_INTERVAL_IMMEDIATE);
  plat::iDevice* d = g->GetDevice();
  EXPECT_EQ(d->GetRenderState(plat::RS_ALPHABLENDENABLE), 1);
  EXPECT_EQ(d->GetRenderState(plat::RS_SRCBLEND), plat::BLEND_SRCALPHA);
  EXPECT_EQ(d->GetRenderState(plat::RS_ALPHAFUNC), plat::CMP_GREATEREQUAL);
  EXPECT_EQ(d->GetSamplerState(0, plat::SAMP_ADDRESSU), plat::TADDRESS_CLAMP);
  EXPECT_EQ(d->GetTextureStageState(0, plat::TSS_COLOROP), plat::TOP_MODULATE);
  EXPECT_EQ(d->GetTextureStageState(0, plat::TSS_ALPHAARG2), plat::TA_DIFFUSE);
  // 1.7320508 is 1 / tan(30 degrees), the vertical scale of a projection with a 60 degree field of
  // view.
  EXPECT_NEAR(d->GetTransform(plat::TS_PROJECTION)._22, 1.7320508f, 1e-5f);
  EXPECT_TRUE(g->GetTransitionTarget()->IsValid());
}

TEST_F(Direct3D9Graphics, SecondCreateDeviceIsTriedAndStartFailuresThrowTheirMessages) {
  Desktop(1920, 1080);
  Modes({{1024, 768}});
  // The number of device creations that fail in a row. With 1 the second attempt succeeds; with 2,
  // as below, both are used up and Start throws.
  plat::GetRecordingConfig().createDeviceFailures = 1;
  EXPECT_NO_THROW(Start(false));
  // TearDown and SetUp are called by hand to get a new instance and a reset configuration within
  // the same test.
  TearDown();
  SetUp();
  Desktop(1920, 1080);
  Modes({{1024, 768}});
  plat::GetRecordingConfig().createDeviceFailures = 2;
  EXPECT_THROW(Start(false), cException);
  TearDown();
  SetUp();
  plat::GetRecordingConfig().createFails = true;
  EXPECT_EQ(Thrown([] { cDirect3D9Graphics::GetInstance(); }), L"E001 - Cannot aquire DirectX9 iterface");
  // Each failure is switched off before the next is set, so that the constructor gets as far as
  // the next check.
  plat::GetRecordingConfig().createFails = false;
  plat::GetRecordingConfig().displayModeFails = true;
  EXPECT_EQ(Thrown([] { cDirect3D9Graphics::GetInstance(); }), L"E004 - Failed to retrieve current display mode");
  plat::GetRecordingConfig().displayModeFails = false;
  plat::GetRecordingConfig().deviceTypes = {{plat::FMT_A8R8G8B8, plat::FMT_A8R8G8B8}};
  EXPECT_EQ(Thrown([] { cDirect3D9Graphics::GetInstance(); }).substr(0, 4), L"E002");
}

TEST_F(Direct3D9Graphics, AFailedResetFallsBackToWindowedSafeMode) {
  Desktop(1920, 1080);
  Modes({{1024, 768}});
  cDirect3D9Graphics* g = Start(false);
  auto& config = plat::GetRecordingConfig();
  config.cooperativeLevel = plat::GFX_E_DEVICENOTRESET;
  // Only the first reset fails. ResetDevice still returns that failure, although the second,
  // windowed reset has brought the device back.
  config.resetFailures = 1;
  EXPECT_TRUE(plat::Failed(g->ResetDevice()));
  EXPECT_FALSE(g->IsFullscreen());
  EXPECT_EQ(window->GetStyle(), plat::STYLE_POPUP);  // the forced switch left the caption-less style
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, L"Warning");
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text.back(), L'!');
  // The render targets came back with the successful second reset.
  EXPECT_TRUE(g->GetTransitionTarget()->IsValid());
  EXPECT_EQ(g->GetDevice()->TestCooperativeLevel(), plat::GFX_OK);
}

TEST_F(Direct3D9Graphics, ToggleSwitchesBothWaysAndResetsTheTargets) {
  Desktop(1920, 1080);
  Modes({{1024, 768}});
  cDirect3D9Graphics* g = Start(false);
  // The argument does not name the mode wanted: both calls pass false, and each one switches to
  // the other mode.
  ASSERT_TRUE(g->ToggleFullscreen(false));
  EXPECT_TRUE(g->IsFullscreen());
  EXPECT_FALSE(g->GetPresentParams().windowed);
  EXPECT_EQ(window->GetStyle(), plat::STYLE_POPUP);
  ASSERT_TRUE(g->ToggleFullscreen(false));
  EXPECT_FALSE(g->IsFullscreen());
  EXPECT_EQ(window->GetStyle(), plat::STYLE_WINDOWED);
  EXPECT_TRUE(g->GetTransitionTarget()->IsValid());
  EXPECT_EQ(g->GetDevice()->CountDefaultPoolTextures(), 1);  // only the live transition target
}
