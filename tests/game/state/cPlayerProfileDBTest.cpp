#include "game/state/cPlayerProfileDB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SaveNotices.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cTextTable.h"
#include "game/state/ProfileEvents.h"
#include "game/state/cProfileCreationTimes.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cProfileCartridge.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

using statetest::Utf16Le;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

std::wstring ValidFile(const std::wstring& name) {
  std::wstring text = L"\xFEFFplayer name=" + name + L"\n";
  for (int n = 0; n < 100; ++n) {
    const std::wstring s = std::to_wstring(n);
    text += L"scene" + s + L"=0\nrewardid" + s + L"=-1\nbits" + s + L"=0\n";
  }
  return text;
}

class ProfileDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Clear();
    db.ClearDroppedProfiles();
    db.SetFolder(dir.WPath().c_str());
  }
  void TearDown() override {
    db.Clear();
    db.ClearDroppedProfiles();
    cInventoryObjectManager::GetInstance().Clear();
  }
  void AddFile(const std::string& file, const std::wstring& name) {
    WriteFileBytes(dir.File(file), Utf16Le(ValidFile(name)));
  }
  // One player, Ann, loaded through the cartridge, with no notice shown yet.
  void LoadAnnWithNoNotices(cProfileCartridge& cartridge) {
    AddFile("Ann.pro", L"Ann");
    cartridge.SetUserFolder(dir.WPath());
    cartridge.Load();
    ForgetSaveWarning();
    plat::ClearRecordedMessageBoxes();
  }
  // A folder where a file stood: the file's next save fails, as on a full disk.
  void StandAFolderAt(const std::string& file) {
    std::filesystem::remove(dir.File(file));
    std::filesystem::create_directories(dir.File(file));
  }
  std::string Names() {
    std::string names;
    for (int i = 0; i < db.GetProfileCount(); ++i) names += plat::ToUtf8(db.GetProfile(i)->playerName) + " ";
    return names;
  }

  cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
  statetest::LogCapture quiet;
  testsupport::TempFolder dir;
};

TEST_F(ProfileDBTest, AnEmptyFolderGivesTheDefaultProfile) {
  db.LoadAll();
  ASSERT_EQ(db.GetProfileCount(), 1);
  EXPECT_EQ(db.GetCurrentProfile()->playerName, L"tw__");
  EXPECT_FALSE(ReadFileBytes(dir.File("tw__.pro")).empty());
}

TEST_F(ProfileDBTest, TheFourNewestFilesAreLoadedNewestFirst) {
  // Files written one after the other: each is newer than the one before.
  const char* names[] = {"Ann", "Ben", "Cat", "Dan", "Eve"};
  for (const char* name : names) AddFile(std::string(name) + ".pro", plat::FromUtf8(name));
  db.LoadAll();
  EXPECT_EQ(Names(), "Eve Dan Cat Ben ");
  EXPECT_FALSE(ReadFileBytes(dir.File("Ann.pro")).empty()) << "the oldest file stays untouched";
  EXPECT_FALSE(db.HasDroppedProfiles());
}

TEST_F(ProfileDBTest, InvalidFilesAreMovedAsideAndNamedInTheNotice) {
  AddFile("Ann.pro", L"Ann");
  WriteFileBytes(dir.File("broken.pro"), Utf16Le(L"\xFEFFhints=3\n"));
  WriteFileBytes(dir.File("evil.pro"), Utf16Le(ValidFile(L"../../evil")));
  db.LoadAll();
  EXPECT_EQ(Names(), "Ann ");
  ASSERT_TRUE(db.HasDroppedProfiles());
  EXPECT_EQ(db.GetDroppedProfileNames(), L" evil.pro, broken.pro. ");
  EXPECT_TRUE(plat::FileExists(dir.WFile("broken.pro.bad")));
  EXPECT_FALSE(plat::FileExists(dir.WFile("broken.pro")));
  db.ClearDroppedProfiles();
  EXPECT_EQ(db.GetDroppedProfileNames(), L" ");
}

