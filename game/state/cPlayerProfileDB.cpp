#include "game/state/cPlayerProfileDB.h"

#include <algorithm>

#include "engine/core/cLog.h"
#include "game/state/cProfileCreationTimes.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {
constexpr size_t kMaxFileNameChars = 259;

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
}  // namespace

cPlayerProfileDB& cPlayerProfileDB::GetInstance() {
  static cPlayerProfileDB instance;
  return instance;
}

void cPlayerProfileDB::SetFolder(const wchar_t* path) {
  if (path == nullptr) {
    LOG_ERROR();
    folder = L"data/core/";
    return;
  }
  folder = path;
}

void cPlayerProfileDB::Clear() {
  profiles.clear();
  currentProfile = nullptr;
}

void cPlayerProfileDB::LoadAll() {
  // A save killed before its rename leaves its temporary file; the profile
  // file itself is whole, old or new.
  plat::RemoveLeftoverTempFiles(folder, L"*.pro");
  plat::RemoveLeftoverTempFiles(folder, cProfileCreationTimes::kFileName);
  std::vector<plat::FileEntry> remaining = plat::ListFolder(folder, L"*.pro");
  cProfileCreationTimes created(folder);
  created.Apply(remaining);
  created.Save();
  if (!remaining.empty()) Clear();
  // A folder or a link to nothing at a profile's name holds no profile, and
  // would keep that player's saves from being written.
  for (const std::wstring& name : plat::ListFolderNonFiles(folder, L"*.pro")) {
    SetAside(name.substr(0, kMaxFileNameChars), L"Profile set aside, it is not a file");
  }
  const size_t found = remaining.size();
  for (size_t round = 0; round < found; ++round) {
    // The newest remaining file; of equal times the later one in list order.
    size_t newest = 0;
    for (size_t i = 1; i < remaining.size(); ++i) {
      if (remaining[i].creationTime >= remaining[newest].creationTime) newest = i;
    }
    if (profiles.size() >= kMaxProfiles) break;  // older files stay on disk, unread
    const std::wstring name = remaining[newest].name.substr(0, kMaxFileNameChars);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(newest));
    cPlayerProfile& profile = profiles.emplace_back();
    const std::wstring path = folder + name;
    const bool valid = profile.Load(path.c_str());
    // Player names differ in more than letter case: the profile of a name
    // that a newer file has given already (a copy, or a second file of the
    // player) is set aside with the unreadable ones.
    const bool nameTaken = valid && FindProfile(profile.playerName.c_str()) != &profile;
    if (!valid || nameTaken) {
      profiles.pop_back();
      SetAside(name, nameTaken ? L"Profile of a player name loaded already, set aside"
                               : L"Profile set aside, it cannot be read or is cut short");
    }
  }
  if (profiles.empty()) CreateProfile(cPlayerProfile::kDefaultName);
}

void cPlayerProfileDB::SetAside(const std::wstring& name, const wchar_t* reason) {
  const std::wstring path = folder + name;
  cLog::GetInstance().LogText(reason, path.c_str());
  droppedProfiles.push_back(name);
  // A deliberate departure: the plain rule deletes such a file. It is moved
  // aside instead, as "<file>.bad" ("<file>.2.bad" and on when that name is
  // taken), because a file that could not be read now may still hold the
  // player's progress, and a failed read must never destroy it.
  if (plat::MoveAside(path, L".bad").empty()) {
    LOG_ERROR();
    LogDataFile(path);
  }
}

cPlayerProfile* cPlayerProfileDB::GetProfile(int i) {
  if (i < 0 || i >= GetProfileCount()) return nullptr;
  return &*std::next(profiles.begin(), i);
}

cPlayerProfile* cPlayerProfileDB::FindProfile(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  int checked = 0;
  for (cPlayerProfile& profile : profiles) {
    if (checked++ == kMaxProfiles) break;
    if (plat::EqualNoCase(profile.playerName, name)) return &profile;
  }
  return nullptr;
}

