#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/sound/SoundIds.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundMood.h"
#include "engine/sound/cSoundMoodSettings.h"

class cFMODPlayer;

// The game's single entry to sound. Owns one player per sound category,
// the registry mapping sound ids to files, the lists of single sounds now
// playing, four volume groups, and the music moods.
//
// Categories: 1 mood music, 2 mood ambience, 3 effects, 4 ambient sounds,
// 5 music cues, 6 voice. Without a sound engine (the output could not be
// opened) every play request is silently ignored and nothing counts as
// playing; the registry, volume and mood-settings operations still work.
class cSoundEngine {
 public:
  static constexpr int kCategories = 6;
  static constexpr int kPathLength = 128;  // registry paths, terminator included

  struct RegisteredSound {
    wchar_t path[kPathLength];
    int id;
  };
  struct PlayingEntry {
    int id = -1;
    bool fadingOut = false;
  };

  static cSoundEngine& GetInstance();
  static void DestroyInstance();

  ~cSoundEngine();
  cSoundEngine(const cSoundEngine&) = delete;
  cSoundEngine& operator=(const cSoundEngine&) = delete;

  // 1 opens the sound output ("Sound:SE_FMOD"); when it cannot be opened,
  // or for any other type, the game runs silent ("Sound:SE_NOENGINE").
  void Init(int engineType);
  void Shutdown();
  bool HasEngine() const { return engineType != 0; }
  int GetEngineType() const { return engineType; }

  // Loading and the registry.
  // `opened`, when given, holds the sound's file opened ahead (cSoundPrefetch).
  bool LoadSound(const wchar_t* path, int id, bool strictId, bool stream,
                 cFMODPlayer::cOpenedSound* opened = nullptr);
  bool RegisterSound(const wchar_t* path, int id);
  void UnregisterSound(int id);
  bool LoadRegistered(int id, bool strictId, bool stream, cFMODPlayer::cOpenedSound* opened = nullptr);
  void UnloadSound(int id);
  const RegisteredSound* FindSound(int id) const;
  const RegisteredSound* FindSoundByPath(const wchar_t* path) const;
  bool IsLoadedAnywhere(int id);

  // Single sounds, one family per category 3..6.
  void PlaySound(int id, float volume, float fadeInSeconds, float startSeconds, int ignored, bool loop);
  void StopSound(int id, float fadeOutSeconds);
  void StopSoundNow(int id);
  bool IsSoundPlaying(int id) const;
  void SetSoundVolume(int id, float volume);
  void PlayAmbientSound(int id, float volume, float fadeInSeconds, float startSeconds, int ignored, bool loop);
  void StopAmbientSound(int id, float fadeOutSeconds);
  void StopAmbientSoundNow(int id);
  bool IsAmbientSoundPlaying(int id) const;
  void PlayMusicCue(int id, float volume, float fadeInSeconds, float startSeconds, int ignored, bool loop);
  void StopMusicCue(int id, float fadeOutSeconds);
  void StopMusicCueNow(int id);
  bool IsMusicCuePlaying(int id) const;
  void PlayVoice(int id, float volume, float fadeInSeconds, float startSeconds, int ignored, bool loop);
  void StopVoice(int id, float fadeOutSeconds);
  void StopVoiceNow(int id);
  bool IsVoicePlaying(int id) const;
  void SetSoundPaused(int id, bool paused);
  void StopAllSounds();

  // Pausing everything.
  void SuspendAll(bool suspend);
  void SuspendPlayingSounds(bool suspend);

  // Volume groups: the effective volume is the group volume times every
  // pushed factor, given as master volume to the group's players.
  void SetMusicVolume(float volume);
  void SetAmbienceVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetVoiceVolume(float volume);
  float GetMusicVolume() const;
  float GetAmbienceVolume() const;
  float GetEffectsVolume() const;
  float GetVoiceVolume() const;
  void PushMusicVolumeFactor(float factor);
  void PushAmbienceVolumeFactor(float factor);
  void PushEffectsVolumeFactor(float factor);
  void PushVoiceVolumeFactor(float factor);
  void ClearMusicVolumeFactors();
  void ClearAmbienceVolumeFactors();
  void ClearEffectsVolumeFactors();
  void ClearVoiceVolumeFactors();

