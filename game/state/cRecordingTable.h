#pragma once

#include <deque>

#include "game/state/cRecordingEntry.h"

// The recordings of "data/scripts/rec.xml" in file order. The global table
// is read by the shared resources at every start of the main menu, from the
// data folder that start runs on.
class cRecordingTable {
 public:
  static cRecordingTable& GetInstance();

  // Empties the table and reads the file. An unknown field stops the
  // loading there; the records read so far stay.
  void Load(const wchar_t* path);
  const cRecordingEntry* FindByIndex(int n) const;
  const cRecordingEntry* GetAt(int i) const;
  int GetCount() const { return static_cast<int>(entries.size()); }

 private:
  std::deque<cRecordingEntry> entries;
};
