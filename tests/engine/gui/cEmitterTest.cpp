// The particle emitter base and the general emitter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/iScreenMetrics.h"
#include "tests/engine/gui/EmitterFixture.h"

namespace {

class cEmitterTest : public EmitterFixture {};

TEST_F(cEmitterTest, SpawnsFromTheThirdUpdateAndAgainAfterAStop) {
  cEmitter* e = MakeEmitter(60);
  e->Start();
  Frames(2);
  EXPECT_EQ(e->GetParticleCount(), 0);
  Frame();
  EXPECT_EQ(e->GetParticleCount(), 1);
  e->Stop();
  Frame();
  EXPECT_EQ(e->GetParticleCount(), 1);  // stopped: nothing new, the old one lives
  e->Start();
  Frames(2);
  EXPECT_EQ(e->GetParticleCount(), 1);
  Frame();
  EXPECT_EQ(e->GetParticleCount(), 2);
}

TEST_F(cEmitterTest, RateCarriesTheFractionAndAStallCountsAsHalfASecond) {
  cEmitter* e = MakeEmitter(10);
  e->Start();
  Frames(2);
  Frames(60);  // one second of spawning at 1/60 s
  EXPECT_EQ(e->GetParticleCount(), 10);
  e->ClearParticles();
  Frame(2.0);  // a stall: spawns as for 0.5 s, ages by the full 2 s
  ASSERT_EQ(e->GetParticleCount(), 5);
  EXPECT_FLOAT_EQ(e->GetParticle(0).age, 2.0f);
}

TEST_F(cEmitterTest, BurstsOnTheFirstStepAndAfterAGapOfAPeriod) {
  cEmitter* e = MakeEmitter(3, 4, 1.0f);
  e->Start();
  Frames(3);
  EXPECT_EQ(e->GetParticleCount(), 4);
  Frames(120);  // two seconds at 3 per second, no second burst
  EXPECT_EQ(e->GetParticleCount(), 10);
  e->Stop();
  Frame(1.0);
  e->Start();
  Frames(2);  // the warm-up frames count into the gap
  EXPECT_EQ(e->GetParticleCount(), 10);
  Frame();
  EXPECT_EQ(e->GetParticleCount(), 14);
}

TEST_F(cEmitterTest, FadesInAndOutOverTheGivenShareOfTheLife) {
  cEmitter* e = gui->AddEmitter(1);
  e->Create(0, 1, Vec2(1, 1), Vec2(0, 0), &texture, Vec2(2, 2), Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), Vec2(0, 0),
            Vec2(0, 0), Vec2(0.25f, 0.25f), 10, 0, 1, 0, Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 10);
  e->Start();
  Frames(2);
  Frame(0.0001);  // the burst, a particle of age ~0
  ASSERT_EQ(e->GetParticleCount(), 1);
  struct Step {
    double advance;
    int alphaMin, alphaMax;
  } steps[] = {{0.25, 125, 128}, {0.25, 254, 255}, {1.0, 254, 255}, {0.25, 125, 128}};
  for (const Step& s : steps) {
    Frame(s.advance);
    ASSERT_EQ(e->GetParticleCount(), 1);
    int a = int(e->GetParticle(0).colour >> 24);
    EXPECT_GE(a, s.alphaMin);
    EXPECT_LE(a, s.alphaMax);
  }
  Frame(0.3);
  EXPECT_EQ(e->GetParticleCount(), 0);  // past its life
}

