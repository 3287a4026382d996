// Falling leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/vfx/cVFXLeaves.h"
#include "tests/engine/gui/EmitterFixture.h"
#include "tests/engine/vfx/VfxFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class cVFXLeavesTest : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    Filled(&leaf, 64, 32, 0xFFFFFFFFu);
    WriteUtf16File(folder.File("leaves.txt"), L"leaf0\n0;1\n0.5;0.5\n-0.5;0\n0;-1\n9;9\n<end>\n");
  }
  void Frame(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    leaves.Update();
  }
  cTexture leaf;
  cVFXLeaves leaves;
  testsupport::TempFolder folder;
};

TEST_F(cVFXLeavesTest, SetupAndSpawnMakeHiddenLeavesWithTheirPivots) {
  leaves.SetLeafScale(0.5f);
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1.5f, 0.75f), 1, 0);
  leaves.SpawnLeaf(&leaf);
  ASSERT_EQ(leaves.GetLeafCount(), 2);
  cGUIMenu* menu = gui->GetMenu(1);
  for (int id : {7777, 7778, 8777, 8778}) {
    ASSERT_TRUE(menu->HasComponent(id)) << id;
    EXPECT_FALSE(menu->GetComponent(id)->IsVisible());
  }
  cMesh* mesh = leaves.GetLeafMesh(1);
  EXPECT_EQ(mesh->GetGridSize(), 9);  // (64 + 0) / 2 = 32, clamped
  Vec2 world;
  GetTextureWorldSize(&world, &leaf);
  EXPECT_FLOAT_EQ(mesh->GetSize()->x, world.x * 0.5f);
  for (int k = 0; k < 2; ++k) {
    const cLeafState& s = leaves.GetLeaf(k);
    EXPECT_EQ(s.spin[1], 0.0f);
    EXPECT_GE(std::abs(s.spin[0]), 1.5f);
    EXPECT_LE(std::abs(s.spin[2]), 1.5f);
    EXPECT_GE(s.fallShare, 0.5f);
  }
  cVFXLeaves coarse;
  coarse.Setup(1, 100, &leaf, nullptr, Vec2(1, 1), 16, 0);
  EXPECT_EQ(coarse.GetLeafMesh(0)->GetGridSize(), 2);  // (4 + 0) / 2
  cVFXLeaves clash;
  clash.Setup(1, 7777, &leaf, nullptr, Vec2(1, 1), 1, 0);  // taken: logged, nothing added
  EXPECT_EQ(clash.GetLeafCount(), 0);
  clash.Setup(-1, 7777, &leaf, nullptr, Vec2(1, 1), 1, 0);
  clash.SpawnLeaf(&leaf);
  EXPECT_EQ(clash.GetLeafCount(), 0);
}

// Every leaf's mesh takes the colour; a leaf whose mesh is gone is passed over.
TEST_F(cVFXLeavesTest, LeafColourReachesEveryLeafThatHasAMesh) {
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1.5f, 0.75f), 1, 0);
  leaves.SpawnLeaf(&leaf);
  leaves.SpawnLeaf(&leaf);
  ASSERT_EQ(leaves.GetLeafCount(), 3);
  delete gui->GetMenu(1)->GetComponent(7778);
  leaves.SetLeafColor255(255, 128, 0);
  iGUIComponent reference;
  reference.SetColor255(255, 128, 0);
  D3DXVECTOR3 want, got;
  reference.GetColor(&want);
  for (int k : {0, 2}) {
    ASSERT_NE(leaves.GetLeafMesh(k), nullptr) << k;
    leaves.GetLeafMesh(k)->GetColor(&got);
    EXPECT_EQ(got.x, want.x) << k;
    EXPECT_EQ(got.y, want.y) << k;
    EXPECT_EQ(got.z, want.z) << k;
  }
  EXPECT_EQ(leaves.GetLeafMesh(1), nullptr);
}

