// Values that every registered scene holds, checked case by case against
// the tables they are written from: which timed sequences only block the
// pointer and which also dim it, the part of its picture each close-up's
// backdrop shows, the pick-up pictures a scene must load, the ornaments of
// each close-up's frame, the sparkles' alpha and size, the glow over each
// hidden-object entrance, the line a map query without its array logs and
// the hit rectangle of a victim's close-up. A scene that gains such a row
// gets a row here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/cCartridgeManager.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "engine/core/cTextTable.h"
#include "engine/render/cTextureList.h"
#include "game/state/ItemTables.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cDialogFrameDesc.h"
#include "game/state/cInventoryObjectManager.h"
#include "platform/system/Text.h"
#include "tests/game/scenes/RegisteredScenes.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

class SceneTablesTest : public SceneFixture {};

// ---------------------------------------------------------------- input locks

// How a timed sequence holds the input while it runs: not at all, by a
// block alone (the pointer stays bright), or by a block that also dims the
// pointer (the intros and the scripted scenes of the opening rooms).
enum class eLock { None, Block, Dim };

struct cLockCase {
  int scene;
  int row;  // the sequence's place in the scene's table
  eLock lock;
  const char* what;
};

constexpr cLockCase kLocks[] = {
    {0, 0, eLock::Dim, "the opening chain"},
    {0, 1, eLock::Dim, "the mask's eyes"},
    {0, 2, eLock::Dim, "the gear door"},
    {0, 3, eLock::None, "the handle's stops"},
    {0, 4, eLock::Dim, "the hammer"},
    {0, 5, eLock::None, "the rock's fall"},
    {1, 0, eLock::Block, "the lights' radio line"},
    {1, 1, eLock::Block, "the tips due"},
    {7, 0, eLock::Dim, "the intro"},
    {7, 1, eLock::None, "the scan"},
    {8, 0, eLock::Dim, "the screws"},
    {10, 0, eLock::Block, "the safe opening"},
    {10, 1, eLock::Block, "a wrong dial entry"},
    {10, 2, eLock::Block, "the door opening"},
    {12, 0, eLock::Block, "the tile placed"},
    {12, 1, eLock::Block, "a tile swap"},
    {12, 2, eLock::Block, "the compartment opening"},
    {16, 0, eLock::Dim, "the intro"},
    {18, 0, eLock::None, "the machine's boot"},
    {20, 0, eLock::None, "the drip"},
    {21, 0, eLock::None, "the machine's doors"},
    {21, 1, eLock::None, "the base opening"},
    {22, 0, eLock::Block, "the snakes in the close-up"},
    {22, 1, eLock::Block, "the snakes from the room"},
    {23, 0, eLock::None, "a turn left"},
    {23, 1, eLock::None, "a turn right"},
    {24, 0, eLock::Block, "the mosaic's completion"},
    {26, 0, eLock::Dim, "the padlock"},
    {27, 0, eLock::Dim, "the cutscene"},
    {27, 1, eLock::None, "the chain without a clip"},
    {30, 0, eLock::Dim, "the fire"},
    {32, 0, eLock::None, "the planting"},
    {33, 0, eLock::None, "the knob's turn"},
    {37, 0, eLock::None, "the knocks"},
    {37, 1, eLock::Block, "the cabinet opening"},
    {43, 0, eLock::Dim, "the dive"},
    {48, 0, eLock::None, "the key"},
    {49, 0, eLock::None, "the card"},
    {49, 1, eLock::None, "the slot's blink"},
    {49, 2, eLock::None, "the code accepted"},
    {49, 3, eLock::None, "the code refused"},
    {50, 0, eLock::None, "the key"},
    {52, 0, eLock::None, "the strikes"},
    {53, 0, eLock::None, "the door's slam"},
    {53, 1, eLock::None, "the lights back"},
    {62, 0, eLock::Block, "the cover's slide"},
    {62, 1, eLock::Block, "the solve"},
    {66, 0, eLock::Block, "the cartridge's insertion"},
    {66, 1, eLock::None, "the power show"},
    {66, 2, eLock::Block, "a weight taken"},
    {66, 3, eLock::Block, "a weight lifted"},
    {66, 4, eLock::Block, "a weight dropped"},
    {66, 5, eLock::Block, "a weight returned"},
    {66, 6, eLock::None, "the solved end"},
    {66, 7, eLock::None, "the skipped end"},
    {66, 8, eLock::Block, "the way back"},
    // The end's clip is kept whole: a visit left in the quarter second
    // before it would lose the puzzle's end.
    {69, 0, eLock::Dim, "the solved end"},
    {69, 1, eLock::Dim, "the skipped end"},
    {71, 0, eLock::Dim, "the way back after the solve"},
    {72, 0, eLock::Block, "the solve's shake"},
    {92, 0, eLock::None, "the crank"},
    {93, 0, eLock::None, "the ladder's rise"},
};

