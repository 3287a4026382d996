// Location 22 on the real GUI manager and the virtual clock: the water
// task in both orders with its snake sequence, the sequence without its
// room snake, the shelf and its entrance sparkles, the ripples, the
// mirror, a revisit and the hint table.
#include "game/scenes/floor2_west/cScene22.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cMesh.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/floor2_west/Scene22Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene22;

namespace {

constexpr int kRoom = cScene22::MENU_SCENE_22;
constexpr int kZoom = cScene22::MENU_SCENE_22_SNAKE_ZOOM;

}  // namespace

class Scene22Test : public SceneTest<cScene22> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene22/text.txt", L"hint0=a\nhint1=b\nhint2=c\nhint3=d\nhint4=e\nhint5=f\n");
    for (const char* strip : {"snake0", "snake1", "mirror_anim"}) WriteAtlas(strip, 18);
    WriteAtlas("snake3", 101);
    Record(22)->map_minigame = {0, 0};
    Record(22)->map_ho = {0};
  }
  // A strip of `frames` cells of 16 x 16 px and its description.
  void WriteAtlas(const std::string& name, int frames) {
    WritePicture("data/scene22/" + name + ".png", 256, 128);
    std::ostringstream xml;
    xml << "<root>\n";
    for (int f = 0; f < frames; ++f)
      xml << " <frame index=\"" << f << "\" rect=\"" << (f % 16) * 16 << "," << (f / 16) * 16 << ",16,16\"/>\n";
    xml << "</root>\n";
    WriteData("data/scene22/" + name + ".xml", xml.str());
  }
  void UseOn(int item, int event, int menu, int component) {
    Hold(item);
    Post(event, Component(menu, component), CHAN_HELD_ITEM);
    Drop();
  }
  cMesh* Mesh(int menu, int id) { return Component(menu, id)->AsMesh(); }
  // The sequence from the snakes' leaving to the wall snakes: the input is
  // blocked until the close-up closes.
  void ExpectSequenceEnds() {
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_FALSE(scene.GetScreen().IsPointerChanged()) << "a block alone leaves the pointer bright";
    ASSERT_TRUE(RunUntil(EV_SCENE_22_CLOSE_ZOOM, 3.5));
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_FALSE(gui->IsMenuShown(kZoom));
    ASSERT_TRUE(RunUntil(EV_SCENE_22_PICTURE_LIFTED, 2.5));
    EXPECT_NEAR(scene.GetLiftRatio(), 0.0f, 0.02f);
    EXPECT_TRUE(Component(kRoom, CMP_WALL_SNAKE_A)->IsVisible());
    EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.2));
    EXPECT_TRUE(Bit(22, cScene22::BIT_RADIO_PLAYED));
    EXPECT_EQ(Record(22)->map_minigame[0], 0);
  }
};

TEST_F(Scene22Test, TheSackLastInTheRoomOpensTheCloseUpOnceTheRoomSnakeHasPlayed) {
  WriteAtlas("snake2", 101);
  SetSceneBit(22, cScene22::BIT_EYE_SET);
  Enter();
  RunFor(0.6);  // past the visit's own radio check
  Posted().clear();
  UseOn(ITEM_SACK, EV_SCENE_22_WATER_CLICKED, kRoom, CMP_ROOM_WATER);
  EXPECT_TRUE(Bit(22, cScene22::BIT_SACK_EMPTIED));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_TRUE(scene.IsWaitingForRoomSnake());
  RunFor(1.4);
  EXPECT_FALSE(gui->IsMenuShown(kZoom));
  ASSERT_TRUE(RunUntil(EV_SCENE_22_SHOW_ZOOM, 0.3));
  EXPECT_TRUE(gui->IsMenuShown(kZoom));
  EXPECT_TRUE(scene.IsInputLocked());
  ExpectSequenceEnds();
}

