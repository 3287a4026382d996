// The game's mouse pointer on the real GUI manager over a started graphics
// device of the recording backend: hover events from a hotspot pick its
// shape, frames run in the framework's order (input routing, the
// cartridge's update, the GUI's update, the cursor layer's update).
#include "game/frontend/cCustomMouseCartridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/iScreenMetrics.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/state/cInventoryObject.h"
#include "game/state/iInterfaceCartridge.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Cursor.h"
#include "platform/window/CursorFile.h"
#include "platform/window/Window.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kHotspotMenu = 500;
constexpr int kSizePicture = 32;  // the pictures that give a shape its size
constexpr int kOtherPicture = 16;

// The pictures a shape takes its size from; every other cursor picture is smaller.
const std::vector<std::string> kSizePictures = {"south0", "north0",   "zoom0",      "hand1",     "east0",
                                                "west0",  "hand0",    "gears0",     "hand0_v2",  "northwest0",
                                                "northeast0", "hand0_v2_close", "cursor_idle"};
const std::vector<std::string> kOtherPictures = {
    "south1", "south2", "north1", "north2", "west1",      "west2",      "northwest1", "northwest2",
    "east1",  "east2",  "northeast1", "northeast2", "zoom1", "zoom2", "gears1", "gears2"};
const std::vector<std::string> kCursorFiles = {"north", "south",  "west", "east",        "northwest", "northeast",
                                               "zoom",  "gears",  "hand", "finger",      "fingerclose", "zoomflip"};

cCustomMouseCartridge* gCursor = nullptr;
void Forward(int id, void* data, int desc) {
  if (gCursor != nullptr) gCursor->OnEvent(id, data, desc);
}

class CursorTest : public testsupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    plat::SetDataRoot(folder.WFile("data"));
    std::filesystem::create_directories(folder.File("data/common"));
    for (const std::string& name : kSizePictures) Picture(name, kSizePicture);
    for (const std::string& name : kOtherPictures) Picture(name, kOtherPicture);
    for (const std::string& name : kCursorFiles) CursorFile(name);
    plat::SetClock(&clock);
    cEventManager::GetInstance().AddListener(&Forward);
  }

  void TearDown() override {
    gCursor = nullptr;
    g_heldInventoryObject = nullptr;
    cEventManager::GetInstance().RemoveListener(&Forward);
    cGUIManager::ResetInstance();
    cGUIMenu::ClearChannelFilter();
    cEventManager::GetInstance().Clear();
    plat::SetClock(nullptr);
    plat::SetDataRoot(L"");
    RenderFixture::TearDown();
  }

  // Starts the device (a wide display or a 4:3 one), loads the cursor and
  // shows one hotspot over the whole screen without a hover event.
  void Begin(bool wide = false) {
    if (wide) {
      Desktop(1366, 768);
      Modes({{1024, 768}, {1366, 768}});
    } else {
      Desktop(1920, 1080);
      Modes({{1024, 768}});
    }
    Start(false);
    cGUIManager::ResetInstance();
    gui = cGUIManager::GetInstance();
    {
      testsupport::LogCapture log;  // the side bar's JPEG is not made here
      cursor.Load();
    }
    gCursor = &cursor;
    gui->CreateMenu(kHotspotMenu);
    cWindow* hotspot = gui->AddWindow(kHotspotMenu);
    hotspot->Create(1, 1, GetNullTexture(), Vec2(-3, 3), Vec2(6, 6));
    gui->ShowMenu(kHotspotMenu);
    Mouse(300, 200);
  }

  void CheckSideBars(bool wide);

  void Picture(const std::string& name, int side) {
    std::vector<uint32_t> pixels(size_t(side) * size_t(side), 0xFF806040u);
    ASSERT_TRUE(plat::WritePng(folder.File("data/common/" + name + ".png"), pixels.data(), side, side));
  }
  void CursorFile(const std::string& name) {
    plat::CursorPicture picture;
    picture.width = picture.height = 32;
    picture.hotX = picture.hotY = 16;
    picture.pixels.assign(32 * 32, 0xFF000000u);
    const std::vector<uint8_t> bytes = plat::WriteCursorFile(picture);
    testsupport::WriteFileBytes(folder.File("data/common/" + name + ".cur"), std::string(bytes.begin(), bytes.end()));
  }

  // The hover event the pointer finds under it from now on (-1: none).
  void Hover(int event) { gui->GetMenu(kHotspotMenu)->GetComponent(1)->SetHoverEvent(event); }
  static void Mouse(int x, int y) {
    static_cast<plat::cScriptedWindowSystem&>(plat::GetWindowSystem()).SetCursorClientPos(x, y);
  }
  static void Post(int id, int desc = -1, void* data = nullptr) {
    cEventManager::GetInstance().PostEvent(id, data, desc);
  }

  // One frame in the framework's order.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1.0 / 60.0);
      Vec2 mouse;
      GetMouseWorldPos(&mouse);
      gui->OnHover(mouse.x, mouse.y);
      cursor.Update();
      gui->Update();
      gui->GetMenu(MENU_CURSOR)->Update();
    }
  }

  iGUIComponent* Idle() { return cursor.GetSprite(cCustomMouseCartridge::kIdleSprite); }
  cAnimatedWindow* Animated() {
    return cursor.GetSprite(cCustomMouseCartridge::kAnimatedSprite)->AsAnimatedWindow();
  }
  static std::wstring Common(const char* name) { return L"data/common/" + plat::FromUtf8(name); }
  static std::wstring TextureName(const cTexture* texture) {
    return texture != nullptr && texture->GetFileName() != nullptr ? texture->GetFileName() : L"";
  }
  static std::wstring SystemCursorName() { return plat::CursorName(plat::GetCursor()); }
  static void ExpectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
  }

  testsupport::TempFolder folder;
  plat::cVirtualClock clock{1.0 / 60.0};
  cGUIManager* gui = nullptr;
  cCustomMouseCartridge cursor;
};

