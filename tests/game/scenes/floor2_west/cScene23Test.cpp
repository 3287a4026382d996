// Location 23 on the real GUI manager and the virtual clock: the switch
// slot, the cabinet turns and their stacking, the books and the two hidden
// objects solved from the start (a solver over the cabinet model), a
// revisit, the background's texts and the hint chain.
#include "game/scenes/floor2_west/cScene23.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/scenes/floor2_west/Scene23Cabinets.h"
#include "game/scenes/floor2_west/Scene23Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene23;

namespace {

constexpr int kRoom = MENU_SCENE_23;
constexpr int kZoom = MENU_SCENE_23_CABINET_ZOOM;
constexpr int EV_OPEN_CABINETS = EV_SCENE_23_OPEN_CABINETS, EV_SWITCH_SLOT = EV_SCENE_23_SWITCH_SLOT;
constexpr int EV_LEFT = EV_SCENE_23_LEFT_BUTTON, EV_RIGHT = EV_SCENE_23_RIGHT_BUTTON;
constexpr int EV_TURN_END = EV_SCENE_23_TURN_END, EV_BOOK_CLICK = EV_SCENE_23_BOOK_CLICK;
constexpr int EV_CLOSE_BOOK = EV_SCENE_23_CLOSE_BOOK, EV_TAKE_HIDDEN = EV_SCENE_23_TAKE_HIDDEN_ITEM;
constexpr int CMP_LEFT = CMP_LEFT_BUTTON, CMP_RIGHT = CMP_RIGHT_BUTTON, CMP_ROOM_CABINETS = CMP_CABINETS;

// The interface's part in a pick-up: the item is found at once.
void FindTakenItems(int id, void* data, int) {
  if (id == EV_TAKE_ITEM && data)
    if (cPlayerProfile* p = cPlayerProfileDB::GetInstance().GetCurrentProfile())
      p->AddFoundInvObject(static_cast<iGUIComponent*>(data)->GetId());
}

}  // namespace

class Scene23Test : public SceneTest<cScene23> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene23/text.txt", L"hint0=A slot for a switch\nhint1=Only books\n");
    cEventManager::GetInstance().AddListener(&FindTakenItems);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&FindTakenItems);
    SceneTest::TearDown();
  }
  void OpenCabinets() {
    Post(EV_OPEN_CABINETS, Component(kRoom, CMP_ROOM_CABINETS), CHAN_HELD_ITEM);
    ASSERT_TRUE(gui->IsMenuShown(kZoom));
  }
  void FitSwitch() {
    Hold(ITEM_SWITCH);
    Post(EV_SWITCH_SLOT, Component(kZoom, CMP_SLOT), CHAN_HELD_ITEM);
    Drop();
  }
  // One button turn to its end (3.6 s).
  void Turn(int direction) {
    Post(direction == TURN_LEFT ? EV_LEFT : EV_RIGHT, Component(kZoom, direction == TURN_LEFT ? CMP_LEFT : CMP_RIGHT));
    ASSERT_TRUE(RunUntil(EV_TURN_END, 3.8));
  }
  // The cabinets' pictures as the close-up's menu stacks them, top first.
  std::vector<int> Stack() {
    std::vector<int> order;
    cGUIMenu* menu = gui->GetMenu(kZoom);
    for (int i = menu->GetComponentCount() - 1; i >= 0; --i) {
      const int id = menu->GetComponentAt(i)->GetId();
      if (id >= kFirstCabinetPicture && id < kFirstCabinetPicture + kCabinetCount) order.push_back(id - kFirstCabinetPicture);
    }
    return order;
  }
  bool BooksEnabled(int cabinet) {
    for (int i = 0; i < 3; ++i)
      if (!Component(kZoom, kFirstBook + 3 * cabinet + i)->IsEnabled()) return false;
    return true;
  }
  int EnabledBooks() {
    int n = 0;
    for (int b = kFirstBook; b <= kLastBook; ++b) n += Component(kZoom, b)->IsEnabled();
    return n;
  }
};

