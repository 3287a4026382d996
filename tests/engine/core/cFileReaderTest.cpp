/*
 * Writes small files byte by byte into a temporary folder and compares the 16-bit units the reader
 * gives back with a list worked out by hand. The usual path is Load, then ReadAll, which drains
 * the reader through ReadUnit, then a look at GetCount and HasMore. The cipher tests need no file:
 * they encode an array in place and decode it with the same mode. Whether an error is logged is
 * part of what is checked, so several tests capture the log around the calls.
 */
#include "engine/core/cFileReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "engine/core/cBinaryCipher.h"
#include "engine/core/cBinaryDecipher.h"
#include "platform/system/Files.h"
#include "tests/engine/core/FilesTestSupport.h"

namespace {

using filestest::LogCapture;
using filestest::Utf16Le;

// Reads from the current position to the end and leaves the reader there; a second call gives
// nothing until Seek goes back.
std::vector<unsigned> ReadAll(cFileReader& reader) {
  std::vector<unsigned> units;
  wchar_t unit;
  while (reader.ReadUnit(&unit)) units.push_back(static_cast<unsigned>(unit));
  return units;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<unsigned> units;
};

TEST(FileReader, LoadTurnsMarksAndCarriageReturnsIntoLineFeeds) {
  // Strings holding zero bytes get an explicit length, or they would stop at the first zero. The
  // bytes FE FF 61 00 give 10 and 'a': the mark becomes a line feed, but the next unit is still
  // read low byte first. CR becomes 10 while LF stays 10, so CR LF counts as two units. Five bytes
  // hold two whole units.
  const std::vector<LoadCase> cases = {
      {"mark only", "\xFF\xFE", {10}},
      {"big-endian mark", std::string("\xFE\xFF" "a\0", 4), {10, 'a'}},
      {"CR LF", Utf16Le(L"\xFEFF" L"a\r\nb"), {10, 'a', 10, 10, 'b'}},
      {"odd last byte ignored", std::string("a\0b\0c", 5), {'a', 'b'}},
      {"mark only at the start", Utf16Le(L"x\xFEFF"), {'x', 0xFEFF}},
  };
  testsupport::TempFolder dir;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFileBytes(dir.File("f.txt"), c.bytes);
    cFileReader reader;
    ASSERT_TRUE(reader.Load(dir.WFile("f.txt").c_str(), -1));
    EXPECT_EQ(reader.GetCount(), static_cast<int>(c.units.size()));
    EXPECT_EQ(ReadAll(reader), c.units);
    EXPECT_FALSE(reader.HasMore());
  }
}

TEST(FileReader, EmptyMissingAndNullFail) {
  testsupport::TempFolder dir;
  LogCapture log;
  cFileReader reader;
  for (const std::string& bytes : {std::string(), std::string("x")}) {
    testsupport::WriteFileBytes(dir.File("short.txt"), bytes);
    EXPECT_FALSE(reader.Load(dir.WFile("short.txt").c_str(), -1));
  }
  // Checked before the missing file is tried, because the same capture goes on collecting.
  EXPECT_FALSE(log.HasErrors()) << "a file too short to hold a unit is not an error";
  EXPECT_FALSE(reader.Load(dir.WFile("missing.txt").c_str(), -1));
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FALSE(reader.Load(nullptr, -1));
  wchar_t unit = 0;
  EXPECT_FALSE(reader.ReadUnit(&unit));
  EXPECT_FALSE(reader.HasMore());
}

// A pipe in a data file's place is refused without waiting for a writer, and
// named; a text cut at an odd byte loads the units before the cut, quietly.
TEST(FileReader, PipesAreNamedInTheLogAndAnOddLastByteIsIgnored) {
  testsupport::TempFolder dir;
  // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  ASSERT_EQ(::mkfifo(dir.File("pipe.txt").c_str(), 0644), 0);
  // Nine units take 18 bytes; the first 15 hold seven units, key=val, and half of the eighth.
  testsupport::WriteFileBytes(dir.File("cut.txt"), Utf16Le(L"key=value").substr(0, 15));
  cFileReader reader;
  {
    LogCapture log;
    EXPECT_FALSE(reader.Load(dir.WFile("pipe.txt").c_str(), -1));
    EXPECT_NE(log.Text().find("Not read (a named pipe, not a regular file)=" + dir.File("pipe.txt")), std::string::npos);
  }
  LogCapture log;
  ASSERT_TRUE(reader.Load(dir.WFile("cut.txt").c_str(), -1));
  EXPECT_EQ(reader.GetCount(), 7);
  EXPECT_EQ(log.Text(), "") << "an odd last byte is no error";
}