TEST_F(cVFXLeavesTest, LeavesFallFromTheFirstToTheLastPointInTheirShareOfTheTime) {
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1.5f, 0.75f), 1, 0);
  leaves.LoadPath(folder.WFile("leaves.txt").c_str(), L"leaf0", L"<end>");
  EXPECT_EQ(leaves.GetPathPoint(3), (Vec2{0, -1}));  // only the first four points
  {
    // A missing or empty path list is named in the log; the path stays.
    WriteUtf16File(folder.File("empty.txt"), L"");
    for (const char* name : {"none.txt", "empty.txt"}) {
      testsupport::LogCapture log;
      leaves.LoadPath(folder.WFile(name).c_str(), L"leaf0", L"<end>");
      EXPECT_NE(log.Text().find("--->Data file: " + folder.File(name)), std::string::npos) << name << log.Text();
    }
  }
  EXPECT_EQ(leaves.GetPathPoint(0), (Vec2{0, 1}));
  leaves.SetFallDuration(7);
  Frame();  // before Start nothing shows
  cMesh* mesh = leaves.GetLeafMesh(0);
  EXPECT_FALSE(mesh->IsVisible());
  leaves.Start();
  Vec2 c;
  EXPECT_TRUE(mesh->IsVisible());
  EXPECT_NEAR(mesh->GetCenter(&c)->x, 0, 1e-5f);
  EXPECT_NEAR(c.y, 1, 1e-5f);
  const float fall = leaves.GetLeaf(0).fallShare * 7;
  int frames = int(fall * 60) + 2;
  for (int i = 0; i < frames; ++i) Frame();
  EXPECT_NEAR(mesh->GetCenter(&c)->x, 0, 1e-4f);
  EXPECT_NEAR(c.y, -1, 1e-4f);
  EXPECT_NEAR(leaves.GetLeafPivot(0)->GetCenter(&c)->y, -1, 1e-4f);
  // The tumble: the angles are the spin speeds times the time since Start.
  const cLeafState& s = leaves.GetLeaf(0);
  float t = float(frames) / 60;
  EXPECT_NEAR(s.angles[0], s.spin[0] * t, 1e-3f);
  EXPECT_NEAR(s.angles[2], s.spin[2] * t, 1e-3f);
  EXPECT_TRUE(mesh->GetState().rotation3DOn);
  leaves.Stop();
  EXPECT_FALSE(mesh->IsVisible());
}

// In the game the scene's update (the leaves) comes before the GUI's (the
// tweens): both step a leaf's curve to the same point, and the second
// placing keeps the grid the first laid out.
TEST_F(cVFXLeavesTest, AFallingLeafIsLaidOutOnceAFrame) {
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1.5f, 0.75f), 1, 0);
  leaves.LoadPath(folder.WFile("leaves.txt").c_str(), L"leaf0", L"<end>");
  leaves.Start();
  cMesh* mesh = leaves.GetLeafMesh(0);
  for (int frame = 0; frame < 30; ++frame) {
    Advance(1.0 / 60.0);
    const uint64_t before = mesh->GetShapeStamp();
    const D3DXVECTOR3 corner = mesh->GetVertex(0, 0);
    leaves.Update();
    const uint64_t laidOut = mesh->GetShapeStamp();
    EXPECT_NE(laidOut, before) << frame;
    EXPECT_NE(mesh->GetVertex(0, 0), corner) << frame;
    gui->Update();
    EXPECT_EQ(mesh->GetShapeStamp(), laidOut) << frame;
    EXPECT_EQ(mesh->GetVertex(0, 0).x, mesh->GetPosition()->x) << frame;
  }
}

// The leaves' components are found again after any change that may alter
// what their ids name: a leaf whose mesh was deleted rests, one whose
// mesh came back tumbles again, and a deleted menu leaves nothing to touch.
TEST_F(cVFXLeavesTest, LeavesFollowTheirComponentsThroughDeletions) {
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1.5f, 0.75f), 1, 0);
  leaves.SpawnLeaf(&leaf);
  leaves.LoadPath(folder.WFile("leaves.txt").c_str(), L"leaf0", L"<end>");
  leaves.Start();
  Frame();
  delete gui->GetMenu(1)->GetComponent(7777);
  Frame();  // leaf 0 has no mesh: passed over; leaf 1 goes on
  const float turn = leaves.GetLeafMesh(1)->GetState().angle3DX;
  Frame();
  EXPECT_NE(leaves.GetLeafMesh(1)->GetState().angle3DX, turn);
  cMesh* again = gui->AddMesh(1);
  again->Create(0, 7777, &leaf, Vec2(0, 0), Vec2(0.1f, 0.1f), 2);
  Frame();
  EXPECT_EQ(again->GetState().angle3DX, leaves.GetLeaf(0).angles[0]) << "the new mesh tumbles";
  EXPECT_NE(again->GetState().angle3DX, 0.0f);
  gui->DeleteMenu(1);
  Frame();  // under ASan: nothing freed is touched
  EXPECT_EQ(leaves.GetLeafMesh(0), nullptr);
}

TEST_F(cVFXLeavesTest, TheWaveLiftsVerticesWithinTwiceItsHeight) {
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1, 1), 8, 0.01f);  // grid (8 + 0) / 2 = 4
  leaves.Start();
  for (int i = 0; i < 10; ++i) Frame();
  cMesh* mesh = leaves.GetLeafMesh(0);
  int n = mesh->GetGridSize();
  bool lifted = false;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      float z = mesh->GetVertex(i, j).z;
      if (i == n || j == n) continue;
      EXPECT_GE(z, 0.0f);
      EXPECT_LE(z, 0.02f);
      lifted |= z > 0;
    }
  EXPECT_TRUE(lifted);
}

