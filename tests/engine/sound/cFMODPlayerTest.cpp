#include "engine/sound/cFMODPlayer.h"

#include <cstdlib>

#include "engine/core/cPAKFileManager.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

#include "tests/engine/sound/SoundFixture.h"

namespace {

constexpr int kEnd = 500001;
constexpr int kFadeEnd = 500002;

class FMODPlayerTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(plat::sound::Init(plat::sound::kMixRate, plat::sound::kChannels, 0));
    effects = std::make_unique<cFMODPlayer>();
    music = std::make_unique<cFMODPlayer>();
  }
  void TearDown() override {
    effects.reset();
    music.reset();
    SoundFixture::TearDown();
  }
  // One frame with only the players and the queue.
  void PlayerFrame() {
    clock.Tick();
    std::vector<int16_t> mix(2 * kFramesPerTick);
    plat::sound::MixFrames(mix.data(), kFramesPerTick);
    iSoundPlayer::UpdateAll(&events());
    events().Update();
  }
  std::unique_ptr<cFMODPlayer> effects;
  std::unique_ptr<cFMODPlayer> music;
};

TEST_F(FMODPlayerTest, LoadsShareOneRecordListAndReuseRecordsByPath) {
  const std::wstring tone = Tone("a.ogg", 0.3);
  std::wstring upper = tone;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  EXPECT_TRUE(effects->LoadSample(1, tone.c_str(), false));
  // The same file under another id, compared without regard to case: reused.
  EXPECT_TRUE(music->LoadSample(2, upper.c_str(), false));
  EXPECT_TRUE(effects->IsLoaded(1));
  EXPECT_FALSE(effects->IsLoaded(2));
  EXPECT_EQ(effects->GetCount(), 1);
  EXPECT_EQ(music->GetCount(), 1);
  // Strict: an id already loaded fails even for another path.
  EXPECT_FALSE(effects->LoadStream(1, Tone("b.ogg", 0.3).c_str(), true));
  EXPECT_TRUE(effects->LoadStream(3, Tone("b.ogg", 0.3).c_str(), true));
  EXPECT_TRUE(Record(3)->IsStream());
  EXPECT_FALSE(effects->LoadSample(4, nullptr, false));
  EXPECT_FALSE(effects->LoadStream(5, folder.WFile("missing.ogg").c_str(), false));
  EXPECT_EQ(effects->GetCount(), 2);

  // Unload marks; a load of the same path before the next pass reuses it.
  effects->Unload(1);
  EXPECT_TRUE(effects->IsLoaded(1));
  EXPECT_TRUE(music->LoadSample(7, tone.c_str(), false));
  PlayerFrame();
  PlayerFrame();
  EXPECT_TRUE(effects->IsLoaded(1));
  effects->Unload(3);
  PlayerFrame();
  PlayerFrame();
  EXPECT_FALSE(effects->IsLoaded(3));
  // A sound loaded through one player plays through another.
  music->Play(1, 1.0f, -1, true, false, 0.0f);
  EXPECT_EQ(Sounding(), std::set<int>{1});
}

// Another file loaded under an id already there makes a second record; the
// first one answers for the id, however the list changes around it.
TEST_F(FMODPlayerTest, AnIdLoadedTwiceAnswersWithItsFirstRecordAsTheListChanges) {
  ASSERT_TRUE(effects->LoadSample(5, Tone("a.ogg", 1.0).c_str(), false));
  ASSERT_TRUE(effects->LoadSample(5, Tone("b.ogg", 1.0).c_str(), false));
  ASSERT_EQ(effects->GetCount(), 2);
  const cFMODPlayer::SoundRecord& first = cFMODPlayer::SharedRecords().front();
  const cFMODPlayer::SoundRecord& second = cFMODPlayer::SharedRecords().back();
  effects->Play(5, 1.0f, -1, true, true, 0.0f);
  EXPECT_GE(first.channel, 0);
  EXPECT_LT(second.channel, 0);

  ASSERT_TRUE(music->LoadSample(6, Tone("c.ogg", 1.0).c_str(), false));
  EXPECT_TRUE(music->IsLoaded(6));
  music->Unload(6);
  PlayerFrame();
  PlayerFrame();
  EXPECT_FALSE(music->IsLoaded(6));
  music->SetVolume(5, 0.5f);
  EXPECT_EQ(plat::sound::GetVolume(first.channel), cFMODPlayer::ToFmodVolume(0.5f));

  // Both go with the unload; a fresh load of the id is found.
  effects->Unload(5);
  PlayerFrame();
  PlayerFrame();
  EXPECT_FALSE(effects->IsLoaded(5));
  ASSERT_TRUE(effects->LoadSample(5, Tone("b.ogg", 1.0).c_str(), true));
  music->Play(5, 0.25f, -1, true, true, 0.0f);
  EXPECT_EQ(Sounding(), std::set<int>{5});
  EXPECT_EQ(ChannelVolume(5), cFMODPlayer::ToFmodVolume(0.25f));
}

