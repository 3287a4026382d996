#include "platform/shell/cDesktopShell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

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
// could not be started.
pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

bool RunAndWait(const std::vector<std::string>& arguments) {
  const pid_t pid = Spawn(arguments);
  if (pid == 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  if (!RunAndWait(commands.front())) return Result::kFailed;
  // The dark-style picture exists only on newer versions: its failure is no failure.
  for (size_t i = 1; i < commands.size(); ++i) RunAndWait(commands[i]);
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