struct ShapeCase {
  int event;
  const char* cursorFile;
  int hardwareKind;
  int spriteKind;
  const char* firstFrame;
  int frames;
  const char* sizeFrom;
  int hotX, hotY;  // design pixels from the mouse to the sprite's centre, y up
};
// clang-format off
const ShapeCase kShapeCases[] = {
  {EV_CURSOR_SOUTH, "south.cur", 1, 0, "south0.png", 4, "south0.png", 0, 0},
  {EV_CURSOR_NORTH, "north.cur", 0, 1, "north1.png", 4, "north0.png", 0, 0},
  {EV_CURSOR_ZOOM_FLIPPED, "zoomflip.cur", 11, 11, "zoom0.png", 4, "zoom0.png", 8, -16},
  {EV_CURSOR_HAND_STATIC, "hand.cur", 12, 12, "hand1.png", 1, "hand1.png", 8, -21},
  {EV_CURSOR_EAST, "east.cur", 3, 3, "east0.png", 4, "east0.png", 0, 0},
  {EV_CURSOR_WEST, "west.cur", 2, 2, "west0.png", 4, "west0.png", 0, 0},
  {EV_CURSOR_ZOOM, "zoom.cur", 6, 4, "zoom0.png", 4, "zoom0.png", 8, -16},
  {EV_CURSOR_HAND, "hand.cur", 8, 5, "hand0.png", 2, "hand0.png", 8, -21},
  {EV_CURSOR_GEARS, "gears.cur", 7, 6, "gears0.png", 3, "gears0.png", 3, 1},
  {EV_CURSOR_FINGER, "finger.cur", 9, 7, "hand0_v2.png", 1, "hand0_v2.png", 13, -25},
  {EV_CURSOR_NORTHWEST, "northwest.cur", 4, 8, "northwest1.png", 4, "northwest0.png", 0, 0},
  {EV_CURSOR_NORTHEAST, "northeast.cur", 5, 9, "northeast1.png", 4, "northeast0.png", 0, 0},
  {EV_CURSOR_FINGER_PRESSED, "fingerclose.cur", 10, 10, "hand0_v2_close.png", 1, "hand0_v2_close.png", 13, -25},
};
// clang-format on

}  // namespace