// A sound that cannot be loaded, as a stream or as a sample, is named once.
TEST_F(FMODPlayerTest, ASoundThatFailsToLoadIsNamedOnce) {
  testsupport::WriteFileBytes(folder.File("noise.ogg"), std::string(300, 'x'));
  EXPECT_FALSE(effects->LoadStream(1, folder.WFile("noise.ogg").c_str(), false));
  const std::string named = "--->Data file: " + folder.File("noise.ogg");
  const size_t at = LogText().find(named);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(LogText().find(named, at + 1), std::string::npos);
}

// A sound that loads but cannot start is named once, however often a room
// asks for it: a sample whose headers read but whose decoder fails at its
// first play, and a stream cut after its first page, which opens its
// decoder only then.
TEST_F(FMODPlayerTest, ASoundThatCannotStartIsNamedOnce) {
  const char* source = std::getenv("SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "SOURCE_DIR (set by ctest) names the fixture's folder";
  const std::string badSetup = std::string(source) + "/tests/platform/sound/bad-setup.ogg";
  const std::string cut = folder.File("cut.ogg");
  testsupport::WriteFileBytes(cut, testsupport::ReadFileBytes(plat::ToUtf8(Tone("whole.ogg", 0.5))).substr(0, 200));
  struct Case {
    std::string path;
    bool stream;
  };
  int id = 0;
  for (const Case& c : {Case{badSetup, false}, Case{cut, true}}) {
    ++id;
    const std::wstring path = plat::FromUtf8(c.path);
    ASSERT_TRUE(c.stream ? effects->LoadStream(id, path.c_str(), true) : effects->LoadSample(id, path.c_str(), true));
    EXPECT_EQ(Record(id)->IsStream(), c.stream);
    for (int frame = 0; frame < 30; ++frame) {
      effects->Play(id, 1.0f, -1, true, false, 0.0f);
      PlayerFrame();
    }
    const std::string named = "--->Data file: " + c.path;
    const size_t at = LogText().find(named);
    ASSERT_NE(at, std::string::npos) << c.path;
    EXPECT_EQ(LogText().find(named, at + 1), std::string::npos) << c.path;
    EXPECT_TRUE(Sounding().empty()) << c.path;
    EXPECT_EQ(Record(id)->LengthMs(), 0u);
  }
}

// A stream shorter than a second still gets its position rate.
TEST_F(FMODPlayerTest, ShortStreamsGetTheirPositionRate) {
  ASSERT_TRUE(effects->LoadStream(1, Tone("short.ogg", 0.5, 22050).c_str(), true));
  const cFMODPlayer::SoundRecord* record = Record(1);
  EXPECT_EQ(record->LengthMs(), 500u);
  EXPECT_EQ(record->Length(), 11025u);
  EXPECT_EQ(record->PositionRate(), 22050u);
  ASSERT_TRUE(effects->LoadSample(2, Tone("sample.ogg", 0.5, 22050).c_str(), true));
  EXPECT_EQ(Record(2)->defaultFrequency, 22050);
  EXPECT_EQ(Record(2)->PositionRate(), 0u);
}

TEST_F(FMODPlayerTest, EndEventOnceWithTheIdAndTheSlotFreedAtTheNextPass) {
  ASSERT_TRUE(effects->LoadSample(1, Tone("tick.ogg", 0.1).c_str(), true));
  ASSERT_TRUE(effects->LoadStream(2, Tone("tock.ogg", 0.1, 22050).c_str(), true));
  effects->Play(1, 1.0f, kEnd, true, false, 0.0f);
  effects->Play(2, 1.0f, kEnd, true, false, 0.0f);
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 2);
  for (int i = 0; i < 5; ++i) PlayerFrame();  // 4410 of 4410 frames mixed after the sixth
  EXPECT_EQ(CountHeard(kEnd, 1), 0);
  PlayerFrame();
  PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 1), 1);
  EXPECT_EQ(CountHeard(kEnd, 2), 1);
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);
  for (int i = 0; i < 10; ++i) PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 1), 1);

  // Stopping posts nothing.
  effects->Play(1, 1.0f, kEnd, true, false, 0.0f);
  effects->Stop(1);
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);
  for (int i = 0; i < 10; ++i) PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 1), 1);
}

