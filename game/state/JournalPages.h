#pragma once

// The journal's page pair a new entry stores: past every pair, so that the
// next display clamps it to the last, where the newest entries are.
inline constexpr int kNewestJournalPair = 50000;
