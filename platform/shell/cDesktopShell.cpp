#include "platform/shell/cDesktopShell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

extern char** environ;

namespace plat {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Starts the program of the argument vector (looked up on PATH); 0 when it
// could not be started. With `ownGroup` it leads a process group of its own,
// so that it can be stopped together with whatever it started.
pid_t Spawn(const std::vector<std::string>& arguments, bool ownGroup = false) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  if (::posix_spawnattr_init(&attributes) != 0) return 0;
  if (ownGroup) {
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
  }
  pid_t pid = 0;
  const int started = ::posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  return started == 0 ? pid : 0;
}

// Runs the program to its end, or until the program's clock reaches the
// deadline: a program that hangs (a settings service that does not answer)
// is stopped with everything it started, and counts as failed.
bool RunUntil(const std::vector<std::string>& arguments, int64_t deadline) {
  const pid_t pid = Spawn(arguments, true);
  if (pid == 0) return false;
  iClock& clock = GetClock();
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return false;
    if (clock.Counter() >= deadline) break;
    clock.Sleep(10);
  }
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) continue;
  return false;
}

}  // namespace

cDesktopShell::~cDesktopShell() { ReapLaunchers(); }

std::wstring cDesktopShell::GetDesktopFolder() {
  std::string configHome = Env("XDG_CONFIG_HOME");
  if (configHome.empty() && !Env("HOME").empty()) configHome = Env("HOME") + "/.config";
  const std::string userDirsFile = configHome.empty() ? std::string() : configHome + "/user-dirs.dirs";
  const std::string folder = ResolveDesktopFolderFromFile(Env("XDG_DESKTOP_DIR"), userDirsFile, Env("HOME"));
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return {};
  return FromUtf8(folder);
}

bool cDesktopShell::CopyFile(std::wstring_view source, std::wstring_view destination) {
  return CopyFileAtomic(NativePath(source), ToUtf8(destination));
}

iShell::Result cDesktopShell::SetDesktopPicture(std::wstring_view picture) {
  if (!IsGnomeDesktop(Env("XDG_CURRENT_DESKTOP"))) return Result::kNotSupported;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(NativePath(picture), error);
  if (error || !std::filesystem::is_regular_file(file, error)) return Result::kFailed;
  const auto commands = GnomePictureCommands(FileUri(file.string()));
  // The game waits for the setting: a bounded wait, so that a settings
  // service that does not answer cannot freeze it.
  iClock& clock = GetClock();
  const int64_t deadline = clock.Counter() + static_cast<int64_t>(kCommandSeconds * double(clock.Frequency()));
  if (!RunUntil(commands.front(), deadline)) return Result::kFailed;
  // The dark-style picture exists only on newer versions: its failure is no failure.
  for (size_t i = 1; i < commands.size(); ++i) RunUntil(commands[i], deadline);
  return Result::kDone;
}

bool cDesktopShell::OpenWebAddress(std::wstring_view address) {
  ReapLaunchers();
  if (!IsWebAddress(address)) return false;
  const pid_t pid = Spawn({"xdg-open", ToUtf8(address)});
  if (pid == 0) return false;
  launchers.push_back(pid);
  return true;
}

void cDesktopShell::ReapLaunchers() {
  std::erase_if(launchers, [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace plat
