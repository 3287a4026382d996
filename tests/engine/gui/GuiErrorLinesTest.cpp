// The GUI toolkit's failures are reported under fixed source names and
// numbers, whatever the file and line of the code that reports them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cBezierCurve.h"
#include "engine/gui/cEmitterB.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cMultiTexture.h"
#include "tests/engine/gui/EmitterFixture.h"
#include "tests/support/ErrorLineCases.h"

namespace {

// Provokes one failure after another in the GUI toolkit and checks the source name and number each
// is reported under. A test is a table of cases for testsupport::ExpectErrorLines: a description,
// a callable that causes the failure, then the expected name and number. The helpers build
// components with usable arguments, so a case spoils just the value or state it is about. Cases of
// one test share the manager and menu 1 from the fixture's SetUp, so components made by earlier
// cases stay in the menu.
class GuiErrorLines : public EmitterFixture {
 protected:
  // The grid is the one argument that varies: 4 for a usable mesh, 0 for one without cells. Cases
  // call methods straight on the result, so Create has to give the mesh back even when it reports
  // a grid of 0.
  cMesh* MakeMesh(int grid) { return gui->AddMesh(1)->Create(2, 1, &texture, Vec2(0, 0), Vec2(0.4f, 0.4f), grid); }
  // No points are loaded here, and the case that offsets an emitter before it has points depends
  // on that. Cases about point files call LoadPoints themselves.
  cEmitterP* MakePointEmitter() {
    cEmitterP* e = gui->AddEmitterP(1);
    e->Create(0, 20, &texture, Vec2(10, 10), Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0),
              0, 10, 0, 0, Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 100);
    return e;
  }
  // Made without paths on purpose: the case of a particle without a path only has to start this
  // emitter. Loading paths here would take that failure away.
  cEmitterB* MakePathEmitter() {
    cEmitterB* e = gui->AddEmitterB(1);
    e->Create(0, 21, &texture, 0, Vec2(2, 2), Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), Vec2(0, 0), 100, 0, 1, 0,
              Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 100);
    return e;
  }
  // Lets an emitter run a few frames at the given alpha.
  void Particles(iParticleEmitter* e, float alpha) {
    // The alpha is set before the start so that the first particles already meet it. Frames
    // advances the clock and updates the timer and the GUI but draws nothing, so the report has to
    // come from starting or updating, not from rendering.
    e->SetAlpha(alpha);
    e->Start();
    Frames(5);
  }
  // Holds the point file of the Emitters test; the path used there for a missing file lies in the
  // same folder, but nothing is written to it.
  testsupport::TempFolder folder;
};

// The fixture has already made menu 1, so a single CreateMenu(1) here is the second one. The case
// that moves a component makes menu 2 for itself for the same reason: asking for menu 1 would
// bring in the other failure.
TEST_F(GuiErrorLines, ComponentsMenusAndTheManager) {
  // Each array runs one axis backwards, from 10 to 0, and the other forwards, from 0 to 10. Only
  // one extent is negative, so the width and height cases can't be mistaken for each other. The
  // case without a component passes wide as well and still expects 17, so the component has to be
  // checked before the rectangle.
  const int wide[4] = {10, 0, 0, 10}, tall[4] = {0, 10, 10, 0};
  testsupport::ExpectErrorLines({
      {"a component in no menu", [] { cWindow().GetMenu(); }, "iGUIComponent", 1131},
      {"a component moved next to itself", [this] { gui->CreateMenu(2)->MoveNextTo(5, 5, true); }, "cGUIMenu", 1069},
      {"two components with one id",
       [this] {
         // Both windows get id 40 in menu 1; the fixture itself adds no components, so this pair
         // is the duplicate that HasDuplicateIds finds.
         gui->AddWindow(1)->Create(0, 40, &texture, Vec2(0, 0), Vec2(0.1f, 0.1f));
         gui->AddWindow(1)->Create(0, 40, &texture, Vec2(0, 0), Vec2(0.1f, 0.1f));
         gui->GetMenu(1)->HasDuplicateIds();
       },
       "cGUIMenu", 1165},
      {"a menu made twice", [this] { gui->CreateMenu(1); }, "cGUIManager", 207},
      {"a tween without a component", [this] { gui->CreateTransform(nullptr); }, "cGUIManager", 1075},
      {"a texture rectangle without a component", [&] { SetTextureRect(nullptr, wide); }, "utils2", 17},
      {"a texture rectangle of negative width", [&] { SetTextureRect(gui->AddWindow(1), wide); }, "utils2", 26},
      {"a texture rectangle of negative height", [&] { SetTextureRect(gui->AddWindow(1), tall); }, "utils2", 32},
  });
}

