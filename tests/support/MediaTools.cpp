/*
 * Makes sound and video files by running the sox and ffmpeg programs. Both makers build an
 * argument list, let RunTool wait for the program to end, and return the file's path, or an empty
 * string if the run failed. They do not call ToolExists, so a caller that must tell a missing tool
 * from a failed run asks it first.
 */
#include "tests/support/MediaTools.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <sstream>

extern char** environ;

namespace testsupport {

bool ToolExists(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH entry is skipped; otherwise it would turn into "/" + tool, a look in the root
    // folder.
    if (!folder.empty() && access((folder + "/" + tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool RunTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the strings in arguments, which outlive the wait below. The list must hold
  // at least the program's name, as argv[0] is what gets looked up.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A tool ended by a signal has no exit status and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MakeTone(const std::string& folder, const std::string& name, double seconds, int rate,
                     int channels, double volume, double frequency) {
  const std::string path = folder + "/" + name;
  const bool ok = RunTool({"sox", "-n", "-r", std::to_string(rate), "-c", std::to_string(channels), path,
                           "synth", std::to_string(seconds), "sine", std::to_string(frequency), "vol",
                           std::to_string(volume)});
  return ok ? path : std::string();
}

std::string MakeClip(const std::string& folder, const std::string& name, int width, int height, int fps,
                     double seconds, bool withSound, const std::string& source) {
  const std::string path = folder + "/" + name;
  std::ostringstream picture;
  // The first option follows "=", later ones ":", so "testsrc" becomes "testsrc=size=..." and
  // "color=c=red" becomes "color=c=red:size=...".
  picture << source << (source.find('=') == std::string::npos ? "=" : ":") << "size=" << width << "x" << height << ":rate=" << fps << ":duration=" << seconds;
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
                                   "-f", "lavfi", "-i", picture.str()};
  if (withSound) {
    args.insert(args.end(), {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + std::to_string(seconds),
                             "-c:a", "libvorbis"});
  }
  args.insert(args.end(), {"-c:v", "libtheora", "-q:v", "8", "-y", path});
  return RunTool(args) ? path : std::string();
}

}  // namespace testsupport
