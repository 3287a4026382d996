// The interview's caption lists: reading the three files and the caption
// shown at a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/frontend/cCaptionList.h"
#include "platform/system/Files.h"
#include "tests/support/ErrorLineCases.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Feeds small XML texts to the caption list and checks the records it keeps and the caption it
// finds for a frame. Load writes the text to a temporary file, reads it back into the fixture's
// list and notes whether an error was logged; TextAt then looks up a frame in that list. One list
// serves repeated loads within a test, which lets a test show that a failed load also discards
// earlier records. The last tests call the list's own three loaders, which differ in file, root
// element and the error they report.
class CaptionListTest : public ::testing::Test {
 protected:
  bool Load(const std::string& xml, const char* root = "subtitles") {
    testsupport::WriteFileBytes(folder.File("captions.xml"), xml);
    // Captures only this call's messages, so logged describes the latest Load and not earlier
    // ones.
    testsupport::LogCapture log;
    const bool ok = list.Load(folder.WFile("captions.xml").c_str(), root, extras_log::kSubtitlesMissing,
                              extras_log::kSubtitlesUnknownElement);
    logged = log.HasErrors();
    return ok;
  }
  // The pointer refers to text inside the list's entry, so use it before the next Load.
  const wchar_t* TextAt(int frame) const {
    const cCaptionEntry* entry = list.Find(frame);
    return entry != nullptr ? entry->textId.c_str() : nullptr;
  }

  testsupport::TempFolder folder;
  cCaptionList list;
  bool logged = false;
};

// Record and field names may vary: the second record is called anything and its fields use mixed
// case. It reads as frames 15 to 40, since the sign is accepted and the x after 40 is ignored.
// Frame 15 lies in both 10..20 and 15..40 and gives the first; frame 21 is past the first and
// gives the second.
TEST_F(CaptionListTest, FindsTheFirstCaptionWhoseFramesHoldTheFrame) {
  ASSERT_TRUE(Load(
      "<?xml version=\"1.0\"?><subtitles>"
      "<line><startframe>10</startframe><textid>first</textid><endframe>20</endframe></line>"
      "<anything><EndFrame> 40x</EndFrame><TextID>second</TextID><STARTFRAME>+15</STARTFRAME></anything>"
      "<line><startframe>50</startframe><endframe>60</endframe></line>"
      "<line><textid>noframes</textid></line>"
      "<line><startframe>70</startframe><startframe>80</startframe><endframe>90</endframe><textid>a</textid>"
      "<textid>b</textid></line>"
      "</subtitles>"));
  EXPECT_FALSE(logged);
  const struct {
    int frame;
    const wchar_t* text;  // null: no caption
  } table[] = {
      {9, nullptr},      {10, L"first"},   {20, L"first"},  // both ends belong to the caption
      {21, L"second"},   {15, L"first"},                    // overlapping: the earlier record wins
      {40, L"second"},   {41, nullptr},    {50, L"nothing"}, // no key: the entry's default
      {60, L"nothing"},  {0, nullptr},     {-1, L"noframes"}, // frames -1..-1 match no frame of 0 or more
      {75, nullptr},     {80, L"b"},       {90, L"b"},       // a later element of the same name wins
  };
  for (const auto& row : table) {
    const wchar_t* text = TextAt(row.frame);
    if (row.text == nullptr) {
      EXPECT_EQ(text, nullptr) << row.frame;
    } else {
      ASSERT_NE(text, nullptr) << row.frame;
      EXPECT_STREQ(text, row.text) << row.frame;
    }
  }
  // All five records are kept, including the one without frames, which holds the default -1 at
  // both ends.
  ASSERT_EQ(list.GetEntries().size(), 5u);
  EXPECT_EQ(list.GetEntries()[3].startFrame, -1);
  EXPECT_EQ(list.GetEntries()[3].endFrame, -1);
}

TEST_F(CaptionListTest, NumbersAndKeysAreReadAsTheyStand) {
  ASSERT_TRUE(Load("<subtitles><c><startframe>  -5 frames</startframe><endframe>none</endframe>"
                   "<textid> key &amp; more </textid></c></subtitles>"));
  ASSERT_EQ(list.GetEntries().size(), 1u);
  EXPECT_EQ(list.GetEntries()[0].startFrame, -5);
  EXPECT_EQ(list.GetEntries()[0].endFrame, 0);  // no digits
  EXPECT_EQ(list.GetEntries()[0].textId, L" key & more ");  // spaces kept, entities translated
}

// The unknown colour element stops the reading in the second record, before its endframe and
// before the third record. That leaves 6 as the start and the default -1 as the end, so frame 7 is
// past the start but also past the end and finds nothing.
TEST_F(CaptionListTest, AnotherElementInARecordEndsTheReadingAndKeepsTheRest) {
  EXPECT_FALSE(Load("<questions><q><startframe>1</startframe><endframe>5</endframe><textid>q0</textid></q>"
                    "<q><startframe>6</startframe><colour>red</colour><endframe>9</endframe></q>"
                    "<q><startframe>10</startframe><endframe>20</endframe></q></questions>",
                    "questions"));
  EXPECT_TRUE(logged);
  ASSERT_EQ(list.GetEntries().size(), 2u);  // the unfinished record stays
  EXPECT_EQ(list.GetEntries()[1].startFrame, 6);
  EXPECT_EQ(list.GetEntries()[1].endFrame, -1);
  EXPECT_STREQ(TextAt(3), L"q0");
  EXPECT_EQ(TextAt(7), nullptr);
}

