// Location 11 on the real GUI manager and the virtual clock: the puddle
// mopped and the way on, the spring pulled by hand (let go early, then all
// the way), the stairs and their radio line, a revisit and the hints.
#include "game/scenes/floor2_corridor/cScene11.h"

#include <gtest/gtest.h>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cMesh.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/game/scenes/floor2_corridor/SeeThroughPicture.h"

using namespace scene11;

namespace {

constexpr int kRoom = cScene11::MENU_SCENE_11;
constexpr int kZoom = cScene11::MENU_SCENE_11_SPRING_ZOOM;


class Scene11Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene11/text.txt",
              L"hint0=Too wet\nhint1=The puddle is in the way\nhint2=Out of reach\nhint3=It bounces\nhint4=Let go\n");
    WritePicture("data/scene11/puddlenew.png", 256, 64);
    WritePicture("data/scene11/puddleafter.png", 256, 64);
    WritePicture("data/scene11/hook.png", 64, 64);
    WritePicture("data/scene11/mopanim.png", 512, 512);
    WritePicture("data/scene11/bubbleanim.png", 512, 64);
  }
  const cMesh* Mesh(int id) { return Component(kRoom, id)->AsMesh(); }
  float CellAlpha(int id, int row, int column) {
    const cMesh* mesh = Mesh(id);
    return mesh->GetCell(row * mesh->GetGridSize() + column)->alpha;
  }
  void OpenSpring() {
    PostClick(EV_SCENE_11_OPEN_SPRING_ZOOM, kRoom, CMP_SPRING_SPOT);
    gui->ShowMenu(kZoom);  // as the interface does on the request
  }
  // The button held on the hook for `seconds`, the pointer moving `pixels`
  // down each frame (0: still).
  void PullFor(double seconds, int pixels, Vec2* pointer) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      pointer->y -= PixelsToWorldSize(0, pixels).y;
      Held(*pointer);
      Step();
    }
  }

  cScene11 scene;
};

TEST_F(Scene11Test, TheMopWipesThePuddleAwayAndOpensTheWayOn) {
  EnterSettled(scene);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SCENE_11_EXIT_HOVER);
  EXPECT_TRUE(WasPosted(EV_CURSOR_ZOOM));
  Click(SpotOf(kRoom, CMP_EXIT_13));
  EXPECT_STREQ(MessageText(), L"The puddle is in the way");
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_13));

  const Vec2 edge = SpotOf(kRoom, CMP_PUDDLE_EDGE);
  Posted().clear();
  Click(edge);
  EXPECT_STREQ(MessageText(), L"Too wet");
  EXPECT_FALSE(BitOf(11, cScene11::BIT_MOPPED));

  Hold(ITEM_MOP);
  Posted().clear();
  Click(edge);  // both puddle spots take the click; the mop is used once
  Drop();
  EXPECT_EQ(Count(EV_HELD_ITEM_USED), 1);
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_TRUE(BitOf(11, cScene11::BIT_MOPPED));
  EXPECT_EQ(profile->GetSceneState(11)->map_lock[0], 0);
  EXPECT_TRUE(scene.IsMopping());
  EXPECT_TRUE(Shown(kRoom, CMP_DRY));
  EXPECT_FALSE(Enabled(kRoom, CMP_PUDDLE_EDGE));

  RunFor(1.4);  // about half way: dry behind the mop, wet ahead of it
  EXPECT_FLOAT_EQ(CellAlpha(CMP_WET, 10, 2), 0.0f);
  EXPECT_FLOAT_EQ(CellAlpha(CMP_WET, 10, 60), 1.0f);
  EXPECT_FLOAT_EQ(CellAlpha(CMP_DRY, 10, 60), 0.0f);
  RunFor(1.5);
  EXPECT_FALSE(scene.IsMopping());
  for (int column : {0, 31, 63}) {
    EXPECT_FLOAT_EQ(CellAlpha(CMP_WET, 5, column), 0.0f);
    EXPECT_FLOAT_EQ(CellAlpha(CMP_DRY, 5, column), 1.0f);
  }

  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SCENE_11_EXIT_HOVER);
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHEAST));
  Click(SpotOf(kRoom, CMP_EXIT_13));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_13));
}