eLock LockOf(const cSequenceRow& row) {
  if (!row.lockInput) return eLock::None;
  return row.dimPointer ? eLock::Dim : eLock::Block;
}

TEST_F(SceneTablesTest, EverySequenceBlocksOrDimsThePointerAsItsSceneSays) {
  std::map<std::pair<int, int>, const cLockCase*> expected;
  for (const cLockCase& c : kLocks) expected[{c.scene, c.row}] = &c;
  std::set<std::pair<int, int>> seen;
  for (const cMade& made : MakeAllScenes()) {
    const cSceneValues& v = made.scene->GetValues();
    for (size_t k = 0; k < v.sequences.size(); ++k) {
      const std::pair<int, int> key(v.scene, int(k));
      const auto it = expected.find(key);
      if (it == expected.end()) {
        ADD_FAILURE() << made.name << " sequence " << k << " (first step " << v.sequences[k]->steps.front().event
                      << ") is not in the table";
        continue;
      }
      seen.insert(key);
      EXPECT_EQ(int(LockOf(*v.sequences[k])), int(it->second->lock)) << made.name << ": " << it->second->what;
    }
  }
  for (const cLockCase& c : kLocks)
    EXPECT_TRUE(seen.count({c.scene, c.row})) << "scene " << c.scene << " has no sequence " << c.row << ", " << c.what;
}

// ---------------------------------------------------------------- parts of pictures

// A window that shows a pixel rectangle of its picture: read against the
// whole picture (times the row's scale), it takes the rectangle's size
// about the centre it was placed on. The picture sizes are the data kit's.
struct cPartCase {
  int scene;
  int menu;
  int id;
  const char* picture;
  int width, height;  // of the picture
  std::array<int, 4> rect;
  int x, y;  // the design pixel it is centred on
  float scale = 1.0f;
};

