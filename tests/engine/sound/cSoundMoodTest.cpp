/*
 * Drives the sound engine's moods frame by frame over short generated tones and checks what can be
 * heard. The fixture first writes three settings records and loads every sound, since moods refer
 * to both by id. Each case then queues or plays a mood, lets time pass, and compares the sounding
 * ids, channel volumes, counted events and the playing or waiting mood. Waits are chosen to fall
 * just before and just after a delay or fade should end, so changing a duration in the setup
 * shifts the expectations in the cases.
 */
#include "engine/sound/cSoundMood.h"

#include "tests/engine/sound/SoundFixture.h"

namespace {

constexpr int kAmbience = 105100;
constexpr int kOtherAmbience = 105101;
constexpr int kIntro = 105110;

class SoundMoodTest : public SoundEngineFixture {
 protected:
  void SetUp() override {
    SoundEngineFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the engine is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The records the main menu makes.
    cSoundMoodSettings* scene = cSoundEngine::GetOrAddMoodSettings(SND_MOOD_SETTINGS_SCENE);
    *scene = cSoundMoodSettings{};
    scene->id = SND_MOOD_SETTINGS_SCENE;
    scene->startDelay = 1.0f;
    scene->trackGap = 5.0f;
    scene->stopFade = 0.4f;
    scene->ambienceFade = 0.5f;
    for (float& f : scene->fadeIns) f = 0.5f;
    cSoundMoodSettings* menu = cSoundEngine::GetOrAddMoodSettings(SND_MOOD_SETTINGS_MENU);
    *menu = cSoundMoodSettings{};
    menu->id = SND_MOOD_SETTINGS_MENU;
    menu->stopFade = 0.25f;
    menu->ambienceFade = 0.5f;
    cSoundMoodSettings* finale = cSoundEngine::GetOrAddMoodSettings(SND_MOOD_SETTINGS_FINALE);
    *finale = cSoundMoodSettings{};
    finale->id = SND_MOOD_SETTINGS_FINALE;
    finale->stopFade = 2.0f;
    finale->ambienceVolume = 0.5f;
    finale->ambienceFade = 0.1f;
    for (float& f : finale->fadeIns) f = 0.5f;

    // Six half-second tracks, each with its own pitch: % and * bind left to right, so 105051 gives
    // 51 * 50 + 200 = 2750 and 105056 gives 3000.
    for (int id = 105051; id <= 105056; ++id) {
      const std::string name = "track" + std::to_string(id) + ".ogg";
      ASSERT_TRUE(engine().LoadSound(Tone(name, 0.5, 44100, 200.0 + id % 100 * 50).c_str(), id, true, true));
    }
    ASSERT_TRUE(engine().LoadSound(Tone("amb.ogg", 1.0).c_str(), kAmbience, true, true));
    ASSERT_TRUE(engine().LoadSound(Tone("amb2.ogg", 1.0, 44100, 300.0).c_str(), kOtherAmbience, true, true));
    ASSERT_TRUE(engine().LoadSound(Tone("intro.ogg", 1.0, 44100, 900.0).c_str(), kIntro, true, true));
  }
  static bool IsSounding(int id) { return Sounding().count(id) > 0; }
  // Gives the lowest sounding id in the track range, or -1 when no track sounds. Ambience and
  // intro ids lie outside the range, so they count as silence here.
  static int SoundingTrack() {
    for (int id : Sounding()) {
      if (id >= 105051 && id <= 105056) return id;
    }
    return -1;
  }
  // Fills four of the six track places and leaves the last two at -1, which is why the cases using
  // it expect at most four different tracks.
  static cSoundMood SceneMood(int ambience = kAmbience, int settings = SND_MOOD_SETTINGS_SCENE, int intro = -1) {
    return cSoundMood(105051, 105052, 105053, 105054, -1, -1, ambience, settings, intro);
  }
};

TEST_F(SoundMoodTest, SceneMoodStartsLateFadesInLeavesGapsAndNeverRepeatsAPlace) {
  engine().QueueMood(SceneMood());
  EXPECT_TRUE(IsSounding(kAmbience));
  // The scene's start delay is 1 s, so the checks at 0.95 s and 1.05 s bracket the first track's
  // start. At the second check the 0.5 s fade-in has barely begun.
  Seconds(0.95);
  EXPECT_EQ(SoundingTrack(), -1);
  Seconds(0.1);
  const int first = SoundingTrack();
  ASSERT_NE(first, -1);
  EXPECT_LT(ChannelVolume(first), 255);  // fading in

  std::vector<int> order{first};
  int silentFrames = 0;
  int longestSilence = 0;
  // A track and its gap last 0.5 + 5 = 5.5 s, so the twelve tracks after the first need about 66
  // s. The limit of 70 s at 60 frames a second leaves room for them and still ends the loop if the
  // music stops.
  for (int frame = 0; frame < 60 * 70 && order.size() < 13; ++frame) {
    const int before = SoundingTrack();
    Frame();
    const int now = SoundingTrack();
    silentFrames = now == -1 ? silentFrames + 1 : 0;
    longestSilence = std::max(longestSilence, silentFrames);
    // During a gap `before` is -1, so a track that followed itself after the silence would still
    // be recorded as a new entry, and the comparison of neighbours below would catch it.
    if (now != -1 && now != before) order.push_back(now);
  }
  // Must be fatal, because the set built from the first four entries would otherwise read past the
  // end of a short list.
  ASSERT_GE(order.size(), 12u);
  EXPECT_NEAR(longestSilence / 60.0, 5.0, 0.1);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "at " << i;
  // The first cycle plays every place once; later cycles leave out the
  // place that ended the cycle before, so no place plays twice in a row.
  EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 4).size(), 4u);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 4u);
  EXPECT_TRUE(IsSounding(kAmbience));
}

