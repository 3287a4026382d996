// The point and path emitters and the point-list files they read.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/gui/cEmitterB.h"
#include "engine/gui/cEmitterP.h"
#include "engine/core/cPointListFile.h"
#include "engine/render/cResourceManager.h"
#include "tests/engine/gui/EmitterFixture.h"

namespace {

class cEmitterPBTest : public EmitterFixture {
 protected:
  cEmitterP* MakePointEmitter(int rate) {
    cEmitterP* e = gui->AddEmitterP(1);
    e->Create(0, 20, &texture, Vec2(10, 10), Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0),
              0, rate, 0, 0, Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 100);
    return e;
  }
  cEmitterB* MakePathEmitter(int burst, int ease = 0) {
    cEmitterB* e = gui->AddEmitterB(1);
    e->Create(0, 21, &texture, ease, Vec2(2, 2), Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), Vec2(0, 0), 100, 0, burst, 0,
              Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 100);
    return e;
  }
  testsupport::TempFolder folder;
};

TEST_F(cEmitterPBTest, SectionsAreFoundByNameAndTheFileIsReadOnce) {
  std::string path = folder.File("emitter.txt");
  WriteUtf16File(path,
                 L"emitter0\n1;2\n3;4\n<end>\nEMITTER1\n\n0.25;-0.5\n\n5;6;7\n8\n<end>\nemitter2\n9;9\n");
  std::wstring file = folder.WFile("emitter.txt");
  cEmitterP* e = MakePointEmitter(0);
  e->SetOffset(Vec2(1, 1), true);  // no points yet: logged, nothing happens
  e->LoadPoints(file.c_str(), L"emitter0", L"<end>");
  ASSERT_EQ(e->GetPointCount(), 2);
  std::remove(path.c_str());  // a further section of the same file comes from memory
  e->LoadPoints(file.c_str(), L"emitter1", L"<end>");
  ASSERT_EQ(e->GetPointCount(), 3);  // empty lines are not points
  EXPECT_EQ(e->GetPoint(0), (Vec2{0.25f, -0.5f}));
  EXPECT_EQ(e->GetPoint(1), (Vec2{5, 6}));  // the third number is dropped
  EXPECT_EQ(e->GetPoint(2), (Vec2{8, 0}));  // a missing number is 0
  e->LoadPoints(file.c_str(), L"emitter2", L"<end>");  // runs to the end of the file
  ASSERT_EQ(e->GetPointCount(), 1);
  e->LoadPoints(file.c_str(), L"emitter9", L"<end>");  // missing: no points
  EXPECT_EQ(e->GetPointCount(), 0);
  e->Start();
  Frames(5);
  EXPECT_EQ(e->GetParticleCount(), 0);
  e->LoadPoints(nullptr, L"emitter0", L"<end>");
  e->LoadPoints(folder.WFile("none.txt").c_str(), L"emitter0", L"<end>");
  EXPECT_EQ(e->GetPointCount(), 0);
}

TEST_F(cEmitterPBTest, PointsInOrderOrAtRandomAndMovedByAPermanentOffset) {
  WriteUtf16File(folder.File("p.txt"), L"a\n1;0\n2;0\n3;0\n<end>\n");
  cEmitterP* e = MakePointEmitter(60);
  e->LoadPoints(folder.WFile("p.txt").c_str(), L"a", L"<end>");
  e->SetSequential(true);
  e->Start();
  Frames(2 + 5);
  ASSERT_EQ(e->GetParticleCount(), 5);
  float expected[] = {1, 2, 3, 1, 2};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(e->GetParticle(i).position.x, expected[i]);
  e->SetSequential(false);
  e->SetOffset(Vec2(0, 10), true);
  e->ClearParticles();
  Frames(30);
  for (int i = 0; i < e->GetParticleCount(); ++i) {
    const Vec2& p = e->GetParticle(i).position;
    EXPECT_TRUE(p.x == 1 || p.x == 2 || p.x == 3);
    EXPECT_EQ(p.y, 10);
  }
  e->SetOffset(Vec2(0.5f, 0), false);  // the drawing offset only
  Frame();
  const cParticle& last = e->GetParticle(e->GetParticleCount() - 1);
  EXPECT_FLOAT_EQ(last.drawnPosition.x, last.position.x + 0.5f);
}