TEST_F(CursorTest, LoadBuildsTheIdlePictureAndAHiddenAnimationAndHidesTheSystemPointer) {
  plat::ShowCursor(true);
  Begin();
  EXPECT_FALSE(plat::IsCursorShown());
  EXPECT_FALSE(gui->IsMenuShown(MENU_CURSOR));  // the framework draws it itself; it takes no input

  iGUIComponent* idle = Idle();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->GetGroup(), cCustomMouseCartridge::kGroup);
  EXPECT_EQ(TextureName(idle->AsWindow()->GetTexture()), Common("cursor_idle.png"));
  EXPECT_EQ(idle->AsWindow()->GetSprite().filter, 1);
  Vec2 size;
  PixelsToWorldSize(&size, kSizePicture, kSizePicture);
  ExpectNear(*idle->GetSize(), size);

  cAnimatedWindow* animated = Animated();
  ASSERT_NE(animated, nullptr);
  EXPECT_EQ(animated->GetGroup(), cCustomMouseCartridge::kAnimatedGroup);
  EXPECT_EQ(animated->GetAlpha(), 0.0f);
  EXPECT_EQ(animated->GetDuration(), 0.5f);
  EXPECT_EQ(cursor.GetCurrentSpriteId(), cCustomMouseCartridge::kIdleSprite);
  // Only the idle picture is decoded now; a shape waits for its first show.
  EXPECT_FALSE(FindTexture(Common("cursor_idle.png").c_str())->IsDecodePending());
  EXPECT_TRUE(FindTexture(Common("south0.png").c_str())->IsDecodePending());

  // The idle picture's top-left corner follows the mouse.
  Mouse(400, 300);
  Frame();
  Vec2 mouse;
  GetMouseWorldPos(&mouse);
  ExpectNear(*idle->GetPosition(), mouse);
  EXPECT_EQ(idle->GetEffectiveAlpha(), 1.0f);
}

TEST_F(CursorTest, EachHoverEventSetsItsShapeItsSystemPointerAndItsHotspot) {
  Begin();
  Mouse(500, 400);
  Vec2 mouse;
  GetMouseWorldPos(&mouse);
  for (const ShapeCase& c : kShapeCases) {
    SCOPED_TRACE(c.event);
    Post(EV_CURSOR_DEFAULT);
    Frame(2);
    Hover(c.event);
    Frame();

    EXPECT_EQ(cursor.GetCurrentSpriteId(), cCustomMouseCartridge::kAnimatedSprite);
    EXPECT_EQ(cursor.GetSpriteKind(), c.spriteKind);
    EXPECT_EQ(cursor.GetLastHardwareCursor(), c.hardwareKind);
    EXPECT_EQ(SystemCursorName(), Common(c.cursorFile));
    cAnimatedWindow* animated = Animated();
    EXPECT_EQ(animated->GetFrameCount(), c.frames);
    EXPECT_EQ(TextureName(animated->GetCurrentTexture()), Common(c.firstFrame));
    EXPECT_EQ(animated->GetAlpha(), 1.0f);
    EXPECT_EQ(Idle()->GetAlpha(), 0.0f);

    Vec2 size, offset, centre;
    FindTexture(Common(c.sizeFrom).c_str())->GetWorldSize(&size);
    ExpectNear(*animated->GetSize(), size);
    PixelsToWorldSize(&offset, c.hotX, c.hotY);
    ExpectNear(*animated->GetCenter(&centre), Vec2(mouse.x + offset.x, mouse.y + offset.y));
    Hover(-1);
  }
}

TEST_F(CursorTest, AShapeRunsOnWhileHoveredAndTheIdlePictureReturnsInTheSecondFrameWithout) {
  Begin();
  Hover(EV_CURSOR_HAND);
  Frame(20);  // a third of a second: the two-frame hand is in its second picture
  cAnimatedWindow* animated = Animated();
  EXPECT_EQ(TextureName(animated->GetCurrentTexture()), Common("hand1.png"));
  EXPECT_EQ(animated->GetInputChannel(), cCustomMouseCartridge::kShapeHeld);

  // Another hotspot sets its pictures up in the same frame.
  Hover(EV_CURSOR_ZOOM);
  Frame();
  EXPECT_EQ(cursor.GetSpriteKind(), 4);
  EXPECT_EQ(animated->GetFrameCount(), 4);
  EXPECT_EQ(TextureName(animated->GetCurrentTexture()).rfind(L"data/common/zoom", 0), 0u);

  // Off the hotspot: still drawn in the first frame, idle in the second.
  Hover(-1);
  Frame();
  EXPECT_EQ(cursor.GetCurrentSpriteId(), cCustomMouseCartridge::kAnimatedSprite);
  EXPECT_EQ(animated->GetInputChannel(), cCustomMouseCartridge::kShapeLastFrame);
  EXPECT_EQ(animated->GetAlpha(), 1.0f);
  Frame();
  EXPECT_EQ(cursor.GetCurrentSpriteId(), cCustomMouseCartridge::kIdleSprite);
  EXPECT_EQ(animated->GetInputChannel(), cCustomMouseCartridge::kShapeGone);
  EXPECT_EQ(animated->GetAlpha(), 0.0f);
  EXPECT_EQ(Idle()->GetAlpha(), 1.0f);
}