constexpr cPartCase kParts[] = {
    {3, 103227, 0, "zoomback.jpg", 1024, 512, {172, 3, 851, 509}, 512, 330},
    {15, 116472, 10, "z_back.jpg", 1024, 512, {190, 0, 835, 512}, 512, 320},
    {16, 103251, 0, "zoomerbackwc.jpg", 512, 512, {0, 59, 512, 452}, 512, 330},
    {16, 103252, 0, "zoomerbacksaw.jpg", 512, 512, {0, 64, 512, 448}, 512, 330},
    {18, 103230, 0, "zoomerback.jpg", 1024, 512, {170, 0, 853, 512}, 512, 330},
    {22, 103222, 0, "zoomerback.jpg", 512, 512, {30, 65, 482, 447}, 512, 330},
    {22, 103222, 4, "zoomerback1.jpg", 512, 512, {30, 65, 482, 447}, 512, 330},
    {24, 103226, 0, "zoomerback.jpg", 1024, 512, {225, 102, 798, 410}, 512, 330},
    {28, 120067, 1000, "trunk0.jpg", 512, 512, {21, 0, 490, 512}, 510, 330},
    {28, 120067, 1003, "trunk6.jpg", 512, 512, {21, 0, 490, 512}, 510, 330},
    {32, 116526, 10, "z_back.jpg", 512, 512, {0, 57, 512, 447}, 512, 320},
    {34, 116702, 42, "z_back.jpg", 512, 512, {0, 65, 512, 447}, 512, 320},
    {34, 116703, 34, "v_back0.jpg", 512, 512, {0, 20, 512, 492}, 448, 320},
    {34, 116703, 35, "v_back1.jpg", 128, 512, {0, 20, 128, 492}, 768, 320},
    {34, 116703, 40, "v_overVictim0.png", 512, 512, {0, 20, 512, 492}, 448, 320},
    {34, 116703, 41, "v_overVictim1.png", 128, 512, {0, 20, 128, 492}, 768, 320},
    {35, 103246, 0, "zoomerback.jpg", 1024, 512, {169, 0, 855, 512}, 512, 330},
    {37, 103221, 0, "zoomback.jpg", 1024, 512, {185, 0, 842, 512}, 512, 330},
    {38, 103229, 0, "zoomback.jpg", 1024, 512, {183, 0, 841, 512}, 512, 330},
    {39, 103272, 0, "doorzoomerback.jpg", 512, 512, {0, 64, 512, 448}, 512, 330},
    {39, 103273, 0, "signszoomerback.jpg", 1024, 512, {171, 0, 853, 512}, 512, 330},
    {39, 103273, 700, "signszoomerlight.png", 1024, 512, {171, 0, 853, 512}, 512, 330},
    {41, 103247, 0, "sackback.jpg", 512, 512, {31, 0, 481, 512}, 512, 330},
    {41, 103248, 0, "generatorback.jpg", 1024, 512, {170, 0, 853, 512}, 512, 330},
    {41, 103248, 20, "generatorbackdark.jpg", 1024, 512, {170, 0, 853, 512}, 512, 330},
    {42, 103250, 0, "zoomerback.jpg", 512, 512, {0, 55, 512, 456}, 512, 330},
    {44, 116615, 10, "z_back1.jpg", 512, 512, {0, 35, 512, 475}, 512, 320},
    {44, 116615, 19, "z_light.jpg", 512, 512, {0, 35, 512, 475}, 512, 320},
    {45, 116569, 10, "z_back.jpg", 512, 512, {0, 55, 512, 455}, 512, 318},
    {45, 116569, 14, "z_chest_door_closed.png", 512, 512, {0, 55, 512, 455}, 512, 318},
    // At twice its size: the rectangle is in pixels of the doubled picture.
    {45, 116569, 17, "z_light.jpg", 256, 256, {0, 55, 512, 455}, 512, 320, 2.0f},
    {46, 116665, 10, "z_back.jpg", 512, 512, {15, 46, 495, 466}, 512, 318},
    {47, 120787, 140, "table_bg.png", 1024, 512, {56, 0, 968, 512}, 512, 310},
    {48, 103249, 0, "zoomerback.jpg", 1024, 512, {213, 0, 810, 512}, 512, 330},
    {50, 116597, 10, "cake0.jpg", 512, 512, {0, 65, 512, 450}, 512, 320},
    {50, 116597, 12, "cake2.jpg", 512, 512, {0, 65, 512, 450}, 512, 320},
    {50, 116597, 13, "cake3.jpg", 512, 512, {0, 65, 512, 450}, 512, 320},
    {50, 116597, 14, "cake4.jpg", 512, 512, {0, 65, 512, 450}, 512, 320},
    {50, 116597, 20, "lid.jpg", 512, 512, {0, 65, 512, 450}, 512, 320},
    {52, 120765, 31, "puzzle_bg.jpg", 1024, 512, {249, 0, 774, 512}, 512, 330},
    {71, 116719, 34, "v_back0.jpg", 512, 512, {0, 20, 512, 492}, 448, 320},
    {71, 116719, 35, "v_back1.jpg", 128, 512, {0, 20, 128, 492}, 768, 320},
    {80, 116764, 10, "p_back0.jpg", 512, 512, {20, 0, 492, 512}, 512, 288},
    {80, 116764, 11, "p_back1.jpg", 512, 128, {20, 0, 492, 128}, 512, 608},
    {80, 116761, 10, "zmLock_back.jpg", 512, 512, {20, 0, 492, 512}, 512, 320},
    {80, 116762, 10, "zmTick_back.jpg", 512, 512, {0, 10, 512, 502}, 512, 320},
    {80, 116763, 10, "zmHand_back.jpg", 512, 512, {95, 0, 417, 512}, 512, 320},
    {82, 120404, 126, "door_bg.jpg", 1024, 512, {171, 0, 853, 512}, 512, 330},
    {84, 120236, 10, "sink-back.jpg", 1024, 512, {170, 0, 853, 512}, 512, 330},
    {84, 120243, 26, "icebox-back.jpg", 512, 512, {54, 0, 457, 512}, 512, 330},
    {87, 120377, 108, "booth_bg.jpg", 1024, 512, {201, 0, 822, 512}, 512, 330},
    {87, 120380, 113, "door_bg.jpg", 1024, 512, {87, 16, 937, 495}, 512, 330},
    {89, 120323, 48, "projector_bg.jpg", 1024, 512, {205, 0, 819, 512}, 512, 330},
    {90, 120276, 152, "trunk_back.jpg", 1024, 512, {139, 0, 883, 512}, 512, 330},
    {91, 116871, 10, "puzz_back0.jpg", 512, 512, {55, 0, 457, 512}, 512, 286},
    {91, 116871, 11, "puzz_back1.jpg", 512, 128, {55, 0, 457, 128}, 512, 606},
    {92, 120348, 50, "trash_bg.jpg", 512, 512, {29, 0, 482, 512}, 512, 330},
    {94, 120834, 112, "deactivator_bg.jpg", 1024, 512, {171, 0, 853, 512}, 512, 330},
    {94, 120834, 119, "deactivator_bg_zoom.jpg", 1024, 512, {171, 0, 853, 512}, 512, 330},
};

