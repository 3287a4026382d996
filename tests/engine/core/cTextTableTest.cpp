/*
 * Loads key=value text files into tables and checks look-up, line breaks, error reports and the
 * registry that searches across tables. Most tests write UTF-16 files with a byte order mark into
 * a temporary folder, load them and ask for values by key. Tables join the registry when they are
 * created, so the static searches see the tables that are alive and still registered at that
 * moment.
 */
#include "engine/core/cTextTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/Files.h"
#include "tests/engine/core/FilesTestSupport.h"

namespace {

using filestest::Utf16Le;

TEST(TextTable, GetIgnoresCaseAndReturnsTheFirstMatch) {
  testsupport::TempFolder dir;
  // The hex escape takes in any hex digits that follow, so the text after the mark must not start
  // with a digit or with a letter from a to f.
  testsupport::WriteFileBytes(dir.File("s.ini"), Utf16Le(L"\xFEFFlastprofile=Anna\nKey=first\nkey=second\n"));
  cTextTable table;
  table.Load(dir.WFile("s.ini").c_str());
  EXPECT_STREQ(table.Get(L"LASTPROFILE"), L"Anna");
  EXPECT_STREQ(table.Get(L"KEY"), L"first");
  EXPECT_EQ(table.Get(L"missing"), nullptr);
  EXPECT_EQ(table.Get(nullptr), nullptr);
  table.Load(dir.WFile("s.ini").c_str());  // a second load appends a second copy
  EXPECT_EQ(table.GetCount(), 6);
  EXPECT_STREQ(table.Get(L"key"), L"first");
}

TEST(TextTable, LoadTextTurnsTheBreakCharacterIntoLineFeeds) {
  testsupport::TempFolder dir;
  testsupport::WriteFileBytes(dir.File("text.txt"), Utf16Le(L"\xFEFFhint=one^two\r\n"));
  cTextTable text;
  text.LoadText(dir.WFile("text.txt").c_str(), L'^');
  cTextTable plain;
  plain.Load(dir.WFile("text.txt").c_str());
  EXPECT_STREQ(text.Get(L"hint"), L"one\ntwo");
  EXPECT_STREQ(plain.Get(L"hint"), L"one^two");
}

TEST(TextTable, DataPathsLoadWithBackslashesAndAnyLetterCase) {
  testsupport::TempFolder dir;
  ASSERT_TRUE(plat::CreateFolder(dir.WFile("data")));
  ASSERT_TRUE(plat::CreateFolder(dir.WFile("data/Scene0")));
  testsupport::WriteFileBytes(dir.File("data/Scene0/Text.txt"), Utf16Le(L"\xFEFFtitle=Hall\n"));
  // The data root is shared by the whole program, so it is reset before the check; a path starting
  // with data is looked up under it.
  plat::SetDataRoot(dir.WFile("data"));
  cTextTable table;
  table.LoadText(L"data\\scene0\\TEXT.TXT", L'^');
  plat::SetDataRoot(L"");
  EXPECT_STREQ(table.Get(L"title"), L"Hall");
}

TEST(TextTable, MissingFileGivesAnEmptyTable) {
  filestest::LogCapture log;
  cTextTable table;
  table.Load(L"no/such/text.txt");
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.Get(L"x"), nullptr);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_NE(log.Text().find("--->Data file: no/such/text.txt\r\n"), std::string::npos);
}

// Files that load but give a table in which no look-up can succeed.
TEST(TextTable, AnEmptyOrGarbageFileIsLoggedWithItsName) {
  // The 8-bit text is 20 bytes, read as 10 units of two characters: t and i become 0x6974, so no
  // unit equals the = sign and no key is found.
  const std::string files[] = {
      "",                                 // empty
      "\xFF\xFE",                           // the mark alone
      "title=Hall\nhint=one\n",            // 8-bit text, not UTF-16
      Utf16Le(L"\xFEFFno keys here\n"),   // records without "="
  };
  for (const std::string& bytes : files) {
    testsupport::TempFolder dir;
    testsupport::WriteFileBytes(dir.File("text.txt"), bytes);
    filestest::LogCapture log;
    cTextTable table;
    table.LoadText(dir.WFile("text.txt").c_str(), L'^');
    EXPECT_EQ(table.Get(L"title"), nullptr);
    const std::string text = log.Text();
    const size_t error = text.find("--->Error in file: ");
    ASSERT_NE(error, std::string::npos) << bytes.size() << " bytes";
    // Searching from the error onwards makes sure the name follows it.
    EXPECT_NE(text.find("--->Data file: " + dir.File("text.txt"), error), std::string::npos);
  }
  // A table with keys logs nothing.
  testsupport::TempFolder dir;
  testsupport::WriteFileBytes(dir.File("text.txt"), Utf16Le(L"\xFEFFtitle=Hall\n"));
  filestest::LogCapture log;
  cTextTable table;
  table.Load(dir.WFile("text.txt").c_str());
  EXPECT_FALSE(log.HasErrors());
}

TEST(TextTable, AddKeepsPointersAndIgnoresNulls) {
  cTextTable table;
  table.Add(L"v0", L"k0");
  const wchar_t* first = table.Get(L"k0");
  // Growing to 1000 entries must not move the first one's text: a pointer from Get has to outlive
  // later calls of Add.
  for (int i = 1; i < 1000; ++i) table.Add(L"v", L"k");
  EXPECT_EQ(table.Get(L"k0"), first);
  table.Add(nullptr, L"k");
  table.Add(L"v", nullptr);
  EXPECT_EQ(table.GetCount(), 1000);
}

TEST(TextTable, RegistryLookupsSearchTablesInCreationOrder) {
  // Held by pointer so it can be destroyed while second lives on.
  auto first = std::make_unique<cTextTable>();
  cTextTable second;
  first->Add(L"alpha one", L"a");
  second.Add(L"alpha two", L"A");
  second.Add(L"beta", L"b");
  EXPECT_STREQ(cTextTable::FindInAll(L"a"), L"alpha one");
  EXPECT_STREQ(cTextTable::FindValueByPrefixInAll(L"alpha"), L"alpha one");
  EXPECT_STREQ(cTextTable::FindValueByPrefixInAll(L"be"), L"beta");
  EXPECT_EQ(second.FindValueByPrefix(L"Beta"), nullptr) << "prefixes compare exactly";
  first->Unregister();
  EXPECT_STREQ(first->Get(L"a"), L"alpha one") << "unregistering keeps the entries";
  EXPECT_STREQ(cTextTable::FindInAll(L"a"), L"alpha two");
  first.reset();
  // A key in no table makes the search walk the whole registry, which must no longer hold the
  // destroyed table.
  EXPECT_EQ(cTextTable::FindInAll(L"zzz"), nullptr);
  EXPECT_EQ(cTextTable::FindValueByPrefixInAll(nullptr), nullptr);
}

}  // namespace
