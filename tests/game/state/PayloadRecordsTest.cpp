/*
 * Pins the default field values of the small records that senders fill and receivers read, and
 * checks that `cHOPanelDesc::Reset` brings a changed panel back to its defaults. The records are
 * only constructed and read here; nothing is posted.
 */
#include <gtest/gtest.h>

#include "game/state/cDialogFrameDesc.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cHOPanelDesc.h"
#include "game/state/cIntPair.h"
#include "game/state/cPuzzleModeDesc.h"
#include "game/state/cRemarkDesc.h"
#include "game/state/cRewardDesc.h"
#include "game/state/cSparkleDesc.h"

namespace {

// Senders overwrite only the fields they need, so the defaults are part of
// what every receiver relies on.
TEST(PayloadRecords, DefaultsAreThoseReceiversExpect) {
  const cSparkleDesc sparkle;
  // Exact comparison of floats is fine in this test, because a default is stored and read back
  // with no arithmetic in between.
  EXPECT_EQ(sparkle.period, 1.0f);
  EXPECT_EQ(sparkle.alpha, 0.9f);
  EXPECT_EQ(sparkle.keepWhile, 0);
  EXPECT_EQ(sparkle.target, nullptr);
  const cDialogFrameDesc frame;
  EXPECT_EQ(frame.width, 256);
  EXPECT_EQ(frame.centerX, 512);
  EXPECT_EQ(frame.centerY, 384);
  EXPECT_EQ(frame.firstComponentId, -1);
  EXPECT_TRUE(frame.closeButton && frame.decorUpper && frame.title);
  const cRemarkDesc remark;
  // Each slot of the array must start at -1, so a sender may fill some of them and leave the
  // others alone.
  for (int id : remark.soundIds) EXPECT_EQ(id, -1);
  const cDialogueRequest line;
  EXPECT_EQ(line.lineId, -1);
  EXPECT_EQ(line.text, nullptr);
  const cIntPair pair;
  EXPECT_EQ(pair.first, -1);
  EXPECT_EQ(pair.second, -1);
  const cPuzzleModeDesc puzzle;
  EXPECT_EQ(puzzle.skipLockTime, 60.0f);
  EXPECT_EQ(puzzle.helpTextPos, (Vec2{0.6924f, -0.5044f}));
  const cFlagBinding popup;
  EXPECT_EQ(popup.flags, nullptr);
  EXPECT_TRUE(popup.pulse);
  const cRewardDesc reward;
  EXPECT_EQ(reward.itemId, -1);
  EXPECT_TRUE(reward.goBackAfter);
}

// Some fields are changed first so that a reset which skipped them would show. `pos0`,
// `captionPos` and `manager` are left alone and are checked just for holding their defaults
// afterwards.
TEST(PayloadRecords, PanelResetRestoresEveryDefault) {
  cHOPanelDesc panel;
  panel.showList = true;
  panel.caption[0] = L'x';
  panel.fontId = -5;
  panel.pos1 = {9, 9};
  panel.counter = 3;
  panel.Reset();
  EXPECT_FALSE(panel.showList);
  // A terminator in the first place is enough to make the caption an empty string, whatever
  // follows it.
  EXPECT_EQ(panel.caption[0], L'\0');
  EXPECT_EQ(panel.fontId, cHOPanelDesc::kDefaultFont);
  EXPECT_EQ(panel.pos0, (Vec2{0.15f, 1.0f}));
  EXPECT_EQ(panel.pos1, (Vec2{-0.731f, 0.071f}));
  EXPECT_EQ(panel.captionPos, (Vec2{-0.731f, -0.14f}));
  EXPECT_EQ(panel.counter, 0);
  EXPECT_EQ(panel.manager, nullptr);
}

}  // namespace
