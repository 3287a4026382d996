#include "engine/sound/cSoundEngine.h"

#include "engine/sound/cSoundMood.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/support/ErrorLineCases.h"

namespace {

class SoundEngineTest : public SoundEngineFixture {};

TEST_F(SoundEngineTest, WithoutADeviceTheGameRunsSilent) {
  cSoundEngine::DestroyInstance();
  plat::sound::Close();
  plat::sound::SimulateNoDevice(true);
  engine().Init(1);
  EXPECT_FALSE(engine().HasEngine());
  EXPECT_NE(LogText().find("Sound:SE_NOENGINE"), std::string::npos);
  EXPECT_FALSE(engine().LoadSound(Tone("a.ogg", 0.2).c_str(), 1, true, false));
  engine().PlaySound(1, 1.0f, 0.0f, 0.0f, 0, true);
  engine().PlayVoice(1, 1.0f, 0.0f, 0.0f, 0, true);
  EXPECT_FALSE(engine().IsSoundPlaying(1));
  EXPECT_FALSE(engine().IsVoicePlaying(1));
  EXPECT_FALSE(engine().IsLoadedAnywhere(1));
  cSoundEngine::GetOrAddMoodSettings(0);
  engine().QueueMood(cSoundMood(1, -1, -1, -1, -1, -1, -1, 0));
  Frames(5);
  EXPECT_EQ(engine().GetPlayingMood(), nullptr);
  // Registry and volumes still work.
  EXPECT_TRUE(engine().RegisterSound(L"data/x.ogg", 5));
  EXPECT_NE(engine().FindSound(5), nullptr);
  engine().SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(engine().GetMusicVolume(), 1.0f);  // no player to ask
  // Silent means silent: nothing of the engine is logged as an error.
  EXPECT_EQ(LogText().find("cSoundEngine"), std::string::npos);
}

TEST_F(SoundEngineTest, EffectsCountAsPlayingUntilTheirEndIsHandled) {
  ASSERT_TRUE(engine().LoadSound(Tone("click.ogg", 0.1).c_str(), 1, true, false));
  ASSERT_TRUE(engine().LoadSound(Tone("loop.ogg", 0.1).c_str(), 2, true, true));
  engine().PlaySound(1, 1.0f, 0.0f, 0.0f, 0, false);
  engine().PlaySound(2, 1.0f, 0.0f, 0.0f, 0, true);
  EXPECT_TRUE(engine().IsSoundPlaying(1));
  Frames(5);
  EXPECT_TRUE(engine().IsSoundPlaying(1));
  Frames(3);
  EXPECT_FALSE(engine().IsSoundPlaying(1));
  EXPECT_EQ(CountHeard(EV_SOUND_ENDED, 1), 1);
  // A looping effect stays until stopped.
  Seconds(2.0);
  EXPECT_TRUE(engine().IsSoundPlaying(2));

  // Stopped with a fade: still playing (and not restartable) until faded.
  engine().StopSound(2, 0.5f);
  engine().PlaySound(2, 1.0f, 0.0f, 0.0f, 0, true);
  EXPECT_TRUE(engine().IsSoundPlaying(2));
  Seconds(0.4);
  EXPECT_TRUE(engine().IsSoundPlaying(2));
  Seconds(0.2);
  EXPECT_FALSE(engine().IsSoundPlaying(2));
  EXPECT_EQ(CountHeard(EV_SOUND_FADED_OUT, 2), 1);
  EXPECT_EQ(CountHeard(EV_SOUND_ENDED, 2), 0);
  EXPECT_TRUE(Sounding().empty());

  // Stopped without a fade: at once, and the end reaches the engine directly,
  // not through the event manager.
  engine().PlaySound(2, 1.0f, 0.0f, 0.0f, 0, true);
  engine().StopSound(2, 0.0001f);
  EXPECT_FALSE(engine().IsSoundPlaying(2));
  Frames(5);
  EXPECT_EQ(CountHeard(EV_SOUND_ENDED, 2), 0);
  EXPECT_TRUE(Sounding().empty());
}

// A stop "now" ends the sound and forgets it, in every category, so that the
// next play starts it again (and that one ends and is forgotten as usual).
TEST_F(SoundEngineTest, AStopNowLetsTheSoundPlayAgain) {
  ASSERT_TRUE(engine().LoadSound(Tone("loop.ogg", 0.1).c_str(), 2, true, true));
  ASSERT_TRUE(engine().LoadSound(Tone("line.ogg", 0.1).c_str(), 3, true, true));
  engine().PlaySound(2, 1.0f, 0.0f, 0.0f, 0, true);
  engine().StopSoundNow(2);
  EXPECT_FALSE(engine().IsSoundPlaying(2));
  EXPECT_TRUE(Sounding().empty());
  engine().PlaySound(2, 1.0f, 0.0f, 0.0f, 0, true);
  EXPECT_TRUE(engine().IsSoundPlaying(2));
  EXPECT_FALSE(Sounding().empty());

  engine().PlayVoice(3, 1.0f, 0.0f, 0.0f, 0, false);
  engine().StopVoiceNow(3);
  EXPECT_FALSE(engine().IsVoicePlaying(3));
  engine().PlayVoice(3, 1.0f, 0.0f, 0.0f, 0, false);
  EXPECT_TRUE(engine().IsVoicePlaying(3));
  Seconds(0.3);
  EXPECT_FALSE(engine().IsVoicePlaying(3));
  EXPECT_EQ(CountHeard(EV_VOICE_ENDED, 3), 1);
}

TEST_F(SoundEngineTest, RegistryKeepsTheFirstPathAndRefusesOverlongOnes) {
  const std::wstring first = Tone("first.ogg", 0.2);
  const std::wstring second = Tone("second.ogg", 0.2);
  ASSERT_TRUE(engine().LoadSound(first.c_str(), 7, true, false));
  engine().UnloadSound(7);
  Frames(2);
  EXPECT_TRUE(engine().RegisterSound(first.c_str(), 8));
  EXPECT_TRUE(engine().LoadSound(second.c_str(), 8, true, false));  // logs, loads the first path
  EXPECT_NE(LogText().find("Error in file"), std::string::npos);
  EXPECT_EQ(Record(8)->path, first);
  EXPECT_EQ(engine().FindSoundByPath(first.c_str())->id, 8);

  const std::wstring longPath = L"data/" + std::wstring(130, L'x') + L".ogg";
  EXPECT_FALSE(engine().RegisterSound(longPath.c_str(), 9));
  EXPECT_EQ(engine().FindSound(9), nullptr);
  EXPECT_FALSE(engine().LoadRegistered(9, true, false));
}

// A room may ask for a sound on every frame (a sound while a picture is
// shown): one that failed to load is logged once, with its file, not once a
// frame; loaded at last, it plays, and a later failure is logged again.
TEST_F(SoundEngineTest, ASoundThatFailedToLoadIsLoggedOncePerSound) {
  const std::wstring damaged = folder.WFile("damaged.ogg");
  testsupport::WriteFileBytes(folder.File("damaged.ogg"), "OggS but not really");
  EXPECT_FALSE(engine().LoadSound(damaged.c_str(), 11, true, false));
  const auto count = [&](const std::string& text) {
    const std::string log = LogText();
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  const std::string named = "--->Data file: " + plat::ToUtf8(damaged);
  const size_t before = count("Error in file"), namedBefore = count(named);
  for (int frame = 0; frame < 60; ++frame) {
    engine().PlaySound(11, 1.0f, 0.0f, 0.0f, 0, false);
    engine().PlaySound(12, 1.0f, 0.0f, 0.0f, 0, false);  // never registered
    Frame();
  }
  EXPECT_EQ(count("Error in file"), before + 2);
  EXPECT_EQ(count(named), namedBefore + 1);
  EXPECT_EQ(count("Sound not registered=12"), 1u);

  engine().UnloadSound(11);
  ASSERT_TRUE(engine().LoadSound(Tone("fine.ogg", 0.1).c_str(), 11, true, false));
  engine().PlaySound(11, 1.0f, 0.0f, 0.0f, 0, false);
  EXPECT_TRUE(engine().IsSoundPlaying(11));
}

TEST_F(SoundEngineTest, VolumeGroupsAndFactors) {
  engine().PushMusicVolumeFactor(0.5f);
  engine().SetMusicVolume(0.8f);
  EXPECT_FLOAT_EQ(engine().GetPlayer(1)->GetMasterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(engine().GetPlayer(5)->GetMasterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(engine().GetPlayer(3)->GetMasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(engine().GetMusicVolume(), 0.8f);
  engine().ClearMusicVolumeFactors();
  EXPECT_FLOAT_EQ(engine().GetPlayer(1)->GetMasterVolume(), 0.8f);

  engine().SetAmbienceVolume(0.5f);
  engine().PushAmbienceVolumeFactor(0.25f);
  EXPECT_FLOAT_EQ(engine().GetPlayer(2)->GetMasterVolume(), 0.125f);
  EXPECT_FLOAT_EQ(engine().GetPlayer(4)->GetMasterVolume(), 0.125f);
  engine().SetVoiceVolume(0.6f);
  engine().SetEffectsVolume(0.7f);
  EXPECT_FLOAT_EQ(engine().GetPlayer(6)->GetMasterVolume(), 0.6f);
  EXPECT_FLOAT_EQ(engine().GetEffectsVolume(), 0.7f);

  // The channel volume is the played volume times the group's.
  ASSERT_TRUE(engine().LoadSound(Tone("fx.ogg", 1.0).c_str(), 1, true, false));
  engine().PlaySound(1, 0.5f, 0.0f, 0.0f, 0, true);
  EXPECT_EQ(ChannelVolume(1), cFMODPlayer::ToFmodVolume(0.5f * 0.7f));
  engine().SetSoundVolume(1, 1.0f);
  EXPECT_EQ(ChannelVolume(1), cFMODPlayer::ToFmodVolume(0.7f));
}

// Rooms set a playing sound's volume on every frame: it must reach the
// channel the sound plays on now, through stops, reloads and fades.
TEST_F(SoundEngineTest, APerFrameVolumeFollowsTheSoundThroughRestartsReloadsAndFades) {
  ASSERT_TRUE(engine().LoadSound(Tone("a.ogg", 2.0).c_str(), 1, true, false));
  ASSERT_TRUE(engine().LoadSound(Tone("b.ogg", 2.0).c_str(), 2, true, false));
  const int quarter = cFMODPlayer::ToFmodVolume(0.25f);
  const int half = cFMODPlayer::ToFmodVolume(0.5f);
  auto frame = [&](float volume) {
    engine().SetSoundVolume(1, volume);
    engine().SetSoundVolume(2, 0.5f);
    Frame();
  };
  engine().PlaySound(1, 1.0f, 0.0f, 0.0f, 0, true);
  engine().PlaySound(2, 1.0f, 0.0f, 0.0f, 0, true);
  frame(0.25f);
  EXPECT_EQ(ChannelVolume(1), quarter);
  EXPECT_EQ(ChannelVolume(2), half);

  // Stopped, then played again: the new channel takes the volume.
  engine().StopSoundNow(1);
  frame(0.75f);
  EXPECT_EQ(ChannelVolume(1), -1);
  engine().PlaySound(1, 1.0f, 0.0f, 0.0f, 0, true);
  EXPECT_EQ(ChannelVolume(1), 255);
  frame(0.25f);
  EXPECT_EQ(ChannelVolume(1), quarter);

  // Unloaded and loaded again from another file: the new record answers.
  engine().UnloadSound(1);
  Frames(3);
  EXPECT_FALSE(engine().IsLoadedAnywhere(1));
  ASSERT_TRUE(engine().LoadSound(Tone("c.ogg", 2.0).c_str(), 1, true, false));
  engine().PlaySound(1, 1.0f, 0.0f, 0.0f, 0, true);
  frame(0.25f);
  EXPECT_EQ(ChannelVolume(1), quarter);
  EXPECT_EQ(ChannelVolume(2), half);

  // While it fades out, a volume lands at once and the fade's next step
  // takes over from it; once faded out, nothing is set.
  engine().StopSound(1, 1.0f);
  engine().SetSoundVolume(1, 1.0f);
  EXPECT_EQ(ChannelVolume(1), 255);
  Frames(2);
  EXPECT_LT(ChannelVolume(1), 255);
  EXPECT_GT(ChannelVolume(1), 0);
  Seconds(1.2);
  EXPECT_FALSE(engine().IsSoundPlaying(1));
  frame(1.0f);
  EXPECT_EQ(ChannelVolume(1), -1);
  EXPECT_EQ(ChannelVolume(2), half);
}

TEST_F(SoundEngineTest, UnloadingAFadingVoiceStopsItAtOnce) {
  ASSERT_TRUE(engine().LoadSound(Tone("voice.ogg", 2.0).c_str(), 3, true, true));
  engine().PlayVoice(3, 1.0f, 0.0f, 0.0f, 0, false);
  Frames(3);
  engine().StopVoice(3, 1.0f);
  Frames(3);
  EXPECT_TRUE(engine().IsVoicePlaying(3));
  engine().UnloadSound(3);
  EXPECT_FALSE(engine().IsVoicePlaying(3));
  EXPECT_TRUE(Sounding().empty());
  EXPECT_EQ(engine().FindSound(3), nullptr);
  Frames(3);
  EXPECT_FALSE(engine().IsLoadedAnywhere(3));
  EXPECT_EQ(cFMODPlayer::CountUsedChannels(), 0);
}

TEST_F(SoundEngineTest, SuspendingEverythingKeepsTheGamesOwnPauses) {
  ASSERT_TRUE(engine().LoadSound(Tone("cue.ogg", 1.0).c_str(), 1, true, true));
  ASSERT_TRUE(engine().LoadSound(Tone("amb.ogg", 1.0).c_str(), 2, true, false));
  engine().PlayMusicCue(1, 1.0f, 0.0f, 0.0f, 0, true);
  engine().PlayAmbientSound(2, 1.0f, 0.0f, 0.0f, 0, true);
  engine().SetSoundPaused(1, true);
  engine().SuspendAll(true);
  EXPECT_TRUE(Sounding().empty());
  Seconds(2.0);
  engine().SuspendAll(false);
  EXPECT_EQ(Sounding(), std::set<int>{2});
  engine().SetSoundPaused(1, false);
  EXPECT_EQ(Sounding(), (std::set<int>{1, 2}));
  engine().SuspendPlayingSounds(true);
  EXPECT_TRUE(Sounding().empty());
  engine().SuspendPlayingSounds(false);
  EXPECT_EQ(Sounding(), (std::set<int>{1, 2}));
  EXPECT_TRUE(engine().IsMusicCuePlaying(1));
  EXPECT_TRUE(engine().IsAmbientSoundPlaying(2));
}

}  // namespace

TEST_F(SoundEngineTest, EffectsFailuresNameTheirReporterAndAFixedLine) {
  const std::wstring tone = Tone("tone.ogg", 0.2);
  ASSERT_TRUE(engine().LoadSound(tone.c_str(), 20, true, false));
  testsupport::ExpectErrorLines({
      {"an id registered twice", [&] { engine().RegisterSound(tone.c_str(), 20); }, "cSoundEngine", 723},
      {"an effect never registered", [&] { engine().PlaySound(21, 1.0f, 0.0f, 0.0f, 0, false); }, "cSoundEngine",
       1139},
      {"an effect registered but not loaded",
       [&] {
         engine().RegisterSound(tone.c_str(), 22);
         engine().PlaySound(22, 1.0f, 0.0f, 0.0f, 0, false);
       },
       "cSoundEngine", 1121},
      {"a strict load of a loaded id", [&] { engine().LoadSound(tone.c_str(), 20, true, false); }, "cFMODPlayer", 344},
  });
}

// Loads, moods, and effects that play on after the player or the registry
// let them go.
TEST_F(SoundEngineTest, LoadAndPlayingFailuresHaveTheirLines) {
  const std::wstring tone = Tone("tone.ogg", 0.5), missing = plat::FromUtf8(folder.File("none.ogg"));
  // An effect playing from a loaded tone; then `lose` takes it from the
  // player or the registry, and `use` meets it.
  auto playing = [&](int id, auto lose, auto use) {
    return [&, id, lose, use] {
      ASSERT_TRUE(engine().LoadSound(tone.c_str(), id, true, false));
      engine().PlaySound(id, 1.0f, 0.0f, 0.0f, 0, false);
      lose(id);
      use(id);
    };
  };
  auto fromPlayer = [&](int) { engine().GetPlayer(3)->UnloadAll(); };
  auto fromRegistry = [&](int id) { engine().UnregisterSound(id); };
  auto stop = [&](int id) { engine().StopSound(id, 0.0f); };
  auto volume = [&](int id) { engine().SetSoundVolume(id, 0.5f); };
  testsupport::ExpectErrorLines({
      {"a mood without its settings record", [] { cSoundMood mood(1, -1, -1, -1, -1, -1, -1, 424242, -1); },
       "cSoundEngine", 161},
      {"loading an id never registered", [&] { engine().LoadRegistered(30, false, false); }, "cSoundEngine", 483},
      {"a stream that does not load", [&] { engine().LoadSound(missing.c_str(), 31, false, true); }, "cSoundEngine",
       490},
      {"a sample that does not load", [&] { engine().LoadSound(missing.c_str(), 32, false, false); },
       "cSoundEngine", 496},
      {"stopping an effect the player let go", playing(40, fromPlayer, stop), "cSoundEngine", 904},
      {"stopping an effect no longer registered", playing(41, fromRegistry, stop), "cSoundEngine", 923},
      {"the volume of an effect the player let go", playing(42, fromPlayer, volume), "cSoundEngine", 1089},
      {"the volume of an effect no longer registered", playing(43, fromRegistry, volume), "cSoundEngine", 1097},
  });
}
