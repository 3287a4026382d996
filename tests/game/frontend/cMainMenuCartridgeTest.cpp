// The main menu's Load, activation and per-frame work on the real GUI
// manager, the recording graphics device and the headless sound output, with
// a data folder of the test's own making.
#include "game/frontend/cMainMenuCartridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cGameSettings.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMoodSettings.h"
#include "game/state/CursorEvents.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cIRCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cRecordingTable.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/sound/Sound.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"
#include "tests/game/frontend/StandInGameCartridges.h"

namespace fs = std::filesystem;

namespace {

class MainMenuTest : public testsupport::RenderFixture {
 protected:
  // What the bus delivered, with the state of the cartridges at that moment.
  struct Delivered {
    int id;
    int desc;
    bool mainMenuActive;
    bool sceneHostAdded;
  };

  static std::vector<Delivered>& DeliveredEvents() {
    static std::vector<Delivered> list;
    return list;
  }

  // The framework's listener as far as these tests need it: every event goes
  // to every active cartridge.
  static void Deliver(int id, void* data, int desc) {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    const iFrameworkCartridge* menu = cartridges.Find(CART_MAIN_MENU);
    DeliveredEvents().push_back({id, desc, menu != nullptr && menu->IsActive(), cartridges.Find(CART_ENTRY) != nullptr});
    cartridges.BroadcastEvent(id, data, desc);
  }

  void SetUp() override {
    frontendtest::GiveStandIns(menu);
    RenderFixture::SetUp();
    Desktop(1024, 768);
    Modes({{1024, 768}});
    Start(false);
    plat::SetClock(&clock);
    cTimer::ResyncAll();
    plat::SetDataRoot(folder.WFile("data"));
    cGUIManager::ResetInstance();
    gui = cGUIManager::GetInstance();
    cEventManager::GetInstance().Clear();
    cEventManager::GetInstance().AddListener(&Deliver);
    DeliveredEvents().clear();
    cSoundEngine::GetInstance().Init(1);
    cGameSettings::GetInstance().filmgrain = false;
  }

  void TearDown() override {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    for (int id : {int(CART_MAIN_MENU), int(CART_UI), int(CART_ENTRY), int(CART_IR)}) cartridges.Remove(id);
    cEventManager::GetInstance().RemoveListener(&Deliver);
    cEventManager::GetInstance().Clear();
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    cGameSettings::GetInstance().filmgrain = false;
    cGUIManager::ResetInstance();
    plat::SetDataRoot(L"");
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
    RenderFixture::TearDown();
  }

  // Adds the main menu as the framework does: its Load runs now. The data
  // folder is missing most files, which the loaders log.
  void LoadMenu() {
    testsupport::LogCapture quiet;
    cCartridgeManager::GetInstance().Add(&menu, CART_MAIN_MENU);
  }

  std::vector<int> ProgressSteps() const {
    std::vector<int> steps;
    for (const Delivered& e : DeliveredEvents()) {
      if (e.id == EV_LOADING_PROGRESS) steps.push_back(e.desc);
    }
    return steps;
  }
  int Count(int id) const {
    int n = 0;
    for (const Delivered& e : DeliveredEvents()) n += e.id == id ? 1 : 0;
    return n;
  }
  const Delivered* Step(int step) const {
    for (const Delivered& e : DeliveredEvents()) {
      if (e.id == EV_LOADING_PROGRESS && e.desc == step) return &e;
    }
    return nullptr;
  }

  void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(folder.File(path)).parent_path());
    testsupport::WriteFileBytes(folder.File(path), bytes);
  }
  void WriteText(const std::string& path, const std::wstring& records) {
    WriteFile(path, testsupport::Utf16Le(L"\xFEFF" + records));
  }
  void WritePicture(const std::string& path, int width, int height) {
    fs::create_directories(fs::path(folder.File(path)).parent_path());
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFF808080u);
    ASSERT_TRUE(plat::WritePng(folder.File(path), pixels.data(), width, height));
  }

  // Ids of the loaded sounds whose channel sounds now.
  static std::set<int> Sounding() {
    std::set<int> ids;
    for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
      if (record.channel >= 0 && plat::sound::IsPlaying(record.channel) && !record.paused) ids.insert(record.id);
    }
    return ids;
  }

  void Frame() {
    clock.Tick();
    cEventManager::GetInstance().Update();
    cCartridgeManager::GetInstance().Update();
  }

  plat::cVirtualClock clock{1.0 / 60.0};
  testsupport::TempFolder folder;
  cGUIManager* gui = nullptr;
  cMainMenuCartridge menu;
};