TEST_F(CaptionListTest, BadFilesLeaveTheListEmpty) {
  // The second case shows that a record read before the break in the XML is not kept. The third
  // shows that the root name is compared with its case, unlike the field names inside a record.
  const struct {
    const char* name;
    std::string xml;
    const char* root;
  } cases[] = {
      {"empty file", "", "names"},
      {"not well-formed", "<names><n><startframe>1</startframe>", "names"},
      {"root spelled otherwise", "<Names><n><startframe>1</startframe><endframe>2</endframe></n></Names>", "names"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A good load first, so the empty list afterwards proves that the failed load cleared it;
    // frame 1 would otherwise still be found.
    ASSERT_TRUE(Load("<names><n><startframe>1</startframe><endframe>2</endframe></n></names>", "names"));
    EXPECT_FALSE(Load(c.xml, c.root));
    EXPECT_TRUE(logged);
    EXPECT_TRUE(list.GetEntries().empty());
    EXPECT_EQ(TextAt(1), nullptr);
  }
  // LoadNames is called directly here, not through the fixture's Load, so the test needs its own
  // capture.
  testsupport::LogCapture log;
  EXPECT_FALSE(list.LoadNames(folder.WFile("missing.xml").c_str()));
  EXPECT_TRUE(log.HasErrors());
}

// An overlong key is reported but is not a failure: Load returns true, the log has an error and
// the shortened key stays in the list.
TEST_F(CaptionListTest, ALongKeyIsCutToTheFieldSize) {
  const std::string key(300, 'k');
  EXPECT_TRUE(Load("<subtitles><s><textid>" + key + "</textid><startframe>0</startframe><endframe>1</endframe></s></subtitles>"));
  EXPECT_TRUE(logged);
  ASSERT_EQ(list.GetEntries().size(), 1u);
  EXPECT_EQ(list.GetEntries()[0].textId, std::wstring(cCaptionEntry::kMaxTextIdChars, L'k'));
}

TEST_F(CaptionListTest, ReadsTheThreeFilesOfTheGameUnderTheirRoots) {
  std::filesystem::create_directories(folder.File("data/ce/extras"));
  const std::pair<const char*, const char*> files[] = {
      {"interview.xml", "subtitles"}, {"questions.xml", "questions"}, {"names.xml", "names"}};
  // Each file's only caption uses its root name as the key, so a loader that opened the wrong file
  // would show the wrong text.
  for (const auto& [file, root] : files) {
    testsupport::WriteFileBytes(folder.File(std::string("data/ce/extras/") + file),
                                std::string("<") + root + "><r><startframe>3</startframe><endframe>4</endframe><textid>" +
                                    root + "</textid></r></" + root + ">");
  }
  plat::SetDataRoot(folder.WFile("data"));
  cCaptionList subtitles, questions, names;
  EXPECT_TRUE(subtitles.LoadSubtitles());
  EXPECT_TRUE(questions.LoadQuestions());
  EXPECT_TRUE(names.LoadNames());
  // Reset before the ASSERT lines, which may leave the test early and would otherwise keep the
  // global data root on this test's folder.
  plat::SetDataRoot(L"");
  ASSERT_NE(subtitles.Find(3), nullptr);
  ASSERT_NE(questions.Find(3), nullptr);
  // Frame 4 is the caption's last frame, where the other two lists are asked for its first.
  ASSERT_NE(names.Find(4), nullptr);
  EXPECT_EQ(subtitles.Find(3)->textId, L"subtitles");
  EXPECT_EQ(questions.Find(3)->textId, L"questions");
  EXPECT_EQ(names.Find(4)->textId, L"names");
}

// Each list reports a missing file and an unknown element under its own line.
TEST_F(CaptionListTest, EachListNamesItsFailuresWithItsOwnLines) {
  // none.xml is never written; odd.xml is written anew by each case that needs it.
  const std::wstring missing = folder.WFile("none.xml"), odd = folder.WFile("odd.xml");
  // Builds a file with the right root and one unknown element in its record, so the error comes
  // from that element and not from the root.
  const auto oddAs = [&](const char* root) {
    testsupport::WriteFileBytes(folder.File("odd.xml"),
                                std::string("<") + root + "><r><colour>1</colour></r></" + root + ">");
  };
  // Each case gives a label, the call to run, and the name and number its error must carry. The
  // six numbers all differ, so a list that reported with another list's number would fail.
  testsupport::ExpectErrorLines({
      {"subtitles missing", [&] { list.LoadSubtitles(missing.c_str()); }, "cExtras", 17},
      {"questions missing", [&] { list.LoadQuestions(missing.c_str()); }, "cExtras", 106},
      {"names missing", [&] { list.LoadNames(missing.c_str()); }, "cExtras", 195},
      {"subtitles, unknown element",
       [&] {
         // Written inside the case because the three unknown-element cases share odd.xml; written
         // up front, only the last root would remain.
         oddAs("subtitles");
         list.LoadSubtitles(odd.c_str());
       },
       "cExtras", 63},
      {"questions, unknown element",
       [&] {
         oddAs("questions");
         list.LoadQuestions(odd.c_str());
       },
       "cExtras", 152},
      {"names, unknown element",
       [&] {
         oddAs("names");
         list.LoadNames(odd.c_str());
       },
       "cExtras", 241},
  });
}

}  // namespace
