#pragma once

// Timing and volumes of a mood (cSoundMood). Records live in one global list
// kept by cSoundEngine (FindMoodSettings, GetOrAddMoodSettings) and are never
// removed, so moods keep pointers to them.
struct cSoundMoodSettings {
  static constexpr int kTracks = 6;

  int id = 0;
  float startDelay = 0.0f;      // seconds from the start of a mood to its first track
  float trackGap = 0.0f;        // silence between the end of a track (or the intro) and the next
  float stopFade = 0.0f;        // fade-out of StopMood
  float ambienceVolume = 1.0f;  // clamped to 0..1 in the record whenever the ambience starts or fades
  float startPositions[kTracks] = {0, 0, 0, 0, 0, 0};  // seconds into each track at which it starts
  float fadeIns[kTracks] = {0, 0, 0, 0, 0, 0};         // fade-in of each track; entry 0 also serves the intro
  float ambienceFade = 0.0f;    // ambience fade-in, cross-fade and volume change
};
