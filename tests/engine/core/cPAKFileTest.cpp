/*
 * Packs a small folder into an archive, then opens, reads, preloads, extracts and damages it, and
 * lets the file reader fetch text out of it. Create comes first in the tests that need an archive;
 * a cPAKFile then lists the entries and hands out one entry's bytes at a time, which Entry copies.
 * cPAKFileManager is one shared object whose selected archive serves file look-ups, so a test that
 * adds archives has to empty it before it ends.
 */
#include "engine/core/cPAKFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/cFileReader.h"
#include "engine/core/cPAKFileManager.h"
#include "engine/core/cTextTable.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"
#include "tests/engine/core/FilesTestSupport.h"
#include "tests/support/ErrorLineCases.h"

namespace {

using filestest::LogCapture;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The length comes from GetEntrySize, so zero bytes inside the data survive the copy.
std::string Entry(const cPAKFile& archive) {
  return std::string(reinterpret_cast<const char*>(archive.GetEntryData()), archive.GetEntrySize());
}

// A folder of two files, b.bin of 10 bytes and a.bin of 20, packed into "test.pak".
class PakTest : public ::testing::Test {
 protected:
  // a.bin receives second and b.bin receives first, because the archive holds the files in the
  // reverse of the folder's order; the member names tell the place in the archive.
  void SetUp() override {
    ASSERT_TRUE(plat::CreateFolder(dir.WFile("src")));
    WriteFileBytes(dir.File("src/a.bin"), second);
    WriteFileBytes(dir.File("src/b.bin"), first);
    pak = dir.File("test.pak");
  }
  bool Create() { return cPAKFile().Create(dir.File("src").c_str(), pak.c_str()); }

  // Lists the archive made by Create and reads through it from now on.
  cPAKFileManager& SelectArchive() {
    // Needs Create to have run. Callers end with Clear, since a selection left in the shared
    // manager would break the test that expects none at its start.
    cPAKFileManager& manager = cPAKFileManager::GetInstance();
    const std::wstring path = plat::FromUtf8(pak);
    manager.Add(path.c_str());
    manager.Select(path.c_str(), false);
    return manager;
  }

  // Patches the plain bytes of the archive's directory.
  void PatchDirectory(size_t at, const void* bytes, size_t count) {
    std::string file = ReadFileBytes(pak);
    // Bytes 16 and 17 of the header say how the directory is shifted: direction 1 means the stored
    // byte is the plain one plus the amount, otherwise minus it. The directory starts at byte 32,
    // and the cast keeps the low eight bits of the sum.
    const unsigned char direction = file[16], amount = file[17];
    for (size_t i = 0; i < count; ++i) {
      const unsigned char plain = static_cast<const unsigned char*>(bytes)[i];
      file[32 + at + i] = static_cast<char>(direction == 1 ? plain + amount : plain - amount);
    }
    WriteFileBytes(pak, file);
  }

  testsupport::TempFolder dir;
  std::string pak;
  const std::string first = std::string("0123456789");
  // The length is given outright: 19 letters and one byte above 127 make 20.
  const std::string second = std::string("abcdefghijklmnopqrs\xFF", 20);
};

TEST_F(PakTest, LayoutAndContentsWhateverTheShift) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    plat::SeedRand(seed);
    ASSERT_TRUE(Create());
    const std::string bytes = ReadFileBytes(pak);
    // 32 header bytes, two entries of 76 and one zero byte make 185; the contents add 10 + 20, so
    // the file has 215.
    ASSERT_EQ(bytes.size(), 185u + 30u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("ZRV\0", 4));
    float version;
    std::memcpy(&version, bytes.data() + 8, 4);
    EXPECT_EQ(version, 1.0f);
    EXPECT_EQ(bytes[12], 2);
    EXPECT_EQ(bytes[184], '\0');

    cPAKFile archive;
    ASSERT_TRUE(archive.OpenA(pak.c_str()));
    const auto& directory = archive.GetDirectory();
    ASSERT_EQ(directory.size(), 2u);
    // The folder lists a.bin, b.bin and each entry goes in front, so the file
    // holds b.bin first (data at 185) and a.bin second (at 195); reading puts
    // each entry in front again.
    EXPECT_STREQ(directory[1].name, "b.bin");
    EXPECT_EQ(directory[1].offset, 185u);
    EXPECT_STREQ(directory[0].name, "a.bin");
    EXPECT_EQ(directory[0].offset, 195u);
    EXPECT_NE(directory[0].link, 0u);
    ASSERT_EQ(archive.ReadEntryA("b.bin"), 10);
    EXPECT_EQ(Entry(archive), first);
    ASSERT_EQ(archive.ReadEntry(L"A.BIN"), 20) << "names compare without letter case";
    EXPECT_EQ(Entry(archive), second);
  }
}

