#include "platform/system/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/system/Text.h"

namespace plat {
namespace {

std::wstring g_dataRoot;
std::wstring g_programFolder;
// Targets whose latest write failed, as the program named them.
std::vector<std::wstring> g_failedWrites;
uint64_t g_writesSucceeded = 0;

// WriteFileAtomic's temporary files: the target's name, this, and the six
// characters mkstemp fills in.
constexpr std::string_view kTempInfix = ".tmp";
constexpr size_t kTempRandomChars = 6;

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Finds `name` in `folder` ignoring letter case; empty when absent.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (EqualNoCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  ::closedir(dir);
  return best;
}

// Rebuilds `path` part by part, replacing each missing part by a
// case-insensitive match in its folder. Parts that match nothing stay as
// written (the caller then fails to open the path, as it should).
std::string ResolveNoCase(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::string resolved(absolute ? 1 : 0, '/');
  size_t start = absolute ? 1 : 0;
  bool lost = false;  // once a part is missing, later parts cannot be looked up
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      std::string next = resolved + part;
      if (!lost && !Exists(next) && part != "." && part != "..") {
        const std::string match = FindNoCase(resolved.empty() ? std::string(".") : resolved, part);
        if (!match.empty()) {
          next = resolved + match;
        } else {
          lost = true;
        }
      }
      resolved = next;
    }
    if (end < path.size()) resolved += '/';
    start = end + 1;
  }
  return resolved;
}

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::wstring ProgramFolder() {
  if (!g_programFolder.empty()) return g_programFolder;
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return L"./";
  std::string exe(buffer, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return FromUtf8(exe.substr(0, slash + 1));
}

std::wstring DataRoot() {
  if (!g_dataRoot.empty()) return g_dataRoot;
  const std::string env = EnvOrEmpty("GAME_DATA_DIR");
  if (!env.empty()) return FromUtf8(env);
  return ProgramFolder() + L"data";
}

void SetDataRoot(std::wstring_view folder) { g_dataRoot.assign(folder); }

void SetProgramFolder(std::wstring_view folder) {
  g_programFolder.assign(folder);
  if (!g_programFolder.empty() && g_programFolder.back() != L'/') g_programFolder += L'/';
}

std::string NativePath(std::wstring_view path) {
  std::string native = ToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  const bool isData = native.size() >= 4 && EqualNoCase(std::string_view(native).substr(0, 4), "data") &&
                      (native.size() == 4 || native[4] == '/');
  if (isData) {
    native = ToUtf8(DataRoot()) + native.substr(4);
  }
  if (native.empty() || Exists(native)) return native;
  return ResolveNoCase(native);
}

FILE* OpenFile(std::wstring_view path, const char* mode) {
  const std::string native = NativePath(path);
  if (native.empty()) return nullptr;
  return std::fopen(native.c_str(), mode);
}

bool FileExists(std::wstring_view path) { return Exists(NativePath(path)); }

bool IsFolder(std::wstring_view path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(std::wstring_view path) {
  const std::string native = NativePath(path);
  if (::mkdir(native.c_str(), 0755) == 0) return true;
  return errno == EEXIST && IsFolder(path);
}

bool DeleteFile(std::wstring_view path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RenameFile(std::wstring_view from, std::wstring_view to) {
  return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

struct cKindLimit {
  FileKind kind;
  uint64_t maxBytes;
  const wchar_t* name;
};
// Far above any file the game ships, far below what would hurt.
constexpr cKindLimit kKindLimits[] = {
    {FileKind::Text, 16 * kMiB, L"text file"},      {FileKind::Picture, 128 * kMiB, L"picture"},
    {FileKind::Sound, 512 * kMiB, L"sound"},        {FileKind::Video, 4096 * kMiB, L"video"},
    {FileKind::Font, 64 * kMiB, L"font"},           {FileKind::Archive, 4096 * kMiB, L"archive"},
    {FileKind::UserFile, 16 * kMiB, L"saved file"},
};

const cKindLimit& LimitOf(FileKind kind) {
  for (const cKindLimit& limit : kKindLimits) {
    if (limit.kind == kind) return limit;
  }
  return kKindLimits[0];
}

ReadRefusalSink g_refusalSink = nullptr;

void ReportRefusal(const std::string& nativePath, const std::wstring& reason) {
  const std::wstring path = FromUtf8(nativePath);
  if (g_refusalSink != nullptr) {
    g_refusalSink(path, reason);
  } else {
    std::fprintf(stderr, "Not read (%s): %s\n", ToUtf8(reason).c_str(), nativePath.c_str());
  }
}

std::wstring TooLarge(FileKind kind) {
  const cKindLimit& limit = LimitOf(kind);
  return L"larger than the " + std::to_wstring(limit.maxBytes / kMiB) + L" MB a " + limit.name + L" may have";
}

// What stands at a path that is not a regular file, for the refusal.
std::wstring NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return L"a folder, not a regular file";
  if (S_ISFIFO(mode)) return L"a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return L"a device, not a regular file";
  if (S_ISSOCK(mode)) return L"a socket, not a regular file";
  return L"not a regular file";
}

}  // namespace

uint64_t MaxFileSize(FileKind kind) { return LimitOf(kind).maxBytes; }

void SetReadRefusalSink(ReadRefusalSink sink) { g_refusalSink = sink; }

FILE* OpenNativeForReading(const std::string& nativePath, FileKind kind) {
  if (nativePath.empty()) return nullptr;
  // Non-blocking, so that a pipe or a device cannot hold the open; the type
  // is then asked of what was opened, not of the name, which may change.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  std::wstring refusal;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    refusal = NotRegular(st.st_mode);
  } else if (static_cast<uint64_t>(st.st_size) > MaxFileSize(kind)) {
    refusal = TooLarge(kind);
  }
  if (!refusal.empty()) {
    ::close(fd);
    ReportRefusal(nativePath, refusal);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

FILE* OpenForReading(std::wstring_view path, FileKind kind) { return OpenNativeForReading(NativePath(path), kind); }

bool ReadWholeNativeFile(const std::string& nativePath, std::vector<unsigned char>& bytes, FileKind kind,
                         bool* readFailed) {
  bytes.clear();
  if (readFailed != nullptr) *readFailed = false;
  FILE* file = OpenNativeForReading(nativePath, kind);
  if (file == nullptr) return false;
  const uint64_t limit = MaxFileSize(kind);
  struct stat st;
  if (::fstat(::fileno(file), &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  unsigned char chunk[65536];
  size_t n;
  bool tooLarge = false;
  while (!tooLarge && (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
    tooLarge = bytes.size() + n > limit;  // it grew while it was read
    if (!tooLarge) bytes.insert(bytes.end(), chunk, chunk + n);
  }
  const bool readError = std::ferror(file) != 0;
  const bool ok = !readError && !tooLarge;
  std::fclose(file);
  if (readError && readFailed != nullptr) *readFailed = true;
  if (tooLarge) ReportRefusal(nativePath, TooLarge(kind));
  if (!ok) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return ok;
}

bool ReadWholeFile(std::wstring_view path, std::vector<unsigned char>& bytes, FileKind kind, bool* readFailed) {
  return ReadWholeNativeFile(NativePath(path), bytes, kind, readFailed);
}

bool CanReadFile(std::wstring_view path) {
  const std::string native = NativePath(path);
  struct stat st;
  return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(native.c_str(), R_OK) == 0;
}

unsigned NewFileMode() {
  // Read where the system shows it: umask(2) alone cannot read the mask
  // without setting it, which would race with other threads making files.
  unsigned mask = 0;
  bool found = false;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
  }
  if (!found) {
    const mode_t old = ::umask(022);
    ::umask(old);
    mask = old;
  }
  return 0666u & ~mask;
}

namespace {

bool WriteThroughTempFile(const std::string& target, const void* data, size_t size) {
  if (target.empty()) return false;
  std::string temp = target + std::string(kTempInfix) + std::string(kTempRandomChars, 'X');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t done = 0;
  bool ok = true;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // No fsync: the rename alone guarantees that a crash of the program leaves
  // the old file or the new one, and a save happens at every scene change,
  // where a flush to the disk would cost more than a frame.
  ok = ok && ::fchmod(fd, NewFileMode()) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool IsTempNameOf(std::wstring_view name, std::wstring_view targetPattern) {
  const std::wstring infix(kTempInfix.begin(), kTempInfix.end());
  const size_t tail = infix.size() + kTempRandomChars;
  if (name.size() <= tail) return false;
  const std::wstring_view suffix = name.substr(name.size() - tail);
  if (suffix.substr(0, infix.size()) != infix) return false;
  for (wchar_t c : suffix.substr(infix.size())) {
    const bool alnum = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    if (!alnum) return false;
  }
  return MatchPattern(name.substr(0, name.size() - tail), targetPattern);
}

// rename(2) without replacing an existing target; false when the target
// exists or the move failed.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

bool WriteFileAtomic(std::wstring_view path, const void* data, size_t size) {
  const bool written = WriteThroughTempFile(NativePath(path), data, size);
  NoteWriteOutcome(path, written);
  return written;
}

int RemoveLeftoverTempFiles(std::wstring_view folder, std::wstring_view targetPattern) {
  std::wstring base(folder);
  if (!base.empty() && base.back() != L'/' && base.back() != L'\\') base += L'/';
  int removed = 0;
  for (const FileEntry& entry : ListFolder(folder, L"*")) {
    if (IsTempNameOf(entry.name, targetPattern) && DeleteFile(base + entry.name)) ++removed;
  }
  return removed;
}

std::wstring MoveAside(std::wstring_view path, std::wstring_view ending) {
  const std::string from = NativePath(path);
  if (from.empty()) return {};
  // Bounded: a folder with this many copies of one file has a worse problem.
  constexpr int kMaxCopies = 1000;
  for (int n = 1; n <= kMaxCopies; ++n) {
    std::wstring to(path);
    if (n > 1) to += L"." + std::to_wstring(n);
    to += ending;
    if (RenameNoReplace(from, NativePath(to))) return to;
    if (errno != EEXIST) return {};
  }
  return {};
}

bool CanWriteInFolder(std::wstring_view folder, size_t probeBytes) {
  constexpr std::wstring_view kProbe = L".write-probe";
  RemoveLeftoverTempFiles(folder, kProbe);  // a probe of a run killed just here
  std::string probe = NativePath(folder);
  if (probe.empty()) probe = ".";
  if (probe.back() != '/') probe += '/';
  probe += ToUtf8(kProbe) + std::string(kTempInfix) + std::string(kTempRandomChars, 'X');
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  // An empty file needs no room on the disk: the probe needs some, and the
  // flush makes the file system find it now rather than later.
  const std::vector<unsigned char> zeros(probeBytes, 0);
  bool ok = true;
  for (size_t done = 0; ok && done < zeros.size();) {
    const ssize_t n = ::write(fd, zeros.data() + done, zeros.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ::unlink(probe.c_str());
  return ok;
}

void NoteWriteOutcome(std::wstring_view path, bool written) {
  if (written) ++g_writesSucceeded;
  const auto it = std::find(g_failedWrites.begin(), g_failedWrites.end(), path);
  if (written && it != g_failedWrites.end()) g_failedWrites.erase(it);
  if (!written && it == g_failedWrites.end()) g_failedWrites.emplace_back(path);
}

std::vector<std::wstring> FilesLastWriteFailed() { return g_failedWrites; }

uint64_t WritesSucceeded() { return g_writesSucceeded; }

void ForgetWriteOutcomes() { g_failedWrites.clear(); }

bool MatchPattern(std::wstring_view name, std::wstring_view pattern) {
  // Iterative wildcard match with back-tracking to the last "*".
  size_t n = 0, p = 0, starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    // A "*" of the pattern is always a wildcard, also where the name holds a "*".
    if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == L'?' || EqualNoCase(name.substr(n, 1), pattern.substr(p, 1)))) {
      ++n;
      ++p;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

namespace {

// Calls `seen` with the name, the full native path and the statx answer
// (null where none: a link that leads nowhere) of every entry of `folder`
// whose name matches `pattern`.
template <typename Seen>
void VisitMatching(std::wstring_view folder, std::wstring_view pattern, Seen seen) {
  const std::string resolved = NativePath(folder);
  const std::string native = resolved.empty() ? std::string(1, '.') : resolved;
  DIR* dir = ::opendir(native.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    const std::wstring name = FromUtf8(entry->d_name);
    if (!MatchPattern(name, pattern)) continue;
    const std::string full = native + (native.back() == '/' ? "" : "/") + entry->d_name;
    struct statx sx;
    const bool known = ::statx(AT_FDCWD, full.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_TYPE, &sx) == 0;
    seen(name, known ? &sx : nullptr);
  }
  ::closedir(dir);
}

}  // namespace

std::vector<FileEntry> ListFolder(std::wstring_view folder, std::wstring_view pattern) {
  std::vector<FileEntry> entries;
  VisitMatching(folder, pattern, [&entries](const std::wstring& name, const struct statx* sx) {
    if (sx == nullptr || !S_ISREG(sx->stx_mode)) return;
    const int64_t created = (sx->stx_mask & STATX_BTIME)
                                ? sx->stx_btime.tv_sec * 1000000000LL + sx->stx_btime.tv_nsec
                                : sx->stx_mtime.tv_sec * 1000000000LL + sx->stx_mtime.tv_nsec;
    entries.push_back({name, created});
  });
  std::sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return entries;
}

std::vector<std::wstring> ListFolderNonFiles(std::wstring_view folder, std::wstring_view pattern) {
  std::vector<std::wstring> names;
  VisitMatching(folder, pattern, [&names](const std::wstring& name, const struct statx* sx) {
    if (sx == nullptr || !S_ISREG(sx->stx_mode)) names.push_back(name);
  });
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring AppDataFolder() {
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg[0] == '/') return FromUtf8(xdg);
  const std::string home = EnvOrEmpty("HOME");
  if (home.empty()) return {};
  return FromUtf8(home + "/.local/share");
}

std::wstring CommonAppDataFolder() {
  // The first entry of XDG_DATA_DIRS is the system-wide data folder.
  std::string dirs = EnvOrEmpty("XDG_DATA_DIRS");
  if (!dirs.empty()) {
    const std::string first = dirs.substr(0, dirs.find(':'));
    if (!first.empty() && first[0] == '/') return FromUtf8(first);
  }
  return L"/usr/local/share";
}

std::wstring CurrentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof(buffer)) == nullptr) return {};
  return FromUtf8(buffer);
}

}  // namespace plat
