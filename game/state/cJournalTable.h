#pragma once

#include <deque>

#include "game/state/cJournalEntry.h"

// The journal entries of "data/scripts/journal.xml" in file order. The
// global table loads that file when it is first asked for.
class cJournalTable {
 public:
  static cJournalTable& GetInstance();

  // Empties the table and reads the file. An unknown field stops the
  // loading there; the records read so far stay.
  void Load(const wchar_t* path);
  const cJournalEntry* FindByIndex(int n) const;
  int GetCount() const { return static_cast<int>(entries.size()); }

 private:
  std::deque<cJournalEntry> entries;
};
