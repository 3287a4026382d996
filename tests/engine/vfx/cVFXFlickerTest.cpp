// The single and the double light flicker.
#include <gtest/gtest.h>

#include "engine/vfx/FlashSum.h"
#include "engine/vfx/cVFXDoubleFlicker.h"
#include "engine/vfx/cVFXFlicker.h"
#include "tests/engine/vfx/VfxFixture.h"

namespace {

class cVFXFlickerTest : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    light = gui->AddWindow(1);
  }
  iGUIComponent* light = nullptr;
};

TEST_F(cVFXFlickerTest, OneFlashPerPeriodReportedOnItsFirstFrame) {
  cVFXFlicker flicker;
  EXPECT_EQ(flicker.GetAlpha(), 0.0f);
  light->SetAlpha(0.9f);
  flicker.Start(light, 4, 0);
  EXPECT_EQ(light->GetAlpha(), 0.0f);
  std::vector<int> starts;
  float afterFlash = 0;
  for (int frame = 1; frame <= 300; ++frame) {  // five seconds
    Advance(1.0 / 60.0);
    if (frame == 210) light->SetAlpha(0.77f);  // t = 3.5: left alone
    bool begun = flicker.Update();
    if (begun) starts.push_back(frame);
    if (frame == 24) afterFlash = light->GetAlpha();  // t = 0.4, after the flash
    if (frame == 27) {
      EXPECT_NEAR(light->GetAlpha(), afterFlash - 3 * 0.025f, 1e-5f);
    }
    if (frame == 210) {
      EXPECT_FLOAT_EQ(light->GetAlpha(), 0.77f);
      EXPECT_EQ(flicker.GetCount(), 0);
    }
  }
  EXPECT_EQ(starts, (std::vector<int>{1, 241}));
}

TEST_F(cVFXFlickerTest, TheFadeBeforeTheFirstFlashStartsFromDark) {
  cVFXFlicker flicker;
  flicker.Start(light, 4, 0.5f);
  Advance(1.0 / 60.0);
  EXPECT_FALSE(flicker.Update());
  EXPECT_FLOAT_EQ(light->GetAlpha(), -0.025f);
  cVFXFlicker noCycle;
  noCycle.Start(light, 0, 0);  // logged; nothing divides by 0
  EXPECT_FALSE(noCycle.Update());
}

TEST_F(cVFXFlickerTest, TheDoubleFlickerFlashesTwiceFromConstruction) {
  cVFXDoubleFlicker flicker;
  Advance(0.2);  // the cycle counts from construction, not from Start
  flicker.Start(light, 5, 0.1f);
  std::vector<float> alpha(301, 0.0f);
  for (int frame = 13; frame <= 300; ++frame) {
    Advance(1.0 / 60.0);
    flicker.Update();
    alpha[size_t(frame)] = light->GetAlpha();
  }
  const auto at = [&](double t) { return alpha[size_t(t * 60 + 0.5)]; };
  float t = 0.6f;
  EXPECT_NEAR(at(0.6), FlashSum(t, 0.1f, 0.15f, 0.15f, 0.05f, 0.1f, 0.15f), 1e-3f);
  EXPECT_LE(at(0.6), 0.7f);
  EXPECT_NEAR(at(0.95), at(0.85) - 6 * 0.015f, 1e-4f);  // fading per frame after the first flash
  EXPECT_GE(at(1.3), 0.35f);
  EXPECT_NEAR(at(1.8), at(1.7) - 6 * 0.02f, 1e-4f);
  EXPECT_EQ(at(3.5), at(2.5 + 0.5));  // from the third second on it is left alone
}

}  // namespace