// Every value a step gives a particle, to the bit, against the step written
// out one particle at a time: lives that end in the middle of the list and
// in the last few records, fades in and out, the emitter's alpha, with and
// without a size curve, draw copies and both spaces.
TEST_F(cEmitterTest, AStepGivesEveryParticleTheValuesOfTheFormulaToTheBit) {
  struct Case {
    int curve, copies;
    bool world;
  } cases[] = {{0, 0, true}, {kEaseQuadIn, 2, false}, {kEaseSoftOut, 0, false}};
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    cEmitter* e = gui->AddEmitter(1);
    e->Create(0, 1, Vec2(1, 0.5f), Vec2(0.2f, -0.1f), &texture, Vec2(0.2f, 1.1f), Vec2(0.01f, 0.05f),
              Vec2(0.02f, 0.09f), Vec2(-0.3f, -0.2f), Vec2(0.4f, 0.1f), Vec2(0.2f, 0.35f), 1000, 0, 39, c.copies,
              Vec2(0, 255), Vec2(0, 255), Vec2(0, 255), 1000);
    e->SetRandomStartAge(true);
    e->SetSizeEaseCurve(c.curve);
    e->SetWorldSpace(c.world);
    e->SetAlpha(0.7f);
    e->SetOffset(Vec2(0.05f, 0.02f), false);
    e->Start();
    Frames(3);  // the burst
    int steps = 0;
    while (e->GetParticleCount() > 0) {
      ASSERT_LT(++steps, 200);
      std::vector<cParticle> before;
      for (int i = 0; i < e->GetParticleCount(); ++i) before.push_back(e->GetParticle(i));
      Frame(1.0 / 60.0 + 0.001 * (steps % 3));
      const float dt = GetParticleTimer().GetDelta(), alpha = e->GetEffectiveAlpha();
      const Vec2 fade(0.2f + 0.0001f, 0.35f + 0.0001f), centre(0.2f, -0.1f), offset(0.05f, 0.02f);
      int kept = 0;
      for (const cParticle& old : before) {
        const float age = old.age + dt;
        if (age > old.life || age == 0.0f) continue;
        ASSERT_LT(kept, e->GetParticleCount());
        const cParticle& p = e->GetParticle(kept++);
        float f = age / old.life;
        const float faded = f < fade.x ? f / fade.x : f >= 1 - fade.y ? (1 - f) / fade.y : 1;
        const float factor = faded * alpha;
        const Vec2 position = old.position + old.speed * dt;
        const Vec2 drawn = (c.world ? position : position + centre) + offset;
        if (c.curve != 0) f = Ease(f, c.curve, 1);
        const float size = Lerp(old.startSize, old.endSize, f);
        EXPECT_TRUE(same(p.age, age) && same(p.alphaFactor, factor) && same(p.size.x, size) &&
                    same(p.size.y, size) && same(p.position.x, position.x) && same(p.position.y, position.y) &&
                    same(p.drawnPosition.x, drawn.x) && same(p.drawnPosition.y, drawn.y))
            << "step " << steps << ", particle " << kept - 1;
        EXPECT_EQ(p.colour, (old.colour & 0x00FFFFFFu) | (uint32_t(int(factor * 255.0f)) << 24));
        EXPECT_EQ(p.texture, old.texture);
        // What the step does not change stays to the bit.
        EXPECT_TRUE(same(p.life, old.life) && same(p.startSize, old.startSize) && same(p.endSize, old.endSize) &&
                    same(p.speed.x, old.speed.x) && same(p.speed.y, old.speed.y) && p.path == old.path)
            << "step " << steps << ", particle " << kept - 1;
      }
      ASSERT_EQ(e->GetParticleCount(), kept) << "step " << steps;
      EXPECT_EQ(e->GetDrawListSize(), kept * (c.copies + 1));
      Draw();
    }
    EXPECT_GT(steps, 20);
    gui->GetMenu(1)->DeleteAllComponents();
  }
}