TEST_F(SceneTablesTest, EveryCloseUpShowsThePartOfItsPictureItsSceneNames) {
  std::map<int, std::vector<const cPartCase*>> byScene;
  for (const cPartCase& c : kParts) byScene[c.scene].push_back(&c);
  std::set<int> seen;
  for (cMade& made : MakeAllScenes()) {
    const cSceneValues& v = made.scene->GetValues();
    const auto cases = byScene.find(v.scene);
    if (cases == byScene.end() || !v.folder) continue;
    seen.insert(v.scene);
    const std::string folder = plat::ToUtf8(v.folder);
    for (const cPartCase* c : cases->second) WritePicture(folder + c->picture, c->width, c->height);
    profile->GetSceneState(v.scene)->bits = 0;
    Enter(*made.scene);
    for (const cPartCase* c : cases->second) {
      const std::string what = made.name + " menu " + std::to_string(c->menu) + " component " + std::to_string(c->id);
      iGUIComponent* w = gui->GetMenu(c->menu) ? gui->GetMenu(c->menu)->GetComponent(c->id) : nullptr;
      if (!w) {
        ADD_FAILURE() << what << " is missing";
        continue;
      }
      const float texW = float(c->width) * c->scale, texH = float(c->height) * c->scale;
      Vec2 corner[4];
      for (int k = 0; k < 4; ++k) w->GetTexCoord(k, &corner[k]);
      EXPECT_NEAR(corner[1].x, float(c->rect[0]) / texW, 1e-4f) << what;  // top-left
      EXPECT_NEAR(corner[1].y, float(c->rect[1]) / texH, 1e-4f) << what;
      EXPECT_NEAR(corner[2].x, float(c->rect[2]) / texW, 1e-4f) << what;  // bottom-right
      EXPECT_NEAR(corner[2].y, float(c->rect[3]) / texH, 1e-4f) << what;
      const Vec2 size = PixelsToWorldSize(c->rect[2] - c->rect[0], c->rect[3] - c->rect[1]);
      EXPECT_NEAR(w->GetSize()->x, size.x, 1e-4f) << what;
      EXPECT_NEAR(w->GetSize()->y, size.y, 1e-4f) << what;
      Vec2 centre, expected;
      w->GetCenter(&centre);
      VirtualToWorld(&expected, c->x, c->y);
      EXPECT_NEAR(centre.x, expected.x, 1e-3f) << what;
      EXPECT_NEAR(centre.y, expected.y, 1e-3f) << what;
    }
    Leave();
    cEventManager::GetInstance().CancelQueued(EV_ADD_SPARKLE);  // as the scene host does
  }
  for (const auto& [scene, cases] : byScene) EXPECT_TRUE(seen.count(scene)) << "scene " << scene << " is not registered";
}

// A rectangle read against a window already sized to the rectangle shows a
// shifted part and smears the picture's edge: no row gives both.
TEST_F(SceneTablesTest, NoRowShowsAPartOfItsPictureAtAPixelSize) {
  for (const cMade& made : MakeAllScenes())
    for (const cBuildRow& row : made.scene->GetValues().rows) {
      if (const auto* picture = std::get_if<cPictureRow>(&row)) {
        EXPECT_FALSE(HasTextureRect(picture->textureRect) && picture->size.from != cSize::eFrom::Picture)
            << made.name << " component " << picture->id;
      } else if (const auto* book = std::get_if<cFlipbookRow>(&row)) {
        EXPECT_FALSE(HasTextureRect(book->textureRect) && book->size.from != cSize::eFrom::Picture)
            << made.name << " component " << book->id;
      }
    }
}

// ---------------------------------------------------------------- pick-up pictures

// The interface flies a taken item to the bar in the picture the item table
// names; it finds it among the loaded pictures, so the scene whose folder
// holds it loads it (found without regard to case, as the game finds it).
TEST_F(SceneTablesTest, EveryItemsPickUpPictureIsLoadedByTheSceneOfItsFolder) {
  cTextureList icons;
  cTextTable textsV, textsD, textsS;
  BuildItemSets(&icons, &textsV, &textsD, &textsS);
  const auto lower = [](std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return text;
  };
  std::map<std::wstring, std::set<std::wstring>> byFolder;  // a folder's pictures, as its scenes load them
  std::map<std::wstring, std::string> names;
  for (const cMade& made : MakeAllScenes()) {
    const cSceneValues& v = made.scene->GetValues();
    if (!v.folder) continue;
    const std::wstring folder = lower(v.folder);
    names[folder] = made.name;
    for (const cScenePicture& p : made.scene->Pictures()) byFolder[folder].insert(folder + lower(p.file));
  }
  const cInventoryObjectManager& items = cInventoryObjectManager::GetInstance();
  ASSERT_GT(items.GetCount(), 0);
  int checked = 0;
  for (int k = 0; k < items.GetCount(); ++k) {
    const std::wstring picture = lower(items.GetAt(k).GetPickupImagePath());
    const size_t slash = picture.rfind(L'/');
    const auto scene = byFolder.find(picture.substr(0, slash + 1));
    if (slash == std::wstring::npos || scene == byFolder.end()) continue;  // a folder the interface loads
    ++checked;
    EXPECT_TRUE(scene->second.count(picture)) << names[scene->first] << " does not load item "
                                              << items.GetAt(k).GetId() << "'s " << plat::ToUtf8(picture);
  }
  EXPECT_GT(checked, 0);
  icons.ReleaseAll();
}