TEST_F(PakTest, PreloadedReadsServeTheSameDataTwice) {
  ASSERT_TRUE(Create());
  cPAKFile archive;
  ASSERT_TRUE(archive.Open(plat::FromUtf8(pak).c_str()));
  // The result is the sum of the entry sizes, 10 + 20.
  EXPECT_EQ(archive.Preload(), 30);
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass would fail if the first read altered the preloaded bytes.
    ASSERT_EQ(archive.ReadEntryA("b.bin"), 10);
    EXPECT_EQ(Entry(archive), first);
  }
  EXPECT_TRUE(archive.Exists(L"B.bin"));
  EXPECT_FALSE(archive.Exists(L"c.bin"));
  LogCapture log;
  EXPECT_EQ(archive.ReadEntryA("c.bin"), 0);
  EXPECT_TRUE(log.HasErrors());
  archive.FreePreload();
  // Entry data must not be used past FreePreload; the archive itself stays open and can be read
  // again.
  EXPECT_EQ(archive.GetEntryData(), nullptr);
  ASSERT_EQ(archive.ReadEntryA("a.bin"), 20);
  EXPECT_EQ(Entry(archive), second);
}

TEST_F(PakTest, FoldersInTheSourceAndBadPathsFail) {
  LogCapture log;
  ASSERT_TRUE(plat::CreateFolder(dir.WFile("src/sub")));
  // One subfolder makes the whole packing fail, and no archive file is left behind.
  EXPECT_FALSE(Create());
  EXPECT_FALSE(plat::FileExists(plat::FromUtf8(pak)));
  EXPECT_FALSE(cPAKFile().Create(nullptr, pak.c_str()));
  EXPECT_FALSE(cPAKFile().Create(dir.File("missing").c_str(), pak.c_str()));
  cPAKFile archive;
  EXPECT_FALSE(archive.OpenA(""));
  EXPECT_FALSE(archive.OpenA(dir.File("missing.pak").c_str()));
  EXPECT_EQ(archive.ReadEntryA("a.bin"), 0);
  EXPECT_EQ(archive.Preload(), 0);
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(PakTest, DamagedArchivesFailToOpenWithoutReadingOutsideTheFile) {
  ASSERT_TRUE(Create());
  const std::string good = ReadFileBytes(pak);
  struct Damage {
    const char* name;
    size_t at;  // in the directory
    uint32_t value;
  };
  // Places are within the first entry in the file, b.bin: its name fills bytes 0 to 63, the size
  // is at 64 and the offset at 68. Offset 216 lies one past the end of the 215-byte file.
  const Damage cases[] = {{"size past the end", 64, 0xFFFFFF00u},
                          {"offset past the end", 68, 216},
                          {"offset and size overflow", 68, 0xFFFFFFF0u}};
  LogCapture log;
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    // Restoring the good bytes first leaves one damage per case.
    WriteFileBytes(pak, good);
    PatchDirectory(d.at, &d.value, 4);
    cPAKFile archive;
    EXPECT_FALSE(archive.OpenA(pak.c_str()));
    EXPECT_TRUE(archive.GetDirectory().empty());
  }
  // Three entries would need 32 + 3 * 76 = 260 bytes and the file has 215. The two large counts
  // would also wrap a 32-bit product with the entry size, so a check done that way could accept
  // them.
  for (const uint32_t count : {3u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::string bytes = good;
    std::memcpy(bytes.data() + 12, &count, 4);
    WriteFileBytes(pak, bytes);
    EXPECT_FALSE(cPAKFile().OpenA(pak.c_str())) << count;
  }
  WriteFileBytes(pak, good.substr(0, 20));
  EXPECT_FALSE(cPAKFile().OpenA(pak.c_str()));
  // A name without its terminating zero still ends inside the entry.
  WriteFileBytes(pak, good);
  const std::string longName(64, 'n');
  PatchDirectory(0, longName.data(), 64);
  cPAKFile archive;
  ASSERT_TRUE(archive.OpenA(pak.c_str()));
  EXPECT_EQ(std::strlen(archive.GetDirectory()[1].name), 63u);  // the first entry in the file
  // The file shrinking after Open is caught when an entry is read.
  WriteFileBytes(pak, good.substr(0, 190));
  EXPECT_EQ(archive.ReadEntryA("a.bin"), 0);
  EXPECT_EQ(archive.Preload(), 0);
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(PakTest, ExtractWritesPlainNamesOnly) {
  ASSERT_TRUE(Create());
  cPAKFile archive;
  ASSERT_TRUE(archive.OpenA(pak.c_str()));
  // The test program's working folder is its own temporary folder.
  ASSERT_TRUE(archive.Extract("b.bin"));
  EXPECT_EQ(ReadFileBytes("b.bin"), first);
  LogCapture log;
  EXPECT_FALSE(archive.Extract("A.BIN")) << "extracting matches names exactly";
  EXPECT_FALSE(archive.Extract(""));
  const char evil[] = "../evil.bin";
  // sizeof counts the terminating zero, so the new name ends there and the rest of b.bin's name
  // field does not matter.
  PatchDirectory(0, evil, sizeof(evil));
  ASSERT_TRUE(archive.OpenA(pak.c_str()));
  EXPECT_FALSE(archive.ExtractAll());
  EXPECT_FALSE(plat::FileExists(L"../evil.bin"));
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(PakTest, SelectedArchiveFeedsTheFileReader) {
  WriteFileBytes(dir.File("src/text.txt"), filestest::Utf16Le(L"\xFEFFtitle=Packed\n"));
  ASSERT_TRUE(Create());
  cPAKFileManager& manager = cPAKFileManager::GetInstance();
  const std::wstring path = plat::FromUtf8(pak);
  EXPECT_EQ(manager.GetCurrent(), nullptr);
  manager.Add(path.c_str());
  LogCapture log;
  manager.Add(path.c_str());  // already there
  manager.Select(L"never-added.pak", false);
  EXPECT_EQ(manager.GetCurrent(), nullptr);
  EXPECT_TRUE(log.HasErrors());

  // Reading from the file and from preloaded memory must give the same results.
  for (const bool preload : {false, true}) {
    manager.Select(path.c_str(), preload);
    ASSERT_NE(manager.GetCurrent(), nullptr);
    EXPECT_TRUE(FileExists(L"data\\scene0\\TEXT.txt")) << "only the file name counts";
    EXPECT_FALSE(FileExists(L"data/scene0/other.txt"));
    cTextTable table;
    table.LoadText(L"data/scene0/text.txt", L'^');
    EXPECT_STREQ(table.Get(L"title"), L"Packed");
    // Null drops the selection but keeps the archive listed, so the next pass selects it without
    // another Add.
    manager.Select(nullptr, false);
    EXPECT_EQ(manager.GetCurrent(), nullptr);
  }
  manager.Select(path.c_str(), false);
  manager.Remove(path.c_str());
  EXPECT_EQ(manager.GetCurrent(), nullptr) << "removing the selected archive clears the selection";
  EXPECT_FALSE(manager.Has(path.c_str()));
  manager.Add(dir.WFile("missing.pak").c_str());
  EXPECT_TRUE(manager.Has(dir.WFile("MISSING.pak").c_str())) << "a failed archive stays listed";
  EXPECT_NE(log.Text().find("error in pak file:="), std::string::npos);
  manager.Clear();
  EXPECT_FALSE(manager.Has(dir.WFile("missing.pak").c_str()));
}

// An archive entry of an odd size is logged, unlike a loose file cut at an
// odd byte; the whole units before the last byte load either way.
TEST_F(PakTest, AnOddEntryIsLoggedAndItsWholeUnitsLoad) {
  // Five bytes hold two 16-bit units and a spare byte; the explicit length carries the text past
  // its zero bytes.
  WriteFileBytes(dir.File("src/odd.txt"), std::string("a\0b\0c", 5));
  ASSERT_TRUE(Create());
  cPAKFileManager& manager = SelectArchive();
  LogCapture log;
  cFileReader reader;
  EXPECT_TRUE(reader.Load(L"data/odd.txt", -1));
  EXPECT_EQ(reader.GetCount(), 2);
  EXPECT_NE(log.Text().find(testsupport::ErrorLine("cFileReader", 40)), std::string::npos) << log.Text();
  manager.Clear();
}

// An entry of one byte is odd first and then holds no whole unit: both are
// reported, in that order, and nothing loads.
TEST_F(PakTest, AOneByteEntryIsOddAndThenEmpty) {
  WriteFileBytes(dir.File("src/one.txt"), "a");
  ASSERT_TRUE(Create());
  cPAKFileManager& manager = SelectArchive();
  LogCapture log;
  cFileReader reader;
  EXPECT_FALSE(reader.Load(L"data/one.txt", -1));
  const size_t odd = log.Text().find(testsupport::ErrorLine("cFileReader", 40));
  const size_t empty = log.Text().find(testsupport::ErrorLine("cFileReader", 52));
  EXPECT_NE(odd, std::string::npos) << log.Text();
  EXPECT_NE(empty, std::string::npos) << log.Text();
  // npos is the largest size_t, so a missing second line would pass this comparison; the checks
  // above rule that out.
  EXPECT_LT(odd, empty);
  manager.Clear();
}

}  // namespace