TEST_F(Scene22Test, TheEyeLastInTheCloseUpStartsTheSequenceThere) {
  WriteAtlas("snake2", 101);
  SetSceneBit(22, cScene22::BIT_SACK_EMPTIED);
  Enter();
  RunFor(0.6);
  EXPECT_TRUE(Component(kRoom, CMP_ROOM_SNAKE)->IsVisible());  // the sack's snake still swims
  Post(EV_SCENE_22_OPEN_ZOOM, Component(kRoom, CMP_ZOOM_OPENER), CHAN_HELD_ITEM);
  EXPECT_EQ(Record(22)->map_minigame[0], 1);
  UseOn(ITEM_SNAKE_EYE, EV_SCENE_22_EYE_TARGET_CLICKED, kZoom, CMP_EYE_SOCKET);
  EXPECT_TRUE(Bit(22, cScene22::BIT_EYE_SET));
  EXPECT_FALSE(Component(kZoom, CMP_EYE_SOCKET)->IsEnabled());
  ASSERT_TRUE(RunUntil(EV_SCENE_22_SNAKES_DONE, 0.4));
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_FALSE(scene.IsWaitingForRoomSnake());
  ASSERT_TRUE(RunUntil(EV_SCENE_22_SNAKE_SLIDES, 0.6));
  ExpectSequenceEnds();

  // A later visit: the snakes on the wall move at once, the close-up and the
  // water are done with, the steel mark can be taken, no line again.
  Leave();
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_WALL_SNAKE_B)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_WALL_SNAKE_B)->AsAnimatedWindowUV2()->IsPlaying());
  EXPECT_FALSE(Component(kRoom, CMP_ZOOM_OPENER)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_ROOM_WATER)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_LIFTING_PICTURE)->IsVisible());
  Posted().clear();
  Post(EV_SCENE_22_STEELMARK_HOVER, Component(kRoom, ITEM_STEELMARK), -1);
  Post(EV_SCENE_22_STEELMARK_CLICKED, Component(kRoom, ITEM_STEELMARK), -1);
  EXPECT_TRUE(WasPosted(EV_CURSOR_HAND));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
}

TEST_F(Scene22Test, WithoutItsRoomSnakeTheSequenceStillGoesOnAndGivesTheMouseBack) {
  // No snake2 strip: the room snake cannot play.
  SetSceneBit(22, cScene22::BIT_EYE_SET);
  Enter();
  RunFor(0.6);
  UseOn(ITEM_SACK, EV_SCENE_22_WATER_CLICKED, kRoom, CMP_ROOM_WATER);
  ASSERT_TRUE(scene.IsInputLocked());
  // Its stand-in window has no clock to play on.
  Component(kRoom, CMP_ROOM_SNAKE)->AsAnimatedWindowUV2()->SetDuration(0.0f);
  ASSERT_TRUE(RunUntil(EV_SCENE_22_SHOW_ZOOM, 0.2));
  EXPECT_NE(log.Text().find("cScene22"), std::string::npos);
  EXPECT_TRUE(gui->IsMenuShown(kZoom));
  ExpectSequenceEnds();
}

TEST_F(Scene22Test, BeforeTheSnakesLeaveTheSteelMarkOnlySaysWhy) {
  Enter();
  Posted().clear();
  Post(EV_SCENE_22_STEELMARK_HOVER, Component(kRoom, ITEM_STEELMARK), -1);
  Post(EV_SCENE_22_STEELMARK_CLICKED, Component(kRoom, ITEM_STEELMARK), -1);
  EXPECT_TRUE(WasPosted(EV_CURSOR_ZOOM));
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_FALSE(WasPosted(EV_TAKE_ITEM));
}

TEST_F(Scene22Test, TheShelfOpensTheEntranceUnderItsSparklesUntilSceneSixtyThreeIsPassed) {
  Enter();
  iGUIComponent* shelf = Component(kRoom, CMP_SHELF);
  EXPECT_FALSE(shelf->IsVisible());
  Post(EV_SCENE_22_SHELF_CLICKED, shelf, -1);
  EXPECT_TRUE(Bit(22, cScene22::BIT_SHELF_OPEN));
  ASSERT_TRUE(RunUntil(EV_SCENE_22_START_SPARKLES, 0.5));
  EXPECT_TRUE(shelf->IsEnabled());
  auto clickLeads = [this] {
    Posted().clear();
    gui->OnLButtonUp(0.2443f, 0.2458f);
    return WasPosted(EV_GOTO_SCENE_63);
  };
  EXPECT_TRUE(clickLeads());
  EXPECT_EQ(Record(22)->map_ho[0], 1);
  auto running = [this] {
    int n = 0;
    for (int id = cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE; id <= cEntranceSparkles::EMIT_HO_ENTRANCE_SPARKS_C; ++id)
      n += Component(kRoom, id)->AsParticleEmitter()->IsRunning();
    return n;
  };
  EXPECT_EQ(running(), 5);
  // A new visit starts them again; once scene 63 is passed they stop.
  Leave();
  Enter();
  EXPECT_EQ(running(), 5);
  EXPECT_TRUE(clickLeads());
  Leave();
  profile->SetScenePassed(63);
  Enter();
  EXPECT_EQ(running(), 0);
  EXPECT_EQ(Record(22)->map_ho[0], 0);
  EXPECT_FALSE(Component(kRoom, CMP_SHELF)->IsEnabled());
}