// ---------------------------------------------------------------- close-up frames

// The six ornaments of a frame in their record order: upper, top-left,
// top-right, bottom-left, bottom-right, title plate.
using cOrnaments = std::array<bool, 6>;
constexpr cOrnaments kOpeningRooms{0, 0, 1, 1, 0, 0};  // the opening rooms' close-ups
constexpr cOrnaments kFourCorners{0, 1, 1, 1, 1, 0};   // floor 3's fountain house and flooded branch, floor 1, the park
constexpr cOrnaments kPopUp{1, 1, 1, 1, 1, 1};         // the tutorial's and the tips' pop-ups
constexpr cOrnaments kTopRight{0, 0, 1, 0, 0, 0};
constexpr cOrnaments kNoTopLeft{0, 0, 1, 1, 1, 0};
constexpr cOrnaments kRightAndBelow{0, 0, 1, 1, 0, 0};

// The ornaments every close-up of a scene shows unless the scene names
// others: a floor's frame gives one set to all its scenes.
std::optional<cOrnaments> FloorOrnaments(int scene) {
  if ((scene >= 0 && scene <= 6) || scene == 60) return kOpeningRooms;
  if ((scene >= 39 && scene <= 46) || scene == 64 || scene == 65 || scene == 66 || scene == 69 || scene == 71 ||
      scene == 72)
    return kFourCorners;  // the second frame of floor 3
  if (scene == 17 || scene == 18 || scene == 19 || scene == 33 || (scene >= 47 && scene <= 52) || scene == 67 ||
      scene == 70 || scene == 73)
    return kFourCorners;  // floor 1
  if (scene >= 87 && scene <= 94) return kFourCorners;  // the park
  return std::nullopt;  // every frame's own
}

struct cFrameCase {
  int scene;
  int menu;
  cOrnaments ornaments;
};

constexpr cFrameCase kFrames[] = {
    {0, 103206, kPopUp}, {0, 103207, kPopUp}, {0, 103208, kPopUp}, {0, 103209, kPopUp}, {0, 103210, kPopUp},
    {1, 103228, kPopUp}, {1, 103215, kPopUp}, {1, 110220, kFourCorners},
    {2, 110280, kFourCorners}, {2, 110278, kFourCorners}, {2, 110279, kTopRight},
    {2, 103211, kPopUp}, {2, 103212, kPopUp}, {2, 103213, kPopUp}, {2, 103214, kPopUp},
    {3, 103227, kFourCorners}, {5, 110425, kFourCorners}, {6, 120005, kTopRight}, {6, 120020, kTopRight},
    {7, 110246, kFourCorners}, {8, 110369, kFourCorners}, {8, 110370, kTopRight},
    {10, 103191, kFourCorners}, {10, 103192, kNoTopLeft}, {11, 103219, kFourCorners}, {12, 103220, {1, 0, 1, 1, 1, 0}},
    {13, 103282, kFourCorners}, {13, 110509, kFourCorners}, {15, 116472, kTopRight},
    {16, 103251, kFourCorners}, {16, 103252, kFourCorners},
    {21, 103283, kFourCorners}, {21, 110466, kTopRight}, {22, 103222, kFourCorners}, {23, 116534, kRightAndBelow},
    {24, 103226, {1, 1, 1, 1, 1, 0}}, {25, 103282, kFourCorners}, {26, 110348, kRightAndBelow},
    {27, 110433, kFourCorners}, {27, 110434, kTopRight},
    {28, 110504, kFourCorners}, {28, 120060, kTopRight}, {28, 120067, kFourCorners},
    {29, 120083, {1, 1, 1, 1, 1, 0}}, {29, 120082, kFourCorners}, {30, 110211, kFourCorners},
    {31, 119463, kFourCorners}, {31, 110443, kTopRight}, {32, 116526, kTopRight},
    {34, 116703, kFourCorners}, {34, 116702, kFourCorners}, {35, 103246, kFourCorners}, {37, 103221, kFourCorners},
    {38, 103229, kFourCorners}, {43, 116697, kNoTopLeft},
    {53, 103218, kFourCorners}, {58, 116550, kRightAndBelow}, {59, 116492, kFourCorners}, {60, 103216, kPopUp},
    {62, 103196, kNoTopLeft},
    {80, 116761, kNoTopLeft}, {80, 116762, kFourCorners}, {80, 116763, kNoTopLeft}, {80, 116764, kNoTopLeft},
    {81, 116729, kNoTopLeft}, {81, 116730, kNoTopLeft}, {82, 120404, kFourCorners},
    {83, 120290, kFourCorners}, {83, 120299, kFourCorners}, {83, 120306, kFourCorners},
    {84, 120236, kFourCorners}, {84, 120243, kFourCorners}, {85, 116806, kNoTopLeft}, {85, 116807, kNoTopLeft},
    {86, 120242, kFourCorners}, {86, 120245, kFourCorners}, {91, 116871, kNoTopLeft}, {93, 116847, kNoTopLeft},
};

