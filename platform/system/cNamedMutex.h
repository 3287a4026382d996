#pragma once

#include <string>
#include <string_view>

namespace plat {

// Keeps one instance of the program running. A named mutex becomes an
// advisory lock on a file "<name>.lock" in $XDG_RUNTIME_DIR (else "<name>-<uid>.lock" in /tmp): the
// lock is released by the kernel when the process dies, so a crashed run
// never blocks the next one. A lock file that is a link or that belongs to
// another user is refused (Failed), so that nobody else can hold the game.
//
// The runtime folder belongs to one login: two logins of the same user
// have one each, but share the user's data folder. CoverFolder also locks
// that folder itself (and "<name>.lock" in it where that file is ours), so
// that a game of another login writing the same profiles is met as well.
class cNamedMutex {
 public:
  cNamedMutex() = default;
  ~cNamedMutex();
  cNamedMutex(const cNamedMutex&) = delete;
  cNamedMutex& operator=(const cNamedMutex&) = delete;

  enum class Result { Created, AlreadyExists, Failed };

  Result Create(std::wstring_view name);
  // After Create: holds a lock on `folder` as well, until Release.
  // AlreadyExists while another process holds it there; Failed only where
  // the folder cannot be opened at all.
  Result CoverFolder(std::wstring_view folder);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  std::string name_;  // as written into lock file names
  int fd_ = -1;
  int folderFd_ = -1;      // the user folder itself
  int folderFileFd_ = -1;  // "<name>.lock" in it, where that can be ours
};

}  // namespace plat