  // Events of the players and the moods; the framework's listener calls it
  // for every event.
  void OnEvent(int id, void* extraData, int extraDesc);
  // Once per frame, before the players' update: starts a waiting mood.
  void Update();

  // Moods.
  void QueueMood(const cSoundMood& mood);
  void PlayMood(const cSoundMood& mood);
  void StopMood();
  void CrossFadeAmbience(int newId, float seconds);
  void FadeToAmbience(int newId, float seconds);
  void DumpPlayingMoods(wchar_t* buffer, size_t size) const;
  void DumpWaitingMoods(wchar_t* buffer, size_t size) const;
  const cSoundMood* GetPlayingMood() const { return playingMoods.empty() ? nullptr : &playingMoods.front(); }
  const cSoundMood* GetWaitingMood() const { return waitingMoods.empty() ? nullptr : &waitingMoods.front(); }

  // Mood settings records (work without a sound engine).
  static cSoundMoodSettings* FindMoodSettings(int id);
  static cSoundMoodSettings* GetOrAddMoodSettings(int id);
  static cSoundMoodSettings* GetLastMoodSettings();

  // Inspection.
  cFMODPlayer* GetPlayer(int category) const;
  int GetLoadedCount() const;
  int GetPlayingCount(int category) const;

 private:
  struct VolumeGroup {
    float volume = 1.0f;
    std::vector<float> factors;
  };
  enum Group { kMusic, kAmbience, kEffects, kVoice };

  cSoundEngine() = default;

  cFMODPlayer* LastPlayer() const;
  std::vector<PlayingEntry>& Playing(int category) { return playing[category - 3]; }
  const std::vector<PlayingEntry>& Playing(int category) const { return playing[category - 3]; }
  bool InPlaying(int category, int id) const;
  void RemovePlaying(int category, int id);
  bool KnownToPlayer(int category, int id);
  // Logs a play of a sound that is not loaded, with its file, once per sound
  // until it loads: a room may ask for it on every frame.
  void ReportUnplayable(int category, int id);
  void PlayIn(int category, int id, float volume, float fadeInSeconds, float startSeconds, bool loop);
  void StopIn(int category, int id, float fadeOutSeconds);
  void StopNowIn(int category, int id);
  void SetGroupVolume(Group group, float volume);
  void PushFactor(Group group, float factor);
  void ClearFactors(Group group);
  void ApplyGroup(Group group);
  float GetGroupVolume(Group group) const;

  // Moods (cSoundEngineMoods.cpp).
  cSoundMood* Playing() { return playingMoods.empty() ? nullptr : &playingMoods.front(); }
  void StartMood(const cSoundMood& mood);
  void CheckSound(int id);
  void PostNextTrack(float delay);
  void CancelEvent(int id);
  void PlayNextTrack(cSoundMood& mood);
  void PlayMoodMusic(int id, float fadeIn, float startSeconds);
  void StartAmbience(cSoundMood& mood);
  cSoundMood* BeginAmbienceChange(int newId, float seconds);
  void DropAmbienceChange(cSoundMood& mood);
  void FadeOutAmbience(cSoundMood& mood, float seconds);
  void FadeOutMusic(cSoundMood& mood, float seconds);
  void BeginStopMood(cSoundMood& mood, float seconds);
  void RemoveMood(cSoundMood* mood);
  void StopMusic(cSoundMood& mood);
  void StopAmbience(cSoundMood& mood);
  bool OnMoodEvent(int id, void* extraData);

  VolumeGroup groups[4];
  int engineType = 0;
  cFMODPlayer* players[kCategories] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  std::list<RegisteredSound> registry;
  // The registry's entries by id (ids are unique there): sounds are looked
  // up by id on every frame by rooms that adjust a playing sound.
  std::unordered_map<int, RegisteredSound*> registryById;
  std::list<cSoundMood> playingMoods;
  std::list<cSoundMood> waitingMoods;
  std::vector<PlayingEntry> playing[4];  // categories 3..6
  std::unordered_set<int> reportedUnplayable;
};
