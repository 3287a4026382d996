#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"
#include "platform/system/Thread.h"
#include "platform/system/cNamedMutex.h"
#include "tests/support/TempFolder.h"

using testsupport::TempFolder;

TEST(Random, KeepsTheClassicSequenceAndRange) {
  plat::SeedRand(1);
  EXPECT_EQ(plat::Rand(), 41);
  EXPECT_EQ(plat::Rand(), 18467);
  EXPECT_EQ(plat::Rand(), 6334);
  plat::SeedRand(987654321);
  for (int i = 0; i < 100000; ++i) {
    const int r = plat::Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, plat::kRandMax);
  }
  // Filling gives what as many calls would, and goes on from there.
  plat::SeedRand(1);
  int filled[3] = {};
  plat::RandFill(filled, 3);
  EXPECT_EQ(filled[0], 41);
  EXPECT_EQ(filled[1], 18467);
  EXPECT_EQ(filled[2], 6334);
  plat::RandFill(filled, 0);
  EXPECT_EQ(plat::Rand(), 26500);
}

TEST(VirtualClock, StepsPerTickAndOnSleep) {
  plat::cVirtualClock clock(0.5);
  EXPECT_EQ(clock.Counter(), 0);
  clock.Tick();
  EXPECT_EQ(clock.Counter(), clock.Frequency() / 2);
  clock.Sleep(50);
  EXPECT_EQ(clock.Counter(), clock.Frequency() / 2 + clock.Frequency() / 20);
  clock.Advance(2.0);
  EXPECT_EQ(clock.Counter(), clock.Frequency() / 2 + clock.Frequency() / 20 + 2 * clock.Frequency());
}

TEST(VirtualClock, IsInstalledForHeadlessRunsAndReplaceable) {
  plat::cVirtualClock mine(1.0);
  plat::SetClock(&mine);
  EXPECT_EQ(&plat::GetClock(), &mine);
  plat::SetClock(nullptr);
  EXPECT_NE(&plat::GetClock(), &mine);
}

// A background thread goes down to the background value, or stays where it
// is when it runs lower already: the suite may itself run under `nice`, and
// a thread started at the lowest priority shows that case whatever the
// suite's own.
TEST(Thread, ABackgroundThreadGivesWayAndTheOthersKeepTheirPriority) {
  const auto niceOf = [] { return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))); };
  const int before = niceOf();
  struct cCase {
    int startAt;  // the thread's own value first; -1 keeps the one it inherits
    int background = 0, again = 0;
    bool lowered = false, loweredAgain = false;
  };
  cCase cases[] = {{-1}, {19}};
  for (cCase& c : cases) {
    std::thread worker([&] {
      if (c.startAt >= 0) {
        ASSERT_EQ(setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), c.startAt), 0);
      }
      const int start = niceOf();
      c.lowered = plat::LowerThreadPriority();
      c.background = niceOf();
      c.loweredAgain = plat::LowerThreadPriority();  // never back up
      c.again = niceOf();
      c.startAt = start;
    });
    worker.join();
    EXPECT_TRUE(c.lowered) << c.startAt;
    EXPECT_TRUE(c.loweredAgain) << c.startAt;
    EXPECT_EQ(c.background, std::max(c.startAt, plat::kBackgroundNice)) << c.startAt;
    EXPECT_EQ(c.again, c.background) << c.startAt;
  }
  EXPECT_EQ(niceOf(), before);
}

// Worker pools size themselves from the processors the program may use, not
// the machine's: a thread bound to one processor counts one.
TEST(Thread, UsableProcessorsFollowTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(plat::UsableProcessors(), CPU_COUNT(&all));
  int one = -1, first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  std::thread bound([&] {
    cpu_set_t single;
    CPU_ZERO(&single);
    CPU_SET(first, &single);
    if (sched_setaffinity(0, sizeof(single), &single) == 0) one = plat::UsableProcessors();
  });
  bound.join();
  EXPECT_EQ(one, 1);
}

