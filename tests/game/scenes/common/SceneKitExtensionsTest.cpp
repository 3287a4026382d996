// Rows and helpers of the kit that reach a little further, through a small
// scene: a wave weighted from the last row, a radio line that waits on
// another record's bit, a shake of several layers that ends at rest, and
// the rain of an outdoor room.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/cMesh.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int {
  kRoom = 990700,
  kCart = 990799,
  EV_RADIO = 990701,
  EV_TICK = 990702,
  EV_RAIN_ON = 990703,
  EV_RAIN_OFF = 990704,
  OTHER_RECORD = 12,
  BIT_OTHER = 5,
  BIT_PLAYED = 6,
  CMP_GRASS = 1,
};

// The grass leans in x by its upper rows: rest + (sin(t) + 1) 0.1 ((n - i)/n)^2.
constexpr cWave kLean{.amplitude = 0.1f, .rate = 1.0f, .lift = 1.0f, .rowPower = 2.0f, .fromLastRow = true};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cMeshRow{.id = CMP_GRASS, .picture = L"a.png", .grid = 4, .at = At(0.2f, 0.4f)},
    cMeshWaveRow{.id = CMP_GRASS, .x = kLean},
};
constexpr cRadioRow kRadio[] = {
    {.event = EV_RADIO, .line = 10078, .playedBit = BIT_PLAYED, .needOf = {OTHER_RECORD, BIT_OTHER}}};
constexpr cScenePicture kPictures[] = {{L"a.png"}};

constexpr cSceneValues kValues{.scene = 11, .location = 11, .mainMenu = kRoom, .folder = L"data/scenereach/",
                               .sourceName = "cReachScene", .pictures = kPictures, .rows = kRows, .radio = kRadio};

constexpr cRainValues kRain{.look = {.emitterId = 5, .dropsPerSecond = 100, .firstSplashId = 100},
                            .menu = kRoom,
                            .onEvent = EV_RAIN_ON,
                            .offEvent = EV_RAIN_OFF,
                            .soundVariant = 2};

class cReachScene : public cSceneCartridge {
 public:
  cReachScene() : cSceneCartridge(kValues) {}
  using cSceneCartridge::Screen;
  cSceneRain rain{*this, kRain};

 protected:
  void BuildMenus() override {
    cSceneCartridge::BuildMenus();
    rain.Build();
  }
};

class SceneKitExtensionsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePicture("data/scenereach/a.png", 64, 64);
  }
  void DrawRange(int& minLayer, int& maxLayer, float& scale, Vec2& offset) {
    gui->GetSpriteEngine()->GetDrawRange(&minLayer, &maxLayer, &scale, &offset);
  }

  cReachScene scene;
};

TEST_F(SceneKitExtensionsTest, AWaveFromTheLastRowMovesTheTopRowMostAndTheLastNot) {
  Enter(scene, kCart);
  cMesh* grass = Component(kRoom, CMP_GRASS)->AsMesh();
  const D3DXVECTOR3 top = grass->GetVertex(0, 1);
  const D3DXVECTOR3 third = grass->GetVertex(3, 1);
  RunFor(0.5);
  const float lift = (std::sin(scene.GetSceneTime()) + 1.0f) * 0.1f;
  EXPECT_NEAR(grass->GetVertex(0, 1).x, top.x + lift, 1e-4f);
  EXPECT_NEAR(grass->GetVertex(3, 1).x, third.x + lift / 16.0f, 1e-4f);
}

TEST_F(SceneKitExtensionsTest, ARadioLineWaitsOnTheBitOfTheRecordItNames) {
  Enter(scene, kCart);
  Posted().clear();
  Post(EV_RADIO);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  SetBitOf(OTHER_RECORD, BIT_OTHER);
  Post(EV_RADIO);
  Post(EV_RADIO);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_TRUE(BitOf(11, BIT_PLAYED));
}

TEST_F(SceneKitExtensionsTest, AShakeOfSeveralLayersMovesThemAllAndComesToRest) {
  Enter(scene, kCart);
  scene.Screen().Shake(
      {.layer = 1000, .lastLayer = 1001, .duration = 0.5f, .offset = 0.01f, .scale = 0.01f, .tickEvent = EV_TICK});
  int minLayer = 0, maxLayer = 0;
  float scale = 0.0f;
  Vec2 offset;
  RunFor(0.25);
  DrawRange(minLayer, maxLayer, scale, offset);
  EXPECT_EQ(minLayer, 1000);
  EXPECT_EQ(maxLayer, 1001);
  RunFor(0.5);
  DrawRange(minLayer, maxLayer, scale, offset);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FLOAT_EQ(offset.x, 0.0f);
  EXPECT_FLOAT_EQ(offset.y, 0.0f);
}

// While it rains (bit 20 of record 26) the rain comes with the visit, with
// its sound; it stops on its stop and with the visit. Else it is asked for
// some 20 s later.
TEST_F(SceneKitExtensionsTest, TheRainComesWithTheVisitWhileItRainsAndGoesWithIt) {
  Enter(scene, kCart);
  EXPECT_FALSE(scene.rain.IsRaining());
  EXPECT_FALSE(FiresWithin(EV_RAIN_ON, 1.0));
  Leave();
  SetBitOf(26, 20);
  Posted().clear();
  Enter(scene, kCart);
  RunFor(0.1);
  EXPECT_TRUE(scene.rain.IsRaining());
  EXPECT_EQ(Last(EV_SET_RAIN_SOUND_VARIANT)->desc, 2);
  EXPECT_TRUE(WasPosted(EV_PLAY_RAIN_SOUND));
  Post(EV_RAIN_STOP);
  RunFor(0.1);
  EXPECT_FALSE(scene.rain.IsRaining());
  Post(EV_RAIN_START);
  RunFor(0.1);
  Leave();
  EXPECT_FALSE(scene.rain.IsRaining());
}

}  // namespace