std::vector<cDialogFrameDesc> g_builtFrames;
void CatchBuiltFrame(int id, void* data, int) {
  if (id == EV_BUILD_DIALOG_FRAME && data) g_builtFrames.push_back(*static_cast<const cDialogFrameDesc*>(data));
}

cOrnaments OrnamentsOf(const cDialogFrameDesc& f) {
  return {f.decorUpper, f.decorTopLeft, f.decorTopRight, f.decorBottomLeft, f.decorBottomRight, f.title};
}

TEST_F(SceneTablesTest, EveryFramesOrnamentsAreItsFloorsOrItsOwn) {
  std::map<std::pair<int, int>, cOrnaments> own;
  for (const cFrameCase& c : kFrames) own[{c.scene, c.menu}] = c.ornaments;
  std::set<std::pair<int, int>> seen;
  cEventManager::GetInstance().AddListener(&CatchBuiltFrame);
  for (cMade& made : MakeAllScenes()) {
    const int scene = made.scene->GetValues().scene;
    g_builtFrames.clear();
    profile->GetSceneState(scene)->bits = 0;
    Enter(*made.scene);
    Leave();
    cEventManager::GetInstance().CancelQueued(EV_ADD_SPARKLE);  // as the scene host does
    for (const cDialogFrameDesc& f : g_builtFrames) {
      const std::pair<int, int> key(scene, f.menuId);
      const auto it = own.find(key);
      const std::optional<cOrnaments> expected = it != own.end() ? std::optional(it->second) : FloorOrnaments(scene);
      if (!expected) {
        ADD_FAILURE() << made.name << " frames menu " << f.menuId << " with ornaments not in the table";
        continue;
      }
      seen.insert(key);
      EXPECT_EQ(OrnamentsOf(f), *expected) << made.name << " menu " << f.menuId;
    }
  }
  cEventManager::GetInstance().RemoveListener(&CatchBuiltFrame);
  for (const cFrameCase& c : kFrames)
    EXPECT_TRUE(seen.count({c.scene, c.menu})) << "scene " << c.scene << " frames no menu " << c.menu;
}

// ---------------------------------------------------------------- sparkle looks

// A sparkle's alpha field and size factor: the scene's look (window -1) or
// a sparkle's own, by its window. Every scene writes the look in the same
// order, alpha first.
struct cSparkleCase {
  int scene;
  int window;  // -1: the scene's look
  float alpha, scale;
};

constexpr cSparkleCase kSparkles[] = {
    {6, 81, 0.85f, 1.0f},          // the coin slot
    {11, 520, 0.8f, 1.0f},         // the mosaic part
    {20, -1, 1.0f, 1.0f},          // the hook, the mirror, the page, the mosaic part
    {27, 519, 1.0f, 0.7f},         // the mosaic part
    {28, -1, 1.0f, 1.0f},          // the garage and the trunk, the oiler among them
    {28, 1040, 0.95f, 0.875f},     // the victim
    {30, 223345, 1.0f, 1.0f},      // the journal page
    {36, -1, 1.0f, 1.0f},          // the shelf
    {38, -1, 1.0f, 1.0f},          // the box and the house front
    {38, 9, 1.0f, 0.75f},          // the door
    {38, 33, 1.0f, 0.85f},         // the box
    {43, -1, 0.95f, 0.875f},
    {44, 1032, 0.95f, 0.875f},     // the bars from the room
    {44, 1244, 0.95f, 0.875f},     // the jack
    {44, 1020, 0.95f, 0.875f},     // the bars in the close-up
    {45, -1, 0.95f, 0.875f},
    {50, 543, 1.0f, 1.0f},         // the aquarius
    {58, 1013, 0.95f, 0.875f},     // the socket
    {58, 2013, 0.95f, 0.875f},     // the door
    {59, -1, 0.95f, 0.875f},
    {93, -1, 1.0f, 0.95f},
};