// A downcast to a kind the component is not answers null with its own line.
TEST_F(GuiErrorLines, DowncastsToAnotherKind) {
  // A text serves for the casts to other kinds. It would answer AsText with itself, so that one
  // case needs the window instead. Neither object is in a menu, which the casts don't need.
  cText text;
  cWindow window;
  testsupport::ExpectErrorLines({
      {"as a window", [&] { EXPECT_EQ(text.AsWindow(), nullptr); }, "iGUIComponent", 314},
      {"as a mesh", [&] { EXPECT_EQ(text.AsMesh(), nullptr); }, "iGUIComponent", 321},
      {"as a hotlink", [&] { EXPECT_EQ(text.AsHotlink(), nullptr); }, "iGUIComponent", 328},
      {"as an emitter", [&] { EXPECT_EQ(text.AsEmitter(), nullptr); }, "iGUIComponent", 335},
      {"as a point emitter", [&] { EXPECT_EQ(text.AsEmitterP(), nullptr); }, "iGUIComponent", 342},
      {"as a path emitter", [&] { EXPECT_EQ(text.AsEmitterB(), nullptr); }, "iGUIComponent", 349},
      {"as a particle emitter", [&] { EXPECT_EQ(text.AsParticleEmitter(), nullptr); }, "iGUIComponent", 356},
      {"as an animated window", [&] { EXPECT_EQ(text.AsAnimatedWindow(), nullptr); }, "iGUIComponent", 363},
      {"as a strip window", [&] { EXPECT_EQ(text.AsAnimatedWindowUV(), nullptr); }, "iGUIComponent", 370},
      {"as an atlas window", [&] { EXPECT_EQ(text.AsAnimatedWindowUV2(), nullptr); }, "iGUIComponent", 377},
      {"as a button", [&] { EXPECT_EQ(text.AsButton(), nullptr); }, "iGUIComponent", 384},
      {"as an edit box", [&] { EXPECT_EQ(text.AsEditbox(), nullptr); }, "iGUIComponent", 391},
      {"as a text", [&] { EXPECT_EQ(window.AsText(), nullptr); }, "iGUIComponent", 398},
      {"as a trackbar", [&] { EXPECT_EQ(text.AsTrackbar(), nullptr); }, "iGUIComponent", 405},
      {"as a check box", [&] { EXPECT_EQ(text.AsCheckbox(), nullptr); }, "iGUIComponent", 412},
  });
}

// A grid of 4 has cell rows and columns 0 to 3, so 4 is the first index past the end and -1 the
// first before the start. Each case puts just one index out of range, which tells the four checks
// apart.
TEST_F(GuiErrorLines, MeshesFrameWindowsAndCurves) {
  testsupport::ExpectErrorLines({
      {"a mesh without cells", [this] { MakeMesh(0); }, "cMesh", 45},
      {"the texture of a mesh without cells", [this] { MakeMesh(0)->GetTexture(); }, "cMesh", 408},
      {"a cell alpha, row past the grid", [this] { MakeMesh(4)->SetCellAlpha(4, 0, 1); }, "cMesh", 218},
      {"a cell alpha, column past the grid", [this] { MakeMesh(4)->SetCellAlpha(0, 4, 1); }, "cMesh", 225},
      {"a cell alpha, negative row", [this] { MakeMesh(4)->SetCellAlpha(-1, 0, 1); }, "cMesh", 232},
      {"a cell alpha, negative column", [this] { MakeMesh(4)->SetCellAlpha(0, -1, 1); }, "cMesh", 239},
      {"a vertex outside the grid", [this] { MakeMesh(4)->GetVertex(9, 9); }, "cMesh", 328},
      {"an atlas window without a texture",
       [this] { gui->AddAnimatedWindowUV2(1)->CreateFromAtlas(0, 50, nullptr, Vec2(0, 0), 1, 0); },
       "cAnimatedWindowUV2", 38},
      {"an atlas window on a plain picture",
       [this] { gui->AddAnimatedWindowUV2(1)->CreateFromAtlas(0, 51, &texture, Vec2(0, 0), 1, 0); },
       "cAnimatedWindowUV2", 47},
      {"an atlas of no frames",
       [this] {
         // A multi-texture with no frames added gets past the checks for a missing texture and for
         // a plain picture, and so reaches the check on the frame count.
         cMultiTexture atlas;
         gui->AddAnimatedWindowUV2(1)->CreateFromAtlas(0, 53, &atlas, Vec2(0, 0), 1, 0);
       },
       "cAnimatedWindowUV2", 54},
      {"a grid window without a texture",
       [this] { gui->AddAnimatedWindowUV2(1)->CreateFromGrid(0, 52, nullptr, 4, Vec2(0, 0), 8, 8, 1, 0); },
       "cAnimatedWindowUV2", 100},
      {"an eleventh curve point",
       [] {
         // The loop runs to kMaxPoints inclusive: with a limit of ten, i goes from 0 to 10, and
         // the eleventh AddPoint is the one reported.
         cBezierCurve curve;
         for (int i = 0; i <= cBezierCurve::kMaxPoints; ++i) curve.AddPoint(Vec2(float(i), 0));
       },
       "cBezierCurve", 24},
      {"a curve of ten points evaluated",
       [] {
         // One step fewer than above, so all ten points are accepted. A full curve can be stored,
         // yet evaluating it is what gets reported.
         cBezierCurve curve;
         for (int i = 0; i < cBezierCurve::kMaxPoints; ++i) curve.AddPoint(Vec2(float(i), 0));
         curve.Evaluate(0.5f);
       },
       "cBezierCurve", 69},
  });
}