// Long into a fall the depths still follow the clock closely (its angle
// wrapped, not left to lose its fraction), in leaves of two grid sizes that
// share one frame's sines.
TEST_F(cVFXLeavesTest, TheWaveKeepsToItsClockLongIntoAFall) {
  constexpr float kHeight = 0.01f;
  cTexture wide;
  Filled(&wide, 128, 32, 0xFFFFFFFFu);
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1, 1), 8, kHeight);
  leaves.SpawnLeaf(&wide);
  leaves.Start();
  ASSERT_NE(leaves.GetLeafMesh(0)->GetGridSize(), leaves.GetLeafMesh(1)->GetGridSize());
  Frame(3000.0);
  const double t = 3000.0;
  for (int k = 0; k < 2; ++k) {
    cMesh* mesh = leaves.GetLeafMesh(k);
    const int n = mesh->GetGridSize();
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double expected = (std::sin(10.0 * t + double(i * j)) + 1.0) * kHeight;
        EXPECT_NEAR(mesh->GetVertex(i, j).z, expected, 2e-5 * kHeight) << k << ": " << i << "," << j;
      }
  }
}

// A flat leaf at rest after its fall keeps its depths at the height; a
// depth written by anything else is laid flat again at the next wave.
TEST_F(cVFXLeavesTest, ALeafAtRestKeepsItsFlatDepths) {
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1, 1), 8, 0);
  leaves.LoadPath(folder.WFile("leaves.txt").c_str(), L"leaf0", L"<end>");
  leaves.SetFallDuration(0.5f);
  leaves.Start();
  for (int i = 0; i < 60; ++i) Frame();  // the fall is over
  cMesh* mesh = leaves.GetLeafMesh(0);
  const int n = mesh->GetGridSize();
  const auto flat = [&] {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (mesh->GetVertex(i, j).z != 0.0f || std::signbit(mesh->GetVertex(i, j).z)) return false;
    return true;
  };
  for (const auto& write : {+[](cMesh* m) { m->SetVertexDepth(1, 2, 0.5f); },
                            +[](cMesh* m) { m->EditVertices()[0].z = -0.0f; }}) {
    write(mesh);
    for (int i = 0; i < 4; ++i) Frame();  // at least one frame waves
    EXPECT_TRUE(flat());
  }
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(flat());
}

TEST_F(cVFXLeavesTest, AtMostAHundredLeaves) {
  leaves.Setup(1, 10, &leaf, nullptr, Vec2(1, 1), 16, 0);
  for (int i = 0; i < 120; ++i) leaves.SpawnLeaf(&leaf);
  EXPECT_EQ(leaves.GetLeafCount(), cVFXLeaves::kMaxLeaves);
}

// Leaf paths that are empty, garbage or short are named once each: the
// file, then the section and what is wrong with it.
TEST_F(cVFXLeavesTest, DamagedPathsNameTheirFileOnce) {
  struct cCase {
    const char* file;
    const wchar_t* text;
    const char* problem;
  };
  const cCase kCases[] = {
      {"empty.txt", L"leaf0\n<end>\n", "an empty section=leaf0"},
      {"garbage.txt", L"leaf0\n0;1\nbanana\n0.5;x\n1;1;1\n<end>\n", "not two numbers, in section=leaf0"},
      {"short.txt", L"leaf0\n0;1\n0.5;0.5\n<end>\n", "four points of a leaf path, in section=leaf0"},
      {"cut.txt", L"leaf0\n0;1\n0.5;0.5\n-0.5;0\n0;-1\n", "the file ends inside section=leaf0"},
      {"nosection.txt", L"leaf1\n0;1\n<end>\n", "no such section=leaf0"},
  };
  leaves.Setup(1, 7777, &leaf, nullptr, Vec2(1.5f, 0.75f), 1, 0);
  for (const cCase& c : kCases) {
    SCOPED_TRACE(c.file);
    WriteUtf16File(folder.File(c.file), c.text);
    testsupport::LogCapture log;
    leaves.LoadPath(folder.WFile(c.file).c_str(), L"leaf0", L"<end>");
    leaves.LoadPath(folder.WFile(c.file).c_str(), L"leaf0", L"<end>");  // the same file again: said once
    const std::string text = log.Text();
    const std::string named = "--->Data file: " + folder.File(c.file);
    const size_t at = text.find(named);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(named, at + 1), std::string::npos);
    EXPECT_NE(text.find(c.problem), std::string::npos);
  }
  testsupport::LogCapture log;
  leaves.LoadPath(folder.WFile("leaves.txt").c_str(), L"leaf0", L"<end>");
  EXPECT_FALSE(log.HasErrors()) << "a whole path";
}

}  // namespace