TEST_F(cEmitterTest, UpdateIntervalMovesParticlesOnlyWhenItHasGathered) {
  cEmitter* e = MakeEmitter(0, 1, 100, Vec2(10, 10), Vec2(1, 0));
  e->SetUpdateInterval(0.1f);
  e->Start();
  Frames(3);
  ASSERT_EQ(e->GetParticleCount(), 1);
  std::vector<int> moves;
  float last = e->GetParticle(0).position.x;
  for (int i = 0; i < 20; ++i) {
    Frame();
    EXPECT_EQ(Draw(), 1);  // drawn on every frame
    if (e->GetParticle(0).position.x != last) moves.push_back(i);
    last = e->GetParticle(0).position.x;
  }
  ASSERT_GE(moves.size(), 2u);
  for (size_t k = 1; k < moves.size(); ++k) {
    int gap = moves[k] - moves[k - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << gap;
  }
}

// Every frame queues the records a fill from the particles one at a time
// gives, whether they moved that frame or waited for the update interval
// (the records of the frame before then stand and only new particles are
// filled): up to the cap of records, without those wholly off the screen,
// through textures gaining a picture and blend changes on both kinds of
// frame.
TEST_F(cEmitterTest, QueuedRecordsAreThoseOfTheParticlesOnEveryFrame) {
  constexpr int kRecords = 60;
  cTexture other;
  cEmitter* e = gui->AddEmitter(1);
  // Born across the right edge of the screen, two entries each.
  e->Create(4, 1, Vec2(0.6f, 0.4f), Vec2(0.7f, 0), &texture, Vec2(0.3f, 0.6f), Vec2(0.02f, 0.05f),
            Vec2(0.05f, 0.1f), Vec2(-0.5f, -0.2f), Vec2(0.5f, 0.2f), Vec2(0.1f, 0.1f), 0, 90, 0, 1, Vec2(0, 255),
            Vec2(0, 255), Vec2(0, 255), kRecords);
  e->AddTexture(&other);
  e->AddTexture(nullptr);  // a texture that could not be made draws colour only
  e->SetUpdateInterval(0.03f);
  e->Start();
  const iScreenMetrics& screen = GetScreenMetrics();
  const Vec2 seen(1.0625f / screen.GetProjection11(), 1.0625f / screen.GetProjection22());
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  int capped = 0, hidden = 0;
  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 30) {
      ASSERT_TRUE(other.SetPixels(1, 1, {0xFFFFFFFFu}));
    }
    if (frame == 31) {
      ASSERT_TRUE(texture.SetPixels(1, 1, {0xFFFFFFFFu}));
    }
    if (frame == 45) e->SetBlendMode(false, false, false, false);
    if (frame == 46) e->SetBlendMode(false, true, false, false);
    const int destBlend = frame == 45 ? 6 : 2;
    Frame();
    gui->Render();
    const cSpriteRenderEngine& queue = *gui->GetSpriteEngine();
    int slot = 0, n = 0;
    for (int i = 0; i < e->GetParticleCount(); ++i) {
      for (int copy = 0; copy < 2; ++copy) {
        if (slot == kRecords) {
          ++capped;
          break;
        }
        ++slot;
        const cParticle& p = e->GetParticle(i);
        const float x = p.drawnPosition.x, y = p.drawnPosition.y, hw = p.size.x * 0.5f, hh = p.size.y * 0.5f;
        if (std::fabs(x) - hw > seen.x || std::fabs(y) - hh > seen.y) {
          ++hidden;
          continue;
        }
        const cSprite* s = queue.GetQueued(n++);
        ASSERT_NE(s, nullptr) << "frame " << frame;
        EXPECT_TRUE(same(s->left, x - hw) && same(s->top, y + hh) && same(s->right, x + hw) &&
                    same(s->bottom, y - hh))
            << "frame " << frame << ", particle " << i;
        EXPECT_EQ(s->texture, p.texture);
        EXPECT_EQ(s->colour, p.colour);
        EXPECT_EQ(s->colourOp, p.texture != nullptr && p.texture->HasPicture() ? 4 : 3) << "frame " << frame;
        EXPECT_EQ(s->destBlend, destBlend) << "frame " << frame;
        EXPECT_EQ(s->srcBlend, 5);
        EXPECT_EQ(s->layer, 4);
        EXPECT_EQ(s->filter, 1);
      }
    }
    EXPECT_EQ(queue.GetCount(), n) << "frame " << frame;
    gui->EndRender();
  }
  EXPECT_GT(capped, 0);
  EXPECT_GT(hidden, 0);
}

TEST_F(cEmitterTest, WorldSpaceDecidesWhetherParticlesFollowTheArea) {
  for (bool world : {true, false}) {
    cEmitter* e = MakeEmitter(0, 1, 100);
    e->SetWorldSpace(world);
    e->Start();
    Frames(3);
    ASSERT_EQ(e->GetParticleCount(), 1);
    Vec2 before = e->GetParticle(0).drawnPosition;
    e->SetCenter(Vec2(2, 1));
    Frame();
    Vec2 after = e->GetParticle(0).drawnPosition;
    EXPECT_FLOAT_EQ(after.x - before.x, world ? 0.0f : 2.0f);
    EXPECT_FLOAT_EQ(after.y - before.y, world ? 0.0f : 1.0f);
    gui->GetMenu(1)->DeleteAllComponents();
  }
}

TEST_F(cEmitterTest, ParticlesAreBornInsideTheAreaAndMoveBySpeed) {
  cEmitter* e = gui->AddEmitter(1);
  e->Create(0, 1, Vec2(2, 1), Vec2(5, 5), &texture, Vec2(10, 10), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.3f), Vec2(0.5f, -1),
            Vec2(0.5f, -1), Vec2(0, 0), 0, 60, 0, 0, Vec2(255, 255), Vec2(0, 0), Vec2(0, 0), 100);
  e->Start();
  Frames(2 + 30);
  ASSERT_EQ(e->GetParticleCount(), 30);
  for (int i = 0; i < 30; ++i) {
    const cParticle& p = e->GetParticle(i);
    // Back to the birth place: position minus speed times age.
    float bx = p.position.x - 0.5f * p.age, by = p.position.y + 1.0f * p.age;
    EXPECT_GE(bx, 4.0f - 1e-4f);
    EXPECT_LT(bx, 6.0f + 1e-4f);
    EXPECT_GE(by, 4.5f - 1e-4f);
    EXPECT_LT(by, 5.5f + 1e-4f);
    EXPECT_EQ(p.colour & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_NEAR(p.size.x, 0.1f + 0.2f * p.age / 10.0f, 1e-5f);
  }
}

