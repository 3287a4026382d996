#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/system/Files.h"

// When each profile file of a save folder was made. Every save replaces a
// profile's file with a new one, so the file system's time of a profile file
// is the time of its last save; the players are listed by the time their
// profiles were made, which this table keeps beside the profiles, in
// "profiles.ini": "<file name>=<nanoseconds since 1970>", a line each. A file
// the table does not know (one copied in by hand, or one older than the
// table) counts as made at its file time, which is kept from then on.
class cProfileCreationTimes {
 public:
  static constexpr const wchar_t* kFileName = L"profiles.ini";

  // Reads the table of `folder` (ending with a path separator); a missing
  // table, or a line that is not a file name and a time, counts as unknown.
  explicit cProfileCreationTimes(std::wstring folder);

  // Gives each file its kept time, keeps the file times of those not known
  // yet, and forgets files that are gone.
  void Apply(std::vector<plat::FileEntry>& files);
  // A profile file made now: later than every one kept, so that it is the
  // newest whatever the clock says.
  void Add(const std::wstring& fileName);
  void Remove(const std::wstring& fileName);
  // Writes the table when it has changed; false when that write failed,
  // which the player is told (see WarnProfileListNotSaved): the players are
  // then listed by their files' times, which every save moves on.
  bool Save();

 private:
  std::wstring folder;
  std::map<std::wstring, int64_t> times;
  bool changed = false;
};
