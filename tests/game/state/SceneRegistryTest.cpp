/*
 * Checks the scene registry against hand-written data: how many rows it has, what sample rows
 * hold, and the order they stand in. The lookups by cartridge, go-to, load and start event must
 * return a pointer into that same registry, or null where no row fits. The tests share no state
 * and change nothing, so they can run in any order. A change to the registry's ids or row order
 * must be matched in the expected lists here.
 */
#include "game/state/SceneRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

// Sets drop duplicates, so a repeated id shows up as a smaller size. Three events for each of 98
// rows make 294 distinct ids, and a single clash would leave 293.
TEST(SceneRegistry, HoldsNinetyEightRowsWithDistinctIds) {
  const auto rows = scenes::Registry();
  ASSERT_EQ(rows.size(), 98u);
  std::set<int> cartridges;
  std::set<int> events;
  for (const cSceneRow& row : rows) {
    cartridges.insert(row.cartridgeId);
    events.insert(row.gotoEvent);
    events.insert(row.loadEvent);
    events.insert(row.startEvent);
  }
  EXPECT_EQ(cartridges.size(), 98u);
  EXPECT_EQ(events.size(), 3u * 98u);  // no event names two rows or two roles
}

TEST(SceneRegistry, RowsMatchTheTables) {
  struct cExpected {
    const char* name;
    int cartridge, gotoEvent, load, start, location;
    eSceneStart start_;
  };
  using enum eSceneStart;
  // The ids follow no single formula, so the rows are written out in full. For example, cScene63
  // has go-to event 119182 while cScene64 has 1191820, and locations repeat: several rows share
  // 80.
  const cExpected expected[] = {
      {"cScene0", 110000, 110060, 110061, 116404, 0, Full},
      {"cScene12", 110012, 110084, 110085, 116416, 12, Full},
      {"cScene55", 110055, 110170, 110171, 116459, 55, NoInterface},
      {"cScene59", 110059, 110178, 110179, 116463, 59, Full},
      {"cScene60", 119059, 119176, 119177, 116464, 60, Full},
      {"cScene63", 119062, 119182, 119183, 116467, 63, Full},
      {"cScene64", 1190620, 1191820, 1191830, 1164670, 64, Full},
      {"cScene66", 119065, 1101741, 1101752, 1164681, 66, Full},
      {"cScene67", 1190650, 11017410, 11017520, 11646810, 67, Full},
      {"cScene70", 102107, 108669, 108670, 108671, 70, Full},
      {"cScene73", 1190652, 11017412, 11017522, 11646812, 73, Full},
      {"cScene80", 102110, 108765, 108766, 108768, 80, Full},
      {"cScene81", 102111, 108769, 108770, 108771, 81, Full},
      {"cScene94", 102124, 108808, 108809, 108810, 94, Full},
      {"cScene96", 102126, 108814, 108815, 108816, 96, Full},
      {"cIntroMovie", 110180, 110182, 110183, 116468, 0, Movie},
      {"cSEOutroMovie", 102109, 108762, 108763, 108764, 80, Movie},
      {"cHalvickSewerage", 102128, 108876, 108877, 108878, 80, NoInterface},
      {"cEndingTitres", 102131, 108885, 108886, 108887, 80, NoInterface},
  };
  for (const cExpected& e : expected) {
    const cSceneRow* row = scenes::FindByCartridge(e.cartridge);
    ASSERT_NE(row, nullptr) << e.name;
    EXPECT_STREQ(row->name, e.name);
    EXPECT_EQ(row->gotoEvent, e.gotoEvent) << e.name;
    EXPECT_EQ(row->loadEvent, e.load) << e.name;
    EXPECT_EQ(row->startEvent, e.start) << e.name;
    EXPECT_EQ(row->location, e.location) << e.name;
    EXPECT_EQ(row->start, e.start_) << e.name;
    // These compare addresses, not contents: all four lookups must lead to the same row object.
    EXPECT_EQ(scenes::FindByGoto(e.gotoEvent), row);
    EXPECT_EQ(scenes::FindByLoad(e.load), row);
    EXPECT_EQ(scenes::FindByStart(e.start), row);
  }
  // 108767 lies in a gap inside one row: cScene80 loads with 108766 and starts with 108768.
  EXPECT_EQ(scenes::FindByGoto(108767), nullptr);
  EXPECT_EQ(scenes::FindByScene(74), nullptr);
}

// Scene changes remove the cartridges in exactly this order.
TEST(SceneRegistry, RemovalOrderIsTheMemberOrder) {
  // The runs add up to 60 + 4 + 10 + 17 + 4 + 3 = 98 ids, the full registry. The order within each
  // run counts too, because the vectors are compared element by element.
  std::vector<int> expected;
  for (int id = 110000; id <= 110059; ++id) expected.push_back(id);
  for (int id = 119059; id <= 119062; ++id) expected.push_back(id);
  for (int id : {1190620, 119064, 119065, 1190650, 102105, 102106, 102107, 1190651, 102127, 1190652}) {
    expected.push_back(id);
  }
  for (int id = 102110; id <= 102126; ++id) expected.push_back(id);
  for (int id = 102128; id <= 102131; ++id) expected.push_back(id);
  for (int id : {110180, 102108, 102109}) expected.push_back(id);
  std::vector<int> actual;
  for (const cSceneRow& row : scenes::Registry()) actual.push_back(row.cartridgeId);
  EXPECT_EQ(actual, expected);
}

// The event lookups search a sorted index: every row is found by each of its
// own events, and an id beside one, or outside every range, finds nothing.
TEST(SceneRegistry, EveryEventFindsItsRowAndNoOtherIdFindsOne) {
  std::set<int> events;
  for (const cSceneRow& row : scenes::Registry()) events.insert({row.gotoEvent, row.loadEvent, row.startEvent});
  for (const cSceneRow& row : scenes::Registry()) {
    EXPECT_EQ(scenes::FindByGoto(row.gotoEvent), &row) << row.name;
    EXPECT_EQ(scenes::FindByLoad(row.loadEvent), &row) << row.name;
    EXPECT_EQ(scenes::FindByStart(row.startEvent), &row) << row.name;
    EXPECT_EQ(scenes::FindByGoto(row.loadEvent), nullptr) << row.name;  // each lookup answers its own role only
    EXPECT_EQ(scenes::FindByStart(row.gotoEvent), nullptr) << row.name;
    for (int beside : {row.gotoEvent - 1, row.gotoEvent + 1, row.startEvent + 1}) {
      // A neighbour can be a real event of the same or another row. For cScene0, go-to 110060 plus
      // 1 is 110061, its own load event, so it is skipped here.
      if (events.count(beside) != 0) continue;
      EXPECT_EQ(scenes::FindByGoto(beside), nullptr) << beside;
      EXPECT_EQ(scenes::FindByLoad(beside), nullptr) << beside;
      EXPECT_EQ(scenes::FindByStart(beside), nullptr) << beside;
    }
  }
  // The extreme values lie below and above the registered events, where a search of a sorted index
  // ends at its first or last position.
  for (int outside : {INT_MIN, -1, 0, 1, INT_MAX}) {
    EXPECT_EQ(scenes::FindByGoto(outside), nullptr) << outside;
    EXPECT_EQ(scenes::FindByLoad(outside), nullptr) << outside;
    EXPECT_EQ(scenes::FindByStart(outside), nullptr) << outside;
  }
}