TEST_F(MainMenuTest, LoadPostsItsStepsInOrderAndTheLoadingScreenPresentsAFrameOnEach) {
  cIRCartridge loading;
  {
    testsupport::LogCapture quiet;  // its pictures are missing here
    cCartridgeManager::GetInstance().Add(&loading, CART_IR);
  }
  cCartridgeManager::GetInstance().Activate(CART_IR);
  const size_t presentsBefore = Recorder()->Count(plat::CALL_PRESENT);
  LoadMenu();
  std::vector<int> expected(cMainMenuCartridge::kLastLoadingStep + 1);
  for (int i = 0; i <= cMainMenuCartridge::kLastLoadingStep; ++i) expected[size_t(i)] = i;
  EXPECT_EQ(ProgressSteps(), expected);

  // The menu hears events from step 0 on; the scene host joins after step 115.
  ASSERT_NE(Step(0), nullptr);
  EXPECT_TRUE(Step(0)->mainMenuActive);
  EXPECT_FALSE(Step(115)->sceneHostAdded);
  EXPECT_TRUE(Step(116)->sceneHostAdded);
  EXPECT_TRUE(cCartridgeManager::GetInstance().Find(CART_MAIN_MENU)->IsActive());
  EXPECT_FALSE(cCartridgeManager::GetInstance().Find(CART_ENTRY)->IsActive());

  // The loading screen's last step comes right after step 117.
  const auto& all = DeliveredEvents();
  const auto lastStep = std::find_if(all.begin(), all.end(),
                                     [](const Delivered& e) { return e.id == cIRCartridge::EV_LOADING_LAST_STEP; });
  ASSERT_NE(lastStep, all.end());
  ASSERT_NE(lastStep, all.begin());
  EXPECT_EQ((lastStep - 1)->id, EV_LOADING_PROGRESS);
  EXPECT_EQ((lastStep - 1)->desc, cMainMenuCartridge::kLastLoadingStep);
  EXPECT_EQ(Count(cIRCartridge::EV_LOADING_LAST_STEP), 1);

  // The loading screen drew and presented a frame on each step.
  EXPECT_EQ(loading.GetProgressFrames(), cMainMenuCartridge::kLastLoadingStep + 1);
  EXPECT_EQ(Recorder()->Count(plat::CALL_PRESENT) - presentsBefore, size_t(cMainMenuCartridge::kLastLoadingStep + 1));
  EXPECT_FLOAT_EQ(loading.GetBarEnd(), cIRCartridge::BarEndForStep(cMainMenuCartridge::kLastLoadingStep));

  // "Loaded" after the loading screen's end hold (3.5 s) from Load's return, with extra desc 0.
  ASSERT_FLOAT_EQ(loading.GetEndHoldTime(), 3.5f);
  for (int i = 0; i < 209; ++i) Frame();  // 3.48 s
  EXPECT_EQ(Count(EV_MAIN_MENU_LOADED), 0);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(Count(EV_MAIN_MENU_LOADED), 1);
  for (const Delivered& e : DeliveredEvents()) {
    if (e.id == EV_MAIN_MENU_LOADED) {
      EXPECT_EQ(e.desc, 0);
    }
  }

  // The bonus-chapter lights' offsets, in world units.
  Vec2 jitter;
  PixelsToWorldSize(&jitter, -3, 7);
  EXPECT_FLOAT_EQ(menu.GetLightJitter(2).x, jitter.x);
  EXPECT_FLOAT_EQ(menu.GetLightJitter(2).y, jitter.y);
  PixelsToWorldSize(&jitter, -1, 2);
  EXPECT_FLOAT_EQ(menu.GetLightJitter(7).x, jitter.x);
  EXPECT_FLOAT_EQ(menu.GetLightJitter(7).y, jitter.y);
  cCartridgeManager::GetInstance().Remove(CART_IR);
}

