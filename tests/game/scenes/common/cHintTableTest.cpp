// The hint decision: the first rule that holds and whose menu has the
// input answers; a request always gets exactly one answer.
#include "game/scenes/common/cHintTable.h"

#include <gtest/gtest.h>

#include "engine/gui/cGUIManager.h"
#include "game/state/SceneEvents.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int { kRoom = 990100, kZoom = 990101 };

// The state a table of two tasks reads: a room step, then a close-up step.
struct cState {
  bool roomStep = false;
  bool zoomStep = false;
};

cHintTable MakeTable(const cState& s) {
  cHintTable table;
  table.Add([&s] { return s.roomStep; }, kRoom, Vec2(0.1f, 0.1f));
  table.AddCloseUp([&s] { return s.zoomStep; }, kRoom, Vec2(0.2f, 0.2f), kZoom, Vec2(0.3f, 0.3f));
  return table;
}

TEST(cHintTable, ChoosesTheFirstRuleThatHoldsWhereItsMenuHasTheInput) {
  struct Case {
    bool roomStep, zoomStep;
    int inputMenu;  // the menu on top
    float expectX;  // 0: no answer
    eHintKind kind;
  };
  const Case cases[] = {
      {true, true, kRoom, 0.1f, eHintKind::Charged},   // room step first
      {false, true, kRoom, 0.2f, eHintKind::Free},     // the way to the close-up costs nothing
      {false, true, kZoom, 0.3f, eHintKind::Charged},  // inside, the spot costs a charge
      {true, true, kZoom, 0.3f, eHintKind::Charged},   // room rule passed over while covered
      {true, false, kZoom, 0.0f, eHintKind::Charged},  // nothing to do in the open close-up
      {false, false, kRoom, 0.0f, eHintKind::Charged},
  };
  for (const Case& c : cases) {
    cState state{c.roomStep, c.zoomStep};
    cHintTable table = MakeTable(state);
    const cHintRule* rule = table.Choose([&c](int menu) { return menu == c.inputMenu; });
    if (c.expectX == 0.0f) {
      EXPECT_EQ(rule, nullptr);
      continue;
    }
    ASSERT_NE(rule, nullptr);
    EXPECT_FLOAT_EQ(rule->spot.x, c.expectX);
    EXPECT_EQ(rule->kind, c.kind);
  }
}

class HintAnswerTest : public SceneFixture {
 protected:
  static Vec2& Seen() {
    static Vec2 spot;
    return spot;
  }
  // The receiver copies the spot during the synchronous delivery.
  static void CatchSpot(int id, void* data, int) {
    if ((id == EV_HINT_ANSWER || id == EV_FREE_HINT_ANSWER) && data) Seen() = *static_cast<Vec2*>(data);
  }
};

TEST_F(HintAnswerTest, AnswerPostsOneEventWithTheSpotOrNullData) {
  gui->CreateMenu(kRoom);
  gui->CreateMenu(kZoom);
  gui->ShowMenu(kRoom);
  cState state{false, true};
  cHintTable table = MakeTable(state);

  Vec2& seen = Seen();
  cEventManager::GetInstance().AddListener(&CatchSpot);

  Posted().clear();
  table.Answer();
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_FREE_HINT_ANSWER);
  EXPECT_FLOAT_EQ(seen.x, 0.2f);

  gui->ShowMenu(kZoom);  // the close-up opens over the room
  Posted().clear();
  table.Answer();
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HINT_ANSWER);
  EXPECT_FLOAT_EQ(seen.x, 0.3f);

  state.zoomStep = false;
  Posted().clear();
  table.Answer();
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HINT_ANSWER);
  EXPECT_EQ(Posted()[0].data, nullptr);

  table.SetNothingLeftKind(eHintKind::Free);  // a room that answers "nothing left" without a charge
  Posted().clear();
  table.Answer();
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_FREE_HINT_ANSWER);
  EXPECT_EQ(Posted()[0].data, nullptr);
  cEventManager::GetInstance().RemoveListener(&CatchSpot);
}

}  // namespace
