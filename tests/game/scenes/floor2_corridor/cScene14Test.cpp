// Location 14: the snake's strike on the virtual clock (its length, the
// door held shut, the corners back at rest and drawn the right way up), the
// catch with the net and the hint table.
#include "game/scenes/floor2_corridor/cScene14.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/cGUIManager.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene14;

namespace {

constexpr int kYard = cScene14::MENU_SCENE_14;

class Scene14Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WritePicture("data/scene14/snake1.png", 128, 128);
    WritePicture("data/scene14/snake3.png", 64, 128);
    WritePicture("data/scene14/dooropen.png", 256, 512);
    WriteText("data/scene14/text.txt", L"hint0=The snake guards the door\nhint1=It has to be caught\n");
  }

  // The quad the batcher draws for one component, alone.
  std::vector<plat::Vertex> DrawnAlone(int id) {
    cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
    Recorder()->Clear();
    g->GetDevice()->BeginScene();
    Component(kYard, id)->Render();
    gui->EndRender();
    g->GetDevice()->EndScene();
    std::vector<plat::Vertex> all;
    for (const plat::RecordedCall* draw : Recorder()->Of(plat::CALL_DRAW))
      all.insert(all.end(), draw->vertices.begin(), draw->vertices.end());
    return all;
  }

  // What a lopsided picture (every quarter of it a different value, so that
  // a turned or mirrored draw shows) looks like through two triangles,
  // sampled on a grid around the snake: -1 where nothing is drawn.
  static std::vector<int> Pixels(const std::vector<plat::Vertex>& v) {
    std::vector<int> pixels;
    if (v.size() != 6) return pixels;
    float left = v[0].x, right = v[0].x, bottom = v[0].y, top = v[0].y;
    for (const plat::Vertex& p : v) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    constexpr int kGrid = 24;
    for (int row = 0; row < kGrid; ++row)
      for (int col = 0; col < kGrid; ++col) {
        const float x = left + (right - left) * (float(col) + 0.5f) / kGrid;
        const float y = bottom + (top - bottom) * (float(row) + 0.5f) / kGrid;
        int value = -1;
        for (int t = 0; t < 2 && value < 0; ++t) {
          const plat::Vertex& a = v[size_t(3 * t)];
          const plat::Vertex& b = v[size_t(3 * t + 1)];
          const plat::Vertex& c = v[size_t(3 * t + 2)];
          const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
          if (d == 0.0f) continue;
          const float wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
          const float wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
          const float wc = 1.0f - wa - wb;
          if (wa < 0 || wb < 0 || wc < 0) continue;
          const float u = wa * a.u + wb * b.u + wc * c.u;
          const float w = wa * a.v + wb * b.v + wc * c.v;
          value = (u < 0.5f ? 0 : 1) + (w < 0.5f ? 0 : 2);
        }
        pixels.push_back(value);
      }
    return pixels;
  }

  cScene14 scene;
};

TEST_F(Scene14Test, AStrikeHoldsTheDoorForItsLengthAndEndsWithTheSnakeAtRestTheRightWayUp) {
  Enter(scene);
  const std::vector<int> before = Pixels(DrawnAlone(cScene14::CMP_SNAKE));
  ASSERT_EQ(before.size(), 24u * 24u);

  Post(EV_SCENE_14_DOOR_CLICK, Component(kYard, cScene14::CMP_DOOR));
  EXPECT_TRUE(scene.GetStrike().IsRunning());
  EXPECT_FALSE(Enabled(kYard, cScene14::CMP_DOOR));
  EXPECT_TRUE(BitOf(14, cScene14::BIT_SNAKE_STRUCK));
  RunFor(1.0);
  // Moving: the body has risen off its rest corners.
  EXPECT_FALSE(scene.GetStrike().GetBody() == scene.GetStrike().GetBodyRest());
  // A second provocation during the strike changes nothing.
  const int phase = scene.GetStrike().GetPhase();
  Post(EV_SCENE_14_SNAKE_CLICK, Component(kYard, cScene14::CMP_SNAKE));
  EXPECT_EQ(scene.GetStrike().GetPhase(), phase);
  RunFor(4.5);
  EXPECT_TRUE(scene.GetStrike().IsRunning());
  RunFor(1.0);  // 6.5 s: over after about 5.9
  EXPECT_FALSE(scene.GetStrike().IsRunning());
  EXPECT_TRUE(Enabled(kYard, cScene14::CMP_DOOR));
  EXPECT_FALSE(Shown(kYard, cScene14::CMP_SNAKE_FLIPBOOK));
  EXPECT_EQ(scene.GetStrike().GetBody(), scene.GetStrike().GetBodyRest());
  EXPECT_EQ(scene.GetStrike().GetSack(), scene.GetStrike().GetSackRest());

  // Drawn through its explicit corners now, the snake looks as it did
  // before the strike: not turned over, not mirrored.
  ASSERT_TRUE(Component(kYard, cScene14::CMP_SNAKE)->GetState().explicitCorners);
  EXPECT_EQ(Pixels(DrawnAlone(cScene14::CMP_SNAKE)), before);
  Leave();
}

