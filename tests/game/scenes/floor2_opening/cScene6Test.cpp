// Location 6: the ball puzzle as a model (its start data solved by a solver
// and by the road's thirty exchanges), the tray and the release, play and
// skip ending in one state, selections and bad data, the door and the horn,
// the apparatus from coin to fan, the lamp's pushes with the radio line, the
// journal page, and the hints.
#include "game/scenes/floor2_opening/cScene6.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cIntPair.h"
#include "game/state/cPuzzleModeDesc.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene6;

namespace {

// These aliases shorten the scene's menu ids, since nearly every click and lookup below must name
// the menu that a component belongs to.
constexpr int kRoom = cScene6::MENU_SCENE_6;
constexpr int kApparatus = cScene6::MENU_SCENE_6_LAMP_ZOOM;
constexpr int kBoard = cScene6::MENU_SCENE_6_BALL_PUZZLE;

constexpr int EV_LAMP_PUSH = EV_SCENE_6_LAMP_PUSH;
constexpr int EV_LAMP_ZOOM_CLICKED = EV_SCENE_6_LAMP_ZOOM_CLICKED;
constexpr int EV_COIN_SLOT_CLICKED = EV_SCENE_6_COIN_SLOT_CLICKED;
constexpr int EV_LAMPS_GREEN = EV_SCENE_6_LAMPS_GREEN;
constexpr int EV_LEVER_CLICKED = EV_SCENE_6_LEVER_CLICKED;
constexpr int EV_CHASE_1 = EV_SCENE_6_CHASE_1;
constexpr int EV_PUZZLE_ZOOM_CLICKED = EV_SCENE_6_PUZZLE_ZOOM_CLICKED;
constexpr int EV_BALL_CLICKED = EV_SCENE_6_BALL_CLICKED;
constexpr int EV_SWAP = EV_SCENE_6_SWAP;
constexpr int EV_CLEAR_SELECTION = EV_SCENE_6_CLEAR_SELECTION;
constexpr int EV_RED_BUTTON_CLICKED = EV_SCENE_6_RED_BUTTON_CLICKED;
constexpr int EV_BALL_TRAY_CLICKED = EV_SCENE_6_BALL_TRAY_CLICKED;
constexpr int EV_RELEASE_BALLS = EV_SCENE_6_RELEASE_BALLS;
constexpr int EV_HORN_CLICKED = EV_SCENE_6_HORN_CLICKED;
constexpr int EV_FAN_CLICKED = EV_SCENE_6_FAN_CLICKED;
constexpr int EV_ROLLS_STOPPED = EV_SCENE_6_ROLLS_STOPPED;
constexpr int EV_BALL_HOVER = EV_SCENE_6_BALL_HOVER;
constexpr int EV_RADIO_LINE = EV_SCENE_6_RADIO_LINE;
constexpr int EV_REMARK_LATE = EV_SCENE_6_REMARK_LATE;
constexpr int EV_REMARK_EARLY = EV_SCENE_6_REMARK_EARLY;

constexpr int kCoin = ITEM_COIN;
// This order, 3, 9, 1, 7, is the one ReleaseBalls puts them on the tray in. The tray test goes 1,
// 3, 7, 9 instead, so between them the tests show that the release does not depend on the order.
constexpr int kBallItems[] = {ITEM_BALL_3, ITEM_BALL_9, ITEM_BALL_1, ITEM_BALL_7};
constexpr int kBall = CMP_SCENE_6_BALL_0;  // ball K is component kBall + K

// The exchanges of the floor's road, by ball: each pair is clicked first,
// then second.
constexpr std::pair<int, int> kRoadSwaps[] = {
    {kBall + 1, kBall + 6}, {kBall + 9, kBall + 2}, {kBall + 2, kBall + 7}, {kBall + 7, kBall + 8}, {kBall + 8, kBall + 4}, {kBall + 4, kBall + 3}, {kBall + 3, kBall + 5}, {kBall + 5, kBall + 0},
    {kBall + 6, kBall + 9}, {kBall + 9, kBall + 2}, {kBall + 2, kBall + 7}, {kBall + 7, kBall + 8}, {kBall + 8, kBall + 4}, {kBall + 4, kBall + 3}, {kBall + 3, kBall + 5}, {kBall + 6, kBall + 9},
    {kBall + 9, kBall + 2}, {kBall + 2, kBall + 7}, {kBall + 7, kBall + 8}, {kBall + 8, kBall + 4}, {kBall + 4, kBall + 3}, {kBall + 6, kBall + 9}, {kBall + 9, kBall + 2}, {kBall + 2, kBall + 7},
    {kBall + 7, kBall + 8}, {kBall + 8, kBall + 4}, {kBall + 9, kBall + 2}, {kBall + 7, kBall + 8}, {kBall + 2, kBall + 7}, {kBall + 9, kBall + 2},
};

// ---------------------------------------------------------------- the model

// The nodes of the chain from one end to the other.
std::vector<int> Chain(const cBallPuzzle& p) {
  // An end is found by its missing second neighbour, stored as -1 in neighbourB. The search has no
  // bound, so it needs at least one node of that kind.
  int end = 0;
  while (p.nodes[size_t(end)].neighbourB != -1) ++end;
  std::vector<int> chain{end};
  // -1 stands for "came from nowhere", so the first step leaves the end through neighbourA.
  int previous = -1;
  for (;;) {
    const cScene6Node& n = p.nodes[size_t(chain.back())];
    // Of a node's two neighbours the walk takes the one it did not just come from. At the far end
    // the remaining neighbour is -1, which stops the loop.
    const int next = n.neighbourA != previous ? n.neighbourA : n.neighbourB;
    if (next < 0 || next == previous) break;
    previous = chain.back();
    chain.push_back(next);
  }
  return chain;
}

// Bubble sort along the chain: the exchanges (as node pairs) that solve `p`.
std::vector<std::pair<int, int>> Solve(cBallPuzzle p) {
  // The puzzle is passed by value, so the exchanges tried here leave the caller's board untouched
  // and the returned list can be replayed on it.
  const std::vector<int> chain = Chain(p);
  std::vector<int> place(chain.size());
  // The goal is picture k on node k, so the place of node k along the chain is also where picture
  // k has to end up.
  for (size_t i = 0; i < chain.size(); ++i) place[size_t(chain[i])] = int(i);  // where picture k belongs
  std::vector<std::pair<int, int>> swaps;
  for (bool moved = true; moved;) {
    moved = false;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      const int a = chain[i], b = chain[i + 1];
      // Two adjacent pictures are exchanged only when the nearer one belongs farther along. Each
      // such exchange removes exactly one inversion, so the list is as short as exchanges between
      // neighbours allow.
      if (place[size_t(p.nodes[size_t(a)].picture)] > place[size_t(p.nodes[size_t(b)].picture)]) {
        swaps.emplace_back(a, b);
        // The exchange must really happen on this copy: if Swap refused it, the same pair would
        // stay out of order and the outer loop would never finish.
        p.Swap(a, b);
        moved = true;
      }
    }
  }
  return swaps;
}

