/*
 * Checks how a player profile is written to a text file of key=value records and read back. The
 * tests compare a saved file byte for byte, send a filled profile through `Save` and `Load`, and
 * feed `Load` hand-made files that bend one rule at a time. Items are stored by id and found again
 * through the shared `cInventoryObjectManager`, so ids 7 and 8 must be registered before a profile
 * is filled or loaded. The options come from the shared `cGameSettings`, which `Save` copies into
 * the profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

using statetest::LogCapture;
using statetest::Utf16Le;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Gives each test two registered items, default settings, a captured log and an empty folder. The
// manager and the settings are shared by the whole process, so they are reset both before and
// after a test.
class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.Clear();
    cGameSettings::GetInstance() = cGameSettings();
    for (int id : {7, 8}) manager.AddObject(103047, id, L"item");
  }
  void TearDown() override {
    manager.Clear();
    cGameSettings::GetInstance() = cGameSettings();
  }
  std::wstring Path(const std::string& name) const { return dir.WFile(name); }
  // Writes a file of records (with the byte-order mark) and loads it into a fresh profile.
  bool LoadText(const std::wstring& records, cPlayerProfile& profile) {
    // The same file is overwritten on each call, so the profile sees nothing but the records
    // passed in. The mark is added here, so callers must not include it.
    WriteFileBytes(dir.File("in.pro"), Utf16Le(L"\xFEFF" + records));
    return profile.Load(Path("in.pro").c_str());
  }
  // The records of a complete profile file of 100 scenes, none of them touched.
  static std::wstring SceneRecords(int from = 0) {
    // Each scene takes four records; scene 5 gives scene5=0, rewardid5=-1, bits5=0 and
    // skiplockTIME5=1000.000. The loading tests search for these exact texts to cut or insert
    // lines, so a change of format here breaks them.
    std::wstring text;
    for (int n = from; n < 100; ++n) {
      const std::wstring s = std::to_wstring(n);
      text += L"scene" + s + L"=0\nrewardid" + s + L"=-1\nbits" + s + L"=0\nskiplockTIME" + s + L"=1000.000\n";
    }
    return text;
  }

  cInventoryObjectManager& manager = cInventoryObjectManager::GetInstance();
  LogCapture quiet;
  testsupport::TempFolder dir;
};

TEST_F(ProfileFileTest, SaveWritesTheKeysInOrderByteForByte) {
  cPlayerProfile profile;
  profile.SetPlayerName(L"Anna");
  profile.gameDifficulty = 1;
  profile.AddInventoryItem(manager.FindById(7), true);
  profile.AddInventoryItem(manager.FindById(8), true);
  profile.SelectInvObjectByIcon(manager.FindById(8)->GetIconPath());  // both share "notex": the first, 7
  profile.AddInvAmount(7, 2);
  profile.SetObjectState(103000, 26, true, false, 0.5f);
  profile.AddRecording(10001);
  profile.sceneStates[3].passed = true;
  // Scene 3 is the only one touched. Its lists and map values add records to the expected file,
  // while a list left empty writes no record at all.
  profile.sceneStates[3].activeItems = {4, 5};
  // 1 << 21 is 2097152, the number expected after bits3.
  profile.sceneStates[3].bits = 1 << 21;
  profile.sceneStates[3].map_sceneDiscoveredFlag = 1;
  profile.sceneStates[3].map_lock = {1, 0};
  profile.skipLockTime[3] = 12.25f;
  // These are set on the shared settings, not on `profile.options`, to show that `Save` takes the
  // live values.
  cGameSettings::GetInstance().scorevol = 0.25f;
  cGameSettings::GetInstance().windowed = true;
  ASSERT_TRUE(profile.Save(dir.WPath().c_str()));
  EXPECT_EQ(profile.options.scorevol, 0.25f) << "the live options are copied into the profile";

  // The number format is part of the file: volumes have three decimals, an object's alpha has two,
  // and flags are 0 or 1. The id lists end in a comma. Item 7 appears twice under `inventory`,
  // once before `hints` and once in the list after it.
  std::wstring expected =
      L"\xFEFFgameDifficulty=1\nchapterindex=0\nchapterExtraDesc=0\ncollapseSpeech=0\n"
      L"scorevol=0.250\nenvvol=1.000\nsfxvol=1.000\nvovol=1.000\nwindowed=1\nwidescreen=1\ncc=1\n"
      L"filmgrain=0\nportrait=1\nwndPosX=0\nwndPosY=0\nwp_fallback1024x768=0\n"
      L"player name=Anna\nhintRechargeAmount=35.000\ntutbits=0\ncurrentJournalPagePair=0\n"
      L"unreadJournalEntryFlag=0\nlastScene=-1\nwaitingInvItem=-1\nwaitingJournalEntry=-1\n"
      L"prevLastScene=-1\nlastSceneEvent=-1\nprevLastSceneEvent=-1\nlastChapter=-1\nstrategyGuidePage=0\n"
      L"invAmount=7,2\nobjectState=103000,26,1,0,0.50\nfoundInvObjects=7,8,\ndiscoveredRecordings=10001,\n"
      L"inventory=7\nhints=1\ninventory=7\ninventory=8\n";
  for (int n = 0; n < 100; ++n) {
    const std::wstring s = std::to_wstring(n);
    // The additions have fixed places: `activeItems` comes before `rewardid`, and the map records
    // follow `skiplockTIME`.
    if (n == 3) {
      expected += L"scene3=1\nactiveItems3=4,5,\nrewardid3=-1\nbits3=2097152\nskiplockTIME3=12.250\n"
                  L"map_sceneDiscoveredFlag3=1\nmap_lock3=1,0,\n";
    } else {
      expected += L"scene" + s + L"=0\nrewardid" + s + L"=-1\nbits" + s + L"=0\nskiplockTIME" + s + L"=1000.000\n";
    }
  }
  // The file is named after the player, and the comparison of raw bytes covers the byte-order mark
  // and line ends too.
  EXPECT_EQ(ReadFileBytes(dir.File("Anna.pro")), Utf16Le(expected));
}

TEST_F(ProfileFileTest, SavedProfilesLoadBackFieldForField) {
  cPlayerProfile saved;
  saved.SetPlayerName(L"Bob");
  saved.gameDifficulty = 2;
  saved.chapterindex = 1;
  saved.lastScene = 12;
  saved.lastSceneEvent = 110084;
  saved.tutbits = 5;
  saved.hints = 3;
  // The fractions in this test, such as 12.5 and 0.25, fit into the file's two or three decimals,
  // so they come back exactly and can be compared for equality.
  saved.hintRechargeAmount = 12.5f;
  saved.collapseSpeech = true;
  // Item 8 is added before 7, so the loaded list must keep the order of adding and not sort by id.
  saved.AddInventoryItem(manager.FindById(8), true);
  saved.AddInventoryItem(manager.FindById(7), true);
  saved.AddUsedInvObject(3);
  saved.AddJournalEntry(4);
  saved.AddInvAmount(8, 3);
  saved.SetObjectState(103000, 26, false, true, 0.25f);
  saved.map_discoveredScenesTimeline = {0, 4};
  // The scenes include both ends of the range, 0 and 99, and their values differ. Scene 50 gets
  // passed false, bits 51 and reward 100; scene 99 gets passed true, bits 100 and reward 198. A
  // value loaded into the wrong scene would therefore show.
  for (int n : {0, 1, 50, 99}) {
    cSceneState& state = saved.sceneStates[static_cast<size_t>(n)];
    state.passed = n % 2 == 1;
    state.bits = n + 1;
    state.rewardid = n * 2;
    state.originalActiveItems = {n, 1};
    state.activeDuplicateItems = {2};
    state.map_ho = {0, 1};
    saved.skipLockTime[static_cast<size_t>(n)] = 30.0f;
  }
  cGameSettings::GetInstance().vovol = 0.5f;
  cGameSettings::GetInstance().wndPosX = 40;
  ASSERT_TRUE(saved.Save(dir.WPath().c_str()));

  cPlayerProfile loaded;
  ASSERT_TRUE(loaded.Load(Path("Bob.pro").c_str()));
  EXPECT_EQ(loaded.playerName, L"Bob");
  EXPECT_EQ(loaded.gameDifficulty, 2);
  EXPECT_EQ(loaded.chapterindex, 1);
  EXPECT_EQ(loaded.lastScene, 12);
  EXPECT_EQ(loaded.lastSceneEvent, 110084);
  EXPECT_EQ(loaded.tutbits, 5);
  EXPECT_EQ(loaded.hints, 3);
  EXPECT_EQ(loaded.hintRechargeAmount, 12.5f);
  EXPECT_TRUE(loaded.collapseSpeech);
  EXPECT_EQ(loaded.foundInvObjects, saved.foundInvObjects);
  EXPECT_EQ(loaded.usedInvObjects, saved.usedInvObjects);
  EXPECT_EQ(loaded.discoveredJournalEntries, saved.discoveredJournalEntries);
  EXPECT_EQ(loaded.map_discoveredScenesTimeline, saved.map_discoveredScenesTimeline);
  EXPECT_EQ(loaded.GetInvAmount(8), 3);
  ASSERT_EQ(loaded.objectState.size(), 1u);
  EXPECT_EQ(loaded.objectState[0].menuId, 103000);
  EXPECT_TRUE(loaded.objectState[0].enabled);
  EXPECT_EQ(loaded.objectState[0].alpha, 0.25f);
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(loaded.heldItems.size(), 2u);
  EXPECT_EQ(loaded.heldItems[0]->GetId(), 8);
  EXPECT_TRUE(loaded.barItems.empty()) << "held items come back outside the bar until synced";
  EXPECT_EQ(loaded.options.vovol, 0.5f);
  EXPECT_EQ(loaded.options.wndPosX, 40);
  // All 100 scenes are compared, so the 96 untouched ones show that nothing spilled over from the
  // filled ones.
  for (size_t n = 0; n < 100; ++n) {
    SCOPED_TRACE(n);
    const cSceneState& a = saved.sceneStates[n];
    const cSceneState& b = loaded.sceneStates[n];
    EXPECT_EQ(a.passed, b.passed);
    EXPECT_EQ(a.bits, b.bits);
    EXPECT_EQ(a.rewardid, b.rewardid);
    EXPECT_EQ(a.originalActiveItems, b.originalActiveItems);
    EXPECT_EQ(a.activeDuplicateItems, b.activeDuplicateItems);
    EXPECT_EQ(a.map_ho, b.map_ho);
    EXPECT_EQ(saved.skipLockTime[n], loaded.skipLockTime[n]);
  }
  // The profile remembers the path it was loaded from, and a later `Save` writes back to that
  // file.
  EXPECT_EQ(loaded.sourceFile, Path("Bob.pro"));
}

TEST_F(ProfileFileTest, TheCursorItemComesBackOnceAsAHeldItem) {
  cPlayerProfile saved;
  saved.SetPlayerName(L"Cy");
  saved.AddInventoryItem(manager.FindById(7), true);
  saved.AddInventoryItem(manager.FindById(8), true);
  // Set directly, without taking item 8 out of the held ones, so the profile refers to it twice.
  // Loading must return it once, in its held place, and leave the cursor empty.
  saved.selectedInvObject = manager.FindById(8);
  ASSERT_TRUE(saved.Save(dir.WPath().c_str()));
  cPlayerProfile loaded;
  ASSERT_TRUE(loaded.Load(Path("Cy.pro").c_str()));
  ASSERT_EQ(loaded.heldItems.size(), 2u);
  EXPECT_EQ(loaded.heldItems[0]->GetId(), 7);
  EXPECT_EQ(loaded.heldItems[1]->GetId(), 8);
  EXPECT_EQ(loaded.selectedInvObject, nullptr);
}

// Each block loads one file into a fresh profile. Apart from the default profile, the files start
// from the full set of scene records and differ in the one rule under test.
TEST_F(ProfileFileTest, LoadingRulesOfTheFile) {
  {
    cPlayerProfile p;  // keys in any letter case; one-number invAmount counts 1
    EXPECT_TRUE(LoadText(L"PLAYER NAME=Dee\nINVAMOUNT=9\n" + SceneRecords(), p));
    EXPECT_EQ(p.GetInvAmount(9), 1);
    EXPECT_EQ(p.skipLockTime[5], 1000.0f);
  }
  {
    cPlayerProfile p;  // the default profile needs nothing but its name
    EXPECT_TRUE(LoadText(L"player name=tw__\n", p));
  }
  {
    cPlayerProfile p;  // no name: invalid
    EXPECT_FALSE(LoadText(SceneRecords(), p));
  }
  {
    cPlayerProfile p;  // a missing bits line: invalid
    std::wstring records = L"player name=Eve\n" + SceneRecords();
    // The text is 8 characters long with its line end, so exactly one record goes. The search
    // cannot hit bits70, because there the 7 is not followed by an equals sign.
    records.erase(records.find(L"bits7=0\n"), 8);
    EXPECT_FALSE(LoadText(records, p));
  }
  {
    cPlayerProfile p;  // a general key after scene 1 is ignored
    std::wstring records = L"player name=Fay\n" + SceneRecords();
    // The line lands between the records of scenes 1 and 2. The value 9 is dropped, `hints` keeps
    // its default of 1, and the file still counts as valid.
    records.insert(records.find(L"scene2="), L"hints=9\n");
    EXPECT_TRUE(LoadText(records, p));
    EXPECT_EQ(p.hints, 1);
  }
  {
    cPlayerProfile p;  // bits of scene 40 right after scene 2: ignored, so invalid
    std::wstring records = L"player name=Gus\n" + SceneRecords();
    // Moves the record instead of just adding one: scene 40 loses its own line, and the copy with
    // value 5 sits inside scene 2's records. Once that copy is ignored, scene 40 has no bits and
    // the file fails like one with a missing line.
    records.erase(records.find(L"bits40=0\n"), 9);
    records.insert(records.find(L"rewardid2="), L"bits40=5\n");
    EXPECT_FALSE(LoadText(records, p));
    EXPECT_EQ(p.sceneStates[40].bits, 0);
  }
  {
    cPlayerProfile p;  // a scene number is matched as written by "%i": "bits05" is not "bits5"
    std::wstring records = L"player name=Kim\n" + SceneRecords();
    // The proper bits5 record is still in place, so the file stays complete and loads.
    records.insert(records.find(L"rewardid5="), L"bits05=9\n");
    EXPECT_TRUE(LoadText(records, p));
    EXPECT_EQ(p.sceneStates[5].bits, 0);
  }
  {
    cPlayerProfile p;  // names that would leave the save folder are refused
    EXPECT_FALSE(LoadText(L"player name=../../evil\n" + SceneRecords(), p));
  }
  {
    cPlayerProfile p;  // a waiting item is delivered
    EXPECT_TRUE(LoadText(L"player name=Hal\nwaitingInvItem=7\n" + SceneRecords(), p));
    // Item 7 moves from the waiting field into the held items, and the field goes back to -1 so
    // that it is not delivered again.
    ASSERT_EQ(p.heldItems.size(), 1u);
    EXPECT_EQ(p.heldItems[0]->GetId(), 7);
    EXPECT_EQ(p.waitingInvItem, -1);
  }
  // A waiting journal entry joins the journal once; the journal's page and
  // unread flag stay as the file saved them.
  const struct {
    const wchar_t* journal;
    int entries, pagePair, unread;
  } waiting[] = {
      {L"currentJournalPagePair=2\nunreadJournalEntryFlag=0\n", 1, 2, 0},
      {L"currentJournalPagePair=0\nunreadJournalEntryFlag=1\n", 1, 0, 1},
      {L"discoveredJournalEntries=12,\ncurrentJournalPagePair=1\n", 1, 1, 0},
      {L"discoveredJournalEntries=3,\n", 2, 0, 0},
  };
  // In the third case entry 12 is already in the journal, so the count stays 1; in the fourth the
  // journal holds 3 and gains 12, which makes 2. Keys a case leaves out keep their default of 0.
  for (const auto& w : waiting) {
    SCOPED_TRACE(testing::Message() << w.journal);
    cPlayerProfile p;
    // The waiting entry must stand before the scene records, as general keys are ignored once
    // scene 1 has been read.
    EXPECT_TRUE(LoadText(std::wstring(L"player name=Hal\n") + w.journal + L"waitingJournalEntry=12\n" + SceneRecords(), p));
    EXPECT_TRUE(p.HasJournalEntry(12));
    EXPECT_EQ(p.GetJournalEntryCount(), w.entries);
    EXPECT_EQ(p.waitingJournalEntry, -1);
    EXPECT_EQ(p.currentJournalPagePair, w.pagePair);
    EXPECT_EQ(p.unreadJournalEntryFlag, w.unread);
  }
  cPlayerProfile missing;
  EXPECT_FALSE(missing.Load(Path("none.pro").c_str()));
}

TEST_F(ProfileFileTest, SaveUsesTheFileTheProfileCameFromAndRefusesBadNames) {
  // The file name and the player name differ on purpose, to tell which of the two `Save` follows.
  WriteFileBytes(dir.File("renamed.pro"), Utf16Le(L"\xFEFFplayer name=Ivy\n" + SceneRecords()));
  cPlayerProfile profile;
  ASSERT_TRUE(profile.Load(Path("renamed.pro").c_str()));
  profile.hints = 4;
  ASSERT_TRUE(profile.Save(dir.WPath().c_str()));
  EXPECT_NE(ReadFileBytes(dir.File("renamed.pro")).find(Utf16Le(L"hints=4\n")), std::string::npos);
  // Reading a file that does not exist gives no bytes, so an empty result means no second file was
  // made under the player's name.
  EXPECT_TRUE(ReadFileBytes(dir.File("Ivy.pro")).empty());

  cPlayerProfile bad;
  // The name is put straight into the field, so it is `Save` itself that has to refuse it.
  bad.playerName = L"../escape";
  EXPECT_FALSE(bad.Save(dir.WPath().c_str()));
  cPlayerProfile nowhere;
  nowhere.SetPlayerName(L"Jo");
  // The target folder does not exist, and `Save` reports failure instead of creating it.
  EXPECT_FALSE(nowhere.Save(Path("no/such/").c_str()));
}

}  // namespace
