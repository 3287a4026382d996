// The music moods of cSoundEngine: one playing mood and at most one waiting
// mood, moved from one to the next without breaks.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <list>

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundEngine.h"

namespace {

// Created on first use and only ever appended to, so a record's address stays valid while moods
// hold it.
std::list<cSoundMoodSettings>& SettingsList() {
  static std::list<cSoundMoodSettings> records;  // a list: moods point at records
  return records;
}

cEventManager& Events() { return cEventManager::GetInstance(); }

// Writes the clamped value back, so each mood sharing the record sees it: a volume of 1.7 becomes
// 1.0 in the record itself.
float ClampedAmbienceVolume(cSoundMoodSettings* settings) {
  settings->ambienceVolume = std::clamp(settings->ambienceVolume, 0.0f, 1.0f);
  return settings->ambienceVolume;
}

}  // namespace

// --- Settings records -------------------------------------------------------------

cSoundMoodSettings* cSoundEngine::FindMoodSettings(int id) {
  for (cSoundMoodSettings& record : SettingsList()) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

cSoundMoodSettings* cSoundEngine::GetOrAddMoodSettings(int id) {
  if (cSoundMoodSettings* found = FindMoodSettings(id)) return found;
  SettingsList().emplace_back();
  SettingsList().back().id = id;
  return &SettingsList().back();
}

// Makes a record with id 0 when the list is empty, so the result is never null.
cSoundMoodSettings* cSoundEngine::GetLastMoodSettings() {
  if (SettingsList().empty()) return GetOrAddMoodSettings(0);
  return &SettingsList().back();
}

// --- Helpers ----------------------------------------------------------------------

// Cancelled both ways: neither a queued one nor one posted this frame fires.
void cSoundEngine::CancelEvent(int id) {
  Events().CancelQueued(id);
  Events().ConsumeFromLog(id);
}

// Only reports: after logging an unregistered or unloaded sound the caller carries on. A negative
// id marks an empty place and passes silently.
void cSoundEngine::CheckSound(int id) {
  if (id < 0) return;
  if (FindSound(id) == nullptr || players[0] == nullptr || !players[0]->IsLoaded(id)) LOG_ERROR_EVENTS();
}

// A delay of at most 0.001 seconds is handled inside this call, without the event queue; a delay
// of 2.5 posts the event for 2.5 seconds later.
void cSoundEngine::PostNextTrack(float delay) {
  if (delay > 0.001f) {
    Post(EV_MOOD_NEXT_TRACK).After(delay);
  } else {
    OnEvent(EV_MOOD_NEXT_TRACK, nullptr, -1);
  }
}

// EV_MOOD_TRACK_ENDED is given as the end event on both paths. It keeps the music going: its
// handler clears the intro and asks for the next track.
void cSoundEngine::PlayMoodMusic(int id, float fadeIn, float startSeconds) {
  cFMODPlayer* player = players[0];
  if (player == nullptr) return;
  if (fadeIn > 0.0001f) {
    player->Play(id, 0.0f, EV_MOOD_TRACK_ENDED, true, false, startSeconds);
    player->Fade(id, 0.0f, 1.0f, fadeIn, -1);
  } else {
    player->Play(id, 1.0f, EV_MOOD_TRACK_ENDED, true, false, startSeconds);
  }
}

// --- Queueing, playing, stopping --------------------------------------------------

void cSoundEngine::QueueMood(const cSoundMood& mood) {
  if (engineType == 0) return;
  if (!waitingMoods.empty() || !playingMoods.empty()) {
    // A newer request replaces the waiting one: queueing A and then B while a mood plays leaves
    // only B.
    waitingMoods.clear();
    waitingMoods.push_back(mood);
    return;
  }
  StartMood(mood);
}

// Expects playingMoods to be empty, as QueueMood ensures, because the new copy is then reached
// through front().
void cSoundEngine::StartMood(const cSoundMood& mood) {
  playingMoods.push_back(mood);
  cSoundMood& p = playingMoods.front();
  CheckSound(p.ambience);
  for (int track : p.tracks) CheckSound(track);
  if (p.CountTracks() > 0) PostNextTrack(p.settings->startDelay);
  if (p.ambience >= 0) StartAmbience(p);
}

void cSoundEngine::Update() {
  if (engineType == 0) return;
  if (playingMoods.empty() && !waitingMoods.empty()) {
    // Copied and cleared before queueing: with the waiting list still filled, QueueMood would put
    // the mood back there instead of starting it.
    const cSoundMood next = waitingMoods.front();
    waitingMoods.clear();
    QueueMood(next);
  }
}

// Changes the playing mood in place instead of replacing it, so an ambience or music that both
// moods share goes on without a break. Ambience and music are compared and changed separately.
void cSoundEngine::PlayMood(const cSoundMood& n) {
  if (engineType == 0) return;
  cSoundMood* p = Playing();
  if (p == nullptr) {
    QueueMood(n);
    return;
  }
  // The handlers of these events stop whatever the mood holds when they fire, so pending ones must
  // go before new sounds are put in.
  CancelEvent(EV_MOOD_MUSIC_FADED);
  CancelEvent(EV_MOOD_AMBIENCE_FADED);

  // An ambience change under way counts as a different ambience: it is dropped.
  bool sameAmbience = n.ambience == p->ambience;
  if (p->crossFadeAmbience >= 0 || p->ambienceFading) {
    sameAmbience = false;
    // Leaves p->ambience at -1, so the new ambience starts afresh further down. If 40 was
    // cross-fading to 41 and the new mood wants 41, both stop and 41 starts again.
    DropAmbienceChange(*p);
  }
  // Compared place by place: the same tracks in another order count as different music. A new mood
  // with an intro also restarts the music, even over equal tracks.
  bool sameMusic = std::equal(std::begin(n.tracks), std::end(n.tracks), std::begin(p->tracks));
  if (!sameMusic || n.intro >= 0) {
    sameMusic = false;
    CancelEvent(EV_MOOD_NEXT_TRACK);
  }
  // No track is current and no event is on its way to start one, so the music is set up again
  // below instead of being left as it is.
  if (sameMusic && p->currentIndex < 0 && !Events().IsQueued(EV_MOOD_NEXT_TRACK) &&
      !Events().WasPostedThisFrame(EV_MOOD_NEXT_TRACK)) {
    sameMusic = false;
  }

  // The same loop keeps playing and only its volume moves, over the new record's ambienceFade.
  // Going from 0.5 to 0.8 fades; a difference of 0.01 or less is ignored.
  if (sameAmbience && p->ambience >= 0 && std::fabs(p->settings->ambienceVolume - n.settings->ambienceVolume) > 0.01f &&
      players[1] != nullptr) {
    players[1]->Fade(p->ambience, -1.0f, ClampedAmbienceVolume(n.settings), n.settings->ambienceFade, -1);
  }
  if (sameAmbience && sameMusic) {
    // Later gaps, fades and start positions follow the new record although the sounds stay the
    // same.
    p->settings = n.settings;
    return;
  }
  if (!sameAmbience) {
    // Both branches use the playing mood's settings as they stand.
    if (p->ambience >= 0) {
      // Also the way to silence: with n.ambience at -1 the present loop fades out and nothing
      // follows it.
      CrossFadeAmbience(n.ambience, n.settings->ambienceFade);
    } else if (n.ambience >= 0) {
      p->ambience = n.ambience;
      StartAmbience(*p);
    }
  }
  if (sameMusic) return;

  cFMODPlayer* music = players[0];
  const int track = p->GetCurrentTrackId();
  if (track >= 0 && music != nullptr) {
    // The end event is taken off before the stop, so the old track cannot bring on another one
    // through EV_MOOD_TRACK_ENDED.
    music->ClearEndEvent(track);
    music->Stop(track);
  }
  if (p->intro >= 0 && n.intro != p->intro) {
    if (music != nullptr) {
      music->ClearEndEvent(p->intro);
      music->Stop(p->intro);
    }
    p->intro = -1;
  }
  std::copy(std::begin(n.tracks), std::end(n.tracks), std::begin(p->tracks));
  for (int id : p->tracks) CheckSound(id);
  p->settings = n.settings;
  // The bag holds places in the old track list, so it is emptied along with the current index.
  p->currentIndex = -1;
  p->shuffleBag.clear();
  // The intro still playing (the same one) goes on; the new tracks follow it.
  if (p->intro >= 0) return;
  p->intro = n.intro;
  // Handled at once, so startDelay does not apply when a playing mood is changed, only when
  // StartMood begins one.
  OnEvent(EV_MOOD_NEXT_TRACK, nullptr, -1);
}

// The intro comes first for as long as p.intro is set; the EV_MOOD_TRACK_ENDED handler clears it,
// and the next call then moves on to the tracks.
void cSoundEngine::PlayNextTrack(cSoundMood& p) {
  if (p.intro >= 0) {
    PlayMoodMusic(p.intro, p.settings->fadeIns[0], 0.0f);
    return;
  }
  if (p.CountTracks() == 0) return;
  int index = -1;
  if (p.shuffle) {
    index = p.PickNextTrack();
  } else {
    // Finds the next filled place, wrapping round. With places 0, 2 and 3 filled and 3 current, it
    // tries 4 and 5, then takes 0. The sixth step returns to the current place, so a lone track
    // repeats.
    for (int step = 1; step <= cSoundMood::kTracks && index < 0; ++step) {
      const int at = p.currentIndex < 0 ? step - 1 : (p.currentIndex + step) % cSoundMood::kTracks;
      if (p.tracks[at] >= 0) index = at;
    }
  }
  if (index < 0) {
    LOG_ERROR_EVENTS();
    return;
  }
  p.currentIndex = index;
  PlayMoodMusic(p.tracks[index], p.settings->fadeIns[index], p.settings->startPositions[index]);
}

void cSoundEngine::StopMood() {
  if (engineType == 0) return;
  cSoundMood* p = Playing();
  if (p == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  BeginStopMood(*p, p->settings->stopFade);
}

// Fades out what is sounding and leaves the removal to EV_MOOD_STOPPED. The mood stays in
// playingMoods until then, so a waiting mood starts only after the fade. A second call while
// stopping does nothing.
void cSoundEngine::BeginStopMood(cSoundMood& p, float seconds) {
  if (p.stopping) return;
  CancelEvent(EV_MOOD_NEXT_TRACK);
  CancelEvent(EV_MOOD_MUSIC_FADED);
  CancelEvent(EV_MOOD_AMBIENCE_FADED);
  p.stopping = true;
  // Both loops of a cross-fade stop here at once. That leaves p.ambience at -1, so the ambience
  // fade below is skipped.
  if (p.crossFadeAmbience >= 0) DropAmbienceChange(p);
  if (seconds < 0.0001f) {
    RemoveMood(&p);
    return;
  }
  // A music fade already running is left to finish by itself; the same holds for the ambience
  // below.
  if (!p.musicFading && players[0] != nullptr) {
    for (int id : {p.GetCurrentTrackId(), p.intro}) {
      if (id < 0) continue;
      players[0]->ClearEndEvent(id);
      players[0]->Fade(id, 1.0f, 0.0f, seconds, -1);
    }
  }
  if (!p.ambienceFading && p.ambience >= 0 && players[1] != nullptr) {
    const float volume = ClampedAmbienceVolume(p.settings);
    players[1]->ClearEndEvent(p.ambience);
    players[1]->Fade(p.ambience, volume, 0.0f, seconds, -1);
  }
  Post(EV_MOOD_STOPPED).Data(&p).After(seconds);
}

// Goes ahead only if the pointer is still that of the playing mood. The sounds are stopped before
// the pop, since p refers to the list's own element.
void cSoundEngine::RemoveMood(cSoundMood* mood) {
  cSoundMood* p = Playing();
  if (p == nullptr || mood != p) {
    LOG_ERROR_EVENTS();
    return;
  }
  StopMusic(*p);
  StopAmbience(*p);
  playingMoods.pop_front();
}

void cSoundEngine::StopMusic(cSoundMood& p) {
  if (players[0] != nullptr) {
    // Read before currentIndex is reset, as the id is looked up through it.
    const int track = p.GetCurrentTrackId();
    if (track >= 0) players[0]->Stop(track);
    if (p.intro >= 0) players[0]->Stop(p.intro);
  }
  p.currentIndex = -1;
  p.intro = -1;
  p.musicFading = false;
}

// Leaves nextAmbience and crossFadeAmbience alone: the EV_MOOD_AMBIENCE_FADED handler reads them
// right after this call.
void cSoundEngine::StopAmbience(cSoundMood& p) {
  if (p.ambience >= 0 && players[1] != nullptr) players[1]->Stop(p.ambience);
  p.ambience = -1;
  p.ambienceFading = false;
}

// --- Ambience -----------------------------------------------------------------------

void cSoundEngine::StartAmbience(cSoundMood& p) {
  // Plays whatever p.ambience names, at the volume and fade-in of p.settings, so callers set the
  // id first.
  if (p.ambience < 0 || players[1] == nullptr) return;
  const float volume = ClampedAmbienceVolume(p.settings);
  if (p.settings->ambienceFade > 0.0001f) {
    players[1]->Play(p.ambience, 0.0f, -1, false, true, -1.0f);
    players[1]->Fade(p.ambience, 0.0f, volume, p.settings->ambienceFade, -1);
  } else {
    players[1]->Play(p.ambience, volume, -1, false, true, -1.0f);
  }
}

// Stops the old and the incoming loop without a fade and leaves the mood with no ambience. The
// pending fade event is cancelled too, as it would stop an ambience started afterwards.
void cSoundEngine::DropAmbienceChange(cSoundMood& p) {
  if (players[1] != nullptr) {
    for (int id : {p.ambience, p.crossFadeAmbience}) {
      if (id < 0) continue;
      players[1]->ClearEndEvent(id);
      players[1]->Stop(id);
    }
  }
  p.ambience = -1;
  p.nextAmbience = -1;
  p.crossFadeAmbience = -1;
  p.ambienceFading = false;
  CancelEvent(EV_MOOD_AMBIENCE_FADED);
}

void cSoundEngine::FadeOutAmbience(cSoundMood& p, float seconds) {
  if (p.stopping || p.ambienceFading) return;
  if (p.ambience < 0) LOG_ERROR_EVENTS();
  p.ambienceFading = true;
  if (players[1] != nullptr) players[1]->ClearEndEvent(p.ambience);
  if (seconds < 0.0001f) {
    StopAmbience(p);
    return;
  }
  const float volume = ClampedAmbienceVolume(p.settings);
  if (players[1] != nullptr) players[1]->Fade(p.ambience, volume, 0.0f, seconds, -1);
  // The handler stops the faded loop and then moves on to nextAmbience or crossFadeAmbience,
  // whichever is set.
  Post(EV_MOOD_AMBIENCE_FADED).Data(&p).After(seconds);
}

// Needs a current track: while currentIndex is -1, as during an intro, it does nothing.
void cSoundEngine::FadeOutMusic(cSoundMood& p, float seconds) {
  if (p.stopping || p.musicFading || p.currentIndex < 0) return;
  p.musicFading = true;
  // Neither a planned track nor the end of this one may start new music during the fade.
  CancelEvent(EV_MOOD_NEXT_TRACK);
  CancelEvent(EV_MOOD_TRACK_ENDED);
  const int track = p.GetCurrentTrackId();
  if (players[0] != nullptr) players[0]->ClearEndEvent(track);
  if (seconds < 0.0001f) {
    StopMusic(p);
    return;
  }
  if (players[0] != nullptr) players[0]->Fade(track, 1.0f, 0.0f, seconds, -1);
  Post(EV_MOOD_MUSIC_FADED).Data(&p).After(seconds);
}

// The checks and the immediate changes that a cross-fade and a fade-then-switch
// share. Returns the playing mood when its present ambience must now fade out;
// null when the change was refused or is already done (no fade time, or no
// ambience playing).
cSoundMood* cSoundEngine::BeginAmbienceChange(int newId, float seconds) {
  if (engineType == 0) return nullptr;
  cSoundMood* p = Playing();
  if (p == nullptr || players[1] == nullptr) {
    LOG_ERROR_EVENTS();
    return nullptr;
  }
  if (newId == p->ambience) return nullptr;
  // One change at a time: a request during a running fade is logged and refused. PlayMood avoids
  // this by dropping the running change first.
  if (p->stopping || p->ambienceFading) {
    LOG_ERROR_EVENTS();
    return nullptr;
  }
  if (newId >= 0 && (FindSound(newId) == nullptr || !players[1]->IsLoaded(newId))) LOG_ERROR_EVENTS();
  CancelEvent(EV_MOOD_AMBIENCE_FADED);
  // The seconds cover only the fade-out. Even with an immediate switch, StartAmbience fades the
  // new loop in over the record's ambienceFade.
  if (seconds < 0.0001f) {
    if (p->ambience >= 0) players[1]->Stop(p->ambience);
    p->ambience = newId;
    p->nextAmbience = -1;
    p->crossFadeAmbience = -1;
    if (newId >= 0) StartAmbience(*p);
    return nullptr;
  }
  if (p->ambience < 0) {
    p->ambience = newId;
    StartAmbience(*p);
    return nullptr;
  }
  return p;
}

// From 40 to 41 in 3 seconds: 40 fades out while 41 starts now, and after 3 seconds the event
// stops 40 and makes 41 the mood's ambience.
void cSoundEngine::CrossFadeAmbience(int newId, float seconds) {
  cSoundMood* p = BeginAmbienceChange(newId, seconds);
  if (p == nullptr) return;
  if (newId >= 0) p->crossFadeAmbience = newId;
  FadeOutAmbience(*p, seconds);
  if (newId >= 0) {
    // The new loop starts now; the old id stays the mood's ambience until
    // its fade-out ends.
    const int old = p->ambience;
    // StartAmbience plays the id in p->ambience, hence the brief swap; with the old id back, the
    // fade's end stops the right loop.
    p->ambience = newId;
    StartAmbience(*p);
    p->ambience = old;
  }
}

// Unlike a cross-fade, the new loop starts only when the old one has faded out. A newId of -1 just
// fades to silence.
void cSoundEngine::FadeToAmbience(int newId, float seconds) {
  cSoundMood* p = BeginAmbienceChange(newId, seconds);
  if (p == nullptr) return;
  p->nextAmbience = newId;
  FadeOutAmbience(*p, seconds);
}

// --- Mood events ----------------------------------------------------------------------

bool cSoundEngine::OnMoodEvent(int id, void* extraData) {
  cSoundMood* p = Playing();
  switch (id) {
    case EV_MOOD_NEXT_TRACK:
      if (p != nullptr && !p->stopping) PlayNextTrack(*p);
      return true;
    case EV_MOOD_TRACK_ENDED:
      if (p == nullptr) {
        LOG_ERROR_EVENTS();
        return true;
      }
      // With the intro cleared, the next PlayNextTrack goes on to the tracks.
      p->intro = -1;
      if (!p->stopping) PostNextTrack(p->settings->trackGap);
      return true;
    case EV_MOOD_STOPPED:
      if (p == nullptr) {
        LOG_ERROR_EVENTS();
        return true;
      }
      RemoveMood(static_cast<cSoundMood*>(extraData));  // only compared, never read
      return true;
    case EV_MOOD_AMBIENCE_FADED:
      if (p == nullptr) {
        LOG_ERROR_EVENTS();
        return true;
      }
      // Must come first, since it resets p->ambience, which the branches below then fill.
      StopAmbience(*p);
      if (p->nextAmbience >= 0) {
        p->ambience = p->nextAmbience;
        StartAmbience(*p);
        p->nextAmbience = -1;
      } else if (p->crossFadeAmbience >= 0) {
        p->ambience = p->crossFadeAmbience;  // already playing
        p->nextAmbience = -1;
        p->crossFadeAmbience = -1;
      }
      return true;
    case EV_MOOD_MUSIC_FADED:
      if (p == nullptr) {
        LOG_ERROR_EVENTS();
        return true;
      }
      StopMusic(*p);
      return true;
    default:
      return false;
  }
}

// --- Dumps ----------------------------------------------------------------------------

namespace {
// Writes one "position.settingsId;" entry per line: moods with records 7 and 12 give "0.7;" and
// "1.12;".
void DumpMoods(const std::list<cSoundMood>& moods, const wchar_t* none, wchar_t* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  if (moods.empty()) {
    std::swprintf(buffer, size, L"%ls", none);
    return;
  }
  buffer[0] = L'\0';
  int position = 0;
  for (const cSoundMood& mood : moods) {
    const size_t used = std::wcslen(buffer);
    // Stops when only the terminator still fits.
    if (used + 1 >= size) break;
    std::swprintf(buffer + used, size - used, position == 0 ? L"%i.%i;" : L"\n%i.%i;", position,
                  mood.settings != nullptr ? mood.settings->id : -1);
    ++position;
  }
}
}  // namespace

void cSoundEngine::DumpPlayingMoods(wchar_t* buffer, size_t size) const {
  DumpMoods(playingMoods, L"No playing moods", buffer, size);
}

void cSoundEngine::DumpWaitingMoods(wchar_t* buffer, size_t size) const {
  DumpMoods(waitingMoods, L"No waiting moods", buffer, size);
}