TEST_F(cEmitterTest, TheSameSeedGivesTheSameParticles) {
  std::vector<Vec2> runs[2];
  for (auto& run : runs) {
    plat::SeedRand(99);
    cEmitter* e = MakeEmitter(120, 0, 0, Vec2(0.5f, 1.5f), Vec2(0.1f, 0.2f));
    e->Start();
    Frames(90);
    for (int i = 0; i < e->GetParticleCount(); ++i) run.push_back(e->GetParticle(i).drawnPosition);
    gui->GetMenu(1)->DeleteAllComponents();
  }
  ASSERT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(cEmitterTest, APolygonOutOfReachLeavesTheLastTry) {
  cEmitter* e = MakeEmitter(60);
  for (Vec2 p : {Vec2(10, 10), Vec2(11, 10), Vec2(11, 11), Vec2(10, 11)}) e->AddSpawnPolygonPoint(p);
  e->Start();
  Frames(12);
  ASSERT_EQ(e->GetParticleCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_LT(std::fabs(e->GetParticle(i).position.x), 0.51f);
  e->ClearParticles();
  e->ClearSpawnPolygon();
  for (Vec2 p : {Vec2(0, 0), Vec2(0.5f, 0), Vec2(0.5f, 0.5f), Vec2(0, 0.5f)}) e->AddSpawnPolygonPoint(p);
  Frames(10);
  for (int i = 0; i < e->GetParticleCount(); ++i) {
    EXPECT_GE(e->GetParticle(i).position.x, 0.0f);
    EXPECT_GE(e->GetParticle(i).position.y, 0.0f);
  }
}

TEST_F(cEmitterTest, AMaskKeepsParticlesWhereItsAlphaIs) {
  // 4 x 4: the two left columns opaque, the rest clear.
  std::vector<uint32_t> px(16, 0x00FFFFFFu);
  for (int r = 0; r < 4; ++r) px[size_t(r * 4)] = px[size_t(r * 4 + 1)] = 0xFFFFFFFFu;
  cTexture mask;
  mask.SetPixels(4, 4, px);
  cEmitter* e = MakeEmitter(60);
  e->SetEmissionMask(&texture);  // no picture: logged, no mask
  EXPECT_FALSE(e->HasEmissionMask());
  e->SetEmissionMask(&mask);
  EXPECT_EQ(e->GetMaskWidth(), 4);
  EXPECT_FALSE(mask.IsLocked());
  e->Start();
  Frames(2 + 60);
  ASSERT_EQ(e->GetParticleCount(), 60);
  // Column = trunc(3u): columns 0 and 1 cover u < 2/3 of the unit area.
  for (int i = 0; i < 60; ++i) EXPECT_LT(e->GetParticle(i).position.x, 1.0f / 6.0f + 1e-4f);
  e->ClearEmissionMask();
  EXPECT_FALSE(e->HasEmissionMask());
}

TEST_F(cEmitterTest, DrawCopiesCountAgainstTheMaximum) {
  cEmitter* e = gui->AddEmitter(1);
  e->Create(4, 1, Vec2(1, 1), Vec2(0, 0), &texture, Vec2(10, 10), Vec2(0.2f, 0.2f), Vec2(0.2f, 0.2f), Vec2(0, 0),
            Vec2(0, 0), Vec2(0, 0), 0, 0, 20, 2, Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 30);
  e->SetTextureFilter(2);
  e->Start();
  Frames(3);
  ASSERT_EQ(e->GetParticleCount(), 20);
  EXPECT_EQ(e->GetDrawListSize(), 60);
  EXPECT_EQ(Draw(), 30);
  EXPECT_EQ(iParticleEmitter::TakeDrawnCount(), 30);
  EXPECT_EQ(iParticleEmitter::TakeDrawnCount(), 0);
  EXPECT_EQ(e->GetDrawListSize(), 0);
  // Three records per particle: at most 10 distinct particles are seen.
  const cSprite* s = e->GetSpriteRecord(0);
  const cParticle& p = e->GetParticle(0);
  // To the bit: the edges are the centre plus or minus half the size.
  EXPECT_EQ(s->left, p.drawnPosition.x - p.size.x / 2);
  EXPECT_EQ(s->top, p.drawnPosition.y + p.size.y / 2);
  EXPECT_EQ(s->right, p.drawnPosition.x + p.size.x / 2);
  EXPECT_EQ(s->bottom, p.drawnPosition.y - p.size.y / 2);
  EXPECT_EQ(e->GetSpriteRecord(2)->left, s->left);
  EXPECT_EQ(s->layer, 4);
  EXPECT_EQ(s->filter, 2);
  EXPECT_EQ(s->srcBlend, 5);
  EXPECT_EQ(s->destBlend, 2);
  EXPECT_EQ(s->colourOp, 3);  // no picture: colour only
  e->SetBlendMode(false, false, false, false);
  Frame();
  Draw();
  EXPECT_EQ(e->GetSpriteRecord(0)->destBlend, 6);
}

// The default screen shows x up to 0.77 and y up to 0.577 either side of
// the centre.
TEST_F(cEmitterTest, AParticleWhollyOffTheScreenIsNotQueuedButKeepsItsPlace) {
  cEmitter* e = gui->AddEmitter(1);
  // A burst of 10 every frame from a tiny area, three entries each, 30
  // records.
  e->Create(4, 1, Vec2(0.01f, 0.01f), Vec2(5, 0), &texture, Vec2(10, 10), Vec2(0.2f, 0.2f), Vec2(0.2f, 0.2f),
            Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), 0, 0, 10, 2, Vec2(255, 255), Vec2(255, 255), Vec2(255, 255), 30);
  e->Start();
  Frames(3);
  e->SetCenter(Vec2(0, 0));
  Frame();
  ASSERT_EQ(e->GetParticleCount(), 20);
  // The first ten fill the 30 records off the screen: the ten after them
  // were not drawn before and are not now.
  EXPECT_EQ(Draw(), 0);
  EXPECT_EQ(iParticleEmitter::TakeDrawnCount(), 0);
  // A layer in the draw range is placed otherwise: all of it is queued.
  gui->GetSpriteEngine()->SetDrawRange(4, 4, 1.0f, Vec2(0, 0));
  Frame();
  EXPECT_EQ(Draw(), 30);
  gui->GetSpriteEngine()->SetDrawRange(-100, -100, 1.0f, Vec2(0, 0));

  struct Case {
    Vec2 centre;
    bool queued;
  };
  const Case cases[] = {
      {{0.85f, 0}, true},    // the left edge (0.75) inside
      {{-0.85f, 0}, true},   // the right edge inside
      {{0, 0.65f}, true},    // the bottom edge (0.55) inside
      {{0, -0.65f}, true},   // the top edge inside
      {{1.0f, 0}, false},    // wholly right of the screen
      {{-1.0f, 0}, false},   // left
      {{0, 0.8f}, false},    // above
      {{0, -0.8f}, false},   // below
      {{1.0f, 0.8f}, false},  // beyond a corner
  };
  for (const Case& c : cases) {
    e->ClearParticles();
    e->SetCenter(c.centre);
    Frame();
    ASSERT_EQ(e->GetParticleCount(), 10);
    EXPECT_EQ(Draw(), c.queued ? 30 : 0) << c.centre.x << ", " << c.centre.y;
  }
}

TEST_F(cEmitterTest, HitTestUsesTheAreaAndTheDrawOffset) {
  cEmitter* e = MakeEmitter(0);
  e->SetPosition(Vec2(5, 5));
  EXPECT_TRUE(e->HitTest(0.5f, -0.5f));
  EXPECT_FALSE(e->HitTest(5.1f, 4.9f));
  e->SetOffset(Vec2(1, 0), false);
  EXPECT_FALSE(e->HitTest(0, 0));
  EXPECT_TRUE(e->HitTest(1.2f, 0));
  e->SetSize(Vec2(0, 4));  // logged, kept
  EXPECT_EQ(e->GetAreaSize(), (Vec2{0, 4}));
  Vec2 c;
  EXPECT_EQ(*e->GetCenter(&c), (Vec2{0, 0}));
}

TEST_F(cEmitterTest, SavedStateComesBack) {
  cEmitter* e = MakeEmitter(0);
  e->RestoreState();  // nothing saved yet: nothing happens
  e->SetAlpha(0.3f);
  e->SaveState();
  e->SetAlpha(1);
  e->RestoreState();
  EXPECT_FLOAT_EQ(e->GetAlpha(), 0.3f);
  EXPECT_EQ(e->AsEmitter(), e);
  EXPECT_EQ(e->AsParticleEmitter(), e);
}

}  // namespace