TEST(BallPuzzleModel, TheStartIsOneChainOfTenWithMatchingLinksAndNotSolved) {
  const cBallPuzzle start = cBallPuzzle::Start();
  EXPECT_FALSE(start.IsSolved());
  EXPECT_LT(start.CorrectCount(), cBallPuzzle::kNodes);
  const std::vector<int> chain = Chain(start);
  // The walk starts at one end, so a separate loop or a second piece would leave nodes out and
  // make the chain shorter than ten. This is an ASSERT because the pair checks below mean little
  // on a broken chain.
  ASSERT_EQ(chain.size(), 10u) << "one open chain through every node";
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const cScene6Node& a = start.nodes[size_t(chain[i])];
    const cScene6Node& b = start.nodes[size_t(chain[i + 1])];
    // The link is tested from both sides, because a neighbour entered on one node only would let
    // the walk pass but make the two nodes disagree.
    EXPECT_TRUE(a.IsNeighbour(b.node) && b.IsNeighbour(a.node));
    // The one link light the two nodes share lights between them.
    const int shared = (a.linkA == b.linkA || a.linkA == b.linkB) ? a.linkA : a.linkB;
    // The choice above falls back to a.linkA or a.linkB without proof that b has it, so this check
    // is what shows that the light is really common to both nodes.
    EXPECT_TRUE(shared == b.linkA || shared == b.linkB) << a.node << "-" << b.node;
  }
  std::vector<int> balls, pictures;
  for (const cScene6Node& n : start.nodes) {
    balls.push_back(n.ball);
    pictures.push_back(n.picture);
    EXPECT_EQ(n.ball, n.picture) << "every ball starts with its own picture";
    // kNodes is the answer NodeOfBall gives for a ball that is not on the board, so no node may
    // count it as a neighbour.
    EXPECT_FALSE(n.IsNeighbour(cBallPuzzle::kNodes)) << "node 10 is nobody's neighbour";
  }
  // The balls were gathered in node order. Once sorted, they equal 0 to 9 only if no ball is
  // missing and none lies on two nodes.
  std::sort(balls.begin(), balls.end());
  EXPECT_EQ(balls, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "each ball on one node";
}

TEST(BallPuzzleModel, TheStartIsSolvedByExchangesOfLinkedNodesAndByTheRoadsThirty) {
  cBallPuzzle p = cBallPuzzle::Start();
  const auto swaps = Solve(p);
  // The exchanges are replayed on p, which Solve left at the start. Swap returns false for nodes
  // that are not linked, so the test stops at the first illegal step.
  for (const auto& [a, b] : swaps) ASSERT_TRUE(p.Swap(a, b)) << a << "-" << b;
  EXPECT_TRUE(p.IsSolved());
  // Counted from node 6's end, the start pictures belong at places 8, 0, 9, 7, 6, 1, 4, 3, 5, 2.
  // Each is followed by 8, 0, 7, 6, 5, 0, 2, 1, 1 and 0 smaller places, which adds up to 30.
  EXPECT_EQ(swaps.size(), 30u) << "as many exchanges as the start has inversions";

  cBallPuzzle road = cBallPuzzle::Start();
  // The road names balls while Swap wants nodes. The lookup holds for the whole run because an
  // exchange moves pictures and each ball keeps its node.
  for (const auto& [first, second] : kRoadSwaps)
    ASSERT_TRUE(road.Swap(road.NodeOfBall(first - kBall), road.NodeOfBall(second - kBall))) << first << "-" << second;
  EXPECT_TRUE(road.IsSolved());
}