// The start data is solvable: from cabinet 5 in front, the fewest turns to
// each hidden object's cabinet, its book, the object; the second object
// ends the close-up exactly once. After every turn the stack has the front
// cabinet on top and the others below it in turn, each picture back in its
// place.
TEST_F(Scene23Test, FromTheStartBothHiddenObjectsAreFoundAndTheCloseUpEndsOnce) {
  Enter();
  RunFor(0.6);
  OpenCabinets();
  EXPECT_EQ(Record(23)->map_minigame[0], 1);
  FitSwitch();
  ASSERT_TRUE(Bit(23, cScene23::BIT_SWITCH_FITTED));
  std::vector<Vec2> rest;
  for (int c = 0; c < kCabinetCount; ++c) rest.push_back(*Component(kZoom, kFirstCabinetPicture + c)->GetPosition());

  Posted().clear();
  int closes = 0, takes = 0;
  for (int book : {kBroochBook, kCrossBook}) {
    for (int direction : TurnsTo(scene.GetCurrentCabinet(), CabinetOfBook(book))) {
      Turn(direction);
      closes += Count(EV_CLOSE_CLOSEUP);
      const auto top = StackFromTop(scene.GetCurrentCabinet());
      EXPECT_EQ(Stack(), std::vector<int>(top.begin(), top.end()));
      for (int c = 0; c < kCabinetCount; ++c) {
        EXPECT_NEAR(Component(kZoom, kFirstCabinetPicture + c)->GetPosition()->x, rest[size_t(c)].x, 1e-4f);
        EXPECT_EQ(Component(kRoom, kFirstCabinetPicture + c)->IsVisible(), c == scene.GetCurrentCabinet());
      }
    }
    ASSERT_EQ(scene.GetCurrentCabinet(), CabinetOfBook(book));
    Posted().clear();
    Post(EV_BOOK_CLICK, Component(kZoom, book));
    const int item = book == kBroochBook ? ITEM_BROOCH : ITEM_CROSS;
    EXPECT_TRUE(Component(kZoom, item)->IsVisible());
    EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
    Step();
    Post(EV_TAKE_HIDDEN, Component(kZoom, item), -1);
    takes += Count(EV_TAKE_ITEM);
    closes += Count(EV_CLOSE_CLOSEUP);
    if (gui->IsMenuShown(kZoom)) Post(EV_CLOSE_BOOK, Component(kZoom, CMP_SHADE));
  }
  EXPECT_EQ(takes, 2);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Bit(23, cScene23::BIT_CABINETS_DONE));
  EXPECT_FALSE(gui->IsMenuShown(kZoom));
  EXPECT_EQ(Record(23)->map_minigame[0], 0);
  EXPECT_FALSE(Component(kRoom, CMP_ROOM_CABINETS)->IsEnabled());
  // The radio line came with the first turn, once.
  EXPECT_TRUE(Bit(23, cScene23::BIT_RADIO_PLAYED));

  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_ROOM_CABINETS)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_FITTED_SWITCH)->IsVisible());
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
}