TEST(FileReader, SeekStartsAgainAndFreeEmpties) {
  testsupport::TempFolder dir;
  testsupport::WriteFileBytes(dir.File("f.txt"), Utf16Le(L"ab"));
  cFileReader reader;
  ASSERT_TRUE(reader.Load(dir.WFile("f.txt").c_str(), -1));
  EXPECT_EQ(ReadAll(reader), (std::vector<unsigned>{'a', 'b'}));
  reader.Seek(0);
  EXPECT_EQ(ReadAll(reader), (std::vector<unsigned>{'a', 'b'}));
  reader.Seek(7);  // beyond the end: nothing more to read, no out-of-range access
  EXPECT_FALSE(reader.HasMore());
  reader.Free();
  reader.Seek(0);
  EXPECT_FALSE(reader.HasMore());
  EXPECT_EQ(reader.GetCount(), 0);
}

TEST(FileReader, FileExistsFindsFilesWithBackslashesAndAnyCase) {
  // The working folder is the test program's own temporary folder.
  ASSERT_TRUE(plat::CreateFolder(L"ExistsCase"));
  testsupport::WriteFileBytes("ExistsCase/Pic.PNG", "x");
  EXPECT_TRUE(FileExists(L"existscase\\pic.png"));
  EXPECT_TRUE(FileExists(L"ExistsCase/Pic.PNG"));
  EXPECT_FALSE(FileExists(L"existscase\\other.png"));
  EXPECT_FALSE(FileExists(nullptr));
}

TEST(BinaryCipher, EveryModeIsUndoneByTheDecipher) {
  const std::vector<unsigned short> plain = {0, 1, 'A', 0x7FF0, 0xFEFF, 0xFFFF};
  cBinaryCipher cipher;
  cBinaryDecipher decipher;
  for (int mode : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    std::vector<unsigned short> units = plain;
    // Doubling 0xFEFF or 0xFFFF would not fit in 16 bits, so the last two values are dropped.
    if (mode == 0) units.resize(4);  // mode 0 only holds units up to 0x7FF1
    const std::vector<unsigned short> expected = units;
    cipher.Encode(units.data(), static_cast<int>(units.size()), mode);
    // Modes -1 and 3 leave the units as they are, in both directions.
    if (mode >= 0 && mode <= 2) {
      EXPECT_NE(units, expected);
    } else {
      EXPECT_EQ(units, expected);
    }
    decipher.Decode(units.data(), static_cast<int>(units.size()), mode);
    EXPECT_EQ(units, expected);
  }
}

TEST(BinaryCipher, MaskTwiceRestoresAndOverflowIsLogged) {
  LogCapture log;
  std::vector<unsigned short> units = {'h', 'i', 0xABCD};
  const auto original = units;
  cBinaryCipher cipher;
  cipher.Encode(units.data(), 3, 2);
  cipher.Encode(units.data(), 3, 2);
  EXPECT_EQ(units, original);
  cipher.Encode(nullptr, 3, 2);
  cipher.Encode(units.data(), 0, 2);
  EXPECT_FALSE(log.HasErrors());
  // Twice 0x9000 is 0x12000, which loses its top bit in 16 bits. The wrapped 0x2000 plus the
  // offset is still stored, with an error logged.
  unsigned short big = 0x9000;
  cipher.Encode(&big, 1, 0);
  EXPECT_EQ(big, static_cast<unsigned short>(2 * 0x9000 + cBinaryCipher::kDoubleOffset));
  EXPECT_TRUE(log.HasErrors());
}

}  // namespace