TEST(Text, Utf8AndUtf16RoundTrips) {
  const std::wstring text = L"Caf\u00e9 \u4e2d \U0001F600";
  EXPECT_EQ(plat::FromUtf8(plat::ToUtf8(text)), text);
  EXPECT_EQ(plat::FromUtf16(plat::ToUtf16(text)), text);
  EXPECT_EQ(plat::ToUtf16(L"\U0001F600").size(), 2u);
  // Broken input gives replacement characters, never a read past the end.
  EXPECT_EQ(plat::FromUtf8("a\xE2\x82"), L"a\uFFFD\uFFFD");
  EXPECT_EQ(plat::FromUtf8("\xC0\xAF"), L"\uFFFD\uFFFD");  // over-long "/"
  EXPECT_EQ(plat::FromUtf8("\xE0\x80\xAF"), L"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(plat::FromUtf16(std::u16string(1, u'\xD800')), L"\uFFFD");
}

TEST(Text, ComparesWithoutCase) {
  EXPECT_TRUE(plat::EqualNoCase(std::wstring_view(L"Data/Scene1"), std::wstring_view(L"dATA/scene1")));
  EXPECT_FALSE(plat::EqualNoCase(std::wstring_view(L"abc"), std::wstring_view(L"abd")));
  EXPECT_LT(plat::CompareNoCase(L"apple", L"Banana"), 0);
}

TEST(Files, FindsPathsWithBackslashesAndOtherLetterCase) {
  TempFolder dir;
  std::filesystem::create_directories(dir.File("Data/Scene1"));
  testsupport::WriteFileBytes(dir.File("Data/Scene1/Text.TXT"), "x");
  const std::wstring asWritten = dir.WPath() + L"data\\scene1\\text.txt";
  EXPECT_TRUE(plat::FileExists(asWritten));
  FILE* f = plat::OpenForReading(asWritten, plat::FileKind::Text);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_FALSE(plat::FileExists(dir.WPath() + L"data/scene2/text.txt"));
}

TEST(Files, DataPathsResolveAgainstTheDataRoot) {
  TempFolder dir;
  testsupport::WriteFileBytes(dir.File("a.txt"), "x");
  plat::SetDataRoot(plat::FromUtf8(dir.Path()));
  EXPECT_TRUE(plat::FileExists(L"data\\A.txt"));
  EXPECT_FALSE(plat::FileExists(L"database/a.txt"));
  plat::SetDataRoot(L"");
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  TempFolder dir;
  const std::wstring target = dir.WFile("save.pro");
  ASSERT_TRUE(plat::WriteFileAtomic(target, "old", 3));
  ASSERT_TRUE(plat::WriteFileAtomic(target, "newer", 5));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("save.pro")), "newer");
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++count;
  }
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(plat::WriteFileAtomic(dir.WFile("missing/folder/x"), "a", 1));
}

