#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/state/cPlayerProfile.h"

// Every player profile of the installation (at most four), the current one,
// and the profile files of the save folder. Profiles never move in memory,
// so the current profile's address stays valid while the list changes.
class cPlayerProfileDB {
 public:
  static constexpr int kMaxProfiles = 4;

  static cPlayerProfileDB& GetInstance();

  cPlayerProfile* GetCurrentProfile() const { return currentProfile; }
  void SetFolder(const wchar_t* path);  // ends with a path separator
  const std::wstring& GetFolder() const { return folder; }
  void Clear();
  // Removes what saves cut short left behind, then loads the four newest
  // profile files, newest first by the time each was made (see
  // cProfileCreationTimes). Files that do not hold a valid profile (cut
  // short, unreadable), hold a player name that a newer file has given
  // already (letter case aside), or are no file at all (a folder, a link to
  // nothing) are set aside: each is named in the log and in the dropped
  // profiles' notice and moved aside as "<file>.bad" ("<file>.2.bad" and on
  // when that name is taken): a deliberate departure from deleting them, so
  // that nothing of the player's is lost for good by a failed read. With no
  // valid profile the default profile is created.
  void LoadAll();
  int GetProfileCount() const { return static_cast<int>(profiles.size()); }
  cPlayerProfile* GetProfile(int i);
  cPlayerProfile* FindProfile(const wchar_t* name);
  bool NameExists(const wchar_t* name);
  // The one rule for a profile's name, the name box's: 1 to 127 letters and
  // digits ("A" to "Z", "a" to "z", "0" to "9"), or the default profile's
  // name. The name becomes the profile's file name, so creating, saving and
  // loading all refuse any other name.
  static bool IsValidName(const std::wstring& name);
  // False when nothing was created or selected: a null or refused name
  // (logged) or four profiles already.
  bool CreateProfile(const wchar_t* name);
  cPlayerProfile* SelectProfile(const wchar_t* name, bool saveCurrent);
  // Deletes the profile and its own file: the file it was read from or last
  // saved to (a deliberate departure from deleting "<name>.pro", which may
  // be another player's file). -1: refused (last profile or null name); 1: the current
  // profile was deleted and the one before it (the one after it, for the
  // first) is current now; 0: otherwise.
  int DeleteProfile(const wchar_t* name);
  bool HasDroppedProfiles() const { return !droppedProfiles.empty(); }
  // " " and at most four dropped file names: "a.pro, b.pro. ".
  std::wstring GetDroppedProfileNames() const;
  void ClearDroppedProfiles() { droppedProfiles.clear(); }

 private:
  void SaveCurrent();
  // Drops the file `name` of the folder from the list: logged with `reason`,
  // named in the notice, moved aside.
  void SetAside(const std::wstring& name, const wchar_t* reason);

  std::wstring folder = L"data/core/";
  std::list<cPlayerProfile> profiles;
  cPlayerProfile* currentProfile = nullptr;
  std::vector<std::wstring> droppedProfiles;
};