TEST_F(Scene22Test, ARippleShowsTheWaterAroundTheClickAndEndsAfterTwoSeconds) {
  Enter();
  const Vec2 click = PointAt(Vec2(-0.3f, -0.13f));
  Post(EV_SCENE_22_WATER_CLICKED, Component(kRoom, CMP_ROOM_WATER), CHAN_HELD_ITEM);
  Step();
  cMesh* water = Mesh(kRoom, CMP_ROOM_WATER_MESH);
  EXPECT_TRUE(water->IsVisible());
  // The cell under the click shows, a cell a metre away does not.
  const int n = water->GetGridSize();
  int near = -1, far = -1;
  float best = 10.0f;
  for (int i = 0; i < n * n; ++i) {
    const cMesh::cCell* cell = water->GetCell(i);
    const float d = std::hypot((cell->corners[0].x + cell->corners[3].x) / 2 - click.x,
                               (cell->corners[0].y + cell->corners[3].y) / 2 - click.y);
    if (d < best) best = d, near = i;
    if (d > 0.8f) far = i;
  }
  EXPECT_GT(water->GetCell(near)->alpha, 0.9f);
  if (far >= 0) {
    EXPECT_EQ(water->GetCell(far)->alpha, 0.0f);
  }
  RunFor(1.9);
  EXPECT_TRUE(water->IsVisible());
  RunFor(0.2);
  EXPECT_FALSE(water->IsVisible());
  // Once the sack is in, the water shows for good and no ripple runs.
  UseOn(ITEM_SACK, EV_SCENE_22_WATER_CLICKED, kRoom, CMP_ROOM_WATER);
  RunFor(2.5);
  EXPECT_TRUE(water->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_ROOM_WATER)->IsEnabled());
}

TEST_F(Scene22Test, TheMirrorPartUncoversThePicklockAndTheHandle) {
  Enter();
  EXPECT_EQ(Record(22)->map_minigame[1], 1);
  Posted().clear();
  Post(EV_SCENE_22_MIRROR_CLICKED, Component(kRoom, CMP_MIRROR_SPOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  UseOn(ITEM_MIRROR_PART, EV_SCENE_22_MIRROR_CLICKED, kRoom, CMP_MIRROR_SPOT);
  EXPECT_TRUE(Bit(22, cScene22::BIT_MIRROR_PART));
  EXPECT_EQ(Record(22)->map_minigame[1], 0);
  EXPECT_TRUE(scene.IsMirrorRunning());
  EXPECT_FALSE(Component(kRoom, ITEM_PICKLOCK)->IsVisible());
  Posted().clear();
  RunFor(1.7);
  EXPECT_FALSE(scene.IsMirrorRunning());
  EXPECT_TRUE(Component(kRoom, ITEM_PICKLOCK)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, ITEM_HANDLE)->IsVisible());
  EXPECT_EQ(Count(EV_ADD_SPARKLE), 2);
  Posted().clear();
  Post(EV_SCENE_22_PICKLOCK_CLICKED, Component(kRoom, ITEM_PICKLOCK), -1);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Component(kRoom, CMP_NO_HANDLE)->IsVisible());
  // A new visit: the mirror stands open, the handle still lies there.
  profile->foundInvObjects = {ITEM_PICKLOCK};
  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_MIRROR_SPOT)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_MIRROR_ANIM)->IsVisible());
  EXPECT_FALSE(Component(kRoom, ITEM_PICKLOCK)->IsVisible());
  EXPECT_TRUE(Component(kRoom, ITEM_HANDLE)->IsEnabled());
}