// A saved file gets the permissions the user's umask gives new files, as
// the log and the user folder do: private under 077, readable by all
// under 022.
TEST(Files, AtomicWriteFollowsTheUmask) {
  TempFolder dir;
  struct cKeepUmask {
    mode_t saved = ::umask(022);
    ~cKeepUmask() { ::umask(saved); }
  } keep;
  for (const auto& [mask, mode] : {std::pair{0077u, 0600u}, {0022u, 0644u}, {0002u, 0664u}}) {
    ::umask(mask);
    EXPECT_EQ(plat::NewFileMode(), mode);
    const std::string name = "save" + std::to_string(mask) + ".pro";
    ASSERT_TRUE(plat::WriteFileAtomic(dir.WFile(name), "a", 1));
    ASSERT_TRUE(plat::WriteFileAtomic(dir.WFile(name), "b", 1)) << "written over an existing file too";
    struct stat st {};
    ASSERT_EQ(::stat(dir.File(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, mode) << std::oct << mask;
  }
}

TEST(Files, AFailedWriteStaysListedUntilTheSameFileIsWritten) {
  TempFolder dir;
  plat::ForgetWriteOutcomes();
  std::filesystem::create_directories(dir.File("settings.ini"));  // a folder where the file should be
  EXPECT_FALSE(plat::WriteFileAtomic(dir.WFile("settings.ini"), "a", 1));
  ASSERT_TRUE(plat::WriteFileAtomic(dir.WFile("other.pro"), "b", 1));
  ASSERT_EQ(plat::FilesLastWriteFailed().size(), 1u) << "another file's success changes nothing";
  std::filesystem::remove(dir.File("settings.ini"));
  ASSERT_TRUE(plat::WriteFileAtomic(dir.WFile("settings.ini"), "a", 1));
  EXPECT_TRUE(plat::FilesLastWriteFailed().empty());
  EXPECT_TRUE(plat::CanWriteInFolder(dir.WPath()));
  EXPECT_FALSE(plat::CanWriteInFolder(L"/proc/self"));
}

TEST(Files, ListsFilesByPatternWithoutCase) {
  TempFolder dir;
  for (const char* name : {"b.pro", "A.PRO", "c.txt", "d.pro.bad"}) testsupport::WriteFileBytes(dir.File(name), "x");
  std::filesystem::create_directories(dir.File("e.pro"));
  const auto entries = plat::ListFolder(dir.WPath(), L"*.pro");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, L"A.PRO");
  EXPECT_EQ(entries[1].name, L"b.pro");
  EXPECT_GT(entries[0].creationTime, 0);
}

TEST(Files, MatchesWildcards) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool match;
  } cases[] = {{L"x.pro", L"*.pro", true},   {L"x.pro", L"?.pro", true}, {L"xy.pro", L"?.pro", false},
               {L"a.b.c", L"*.c", true},     {L"abc", L"a*b*c", true},   {L"abc", L"a*d", false},
               {L"", L"*", true},            {L"x", L"", false},         {L"*x.sav", L"*.sav", true},
               {L"a*b", L"a*", true}};
  for (const auto& c : cases) EXPECT_EQ(plat::MatchPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(Files, CreatesAndDeletes) {
  TempFolder dir;
  EXPECT_TRUE(plat::CreateFolder(dir.WFile("sub")));
  EXPECT_TRUE(plat::CreateFolder(dir.WFile("sub")));  // already there is fine
  EXPECT_TRUE(plat::IsFolder(dir.WFile("sub")));
  testsupport::WriteFileBytes(dir.File("f"), "x");
  EXPECT_TRUE(plat::DeleteFile(dir.WFile("f")));
  EXPECT_FALSE(plat::DeleteFile(dir.WFile("f")));
}

TEST(NamedMutex, SecondHolderSeesTheFirstUntilReleased) {
  plat::cNamedMutex first, second;
  EXPECT_EQ(first.Create(L"TEST_MUTEX"), plat::cNamedMutex::Result::Created);
  EXPECT_EQ(second.Create(L"TEST_MUTEX"), plat::cNamedMutex::Result::AlreadyExists);
  first.Release();
  EXPECT_EQ(second.Create(L"TEST_MUTEX"), plat::cNamedMutex::Result::Created);
}

namespace {

// XDG_RUNTIME_DIR pointed at a folder for as long as the object lives.
class RuntimeFolderAt {
 public:
  explicit RuntimeFolderAt(const std::string& path) {
    const char* now = std::getenv("XDG_RUNTIME_DIR");
    had_ = now != nullptr;
    if (had_) saved_ = now;
    ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  }
  ~RuntimeFolderAt() {
    if (had_) ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

}  // namespace

TEST(NamedMutex, DoesNotFollowALinkAtTheLocksName) {
  TempFolder folder;
  RuntimeFolderAt runtime(folder.Path());
  const std::string victim = folder.File("victim.txt");
  { std::FILE* f = std::fopen(victim.c_str(), "wb"); ASSERT_NE(f, nullptr); std::fclose(f); }
  std::filesystem::create_symlink(victim, folder.File("LINKED.lock"));
  plat::cNamedMutex mutex;
  EXPECT_EQ(mutex.Create(L"LINKED"), plat::cNamedMutex::Result::Failed);
  EXPECT_EQ(mutex.Create(L"UNLINKED"), plat::cNamedMutex::Result::Created);
  mutex.Release();
}

// Two logins of one user: a runtime folder each, one user folder. The game
// of the second login is kept out by the lock in the user folder, until the
// first one's process dies (killed, here), which lets go of it.
TEST(NamedMutex, CoversAUserFolderThatTwoLoginsShare) {
  using Result = plat::cNamedMutex::Result;
  TempFolder firstLogin, secondLogin, user;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::setenv("XDG_RUNTIME_DIR", firstLogin.Path().c_str(), 1);
    plat::cNamedMutex game;
    const bool held = game.Create(L"SHARED") == Result::Created && game.CoverFolder(user.WPath()) == Result::Created;
    const char answer = held ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
    while (true) ::pause();  // holds the locks until killed
  }
  ::close(ready[1]);
  struct Killer {
    pid_t pid;
    void Kill() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = 0;
    }
    ~Killer() { Kill(); }
  } firstGame{first};
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(answer, 'y');

  RuntimeFolderAt runtime(secondLogin.Path());
  plat::cNamedMutex second;
  EXPECT_EQ(second.Create(L"SHARED"), Result::Created) << "a runtime folder of its own";
  EXPECT_EQ(second.CoverFolder(user.WPath()), Result::AlreadyExists);
  firstGame.Kill();
  EXPECT_EQ(second.CoverFolder(user.WPath()), Result::Created);
  plat::cNamedMutex third;
  EXPECT_EQ(third.Create(L"SHARED"), Result::AlreadyExists);
  second.Release();
  EXPECT_EQ(third.Create(L"SHARED"), Result::Created);
  EXPECT_EQ(third.CoverFolder(user.WPath()), Result::Created) << "released with the mutex";
}

// Whatever stands at the lock file's name in a user folder that two logins
// share, a folder or a file that we cannot open as our own (another user's,
// which only root can make; without root, one we have no right to open), the
// first game holds the folder and the second is kept out until it is let go.
TEST(NamedMutex, NothingAtTheLockFilesNameLetsASecondGameIntoTheUserFolder) {
  using Result = plat::cNamedMutex::Result;
  const auto makeFolder = [](const std::string& path) { return std::filesystem::create_directory(path); };
  const auto makeForeignFile = [](const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool foreign = ::geteuid() == 0 ? ::fchown(fd, 65534, 65534) == 0 : ::fchmod(fd, 0) == 0;
    ::close(fd);
    return foreign;
  };
  const struct {
    const char* what;
    bool (*make)(const std::string&);
  } obstacles[] = {{"a folder", +makeFolder}, {"a file not ours", +makeForeignFile}};
  for (const auto& obstacle : obstacles) {
    TempFolder firstLogin, secondLogin, user;
    ASSERT_TRUE(obstacle.make(user.File("SHARED.lock"))) << obstacle.what;
    plat::cNamedMutex first, second;
    {
      RuntimeFolderAt runtime(firstLogin.Path());
      ASSERT_EQ(first.Create(L"SHARED"), Result::Created);
    }
    RuntimeFolderAt runtime(secondLogin.Path());
    ASSERT_EQ(second.Create(L"SHARED"), Result::Created);
    EXPECT_EQ(first.CoverFolder(user.WPath()), Result::Created) << obstacle.what;
    EXPECT_EQ(second.CoverFolder(user.WPath()), Result::AlreadyExists) << obstacle.what;
    first.Release();
    EXPECT_EQ(second.CoverFolder(user.WPath()), Result::Created) << obstacle.what;
  }
}

// A lock file of another user's, which that user holds, neither keeps the
// game from starting nor is taken over: it is refused. (Making a file of
// another user's takes root.)
TEST(NamedMutex, RefusesALockFileOfAnotherUser) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr);
  const std::string path = std::string(runtime) + "/FOREIGN.lock";
  const int theirs = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(theirs, 0);
  if (::fchown(theirs, 65534, 65534) != 0) {
    ::close(theirs);
    ::unlink(path.c_str());
    GTEST_SKIP() << "only root can give a file to another user";
  }
  ::fchmod(theirs, 0666);
  ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
  plat::cNamedMutex mutex;
  EXPECT_EQ(mutex.Create(L"FOREIGN"), plat::cNamedMutex::Result::Failed);
  EXPECT_FALSE(mutex.IsHeld());
  ::flock(theirs, LOCK_UN);
  EXPECT_EQ(mutex.Create(L"FOREIGN"), plat::cNamedMutex::Result::Failed) << "refused even when nobody holds it";
  ::close(theirs);
  ::unlink(path.c_str());
  EXPECT_EQ(mutex.Create(L"FOREIGN"), plat::cNamedMutex::Result::Created);
}

