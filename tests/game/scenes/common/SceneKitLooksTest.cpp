// The kit's per-row looks: a menu's sprite layer, a sparkle's own keep rule,
// a close-up frame's own ornaments, a sound loaded strictly under a second
// id, and the clip a room plays in a window of its own.
#include <gtest/gtest.h>

#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cWindow.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneTweens.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/state/cDialogFrameDesc.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

namespace {

enum : int { kRoom = 990400, kZoom = 990401, kCart = 990499, EV_HOVER_DOOR = 990410, EV_CLICK_DOOR = 990411 };

// Flags not named here stay false; the frame test checks one of those as well.
constexpr cFrameLook kOwnFrame{.centerY = 330, .decorUpper = true, .decorTopLeft = true, .title = true};

// Rows belong to the last menu row above them, which is why id 1 can stand in both menus. The
// first menu names group 1000 and the second none, so their pictures show whether the layer is
// carried over. The two sparkles differ in their keep rule: the first sets 0, which must count as
// a value of its own, and the second leaves it to the scene's sparkle values.
constexpr cBuildRow kRows[] = {
    cMenuRow{.menu = kRoom, .group = 1000},
    cPictureRow{.id = 1, .picture = L"a.png", .at = At(0.0f, 0.0f)},
    cSparkleRow{.window = 2, .target = 1, .at = {0.0f, 0.0f}, .keepWhile = 0},
    cSparkleRow{.window = 3, .target = 1, .at = {0.0f, 0.0f}},
    // A door whose shut picture gives way to the open one under the pointer.
    cPictureRow{.id = 4, .picture = L"a.png", .at = At(0.3f, 0.3f)},
    cPictureRow{.id = 5, .picture = L"a.png", .at = At(0.3f, 0.3f), .flags = kHidden},
    cDoorRow{.id = 6, .hit = {0.3f, 0.3f, 0.5f, 0.1f}, .hover = EV_HOVER_DOOR, .click = EV_CLICK_DOOR,
             .pictures = {5, -1, -1}, .closed = 4, .gotoEvent = 110064},
    cMenuRow{kZoom},
    cPictureRow{.id = 1, .picture = L"a.png", .at = At(0.0f, 0.0f)},
    cFrameRow{.width = 300, .height = 200, .look = &kOwnFrame},
};

// Both ids play 101.ogg: the first names no file, the second names that one and asks for the
// strict load.
constexpr cSceneSound kSounds[] = {{101}, {102, L"101.ogg", true}};

constexpr cSceneValues kValues{
    .scene = 98,
    .location = 98,
    .mainMenu = kRoom,
    .folder = L"data/looks/",
    .hasTexts = false,
    .sounds = kSounds,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .rows = kRows,
};

class cLooksScene : public cSceneCartridge {
 public:
  cLooksScene() : cSceneCartridge(kValues) {}
};

// The listener is a plain function without a test object to write to, so what it catches lies in
// globals. They hold copies, which can be read after the post is over.
std::vector<cSparkleDesc> g_sparkles;
std::vector<cDialogFrameDesc> g_frames;
void Catch(int id, void* data, int) {
  // The event id alone tells what the untyped pointer points to, so each cast stands behind its
  // own id.
  if (id == EV_ADD_SPARKLE && data) g_sparkles.push_back(*static_cast<cSparkleDesc*>(data));
  if (id == EV_BUILD_DIALOG_FRAME && data) g_frames.push_back(*static_cast<cDialogFrameDesc*>(data));
}

class SceneKitLooksTest : public SceneFixture {
 protected:
  // The lists are emptied for each test, and the listener is in place before a test adds its
  // scene, because the sparkles and the frame are posted while the scene is being added.
  void SetUp() override {
    SceneFixture::SetUp();
    g_sparkles.clear();
    g_frames.clear();
    cEventManager::GetInstance().AddListener(&Catch);
  }
  // The cartridges go first, while the listener and the base fixture's setup still stand. A test's
  // scene is a local that is gone by now, so the tests that add one take it out themselves with
  // Remove.
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&Catch);
    SceneFixture::TearDown();
  }
};