TEST_F(MainMenuTest, MissingFilesAreLoggedAndLoadGoesOnToTheEnd) {
  testsupport::LogCapture log;
  cCartridgeManager::GetInstance().Add(&menu, CART_MAIN_MENU);
  const std::string text = log.Text();
  EXPECT_NE(text.find("Could not load texture:"), std::string::npos);
  EXPECT_NE(text.find("data/mainmenu/vane_back.jpg"), std::string::npos);
  EXPECT_NE(text.find("data/extras/bonusna.png"), std::string::npos);  // the very last picture
  // The missing game face, named, and again when the menu is removed.
  const std::string face = "\r\n--->Data file: data/fonts/oldstemplik.ttf";
  EXPECT_NE(text.find("--->Error in file: cMainMenuCartridge, on line:48" + face), std::string::npos) << text;
  EXPECT_EQ(text.find("cMainMenuCartridge, on line:2514"), std::string::npos);
  EXPECT_EQ(ProgressSteps().size(), size_t(cMainMenuCartridge::kLastLoadingStep + 1));
  EXPECT_EQ(Count(cIRCartridge::EV_LOADING_LAST_STEP), 1);
  // The sounds were asked for all the same: each id knows its file.
  ASSERT_NE(cSoundEngine::GetInstance().FindSound(1037), nullptr);
  EXPECT_STREQ(cSoundEngine::GetInstance().FindSound(1037)->path, L"data/audio/sfx/3(-1).ogg");
  EXPECT_FALSE(cSoundEngine::GetInstance().IsLoadedAnywhere(1037));
  cCartridgeManager::GetInstance().Remove(CART_MAIN_MENU);
  EXPECT_NE(log.Text().find("--->Error in file: cMainMenuCartridge, on line:2514" + face), std::string::npos)
      << log.Text();
}

TEST_F(MainMenuTest, TheGameFaceIsRegisteredFromTheDataFolderWhileTheMenuIsLoaded) {
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (!fs::exists(face)) GTEST_SKIP() << "the DejaVu faces are not installed";
  fs::create_directories(folder.File("data/fonts"));
  fs::copy_file(face, folder.File("data/fonts/oldstemplik.ttf"));
  LoadMenu();
  auto found = plat::FindFontFace(L"DejaVu Serif", false);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->path, plat::NativePath(L"data/fonts/oldstemplik.ttf"));

  cCartridgeManager::GetInstance().Remove(CART_MAIN_MENU);
  found = plat::FindFontFace(L"DejaVu Serif", false);
  EXPECT_TRUE(!found.has_value() || found->path != plat::NativePath(L"data/fonts/oldstemplik.ttf"));
}

