#pragma once

// The effects run in a fresh GUI manager on the test's virtual clock with
// a seeded generator.
#include <cstdint>
#include <vector>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cWindow.h"
#include "platform/system/Random.h"
#include "tests/engine/gui/GuiFixture.h"

class VfxFixture : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    plat::SeedRand(3);
    gui->CreateMenu(1);
    gui->ShowMenu(1);
  }
  static cTexture* Filled(cTexture* t, int w, int h, uint32_t argb) {
    t->SetPixels(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb));
    return t;
  }
};
