// The figure table of location 47 as a plain model: the start layout is
// solved by the four figure items, a figure displaced by a drop moves to the
// nearest empty slot, the record keeps the layout, and nothing the player
// puts down is lost.
#include "game/scenes/floor1_first/cFigureTable.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "tests/game/scenes/floor1_first/Floor1Solutions.h"

namespace {

using eClick = cFigureTable::eClick;
constexpr int E = cFigureTable::kEmpty;
constexpr int kCamel = cFigureTable::kCamel, kDolphin = cFigureTable::kDolphin, kDog = cFigureTable::kDog,
              kEagle = cFigureTable::kEagle, kBear = cFigureTable::kBear;
constexpr int kFigureItems[] = {458, 450, 456, 912};

// A position of the search: the table as shown, the figure in hand and the
// figure items already set down.
struct cPosition {
  cFigureTable::cLayout slots;
  int held;
  int usedMask;
  auto operator<=>(const cPosition&) const = default;
};

// Every position reachable by a player holding the four figure items, by
// breadth: the fewest clicks that reach a solved table, -1 when none does.
int ClicksToSolve() {
  std::map<cPosition, int> seen;
  std::queue<std::pair<cFigureTable, int>> queue;
  auto visit = [&](const cFigureTable& table, int used, int clicks) {
    const cPosition p{table.Slots(), table.Held(), used};
    if (seen.emplace(p, clicks).second) queue.push({table, used});
  };
  visit(cFigureTable(), 0, 0);
  while (!queue.empty()) {
    auto [table, used] = queue.front();
    queue.pop();
    const int clicks = seen[{table.Slots(), table.Held(), used}];
    if (table.IsSolved()) return clicks;
    for (int slot = 0; slot < cFigureTable::kSlots; ++slot) {
      cFigureTable bare = table;
      bare.Click(slot);
      visit(bare, used, clicks + 1);
      for (int i = 0; i < 4; ++i) {
        if (used & (1 << i)) continue;
        cFigureTable placed = table;
        if (placed.Click(slot, kFigureItems[i]) == eClick::ItemPlaced) visit(placed, used | (1 << i), clicks + 1);
      }
    }
  }
  return -1;
}

}  // namespace

TEST(FigureTable, TheStartLayoutIsSolvedWithTheFourFigureItems) {
  EXPECT_EQ(ClicksToSolve(), 4) << "each item dropped once, the dog moved by a displacement";
  // The road the playthrough takes: each item on its slot in turn.
  cFigureTable table;
  for (const floor1test::cFigureDrop& drop : floor1test::kFigureDrops) {
    EXPECT_FALSE(table.IsSolved());
    EXPECT_EQ(table.Click(drop.slot, drop.item), eClick::ItemPlaced);
  }
  EXPECT_TRUE(table.IsSolved());
  EXPECT_EQ(table.Saved(), cFigureTable::kTarget);
}

