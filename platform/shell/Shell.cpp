/*
 * Picks the shell the program talks to and holds the parts of the desktop work that need no
 * running desktop. A shell put in place through SetShell comes first, then the recording one when
 * headless, then a desktop shell built on first use. Apart from that installed pointer and the
 * static desktop shell, the functions share no state and take environment values and file text as
 * arguments. The folder lookup runs from the file's bytes through UserDirsValue to
 * ResolveDesktopFolder, where the first usable source wins.
 */
#include "platform/shell/Shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/shell/cDesktopShell.h"
#include "platform/shell/cRecordingShell.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace plat {

namespace {

iShell*& Installed() {
  static iShell* installed = nullptr;
  return installed;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// The value of a line NAME="value" of a user-dirs file, unquoted; empty when
// the file has no such line.
std::string UserDirsValue(std::string_view text, std::string_view name) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    // The "=" must follow the name directly, so a longer key that merely begins with the name does
    // not match.
    if (line.substr(0, name.size()) != name || line.size() <= name.size() || line[name.size()] != '=') continue;
    std::string_view value = line.substr(name.size() + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return {};
}

}  // namespace

iShell& GetShell() {
  if (Installed() != nullptr) return *Installed();
  if (IsHeadless()) return GetRecordingShell();
  static cDesktopShell desktop;
  return desktop;
}

// Only the pointer is kept and nothing here deletes it, so the shell must outlive its time in
// place.
void SetShell(iShell* shell) { Installed() = shell; }

bool IsWebAddress(std::wstring_view address) {
  for (std::wstring_view scheme : {std::wstring_view(L"http://"), std::wstring_view(L"https://")}) {
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

std::string FileUri(std::string_view absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Unsigned, because a negative char would make c >> 4 index outside kHex. A space (0x20) becomes
  // %20, and each byte of a UTF-8 character is encoded by itself.
  for (unsigned char c : absolutePath) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::vector<std::vector<std::string>> GnomePictureCommands(std::string_view fileUri) {
  // gsettings reads the value as a GVariant text: a quoted string. The URI is
  // percent-encoded, so it holds no quote of its own.
  const std::string value = "'" + std::string(fileUri) + "'";
  std::vector<std::vector<std::string>> commands;
  for (const char* key : {"picture-uri", "picture-uri-dark"}) {
    commands.push_back({"gsettings", "set", "org.gnome.desktop.background", key, value});
  }
  return commands;
}

bool IsGnomeDesktop(std::string_view currentDesktop) {
  size_t start = 0;
  // For "ubuntu:GNOME" the names are [0, 6) and [7, 12); start then becomes 13, past the size of
  // 12, which ends the loop.
  while (start <= currentDesktop.size()) {
    size_t end = currentDesktop.find(':', start);
    if (end == std::string_view::npos) end = currentDesktop.size();
    const std::string_view name = currentDesktop.substr(start, end - start);
    if ((name.size() >= 5 && EqualNoCase(name.substr(0, 5), "gnome")) || EqualNoCase(name, "unity")) return true;
    start = end + 1;
  }
  return false;
}

std::string ResolveDesktopFolder(std::string_view environmentValue, std::string_view userDirsText,
                                 std::string_view home) {
  if (!environmentValue.empty()) return std::string(environmentValue);
  const std::string configured = UserDirsValue(userDirsText, "XDG_DESKTOP_DIR");
  if (!configured.empty()) {
    // The 5 is the length of "$HOME": with home "/home/player", "$HOME/Desk" gives
    // "/home/player/Desk". A value that starts with neither "$HOME" nor "/" falls through to the
    // default below.
    if (configured.rfind("$HOME", 0) == 0) return std::string(home) + configured.substr(5);
    if (configured.front() == '/') return configured;
  }
  if (home.empty()) return {};
  return std::string(home) + "/Desktop";
}

std::string ResolveDesktopFolderFromFile(std::string_view environmentValue, const std::string& userDirsFile,
                                         std::string_view home) {
  std::vector<unsigned char> bytes;
  // A failed read drops whatever bytes it may have left, so the environment value and the default
  // folder still apply.
  if (userDirsFile.empty() || !ReadWholeNativeFile(userDirsFile, bytes, FileKind::Text)) bytes.clear();
  return ResolveDesktopFolder(environmentValue, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              home);
}

bool CopyFileAtomic(const std::string& source, const std::string& destination) {
  if (source.empty() || destination.empty()) return false;
  // Streamed, so any file the game's data may hold can be copied.
  std::unique_ptr<FILE, int (*)(FILE*)> in(OpenNativeForReading(source, FileKind::Video), &std::fclose);
  if (!in) return false;
  // The temporary file sits in the destination's own folder because rename cannot move a file
  // between file systems.
  std::string temp = destination + ".tmpXXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
    if (n == 0) {
      // fread gives 0 at the end of the file and on an error alike; only ferror tells a full copy
      // from a broken one.
      ok = std::ferror(in.get()) == 0;
      break;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so the rest of the buffer is sent again from done.
    while (ok && done < n) {
      const ssize_t written = ::write(fd, buffer + done, n - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) ok = false;
      else done += static_cast<size_t>(written);
    }
    if (!ok) break;
  }
  // mkstemp creates the file readable by its owner alone, hence the new mode. The call stands
  // before "&& ok" so that it, and the close below, run even after a failed copy and the
  // descriptor is released.
  ok = ::fchmod(fd, NewFileMode()) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), destination.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace plat