// The game's face file: missing (null) or not a font.
class MainMenuGameFace : public MainMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainMenuGameFace, AFaceFileThatCannotBeRegisteredIsNamedInTheLog) {
  if (GetParam() != nullptr) {
    fs::create_directories(folder.File("data/fonts"));
    testsupport::WriteFileBytes(folder.File("data/fonts/oldstemplik.ttf"), GetParam());
  }
  testsupport::LogCapture log;
  cCartridgeManager::GetInstance().Add(&menu, CART_MAIN_MENU);
  EXPECT_NE(log.Text().find("--->Data file: data/fonts/oldstemplik.ttf"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, MainMenuGameFace, ::testing::Values(nullptr, "not a font at all"));

TEST_F(MainMenuTest, LoadMakesTheFontsAndTheMoodSettingsEveryScreenUses) {
  // Records left from an earlier start, and another one made after them.
  cSoundMoodSettings* scene = cSoundEngine::GetOrAddMoodSettings(SND_MOOD_SETTINGS_SCENE);
  scene->trackGap = 9.0f;
  scene->startPositions[3] = 7.0f;
  cSoundMoodSettings* other = cSoundEngine::GetOrAddMoodSettings(106777);
  *other = cSoundMoodSettings{};
  other->id = 106777;
  LoadMenu();

  const struct {
    int id;
    float startDelay, trackGap, stopFade, ambienceVolume, fadeIn, ambienceFade;
  } kMoods[] = {
      {106001, 0.0f, 0.0f, 0.25f, 1.0f, 0.0f, 0.5f},
      {106000, 1.0f, 5.0f, 0.4f, 1.0f, 0.5f, 0.5f},
      {106002, 0.0f, 0.0f, 2.0f, 0.5f, 0.5f, 0.1f},
  };
  for (const auto& row : kMoods) {
    const cSoundMoodSettings* mood = cSoundEngine::FindMoodSettings(row.id);
    ASSERT_NE(mood, nullptr) << row.id;
    EXPECT_FLOAT_EQ(mood->startDelay, row.startDelay) << row.id;
    EXPECT_FLOAT_EQ(mood->trackGap, row.trackGap) << row.id;
    EXPECT_FLOAT_EQ(mood->stopFade, row.stopFade) << row.id;
    EXPECT_FLOAT_EQ(mood->ambienceVolume, row.ambienceVolume) << row.id;
    EXPECT_FLOAT_EQ(mood->ambienceFade, row.ambienceFade) << row.id;
    for (int t = 0; t < cSoundMoodSettings::kTracks; ++t) {
      EXPECT_FLOAT_EQ(mood->fadeIns[t], row.fadeIn) << row.id << " track " << t;
      EXPECT_FLOAT_EQ(mood->startPositions[t], 0.0f) << row.id << " track " << t;
    }
  }
  EXPECT_FLOAT_EQ(other->stopFade, 0.0f);
  EXPECT_FLOAT_EQ(other->fadeIns[0], 0.0f);

  // The fifteen fonts, found by id.
  const struct {
    int id;
    int height;
    const wchar_t* face;
  } kFonts[] = {
      {101003, 18, L"Times New Roman"}, {101001, 20, L"Times New Roman"}, {101013, 22, L"Times New Roman"},
      {101004, 20, L"Times New Roman"}, {101005, 21, L"Times New Roman"}, {101006, 23, L"Times New Roman"},
      {101011, 23, L"Times New Roman"}, {101007, 25, L"Times New Roman"}, {101008, 28, L"Times New Roman"},
      {101015, 28, L"Times New Roman"}, {101009, 30, L"Times New Roman"}, {101010, 35, L"Times New Roman"},
      {101012, 69, L"Times New Roman"}, {101016, 23, L"odstemplik"},      {101017, 32, L"odstemplik"},
  };
  for (const auto& row : kFonts) {
    cFont* font = cFont::Find(row.id);
    ASSERT_NE(font, nullptr) << row.id;
    EXPECT_STREQ(font->GetFaceName(), row.face) << row.id;
    // The recording device keeps the height of every text drawn.
    Recorder()->Clear();
    font->DrawText(L"Ag", 0.0f, 0.0f, 1.0f, 1.0f, 0, 0xFFFFFFFFu, false);
    const auto texts = Recorder()->Of(plat::CALL_TEXT);
    ASSERT_EQ(texts.size(), 1u) << row.id;
    EXPECT_EQ(texts[0]->a[2], row.height) << row.id;
  }
  for (int id : {101000, 101002, 101014, 101018}) EXPECT_EQ(cFont::Find(id), nullptr) << id;
}

TEST_F(MainMenuTest, TheTestSoundsAreThreeCopiesOfOneFileEachInItsOwnGroup) {
  REQUIRE_TOOL("sox");
  fs::create_directories(folder.File("data/audio/sfx"));
  const std::string tone = testsupport::MakeTone(folder.Path(), "tone.ogg", 1.0, 22050, 1, 0.5);
  ASSERT_FALSE(tone.empty());
  fs::copy_file(tone, folder.File("data/audio/sfx/35.ogg"));
  LoadMenu();

  std::vector<const cFMODPlayer::SoundRecord*> copies;
  for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
    if (record.loaded && (record.id == 35 || record.id == 82 || record.id == 83)) copies.push_back(&record);
  }
  ASSERT_EQ(copies.size(), 3u);
  for (const auto* record : copies) {
    EXPECT_FALSE(record->IsStream()) << record->id;
    EXPECT_NE(record->sample, nullptr) << record->id;
    EXPECT_EQ(record->path, copies[0]->path);
  }
  EXPECT_NE(copies[0]->sample, copies[1]->sample);
  EXPECT_NE(copies[1]->sample, copies[2]->sample);

  // Played as an effect, an ambient sound and a voice at once.
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.PlaySound(35, 1.0f, 0.0f, 0.0f, 0, false);
  sound.PlayAmbientSound(82, 1.0f, 0.0f, 0.0f, 0, false);
  sound.PlayVoice(83, 1.0f, 0.0f, 0.0f, 0, false);
  const std::set<int> all = {35, 82, 83};
  EXPECT_EQ(Sounding(), all);

  // The options' countdown: they stop in the update that takes it below 0.
  menu.SetTestSoundFrames(2);
  menu.Update();
  menu.Update();
  EXPECT_EQ(Sounding(), all);
  EXPECT_EQ(menu.GetTestSoundFrames(), 0);
  menu.Update();
  EXPECT_TRUE(Sounding().empty());
}

TEST_F(MainMenuTest, RecordingsLoadOnlyWhereTheirFileExists) {
  REQUIRE_TOOL("sox");
  WriteFile("data/scripts/rec.xml",
            "<rec>"
            "<recording><soundfileindex>10000</soundfileindex><soundfilepath>data/rec/a.ogg</soundfilepath></recording>"
            "<recording><soundfileindex>10001</soundfileindex><soundfilepath>data/rec/b.ogg</soundfilepath></recording>"
            "</rec>");
  fs::create_directories(folder.File("data/rec"));
  const std::string tone = testsupport::MakeTone(folder.Path(), "tone.ogg", 0.5, 22050, 1, 0.5);
  ASSERT_FALSE(tone.empty());
  fs::copy_file(tone, folder.File("data/rec/b.ogg"));
  cRecordingTable::GetInstance().Load(L"data/scripts/rec.xml");
  LoadMenu();
  cRecordingTable::GetInstance().Load(L"data/scripts/missing.xml");

  cSoundEngine& sound = cSoundEngine::GetInstance();
  EXPECT_EQ(sound.FindSound(10000), nullptr);  // skipped without a word
  ASSERT_TRUE(sound.IsLoadedAnywhere(10001));
  for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
    if (record.id == 10001) {
      EXPECT_TRUE(record.IsStream());
    }
  }
}