TEST_F(Scene23Test, SixTurnsEitherWayGoRoundAndNothingReactsDuringATurn) {
  SetSceneBit(23, cScene23::BIT_SWITCH_FITTED);
  SetSceneBit(23, cScene23::BIT_RADIO_PLAYED);
  Enter();
  OpenCabinets();
  for (int direction : {TURN_LEFT, TURN_RIGHT}) {
    std::vector<int> fronts;
    for (int i = 0; i < kCabinetCount; ++i) {
      Post(direction == TURN_LEFT ? EV_LEFT : EV_RIGHT);
      Step();
      EXPECT_FALSE(Component(kZoom, CMP_LEFT)->IsEnabled());
      EXPECT_FALSE(Component(kZoom, CMP_RIGHT)->IsEnabled());
      EXPECT_EQ(EnabledBooks(), 0);
      ASSERT_TRUE(RunUntil(EV_TURN_END, 3.8));
      const auto top = StackFromTop(scene.GetCurrentCabinet());
      EXPECT_EQ(Stack(), std::vector<int>(top.begin(), top.end()));
      EXPECT_TRUE(BooksEnabled(scene.GetCurrentCabinet()));
      EXPECT_EQ(EnabledBooks(), 3);
      fronts.push_back(scene.GetCurrentCabinet());
    }
    const std::vector<int> expected =
        direction == TURN_LEFT ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{4, 3, 2, 1, 0, 5};
    EXPECT_EQ(fronts, expected);
  }
  // Closing the close-up in the middle of a turn lets it finish.
  Post(EV_RIGHT);
  RunFor(1.0);
  Post(EV_CLOSE_CLOSEUP);
  ASSERT_TRUE(RunUntil(EV_TURN_END, 3.0));
  EXPECT_EQ(scene.GetCurrentCabinet(), 4);
  EXPECT_TRUE(Component(kZoom, CMP_RIGHT)->IsEnabled());
}

TEST_F(Scene23Test, TheSlotAsksForTheSwitchAndKeepsItOnLaterVisits) {
  Enter();
  OpenCabinets();
  EXPECT_TRUE(BooksEnabled(5));  // locked: cabinet 5's books still work
  Posted().clear();
  Post(EV_SWITCH_SLOT, Component(kZoom, CMP_SLOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  Hold(ITEM_VIRGO);
  Posted().clear();
  Post(EV_SWITCH_SLOT, Component(kZoom, CMP_SLOT), CHAN_HELD_ITEM);
  Drop();
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_FALSE(Bit(23, cScene23::BIT_SWITCH_FITTED));
  EXPECT_FALSE(Component(kZoom, CMP_LEFT)->IsVisible());
  FitSwitch();
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_FALSE(Component(kZoom, CMP_SLOT)->IsEnabled());
  EXPECT_TRUE(Component(kZoom, CMP_RIGHT)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_FITTED_SWITCH)->IsVisible());
  Leave();
  Enter();
  EXPECT_TRUE(Component(kZoom, CMP_LEFT)->IsVisible());
  EXPECT_FALSE(Component(kZoom, CMP_SLOT)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_FITTED_SWITCH)->IsVisible());
  EXPECT_EQ(scene.GetCurrentCabinet(), kStartCabinet);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.7));  // the first arrival after the switch
}

TEST_F(Scene23Test, ABookGoesBackCoveringItsObjectAndClosingPutsItBackFirst) {
  SetSceneBit(23, cScene23::BIT_SWITCH_FITTED);
  Enter();
  OpenCabinets();
  Turn(TURN_RIGHT);  // cabinet 4, the cross's
  Post(EV_BOOK_CLICK, Component(kZoom, kCrossBook));
  EXPECT_EQ(scene.GetOpenBook(), Component(kZoom, kCrossBook));
  EXPECT_TRUE(Component(kZoom, ITEM_CROSS)->IsEnabled());
  EXPECT_FALSE(Component(kZoom, CMP_SHADE)->IsEnabled());  // not by the same click
  EXPECT_FALSE(Component(kZoom, CMP_LEFT)->IsEnabled());
  Step();
  EXPECT_TRUE(Component(kZoom, CMP_SHADE)->IsEnabled());
  Post(EV_CLOSE_BOOK, Component(kZoom, CMP_SHADE));
  EXPECT_FALSE(Component(kZoom, ITEM_CROSS)->IsVisible());
  EXPECT_FALSE(Component(kZoom, kCrossBook)->IsVisible());
  EXPECT_TRUE(Component(kZoom, CMP_LEFT)->IsEnabled());
  // Out again: the cross is uncovered again; closing the close-up puts the book back.
  Post(EV_BOOK_CLICK, Component(kZoom, kCrossBook));
  EXPECT_TRUE(Component(kZoom, ITEM_CROSS)->IsVisible());
  Step();
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_FALSE(Component(kZoom, kCrossBook)->IsVisible());
  EXPECT_FALSE(Component(kZoom, CMP_SHADE)->IsEnabled());
  EXPECT_TRUE(BooksEnabled(4));
  // With the cross found, its book shows the book only.
  profile->AddFoundInvObject(ITEM_CROSS);
  OpenCabinets();
  Post(EV_BOOK_CLICK, Component(kZoom, kCrossBook));
  EXPECT_FALSE(Component(kZoom, ITEM_CROSS)->IsVisible());
}