TEST_F(CursorTest, WhileAnItemIsHeldHoveringChangesNothingAndThePictureGoesAndComesBack) {
  Begin();
  cInventoryObject key;
  cInventoryObject*& held = g_heldInventoryObject;

  // The interface's pick-up: idle at once, transparent, the object on the pointer.
  Post(EV_CURSOR_DEFAULT);
  Post(EV_SET_CURSOR_OPACITY_B, 0);
  held = &key;
  Post(EV_HOLD_ITEM, -1, &key);
  Hover(EV_CURSOR_HAND);
  Frame(3);
  EXPECT_EQ(cursor.GetCurrentSpriteId(), cCustomMouseCartridge::kIdleSprite);
  EXPECT_EQ(Idle()->GetAlpha(), 0.0f);
  EXPECT_EQ(Animated()->GetAlpha(), 0.0f);

  // Used or refused: the idle picture shows again after the next tween update.
  held = nullptr;
  Post(EV_HELD_ITEM_USED);
  Hover(-1);
  Frame();
  EXPECT_EQ(Idle()->GetAlpha(), 1.0f);

  Post(EV_CURSOR_DEFAULT);
  Post(EV_SET_CURSOR_OPACITY_B, 0);
  held = &key;
  Post(EV_HOLD_ITEM, -1, &key);
  Frame();
  EXPECT_EQ(Idle()->GetAlpha(), 0.0f);
  Post(EV_HELD_ITEM_REJECTED);
  Frame();
  EXPECT_EQ(Idle()->GetAlpha(), 1.0f);
}

TEST_F(CursorTest, OpacityEventsApplyToTheCurrentPictureAtOnce) {
  Begin();
  Post(EV_SET_CURSOR_OPACITY, 20);
  EXPECT_FLOAT_EQ(Idle()->GetAlpha(), 0.2f);
  Post(EV_RESTORE_CURSOR_OPACITY);
  EXPECT_FLOAT_EQ(Idle()->GetAlpha(), 1.0f);

  Hover(EV_CURSOR_NORTH);
  Frame();
  Post(EV_SET_CURSOR_OPACITY_B, 45);
  EXPECT_FLOAT_EQ(Animated()->GetAlpha(), 0.45f);
  EXPECT_FLOAT_EQ(Idle()->GetAlpha(), 0.0f);
  Post(EV_SET_CURSOR_OPACITY, 250);  // out of range: fully opaque, no more
  EXPECT_FLOAT_EQ(Animated()->GetAlpha(), 1.0f);

  // The loading screen hides and shows the idle picture.
  Post(EV_HIDE_CURSOR_SPRITE);
  EXPECT_FALSE(Idle()->IsVisible());
  Post(EV_SHOW_CURSOR_SPRITE);
  EXPECT_TRUE(Idle()->IsVisible());
}

TEST_F(CursorTest, WithTheSystemPointerChosenShapesShowTheirCursorFilesAndTheArrowWhenIdle) {
  Begin();
  Post(EV_SYSTEM_CURSOR_ON);
  EXPECT_TRUE(cursor.IsSystemCursorForced());
  EXPECT_TRUE(plat::IsCursorShown());
  EXPECT_EQ(Idle()->GetEffectiveAlpha(), 0.0f);

  Hover(EV_CURSOR_NORTH);
  Frame();
  EXPECT_EQ(SystemCursorName(), Common("north.cur"));
  EXPECT_EQ(Animated()->GetEffectiveAlpha(), 0.0f);  // only the system pointer shows
  Hover(-1);
  Frame();
  EXPECT_EQ(SystemCursorName(), Common("north.cur"));
  Frame();
  EXPECT_EQ(plat::GetCursor(), plat::ArrowCursor());
  EXPECT_TRUE(plat::IsCursorShown());

  Post(EV_CUSTOM_CURSOR_ON);
  Frame();
  EXPECT_FALSE(cursor.IsSystemCursorForced());
  EXPECT_FALSE(plat::IsCursorShown());
  EXPECT_EQ(Idle()->GetEffectiveAlpha(), 1.0f);
}