TEST_F(cEmitterPBTest, PathParticlesFollowTheirCourseAtThePaceOfTheirAge) {
  WriteUtf16File(folder.File("b.txt"),
                 L"path\n0;0\n1;0\n2;0\n3;0\n0;1\n1;1\n2;1\n3;1\n9;9\n<end>\n");
  cEmitterB* e = MakePathEmitter(1);
  e->LoadPaths(folder.WFile("b.txt").c_str(), L"path", L"<end>");
  EXPECT_EQ(e->GetPathCount(), 2);  // nine points: two courses
  e->ClearPaths();
  e->AddPath(Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0));
  e->Start();
  Frames(3);
  ASSERT_EQ(e->GetParticleCount(), 1);
  Frame(0.5);
  const cParticle& p = e->GetParticle(0);
  // A straight cubic with even control points: x = 3 t.
  EXPECT_NEAR(p.drawnPosition.x, 3 * p.age / 2, 1e-4f);
  // Replacing the course moves the live particle onto the new one at once.
  e->ClearPaths();
  e->AddPath(Vec2(0, 5), Vec2(1, 5), Vec2(2, 5), Vec2(3, 5));
  Frame();
  EXPECT_FLOAT_EQ(e->GetParticle(0).drawnPosition.y, 5);
}

TEST_F(cEmitterPBTest, ParticlesLoseACourseThatNoLongerExists) {
  cEmitterB* e = MakePathEmitter(10);
  // Both courses on the screen: every particle is drawn.
  e->AddPath(Vec2(0, 0), Vec2(0, 0.1f), Vec2(0, 0.2f), Vec2(0, 0.3f));
  e->AddPath(Vec2(0.5f, 0), Vec2(0.5f, 0.1f), Vec2(0.5f, 0.2f), Vec2(0.5f, 0.3f));
  e->Start();
  Frames(4);
  ASSERT_EQ(e->GetParticleCount(), 10);
  e->ClearPaths();
  e->AddPath(Vec2(0, 0), Vec2(0, 0.1f), Vec2(0, 0.2f), Vec2(0, 0.3f));  // one course left
  std::vector<Vec2> before;
  for (int i = 0; i < 10; ++i) before.push_back(e->GetParticle(i).drawnPosition);
  Frame();
  for (int i = 0; i < 10; ++i) {
    const cParticle& p = e->GetParticle(i);
    EXPECT_TRUE(p.path == 0 || p.path == -1);
    if (p.path == -1) EXPECT_EQ(p.drawnPosition, before[size_t(i)]);  // stays where it was
    else EXPECT_FLOAT_EQ(p.drawnPosition.x, 0);
  }
  EXPECT_EQ(Draw(), 10);
}

TEST_F(cEmitterPBTest, AnEasedPathAlsoEasesTheFade) {
  cEmitterB* e = gui->AddEmitterB(1);
  e->Create(0, 21, &texture, 104, Vec2(2, 2), Vec2(0.1f, 0.1f), Vec2(0.5f, 0.5f), Vec2(0.5f, 0), 100, 0, 1, 0,
            Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 100);
  e->AddPath(Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0));
  e->Start();
  Frames(3);
  Frame(0.5);
  const cParticle& p = e->GetParticle(0);
  float t = p.drawnPosition.x / 3;  // the eased fraction, read off the straight course
  EXPECT_GT(std::abs(t - p.age / 2), 0.01f);
  EXPECT_NEAR(p.size.x, 0.1f + 0.4f * t, 1e-3f);
  EXPECT_NEAR(float(p.colour >> 24), std::min(t / 0.5001f, 1.0f) * 255, 1.5f);
}

// The remembered file belongs to the resource manager: a new one (a new run
// of the program in the same process) reads the file from disk again.
TEST_F(cEmitterPBTest, TheRememberedFileGoesWithTheResourceManager) {
  const std::wstring file = folder.WFile("again.txt");
  WriteUtf16File(folder.File("again.txt"), L"a\n1;0\n<end>\n");
  cEmitterP* e = MakePointEmitter(0);
  e->LoadPoints(file.c_str(), L"a", L"<end>");
  ASSERT_EQ(e->GetPointCount(), 1);
  WriteUtf16File(folder.File("again.txt"), L"a\n1;0\n2;0\n<end>\n");
  e->LoadPoints(file.c_str(), L"a", L"<end>");
  EXPECT_EQ(e->GetPointCount(), 1);  // from memory
  cResourceManager::DestroyInstance();
  e->LoadPoints(file.c_str(), L"a", L"<end>");
  EXPECT_EQ(e->GetPointCount(), 2);
}

TEST_F(cEmitterPBTest, AFailedOpenForgetsTheFile) {
  cPointListFile f;
  EXPECT_EQ(f.Open(nullptr), cPointListFile::OpenResult::NoName);
  EXPECT_EQ(f.Open(folder.WFile("later.txt").c_str()), cPointListFile::OpenResult::Failed);
  WriteUtf16File(folder.File("later.txt"), L"s\n1;1\n<end>\n");
  EXPECT_EQ(f.Open(folder.WFile("later.txt").c_str()), cPointListFile::OpenResult::Opened);
  EXPECT_EQ(f.ReadSection(L"S", L"<END>", nullptr), 1);
}

}  // namespace