// Whatever keeps a player's file from loading, the file is set aside, named
// in the log with its path and in the notice, and a player whose file it
// was is not lost without a word: with no other player the default one
// takes its place.
TEST_F(ProfileDBTest, EveryProfileSetAsideIsLoggedAndNamedInTheNotice) {
  namespace fs = std::filesystem;
  const std::string whole = Utf16Le(ValidFile(L"Ann"));
  const struct {
    const char* what;
    void (*make)(const std::string& path, const std::string& whole);
  } kinds[] = {
      {"cut short", [](const std::string& path, const std::string& whole) {
         WriteFileBytes(path, whole.substr(0, whole.size() / 2));
       }},
      {"a folder", [](const std::string& path, const std::string&) { fs::create_directory(path); }},
      {"a link to nothing", [](const std::string& path, const std::string&) {
         fs::create_symlink(path + ".gone", path);
       }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    testsupport::TempFolder folder;
    db.Clear();
    db.SetFolder(folder.WPath().c_str());
    kind.make(folder.File("Ann.pro"), whole);
    statetest::LogCapture log;
    db.LoadAll();
    EXPECT_EQ(Names(), "tw__ ");
    EXPECT_EQ(db.GetDroppedProfileNames(), L" Ann.pro. ");
    std::string logged = "=";  // "<reason>=<path>"
    logged += folder.File("Ann.pro");
    EXPECT_NE(log.Text().find(logged), std::string::npos) << log.Text();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.File("Ann.pro"))));
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder.File("Ann.pro.bad"))));
    db.ClearDroppedProfiles();
    // The player's name is free again: a new profile of that name is saved.
    ASSERT_TRUE(db.CreateProfile(L"Ann"));
    EXPECT_TRUE(fs::is_regular_file(folder.File("Ann.pro")));
  }
}

TEST_F(ProfileDBTest, CreateSelectAndDelete) {
  db.LoadAll();  // tw__
  db.CreateProfile(L"Ann");
  EXPECT_EQ(db.GetCurrentProfile()->playerName, L"Ann");
  EXPECT_FALSE(ReadFileBytes(dir.File("Ann.pro")).empty());
  db.CreateProfile(L"TW__");  // exists in other case: selected, nothing created
  EXPECT_EQ(db.GetProfileCount(), 2);
  EXPECT_EQ(db.GetCurrentProfile()->playerName, L"tw__");
  EXPECT_TRUE(db.NameExists(L"ann"));
  EXPECT_TRUE(db.NameExists(nullptr));

  cPlayerProfile* ann = db.SelectProfile(L"Ann", false);
  ASSERT_NE(ann, nullptr);
  ann->hints = 7;
  db.SelectProfile(L"tw__", false);
  EXPECT_EQ(ReadFileBytes(dir.File("Ann.pro")).find(Utf16Le(L"hints=7")), std::string::npos);
  db.SelectProfile(L"Ann", false);
  db.SelectProfile(L"tw__", true);
  EXPECT_NE(ReadFileBytes(dir.File("Ann.pro")).find(Utf16Le(L"hints=7")), std::string::npos);
  EXPECT_EQ(db.SelectProfile(L"nobody", true), nullptr);

  db.CreateProfile(L"Bo");
  db.CreateProfile(L"Cy");
  db.CreateProfile(L"Di");  // a fifth profile is refused
  EXPECT_EQ(db.GetProfileCount(), 4);
  EXPECT_EQ(db.DeleteProfile(L"Ann"), 0);
  EXPECT_FALSE(plat::FileExists(dir.WFile("Ann.pro")));
  db.SelectProfile(L"tw__", false);
  EXPECT_EQ(db.DeleteProfile(L"tw__"), 1);
  EXPECT_EQ(db.GetCurrentProfile()->playerName, L"Bo");
  EXPECT_EQ(db.DeleteProfile(L"nobody"), 0);
  EXPECT_EQ(db.DeleteProfile(L"Cy"), 0);
  EXPECT_EQ(db.DeleteProfile(L"Bo"), -1) << "the last profile stays";
}

TEST_F(ProfileDBTest, OneRuleForNamesAndARefusedNameIsNeverCreated) {
  for (const wchar_t* name : {L"Anna", L"x1", L"tw__", L"TW__", L"Z9"}) EXPECT_TRUE(cPlayerProfileDB::IsValidName(name));
  db.LoadAll();  // tw__
  const wchar_t* refused[] = {L"Zo\x00EB", L"Ann Lee", L"a\nb", L"\U0001F600", L"../x", L"", L"a=b", L"_corrupted"};
  for (const wchar_t* name : refused) {
    statetest::LogCapture log;
    EXPECT_FALSE(cPlayerProfileDB::IsValidName(name)) << plat::ToUtf8(name);
    EXPECT_FALSE(db.CreateProfile(name)) << plat::ToUtf8(name);
    EXPECT_TRUE(log.HasErrors());
    EXPECT_EQ(log.Text().find("Profile name refused"), log.Text().rfind("Profile name refused")) << "one line";
  }
  EXPECT_FALSE(cPlayerProfileDB::IsValidName(std::wstring(128, L'a')));
  EXPECT_EQ(Names(), "tw__ ");
  // A name that is accepted is one that survives the next start.
  EXPECT_TRUE(db.CreateProfile(L"Zoe"));
  db.Clear();
  db.LoadAll();
  EXPECT_NE(db.FindProfile(L"Zoe"), nullptr);
}

