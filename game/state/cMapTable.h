#pragma once

#include <deque>

#include "game/state/cMapEntry.h"

// The map's locations and markers of "data/scripts/map.xml" in file order.
// The global table loads that file when it is first asked for.
class cMapTable {
 public:
  static cMapTable& GetInstance();

  // Empties the table and reads the file; true when it was parsed. Unknown
  // fields are logged and skipped.
  bool Load(const wchar_t* path);
  const std::deque<cMapEntry>& GetEntries() const { return entries; }
  bool IsEmpty() const { return entries.empty(); }

 private:
  std::deque<cMapEntry> entries;
};
