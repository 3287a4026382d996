#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cTimer.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"
#include "platform/sound/Sound.h"
#include "platform/system/Clock.h"
#include "platform/system/Text.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

// The sound tests run frame by frame on the headless backend: each frame the
// virtual clock moves 1/60 s, the mix is pulled for exactly that time (735
// frames), and the engine, the players and the event queue do their pass, so
// that "the sound ended" happens at a known frame.
class SoundFixture : public ::testing::Test {
 public:
  struct Heard {
    int id;
    int extraDesc;
  };
  static std::vector<Heard>& HeardEvents() {
    static std::vector<Heard> heard;
    return heard;
  }

 protected:
  static constexpr size_t kFramesPerTick = 735;

  static void Listen(int id, void* extraData, int extraDesc) {
    HeardEvents().push_back({id, extraDesc});
    if (id >= 104000 && id <= 104013) cSoundEngine::GetInstance().OnEvent(id, extraData, extraDesc);
  }

  void SetUp() override {
    REQUIRE_TOOL("sox");
    plat::SetClock(&clock);
    cTimer::ResyncAll();
    savedLog = cLog::GetInstance().GetPath();
    cLog::GetInstance().SetPath(folder.WFile("log.txt").c_str());
    events().Clear();
    events().AddListener(Listen);
    HeardEvents().clear();
  }

  void TearDown() override {
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    plat::sound::SimulateNoDevice(false);
    events().RemoveListener(Listen);
    events().Clear();
    cLog::GetInstance().SetPath(savedLog.c_str());
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
  }

  static cEventManager& events() { return cEventManager::GetInstance(); }

  // A tone made by sox, as a wide path the program loads.
  std::wstring Tone(const std::string& name, double seconds, int rate = 44100, double frequency = 440.0) {
    auto found = tones.find(name);
    if (found != tones.end()) return found->second;
    const std::string path = testsupport::MakeTone(folder.Path(), name, seconds, rate, 1, 0.5, frequency);
    EXPECT_FALSE(path.empty()) << "sox could not make " << name;
    return tones[name] = plat::FromUtf8(path);
  }

  // One frame of the program: time, sound output, engine, players, events.
  void Frame() {
    clock.Tick();
    std::vector<int16_t> mix(2 * kFramesPerTick);
    plat::sound::MixFrames(mix.data(), kFramesPerTick);
    lastPeak = 0;
    for (int16_t v : mix) lastPeak = std::max(lastPeak, std::abs(static_cast<int>(v)));
    cSoundEngine::GetInstance().Update();
    iSoundPlayer::UpdateAll(&events());
    events().Update();
    events().ClearFrameLog();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Ids of the records whose channel is sounding now.
  static std::set<int> Sounding() {
    std::set<int> ids;
    for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
      if (record.channel >= 0 && plat::sound::IsPlaying(record.channel) && !record.paused) ids.insert(record.id);
    }
    return ids;
  }
  static const cFMODPlayer::SoundRecord* Record(int id) {
    for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
      if (record.id == id) return &record;
    }
    return nullptr;
  }
  static int ChannelVolume(int id) {
    const cFMODPlayer::SoundRecord* record = Record(id);
    return record != nullptr && record->channel >= 0 ? plat::sound::GetVolume(record->channel) : -1;
  }
  static int CountHeard(int eventId, int extraDesc) {
    int count = 0;
    for (const Heard& h : HeardEvents()) count += (h.id == eventId && h.extraDesc == extraDesc) ? 1 : 0;
    return count;
  }
  std::string LogText() const { return testsupport::ReadFileBytes(folder.File("log.txt")); }

  plat::cVirtualClock clock;
  testsupport::TempFolder folder;
  std::map<std::string, std::wstring> tones;
  std::wstring savedLog;
  int lastPeak = 0;
};

// The tests that go through the sound engine: it is started on the device.
class SoundEngineFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    if (IsSkipped()) return;
    engine().Init(1);
    ASSERT_TRUE(engine().HasEngine());
  }
  static cSoundEngine& engine() { return cSoundEngine::GetInstance(); }
};
