#pragma once

#include <string>
#include <string_view>

namespace plat {

// Keeps one instance of the program running. A named mutex becomes an
// advisory lock on a file "<name>.lock" in $XDG_RUNTIME_DIR (else "<name>-<uid>.lock" in /tmp): the
// lock is released by the kernel when the process dies, so a crashed run
// never blocks the next one. A lock file that is a link or that belongs to
// another user is refused (Failed), so that nobody else can hold the game.
class cNamedMutex {
 public:
  cNamedMutex() = default;
  ~cNamedMutex();
  cNamedMutex(const cNamedMutex&) = delete;
  cNamedMutex& operator=(const cNamedMutex&) = delete;

  enum class Result { Created, AlreadyExists, Failed };

  Result Create(std::wstring_view name);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace plat