TEST(BallPuzzleModel, OnlyLinkedNodesExchangeAndABallIsFoundOnItsNode) {
  cBallPuzzle p = cBallPuzzle::Start();
  const cBallPuzzle before = p;
  // The refused pairs are two unlinked nodes, the two ends of the chain (which would be linked if
  // it were closed), a node with itself, and an index just outside each side of the range.
  for (auto [a, b] : {std::pair{0, 1}, std::pair{6, 9}, std::pair{0, 0}, std::pair{-1, 0}, std::pair{3, 10}})
    EXPECT_FALSE(p.Swap(a, b)) << a << "-" << b;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(p.nodes[size_t(k)].picture, before.nodes[size_t(k)].picture);
  EXPECT_EQ(p.NodeOfBall(9), 0);
  EXPECT_EQ(p.NodeOfBall(1), 6);
  // An unknown ball gives kNodes, one past the last index. It must not be used to index the nodes,
  // but Swap may be handed it and refuses.
  EXPECT_EQ(p.NodeOfBall(42), cBallPuzzle::kNodes);
  ASSERT_TRUE(p.Swap(0, 8));
  EXPECT_EQ(p.NodeOfBall(9), 0) << "an exchange moves pictures, not balls";
  // Node 8 holds ball 6 and its picture at the start, so after the exchange picture 6 shows on
  // node 0, where ball 9 still lies.
  EXPECT_EQ(p.nodes[0].picture, 6);
}

// ---------------------------------------------------------------- the scene

int g_skipRecord = -1;
// The listener is a plain function that cannot reach the fixture, so it leaves its result in a
// global. It copies the one number it needs during the call and keeps no pointer to the event's
// data.
void CatchPayloads(int id, void* data, int) {
  if (id == EV_PUZZLE_MODE && data) g_skipRecord = static_cast<cPuzzleModeDesc*>(data)->skipRecord;
}

class Scene6Test : public SceneTest<cScene6> {
 protected:
  // The base set-up comes first because the lines after it use the profile and the data folder
  // that the fixture provides.
  void SetUp() override {
    SceneTest::SetUp();
    // Each picture gets a file of its own, so that each has its own texture and Pictures can tell
    // them apart.
    for (int k = 0; k < 10; ++k) WritePicture("data/scene6/b" + std::to_string(k) + ".png", 16, 16);
    WriteText("data/scene6/text.txt", L"help=Swap them\nhint0=A coin first\nhint1=Balls are missing\nhint3=Notes\n");
    // Both maps start with a single 0, so the tests can read index 0 and see it become 1 when a
    // close-up is opened and 0 again when its item is taken.
    profile->GetSceneState(6)->map_minigame = {0};
    profile->GetSceneState(6)->map_puzzle = {0};
    cEventManager::GetInstance().AddListener(&CatchPayloads);
    g_skipRecord = -1;
  }
  void TearDown() override {
    // The event manager is a single shared instance that outlives the fixture. Without this
    // removal, listeners would pile up from test to test.
    cEventManager::GetInstance().RemoveListener(&CatchPayloads);
    SceneTest::TearDown();
  }
  iGUIComponent* Ball(int id) { return Component(kBoard, id); }
  void ClickBall(int id) { PostClick(EV_BALL_CLICKED, kBoard, id); }
  // The board opened with the four balls put on the tray and released.
  void ReleaseBalls() {
    // The puzzle spot is clicked first, as a player would do it, so the scene goes through its own
    // opening step before the tray receives anything.
    PostClick(EV_PUZZLE_ZOOM_CLICKED, kRoom, CMP_SCENE_6_PUZZLE_SPOT, CHAN_HELD_ITEM);
    for (int item : kBallItems) {
      Hold(item);
      PostClick(EV_BALL_TRAY_CLICKED, kBoard, CMP_SCENE_6_BALL_TRAY, CHAN_HELD_ITEM);
    }
    Drop();
    // The tray test finds the balls resting and clickable 2.15 s after the fourth one is placed,
    // so 2.2 s brings the board into play.
    RunFor(2.2);
  }
  // The number of the picture each ball shows (-1: none of the ten).
  std::vector<int> Pictures() {
    std::vector<int> shown;
    for (int k = 0; k < 10; ++k) {
      // A ball is identified by the texture object it shows, compared with what FindTexture
      // returns for each file name. This relies on both being the same object, not merely equal
      // images.
      const cTexture* texture = Ball(kBall + k)->AsWindow()->GetTexture();
      int picture = -1;
      for (int p = 0; p < 10; ++p)
        if (FindTexture((L"data/scene6/b" + std::to_wstring(p) + L".png").c_str()) == texture) picture = p;
      shown.push_back(picture);
    }
    return shown;
  }
  bool AnyBallEnabled() {
    for (int k = 0; k < 10; ++k)
      if (Ball(kBall + k)->IsEnabled()) return true;
    return false;
  }
};