// A cursor file that is missing, cut short or holds a damaged PNG picture
// is named in the log, and the pointer stays as it was.
TEST_F(CursorTest, ACursorFileThatCannotBeReadIsNamedAndLeavesThePointerAsItWas) {
  Begin();
  // One picture entry that points at a PNG whose data is damaged.
  std::string damagedPng("\0\0\2\0\1\0" "\x20\x20\0\0\x10\0\x10\0", 14);
  const std::string png = "\x89PNG\r\n\x1a\n damaged";
  for (uint32_t v : {uint32_t(png.size()), 22u}) {
    for (int b = 0; b < 4; ++b) damagedPng += static_cast<char>((v >> (8 * b)) & 0xFF);
  }
  damagedPng += png;
  const std::string whole = testsupport::ReadFileBytes(folder.File("data/common/finger.cur"));
  const struct {
    const char* file;
    int hover;
    int kind;
    std::string bytes;  // empty: the file is missing
  } cases[] = {
      {"zoom.cur", EV_CURSOR_ZOOM, 6, ""},
      {"gears.cur", EV_CURSOR_GEARS, 7, damagedPng},
      {"finger.cur", EV_CURSOR_FINGER, 9, whole.substr(0, 30)},
  };
  Post(EV_SYSTEM_CURSOR_ON);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.File(std::string("data/common/") + c.file);
    if (c.bytes.empty()) {
      std::filesystem::remove(path);
    } else {
      testsupport::WriteFileBytes(path, c.bytes);
    }
    Hover(EV_CURSOR_WEST);
    Frame();
    ASSERT_EQ(SystemCursorName(), Common("west.cur"));

    testsupport::LogCapture log;
    Hover(c.hover);
    Frame();
    EXPECT_TRUE(log.HasErrors());
    EXPECT_NE(log.Text().find("--->Data file: data/common/" + std::string(c.file)), std::string::npos) << log.Text();
    EXPECT_EQ(SystemCursorName(), Common("west.cur"));
    EXPECT_EQ(cursor.GetHardwareCursorHandle(c.kind), nullptr);
  }
  EXPECT_EQ(cursor.GetSpriteKind(), 7);  // the picture still changes

  // The arrow comes from the system and never fails.
  Hover(-1);
  Frame(2);
  EXPECT_EQ(plat::GetCursor(), plat::ArrowCursor());
}

TEST_F(CursorTest, EachCursorFileIsReadOnceAndItsCursorKeptThroughAnyNumberOfChanges) {
  Begin();
  Post(EV_SYSTEM_CURSOR_ON);
  Hover(EV_CURSOR_NORTH);
  Frame();
  Hover(EV_CURSOR_SOUTH);
  Frame();
  const plat::cCursor* north = cursor.GetHardwareCursorHandle(0);
  const plat::cCursor* south = cursor.GetHardwareCursorHandle(1);
  ASSERT_NE(north, nullptr);
  ASSERT_NE(south, nullptr);

  // With the files gone the kept cursors still serve every change.
  std::filesystem::remove(folder.File("data/common/north.cur"));
  std::filesystem::remove(folder.File("data/common/south.cur"));
  testsupport::LogCapture log;
  for (int i = 0; i < 50; ++i) {
    Hover(i % 2 == 0 ? EV_CURSOR_NORTH : EV_CURSOR_SOUTH);
    Frame();
    EXPECT_EQ(plat::GetCursor(), i % 2 == 0 ? north : south);
  }
  EXPECT_FALSE(log.HasErrors());
  EXPECT_EQ(cursor.GetHardwareCursorHandle(0), north);
  EXPECT_EQ(cursor.GetHardwareCursorHandle(1), south);
  // The two hand kinds share one file and one cursor.
  cursor.SetHardwareCursor(8);
  cursor.SetHardwareCursor(12);
  EXPECT_EQ(cursor.GetHardwareCursorHandle(8), cursor.GetHardwareCursorHandle(12));
}