TEST_F(ProfileDBTest, EverySetAsideCopyKeepsItsOwnName) {
  AddFile("Ann.pro", L"Ann");
  const std::string first = Utf16Le(L"\xFEFFhints=1\n");
  const std::string second = Utf16Le(L"\xFEFFhints=2\n");
  WriteFileBytes(dir.File("broken.pro"), first);
  db.LoadAll();
  WriteFileBytes(dir.File("broken.pro"), second);
  db.LoadAll();
  EXPECT_EQ(ReadFileBytes(dir.File("broken.pro.bad")), first);
  EXPECT_EQ(ReadFileBytes(dir.File("broken.pro.2.bad")), second);
  EXPECT_FALSE(plat::FileExists(dir.WFile("broken.pro")));
}

TEST_F(ProfileDBTest, TemporaryFilesOfKilledSavesGoOnlyOurs) {
  AddFile("Ann.pro", L"Ann");
  const char* ours[] = {"Ann.pro.tmpAb12Cd", "tw__.pro.tmpXXXXXX"};
  const char* others[] = {"Ann.pro.tmp", "Ann.pro.tmpAb12C!", "Ann.pro.tmpAb12Cde", "notes.tmp123456", "Ann.tmpAb12Cd"};
  for (const char* name : ours) WriteFileBytes(dir.File(name), "x");
  for (const char* name : others) WriteFileBytes(dir.File(name), "x");
  db.LoadAll();
  for (const char* name : ours) EXPECT_FALSE(plat::FileExists(dir.WFile(name))) << name;
  for (const char* name : others) EXPECT_TRUE(plat::FileExists(dir.WFile(name))) << name;
  EXPECT_EQ(Names(), "Ann ");
}

// Player names differ in more than letter case. Of two files holding one
// name (a hand copy, or two files of one player) the newer one loads and the
// other is set aside like an unreadable file; a delete then takes exactly
// the chosen profile and its own file, and the profile next to it is current.
TEST_F(ProfileDBTest, ANameInTwoFilesLoadsOnceAndADeleteTakesOnlyItsOwnFile) {
  AddFile("Ben.pro", L"Ben");
  AddFile("Anna.pro", L"Anna");
  AddFile("Anna (copy).pro", L"anna");
  // Files written in one tick of the file system's clock would tie; the
  // table of making times says which is newer.
  cProfileCreationTimes made(dir.WPath());
  for (const wchar_t* file : {L"Ben.pro", L"Anna.pro", L"Anna (copy).pro"}) made.Add(file);
  ASSERT_TRUE(made.Save());
  db.LoadAll();
  EXPECT_EQ(Names(), "anna Ben ");
  EXPECT_EQ(db.GetDroppedProfileNames(), L" Anna.pro. ");
  EXPECT_TRUE(plat::FileExists(dir.WFile("Anna.pro.bad")));

  ASSERT_NE(db.SelectProfile(L"ANNA", false), nullptr);
  EXPECT_EQ(db.DeleteProfile(L"Anna"), 1);
  ASSERT_EQ(Names(), "Ben ");
  EXPECT_EQ(db.GetCurrentProfile(), db.GetProfile(0));
  EXPECT_TRUE(db.GetCurrentProfile()->Save(dir.WPath().c_str()));
  EXPECT_FALSE(plat::FileExists(dir.WFile("Anna (copy).pro")));
  EXPECT_TRUE(plat::FileExists(dir.WFile("Anna.pro.bad")));
  EXPECT_TRUE(plat::FileExists(dir.WFile("Ben.pro")));
}

// The list keeps the order in which the profiles were made, newest first,
// however often each is saved (a save writes a new file): a file made
// before the game kept that order counts as made at its file time.
TEST_F(ProfileDBTest, TheListKeepsTheOrderOfMakingAcrossSaves) {
  AddFile("Ann.pro", L"Ann");
  db.LoadAll();
  ASSERT_TRUE(db.CreateProfile(L"Bo"));
  ASSERT_TRUE(db.CreateProfile(L"Cy"));
  for (const wchar_t* saved : {L"Ann", L"Bo"}) {
    for (int save = 0; save < 2; ++save) ASSERT_TRUE(db.SelectProfile(saved, false)->Save(dir.WPath().c_str()));
    db.LoadAll();
    EXPECT_EQ(Names(), "Cy Bo Ann ") << plat::ToUtf8(saved) << " saved";
  }
  // The profile before the deleted one takes its place.
  db.SelectProfile(L"Bo", false);
  EXPECT_EQ(db.DeleteProfile(L"Bo"), 1);
  EXPECT_EQ(db.GetCurrentProfile()->playerName, L"Cy");
  ASSERT_TRUE(db.CreateProfile(L"Di"));
  db.LoadAll();
  EXPECT_EQ(Names(), "Di Cy Ann ");
}