TEST_F(Scene6Test, TheTrayTakesTheFourBallsThenTheyRollOntoTheCircle) {
  Enter();
  PostClick(EV_PUZZLE_ZOOM_CLICKED, kRoom, CMP_SCENE_6_PUZZLE_SPOT, CHAN_HELD_ITEM);
  EXPECT_EQ(OpenedCloseUp(), kBoard);
  // The scene only asks for the close-up. The test has to show the menu itself, and the puzzle
  // mode expected further down depends on the board being shown.
  gui->ShowMenu(kBoard);  // as the interface does
  EXPECT_EQ(g_skipRecord, -1) << "no puzzle mode before the tray is full";
  EXPECT_EQ(profile->GetSceneState(6)->map_puzzle[0], 1);
  Posted().clear();
  PostClick(EV_BALL_TRAY_CLICKED, kBoard, CMP_SCENE_6_BALL_TRAY);
  EXPECT_STREQ(Message(), L"Balls are missing");
  // An item that is not one of the four balls must not be used up, even though it arrives on the
  // same channel as a proper one.
  Hold(213);
  Posted().clear();
  PostClick(EV_BALL_TRAY_CLICKED, kBoard, CMP_SCENE_6_BALL_TRAY, CHAN_HELD_ITEM);
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED)) << "the interface refuses other items";
  // The spots are numbered by position on the tray, not by ball: balls 1, 3, 7 and 9 belong to
  // spots 0, 1, 2 and 3.
  const struct {
    int item, ball, spot, bit;
  } balls[] = {{ITEM_BALL_1, kBall + 1, CMP_SCENE_6_BALL_SPOT_0, BIT_BALL_1},
               {ITEM_BALL_3, kBall + 3, CMP_SCENE_6_BALL_SPOT_0 + 1, BIT_BALL_3},
               {ITEM_BALL_7, kBall + 7, CMP_SCENE_6_BALL_SPOT_0 + 2, BIT_BALL_7},
               {ITEM_BALL_9, kBall + 9, CMP_SCENE_6_BALL_SPOT_0 + 3, BIT_BALL_9}};
  for (const auto& b : balls) {
    EXPECT_FALSE(Ball(b.ball)->IsVisible());
    Hold(b.item);
    // The record is cleared for every ball, so that an event left from the previous one cannot
    // satisfy the check.
    Posted().clear();
    PostClick(EV_BALL_TRAY_CLICKED, kBoard, CMP_SCENE_6_BALL_TRAY, CHAN_HELD_ITEM);
    EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED)) << b.item;
    EXPECT_TRUE(Ball(b.ball)->IsVisible()) << b.item;
    EXPECT_FALSE(Component(kBoard, b.spot)->IsEnabled()) << b.item;
    EXPECT_TRUE(Bit(b.bit)) << b.item;
  }
  Drop();
  // The release is recorded as soon as the fourth ball is placed, before any time has run. The
  // balls themselves stay unclickable until the roll is over.
  EXPECT_TRUE(Bit(cScene6::BIT_BALLS_RELEASED));
  EXPECT_FALSE(Component(kBoard, CMP_SCENE_6_BALL_TRAY)->IsEnabled());
  EXPECT_FALSE(AnyBallEnabled());
  RunFor(1.05);
  EXPECT_EQ(g_skipRecord, SKIP_RECORD) << "puzzle mode at the release, the board being shown";
  RunFor(1.1);
  // Any of the ten files would serve as the measure, since the set-up writes them all at the same
  // size. The check shows that the balls end the roll at their picture's full width.
  const Vec2 full = GetTextureWorldSize(FindTexture(L"data/scene6/b9.png"));
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(Ball(kBall + k)->IsEnabled()) << k;
    EXPECT_NEAR(Ball(kBall + k)->GetSize()->x, full.x, 1e-5f);
    EXPECT_FALSE(Component(kBoard, CMP_SCENE_6_NODE_GATE_0 + k)->IsVisible()) << "the node gates are open and gone";
  }
  EXPECT_NEAR(CentreOf(kBoard, kBall + 9).x, -0.0481f, 1e-3f) << "ball 9 lies on node 0";
  EXPECT_NEAR(CentreOf(kBoard, kBall + 9).y, 0.2052f, 1e-3f);
}