TEST_F(MainMenuTest, PicturesTextsAndGuideTextsAreFoundByNameAndKey) {
  WritePicture("data/ui/videofail.jpg", 8, 8);  // a PNG under the JPEG name: the loader reads the content
  WritePicture("data/ui/crossout0.png", 16, 8);
  WritePicture("data/mainmenu/filmgrain.png", 8, 8);
  WriteText("data/Text/ui.txt", L"gamepaused=Game^paused\n");
  WriteText("data/ce/guide/text.txt", L"guide=The^guide\n");
  LoadMenu();

  EXPECT_STREQ(menu.GetUIText().Get(L"gamepaused"), L"Game\npaused");
  EXPECT_STREQ(menu.GetGuideText().Get(L"guide"), L"The\nguide");

  // Loaded under the spelling of the table, found under any.
  cTexture* crossout = FindTexture(L"data/ui/CROSSOUT0.png");
  ASSERT_NE(crossout, GetNullTexture());
  EXPECT_EQ(crossout->GetWidth(), 16);
  EXPECT_EQ(crossout->GetDesc(0)->format, plat::FMT_A8R8G8B8);
  cTexture* videoFail = FindTexture(L"data/ui/videofail.jpg");
  ASSERT_NE(videoFail, GetNullTexture());
  EXPECT_EQ(videoFail->GetDesc(0)->format, plat::FMT_R5G6B5);
  // The main screen's own pictures are decoded while loading; the game's
  // interface, never shown here, only when first shown.
  EXPECT_FALSE(FindTexture(L"data/mainmenu/filmgrain.png")->IsDecodePending());
  EXPECT_TRUE(crossout->IsDecodePending());
  EXPECT_TRUE(videoFail->IsDecodePending());
  EXPECT_EQ(FindTexture(L"data/mainmenu/vane_back.jpg"), GetNullTexture());  // missing: the null texture
  EXPECT_EQ(menu.GetPreloadTextures().Find(L"data/ui/crossout0.png"), crossout);
}