// Sounds ending in one pass post their end events in the order they were
// loaded, whatever channels they got; a sound started later on a freed
// channel is followed as well.
TEST_F(FMODPlayerTest, EndEventsComeInTheOrderOfLoadingNotOfChannels) {
  const std::wstring tone = Tone("tick.ogg", 0.1);
  for (int id = 1; id <= 4; ++id) ASSERT_TRUE(effects->LoadSample(id, tone.c_str(), true));
  for (int id : {3, 1, 2}) effects->Play(id, 1.0f, kEnd, true, false, 0.0f);
  for (int i = 0; i < 8; ++i) PlayerFrame();
  std::vector<int> ended;
  for (const Heard& h : HeardEvents()) {
    if (h.id == kEnd) ended.push_back(h.extraDesc);
  }
  EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);

  effects->Play(4, 1.0f, kEnd, true, false, 0.0f);
  for (int i = 0; i < 8; ++i) PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 4), 1);
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);
}

// What a handler of an end event does to the channels counts in the same
// pass: a later sound it stops posts no end of its own, and one it starts
// further on is stepped too (its fade of 0 seconds ends in that pass).
cFMODPlayer* g_handlerPlayer = nullptr;
void StopTwoStartThree(int id, void*, int extraDesc) {
  if (id != kEnd || extraDesc != 1) return;
  g_handlerPlayer->Stop(2);
  g_handlerPlayer->Play(3, 0.5f, -1, true, false, 0.0f);
  g_handlerPlayer->Fade(3, 0.5f, 1.0f, 0.0f, kFadeEnd);
}

TEST_F(FMODPlayerTest, AnEndHandlersStopsAndStartsCountInTheSamePass) {
  ASSERT_TRUE(effects->LoadSample(1, Tone("tick.ogg", 0.1).c_str(), true));
  ASSERT_TRUE(effects->LoadSample(2, Tone("tock.ogg", 0.1).c_str(), true));
  ASSERT_TRUE(effects->LoadSample(3, Tone("long.ogg", 3.0).c_str(), true));
  g_handlerPlayer = effects.get();
  events().AddListener(StopTwoStartThree);
  effects->Play(1, 1.0f, kEnd, true, false, 0.0f);
  effects->Play(2, 1.0f, kEnd, true, false, 0.0f);
  for (int i = 0; i < 20 && CountHeard(kEnd, 1) == 0; ++i) PlayerFrame();
  events().RemoveListener(StopTwoStartThree);
  EXPECT_EQ(CountHeard(kEnd, 1), 1);
  EXPECT_EQ(CountHeard(kFadeEnd, 3), 1);
  EXPECT_EQ(ChannelVolume(3), 255);
  for (int i = 0; i < 5; ++i) PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 2), 0);
  EXPECT_EQ(CountHeard(kFadeEnd, 3), 1);
  EXPECT_EQ(Sounding(), std::set<int>{3});
}

TEST_F(FMODPlayerTest, TheThirtyThirdSoundIsNotPlayedAndUnloadingGivesSlotsBack) {
  const std::wstring tone = Tone("loop.ogg", 0.2);
  for (int id = 1; id <= 33; ++id) ASSERT_TRUE(effects->LoadSample(id, tone.c_str(), true));
  for (int id = 1; id <= 33; ++id) effects->Play(id, 1.0f, -1, true, true, 0.0f);
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 32);
  EXPECT_EQ(Record(33)->channel, -1);
  EXPECT_NE(LogText().find("Error in file"), std::string::npos);

  // Sounds unloaded while they play give their slots back when freed.
  for (int id = 1; id <= 32; ++id) effects->Unload(id);
  PlayerFrame();
  PlayerFrame();
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);
  effects->Play(33, 1.0f, -1, true, false, 0.0f);
  EXPECT_EQ(Sounding(), std::set<int>{33});
  effects->UnloadAll();
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);
  EXPECT_EQ(music->GetCount(), 0);
}

TEST_F(FMODPlayerTest, FadesStepWithThePassAndPostTheirEvent) {
  ASSERT_TRUE(effects->LoadSample(1, Tone("long.ogg", 3.0).c_str(), true));
  effects->Play(1, 0.5f, -1, true, false, 0.0f);
  EXPECT_EQ(ChannelVolume(1), 127);
  // A fade of 0 seconds ends at the first pass, at its target, with its event.
  effects->Fade(1, 0.5f, 1.0f, 0.0f, kFadeEnd);
  PlayerFrame();
  PlayerFrame();
  EXPECT_EQ(ChannelVolume(1), 255);
  EXPECT_EQ(CountHeard(kFadeEnd, 1), 1);
  EXPECT_FALSE(Record(1)->fading);

  // A negative start is the channel's present volume.
  plat::sound::SetVolume(Record(1)->channel, 128);
  effects->Fade(1, -1.0f, 0.0f, 1.0f, kFadeEnd);
  EXPECT_FLOAT_EQ(Record(1)->fadeFrom, 128.0f / 255.0f);
  PlayerFrame();
  PlayerFrame();
  PlayerFrame();
  const int early = ChannelVolume(1);
  EXPECT_LT(early, 128);
  EXPECT_GT(early, 100);
  for (int i = 0; i < 27; ++i) PlayerFrame();  // half way
  EXPECT_NEAR(ChannelVolume(1), 64, 4);
  for (int i = 0; i < 31; ++i) PlayerFrame();
  EXPECT_EQ(ChannelVolume(1), 0);
  EXPECT_EQ(CountHeard(kFadeEnd, 1), 2);

  // The master volume scales the player's own sounds.
  effects->Play(1, 0.8f, -1, true, false, 0.0f);
  effects->SetMasterVolume(0.5f);
  EXPECT_EQ(ChannelVolume(1), 102);
  music->SetMasterVolume(0.1f);
  EXPECT_EQ(ChannelVolume(1), 102);
}