TEST_F(Scene23Test, EmptySpaceSaysOnlyBooksUnlessTheClickHitSomethingAbove) {
  Enter();
  OpenCabinets();
  auto clickSays = [this](Vec2 at) {
    Posted().clear();
    gui->OnLButtonUp(at.x, at.y);
    return WasPosted(EV_SHOW_MESSAGE);
  };
  EXPECT_TRUE(clickSays(Vec2(0.0f, 0.0f)));     // between cabinet 5's books
  EXPECT_FALSE(clickSays(Vec2(0.13f, 0.40f)));  // on one of them
  EXPECT_TRUE(WasPosted(EV_BOOK_CLICK));
}

TEST_F(Scene23Test, HintsFollowTheSignTheSwitchAndTheBooks) {
  Enter();
  struct Case {
    std::vector<int> found;
    bool zoom;
    int answer;
    Vec2 at;
  };
  const Case cases[] = {
      {{}, false, EV_HINT_ANSWER, {-0.1346f, -0.0413f}},
      {{ITEM_VIRGO}, false, 0, {}},  // the switch is still elsewhere
      {{ITEM_SWITCH}, true, EV_FREE_HINT_ANSWER, {-0.2804f, -0.0038f}},  // the sign is not pointed at from here
      {{ITEM_VIRGO, ITEM_SWITCH}, false, EV_FREE_HINT_ANSWER, {0.2864f, 0.0699f}},
      {{ITEM_VIRGO, ITEM_SWITCH}, true, EV_FREE_HINT_ANSWER, {-0.2804f, -0.0038f}},
      {{ITEM_VIRGO, ITEM_SWITCH, ITEM_BROOCH, ITEM_CROSS}, false, 0, {}},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    if (c.zoom) gui->ShowMenu(kZoom);
    EXPECT_EQ(Hint(), c.answer);
    if (c.answer > 0) {
      EXPECT_NEAR(HintSpot().x, c.at.x, 1e-4f);
    }
    if (c.zoom) gui->HideMenu(kZoom);
  }
  // Inside the close-up with a book out over its object, the object is shown.
  profile->foundInvObjects = {ITEM_VIRGO, ITEM_SWITCH};
  OpenCabinets();
  Post(EV_BOOK_CLICK, Component(kZoom, kFirstBook + 15));  // a book of cabinet 5
  EXPECT_EQ(Hint(), EV_FREE_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, -0.2804f, 1e-4f);
}

// The virgo sign takes a click anywhere in its picture, also where the
// picture is see-through.
TEST_F(Scene23Test, TheVirgoSignIsTakenAnywhereInItsPicture) {
  std::vector<uint32_t> pixels(64 * 64, 0xFF808080u);
  for (size_t y = 0; y < 64; ++y)
    for (size_t x = 0; x < 32; ++x) pixels[y * 64 + x] = 0;  // the left half clear
  WritePicture("data/scene23/virgoSign.png");  // the folder, then the picture with its clear half
  ASSERT_TRUE(plat::WritePng(folder.File("data/scene23/virgoSign.png"), pixels.data(), 64, 64));
  Enter();
  Step();
  Posted().clear();
  Click(Vec2(-0.1646f + 0.03f, 0.0053f - 0.0625f));  // in the clear half
  Step();
  const PostedEvent* take = Last(EV_TAKE_ITEM);
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->data, Component(kRoom, ITEM_VIRGO));
}
