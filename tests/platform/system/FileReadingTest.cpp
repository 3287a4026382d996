// The one reader of every data file: regular files only, never blocking on
// the open, each kind bounded in size, each refusal named.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/font/FontFaces.h"
#include "platform/gfx/font/cFontFace.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

struct cRefusal {
  std::wstring path;
  std::wstring reason;
};
std::vector<cRefusal> g_refusals;
void Record(std::wstring_view path, std::wstring_view reason) { g_refusals.push_back({std::wstring(path), std::wstring(reason)}); }

class FileReading : public ::testing::Test {
 protected:
  void SetUp() override {
    g_refusals.clear();
    plat::SetReadRefusalSink(&Record);
  }
  void TearDown() override { plat::SetReadRefusalSink(nullptr); }
  // A file of `size` bytes that takes no room on the disk.
  std::string Sparse(const char* name, uint64_t size) {
    const std::string path = dir.File(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
    return path;
  }
  TempFolder dir;
};

// Each of these would have hung the game (a pipe with no writer), grown it
// without end (a link to an endless device) or read a folder as a file.
TEST_F(FileReading, OnlyRegularFilesAreReadAndEveryRefusalIsNamed) {
  ASSERT_EQ(::mkfifo(dir.File("pipe.png").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("zero.png"));
  std::filesystem::create_directories(dir.File("folder.png"));
  struct cCase {
    const char* name;
    const wchar_t* reason;
  };
  for (const cCase& c : {cCase{"pipe.png", L"a named pipe, not a regular file"},
                         cCase{"zero.png", L"a device, not a regular file"},
                         cCase{"folder.png", L"a folder, not a regular file"}}) {
    SCOPED_TRACE(c.name);
    g_refusals.clear();
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_FALSE(plat::ReadWholeFile(dir.WFile(c.name), bytes, plat::FileKind::Picture));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(plat::OpenForReading(dir.WFile(c.name), plat::FileKind::Picture), nullptr);
    EXPECT_FALSE(plat::CanReadFile(dir.WFile(c.name)));
    ASSERT_EQ(g_refusals.size(), 2u);
    EXPECT_EQ(g_refusals[0].path, plat::FromUtf8(dir.File(c.name)));
    EXPECT_EQ(g_refusals[0].reason, c.reason);
  }
  // Font faces take the same road: no face, no wait.
  g_refusals.clear();
  EXPECT_EQ(plat::cFontFace::Open(plat::FontFaceFile{dir.File("pipe.png"), 0, false, L"Pipe"}, 16, false), nullptr);
  EXPECT_EQ(g_refusals.size(), 1u);
}

TEST_F(FileReading, EachKindHasItsSizeBound) {
  const uint64_t textLimit = plat::MaxFileSize(plat::FileKind::Text);
  const std::string atLimit = Sparse("at.txt", textLimit);
  const std::string over = Sparse("over.txt", textLimit + 1);
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(plat::ReadWholeFile(plat::FromUtf8(atLimit), bytes, plat::FileKind::Text));
  EXPECT_EQ(bytes.size(), textLimit);
  EXPECT_TRUE(g_refusals.empty());

  EXPECT_FALSE(plat::ReadWholeFile(plat::FromUtf8(over), bytes, plat::FileKind::Text));
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(g_refusals.size(), 1u);
  EXPECT_EQ(g_refusals[0].reason, L"larger than the 16 MB a text file may have");
  // The same file is no trouble as a picture, whose bound is larger.
  EXPECT_TRUE(plat::ReadWholeFile(plat::FromUtf8(over), bytes, plat::FileKind::Picture));
  EXPECT_LT(plat::MaxFileSize(plat::FileKind::Text), plat::MaxFileSize(plat::FileKind::Video));
}

TEST_F(FileReading, AMissingFileIsNoRefusal) {
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(plat::ReadWholeFile(dir.WFile("missing.txt"), bytes, plat::FileKind::Text));
  EXPECT_EQ(plat::OpenForReading(dir.WFile("missing.txt"), plat::FileKind::Text), nullptr);
  EXPECT_TRUE(g_refusals.empty());
  testsupport::WriteFileBytes(dir.File("small.txt"), "abc");
  EXPECT_TRUE(plat::CanReadFile(dir.WFile("small.txt")));
  ASSERT_TRUE(plat::ReadWholeFile(dir.WFile("small.txt"), bytes, plat::FileKind::Text));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
}

// A disk with no room left still lets an empty file be made; the write
// check must find it full. A file-size limit of 0 stands in for the disk.
TEST(FileWriting, TheWriteCheckFailsWhereNothingCanBeWritten) {
  TempFolder dir;
  ASSERT_TRUE(plat::CanWriteInFolder(dir.WPath()));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  const bool writable = plat::CanWriteInFolder(dir.WPath());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  EXPECT_FALSE(writable);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "the probe is removed";
}

}  // namespace
