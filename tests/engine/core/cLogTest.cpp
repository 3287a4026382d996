/*
 * Checks the logger and the exception text, mostly by reading back the exact bytes that reach the
 * log file. The logger is one shared object, so the fixture points it at a file in a temporary
 * folder for the length of a test and puts the former path back afterwards. Tests that print the
 * event log also use the shared event manager, and clear it before they look.
 */
#include "engine/core/cLog.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkLog.h"
#include "engine/core/TarnengineLog.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cException.h"
#include "tests/support/TempFolder.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = cLog::GetInstance().GetPath();
    cLog::GetInstance().SetPath(dir.WFile("log.txt").c_str());
  }
  void TearDown() override { cLog::GetInstance().SetPath(saved.c_str()); }
  std::string Content() const { return testsupport::ReadFileBytes(dir.File("log.txt")); }

  testsupport::TempFolder dir;
  std::wstring saved;
};

TEST_F(LogTest, WritesOneClosedLinePerCallWithCrLf) {
  cLog& log = cLog::GetInstance();
  log.Log(L"first");
  // The file is closed again after the call, which lets Content read complete bytes while the
  // logger stays in use.
  EXPECT_FALSE(log.IsOpen());
  log.Log(L"second");
  log.LogInt(L"Event id:", 107482);
  log.LogText(L"Name", L"Ann");
  EXPECT_EQ(Content(), "first\r\nsecond\r\nEvent id:=107482\r\nName=Ann\r\n");
}

TEST_F(LogTest, ErrorLineNamesFileAndLine) {
  LogError(L"engine/core/cTimer.cpp", 50);
  EXPECT_EQ(Content(), "--->Error in file: engine/core/cTimer.cpp, on line:50\r\n");
}

// A table entry writes the source name and number the program has always written.
TEST_F(LogTest, TableEntryWritesItsSourceAndLine) {
  LogError(tarnengine_log::kNoAppDataFolder);
  // Events left by earlier tests would otherwise appear between the two event log lines.
  cEventManager::GetInstance().ClearFrameLog();
  LogErrorWithEvents(framework_log::kUpdateReentered);
  EXPECT_EQ(Content(),
            "--->Error in file: tarnengine, on line:635\r\n"
            "--->Error in file: framework, on line:724\r\nLast frame event log:\r\nEnd event log\r\n");
}

TEST_F(LogTest, ErrorWithEventsAddsTheFrameLog) {
  cEventManager& events = cEventManager::GetInstance();
  events.ClearFrameLog();
  LogErrorWithEvents(L"game/ui/cUICartridge.cpp", 12);
  // Posted between the two reports, so the first block is empty and the second lists it; the null
  // pointer prints as NULL.
  events.PostEvent(107484, nullptr, 65);
  LogErrorWithEvents("x.cpp", 3);
  events.ClearFrameLog();
  EXPECT_EQ(Content(),
            "--->Error in file: game/ui/cUICartridge.cpp, on line:12\r\nLast frame event log:\r\nEnd event log\r\n"
            "--->Error in file: x.cpp, on line:3\r\nLast frame event log:\r\n"
            "Event id:=107484\r\nEvent extra desc:=65\r\nEvent extra data:=NULL\r\nEnd event log\r\n");
}

TEST_F(LogTest, UnwritablePathDropsTheLine) {
  // The parent folders do not exist, so opening fails: Log drops the line and Write answers false.
  cLog::GetInstance().SetPath(dir.WFile("no/such/folder/log.txt").c_str());
  cLog::GetInstance().Log(L"lost");
  EXPECT_FALSE(cLog::GetInstance().IsOpen());
  EXPECT_FALSE(cLog::GetInstance().Write(L"x", true));
}

// A full disk takes the file's open but not its bytes: the line is not lost.
TEST_F(LogTest, ALineTheDiskCannotTakeGoesToStandardError) {
  // On Linux this device opens normally and fails writes with a no-space error.
  cLog::GetInstance().SetPath(L"/dev/full");
  ::testing::internal::CaptureStderr();
  cLog::GetInstance().LogText(L"Not saved", L"/home/ann/Ann.pro");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Not saved=/home/ann/Ann.pro\n");
  EXPECT_FALSE(cLog::GetInstance().IsOpen());
}

TEST(Exception, KeepsMessageOrDefault) {
  EXPECT_STREQ(cException().GetMessage(), L"Unknown exception.");
  EXPECT_STREQ(cException(nullptr).GetMessage(), L"Unknown exception.");
  EXPECT_STREQ(cException(L"E001").GetMessage(), L"E001");
}

}  // namespace