TEST_F(Scene6Test, PlayingTheRoadsExchangesSolvesThePuzzleExactlyOnceAndLeavesTheBallsStill) {
  Enter();
  ReleaseBalls();
  // Clearing here, after the release, makes the counts at the end cover only the exchanges.
  Posted().clear();
  int solvedAt = -1;
  for (size_t i = 0; i < std::size(kRoadSwaps); ++i) {
    ClickBall(kRoadSwaps[i].first);
    ClickBall(kRoadSwaps[i].second);
    // The time between exchanges is stepped frame by frame instead of in one run, so that the
    // solve is tied to its exchange and every frame after it is checked for a clickable ball.
    for (int frame = 0; frame < 54; ++frame) {
      Step();
      // Only the first sighting is kept. The bit stays set, so without the solvedAt < 0 test the
      // index would be overwritten in later frames.
      if (solvedAt < 0 && Bit(cScene6::BIT_PUZZLE_SOLVED)) solvedAt = int(i);
      if (solvedAt >= 0) {
        ASSERT_FALSE(AnyBallEnabled()) << "a ball took clicks after the solve, frame " << frame;
      }
    }
  }
  EXPECT_EQ(solvedAt, int(std::size(kRoadSwaps)) - 1) << "solved by the last exchange, not before";
  EXPECT_EQ(Count(EV_SCENE_6_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_TRUE(scene.GetPuzzle().IsSolved());
  EXPECT_TRUE(Component(kBoard, CMP_SCENE_6_RED_BUTTON)->IsEnabled());
  EXPECT_FALSE(scene.IsSelecting());
}

TEST_F(Scene6Test, ASkipSolvesTheBoardAsItStandsAndCountsOnlyForABoardInPlay) {
  // The state after solving by play.
  Enter();
  ReleaseBalls();
  for (const auto& [first, second] : kRoadSwaps) {
    ClickBall(first);
    ClickBall(second);
    RunFor(0.85);
  }
  RunFor(1.0);
  // The stored bits and the red button's state after honest play are the reference that the skip
  // is compared with further down.
  const int playedBits = profile->GetSceneState(6)->bits;
  // In the solved state ball 9, which lies on node 0, shows picture 0, and ball 0 on node 9 shows
  // picture 9.
  EXPECT_EQ(Pictures(), (std::vector<int>{9, 6, 3, 2, 7, 1, 8, 4, 5, 0})) << "ball K shows its node's number";
  const bool playedButton = Component(kBoard, CMP_SCENE_6_RED_BUTTON)->IsEnabled();
  Leave();

  // Clearing the bits puts the location back to unplayed, so the second half starts from the same
  // point as the first.
  profile->GetSceneState(6)->bits = 0;
  Enter();
  // The start arrangement is read before any play and compared again on the later visit.
  const std::vector<int> start = Pictures();
  PostClick(EV_PUZZLE_ZOOM_CLICKED, kRoom, CMP_SCENE_6_PUZZLE_SPOT);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_FALSE(WasPosted(EV_SCENE_6_PUZZLE_SOLVED)) << "no skip before the balls are out";
  // The balls are placed by hand here instead of through ReleaseBalls, because a skip has to be
  // tried between opening the board and filling the tray.
  for (int item : kBallItems) {
    Hold(item);
    PostClick(EV_BALL_TRAY_CLICKED, kBoard, CMP_SCENE_6_BALL_TRAY, CHAN_HELD_ITEM);
  }
  Drop();
  RunFor(2.2);
  gui->HideMenu(kBoard);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_FALSE(WasPosted(EV_SCENE_6_PUZZLE_SOLVED)) << "no skip once the close-up is gone";
  gui->ShowMenu(kBoard);
  ClickBall(kBall + 9);  // a selection in progress
  // The pictures are noted after the selection and before the skip, since the skip marks the
  // puzzle solved without rearranging them.
  const std::vector<int> before = Pictures();
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  RunFor(1.0);
  EXPECT_EQ(Count(EV_SCENE_6_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  // Equal bits mean that the saved state does not tell a skipped puzzle from a played one.
  EXPECT_EQ(profile->GetSceneState(6)->bits, playedBits);
  EXPECT_EQ(Pictures(), before) << "the skip leaves the balls where they are";
  EXPECT_EQ(Component(kBoard, CMP_SCENE_6_RED_BUTTON)->IsEnabled(), playedButton);
  EXPECT_FALSE(AnyBallEnabled());
  // The rings and link lights have consecutive ids, so one range covers them all. The selection
  // made just before the skip must not leave any of them lit.
  for (int id = CMP_SCENE_6_RING_0; id <= CMP_SCENE_6_LINK_LAST; ++id) EXPECT_FALSE(Component(kBoard, id)->IsVisible()) << id;

  // A later visit before the button shows the balls in their start
  // arrangement, still; opened again, the board enters puzzle mode again,
  // but a skip of the solved board is dropped.
  Leave();
  Enter();
  // Only the solved bit survives the visit, not the arrangement of the pictures, so the balls are
  // back in their start order although the puzzle counts as solved.
  EXPECT_EQ(Pictures(), start);
  EXPECT_FALSE(AnyBallEnabled());
  EXPECT_TRUE(Component(kBoard, CMP_SCENE_6_RED_BUTTON)->IsEnabled());
  Posted().clear();
  PostClick(EV_PUZZLE_ZOOM_CLICKED, kRoom, CMP_SCENE_6_PUZZLE_SPOT);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  gui->ShowMenu(kBoard);  // as the interface does on the request
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_EQ(Count(EV_SCENE_6_PUZZLE_SOLVED), 0);
  EXPECT_FALSE(AnyBallEnabled());
}

TEST_F(Scene6Test, SelectionsLightNeighboursAndIgnoreWhatIsNoBallOnTheBoard) {
  Enter();
  ReleaseBalls();
  // Ball 1 lies on node 6, an end of the chain: one neighbour (node 8), one link (417).
  Posted().clear();
  ClickBall(kBall + 1);
  EXPECT_TRUE(scene.IsSelecting());
  // Rings are numbered by node, not by ball: ball 1 on node 6 lights ring 6 at full strength.
  EXPECT_TRUE(Component(kBoard, CMP_SCENE_6_RING_0 + 6)->IsVisible());
  EXPECT_FLOAT_EQ(Component(kBoard, CMP_SCENE_6_RING_0 + 6)->GetAlpha(), 1.0f);
  EXPECT_TRUE(Component(kBoard, CMP_SCENE_6_RING_0 + 8)->IsVisible()) << "the neighbour's ring pulses";
  EXPECT_TRUE(Component(kBoard, CMP_LINK_0 + 7)->IsVisible());
  int shown = 0;
  for (int id = CMP_SCENE_6_RING_0; id <= CMP_SCENE_6_LINK_LAST; ++id) shown += Component(kBoard, id)->IsVisible();
  // The three are the selected node's ring, its one neighbour's ring and the link between them.
  // Counting the whole range shows that nothing else is lit.
  EXPECT_EQ(shown, 3);
  ClickBall(kBall + 1);
  EXPECT_FALSE(scene.IsSelecting()) << "the selected ball again deselects";
  for (int id = CMP_SCENE_6_RING_0; id <= CMP_SCENE_6_LINK_LAST; ++id) EXPECT_FALSE(Component(kBoard, id)->IsVisible());

  // A ball not linked to the selected one cancels without an exchange.
  ClickBall(kBall + 1);
  Posted().clear();
  // Ball 5 lies on node 1, which is not linked to ball 1's node 6.
  ClickBall(kBall + 5);
  EXPECT_FALSE(WasPosted(EV_SWAP));
  EXPECT_TRUE(WasPosted(EV_CLEAR_SELECTION));
  EXPECT_FALSE(scene.IsSelecting());

  // Null data and components that are no ball change nothing.
  const cBallPuzzle before = scene.GetPuzzle();
  Posted().clear();
  // Each of these events is sent twice, once without a component and once with the red button,
  // which is a real component of the board but no ball.
  for (int id : {EV_BALL_CLICKED, EV_SWAP, EV_BALL_HOVER, int(EV_SCENE_6_SHOW_RINGS), int(EV_SCENE_6_SHOW_LINKS),
                 int(EV_SCENE_6_SWAP_PICTURES)}) {
    cEventManager::GetInstance().PostEvent(id, nullptr, -1);
    cEventManager::GetInstance().PostEvent(id, Component(kBoard, CMP_SCENE_6_RED_BUTTON), -1);
  }
  // Time has to pass before the checks, so that anything these events might have queued gets its
  // chance to act.
  RunFor(1.0);
  EXPECT_FALSE(scene.IsSelecting());
  for (int k = 0; k < 10; ++k) EXPECT_EQ(scene.GetPuzzle().nodes[size_t(k)].picture, before.nodes[size_t(k)].picture);
}

TEST_F(Scene6Test, TheRedButtonOpensTheDoorToTheHornForGood) {
  // Setting the bits before Enter builds the solved board directly, including the four tray bits
  // that a played game would have stored.
  SetBits({BIT_BALLS_RELEASED, BIT_PUZZLE_SOLVED, BIT_BALL_1, BIT_BALL_3, BIT_BALL_7, BIT_BALL_9});
  Enter();
  EXPECT_TRUE(Component(kBoard, CMP_SCENE_6_RED_BUTTON)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, ITEM_HORN)->IsEnabled());
  Posted().clear();
  PostClick(EV_RED_BUTTON_CLICKED, kBoard, CMP_SCENE_6_RED_BUTTON);
  EXPECT_TRUE(Bit(cScene6::BIT_DOOR_OPEN));
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_6_PUZZLE_SPOT)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_6_DOOR_CLOSED)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_SCENE_6_DOOR_OPEN)->IsVisible());
  // The close-up is gone after about half a second, but the horn waits until the door has finished
  // opening. The two runs separate those moments.
  RunFor(0.55);
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(Component(kRoom, ITEM_HORN)->IsEnabled());
  RunFor(0.5);
  EXPECT_TRUE(Component(kRoom, ITEM_HORN)->IsEnabled()) << "behind the door once it is open";
  // The final width is kept so that the next visit can be compared with it: the door must be
  // restored fully open, not partway through its movement.
  const float openWidth = Component(kRoom, CMP_SCENE_6_DOOR_OPEN)->GetSize()->x;

  Leave();
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_SCENE_6_DOOR_OPEN)->IsVisible());
  EXPECT_NEAR(Component(kRoom, CMP_SCENE_6_DOOR_OPEN)->GetSize()->x, openWidth, 1e-5f);
  EXPECT_TRUE(Component(kRoom, ITEM_HORN)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_6_PUZZLE_SPOT)->IsEnabled());
  Posted().clear();
  PostClick(EV_HORN_CLICKED, kRoom, ITEM_HORN, 4);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(cScene6::BIT_HORN_TAKEN));
  // Taking the horn finishes this part of the location, so the mark that was set when the board
  // was opened goes back to 0.
  EXPECT_EQ(profile->GetSceneState(6)->map_puzzle[0], 0);
  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, ITEM_HORN)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_SCENE_6_DOOR_OPEN)->IsVisible()) << "the door stays open";
}