TEST_F(SoundMoodTest, MenuMoodRepeatsItsTrackWithoutAGap) {
  // With the same track in all six places, whichever place is picked next gives the same sound.
  engine().QueueMood(cSoundMood(105055, 105055, 105055, 105055, 105055, 105055, -1, SND_MOOD_SETTINGS_MENU));
  EXPECT_TRUE(IsSounding(105055));
  for (int frame = 0; frame < 180; ++frame) {
    Frame();
    ASSERT_TRUE(IsSounding(105055)) << "frame " << frame;
  }
  // 180 frames are 3 s, about six rounds of a 0.5 s track. Asking for five leaves room for the
  // last end event.
  EXPECT_GE(CountHeard(EV_MOOD_TRACK_ENDED, 105055), 5);
}

TEST_F(SoundMoodTest, PlayMoodKeepsWhatIsTheSameAndChangesTheRest) {
  engine().QueueMood(cSoundMood(105051, -1, -1, -1, -1, -1, kAmbience, SND_MOOD_SETTINGS_MENU));
  Seconds(0.6);  // ambience faded in
  const int track = SoundingTrack();
  ASSERT_EQ(track, 105051);
  EXPECT_EQ(ChannelVolume(kAmbience), 255);

  // The same mood: nothing audible changes but the ambience volume.
  engine().PlayMood(cSoundMood(105051, -1, -1, -1, -1, -1, kAmbience, SND_MOOD_SETTINGS_FINALE));
  EXPECT_EQ(SoundingTrack(), track);
  Seconds(0.2);
  // The finale's ambience volume of 0.5 gives 255 * 0.5 = 127.5, cut to 127. The 0.2 s wait
  // outlasts its 0.1 s ambience fade.
  EXPECT_EQ(ChannelVolume(kAmbience), 127);
  EXPECT_EQ(engine().GetPlayingMood()->settings->id, SND_MOOD_SETTINGS_FINALE);

  // Another ambience, the same tracks: cross-fade, music goes on, settings kept.
  engine().PlayMood(cSoundMood(105051, -1, -1, -1, -1, -1, kOtherAmbience, SND_MOOD_SETTINGS_SCENE));
  EXPECT_TRUE(IsSounding(kOtherAmbience));
  EXPECT_TRUE(IsSounding(kAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->settings->id, SND_MOOD_SETTINGS_FINALE);
  // The old loop still sounds at 0.45 s and is gone at 0.55 s, so the fade takes the 0.5 s of the
  // settings passed in, not the 0.1 s of the finale settings the mood keeps.
  Seconds(0.45);
  EXPECT_TRUE(IsSounding(kAmbience));
  Seconds(0.1);
  EXPECT_FALSE(IsSounding(kAmbience));
  EXPECT_TRUE(IsSounding(kOtherAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->ambience, kOtherAmbience);
  EXPECT_EQ(engine().GetPlayingMood()->crossFadeAmbience, -1);

  // Another track list: the track stops at once and a new one starts at once.
  Frames(1);
  // Counted after a frame has run, so that natural ends so far are included and the later
  // comparison shows only whether cutting the track off raised an end event.
  const int endedBefore = CountHeard(EV_MOOD_TRACK_ENDED, 105051);
  engine().PlayMood(cSoundMood(105052, 105053, -1, -1, -1, -1, kOtherAmbience, SND_MOOD_SETTINGS_SCENE));
  const int now = SoundingTrack();
  EXPECT_TRUE(now == 105052 || now == 105053) << now;
  EXPECT_FALSE(IsSounding(105051));
  Frames(5);
  EXPECT_EQ(CountHeard(EV_MOOD_TRACK_ENDED, 105051), endedBefore);
}

TEST_F(SoundMoodTest, AnIntroPlaysFirstAndSurvivesAMoodWithTheSameIntro) {
  engine().QueueMood(SceneMood(-1));
  engine().PlayMood(SceneMood(-1, SND_MOOD_SETTINGS_MENU, kIntro));
  EXPECT_TRUE(IsSounding(kIntro));
  EXPECT_EQ(SoundingTrack(), -1);
  Seconds(0.5);
  engine().PlayMood(cSoundMood(105056, -1, -1, -1, -1, -1, -1, SND_MOOD_SETTINGS_MENU, kIntro));
  EXPECT_TRUE(IsSounding(kIntro));
  // 1.05 s after the intro began, just past its 1 s length. Had the second mood restarted it, it
  // would be only 0.55 s in and still sounding.
  Seconds(0.55);
  // The intro ended; the new list follows without the gap of the settings (0).
  EXPECT_FALSE(IsSounding(kIntro));
  EXPECT_EQ(SoundingTrack(), 105056);
}

TEST_F(SoundMoodTest, StopMoodFadesOutThenTheQueuedMoodStarts) {
  engine().QueueMood(SceneMood());
  Seconds(1.2);
  ASSERT_NE(SoundingTrack(), -1);
  engine().StopMood();
  // Two queued moods while one plays: only the second waits.
  engine().QueueMood(cSoundMood(105055, -1, -1, -1, -1, -1, -1, SND_MOOD_SETTINGS_MENU));
  engine().QueueMood(cSoundMood(105056, -1, -1, -1, -1, -1, -1, SND_MOOD_SETTINGS_MENU));
  ASSERT_NE(engine().GetWaitingMood(), nullptr);
  EXPECT_EQ(engine().GetWaitingMood()->tracks[0], 105056);
  // 0.35 s into the scene's 0.4 s stop fade the mood is still present but marked as stopping. A
  // linear fade would leave the ambience near 255 * 0.05 / 0.4, about 32, well under the limit of
  // 64.
  Seconds(0.35);
  ASSERT_NE(engine().GetPlayingMood(), nullptr);
  EXPECT_TRUE(engine().GetPlayingMood()->stopping);
  EXPECT_LT(ChannelVolume(kAmbience), 64);
  Seconds(0.1);
  // Removed when the fade ended; the waiting mood starts in the frame after.
  EXPECT_EQ(SoundingTrack() == 105056 || engine().GetPlayingMood() == nullptr, true);
  Frames(1);
  ASSERT_NE(engine().GetPlayingMood(), nullptr);
  EXPECT_EQ(engine().GetPlayingMood()->tracks[0], 105056);
  EXPECT_EQ(engine().GetWaitingMood(), nullptr);
  // Comparing the whole set also shows that the old ambience is gone and that the replaced mood's
  // 105055 never joined in.
  EXPECT_EQ(Sounding(), std::set<int>{105056});
  EXPECT_EQ(CountHeard(EV_MOOD_STOPPED, -1), 1);

  wchar_t dump[64];
  engine().DumpPlayingMoods(dump, 64);
  EXPECT_STREQ(dump, L"0.106001;");
  engine().DumpWaitingMoods(dump, 64);
  EXPECT_STREQ(dump, L"No waiting moods");
}

// A mood naming settings that do not exist logs and works on the defaults.
TEST_F(SoundMoodTest, MissingSettingsFallBackToTheDefaults) {
  const cSoundMood mood(105051, -1, -1, -1, -1, -1, kAmbience, 999999);
  EXPECT_NE(LogText().find("--->Error in file: cSoundEngine, on line:161"), std::string::npos);
  ASSERT_NE(mood.settings, nullptr);
  EXPECT_FLOAT_EQ(mood.settings->ambienceVolume, 1.0f);
  engine().QueueMood(mood);
  EXPECT_TRUE(IsSounding(105051));
  EXPECT_TRUE(IsSounding(kAmbience));
  engine().StopMood();  // stop fade 0: removed at once
  EXPECT_EQ(engine().GetPlayingMood(), nullptr);
  EXPECT_TRUE(Sounding().empty());
  // Falling back to the defaults must not leave a record behind under the unknown id.
  EXPECT_EQ(cSoundEngine::FindMoodSettings(999999), nullptr);
  EXPECT_EQ(cSoundEngine::GetOrAddMoodSettings(999998)->id, 999998);
  EXPECT_EQ(cSoundEngine::GetLastMoodSettings()->id, 999998);
}


// The sequential change waits for the old loop's fade-out; the cross-fade starts
// the new loop at once; no fade time switches at once; -1 fades out to none.
TEST_F(SoundMoodTest, AmbienceChangesFollowOrOverlapTheOldLoop) {
  engine().QueueMood(cSoundMood(105051, -1, -1, -1, -1, -1, kAmbience, SND_MOOD_SETTINGS_MENU));
  Seconds(0.6);
  ASSERT_TRUE(IsSounding(kAmbience));

  // The new loop is only noted in nextAmbience while the old one fades. After 0.4 s the 0.3 s fade
  // is over, so it has moved to ambience and nextAmbience is -1 again.
  engine().FadeToAmbience(kOtherAmbience, 0.3f);
  EXPECT_FALSE(IsSounding(kOtherAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->nextAmbience, kOtherAmbience);
  Seconds(0.4);
  EXPECT_FALSE(IsSounding(kAmbience));
  EXPECT_TRUE(IsSounding(kOtherAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->ambience, kOtherAmbience);
  EXPECT_EQ(engine().GetPlayingMood()->nextAmbience, -1);

  engine().CrossFadeAmbience(kAmbience, 0.0f);
  EXPECT_TRUE(IsSounding(kAmbience));
  EXPECT_FALSE(IsSounding(kOtherAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->ambience, kAmbience);

  Seconds(0.6);
  engine().CrossFadeAmbience(kOtherAmbience, 0.3f);
  EXPECT_TRUE(IsSounding(kOtherAmbience));
  EXPECT_TRUE(IsSounding(kAmbience));
  // A change while the old loop still fades is refused.
  engine().FadeToAmbience(105051, 0.3f);
  // Had the refused change been accepted, 105051 would be waiting here. The cross-fade under way
  // carries on and ends on kOtherAmbience.
  EXPECT_EQ(engine().GetPlayingMood()->nextAmbience, -1);
  Seconds(0.4);
  EXPECT_FALSE(IsSounding(kAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->ambience, kOtherAmbience);

  engine().CrossFadeAmbience(-1, 0.2f);
  Seconds(0.3);
  EXPECT_FALSE(IsSounding(kOtherAmbience));
  EXPECT_EQ(engine().GetPlayingMood()->ambience, -1);
  // Taking the ambience away leaves the mood's track playing.
  EXPECT_TRUE(IsSounding(105051));
}

}  // namespace