TEST_F(FMODPlayerTest, PauseSuspendRestoreAndStartPositions) {
  const std::wstring tone = Tone("three.ogg", 3.0, 22050);
  ASSERT_TRUE(effects->LoadSample(1, tone.c_str(), true));
  ASSERT_TRUE(effects->LoadStream(2, Tone("three2.ogg", 3.0, 22050).c_str(), true));
  effects->Play(1, 1.0f, kEnd, true, false, 0.0f);
  effects->Play(2, 1.0f, kEnd, true, false, 0.0f);
  effects->Pause(1);
  effects->SuspendAll();
  EXPECT_TRUE(Sounding().empty());
  for (int i = 0; i < 300; ++i) PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 1) + CountHeard(kEnd, 2), 0);
  // The sound the game had paused stays paused; the other plays on.
  effects->RestoreAll();
  EXPECT_EQ(Sounding(), std::set<int>{2});
  effects->Resume(1);
  EXPECT_EQ(Sounding(), (std::set<int>{1, 2}));
  effects->Suspend(1);
  effects->Restore(1);
  EXPECT_EQ(Sounding(), (std::set<int>{1, 2}));

  // Starting 2.5 s into a 3 s sample (22050 Hz) and stream: 0.5 s are left.
  effects->Play(1, 1.0f, kEnd, true, false, 2.5f);
  effects->Play(2, 1.0f, kEnd, true, false, 2.5f);
  for (int i = 0; i < 29; ++i) PlayerFrame();
  EXPECT_EQ(Sounding(), (std::set<int>{1, 2}));
  PlayerFrame();
  PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 1), 1);
  EXPECT_EQ(CountHeard(kEnd, 2), 1);
  EXPECT_EQ(cFMODPlayer::ToFmodVolume(1.5f), 255);
  EXPECT_EQ(cFMODPlayer::ToFmodVolume(-0.5f), 0);
  EXPECT_EQ(cFMODPlayer::ToFmodVolume(0.999f), 254);
}

// With an archive selected, sounds come from its entry of the same file
// name, whatever folder the path names; a stream reads its private copy.
TEST_F(FMODPlayerTest, SoundsComeFromTheSelectedArchive) {
  ASSERT_TRUE(plat::CreateFolder(folder.WFile("packed")));
  const std::wstring tone = Tone("packed/tone.ogg", 0.25);
  const std::string pak = folder.File("sounds.pak");
  ASSERT_TRUE(cPAKFile().Create(folder.File("packed").c_str(), pak.c_str()));
  ASSERT_TRUE(plat::DeleteFile(tone));
  cPAKFileManager& archives = cPAKFileManager::GetInstance();
  archives.Add(plat::FromUtf8(pak).c_str());
  archives.Select(plat::FromUtf8(pak).c_str(), false);

  EXPECT_TRUE(effects->LoadStream(1, L"data\\sfx\\tone.ogg", true));
  EXPECT_TRUE(effects->LoadSample(2, L"data/other/tone.ogg", true));
  EXPECT_FALSE(effects->LoadStream(3, L"data/sfx/missing.ogg", true));
  archives.Select(nullptr, false);
  archives.Remove(plat::FromUtf8(pak).c_str());

  ASSERT_TRUE(Record(1) && Record(1)->IsStream());
  EXPECT_EQ(Record(1)->memoryCopySize, Record(1)->memoryCopy.size());
  EXPECT_GT(Record(1)->memoryCopySize, 0u);
  EXPECT_EQ(Record(1)->LengthMs(), 250u);
  ASSERT_NE(Record(2), nullptr);
  EXPECT_EQ(Record(2)->defaultFrequency, 44100);
  effects->Play(1, 1.0f, kEnd, true, false, 0.0f);
  effects->Play(2, 1.0f, kEnd, true, false, 0.0f);
  for (int i = 0; i < 17; ++i) PlayerFrame();
  EXPECT_EQ(CountHeard(kEnd, 1), 1);
  EXPECT_EQ(CountHeard(kEnd, 2), 1);
}

}  // namespace