void StoreOptions(int id, void*, int) {
  if (id == EV_STORE_OPTIONS) cGameSettings::GetInstance().sfxvol = 0.125f;
}

TEST_F(ProfileDBTest, CartridgeLoadsTheLastProfileAndSavesOnTheSaveEvent) {
  AddFile("Ann.pro", L"Ann");
  AddFile("Ben.pro", L"Ben");
  cTextTable settings;
  settings.Add(L"ann", L"lastprofile");
  cProfileCartridge cartridge;
  cartridge.SetUserFolder(dir.WPath());
  cartridge.SetSettingsTable(&settings);
  cartridge.Load();
  EXPECT_EQ(db.GetCurrentProfile()->playerName, L"Ann");
  // The options are stored into the profile before the file is written.
  cEventManager::GetInstance().AddListener(StoreOptions);
  cartridge.OnEvent(EV_SAVE, nullptr, -1);
  cEventManager::GetInstance().RemoveListener(StoreOptions);
  cGameSettings::GetInstance() = cGameSettings();
  EXPECT_NE(ReadFileBytes(dir.File("Ann.pro")).find(Utf16Le(L"sfxvol=0.125\n")), std::string::npos);
  settings.Unregister();
  cartridge.SetSettingsTable(nullptr);
  cartridge.OnEvent(EV_RELOAD_PROFILES, nullptr, -1);
  EXPECT_EQ(db.GetCurrentProfile(), db.GetProfile(0)) << "without a last profile the first one is current";
}

// A save that fails during play (here the profile's file is a folder, as a
// full disk fails it) is told to the player once for each file, not at every
// save event; a notice about another file (the settings) does not stand for
// it.
TEST_F(ProfileDBTest, EachFileWhoseSaveFailsIsToldOnce) {
  cProfileCartridge cartridge;
  LoadAnnWithNoNotices(cartridge);
  cartridge.OnEvent(EV_SAVE, nullptr, -1);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  WarnSettingsNotSaved(dir.WFile("settings.ini"));
  WarnSettingsNotSaved(dir.WFile("settings.ini"));
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  StandAFolderAt("Ann.pro");
  cartridge.OnEvent(EV_SAVE, nullptr, -1);
  cartridge.OnEvent(EV_SAVE, nullptr, -1);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 2u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[1].caption, L"Saving failed");
  EXPECT_NE(plat::RecordedMessageBoxes()[1].text.find(plat::FromUtf8(dir.Path())), std::wstring::npos);
  ForgetSaveWarning();
  plat::ClearRecordedMessageBoxes();
}

// The notice at start that the user folder cannot be written tells the
// player that nothing is kept: it stands for every file until a save works,
// after which a file that fails is told again.
TEST_F(ProfileDBTest, TheStartUpNoticeStandsForEveryFileUntilASaveWorks) {
  cProfileCartridge cartridge;
  LoadAnnWithNoNotices(cartridge);
  WarnUnwritableUserFolder(dir.WPath());
  StandAFolderAt("Ann.pro");
  cartridge.OnEvent(EV_SAVE, nullptr, -1);
  EXPECT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.WFile("other.txt"), "x", 1));
  cartridge.OnEvent(EV_SAVE, nullptr, -1);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 2u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[1].caption, L"Saving failed");
  ForgetSaveWarning();
  plat::ClearRecordedMessageBoxes();
}

// The list of the players (the order they were made in) that cannot be
// written is told as a profile is, once, with its file.
TEST_F(ProfileDBTest, AListOfPlayersThatCannotBeWrittenIsTold) {
  std::filesystem::create_directories(dir.File("profiles.ini"));
  ForgetSaveWarning();
  plat::ClearRecordedMessageBoxes();
  db.LoadAll();
  ASSERT_TRUE(db.CreateProfile(L"Ann"));
  EXPECT_EQ(Names(), "tw__ Ann ");
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, L"Saving failed");
  EXPECT_NE(plat::RecordedMessageBoxes()[0].text.find(plat::FromUtf8(dir.File("profiles.ini"))), std::wstring::npos);
  ForgetSaveWarning();
  plat::ClearRecordedMessageBoxes();
}

}  // namespace