TEST_F(SceneTablesTest, SparklesHaveTheAlphaAndSizeTheirScenesGive) {
  std::set<std::pair<int, int>> seen;
  for (cMade& made : MakeAllScenes()) {
    const cSceneValues& v = made.scene->GetValues();
    if (std::none_of(std::begin(kSparkles), std::end(kSparkles), [&](const cSparkleCase& c) { return c.scene == v.scene; }))
      continue;
    profile->GetSceneState(v.scene)->bits = 0;
    Enter(*made.scene);
    for (const cSparkleCase& c : kSparkles) {
      if (c.scene != v.scene) continue;
      const std::string what = made.name + " sparkle " + std::to_string(c.window);
      float alpha = v.sparkle.alpha, scale = v.sparkle.scale;
      if (c.window >= 0) {
        const auto& kept = made.scene->GetSparkles();
        const auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first.second == c.window; });
        if (it == kept.end()) {
          ADD_FAILURE() << what << " is not made";
          continue;
        }
        alpha = it->second.alpha;
        scale = it->second.scale;
      }
      seen.insert({c.scene, c.window});
      EXPECT_FLOAT_EQ(alpha, c.alpha) << what;
      EXPECT_FLOAT_EQ(scale, c.scale) << what;
    }
    Leave();
    cEventManager::GetInstance().CancelQueued(EV_ADD_SPARKLE);  // as the scene host does
  }
  for (const cSparkleCase& c : kSparkles)
    EXPECT_TRUE(seen.count({c.scene, c.window})) << "scene " << c.scene << " sparkle " << c.window << " not checked";
}

// ---------------------------------------------------------------- entrance glows

// The glow over a hidden-object entrance: each host's own spawn areas (the
// smoke, the micro particles, the three spark layers alike), how far above
// the spot the smoke rises, and the micro particles' alpha.
struct cEntranceCase {
  int scene;
  Vec2 smoke, micro, sparks;
  int smokeUp;  // design pixels
  float microAlpha;
};

constexpr cEntranceCase kEntrances[] = {
    {1, {0.3f, 0.4f}, {0.18f, 0.24f}, {0.3f, 0.4f}, 32, 0.75f},
    {22, {0.1f, 0.15f}, {0.18f, 0.24f}, {0.2f, 0.3f}, 0, 0.75f},
    {26, {0.1f, 0.15f}, {0.18f, 0.24f}, {0.2f, 0.3f}, 0, 0.75f},
    {46, {0.12f, 0.2f}, {0.18f, 0.24f}, {0.2f, 0.3f}, 0, 0.75f},
    {51, {0.1f, 0.15f}, {0.18f, 0.24f}, {0.2f, 0.3f}, 0, 0.75f},
    {54, {0.1f, 0.15f}, {0.18f, 0.24f}, {0.2f, 0.3f}, 0, 0.75f},
    {82, {0.12f, 0.2f}, {0.15f, 0.25f}, {0.18f, 0.25f}, 16, 0.95f},
    {87, {0.08f, 0.22f}, {0.12f, 0.2f}, {0.15f, 0.2f}, 16, 0.75f},
};

TEST_F(SceneTablesTest, EveryEntranceGlowHasItsHostsOwnValues) {
  std::map<int, const cEntranceCase*> expected;
  for (const cEntranceCase& c : kEntrances) expected[c.scene] = &c;
  std::set<int> seen;
  for (cMade& made : MakeAllScenes()) {
    const int scene = made.scene->GetValues().scene;
    profile->GetSceneState(scene)->bits = 0;
    Enter(*made.scene);
    for (int menuId : made.scene->GetMenus()) {
      cGUIMenu* menu = gui->GetMenu(menuId);
      iGUIComponent* first = menu ? menu->GetComponent(cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE) : nullptr;
      if (!first || !first->AsEmitter()) continue;
      const auto it = expected.find(scene);
      if (it == expected.end()) {
        ADD_FAILURE() << made.name << " has an entrance glow not in the table";
        break;
      }
      seen.insert(scene);
      const cEntranceCase& c = *it->second;
      cEmitter* e[5];
      for (int k = 0; k < 5; ++k) {
        iGUIComponent* w = menu->GetComponent(cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE + k);
        e[k] = w ? w->AsEmitter() : nullptr;
        ASSERT_NE(e[k], nullptr) << made.name << " emitter " << k;
      }
      const Vec2 areas[5] = {c.smoke, c.micro, c.sparks, c.sparks, c.sparks};
      for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(e[k]->GetAreaSize().x, areas[k].x, 1e-5f) << made.name << " emitter " << k;
        EXPECT_NEAR(e[k]->GetAreaSize().y, areas[k].y, 1e-5f) << made.name << " emitter " << k;
      }
      Vec2 smoke, spot;
      e[0]->GetCenter(&smoke);
      e[2]->GetCenter(&spot);
      EXPECT_NEAR(smoke.y - spot.y, PixelsToWorldSize(0, c.smokeUp).y, 1e-5f) << made.name;
      EXPECT_FLOAT_EQ(e[1]->GetAlpha(), c.microAlpha) << made.name;
      break;
    }
    Leave();
    cEventManager::GetInstance().CancelQueued(EV_ADD_SPARKLE);  // as the scene host does
  }
  for (const cEntranceCase& c : kEntrances) EXPECT_TRUE(seen.count(c.scene)) << "scene " << c.scene << " shows no glow";
}

