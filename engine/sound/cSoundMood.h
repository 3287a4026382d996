#pragma once

#include <vector>

#include "engine/sound/cSoundMoodSettings.h"

// The background sound of a screen: up to six music tracks played in
// shuffled order after an optional intro, one looping ambience, and the
// settings record that times them. Scenes build one and hand it to
// cSoundEngine::PlayMood (or QueueMood), which keeps its own copy.
class cSoundMood {
 public:
  static constexpr int kTracks = cSoundMoodSettings::kTracks;

  // An empty mood: no tracks, no ambience, the default settings.
  cSoundMood();
  // Track ids -1 leave a place empty. A settings id without a record logs an
  // error and the mood takes the default settings.
  cSoundMood(int track1, int track2, int track3, int track4, int track5, int track6, int ambienceId,
             int settingsId, int introTrackId = -1);

  void SetSettings(int settingsId);
  int CountTracks() const;
  int GetCurrentTrackId() const;
  bool IsEmpty() const;
  // Draws the next track index from the shuffle bag: every track once per
  // cycle, and a new cycle never starts with the track that ended the last.
  int PickNextTrack();

  // The record used when a mood names none that exists: defaults, shared.
  static cSoundMoodSettings* DefaultSettings();

  int lastPick = -1;
  bool shuffle = false;
  std::vector<int> shuffleBag;
  bool stopping = false;
  bool musicFading = false;
  bool ambienceFading = false;
  int tracks[kTracks] = {-1, -1, -1, -1, -1, -1};
  int currentIndex = -1;
  int ambience = -1;
  int nextAmbience = -1;
  int crossFadeAmbience = -1;
  cSoundMoodSettings* settings;  // never null
  int intro = -1;
};
