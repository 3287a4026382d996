#include "platform/system/cNamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/system/Text.h"

namespace plat {

cNamedMutex::~cNamedMutex() { Release(); }

cNamedMutex::Result cNamedMutex::Create(std::wstring_view name) {
  Release();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string safeName = ToUtf8(name);
  for (char& c : safeName) {
    if (c == '/' || c == '\\') c = '_';
  }
  // The user's runtime folder is private; in the shared /tmp the user's id
  // keeps one user's lock from blocking another's start.
  const std::string path = (runtime != nullptr && runtime[0] == '/')
                               ? std::string(runtime) + "/" + safeName + ".lock"
                               : "/tmp/" + safeName + "-" + std::to_string(::getuid()) + ".lock";
  // Never through a link: someone else's link planted at the lock's name
  // would make us open (and lock) a file of their choosing.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Failed;
  // Nor a file someone else made: another user who held it would keep us
  // from starting at all.
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::AlreadyExists : Result::Failed;
  }
  fd_ = fd;
  return Result::Created;
}

void cNamedMutex::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace plat