TEST_F(SceneKitLooksTest, RowsTakeTheirMenusLayerTheirOwnKeepRuleAndTheirOwnFrame) {
  cLooksScene scene;
  cCartridgeManager::GetInstance().Add(&scene, kCart);
  EXPECT_EQ(Component(kRoom, 1)->AsWindow()->GetSprite().layer, 1000);
  EXPECT_EQ(Component(kZoom, 1)->AsWindow()->GetSprite().layer, 0);  // a new menu starts at layer 0 again

  // Caught in the order of the rows: window 2 first, then window 3.
  ASSERT_EQ(g_sparkles.size(), 2u);
  EXPECT_EQ(g_sparkles[0].keepWhile, 0);
  EXPECT_EQ(g_sparkles[1].keepWhile, 1);  // the scene's look

  ASSERT_EQ(g_frames.size(), 1u);
  EXPECT_EQ(g_frames[0].menuId, kZoom);
  EXPECT_EQ(g_frames[0].centerY, 330);
  EXPECT_TRUE(g_frames[0].decorUpper);
  EXPECT_TRUE(g_frames[0].decorTopLeft);
  EXPECT_TRUE(g_frames[0].title);
  // Left out of kOwnFrame.
  EXPECT_FALSE(g_frames[0].decorBottomRight);
  cCartridgeManager::GetInstance().Remove(kCart);
}

TEST_F(SceneKitLooksTest, ADoorHidesItsShutPictureWhileItShowsOpen) {
  cLooksScene scene;
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cartridges.Add(&scene, kCart);
  cartridges.Activate(kCart);
  // Handed straight to the scene, without the event queue. Picture 5 is the open door and starts
  // hidden; picture 4 is the shut one.
  scene.OnEvent(EV_HOVER_DOOR, nullptr, -1);
  EXPECT_TRUE(Component(kRoom, 5)->IsVisible());
  EXPECT_FALSE(Component(kRoom, 4)->IsVisible());
  // No event tells the door that the pointer has left. Update swaps the pictures back when the
  // frame has no hover, so the log is emptied before it runs.
  cEventManager::GetInstance().ClearFrameLog();
  scene.Update();  // a frame without the hover
  EXPECT_FALSE(Component(kRoom, 5)->IsVisible());
  EXPECT_TRUE(Component(kRoom, 4)->IsVisible());
  cartridges.Remove(kCart);
}

TEST_F(SceneKitLooksTest, AFileLoadedStrictlyUnderASecondIdPlaysAsASoundOfItsOwn) {
  REQUIRE_TOOL("sox");
  std::filesystem::create_directories(folder.File("data/looks"));
  ASSERT_FALSE(testsupport::MakeTone(folder.File("data/looks"), "101.ogg", 1.0, 22050, 1, 0.5).empty());
  cSoundEngine& sound = cSoundEngine::GetInstance();
  // The engine is up and the file written before the scene is added, since Add alone must make
  // both ids playable.
  sound.Init(1);
  cLooksScene scene;
  cCartridgeManager::GetInstance().Add(&scene, kCart);
  sound.PlaySound(101, 1.0f, 0.0f, 0.0f, 0, false);
  sound.PlaySound(102, 1.0f, 0.0f, 0.0f, 0, false);
  EXPECT_TRUE(sound.IsSoundPlaying(101));
  EXPECT_TRUE(sound.IsSoundPlaying(102));
  // Both are playing at this point, so if 102 were only another name for 101, this stop would
  // silence it too.
  sound.StopSound(101, 0.0f);
  EXPECT_TRUE(sound.IsSoundPlaying(102));
  cCartridgeManager::GetInstance().Remove(kCart);
  cSoundEngine::DestroyInstance();
}

