/*
 * Keeps creation times in a map that is filled from the table file on construction, changed in
 * memory and written back as a whole. Apply, Add and Remove raise the changed flag when they alter
 * the map, and nothing reaches the disk until Save is called. Names that a line could not hold are
 * kept out of the map on every way in.
 */
#include "game/state/cProfileCreationTimes.h"

#include <algorithm>
#include <cwchar>
#include <set>
#include <utility>

#include "engine/core/SaveNotices.h"
#include "engine/core/cIniFileReader.h"
#include "engine/core/cIniFileWriter.h"
#include "engine/core/cLog.h"
#include "platform/system/Clock.h"

namespace {

constexpr int64_t kNanoseconds = 1000000000;

// A name the table's lines can hold: no "=" (it would split the line
// elsewhere) and no line break.
bool Storable(const std::wstring& name) { return !name.empty() && name.find_first_of(L"=\r\n") == std::wstring::npos; }

// The first character must be a digit, because wcstoll would also accept leading blanks and a
// sign. The number must reach the end of the text, so "12x" is refused.
bool ParseTime(const wchar_t* text, int64_t& time) {
  if (text == nullptr || *text < L'0' || *text > L'9') return false;
  wchar_t* end = nullptr;
  time = std::wcstoll(text, &end, 10);
  return end != nullptr && *end == 0;
}

}  // namespace

cProfileCreationTimes::cProfileCreationTimes(std::wstring folderPath) : folder(std::move(folderPath)) {
  const std::wstring path = folder + kFileName;
  if (!plat::FileExists(path)) return;
  cIniFileReader reader;
  if (!reader.Open(path.c_str(), -1)) return;
  while (cIniFileReader* record = reader.NextRecord()) {
    int64_t time = 0;
    if (Storable(record->GetKey()) && ParseTime(record->GetValue(), time)) times[record->GetKey()] = time;
  }
}

void cProfileCreationTimes::Apply(std::vector<plat::FileEntry>& files) {
  std::set<std::wstring> present;
  for (plat::FileEntry& file : files) {
    present.insert(file.name);
    const auto kept = times.find(file.name);
    if (kept != times.end()) {
      file.creationTime = kept->second;
    } else if (Storable(file.name)) {
      times[file.name] = file.creationTime;
      changed = true;
    }
  }
  // This has to wait until the loop has collected every present name. A forgotten file that turns
  // up again later counts as unknown and gets its file time.
  changed |= std::erase_if(times, [&present](const auto& entry) { return !present.contains(entry.first); }) > 0;
}

void cProfileCreationTimes::Add(const std::wstring& fileName) {
  if (!Storable(fileName)) return;
  int64_t time = plat::GetClock().WallSeconds() * kNanoseconds;
  // With a clock at 3000000000 and another file kept at 5000000000, the new time is 5000000001.
  // The file's own old time is left out, as it is being replaced.
  for (const auto& [name, kept] : times)
    if (name != fileName) time = std::max(time, kept + 1);
  times[fileName] = time;
  changed = true;
}

void cProfileCreationTimes::Remove(const std::wstring& fileName) { changed |= times.erase(fileName) > 0; }

bool cProfileCreationTimes::Save() {
  if (!changed) return true;
  const std::wstring path = folder + kFileName;
  cIniFileWriter file;
  file.Open(path.c_str(), false, -1);
  if (!file.IsOpen()) {
    LOG_ERROR();
    LogDataFile(path);
    WarnProfileListNotSaved(path);
    return false;
  }
  for (const auto& [name, time] : times) file.WriteString(name.c_str(), std::to_wstring(time).c_str());
  if (!file.Close()) {
    WarnProfileListNotSaved(path);
    return false;
  }
  // Lowered only after a successful close, so after a failed write the next Save tries again.
  changed = false;
  return true;
}