TEST_F(MainMenuTest, FilmGrainFollowsTheOptionEveryFrame) {
  WritePicture("data/mainmenu/filmgrain.png", 8, 8);
  LoadMenu();
  ASSERT_NE(gui->GetMenu(MENU_FILM_GRAIN), nullptr);
  iGUIComponent* grain = gui->GetMenu(MENU_FILM_GRAIN)->GetComponent(0);
  ASSERT_NE(grain, nullptr);
  // The picture repeats over the overlay: 1400 by 810 design pixels of an 8 by 8 picture.
  Vec2 uv;
  grain->GetTexCoord(2, &uv);
  EXPECT_NEAR(uv.x, 1400.0f / 8.0f, 1e-2f);
  EXPECT_NEAR(uv.y, 810.0f / 8.0f, 1e-2f);

  gui->CreateMenu(990001);
  gui->ShowMenu(990001);
  menu.Update();
  EXPECT_FALSE(gui->IsMenuShown(MENU_FILM_GRAIN));

  cGameSettings::GetInstance().filmgrain = true;
  menu.Update();
  ASSERT_TRUE(gui->IsMenuShown(MENU_FILM_GRAIN));
  EXPECT_TRUE(gui->HasAlwaysInput(MENU_FILM_GRAIN));
  EXPECT_TRUE(gui->PassesInputThrough(MENU_FILM_GRAIN));
  gui->HideMenu(990001);
  gui->ShowMenu(990001);  // now above the grain
  menu.Update();
  EXPECT_EQ(gui->GetTopMenu(), gui->GetMenu(MENU_FILM_GRAIN));

  cGameSettings::GetInstance().filmgrain = false;
  menu.Update();
  EXPECT_FALSE(gui->IsMenuShown(MENU_FILM_GRAIN));
}

class MainMenuActivateTest : public MainMenuTest {
 protected:
  void ActivateWithPlayer(const wchar_t* name) {
    cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
    profiles.Clear();
    profiles.SetFolder(folder.WPath().c_str());
    profiles.CreateProfile(name);
    LoadMenu();
    for (int flag : {MENU_FLAG_FOUND_EFFECT, MENU_FLAG_HO_FIND}) gui->ShowMenu(flag);
    DeliveredEvents().clear();
    cCartridgeManager::GetInstance().Activate(CART_MAIN_MENU);
  }
  void TearDown() override {
    cPlayerProfileDB::GetInstance().Clear();
    MainMenuTest::TearDown();
  }
};

TEST_F(MainMenuActivateTest, ActivationPlaysTheMenuMoodAndSavesTheShownMenus) {
  ActivateWithPlayer(L"Ann");
  EXPECT_EQ(menu.HoveredMainButton(), -1);
  EXPECT_FALSE(menu.AreBonusLightsOn());  // lit only in the bonus chapter
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_FOUND_EFFECT));
  EXPECT_TRUE(gui->IsMenuShown(MENU_FLAG_HO_FIND));

  // The main theme six times, with the menu's settings.
  const cSoundMood* mood = cSoundEngine::GetInstance().GetPlayingMood();
  if (mood == nullptr) mood = cSoundEngine::GetInstance().GetWaitingMood();
  ASSERT_NE(mood, nullptr);
  for (int track : mood->tracks) EXPECT_EQ(track, SND_TRACK_MAIN_THEME);
  EXPECT_EQ(mood->ambience, -1);
  EXPECT_EQ(mood->intro, -1);
  EXPECT_EQ(mood->settings, cSoundEngine::FindMoodSettings(SND_MOOD_SETTINGS_MENU));

  // The shown menus come back from the front end's snapshot.
  gui->HideAllMenus();
  gui->RestoreShownMenus(SNAPSHOT_FRONT_END_MENUS, false);
  EXPECT_TRUE(gui->IsMenuShown(MENU_FLAG_HO_FIND));
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_FOUND_EFFECT));

  // The cursor turns opaque, the welcome line is written; a named player is
  // not asked for a name.
  std::vector<std::pair<int, int>> posted;
  for (const Delivered& e : DeliveredEvents()) {
    if (e.id == EV_RESTORE_CURSOR_OPACITY || e.id == EV_UPDATE_WELCOME_TEXT || e.id == EV_OPEN_NEW_PLAYER) posted.emplace_back(e.id, e.desc);
  }
  const std::vector<std::pair<int, int>> expected = {{EV_RESTORE_CURSOR_OPACITY, 0}, {EV_UPDATE_WELCOME_TEXT, -1}};
  EXPECT_EQ(posted, expected);
}