TEST_F(Scene6Test, TheApparatusTakesTheCoinSpinsItsRollsAndFreesTheFan) {
  Enter();
  PostClick(EV_LAMP_ZOOM_CLICKED, kRoom, CMP_SCENE_6_LAMP_SPOT, CHAN_HELD_ITEM);
  EXPECT_EQ(OpenedCloseUp(), kApparatus);
  EXPECT_EQ(profile->GetSceneState(6)->map_minigame[0], 1);
  // Before the coin the lever rattles, once at a time.
  Posted().clear();
  PostClick(EV_LEVER_CLICKED, kApparatus, CMP_SCENE_6_LEVER);
  EXPECT_STREQ(Message(), L"A coin first");
  EXPECT_TRUE(scene.IsLeverBusy());
  Posted().clear();
  // This pull falls within the first rattle. The record was cleared just before it, so a second
  // message would show up here.
  PostClick(EV_LEVER_CLICKED, kApparatus, CMP_SCENE_6_LEVER);
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
  RunFor(0.3);
  EXPECT_FALSE(scene.IsLeverBusy());

  Hold(kCoin);
  PostClick(EV_COIN_SLOT_CLICKED, kApparatus, CMP_SCENE_6_COIN_SLOT, CHAN_HELD_ITEM);
  Drop();
  EXPECT_TRUE(Bit(cScene6::BIT_COIN_IN));
  EXPECT_TRUE(Component(kApparatus, CMP_SCENE_6_COIN)->IsVisible());
  Posted().clear();
  RunFor(1.6);
  // The exact number of blinks is left open. Two within 1.6 s are enough to show that the lamps
  // repeat instead of lighting once.
  EXPECT_GE(Count(EV_LAMPS_GREEN), 2) << "the lamps blink";

  Posted().clear();
  PostClick(EV_LEVER_CLICKED, kApparatus, CMP_SCENE_6_LEVER);
  EXPECT_TRUE(Bit(cScene6::BIT_LEVER_PULLED));
  EXPECT_FALSE(Component(kApparatus, CMP_SCENE_6_LEVER)->IsEnabled());
  EXPECT_TRUE(WasPosted(EV_CHASE_1));
  RunFor(1.0);
  EXPECT_EQ(Count(EV_LAMPS_GREEN), 0) << "the running light replaces the blinking";
  // Together with the second before it this makes 7.1 s, and the next 0.3 s bring it to 7.4 s, so
  // the stop at 7.3 s is caught from both sides.
  RunFor(6.1);
  EXPECT_FALSE(Bit(cScene6::BIT_ROLLS_STOPPED));
  RunFor(0.3);
  EXPECT_TRUE(WasPosted(EV_ROLLS_STOPPED)) << "7.3 s after the pull";
  EXPECT_TRUE(Bit(cScene6::BIT_ROLLS_STOPPED));
  RunFor(0.6);
  // The fan becomes clickable only after the rolls have stopped and a further moment has passed,
  // when it has come to rest at the position checked next.
  EXPECT_TRUE(Component(kApparatus, ITEM_FAN)->IsEnabled());
  EXPECT_NEAR(CentreOf(kApparatus, ITEM_FAN).y, -0.1616f, 1e-3f);
  EXPECT_TRUE(Component(kApparatus, CMP_SCENE_6_LEVER)->IsEnabled());
  Posted().clear();
  PostClick(EV_LEVER_CLICKED, kApparatus, CMP_SCENE_6_LEVER);
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE)) << "the spent apparatus rattles silently";
  EXPECT_TRUE(scene.IsLeverBusy());

  Posted().clear();
  PostClick(EV_FAN_CLICKED, kApparatus, ITEM_FAN, 2);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(Bit(cScene6::BIT_FAN_TAKEN));
  EXPECT_EQ(profile->GetSceneState(6)->map_minigame[0], 0);
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_6_LAMP_SPOT)->IsEnabled());
  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_6_LAMP_SPOT)->IsEnabled());
  EXPECT_FALSE(Component(kApparatus, CMP_SCENE_6_COIN)->IsVisible()) << "the coin and its slot stay gone";
  EXPECT_FALSE(Component(kApparatus, CMP_SCENE_6_COIN_SLOT)->IsVisible());
}

