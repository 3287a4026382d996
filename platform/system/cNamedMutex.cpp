#include "platform/system/cNamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/Text.h"

namespace plat {

cNamedMutex::~cNamedMutex() { Release(); }

cNamedMutex::Result cNamedMutex::Create(std::wstring_view name) {
  Release();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = (runtime != nullptr && runtime[0] == '/') ? runtime : "/tmp";
  std::string safeName = ToUtf8(name);
  for (char& c : safeName) {
    if (c == '/' || c == '\\') c = '_';
  }
  const std::string path = folder + "/" + safeName + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Result::Failed;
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