bool cPlayerProfileDB::NameExists(const wchar_t* name) {
  if (name == nullptr) return true;
  return std::any_of(profiles.begin(), profiles.end(),
                     [name](const cPlayerProfile& p) { return plat::EqualNoCase(p.playerName, name); });
}

void cPlayerProfileDB::SaveCurrent() {
  if (currentProfile != nullptr) currentProfile->Save(folder.c_str());
}

bool cPlayerProfileDB::IsValidName(const std::wstring& name) {
  if (plat::EqualNoCase(name, cPlayerProfile::kDefaultName)) return true;
  if (name.empty() || name.size() > cPlayerProfile::kMaxNameChars) return false;
  return std::all_of(name.begin(), name.end(), [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
  });
}

bool cPlayerProfileDB::CreateProfile(const wchar_t* name) {
  if (name == nullptr || GetProfileCount() >= kMaxProfiles) return false;
  if (!IsValidName(name)) {
    // A profile that could never be saved would be gone at the next start.
    LOG_ERROR();
    std::wstring shown(name);
    for (wchar_t& c : shown) {
      if (c < L' ' || c == 0x7F) c = L'?';  // the log line stays one line
    }
    cLog::GetInstance().LogText(L"Profile name refused (letters and digits only)", shown.c_str());
    return false;
  }
  if (cPlayerProfile* existing = FindProfile(name)) {
    SaveCurrent();
    currentProfile = existing;
    return true;
  }
  cPlayerProfile& profile = profiles.emplace_back();
  profile.SetPlayerName(name);
  SaveCurrent();
  currentProfile = &profile;
  SaveCurrent();  // so that its file exists
  if (!profile.sourceFile.empty()) {
    cProfileCreationTimes created(folder);
    created.Add(FileNameOf(profile.sourceFile));
    created.Save();
  }
  return true;
}

cPlayerProfile* cPlayerProfileDB::SelectProfile(const wchar_t* name, bool saveCurrent) {
  cPlayerProfile* found = FindProfile(name);
  if (found == nullptr) return nullptr;
  if (found == currentProfile) return found;
  if (saveCurrent) SaveCurrent();
  currentProfile = found;
  return found;
}

int cPlayerProfileDB::DeleteProfile(const wchar_t* name) {
  if (GetProfileCount() < 2 || name == nullptr) return -1;
  cPlayerProfile* found = FindProfile(name);
  if (found == nullptr) return 0;
  // A deliberate departure: the plain rule deletes "<folder><name>.pro".
  // The file deleted here is the one the profile came from (or was last
  // saved to), never a path built from the name, because a name can map to
  // another file (a profile read from "Anna (copy).pro", or a name whose
  // letter case differs from its file's), and deleting that would take
  // another player's file.
  const std::wstring path =
      !found->sourceFile.empty() ? found->sourceFile : folder + found->playerName + L".pro";
  if (IsValidName(found->playerName) || !found->sourceFile.empty()) {
    if (plat::DeleteFile(path)) {
      cProfileCreationTimes created(folder);
      created.Remove(FileNameOf(path));
      created.Save();
    } else {
      LOG_ERROR();
      LogDataFile(path);
    }
  }
  const auto it = std::find_if(profiles.begin(), profiles.end(), [found](const cPlayerProfile& p) { return &p == found; });
  int result = 0;
  if (found == currentProfile) {
    // The replacement itself, not the first profile of its name.
    currentProfile = &*(it == profiles.begin() ? std::next(it) : std::prev(it));
    result = 1;
  }
  profiles.erase(it);
  return result;
}

std::wstring cPlayerProfileDB::GetDroppedProfileNames() const {
  std::wstring text = L" ";
  const size_t shown = std::min<size_t>(droppedProfiles.size(), kMaxProfiles);
  for (size_t i = 0; i < shown; ++i) text += droppedProfiles[i] + (i + 1 < shown ? L", " : L". ");
  return text;
}
