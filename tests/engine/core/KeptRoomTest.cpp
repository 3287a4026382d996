// A list whose room is kept from call to call: a call made inside another
// must not write into the list the outer call is still reading.
#include "engine/core/KeptRoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

cKeptRoom<int> g_kept;

// Fills its list with `n`, calls itself once with n + 1 while it holds the
// list, and returns what its own list held at the end.
std::vector<int> Fill(int n, bool nest) {
  cBorrowedRoom<int> room(g_kept);
  std::vector<int>& list = room.List();
  list.assign(3, n);
  if (nest) Fill(n + 1, false);
  return list;
}

TEST(KeptRoom, ACallInsideAnotherGetsAListOfItsOwnAndTheRoomIsKeptAfter) {
  EXPECT_EQ(Fill(1, true), std::vector<int>(3, 1));
  EXPECT_FALSE(g_kept.inUse);
  EXPECT_EQ(g_kept.list, std::vector<int>(3, 1));  // the outer call's, its room kept
  const size_t room = g_kept.list.capacity();
  {
    cBorrowedRoom<int> again(g_kept);
    EXPECT_TRUE(again.List().empty());  // cleared for the next call
    EXPECT_EQ(g_kept.list.capacity(), room);
  }
}

}  // namespace
