#include "engine/sound/cSoundPrefetch.h"

#include <string>
#include <vector>

#include "tests/engine/sound/SoundFixture.h"

namespace {

class SoundPrefetchTest : public SoundEngineFixture {
 protected:
  struct cLoad {
    std::wstring path;
    int id;
    bool strictId;
    bool stream;
  };

  // Streams and samples, a damaged file (its stream fails, then its
  // sample), a missing one, a file loaded twice under two ids, an id
  // loaded twice strictly, one the list skips and one it does not hold.
  std::vector<cLoad> Loads() {
    testsupport::WriteFileBytes(folder.File("damaged.ogg"), "OggS garbage");
    const std::wstring music = Tone("music.ogg", 1.5), click = Tone("click.ogg", 0.1, 22050);
    return {{music, 1, true, true},
            {click, 2, true, false},
            {folder.WFile("damaged.ogg"), 3, true, true},
            {folder.WFile("missing.ogg"), 4, true, false},
            {click, 5, false, false},
            {Tone("voice.ogg", 0.4), 1, true, true},
            {Tone("skipped.ogg", 0.2), 6, true, false},
            {Tone("late.ogg", 0.3), 7, true, true},
            {Tone("unlisted.ogg", 0.2), 8, true, false}};
  }

  // The records, one line each, and the log.
  std::string Outcome() const {
    std::string out;
    for (const cFMODPlayer::SoundRecord& r : cFMODPlayer::SharedRecords()) {
      out += std::to_string(r.id) + " " + plat::ToUtf8(r.path) + " " + std::to_string(r.IsStream()) + " " +
             std::to_string(r.Length()) + " " + std::to_string(r.LengthMs()) + " " + std::to_string(r.defaultFrequency) +
             " " + std::to_string(r.sample != nullptr ? plat::sound::SampleLength(r.sample) : 0) + "\n";
    }
    return out + LogText().substr(logStart);
  }

  void Restart() {
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    engine().Init(1);
    logStart = LogText().size();
  }

  size_t logStart = 0;
};

// Loading through the prefetch makes the records and the log lines of
// loading one by one, with one worker or several.
TEST_F(SoundPrefetchTest, MakesWhatLoadingOneByOneMakes) {
  const std::vector<cLoad> loads = Loads();
  logStart = LogText().size();
  for (const cLoad& l : loads) {
    if (l.id != 6) engine().LoadSound(l.path.c_str(), l.id, l.strictId, l.stream);
  }
  const std::string plain = Outcome();
  EXPECT_NE(plain.find("damaged.ogg"), std::string::npos);
  EXPECT_NE(plain.find("missing.ogg"), std::string::npos);
  for (int workers : {1, 3}) {
    Restart();
    {
      std::vector<cSoundPrefetch::cRequest> requests;
      for (const cLoad& l : loads) {
        if (l.id != 8) requests.push_back({l.path, l.stream});
      }
      requests.insert(requests.begin() + 1, {loads[0].path, false});  // asked as a sample: never taken
      cSoundPrefetch ahead(requests, workers);
      for (const cLoad& l : loads) {
        if (l.id != 6) ahead.LoadInto(l.path.c_str(), l.id, l.strictId, l.stream);
      }
    }  // what was not taken is dropped
    EXPECT_EQ(Outcome(), plain) << workers << " workers";
  }
  // And the streams play.
  engine().PlaySound(7, 1.0f, 0.0f, 0.0f, 0, false);
  Frames(3);
  EXPECT_GT(lastPeak, 0);
}

}  // namespace