// Taking one of the mirror's two items shows the empty place it leaves
// (5160 after the picklock, 5150 after the handle), and a revisit shows the
// same picture, not the other one, while the other item still lies there.
TEST_F(Scene22Test, ARevisitShowsTheEmptyPlaceThatTheTakeShowed) {
  const struct {
    int item, other, emptyPlace, otherPlace;
  } takes[] = {{ITEM_PICKLOCK, ITEM_HANDLE, CMP_NO_HANDLE, CMP_NO_PICKLOCK},
               {ITEM_HANDLE, ITEM_PICKLOCK, CMP_NO_PICKLOCK, CMP_NO_HANDLE}};
  for (const auto& t : takes) {
    SCOPED_TRACE(t.item);
    *Record(22) = cSceneState{};
    profile->foundInvObjects.clear();
    profile->objectState.clear();
    SetSceneBit(22, cScene22::BIT_MIRROR_PART);
    Enter();
    Click(SpotOf(kRoom, t.item));
    RunFor(0.05);
    EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
    EXPECT_TRUE(Shown(kRoom, t.emptyPlace));
    EXPECT_FALSE(Shown(kRoom, t.otherPlace));
    profile->foundInvObjects = {t.item};
    Leave();
    Enter();
    EXPECT_TRUE(Shown(kRoom, t.emptyPlace));
    EXPECT_FALSE(Shown(kRoom, t.otherPlace));
    EXPECT_FALSE(Shown(kRoom, t.item));
    EXPECT_TRUE(Shown(kRoom, t.other) && Enabled(kRoom, t.other));
    Leave();
  }
}

// The water's glint and the mirror items' glints are smaller than the
// room's other sparkles, all at full alpha.
TEST_F(Scene22Test, SparklesWithALookOfTheirOwnKeepIt) {
  const struct {
    int window, target;
    float scale;
  } sparkles[] = {{15, CMP_ROOM_WATER, 0.65f}, {19, ITEM_PICKLOCK, 0.85f}, {20, ITEM_HANDLE, 0.85f},
                  {17, CMP_MIRROR_SPOT, 0.95f}};
  Enter();
  Step();
  for (const auto& s : sparkles) {
    const scenetest::cCaughtSparkle* posted = CaughtSparkle(s.window, s.target);
    ASSERT_NE(posted, nullptr) << s.window;
    EXPECT_FLOAT_EQ(posted->scale, s.scale) << s.window;
    EXPECT_FLOAT_EQ(posted->alpha, 1.0f) << s.window;
  }
}

TEST_F(Scene22Test, RevealingNoMeshIsLoggedAndChangesNothing) {
  cScene22::RevealMeshAround(Vec2(0.0f, 0.0f), nullptr, 1.0f);
  EXPECT_NE(log.Text().find("cScene22"), std::string::npos);
}

TEST_F(Scene22Test, HintsFollowTheWaterTaskTheMirrorAndTheEntrance) {
  Enter();
  struct Case {
    std::vector<int> found, used;
    std::vector<int> bits;
    bool zoomOpen;
    int answer;
    float x;
  };
  const Case cases[] = {
      {{512}, {}, {}, false, EV_HINT_ANSWER, -0.3150f},
      {{512, 511}, {512}, {1}, false, EV_FREE_HINT_ANSWER, 0.0368f},
      {{512, 511}, {512}, {1}, true, EV_HINT_ANSWER, 0.0068f},
      {{514}, {}, {}, false, EV_HINT_ANSWER, 0.5886f},
      {{512, 511}, {512, 511}, {1, 2}, false, EV_HINT_ANSWER, -0.1857f},
      {{}, {}, {0}, false, EV_HINT_ANSWER, 0.3075f},
      {{}, {}, {}, false, 0, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    Record(22)->bits = 0;
    for (int b : c.bits) SetSceneBit(22, b);
    if (c.zoomOpen) gui->ShowMenu(kZoom);
    EXPECT_EQ(Hint(), c.answer) << c.x;
    if (c.answer > 0) {
      EXPECT_NEAR(HintSpot().x, c.x, 1e-4f);
    }
    if (c.zoomOpen) gui->HideMenu(kZoom);
  }
}