// ---------------------------------------------------------------- map queries

// The source line each scene names when the map asks for its place without
// the array to write it to (scenes that name none are not listed).
struct cMapQueryCase {
  int scene;
  int line;
};

constexpr cMapQueryCase kMapQueries[] = {
    {0, 1269},  {1, 928},   {2, 1548},  {3, 650},   {4, 370},   {5, 359},   {6, 1577},  {10, 832},  {11, 605},
    {12, 1156}, {17, 159},  {18, 405},  {19, 318},  {33, 351},  {37, 580},  {38, 737},  {40, 220},  {41, 957},
    {42, 568},  {44, 603},  {45, 815},  {46, 842},  {47, 1238}, {48, 565},  {49, 580},  {50, 493},  {51, 1061},
    {52, 1125}, {53, 364},  {54, 366},  {55, 207},  {56, 270},  {57, 259},  {58, 375},  {59, 762},  {60, 586},
    {64, 326},  {65, 842},  {66, 1094}, {67, 778},  {68, 674},  {69, 515},  {70, 873},  {72, 1076}, {73, 346},
    {80, 2368}, {81, 1196}, {82, 637},  {83, 1180}, {84, 452},  {85, 1919}, {86, 862},  {88, 1042}, {90, 961},
    {92, 649},  {94, 1076}, {95, 1490},
};

TEST_F(SceneTablesTest, AMapQueryWithoutItsArrayLogsTheScenesOwnLine) {
  std::map<int, int> expected;
  for (const cMapQueryCase& c : kMapQueries) expected[c.scene] = c.line;
  std::set<int> seen;
  for (cMade& made : MakeAllScenes()) {
    const auto it = expected.find(made.scene->GetValues().scene);
    if (it == expected.end()) continue;
    seen.insert(it->first);
    const size_t before = log.Text().size();
    made.scene->OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
    const std::string logged = log.Text().substr(before);
    EXPECT_NE(logged.find("in file: " + made.name + ", on line:" + std::to_string(it->second)), std::string::npos)
        << made.name << " logged: " << logged;
  }
  for (const cMapQueryCase& c : kMapQueries) EXPECT_TRUE(seen.count(c.scene)) << "no scene " << c.scene;
}

// ---------------------------------------------------------------- victim close-ups

// Where a victim's close-up takes its click: the scenes that give the
// picture a hit rectangle of its own (the others take the picture's box).
struct cVictimHitCase {
  int scene;
  int menu;
  Rect4f hit;
};

constexpr Rect4f kVictimHit{-0.3225f, 0.33f, 0.3135f, -0.118f};
constexpr cVictimHitCase kVictimHits[] = {
    {5, 110425, kVictimHit},  // MENU_SCENE_5_VICTIM_ZOOM
    {13, MENU_VICTIM_CLOSEUP, kVictimHit},
    {25, MENU_VICTIM_CLOSEUP, kVictimHit},
};

TEST_F(SceneTablesTest, VictimCloseUpsTakeClicksOnTheirOwnRectangle) {
  std::map<int, const cVictimHitCase*> expected;
  for (const cVictimHitCase& c : kVictimHits) expected[c.scene] = &c;
  for (cMade& made : MakeAllScenes()) {
    const auto it = expected.find(made.scene->GetValues().scene);
    if (it == expected.end()) continue;
    Enter(*made.scene);
    iGUIComponent* picture = Component(it->second->menu, 10);
    EXPECT_NE(picture, nullptr) << made.name;
    if (picture) {
      const Rect4f& hit = *picture->GetClipRect();
      const Rect4f& want = it->second->hit;
      EXPECT_NEAR(hit.left, want.left, 1e-4f) << made.name;
      EXPECT_NEAR(hit.top, want.top, 1e-4f) << made.name;
      EXPECT_NEAR(hit.right, want.right, 1e-4f) << made.name;
      EXPECT_NEAR(hit.bottom, want.bottom, 1e-4f) << made.name;
    }
    Leave();
    cEventManager::GetInstance().CancelQueued(EV_ADD_SPARKLE);  // as the scene host does
  }
}

}  // namespace