TEST(FigureTable, TheTargetHoldsEachFigureOnceAndTheStartOnlyTheDog) {
  std::array<int, cFigureTable::kFigures> count{};
  for (int code : cFigureTable::kTarget) ++count[size_t(code - cFigureTable::kFirstFigure)];
  EXPECT_EQ(count, (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(cFigureTable::kStartLayout, (cFigureTable::cLayout{E, E, kDog, E, E}));
  for (int item : kFigureItems) EXPECT_EQ(cFigureTable::ItemOfFigure(cFigureTable::FigureOfItem(item)), item);
  EXPECT_EQ(cFigureTable::FigureOfItem(541), -1);
  EXPECT_EQ(cFigureTable::ItemOfFigure(kDog), -1);
}

TEST(FigureTable, ADisplacedFigureGoesToTheNearestEmptySlotLeftFirst) {
  const struct {
    cFigureTable::cLayout before;
    int slot;
    cFigureTable::cLayout after;  // the bear dropped on `slot`
  } cases[] = {
      {{E, E, kDog, E, E}, 2, {E, kDog, kBear, E, E}},            // left before right
      {{E, kCamel, kDog, E, E}, 2, {E, kCamel, kBear, kDog, E}},  // left taken: right at the same distance
      {{E, kCamel, kDog, kEagle, E}, 2, {kDog, kCamel, kBear, kEagle, E}},
      {{kDog, kCamel, kEagle, kDolphin, E}, 0, {kBear, kCamel, kEagle, kDolphin, kDog}},
      {{E, E, E, E, kDog}, 4, {E, E, E, kDog, kBear}},
  };
  for (const auto& c : cases) {
    cFigureTable table(c.before);
    EXPECT_EQ(table.Click(c.slot, 912), eClick::ItemPlaced);
    EXPECT_EQ(table.Slots(), c.after);
    EXPECT_EQ(table.Saved(), c.after) << "saved at once";
  }
}

TEST(FigureTable, AFigurePickedUpIsHeldUntilPutDownOrDropped) {
  cFigureTable table({E, kCamel, kDog, E, E});
  EXPECT_EQ(table.Click(0), eClick::EmptyClicked);
  EXPECT_EQ(table.Click(2), eClick::PickedUp);
  EXPECT_EQ(table.Held(), kDog);
  EXPECT_EQ(table.Slot(2), E);
  EXPECT_EQ(table.Saved()[2], kDog) << "a pick-up is not saved";
  table.Drop();
  EXPECT_EQ(table.Slots(), (cFigureTable::cLayout{E, kCamel, kDog, E, E}));
  EXPECT_EQ(table.Held(), E);

  // Put down on an occupied slot: its figure moves aside.
  table.Click(2);
  EXPECT_EQ(table.Click(1), eClick::PutDown);
  EXPECT_EQ(table.Saved(), (cFigureTable::cLayout{kCamel, kDog, E, E, E}));
  EXPECT_EQ(table.Held(), E);
}

TEST(FigureTable, AFigureHeldWhileAnItemIsUsedIsNeverLost) {
  cFigureTable table({E, E, kDog, E, E});
  table.Click(2);  // the dog in hand
  EXPECT_EQ(table.Click(2, 912), eClick::ItemPlaced);
  EXPECT_EQ(table.Held(), E);
  EXPECT_EQ(table.Saved(), (cFigureTable::cLayout{E, kDog, kBear, E, E}));

  // An item that brings no figure leaves the figure in hand and the table alone.
  table.Click(1);
  EXPECT_EQ(table.Click(3, 541), eClick::NotAFigure);
  EXPECT_EQ(table.Held(), kDog);
  // Nor does a figure item whose figure already stands on the table.
  EXPECT_EQ(table.Click(3, 912), eClick::NotAFigure);
  EXPECT_EQ(table.Saved(), (cFigureTable::cLayout{E, kDog, kBear, E, E}));
}

TEST(FigureTable, TheRecordKeepsTheLayoutAndRefusesADamagedOne) {
  const cFigureTable::cLayout layout{kBear, E, kDog, kCamel, kEagle};
  const int other = (1 << 18) | (1 << 30);
  const int bits = cFigureTable::Encode(layout, other);
  EXPECT_EQ(bits & other, other) << "other bits kept";
  EXPECT_NE(bits & (1 << cFigureTable::kBitSaved), 0);
  EXPECT_EQ(cFigureTable::Decode(bits), layout);
  // Slot 0 holds value 5 (bear): bits 0 and 2.
  EXPECT_EQ(bits & 7, 5);
  EXPECT_EQ(cFigureTable::Decode(0), cFigureTable::kStartLayout) << "nothing saved yet";

  const int saved = 1 << cFigureTable::kBitSaved;
  const struct {
    const char* what;
    int bits;
  } damaged[] = {
      {"value 6 in slot 0", saved | 6 | (3 << 6)},
      {"value 7 in slot 4", saved | (3 << 6) | (7 << 12)},
      {"the camel twice", saved | 1 | (1 << 3) | (3 << 6)},
      {"no dog", saved | 1},
  };
  for (const auto& d : damaged) EXPECT_FALSE(cFigureTable::Decode(d.bits).has_value()) << d.what;

  // What replaces a damaged layout: the start, with the figures put down before.
  EXPECT_EQ(cFigureTable::Recovered({true, false, true, false, true}),
            (cFigureTable::cLayout{kCamel, kBear, kDog, E, E}));
  EXPECT_EQ(cFigureTable::Recovered({}), cFigureTable::kStartLayout);
}

TEST(FigureTable, TheHintNamesTheFirstSlotWhoseFigureIsAtHand) {
  const std::array<bool, 5> none{}, all{true, true, true, true, true};
  const struct {
    cFigureTable::cLayout layout;
    std::array<bool, 5> found;
    int slot;
    bool wrongOrder;
  } cases[] = {
      {cFigureTable::kStartLayout, none, 3, false},                 // only the dog can move
      {cFigureTable::kStartLayout, {true, false, false, false, false}, 0, false},  // the camel is found
      {{kCamel, E, E, kDog, E}, none, -1, false},                   // nothing at hand fits
      {{kEagle, kCamel, kDolphin, kDog, kBear}, all, 0, false},
      {cFigureTable::kTarget, all, -1, true},                       // solved: all full, in order
      {{kCamel, kEagle, kDolphin, kBear, kDog}, {true, true, true, true, false}, 3, false},
  };
  for (const auto& c : cases) {
    const cFigureTable::cHint hint = cFigureTable(c.layout).NextFigureHint(c.found);
    EXPECT_EQ(hint.slot, c.slot);
    EXPECT_EQ(hint.wrongOrder, c.wrongOrder);
  }
  // A full table in the wrong order, with the figures' items all found but
  // the one it would need: the order is wrong.
  const cFigureTable full({kEagle, kCamel, kDolphin, kDog, kBear});
  EXPECT_TRUE(full.NextFigureHint({false, true, true, false, true}).wrongOrder);
}