TEST_F(GuiErrorLines, Emitters) {
  // One section, emitter0, with a single point and the end marker. The case that asks for emitter9
  // therefore opens and reads a good file and fails only on the section name.
  WriteUtf16File(folder.File("points.txt"), L"emitter0\n1;2\n<end>\n");
  // Both strings must outlive the table, because the file cases capture them by reference and pass
  // on their c_str().
  const std::wstring points = folder.WFile("points.txt"), missing = folder.WFile("none.txt");
  testsupport::ExpectErrorLines({
      {"an emitter area without width",
       [this] {
         // Only the width of the area is zero; the height stays 1, so one empty side is enough for
         // the report.
         gui->AddEmitter(1)->Create(3, 10, Vec2(0, 1), Vec2(0, 0), &texture, Vec2(1, 1), Vec2(0.1f, 0.1f),
                                    Vec2(0.1f, 0.1f), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), 0, 1, 0, 0,
                                    Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 10);
       },
       "cEmitter", 520},
      {"an emitter sized to nothing", [this] { MakeEmitter(1)->SetSize(Vec2(0, 0)); }, "cEmitter", 591},
      {"a mask without a device texture",
       [this] {
         // No pixels are ever set, so there is no device texture behind this mask.
         cTexture none;
         MakeEmitter(1)->SetEmissionMask(&none);
       },
       "cEmitter", 43},
      {"a mask that is locked already",
       [this] {
         // The mask needs real pixels to get past the device texture check. Locking it first makes
         // the lock that SetEmissionMask needs fail, and the unlock afterwards leaves the texture
         // as it was.
         cTexture mask;
         mask.SetPixels(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
         mask.Lock();
         MakeEmitter(1)->SetEmissionMask(&mask);
         mask.Unlock();
       },
       "cEmitter", 87},
      {"a mask that lets no particle in",
       [this] {
         // All four pixels are white with alpha 0, so no position on the mask admits a particle.
         // Setting the mask is not what fails here: the report comes once the emitter looks for a
         // place, hence the start and the three frames.
         cTexture mask;
         mask.SetPixels(2, 2, std::vector<uint32_t>(4, 0x00FFFFFFu));
         cEmitter* e = MakeEmitter(60);
         e->SetEmissionMask(&mask);
         e->Start();
         Frames(3);
       },
       "cEmitter", 412},
      {"particles above full alpha", [this] { Particles(MakeEmitter(60), 2.0f); }, "cEmitter", 209},
      {"particles below no alpha", [this] { Particles(MakeEmitter(60), -1.0f); }, "cEmitter", 215},
      {"path particles above full alpha", [this] { Particles(MakePathEmitter(), 2.0f); }, "cEmitterB", 183},
      {"path particles below no alpha", [this] { Particles(MakePathEmitter(), -1.0f); }, "cEmitterB", 189},
      {"point offset before any points", [this] { MakePointEmitter()->SetOffset(Vec2(1, 1), true); }, "cEmitterP",
       25},
      {"points without a file name", [this] { MakePointEmitter()->LoadPoints(nullptr, L"emitter0", L"<end>"); },
       "cEmitterP", 72},
      {"points from a missing file", [&] { MakePointEmitter()->LoadPoints(missing.c_str(), L"emitter0", L"<end>"); },
       "cEmitterP", 85},
      {"points of a missing section", [&] { MakePointEmitter()->LoadPoints(points.c_str(), L"emitter9", L"<end>"); },
       "cEmitterP", 119},
      {"paths without a file name", [this] { MakePathEmitter()->LoadPaths(nullptr, L"emitter0", L"<end>"); },
       "cEmitterB", 275},
      {"paths from a missing file", [&] { MakePathEmitter()->LoadPaths(missing.c_str(), L"emitter0", L"<end>"); },
       "cEmitterB", 288},
      {"a particle without a path",
       [this] {
         // Starting alone is not relied on for the report; three frames, 3/60 = 0.05 seconds of
         // virtual time, let particles come up and look for their path.
         MakePathEmitter()->Start();
         Frames(3);
       },
       "cEmitterB", 206},
  });
}

}  // namespace
