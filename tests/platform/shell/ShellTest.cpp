#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/shell/Shell.h"
#include "platform/shell/cDesktopShell.h"
#include "platform/shell/cRecordingShell.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using testsupport::TempFolder;

TEST(Shell, OpensOnlyHttpAndHttpsAddresses) {
  const struct {
    const wchar_t* address;
    bool web;
  } cases[] = {
      {L"http://example.org/", true},   {L"HTTPS://example.org/games", true}, {L"https://x", true},
      {L"https://", false},             {L"file:///bin/sh", false},            {L"javascript:alert(1)", false},
      {L"/usr/bin/xterm", false},       {L"ftp://example.org", false},         {L" http://example.org", false},
      {L"--help", false},               {L"", false},
  };
  // The failure message shows the address's length, as a wide string does not print on a narrow
  // stream.
  for (const auto& c : cases) EXPECT_EQ(plat::IsWebAddress(c.address), c.web) << std::wstring(c.address).size();

  // The real shell refuses the same addresses before starting anything.
  plat::cDesktopShell desktop;
  EXPECT_FALSE(desktop.OpenWebAddress(L"file:///bin/sh"));
  EXPECT_FALSE(desktop.OpenWebAddress(L"/usr/bin/xterm"));
}

TEST(Shell, TheDesktopPictureGoesToGsettingsAsAQuotedFileUri) {
  const std::string uri = plat::FileUri("/home/ann/My Games/it's/wallpaper01024.BMP");
  // Blanks and quotes are escaped while slashes stay. The quote matters most: the URI is put
  // between single quotes for gsettings, and a bare one would end the value early.
  EXPECT_EQ(uri, "file:///home/ann/My%20Games/it%27s/wallpaper01024.BMP");
  const auto commands = plat::GnomePictureCommands(uri);
  ASSERT_EQ(commands.size(), 2u);
  const std::vector<std::string> light = {"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                                          "'" + uri + "'"};
  EXPECT_EQ(commands[0], light);
  EXPECT_EQ(commands[1][3], "picture-uri-dark");

  // The variable is a list separated by colons, so GNOME counts in any place.
  for (const char* gnome : {"GNOME", "ubuntu:GNOME", "GNOME-Classic:GNOME", "Budgie:GNOME", "Unity"}) {
    EXPECT_TRUE(plat::IsGnomeDesktop(gnome)) << gnome;
  }
  for (const char* other : {"KDE", "XFCE", "", "LXQt", "X-Cinnamon"}) EXPECT_FALSE(plat::IsGnomeDesktop(other)) << other;
}

TEST(Shell, AnotherDesktopIsNotSupported) {
  const char* saved = std::getenv("XDG_CURRENT_DESKTOP");
  // Copied before setenv, which may overwrite or move the text that getenv pointed to.
  const std::string keep = saved != nullptr ? saved : "";
  ::setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
  plat::cDesktopShell desktop;
  EXPECT_EQ(desktop.SetDesktopPicture(L"data/ce/extras/wallpaper01024.BMP"), plat::iShell::Result::kNotSupported);
  // A variable that was unset is removed again; setting it to an empty string would not be the
  // same.
  if (saved != nullptr) {
    ::setenv("XDG_CURRENT_DESKTOP", keep.c_str(), 1);
  } else {
    ::unsetenv("XDG_CURRENT_DESKTOP");
  }
}

TEST(Shell, FindsTheDesktopFolder) {
  const char* userDirs =
      "# written by xdg-user-dirs-update\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
  // An explicit folder comes first, then the entry in the user-dirs text with $HOME filled in,
  // then Desktop below the home folder. A line starting with # does not count as an entry, and
  // without a home folder the result is empty.
  EXPECT_EQ(plat::ResolveDesktopFolder("/srv/desk", userDirs, "/home/ann"), "/srv/desk");
  EXPECT_EQ(plat::ResolveDesktopFolder("", userDirs, "/home/ann"), "/home/ann/Schreibtisch");
  EXPECT_EQ(plat::ResolveDesktopFolder("", "XDG_DESKTOP_DIR=\"/data/desk\"\n", "/home/ann"), "/data/desk");
  EXPECT_EQ(plat::ResolveDesktopFolder("", "# XDG_DESKTOP_DIR=\"/x\"\n", "/home/ann"), "/home/ann/Desktop");
  EXPECT_EQ(plat::ResolveDesktopFolder("", "", "/home/ann"), "/home/ann/Desktop");
  EXPECT_EQ(plat::ResolveDesktopFolder("", "", ""), "");
}

TEST(Shell, CopiesThroughATemporaryFileAndReplacesTheOldOne) {
  TempFolder folder;
  const std::string source = folder.File("track.ogg");
  const std::string destination = folder.File("desk/track.ogg");
  // 200,003 bytes with a distinct ending, so a copy that stops early shows up in the comparison.
  testsupport::WriteFileBytes(source, std::string(200000, 'x') + "end");
  fs::create_directories(folder.File("desk"));
  testsupport::WriteFileBytes(destination, "an older copy");

  ASSERT_TRUE(plat::CopyFileAtomic(source, destination));
  EXPECT_EQ(testsupport::ReadFileBytes(destination), testsupport::ReadFileBytes(source));

  // A copy that cannot read its source leaves the old file and no scrap.
  ASSERT_FALSE(plat::CopyFileAtomic(folder.File("missing.ogg"), destination));
  EXPECT_EQ(testsupport::ReadFileBytes(destination), testsupport::ReadFileBytes(source));
  EXPECT_FALSE(plat::CopyFileAtomic(source, folder.File("no such folder/track.ogg")));
  // Counts what lies beside the copy: a temporary file left over from any of the attempts would
  // make it two.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.File("desk"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(Shell, TheHeadlessBackendOnlyRecords) {
  plat::SetHeadless(true);
  plat::cRecordingShell& recording = plat::GetRecordingShell();
  // The recorder is shared, so requests left by earlier tests would spoil the counts below.
  recording.Clear();
  plat::iShell& shell = plat::GetShell();
  ASSERT_EQ(&shell, &recording);
  EXPECT_TRUE(shell.OpenWebAddress(L"https://example.org"));
  EXPECT_FALSE(shell.OpenWebAddress(L"file:///etc/passwd"));
  EXPECT_EQ(shell.SetDesktopPicture(L"data/ce/extras/wallpaper01024.BMP"), plat::iShell::Result::kDone);
  EXPECT_TRUE(shell.CopyFile(L"data/audio/cues/Puppeteer.ogg", L"/home/player/Desktop/Puppeteer.ogg"));
  using Kind = plat::cRecordingShell::cRequest::Kind;
  // Two addresses were tried and one recorded: the refused one leaves no trace.
  ASSERT_EQ(recording.RequestsOf(Kind::kWebAddress).size(), 1u);
  EXPECT_EQ(recording.RequestsOf(Kind::kWebAddress)[0].first, L"https://example.org");
  ASSERT_EQ(recording.RequestsOf(Kind::kCopy).size(), 1u);
  EXPECT_EQ(recording.RequestsOf(Kind::kCopy)[0].second, L"/home/player/Desktop/Puppeteer.ogg");
  recording.Clear();
}

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Keeps its own copy, because the pointer from getenv may not outlive the setenv that follows.
    if (had_) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (had_) {
      ::setenv(name_, old_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  // Tells a variable that was unset from one that was empty.
  bool had_ = false;
  std::string old_;
};

}  // namespace

TEST(Shell, ASettingsServiceThatHangsIsGivenUpAfterAFewSeconds) {
  TempFolder folder;
  const std::string pidFile = folder.File("gsettings.pid");
  // A gsettings that never answers (on its own it would end after 30 s, and
  // then say it succeeded).
  testsupport::WriteFileBytes(folder.File("gsettings"), "#!/bin/sh\necho $$ > '" + pidFile + "'\nexec sleep 30\n");
  // Without the execute permission the search along PATH would pass the script over.
  fs::permissions(folder.File("gsettings"), fs::perms::owner_all);
  testsupport::WriteFileBytes(folder.File("wallpaper.bmp"), "BM");
  const char* path = std::getenv("PATH");
  // The folder goes first, so this gsettings is found before an installed one. The old PATH stays
  // behind it because the script itself needs sleep.
  ScopedVariable searched("PATH", folder.Path() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
  ScopedVariable desktop("XDG_CURRENT_DESKTOP", "GNOME");
  plat::cVirtualClock clock;  // the wait is measured on the program's clock
  plat::SetClock(&clock);

  plat::cDesktopShell shell;
  // An EXPECT, not an ASSERT: returning early would skip SetClock(nullptr) and leave the program
  // with a pointer to a clock that is gone.
  EXPECT_EQ(shell.SetDesktopPicture(plat::FromUtf8(folder.File("wallpaper.bmp"))), plat::iShell::Result::kFailed);
  const double waited = double(clock.Counter()) / double(clock.Frequency());
  plat::SetClock(nullptr);
  // Giving up sooner would cut off a slow but working service; the extra second allows for the
  // step in which the wait is noticed to be over.
  EXPECT_GE(waited, plat::cDesktopShell::kCommandSeconds);
  EXPECT_LT(waited, plat::cDesktopShell::kCommandSeconds + 1.0);
  // Stopped and collected, if it got as far as saying who it was.
  const std::string pid = testsupport::ReadFileBytes(pidFile);
  if (!pid.empty()) {
    // Signal 0 sends nothing and only asks whether the process exists. One that was killed but not
    // waited for would still exist, so this checks the collecting too. The script's exec keeps its
    // process number, so the number in the file is that of the sleep.
    EXPECT_NE(::kill(std::stoi(pid), 0), 0);
  }
}
