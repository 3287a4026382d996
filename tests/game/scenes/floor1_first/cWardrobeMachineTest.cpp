// The wardrobe machine of location 18 as a plain model: the three tickets
// hand out their three things in any order, one at a time, and a visit cut
// short finds the waiting thing in the tray again.
#include "game/scenes/floor1_first/cWardrobeMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using eState = cWardrobeMachine::eState;

namespace {

// The player's round at the machine for one ticket: open, wait for the
// scanner, hand the ticket in, take the thing, let the machine return.
// The thing handed out, or -1.
int Round(cWardrobeMachine& machine, int ticket) {
  if (machine.Open() != eState::Starting) return -1;
  machine.Ready();
  const cWardrobeMachine::cTicket* row = machine.HandIn(ticket);
  if (row == nullptr) return -1;
  machine.Delivered();
  if (machine.Take(row->item) == nullptr) return -1;
  machine.Returned();
  return row->item;
}

}  // namespace

TEST(WardrobeMachine, EveryOrderOfTheThreeTicketsHandsOutAllThreeThings) {
  std::array<int, 3> tickets = {275, 506, 508};
  int orders = 0;
  do {
    cWardrobeMachine machine;
    std::array<int, 3> items{};
    for (size_t i = 0; i < 3; ++i) items[i] = Round(machine, tickets[i]);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::array<int, 3>{218, 533, 534}));
    EXPECT_EQ(machine.State(), eState::Finished);
    EXPECT_TRUE(machine.AllTaken());
    EXPECT_EQ(machine.Bits(), (1 << 10) | (1 << 11) | (1 << 12));
    EXPECT_EQ(machine.Open(), eState::Finished) << "the machine no longer starts";
    ++orders;
  } while (std::next_permutation(tickets.begin(), tickets.end()));
  EXPECT_EQ(orders, 6);
}

TEST(WardrobeMachine, TheScannerTakesOneTicketAtATimeAndOnlyWhenReady) {
  cWardrobeMachine machine;
  EXPECT_EQ(machine.HandIn(275), nullptr) << "closed";
  machine.Open();
  EXPECT_EQ(machine.HandIn(275), nullptr) << "still starting";
  machine.Ready();
  EXPECT_EQ(machine.HandIn(541), nullptr) << "no ticket";
  const cWardrobeMachine::cTicket* row = machine.HandIn(506);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->item, 534);
  EXPECT_EQ(row->plate, 44);
  EXPECT_EQ(machine.HandIn(508), nullptr) << "a thing is on its way";
  machine.Delivered();
  EXPECT_EQ(machine.HandIn(508), nullptr) << "a thing waits";
  EXPECT_EQ(machine.Take(533), nullptr) << "not the thing that waits";
  EXPECT_NE(machine.Take(534), nullptr);
  EXPECT_EQ(machine.State(), eState::Returning);
  EXPECT_EQ(machine.HandIn(508), nullptr) << "returning";
  machine.Returned();
  EXPECT_EQ(machine.State(), eState::Starting);
  machine.Ready();
  EXPECT_EQ(machine.HandIn(506), nullptr) << "a ticket already handed in";
}

TEST(WardrobeMachine, AVisitLeftDuringADeliveryFindsTheThingWaiting) {
  cWardrobeMachine first;
  first.Open();
  first.Ready();
  first.HandIn(508);  // the player leaves with the carrier on its way
  cWardrobeMachine again(first.Bits());
  ASSERT_NE(again.Waiting(), nullptr);
  EXPECT_EQ(again.Waiting()->item, 218);
  EXPECT_EQ(again.Open(), eState::Waiting) << "open, but no start-up";
  EXPECT_NE(again.Take(218), nullptr);
  EXPECT_EQ(again.Waiting(), nullptr);
  EXPECT_EQ(again.Bits(), 1 << 12);
}