TEST(MessageBox, HeadlessBackendRecords) {
  plat::ClearRecordedMessageBoxes();
  plat::ShowMessageBox(L"This game is already running!", L"Error", plat::MessageIcon::Information);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, L"Error");
}

namespace {

std::vector<std::wstring> LinesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t at = 0;
  for (size_t end; (end = text.find(L'\n', at)) != std::wstring::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
  lines.push_back(text.substr(at));
  return lines;
}

}  // namespace

// A box is as wide as its longest line: a long notice (a path in it, as the
// save notices have) is shown in lines that fit the screen, every word and
// every character of it kept.
TEST(MessageBox, ALongTextIsShownInLinesThatFit) {
  const std::wstring notice =
      L"The game could not save its settings in the file \"/home/a-player-with-a-long-name/.local/share/Tarnwick/"
      L"Tessaly CE/settings.ini\": its disk may be full, or the file cannot be written (a folder of that name may "
      L"stand in its place). You can go on playing, but the game will not remember the last player at its next "
      L"start.";
  plat::ClearRecordedMessageBoxes();
  plat::ShowMessageBox(notice, L"Saving failed", plat::MessageIcon::Warning);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, notice);
  const std::wstring shown = plat::RecordedMessageBoxes()[0].shown;
  std::wstring rejoined;
  for (const std::wstring& line : LinesOf(shown)) {
    EXPECT_LE(line.size(), plat::kMessageLineChars) << plat::ToUtf8(line);
    EXPECT_FALSE(line.empty());
    // A line ends at a space of the text or inside the path, after a "/".
    if (!rejoined.empty() && rejoined.back() != L'/') rejoined += L' ';
    rejoined += line;
  }
  EXPECT_EQ(rejoined, notice);

  const struct {
    const wchar_t* text;
    size_t chars;
    const wchar_t* shown;
  } cases[] = {
      {L"short enough", 20, L"short enough"},
      {L"one two three", 7, L"one two\nthree"},
      {L"kept\nbreaks  and  spaces", 20, L"kept\nbreaks  and  spaces"},
      {L"cut /a/bcdefgh/ij", 6, L"cut\n/a/\nbcdefg\nh/ij"},
      {L"a    b", 3, L"a\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::WrapMessageText(c.text, c.chars), c.shown) << plat::ToUtf8(c.text);
}
