/*
 * Feeds small XML files to the recording, journal and map tables and to the profile's state
 * scripts, then checks what was kept. Each test writes its files into a temporary folder, loads
 * them by wide path and reads the result back through the lookups. The readers differ in how they
 * treat bad input: the journal stops at an unknown field, while the map and the profile scripts go
 * on past it. Where bad input is expected, a log capture made before the load shows that errors
 * were reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utils.h"
#include "game/state/cJournalTable.h"
#include "game/state/cMapTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cRecordingTable.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

using statetest::LogCapture;
using testsupport::WriteFileBytes;

// GoogleTest builds a new fixture for each test, so each one starts with its own folder.
class StoryTablesTest : public ::testing::Test {
 protected:
  // Returns the path as a temporary string. The callers pass its c_str() straight to the loader,
  // which works because the temporary lives until the end of that full expression; a pointer
  // stored for later would dangle.
  std::wstring File(const std::string& name, const std::string& xml) {
    WriteFileBytes(dir.File(name), xml);
    return dir.WFile(name);
  }
  testsupport::TempFolder dir;
};

// Tag names match without regard to case, so FULLTEXTID fills fullTextID. A text field the file
// leaves out reads "nothing", and a position past the end or an unused number gives null.
TEST_F(StoryTablesTest, RecordingsInFileOrderFoundByNumber) {
  cRecordingTable table;
  table.Load(File("rec.xml",
                  "<rec><r><soundfileindex> 10001</soundfileindex><soundfilepath>data/rec/1.ogg</soundfilepath>"
                  "<titleID>t1</titleID><FULLTEXTID>f1</FULLTEXTID></r><r><soundfileindex>10002</soundfileindex></r>"
                  "</rec>")
                 .c_str());
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetAt(0)->fullTextID, L"f1");
  EXPECT_EQ(table.FindByIndex(10002), table.GetAt(1));
  EXPECT_EQ(table.GetAt(1)->titleID, L"nothing");
  EXPECT_EQ(table.FindByIndex(3), nullptr);
  EXPECT_EQ(table.GetAt(2), nullptr);
}

// Reading ends at the colour tag in the second record. That record stays with index 2, but its
// text0id comes after the unknown tag and so keeps the default, and the third record is never
// added. Where a field takes fewer numbers than the file gives, the first ones count: "3,9" gives
// 3.
TEST_F(StoryTablesTest, JournalStopsAtAnUnknownFieldKeepingThatRecord) {
  LogCapture log;
  cJournalTable table;
  table.Load(File("journal.xml",
                  "<journal><e><index>1</index><TEXT0ID>j1</TEXT0ID><img0pos>10,20,30,40,50</img0pos>"
                  "<leftgrunge>3,9</leftgrunge></e><e><index>2</index><colour>red</colour><text0id>j2</text0id></e>"
                  "<e><index>3</index></e></journal>")
                 .c_str());
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.FindByIndex(1)->text0id, L"j1");
  EXPECT_EQ(table.FindByIndex(1)->img0pos.y, 20);
  EXPECT_EQ(table.FindByIndex(1)->leftgrunge, 3);
  EXPECT_EQ(table.FindByIndex(2)->text0id, L"nothing");
  EXPECT_EQ(table.FindByIndex(3), nullptr);
  EXPECT_TRUE(log.HasErrors());
}

// Unlike the journal, the map reads on after the unknown tag, so the fields behind it are still
// filled. Repeated lockpos tags add up to a list instead of replacing one another, and the angle
// goes from degrees in the file to radians in the entry.
TEST_F(StoryTablesTest, MapSkipsUnknownFieldsAndConvertsAngles) {
  LogCapture log;
  cMapTable table;
  EXPECT_TRUE(table.Load(File("map.xml",
                              "<map><l><index>4</index><odd>1</odd><playerang>180</playerang><pos>5</pos>"
                              "<lockpos>1,2</lockpos><lockpos>3,4</lockpos><lockpos>5,6</lockpos></l></map>")
                             .c_str()));
  ASSERT_EQ(table.GetEntries().size(), 1u);
  const cMapEntry& entry = table.GetEntries().front();
  EXPECT_EQ(entry.lockpos.size(), 3u);
  EXPECT_FLOAT_EQ(entry.playerang, DegToRad(180));
  EXPECT_EQ(entry.pos.x, 5);
  EXPECT_EQ(entry.pos.y, -1) << "a missing number reads -1";
  EXPECT_TRUE(log.HasErrors());
}

// A wrong root, mismatched tags, an empty file and a missing file each make Load return false and
// leave the map empty. The overlong journal text is no such failure: its record stays, with the
// text cut to kMaxTextIdChars. The record names no index, so it is found under -1.
TEST_F(StoryTablesTest, BrokenFilesGiveEmptyTables) {
  LogCapture log;
  cMapTable map;
  EXPECT_FALSE(map.Load(File("missing-root.xml", "<other><l><index>1</index></l></other>").c_str()));
  EXPECT_FALSE(map.Load(File("broken.xml", "<map><l><index>1</index></map>").c_str()));
  EXPECT_FALSE(map.Load(File("empty.xml", "").c_str()));
  EXPECT_FALSE(map.Load(dir.WFile("none.xml").c_str()));
  EXPECT_TRUE(map.IsEmpty());
  cJournalTable journal;
  journal.Load(File("long.xml", "<journal><e><text0id>" + std::string(100, 'x') + "</text0id></e></journal>").c_str());
  ASSERT_EQ(journal.GetCount(), 1);
  EXPECT_EQ(journal.FindByIndex(-1)->text0id.size(), cJournalEntry::kMaxTextIdChars);
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(StoryTablesTest, ProfileStateScriptsChangeSceneRecords) {
  LogCapture log;
  cPlayerProfile profile;
  // A reference into the profile, so the checks after the script see its changes directly.
  cSceneState& four = *profile.GetSceneState(4);
  four.activeItems = {1, 2};
  four.originalActiveItems = {1, 2, 3};
  four.passed = true;
  four.bits = 1 << 8;
  // Taken in file order, the bits go from 256 to 0, then 8, then 40, and clearing bit 3 leaves 32,
  // which is 1 << 5. Neither the unknown tag nor the record for scene 150 keeps the later record
  // for scene 6 from being applied.
  profile.ApplyProfileState(File("4.xml",
                                 "<profilestate><r><index>4</index><resetallscenes>1</resetallscenes>"
                                 "<passed>0</passed><zerooutbits>1</zerooutbits><setbittrue>3</setbittrue>"
                                 "<setbittrue>5</setbittrue><setbitfalse>3</setbitfalse></r>"
                                 "<r><rewardid>7</rewardid><unknown>1</unknown></r>"
                                 "<r><index>150</index><passed>1</passed></r>"
                                 "<r><index>6</index><passed>1</passed></r></profilestate>")
                                .c_str());
  EXPECT_FALSE(four.passed);
  EXPECT_TRUE(four.activeItems.empty());
  EXPECT_TRUE(four.originalActiveItems.empty());
  EXPECT_EQ(four.bits, 1 << 5);
  EXPECT_EQ(four.rewardid, 7) << "a record without index applies to the previous one";
  EXPECT_TRUE(profile.IsScenePassed(6));
  EXPECT_TRUE(log.HasErrors());
}

}  // namespace

namespace {

// An index is read as the other numbers are: a decimal number up to the
// first character that is no digit.
TEST_F(StoryTablesTest, AScriptIndexIsTheNumberItStartsWith) {
  const struct {
    const char* index;
    int scene;
  } cases[] = {{"12x", 12}, {" 12 scenes", 12}, {"+7", 7}, {"007", 7}, {"12.9", 12}, {"99\n", 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    cPlayerProfile profile;  // (it logs the map table missing here)
    // Must come after the profile: the line the profile logs when it is made would otherwise count
    // as an error in the check below.
    LogCapture log;
    profile.ApplyProfileState(
        File("index.xml", std::string("<profilestate><r><index>") + c.index +
                              "</index><setbittrue>4</setbittrue><passed>1</passed></r></profilestate>")
            .c_str());
    EXPECT_FALSE(log.HasErrors()) << log.Text();
    EXPECT_EQ(profile.GetSceneState(c.scene)->bits, 1 << 4);
    EXPECT_TRUE(profile.IsScenePassed(c.scene));
  }
}

// A record that selects no scene, or one outside 0..99, writes nowhere: it
// is logged and skipped, and the records around it still apply.
TEST_F(StoryTablesTest, AScriptRecordWithoutAValidIndexIsSkippedWithALogLine) {
  // In the first case the record without an index is also the first in the file, so there is no
  // previous record for it to apply to.
  const struct {
    const char* what;
    const char* firstRecord;
  } cases[] = {
      {"no index", "<r><setbittrue>4</setbittrue><rewardid>9</rewardid></r>"},
      {"index -1", "<r><index>-1</index><setbittrue>4</setbittrue></r>"},
      {"index 100", "<r><index>100</index><setbittrue>4</setbittrue></r>"},
      {"index not a number", "<r><index>x</index><setbittrue>4</setbittrue></r>"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    cPlayerProfile profile;
    // The valid record for scene 5 follows the bad one, to show that reading goes on.
    std::string xml = std::string("<profilestate>") + c.firstRecord + "<r><index>5</index><passed>1</passed></r>" +
                      "</profilestate>";
    profile.ApplyProfileState(File("bad.xml", xml).c_str());
    EXPECT_TRUE(log.HasErrors()) << c.what;
    EXPECT_TRUE(profile.IsScenePassed(5)) << c.what;
    // Looks through all 100 records, since a bad index could have written to any of them. A stray
    // write would show as bit 4 set or as reward 9 in place of the default -1.
    for (int n = 0; n < 100; ++n) {
      EXPECT_EQ(profile.GetSceneState(n)->bits, 0) << c.what << ", record " << n;
      EXPECT_EQ(profile.GetSceneState(n)->rewardid, -1) << c.what << ", record " << n;
    }
  }
}

}  // namespace