// The freed fan takes a click anywhere in its picture's box, clear corners too.
TEST_F(Scene6Test, TheFreedFanTakesAClickAnywhereInItsBox) {
  // A completely clear picture has no solid pixel to hit, so the click can only land if the whole
  // box counts. It is written before Enter so that the scene loads this version.
  WriteClearPicture("data/scene6/fan.png", 64, 64);
  SetBitOf(6, cScene6::BIT_LEVER_PULLED);
  SetBitOf(6, cScene6::BIT_ROLLS_STOPPED);
  Enter();
  gui->ShowMenu(kApparatus);
  ASSERT_TRUE(Component(kApparatus, ITEM_FAN)->IsEnabled());
  Posted().clear();
  // This goes through a real click at a screen position, unlike PostClick, because the hit test
  // itself is what is being checked.
  Click(CentreOf(kApparatus, ITEM_FAN));
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(cScene6::BIT_FAN_TAKEN));
}

TEST_F(Scene6Test, TheFirstPushAfterTheCoinIsBigAndBringsTheRadioLineWhoseEndSilencesTheRemarks) {
  Enter();
  Posted().clear();
  // The runs of 3.9 s and 0.2 s enclose the 4 s delay of the small push.
  RunFor(3.9);
  EXPECT_FALSE(WasPosted(EV_LAMP_PUSH));
  RunFor(0.2);
  EXPECT_TRUE(WasPosted(EV_LAMP_PUSH)) << "4 s without the coin";
  EXPECT_FLOAT_EQ(scene.GetSwingAmplitude(), 0.028f);
  EXPECT_FALSE(Bit(cScene6::BIT_BIG_PUSH));
  Leave();

  // The found list is set between two visits, so that the scene sees the coin when it is entered
  // and chooses the short delay and the larger swing, 0.055 instead of 0.028.
  profile->foundInvObjects = {kCoin};
  Enter();
  Posted().clear();
  RunFor(0.55);
  EXPECT_TRUE(WasPosted(EV_LAMP_PUSH)) << "0.5 s once the coin is found";
  EXPECT_TRUE(Bit(cScene6::BIT_BIG_PUSH));
  EXPECT_FLOAT_EQ(scene.GetSwingAmplitude(), 0.055f);
  RunFor(0.7);
  EXPECT_TRUE(scene.IsSwingActive());
  const float swung = Component(kRoom, CMP_SCENE_6_LAMP)->GetRotation();
  // One reading of the angle proves nothing, so two taken 0.3 s apart are compared.
  RunFor(0.3);
  EXPECT_NE(Component(kRoom, CMP_SCENE_6_LAMP)->GetRotation(), swung) << "the lamp swings freely";
  RunFor(1.0);
  EXPECT_EQ(RadioRequest().lineId, LINE_PLAY_ROOM);
  EXPECT_TRUE(Bit(cScene6::BIT_RADIO_PLAYED));
  // The line ends before the late remark: the remarks still queued go.
  RunFor(6.2);
  EXPECT_TRUE(WasPosted(EV_REMARK_EARLY));
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, 10085);
  // The late remark must still be queued at this point. Otherwise its absence after the right line
  // ends would prove nothing.
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_REMARK_LATE)) << "another line's end changes nothing";
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, LINE_PLAY_ROOM);
  EXPECT_FALSE(FiresWithin(EV_REMARK_LATE, 5.0));
  Leave();
  // The earlier request is wiped first, so the -1 below means that this visit made no new one.
  ForgetRadioRequest();
  Enter();
  RunFor(1.0);
  EXPECT_EQ(RadioRequest().lineId, -1) << "once per profile";
}

