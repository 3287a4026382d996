#pragma once

// Emitters in a shown menu of a fresh GUI manager, the particle timer on
// the test's virtual clock and a seeded generator: every run gives the
// same particles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GlobalTimers.h"
#include "engine/gui/cEmitter.h"
#include "platform/system/Random.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/TempFolder.h"

class EmitterFixture : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    plat::SeedRand(7);
    GetParticleTimer().Reset();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
    iParticleEmitter::TakeDrawnCount();
  }

  // One frame of the framework: the particle timer first, then the GUI.
  void Frame(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    GetParticleTimer().Update();
    gui->Update();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Draws the shown menus and gives back the number of queued sprites.
  int Draw() {
    gui->Render();
    int n = gui->GetSpriteEngine()->GetCount();
    gui->EndRender();
    return n;
  }

  // A simple emitter: white, one size, speeds, no fades worth noting.
  cEmitter* MakeEmitter(int rate, int burst = 0, float period = 0, const Vec2& life = {10, 10},
                        const Vec2& speed = {0, 0}) {
    cEmitter* e = gui->AddEmitter(1);
    e->Create(3, 10, Vec2(1, 1), Vec2(0, 0), &texture, life, Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), speed, speed,
              Vec2(0, 0), period, rate, burst, 0, Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 1000);
    return e;
  }

  cTexture texture;
};

// A UTF-16LE text file with a byte-order mark and LF line ends.
inline void WriteUtf16File(const std::string& path, const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char((c >> 8) & 0xFF);
  }
  testsupport::WriteFileBytes(path, bytes);
}
