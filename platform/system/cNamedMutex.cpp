#include "platform/system/cNamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace plat {
namespace {

// Opens and locks `path`; the descriptor in `fd` when Created.
cNamedMutex::Result LockFile(const std::string& path, int* fd) {
  // Never through a link: someone else's link planted at the lock's name
  // would make us open (and lock) a file of their choosing.
  const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (opened < 0) return cNamedMutex::Result::Failed;
  // Nor a file someone else made: another user who held it would keep us
  // from starting at all.
  struct stat st;
  if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(opened);
    return cNamedMutex::Result::Failed;
  }
  if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(opened);
    return error == EWOULDBLOCK ? cNamedMutex::Result::AlreadyExists : cNamedMutex::Result::Failed;
  }
  *fd = opened;
  return cNamedMutex::Result::Created;
}

void Unlock(int* fd) {
  if (*fd < 0) return;
  ::flock(*fd, LOCK_UN);
  ::close(*fd);
  *fd = -1;
}

}  // namespace

cNamedMutex::~cNamedMutex() { Release(); }

cNamedMutex::Result cNamedMutex::Create(std::wstring_view name) {
  Release();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  name_ = ToUtf8(name);
  for (char& c : name_) {
    if (c == '/' || c == '\\') c = '_';
  }
  // The user's runtime folder is private; in the shared /tmp the user's id
  // keeps one user's lock from blocking another's start.
  const std::string path = (runtime != nullptr && runtime[0] == '/')
                               ? std::string(runtime) + "/" + name_ + ".lock"
                               : "/tmp/" + name_ + "-" + std::to_string(::getuid()) + ".lock";
  return LockFile(path, &fd_);
}

cNamedMutex::Result cNamedMutex::CoverFolder(std::wstring_view folder) {
  Unlock(&folderFd_);
  Unlock(&folderFileFd_);
  std::string path = NativePath(folder);
  if (name_.empty() || path.empty()) return Result::Failed;
  if (path.back() != '/') path += '/';
  // The folder itself is the lock: every game that plays in it can open it,
  // whatever stands at the lock file's name (a folder, a file another login
  // left that we cannot open as ours), so no such thing lets a second game
  // in. Read-only and through links: nothing is made or written here.
  const int opened = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) return Result::Failed;
  if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(opened);
    return error == EWOULDBLOCK ? Result::AlreadyExists : Result::Failed;
  }
  folderFd_ = opened;
  // A game that locks only "<name>.lock" there (an earlier build) is met
  // as well; that file failing to open or lock for any other reason is no
  // matter, the folder's lock holds.
  if (LockFile(path + name_ + ".lock", &folderFileFd_) == Result::AlreadyExists) {
    Unlock(&folderFd_);
    return Result::AlreadyExists;
  }
  return Result::Created;
}

void cNamedMutex::Release() {
  Unlock(&fd_);
  Unlock(&folderFd_);
  Unlock(&folderFileFd_);
}

}  // namespace plat