// The page opens the shared document close-up, its entry comes a quarter of
// a second later and once, reading it shows its text; the page's taken state
// is stored for the interface to put back on later visits.
TEST_F(Scene6Test, TheJournalPageOpensItsCloseUpGrantsItsEntryAndStoresItsState) {
  Enter();
  ASSERT_TRUE(Component(kRoom, CMP_DOCUMENT)->IsVisible());
  Posted().clear();
  PostClick(EV_TAKE_JOURNAL_PAGE, kRoom, CMP_DOCUMENT);
  EXPECT_EQ(OpenedCloseUp(), MENU_DOCUMENT_CLOSEUP);
  EXPECT_FALSE(Component(kRoom, CMP_DOCUMENT)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_DOCUMENT)->IsEnabled());
  // The entry must not come with the click itself; the check after 0.3 s then finds it.
  EXPECT_FALSE(WasPosted(EV_ADD_JOURNAL_ENTRY));
  RunFor(0.3);
  ASSERT_TRUE(WasPosted(EV_ADD_JOURNAL_ENTRY));
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, 6);
  EXPECT_EQ(Count(EV_ADD_JOURNAL_ENTRY), 1);
  PostClick(EV_READ_JOURNAL_PAGE, MENU_DOCUMENT_CLOSEUP, 0);
  EXPECT_STREQ(Message(), L"Notes");
  bool stored = false;
  // The stored list may hold other objects too, so one entry with the right menu and component,
  // both hidden and disabled, is enough.
  for (const cObjectState& o : profile->objectState)
    stored |= o.menuId == kRoom && o.componentId == CMP_DOCUMENT && !o.visible && !o.enabled;
  EXPECT_TRUE(stored);
}

TEST_F(Scene6Test, HintsFollowTheScrewTheBallsThePuzzleTheHornAndTheApparatus) {
  Enter();
  // Short names for the two answer events keep the table readable, since every row states which of
  // them it expects.
  const int charged = EV_HINT_ANSWER, free = EV_FREE_HINT_ANSWER;
  const int screw = ITEM_SCREW;
  // The rows follow the player's progress. The second and third differ in the menu column, -1
  // against kBoard, and the same items then turn a free answer into a charged one. The two
  // apparatus rows near the end differ by the coin in the second list, which moves the expected
  // position from 0.1421 to -0.0113.
  ExpectHints({{{}, {}, {}, -1, charged, -0.2473f},
               {{screw, ITEM_BALL_9}, {}, {}, -1, free, 0.5089f},
               {{screw, ITEM_BALL_9}, {}, {}, kBoard, charged, 0.0053f},
               {{screw, ITEM_BALL_9}, {}, {}, kApparatus, charged, std::nullopt},
               {{screw, ITEM_BALL_3, ITEM_BALL_9, ITEM_BALL_1, ITEM_BALL_7}, {ITEM_BALL_3, ITEM_BALL_9, ITEM_BALL_1, ITEM_BALL_7}, {4}, -1, free, 0.5089f},
               {{screw, ITEM_BALL_3, ITEM_BALL_9, ITEM_BALL_1, ITEM_BALL_7}, {ITEM_BALL_3, ITEM_BALL_9, ITEM_BALL_1, ITEM_BALL_7}, {4}, kBoard, charged, std::nullopt},
               {{screw}, {}, {3, 4}, -1, free, 0.524f},
               {{screw, kCoin}, {}, {}, -1, free, -0.4247f},
               {{screw, kCoin}, {}, {}, kApparatus, charged, 0.1421f},
               {{screw, kCoin}, {kCoin}, {}, kApparatus, charged, -0.0113f},
               {{screw, kCoin, ITEM_FAN}, {kCoin}, {}, -1, charged, std::nullopt}},
              {kBoard, kApparatus});
}

}  // namespace
