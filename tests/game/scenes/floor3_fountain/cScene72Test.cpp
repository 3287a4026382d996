// Scene 72 on the real GUI manager and the virtual clock: the disc dragged
// by the pointer and settled on a stop, a colour group's push, the start
// solved by the model's pushes played through the rods, the solve sequence
// (once, by play or by skip) with its shake and the way back, and leaving
// in the middle of it.
#include "game/scenes/floor3_fountain/cScene72.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cParticle.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene72;

namespace {

constexpr int kRoom = MENU_SCENE_72;
constexpr Vec2 kCentre{-0.0008f, 0.0684f};
constexpr int kChannel[kGroups] = {7001, 7004, 7002, 7003};

}  // namespace

class Scene72Test : public SceneTest<cScene72> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene72/text.txt", L"help=Turn the disc\n");
    MakeMapMarkers(4);
  }
  // The disc dragged round its centre by `stops` (clockwise when positive)
  // and let go; then it settles.
  void Drag(float stops) {
    const float radius = 0.2f;
    float angle = 0.0f;  // clockwise from the top
    auto at = [&](float a) { return PointAt(kCentre + Vec2(radius * std::sin(a), radius * std::cos(a))); };
    at(angle);
    Post(EV_SCENE_72_DISK_PRESS, Component(kRoom, CMP_DISK_HIT));
    const float step = (stops > 0 ? 1.0f : -1.0f) * 2.0f * kPi / 180.0f;
    for (int i = 0; i < int(std::fabs(stops) * 5.0f + 0.5f); ++i) {
      angle += step;
      at(angle);
      Step();
    }
    Post(EV_MOUSE_LEFT_UP);
    RunFor(0.5);
  }
  void TurnTo(int turn) {
    int delta = ((turn - scene.GetDisc().GetTurn()) % kStops + kStops) % kStops;
    if (delta > kStops / 2) delta -= kStops;
    if (delta != 0) Drag(float(delta));
  }
  void Push(int group) {
    Post(EV_SCENE_72_PUSH_ROD, Component(kRoom, CMP_FIRST_ROD + group), kChannel[group]);
    RunFor(0.4);
  }
  bool InputOpen() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r.left < 0.0f && r.right > 0.0f;
  }
  float ViewScale() {
    int low, high;
    float scale;
    Vec2 offset;
    gui->GetSpriteEngine()->GetDrawRange(&low, &high, &scale, &offset);
    return low == -100 ? 1.0f : scale;
  }
};

TEST_F(Scene72Test, TheDiscSettlesOnTheNearestStopAndTheSignsOnItTurnWithIt) {
  Enter();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(Record(39)->map_puzzle[0], 1);
  // A player's press on the disc is what starts the drag.
  EXPECT_EQ(Component(kRoom, CMP_DISK_HIT)->GetState().pressEvent, EV_SCENE_72_DISK_PRESS);
  Drag(1.4f);
  EXPECT_FALSE(scene.IsDragging());
  EXPECT_FALSE(scene.IsSnapping());
  EXPECT_EQ(scene.GetDisc().GetTurn(), 1);
  EXPECT_NEAR(scene.GetRotation(), -2.0f * kPi / 36.0f, 1e-4f);
  EXPECT_NEAR(Component(kRoom, CMP_FIRST_SIGN)->GetRotation(), -2.0f * kPi / 36.0f, 1e-3f);  // leo came along
  Drag(-2.6f);
  EXPECT_EQ(scene.GetDisc().GetTurn(), kStops - 2);
  EXPECT_TRUE(Enabled(kRoom, CMP_RESET));
  Post(EV_SCENE_72_RESET, Component(kRoom, CMP_RESET));
  EXPECT_EQ(scene.GetDisc().GetTurn(), 0);
  EXPECT_NEAR(Component(kRoom, CMP_FIRST_SIGN)->GetRotation(), 0.0f, 1e-4f);
}

// The disc's face lights under the pointer and goes back to plain off it,
// on a later visit too (when the scene's pictures are loaded anew).
TEST_F(Scene72Test, TheDiscsFaceLightsUnderThePointerOnEveryVisit) {
  for (const char* name : {"disk.png", "diskbright.png", "diskcheck.png"})
    WritePicture(std::string("data/scene72/") + name);
  const auto face = [&] { return Component(kRoom, CMP_DISK)->AsWindow()->GetTexture()->GetFileName(); };
  for (int visit = 0; visit < 2; ++visit) {
    Enter();
    PointAt(kCentre);
    Step();
    EXPECT_NE(std::wcsstr(face(), L"diskbright.png"), nullptr) << visit;
    PointAt(Vec2(0.9f, -0.9f));
    Step();
    EXPECT_EQ(std::wcsstr(face(), L"diskbright.png"), nullptr) << visit;
    EXPECT_NE(std::wcsstr(face(), L"disk.png"), nullptr) << visit;
    Leave();
  }
}

