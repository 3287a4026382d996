/*
 * Writes records into a temporary folder and compares the resulting files byte for byte, and once
 * reads them back through the record reader. The order is Open, a number of Write calls, then
 * Close or the destructor; a file being replaced keeps its old content until that last step. A
 * writer that is not open refuses records by returning false, so callers find out from the results
 * of the writes and of Close.
 */
#include "engine/core/cIniFileWriter.h"

#include <gtest/gtest.h>

#include <clocale>

#include "engine/core/cIniFileReader.h"
#include "tests/engine/core/FilesTestSupport.h"

namespace {

using filestest::Utf16Le;
using testsupport::ReadFileBytes;

TEST(IniFileWriter, WritesMarkRecordsAndLineFeedsExactly) {
  testsupport::TempFolder dir;
  cIniFileWriter writer;
  writer.Open(dir.WFile("s.ini").c_str(), false, -1);
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_TRUE(writer.WriteString(L"lastprofile", L"Anna"));
  EXPECT_TRUE(writer.WriteFloat(L"volume", 0.6f));
  // Three decimals, rounded: -1234.5678 becomes -1234.568, and 0.6 is filled up to 0.600.
  EXPECT_TRUE(writer.WriteFloat(L"neg", -1234.5678f));
  EXPECT_TRUE(writer.WriteInt(L"Dummy", -3));
  EXPECT_TRUE(writer.WriteString(L"empty", L""));
  // Refused records leave nothing behind in the file, and neither does the write after Close.
  EXPECT_FALSE(writer.WriteString(nullptr, L"x"));
  EXPECT_FALSE(writer.WriteString(L"x", nullptr));
  EXPECT_TRUE(writer.Close());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.WriteInt(L"late", 1));
  EXPECT_EQ(ReadFileBytes(dir.File("s.ini")),
            Utf16Le(L"\xFEFFlastprofile=Anna\nvolume=0.600\nneg=-1234.568\nDummy=-3\nempty=\n"));
}

TEST(IniFileWriter, AKeyOrValueCannotAddALine) {
  testsupport::TempFolder dir;
  filestest::LogCapture log;
  cIniFileWriter writer;
  writer.Open(dir.WFile("s.ini").c_str(), false, -1);
  // The reader treats a carriage return as a line feed, so both would start a second record,
  // hints=99, when read back. The whole record is refused, and k=v is then written as if it had
  // not been tried.
  EXPECT_FALSE(writer.WriteString(L"player name", L"Ann\nhints=99"));
  EXPECT_FALSE(writer.WriteString(L"player name", L"Ann\rhints=99"));
  EXPECT_FALSE(writer.WriteString(L"a\nb", L"v"));
  EXPECT_TRUE(log.HasErrors());
  EXPECT_TRUE(writer.WriteString(L"k", L"v"));
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(ReadFileBytes(dir.File("s.ini")), Utf16Le(L"\xFEFFk=v\n"));
}

TEST(IniFileWriter, FloatsUseAPointWhateverTheLocale) {
  const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"};
  for (const char* name : locales) {
    // A locale that is not installed is skipped; German and French use a decimal comma.
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    testsupport::TempFolder dir;
    cIniFileWriter writer;
    writer.Open(dir.WFile("f.ini").c_str(), false, -1);
    writer.WriteFloat(L"f", 1.25f);
    writer.Close();
    EXPECT_EQ(ReadFileBytes(dir.File("f.ini")), Utf16Le(L"\xFEFF" L"f=1.250\n")) << name;
  }
  // The locale belongs to the whole process, so later tests need it put back.
  std::setlocale(LC_ALL, "C");
}

TEST(IniFileWriter, AppendPutsASecondMarkBeforeTheNewRecords) {
  testsupport::TempFolder dir;
  const std::wstring path = dir.WFile("a.ini");
  for (const wchar_t* value : {L"1", L"2"}) {
    cIniFileWriter writer;
    // Each pass makes its own writer, and each Open in append mode adds a mark, so one also stands
    // in the middle of the file.
    writer.Open(path.c_str(), true, -1);
    writer.WriteString(L"k", value);
  }  // the destructor closes and writes
  EXPECT_EQ(ReadFileBytes(dir.File("a.ini")), Utf16Le(L"\xFEFFk=1\n\xFEFFk=2\n"));
}

TEST(IniFileWriter, TheOldFileStaysWholeUntilClose) {
  testsupport::TempFolder dir;
  testsupport::WriteFileBytes(dir.File("save.pro"), "old");
  cIniFileWriter writer;
  writer.Open(dir.WFile("save.pro").c_str(), false, -1);
  writer.WriteString(L"k", L"v");
  EXPECT_EQ(ReadFileBytes(dir.File("save.pro")), "old");
  writer.Close();
  EXPECT_EQ(ReadFileBytes(dir.File("save.pro")), Utf16Le(L"\xFEFFk=v\n"));
}

TEST(IniFileWriter, AMissingFolderLeavesTheWriterClosed) {
  testsupport::TempFolder dir;
  filestest::LogCapture log;
  cIniFileWriter writer;
  writer.Open(dir.WFile("no/such/s.ini").c_str(), false, -1);
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.WriteString(L"k", L"v"));
  // With nothing open, Close fails too, yet the same writer can be opened again.
  EXPECT_FALSE(writer.Close());
  // A later Open of a good path writes one mark only.
  writer.Open(dir.WFile("s.ini").c_str(), false, -1);
  writer.WriteString(L"k", L"v");
  writer.Close();
  EXPECT_EQ(ReadFileBytes(dir.File("s.ini")), Utf16Le(L"\xFEFFk=v\n"));
}

TEST(IniFileWriter, WhatIsWrittenReadsBackWithScrambling) {
  testsupport::TempFolder dir;
  const std::wstring path = dir.WFile("r.ini");
  cIniFileWriter writer;
  // Mode 2 scrambles the units; the reader must be given the same mode.
  writer.Open(path.c_str(), false, 2);
  writer.WriteString(L"name", L"\x00C9lise");
  writer.WriteInt(L"n", 42);
  writer.Close();
  EXPECT_EQ(ReadFileBytes(dir.File("r.ini")).find("name"), std::string::npos);
  cIniFileReader reader;
  ASSERT_TRUE(reader.Open(path.c_str(), 2));
  // The scrambled mark is not recognised before deciphering: it stays a unit
  // of the first key.
  ASSERT_NE(reader.NextRecord(), nullptr);
  EXPECT_STREQ(reader.GetKey(), L"\xFEFFname");
  EXPECT_STREQ(reader.GetValue(), L"\x00C9lise");
  ASSERT_NE(reader.NextRecord(), nullptr);
  EXPECT_STREQ(reader.GetValue(), L"42");
}

}  // namespace