TEST_F(MainMenuActivateTest, ThePlaceholderPlayerIsAskedForANameOnActivation) {
  ActivateWithPlayer(cPlayerProfile::kDefaultName);
  EXPECT_EQ(Count(EV_OPEN_NEW_PLAYER), 1);
}

}  // namespace

// The main loop waits while the main menu loads: each progress step moves the
// loading screen's fades and animations on by itself, and the empty bar
// stays faint under the filling.
TEST_F(MainMenuTest, EachProgressStepMovesTheLoadingScreenOn) {
  WritePicture("data/branding/loading.png", 64, 8);
  cIRCartridge loading;
  {
    testsupport::LogCapture quiet;  // most of its pictures are missing here
    cCartridgeManager::GetInstance().Add(&loading, CART_IR);
  }
  cCartridgeManager::GetInstance().Activate(CART_IR);
  iGUIComponent* empty = gui->GetMenu(MENU_LOADING)->GetComponent(9998);
  ASSERT_NE(empty, nullptr);
  loading.OnEvent(EV_START_LOADING_SCREEN, nullptr, -1);  // the empty bar fades in over 3 s
  for (int step = 0; step < 90; ++step) {
    clock.Tick();  // the time a step takes; no frame of the main loop runs
    loading.OnEvent(EV_LOADING_PROGRESS, nullptr, step);
  }
  EXPECT_NEAR(empty->GetAlpha(), 0.5f, 0.05f);  // half of the 3 s fade
  EXPECT_NEAR(empty->GetEffectiveAlpha(), 0.4f * empty->GetAlpha(), 1e-4f);
  cCartridgeManager::GetInstance().Remove(CART_IR);
}

namespace {

// A clock on which every reading takes longer than a frame of 60 a second.
class cSlowReadClock : public plat::iClock {
 public:
  int64_t Counter() override { return now += 25 * kPerMs; }
  int64_t Frequency() override { return 1000 * kPerMs; }
  void Sleep(int milliseconds) override { now += milliseconds * kPerMs; }
  int64_t WallSeconds() override { return 0; }

 private:
  static constexpr int64_t kPerMs = 1000000;
  int64_t now = 0;
};

}  // namespace

// However long the pieces of loading take, the loading screen hears each
// step once, in order, and draws a frame on each: no more.
TEST_F(MainMenuTest, ASlowLoadStillPostsEachStepOnce) {
  std::wstring records;
  for (int n : {10000, 10001, 10002}) {
    const std::wstring id = std::to_wstring(n);
    records += L"<recording><soundfileindex>" + id + L"</soundfileindex><soundfilepath>data/audio/" + id +
               L".ogg</soundfilepath><titleID>t</titleID><fullTextID>x</fullTextID></recording>";
  }
  WriteFile("data/scripts/rec.xml", plat::ToUtf8(L"<?xml version=\"1.0\"?><rec>" + records + L"</rec>"));
  cIRCartridge loading;
  {
    testsupport::LogCapture quiet;  // its pictures are missing here
    cCartridgeManager::GetInstance().Add(&loading, CART_IR);
  }
  cCartridgeManager::GetInstance().Activate(CART_IR);
  cSlowReadClock slow;
  plat::SetClock(&slow);
  LoadMenu();
  plat::SetClock(&clock);
  std::vector<int> expected(cMainMenuCartridge::kLastLoadingStep + 1);
  for (int i = 0; i <= cMainMenuCartridge::kLastLoadingStep; ++i) expected[size_t(i)] = i;
  EXPECT_EQ(ProgressSteps(), expected);
  EXPECT_EQ(loading.GetProgressFrames(), cMainMenuCartridge::kLastLoadingStep + 1);
  cCartridgeManager::GetInstance().Remove(CART_IR);
}