TEST_F(Scene14Test, TheNetCatchesTheSnakeMidStrikeAndTheDoorLeadsOnFromTheNextPass) {
  Enter(scene);
  Post(EV_SCENE_14_SNAKE_CLICK, Component(kYard, cScene14::CMP_SNAKE));  // nothing held: it strikes
  RunFor(1.0);
  Hold(ITEM_NET);
  Posted().clear();
  Post(EV_SCENE_14_SNAKE_CLICK, Component(kYard, cScene14::CMP_SNAKE));
  EXPECT_FALSE(scene.GetStrike().IsRunning());
  EXPECT_TRUE(BitOf(14, cScene14::BIT_SNAKE_CAUGHT));
  EXPECT_EQ(Count(EV_TAKE_ITEM), 1);
  EXPECT_EQ(Count(EV_CLEAR_BACK_ZONE_BLOCKS), 1);
  for (int id : {CMP_SNAKE_HEAD, CMP_SNAKE, CMP_SNAKE_FLIPBOOK, CMP_SNAKE_TAIL, CMP_SACK})
    EXPECT_FALSE(Shown(kYard, id)) << id;
  EXPECT_FALSE(Enabled(kYard, cScene14::CMP_DOOR));  // the strike had it
  Drop();
  Step();
  EXPECT_TRUE(Enabled(kYard, cScene14::CMP_DOOR));
  Posted().clear();
  Post(EV_SCENE_14_DOOR_CLICK, Component(kYard, cScene14::CMP_DOOR));
  EXPECT_EQ(Count(EV_GOTO_SCENE_15), 1);
  EXPECT_FALSE(scene.GetStrike().IsRunning());
  Leave();
}

TEST_F(Scene14Test, TheRadioLineFollowsTheFirstStrikeOnce) {
  Enter(scene);
  Post(EV_SCENE_14_DOOR_CLICK, Component(kYard, cScene14::CMP_DOOR));
  Posted().clear();
  RunFor(8.0);
  Post(EV_SCENE_14_DOOR_CLICK, Component(kYard, cScene14::CMP_DOOR));
  RunFor(8.0);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_TRUE(BitOf(14, cScene14::BIT_RADIO_LINE));
  Leave();
}

TEST_F(Scene14Test, RainDimsTheLightAndItComesBackWhenTheRainStops) {
  Enter(scene);
  RunFor(1.5);
  const float lit = Component(kYard, cScene14::CMP_LIGHT)->GetAlpha();
  EXPECT_GT(lit, 0.3f);
  Post(EV_RAIN_START);
  EXPECT_EQ(scene.GetRaining(), 1);
  RunFor(1.5);  // dark after 1.33 s
  EXPECT_FLOAT_EQ(Component(kYard, cScene14::CMP_LIGHT)->GetAlpha(), 0.0f);
  Post(EV_RAIN_STOP);
  RunFor(1.5);
  EXPECT_GT(Component(kYard, cScene14::CMP_LIGHT)->GetAlpha(), 0.3f);
  Leave();
}

}  // namespace