TEST_F(Scene11Test, TheHookLetGoEarlySpringsBackAndPulledAllTheWayBringsTheStairsDown) {
  EnterSettled(scene);
  OpenSpring();
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  EXPECT_EQ(profile->GetSceneState(11)->map_minigame[0], 1);
  EXPECT_TRUE(BitOf(11, cScene11::BIT_SPRING_SEEN));

  // The bare spring end bounces.
  Posted().clear();
  PostClick(EV_SCENE_11_SPRING_CLICK, kZoom, CMP_SPRING_END_SPOT);
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_BOUNCE);
  EXPECT_STREQ(MessageText(), L"It bounces");
  RunFor(0.8);
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_REST);

  Hold(ITEM_HOOK);
  PostClick(EV_SCENE_11_SPRING_CLICK, kZoom, CMP_SPRING_END_SPOT);
  Drop();
  EXPECT_TRUE(BitOf(11, cScene11::BIT_HOOK_ON));
  EXPECT_TRUE(Shown(kZoom, CMP_HOOK));
  EXPECT_TRUE(Enabled(kZoom, CMP_HOOK));
  EXPECT_FALSE(Enabled(kZoom, CMP_SPRING_END_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_HOOK_SEEN));

  // Pulled for a second, then let go: it springs back.
  Vec2 pointer(0.0f, 0.28f);
  PullFor(1.0, 2, &pointer);
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_PULLING);
  EXPECT_GT(scene.GetPullStrength(), 0.9f);
  Posted().clear();
  Step();  // a frame without the button on the hook
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_RETURNING);
  EXPECT_STREQ(MessageText(), L"Let go");
  // Holding again while it returns grabs nothing.
  PullFor(0.3, 2, &pointer);
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_RETURNING);
  RunFor(2.5);
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_REST);

  // Held still, the pull stops but is not lost.
  pointer = Vec2(0.0f, 0.28f);
  PullFor(0.5, 2, &pointer);
  PullFor(0.5, 0, &pointer);
  EXPECT_EQ(scene.GetSpringState(), cScene11::SPRING_PULLING);
  EXPECT_FLOAT_EQ(scene.GetPullStrength(), 0.0f);

  // Pulled on to the end.
  Posted().clear();
  PullFor(2.3, 2, &pointer);
  EXPECT_TRUE(BitOf(11, cScene11::BIT_STRETCHED));
  EXPECT_EQ(profile->GetSceneState(11)->map_minigame[0], 0);
  EXPECT_FALSE(Enabled(kZoom, CMP_HOOK));
  EXPECT_FALSE(Shown(kZoom, CMP_SPRING_LOW));
  EXPECT_FALSE(Enabled(kRoom, CMP_SPRING_SPOT));
  EXPECT_FALSE(Enabled(kRoom, CMP_RAISED_STAIRS));
  EXPECT_TRUE(Shown(kRoom, CMP_SPRING_SEEN));

  // The close-up closes itself; the stairs come down, then the radio line.
  RunFor(0.4);
  ASSERT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  gui->HideMenu(kZoom);
  EXPECT_TRUE(Shown(kRoom, CMP_STAIRS));
  EXPECT_FALSE(Enabled(kRoom, CMP_STAIRS));
  RunFor(1.3);
  EXPECT_TRUE(Enabled(kRoom, CMP_STAIRS));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  RunFor(0.5);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_TRUE(BitOf(11, cScene11::BIT_RADIO_STAIRS));

  Posted().clear();
  Click(SpotOf(kRoom, CMP_STAIRS));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_12));
}

TEST_F(Scene11Test, ARevisitFindsThePassageDryAndTheStairsDown) {
  for (int bit : {cScene11::BIT_MOPPED, cScene11::BIT_HOOK_ON, cScene11::BIT_STRETCHED}) SetBitOf(11, bit);
  Posted().clear();
  EnterSettled(scene);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);  // not played before: it comes now, once
  EXPECT_FALSE(Shown(kRoom, CMP_WET));
  EXPECT_TRUE(Shown(kRoom, CMP_DRY));
  EXPECT_FALSE(Enabled(kRoom, CMP_PUDDLE));
  for (int bubble = CMP_BUBBLE_0; bubble <= CMP_BUBBLE_0 + 6; ++bubble) EXPECT_FALSE(Shown(kRoom, bubble));
  cAnimatedWindowUV2* stairs = Component(kRoom, CMP_STAIRS)->AsAnimatedWindowUV2();
  EXPECT_TRUE(stairs->IsVisible());
  EXPECT_TRUE(stairs->IsEnabled());
  EXPECT_EQ(stairs->GetSequence().size(), 1u);
  EXPECT_FALSE(Enabled(kRoom, CMP_SPRING_SPOT));
  EXPECT_FALSE(Shown(kZoom, CMP_SPRING_END));
  Leave();
  Posted().clear();
  EnterSettled(scene);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

// The mosaic part is taken anywhere in its rectangle, not only on its
// picture's opaque pixels.
TEST_F(Scene11Test, TheMosaicPartIsTakenInItsRectangle) {
  WriteSeeThroughPicture(folder.File("data/scene11/mosaicpart.png"));
  EnterSettled(scene);
  Posted().clear();
  Click(Vec2(0.2253f, -0.0208f));  // near a corner of the rectangle
  ASSERT_EQ(Count(EV_TAKE_ITEM), 1);
  EXPECT_EQ(static_cast<iGUIComponent*>(Last(EV_TAKE_ITEM)->data), Component(kRoom, ITEM_MOSAIC_PART));
}

TEST_F(Scene11Test, HintsFollowTheMopTheHookAndTheMosaicPart) {
  EnterSettled(scene);
  struct Case {
    std::vector<int> found, used;
    std::vector<int> bits;
    bool zoomOpen;
    float x;  // 0: null data
  };
  const Case cases[] = {
      {{ITEM_MOP}, {}, {}, false, 0.2924f},
      {{ITEM_MOP, ITEM_HOOK}, {ITEM_MOP}, {}, false, -0.2203f},
      {{ITEM_MOP, ITEM_HOOK}, {ITEM_MOP}, {}, true, -0.0008f},
      {{ITEM_MOP, ITEM_HOOK}, {ITEM_MOP, ITEM_HOOK}, {}, true, -0.0023f},
      {{ITEM_MOP, ITEM_HOOK}, {ITEM_MOP, ITEM_HOOK}, {2}, false, 0.2654f},
      {{ITEM_MOP, ITEM_HOOK, ITEM_MOSAIC_PART}, {ITEM_MOP, ITEM_HOOK}, {2}, false, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    profile->GetSceneState(11)->bits = 0;
    for (int b : c.bits) SetBitOf(11, b);
    if (c.zoomOpen)
      gui->ShowMenu(kZoom);
    else
      gui->HideMenu(kZoom);
    ExpectHint(AskHint(&scene), EV_HINT_ANSWER, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }

  int answer[2] = {-1, -1};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 11);
  EXPECT_EQ(answer[1], 2);
  scene.OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
  EXPECT_NE(log.Text().find("605"), std::string::npos);
}

}  // namespace