TEST_F(CursorTest, SettingTheSameKindAgainOrAnUnknownKindKeepsTheLastCursor) {
  Begin();
  cursor.SetHardwareCursor(3);
  plat::ClearRecordedCursorChanges();
  cursor.SetHardwareCursor(3);
  EXPECT_TRUE(plat::RecordedCursorChanges().empty());
  cursor.SetHardwareCursor(-1);
  cursor.SetHardwareCursor(99);  // not a kind: the cursor loaded last again
  EXPECT_EQ(cursor.GetLastHardwareCursor(), 99);
  EXPECT_EQ(plat::GetCursor(), plat::ArrowCursor());
}

TEST_F(CursorTest, TheSystemPointerShowsAboveThePlayAreaAndHidesInside) {
  Begin();
  plat::SetCursor(plat::ArrowCursor());
  plat::ClearRecordedCursorChanges();
  Mouse(200, -6);  // over the window's title bar
  Frame();
  EXPECT_TRUE(cursor.IsSystemCursorShown());
  EXPECT_TRUE(plat::IsCursorShown());
  EXPECT_EQ(plat::GetCursor(), plat::ArrowCursor());
  EXPECT_EQ(Idle()->GetEffectiveAlpha(), 0.0f);
  Frame(3);  // one call per change, not per frame
  EXPECT_EQ(plat::RecordedCursorChanges().size(), 1u);

  // A shape asked for up there stays off the screen.
  Hover(EV_CURSOR_EAST);
  Frame();
  EXPECT_EQ(Animated()->GetEffectiveAlpha(), 0.0f);
  Hover(-1);
  Frame(2);

  Mouse(200, 0);  // the top row of the play area
  Frame();
  EXPECT_FALSE(cursor.IsSystemCursorShown());
  EXPECT_FALSE(plat::IsCursorShown());
  EXPECT_EQ(Idle()->GetEffectiveAlpha(), 1.0f);
}

TEST_F(CursorTest, TheSystemPointerChoiceMadeAboveThePlayAreaIsKept) {
  Begin();
  Mouse(200, -6);
  Frame();
  ASSERT_TRUE(plat::IsCursorShown());
  Post(EV_SYSTEM_CURSOR_ON);
  Mouse(200, 300);
  Frame();
  EXPECT_TRUE(cursor.IsSystemCursorForced());
  EXPECT_TRUE(plat::IsCursorShown());
  EXPECT_EQ(Idle()->GetEffectiveAlpha(), 0.0f);
}

TEST_F(CursorTest, RefreshPlacesThePointerAtOnce) {
  Begin();
  Mouse(700, 500);
  Post(EV_CURSOR_REFRESH);
  Vec2 mouse;
  GetMouseWorldPos(&mouse);
  ExpectNear(*Idle()->GetPosition(), mouse);
}

void CursorTest::CheckSideBars(bool wide) {
  Begin(wide);
  ASSERT_EQ(GetScreenMetrics().IsWidescreen(), wide);
  for (int id = 661; id <= 664; ++id) {
    iGUIComponent* bar = cursor.GetSprite(id);
    EXPECT_EQ(bar != nullptr, wide) << id;
    if (bar != nullptr) {
      EXPECT_EQ(bar->GetGroup(), cCustomMouseCartridge::kGroup) << id;
    }
  }
  if (!wide) return;
  Vec2 expected, uv;
  VirtualToWorld(&expected, -256, 0);
  ExpectNear(*cursor.GetSprite(661)->GetPosition(), expected);
  VirtualToWorld(&expected, 1024, 0);
  ExpectNear(*cursor.GetSprite(662)->GetPosition(), expected);
  cursor.GetSprite(662)->GetTexCoord(0, &uv);
  EXPECT_EQ(uv.x, 1.0f);  // mirrored
  VirtualToWorld(&expected, -128, 768);
  ExpectNear(*cursor.GetSprite(664)->GetPosition(), expected);
  D3DXVECTOR3 colour;
  cursor.GetSprite(663)->GetColor(&colour);
  EXPECT_EQ(colour.x + colour.y + colour.z, 0.0f);
}

TEST_F(CursorTest, AWideScreenGetsSideBars) { CheckSideBars(true); }
TEST_F(CursorTest, AFourByThreeScreenGetsNoSideBars) { CheckSideBars(false); }
