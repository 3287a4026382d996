// The window procedure and the user files of the start-up.
#include "engine/core/cApplication.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cFramework.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"

namespace {

struct cPosted {
  int id;
  int desc;
  bool operator==(const cPosted&) const = default;
};
std::vector<cPosted>* g_posted = nullptr;
void Record(int id, void*, int desc) {
  if (g_posted) g_posted->push_back({id, desc});
}

// The window procedure on its own: no framework, the events recorded.
class WndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cFramework::DestroyInstance();  // messages then reach no framework code
    cEventManager::GetInstance().Clear();
    g_posted = &posted;
    cEventManager::GetInstance().AddListener(Record);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(Record);
    g_posted = nullptr;
    cEventManager::GetInstance().Clear();
    cFramework::AllowNewInstance();
  }
  void Send(plat::MessageType type, int code = 0, bool altDown = false) {
    plat::WindowMessage m;
    m.type = type;
    m.code = code;
    m.altDown = altDown;
    WndProc(m);
  }
  std::vector<cPosted> posted;
};

}  // namespace

TEST_F(WndProcTest, FirstPressHeldAndReleaseInOneFrame) {
  Send(plat::MSG_LBUTTONDOWN);
  Send(plat::MSG_LBUTTONDOWN);  // a second press message without release: held only (and unique in the frame)
  Send(plat::MSG_LBUTTONUP);
  EXPECT_EQ(posted, (std::vector<cPosted>{{EV_MOUSE_LEFT_PRESSED, -1}, {EV_MOUSE_LEFT_DOWN, -1},
                                          {EV_MOUSE_LEFT_UP, -1}}));
  posted.clear();
  cEventManager::GetInstance().ClearFrameLog();
  Send(plat::MSG_RBUTTONDOWN);
  cEventManager::GetInstance().ClearFrameLog();
  Send(plat::MSG_RBUTTONDOWN);  // still held: no new first press
  Send(plat::MSG_RBUTTONUP);
  EXPECT_EQ(posted, (std::vector<cPosted>{{EV_MOUSE_RIGHT_PRESSED, -1}, {EV_MOUSE_RIGHT_DOWN, -1},
                                          {EV_MOUSE_RIGHT_DOWN, -1}, {EV_MOUSE_RIGHT_UP, -1}}));
}

TEST_F(WndProcTest, KeysCharactersAndWindowMoves) {
  Send(plat::MSG_KEYUP, plat::VK_KEY_RETURN);  // Enter without Alt: a plain key release
  Send(plat::MSG_CHAR, L'a');
  Send(plat::MSG_KEYDOWN, 'A');  // presses are not events
  Send(plat::MSG_MOVING);
  Send(plat::MSG_EXITSIZEMOVE);
  Send(plat::MSG_MOUSEWHEEL, 120);
  EXPECT_EQ(posted, (std::vector<cPosted>{{13, EV_KEY_UP}, {L'a', EV_CHAR_TYPED}, {EV_PAUSE_REQUEST, -1},
                                          {EV_RESUME_REQUEST, -1}, {EV_MOUSE_WHEEL, -1}}));
}

TEST_F(WndProcTest, AltEnterAsksTheFrameworkForFullScreen) {
  cFramework::AllowNewInstance();
  cFramework* framework = cFramework::GetInstance();
  Send(plat::MSG_SYSKEYDOWN, plat::VK_KEY_RETURN, true);
  EXPECT_TRUE(framework->IsFullscreenToggleRequested());
  EXPECT_TRUE(posted.empty());
  cFramework::DestroyInstance();
}

TEST(UserFiles, MissingLevelsOfTheDataFolderAreMade) {
  testsupport::TempFolder folder;
  const std::string home = folder.Path() + "/fresh/share";  // does not exist yet
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  BuildUserDataFolder();
  EXPECT_EQ(GetUserDataFolder(), plat::FromUtf8(home) + L"/Tarnwick/Tessaly CE/");
  EXPECT_TRUE(plat::IsFolder(GetUserDataFolder()));
  BuildUserDataFolder();  // both levels there already
  EXPECT_EQ(GetUserDataFolder(), plat::FromUtf8(home) + L"/Tarnwick/Tessaly CE/");
  ::unsetenv("XDG_DATA_HOME");
}

// A game of another login of this user (whose runtime folder, and the lock
// there, are its own) holds the user folder: a second start there is
// refused before it clears that game's log. That game holds the folder
// itself, whatever stands at the lock file's name (here a folder), or only
// the lock file, as an earlier build did.
TEST(UserFiles, AGameHoldingTheUserFolderKeepsASecondStartOut) {
  for (const bool folderAtTheLocksName : {false, true}) {
    testsupport::TempFolder folder;
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    BuildUserDataFolder();
    const std::string user = plat::ToUtf8(GetUserDataFolder());
    testsupport::WriteFileBytes(user + "TESVANE-log.txt", "the running game's log");
    const std::string lock = user + "TVANE_MUTEX.lock";
    if (folderAtTheLocksName) {
      ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    }
    const int otherLogin = folderAtTheLocksName ? ::open(user.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                                : ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(otherLogin, 0);
    ASSERT_EQ(::flock(otherLogin, LOCK_EX | LOCK_NB), 0);
    plat::ClearRecordedMessageBoxes();
    {
      cApplication second;
      EXPECT_EQ(second.Startup(), 1) << "folder at the lock's name: " << folderAtTheLocksName;
    }
    ::close(otherLogin);
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, L"This game is already running!");
    EXPECT_EQ(testsupport::ReadFileBytes(user + "TESVANE-log.txt"), "the running game's log");
  }
}

TEST(UserFiles, BoundedCopiesStopAt511Characters) {
  std::wstring text;
  SafeStrCopy(text, std::wstring(600, L'x').c_str());
  EXPECT_EQ(text.size(), 511u);
  SafeStrCat(text, L"more");
  EXPECT_EQ(text.size(), 511u);
  SafeStrCopy(text, L"abc");
  SafeStrCat(text, L"/def");
  EXPECT_EQ(text, L"abc/def");
}
