/*
 * Feeds short UTF-16LE texts to the record reader and compares the key and value pairs it cuts
 * from them. Texts go in through OpenBytes, then NextRecord is called until it returns null; after
 * each call the reader itself also holds the current key and value. Keys and values have a fixed
 * limit of 4095 units, and going over it cuts the text and logs an error.
 */
#include "engine/core/cIniFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/FilesTestSupport.h"

namespace {

using filestest::LogCapture;
using filestest::Utf16Le;
using Records = std::vector<std::pair<std::wstring, std::wstring>>;

// A failed open and a text without records look the same here: both give an empty list.
Records ReadRecords(const std::wstring& text) {
  const std::string bytes = Utf16Le(text);
  cIniFileReader reader;
  Records records;
  if (!reader.OpenBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), -1)) return records;
  while (cIniFileReader* record = reader.NextRecord()) records.emplace_back(record->GetKey(), record->GetValue());
  return records;
}

struct RecordCase {
  const char* name;
  std::wstring text;
  Records records;
};

TEST(IniFileReader, CutsRecordsWithTheFileFormatsRules) {
  // A key with an empty value makes no record by itself, and a later key replaces it, so key=
  // followed by next=1 gives one record. With CR LF, a=1 is followed by two line feeds: the empty
  // line in the middle gives nothing, the one at the end gives an empty record.
  const std::vector<RecordCase> cases = {
      {"mark and one record", L"\xFEFFlastprofile=Anna\n", {{L"lastprofile", L"Anna"}}},
      {"empty value carries the key on", L"key=\nnext=1\n", {{L"next", L"1"}}},
      {"carried key used by a line without =", L"k=\nplain\n", {{L"k", L"plain"}}},
      {"a=b=c gives key b", L"a=b=c\n", {{L"b", L"c"}}},
      {"line without =", L"text only\n", {{L"", L"text only"}}},
      {"leading = dropped", L"=x\n", {{L"", L"x"}}},
      {"spaces kept", L" k = v \n", {{L" k ", L" v "}}},
      {"last record without line feed", L"a=1\nb=2", {{L"a", L"1"}, {L"b", L"2"}}},
      {"trailing empty line gives an empty record", L"a=1\nb=2\n\n", {{L"a", L"1"}, {L"b", L"2"}, {L"", L""}}},
      {"CR LF ends records too", L"a=1\r\nb=2\r\n", {{L"a", L"1"}, {L"b", L"2"}, {L"", L""}}},
      {"non-ASCII text", L"name=\x00C9lise \x4E2D\n", {{L"name", L"\x00C9lise \x4E2D"}}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRecords(c.text), c.records);
  }
}

TEST(IniFileReader, LongKeysAndValuesKeepTheirFirst4095UnitsAndLogTheCut) {
  LogCapture log;
  // The capitals sit at index 4094, the last unit kept, so a cut one unit too early or late shows.
  std::wstring longKey(5000, L'k');
  longKey[4094] = L'K';
  std::wstring longValue(4096, L'v');
  longValue[4094] = L'V';
  const Records records = ReadRecords(longKey + L"=" + longValue + L"\nshort=ok\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].first, longKey.substr(0, 4095));
  EXPECT_EQ(records[0].second, longValue.substr(0, 4095));
  EXPECT_EQ(records[1], (std::pair<std::wstring, std::wstring>{L"short", L"ok"}));
  EXPECT_TRUE(log.HasErrors());
}

TEST(IniFileReader, RewindReadsAgainAndAnUnopenedReaderHasNoRecords) {
  const std::string bytes = Utf16Le(L"a=1\n");
  cIniFileReader reader;
  EXPECT_EQ(reader.NextRecord(), nullptr);
  ASSERT_TRUE(reader.OpenBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), -1));
  ASSERT_NE(reader.NextRecord(), nullptr);
  // The line feed that ends the last record does not start another.
  EXPECT_EQ(reader.NextRecord(), nullptr);
  reader.Rewind();
  ASSERT_NE(reader.NextRecord(), nullptr);
  EXPECT_STREQ(reader.GetValue(), L"1");
}

TEST(IniFileReader, SetKeyAndValueCopyBoundedText) {
  LogCapture log;
  cIniFileReader reader;
  const unsigned short units[] = {'a', 'b'};
  reader.SetKey(units, 2);
  // With a null text the length is ignored and the value is empty, without an error.
  reader.SetValue(nullptr, 5);
  EXPECT_STREQ(reader.GetKey(), L"ab");
  EXPECT_STREQ(reader.GetValue(), L"");
  EXPECT_FALSE(log.HasErrors());
  const std::vector<unsigned short> many(4100, 'x');
  reader.SetValue(many.data(), 4100);
  EXPECT_EQ(std::wstring(reader.GetValue()).size(), 4095u);
  EXPECT_TRUE(log.HasErrors());
}

}  // namespace