TEST_F(Scene72Test, ARodClickPushesItsColourGroupAndEachRodActsOnItsOwnStop) {
  Enter();
  Post(EV_SCENE_72_PUSH_ROD, Component(kRoom, CMP_FIRST_ROD + 4), kChannel[0]);
  EXPECT_TRUE(Shown(kRoom, CMP_FIRST_HIGHLIGHT));  // the red group's highlight, in the push's frame
  EXPECT_FALSE(Enabled(kRoom, CMP_FIRST_ROD + 0));
  EXPECT_FALSE(Enabled(kRoom, CMP_FIRST_ROD + 8));
  EXPECT_FALSE(Enabled(kRoom, CMP_RESET));
  RunFor(0.4);
  EXPECT_EQ(scene.GetDisc().HeldBy(0), 0);   // leo, from stop 0
  EXPECT_EQ(scene.GetDisc().HeldBy(4), 4);   // sagittarius, from stop 12
  EXPECT_EQ(scene.GetDisc().HeldBy(8), -1);  // nothing lies on stop 24
  EXPECT_TRUE(Enabled(kRoom, CMP_FIRST_ROD + 8));
  EXPECT_FALSE(Shown(kRoom, CMP_FIRST_HIGHLIGHT));
  EXPECT_TRUE(Enabled(kRoom, CMP_RESET));
}

// Each rod stands turned to its clock position; the pointer finds it along
// its whole length, both ends included, and not beside it, where the disc
// (whose hit picture covers all of this) takes the press instead.
TEST_F(Scene72Test, EveryRodTakesThePointerAlongItsLengthAndNotBesideIt) {
  WritePicture("data/scene72/diskcheck.png", 512, 512);
  Enter();
  for (int k = 0; k < kRods; ++k) {
    const Vec2 home = CentreOf(kRoom, CMP_FIRST_ROD + k);
    const Vec2 along(std::sin(float(k) * kPi / 6.0f), std::cos(float(k) * kPi / 6.0f));
    const Vec2 beside(along.y, -along.x);
    iGUIComponent* rod = Component(kRoom, CMP_FIRST_ROD + k);
    const struct {
      Vec2 at;
      bool onRod;
    } cases[] = {{home + along * 0.04f, true}, {home - along * 0.04f, true},
                 {home + beside * 0.03f, false}, {home - beside * 0.03f, false}};
    for (const auto& c : cases) {
      Posted().clear();
      Hover(c.at);
      const PostedEvent* hover = Last(EV_SCENE_72_ROD_HOVER);
      EXPECT_EQ(hover && hover->data == rod, c.onRod) << "rod " << k << " at " << c.at.x << ", " << c.at.y;
    }
  }
}

// The glints beside the disc grow from a tenth of their picture to 0.65 of it.
TEST_F(Scene72Test, TheGlintsTakeTheirSizesFromTheirPicture) {
  WritePicture("data/scene72/fx1.png", 16, 32);
  Enter();
  RunFor(1.5);
  const Vec2 picture = PixelsToWorldSize(16, 32);
  for (int id : {2005, 2007}) {
    cEmitter* glints = Component(kRoom, id)->AsEmitter();
    ASSERT_NE(glints, nullptr);
    ASSERT_GT(glints->GetParticleCount(), 0) << id;
    for (int k = 0; k < glints->GetParticleCount(); ++k) {
      const cParticle& p = glints->GetParticle(k);
      EXPECT_GE(p.startSize, picture.x * 0.1f - 1e-6f) << id;
      EXPECT_LE(p.startSize, picture.y * 0.1f + 1e-6f) << id;
      EXPECT_GE(p.endSize, picture.x * 0.65f - 1e-6f) << id;
      EXPECT_LE(p.endSize, picture.y * 0.65f + 1e-6f) << id;
    }
  }
}

TEST_F(Scene72Test, TheModelsPushesSolveTheDiscOnceAndTheShakeLeadsBackToTheSignBoard) {
  Enter();
  for (const cPush& push : Solve(cZodiacDisc{})) {
    TurnTo(push.turn);
    ASSERT_EQ(scene.GetDisc().GetTurn(), push.turn);
    Push(push.group);
  }
  EXPECT_TRUE(scene.GetDisc().IsSolved());
  EXPECT_TRUE(Bit(72, BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);  // the group's three returns, one solve
  EXPECT_EQ(Record(39)->map_puzzle[0], 0);
  EXPECT_FALSE(InputOpen());
  EXPECT_LT(ViewScale(), 1.0f);
  int low = 0, high = 0;
  float scale = 1.0f;
  Vec2 offset;
  gui->GetSpriteEngine()->GetDrawRange(&low, &high, &scale, &offset);
  EXPECT_EQ(low, 1000);  // the layer under the scene's pictures shakes too
  EXPECT_EQ(high, 1001);
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_39, 3.2));
  EXPECT_TRUE(InputOpen());
  EXPECT_EQ(ViewScale(), 1.0f);
}

TEST_F(Scene72Test, ASkipSolvesTheSameWayAndLeavingDuringTheShakeGivesTheViewAndInputBack) {
  Enter();
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(Bit(72, BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);  // no second solve
  EXPECT_FALSE(InputOpen());
  Leave();
  EXPECT_TRUE(InputOpen());
  EXPECT_EQ(ViewScale(), 1.0f);
  EXPECT_FALSE(FiresWithin(EV_GOTO_SCENE_39, 3.0));

  // Solved, the disc is entered again only by resuming a game closed
  // during the shake: the room goes on to 39 at once, its marks not set again.
  Posted().clear();
  Enter();
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_39));
  EXPECT_EQ(Record(39)->map_puzzle[0], 0);
}
