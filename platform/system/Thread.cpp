#include "platform/system/Thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat {

// On Linux a thread's nice value is its own: it is set through its thread id.
bool LowerThreadPriority() {
  const auto self = id_t(syscall(SYS_gettid));
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, self);
  if (now == -1 && errno != 0) return false;
  return setpriority(PRIO_PROCESS, self, std::max(now, kBackgroundNice)) == 0;
}

}  // namespace plat