// A crackle that follows what shows: started while something shows,
// stopped when nothing does, started again when something shows again.
TEST_F(SceneKitLooksTest, ASoundWhileShownFollowsWhatTheRoomShows) {
  REQUIRE_TOOL("sox");
  std::filesystem::create_directories(folder.File("data/looks"));
  ASSERT_FALSE(testsupport::MakeTone(folder.File("data/looks"), "101.ogg", 1.0, 22050, 1, 0.5).empty());
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.Init(1);
  cLooksScene scene;
  cCartridgeManager::GetInstance().Add(&scene, kCart);
  // Nothing has been started yet, so this call has nothing to stop and must leave the sound
  // silent.
  SoundWhileShown(101, false, kRoom, 1.0f, 0.25f);
  EXPECT_FALSE(sound.IsSoundPlaying(101));
  // Asked twice in the same state, as a call made every frame would; the sound must still be
  // playing afterwards.
  SoundWhileShown(101, true, kRoom, 1.0f, 0.25f);
  SoundWhileShown(101, true, kRoom, 1.0f, 0.25f);
  EXPECT_TRUE(sound.IsSoundPlaying(101));
  // No frame runs between this call and the check, so the stop has to take effect at once.
  SoundWhileShown(101, false, kRoom, 1.0f, 0.25f);
  EXPECT_FALSE(sound.IsSoundPlaying(101));
  SoundWhileShown(101, true, kRoom, 1.0f, 0.25f);
  EXPECT_TRUE(sound.IsSoundPlaying(101));
  cCartridgeManager::GetInstance().Remove(kCart);
  cSoundEngine::DestroyInstance();
}

TEST_F(SceneKitLooksTest, ARoomsClipOpensIntoItsWindowAndAMissingOneLeavesABlankWindow) {
  // No scene is needed here: a bare menu takes the windows and a local texture list serves the
  // clip.
  gui->CreateMenu(kRoom);
  cTextureList textures;
  cSceneVideo video;
  {
    testsupport::LogCapture quiet;  // the missing clip is logged
    EXPECT_FALSE(video.Open(textures, L"data/looks/none.ogg", L"cutscene0"));
  }
  EXPECT_FALSE(video.IsOpen());
  // After a failed Open there is still a window, with no width and no opacity, so a caller gets a
  // component under its id either way.
  cWindow* blank = video.AddWindow(kRoom, 1, 1000, 0.5f);
  ASSERT_NE(blank, nullptr);
  EXPECT_FLOAT_EQ(blank->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(blank->GetSize()->x, 0.0f);
  video.Play();  // nothing to play: harmless
  video.Close();

  // Asked for only now, so the part about the missing clip is checked without ffmpeg too.
  REQUIRE_TOOL("ffmpeg");
  std::filesystem::create_directories(folder.File("data/looks"));
  ASSERT_FALSE(testsupport::MakeClip(folder.File("data/looks"), "anim.ogg", 64, 32, 10, 0.5, false).empty());
  // The same object is opened again after its Close, with a new texture name and, below, a new
  // window id, as the blank window still holds id 1.
  ASSERT_TRUE(video.Open(textures, L"data/looks/anim.ogg", L"cutscene1"));
  cWindow* window = video.AddWindow(kRoom, 2, 1000, 0.5f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSprite().layer, 1000);
  // 64 and 32 are powers of two already, so rounding changes nothing and the window is half the
  // clip's size, by the 0.5 given to AddWindow.
  const Vec2 full = PixelsToWorldSize(64, 32);  // the target is the clip's size rounded up to powers of two
  EXPECT_NEAR(window->GetSize()->x, full.x * 0.5f, 1e-5f);
  EXPECT_NEAR(window->GetSize()->y, full.y * 0.5f, 1e-5f);
  video.Play();
  video.Update();
  video.Close();
  EXPECT_FALSE(video.IsOpen());
  // The clip is closed before the list it was opened with lets its textures go.
  textures.ReleaseAll();
}

}  // namespace
