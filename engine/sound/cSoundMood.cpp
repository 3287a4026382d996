/*
 * Fills in a mood and tells which of its tracks is current and which comes next. Both constructors
 * point settings at the shared default record; the longer one then calls SetSettings, which looks
 * the id up in cSoundEngine's list. PickNextTrack draws from shuffleBag, which holds places in
 * tracks, not sound ids.
 */
#include "engine/sound/cSoundMood.h"

#include <algorithm>

#include "engine/core/cLog.h"
#include "engine/sound/SoundEngineLog.h"
#include "engine/sound/cSoundEngine.h"
#include "platform/system/Random.h"

cSoundMoodSettings* cSoundMood::DefaultSettings() {
  static cSoundMoodSettings defaults;
  return &defaults;
}

cSoundMood::cSoundMood() : settings(DefaultSettings()) {}

cSoundMood::cSoundMood(int track1, int track2, int track3, int track4, int track5, int track6, int ambienceId,
                       int settingsId, int introTrackId)
    : shuffle(true),
      tracks{track1, track2, track3, track4, track5, track6},
      ambience(ambienceId),
      settings(DefaultSettings()),
      intro(introTrackId) {
  SetSettings(settingsId);
}

// A mood whose record is missing keeps working on the defaults instead of
// reading through a null pointer later.
void cSoundMood::SetSettings(int settingsId) {
  cSoundMoodSettings* found = cSoundEngine::FindMoodSettings(settingsId);
  if (found == nullptr) {
    LogErrorWithEvents(soundengine_log::kMoodWithoutSettings);
    settings = DefaultSettings();
    return;
  }
  settings = found;
}

int cSoundMood::CountTracks() const {
  return static_cast<int>(std::count_if(std::begin(tracks), std::end(tracks), [](int id) { return id >= 0; }));
}

int cSoundMood::GetCurrentTrackId() const {
  if (currentIndex < 0 || currentIndex >= kTracks) return -1;
  return tracks[currentIndex];
}

bool cSoundMood::IsEmpty() const { return CountTracks() == 0 && ambience < 0; }

int cSoundMood::PickNextTrack() {
  // Without a current track the music was stopped or replaced, so a new cycle begins.
  if (currentIndex < 0) shuffleBag.clear();
  if (shuffleBag.empty()) {
    for (int i = 0; i < kTracks; ++i) {
      if (tracks[i] >= 0) shuffleBag.push_back(i);
    }
    // With places 0, 1 and 2 filled and 2 played last, the new bag holds only 0 and 1. A lone
    // track stays in and repeats.
    if (shuffleBag.size() > 1 && lastPick >= 0) {
      auto it = std::find(shuffleBag.begin(), shuffleBag.end(), lastPick);
      if (it != shuffleBag.end()) shuffleBag.erase(it);
    }
  }
  if (shuffleBag.empty()) {
    LOG_ERROR_EVENTS();
    return 0;
  }
  const size_t r = static_cast<size_t>(plat::Rand()) % shuffleBag.size();
  const int index = shuffleBag[r];
  shuffleBag.erase(shuffleBag.begin() + static_cast<std::ptrdiff_t>(r));
  lastPick = index;
  return index;
}
