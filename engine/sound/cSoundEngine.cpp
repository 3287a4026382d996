/*
 * Runs the game's sounds through six players, one per category, and keeps account of which single
 * sounds are playing. A sound is first registered, which ties an id to a path, then loaded into
 * the record list the players share, then played by id. Categories 3 to 6 each have a list of
 * playing entries; it refuses a second play of an id, and an entry leaves it when the sound is
 * stopped or when its end or fade-out event comes back through OnEvent. Four volume groups set the
 * players' master volumes. With engineType 0 there are no players, and most calls return without
 * doing anything.
 */
#include "engine/sound/cSoundEngine.h"

#include <cwchar>

#include "engine/core/cLog.h"
#include "engine/sound/SoundEngineLog.h"
#include "engine/sound/cFMODPlayer.h"
#include "platform/sound/Sound.h"
#include "platform/system/Text.h"

namespace {

cSoundEngine* g_instance = nullptr;

// The events of the single-sound categories 3..6.
struct CategoryEvents {
  // Handed to the player's Play, and comes back through OnEvent when the sound ends.
  int ended;
  // Handed to the player's Fade by StopIn, so that OnEvent can do the real stop once the fade is
  // over.
  int fadedOut;
};
// Indexed by category - 3: category 5 reads row 2, the music cue events. OnEvent searches the same
// rows to get from an event back to its category.
constexpr CategoryEvents kCategoryEvents[4] = {
    {EV_SOUND_ENDED, EV_SOUND_FADED_OUT},
    {EV_AMBIENT_SOUND_ENDED, EV_AMBIENT_SOUND_FADED_OUT},
    {EV_MUSIC_CUE_ENDED, EV_MUSIC_CUE_FADED_OUT},
    {EV_VOICE_ENDED, EV_VOICE_FADED_OUT},
};

// The players (categories) whose master volume each group sets, and the one
// its getter looks at.
struct GroupPlayers {
  // Category numbers counted from 1. Only the first `count` are valid; the 0 that fills a row up
  // must never be used, since category - 1 is the index into the players.
  int categories[2];
  int count;
  int getter;
};
// Indexed by Group, so the rows must follow the order of that enum. A music volume, for instance,
// has to reach both the player of category 1 and that of category 5.
constexpr GroupPlayers kGroupPlayers[4] = {{{1, 5}, 2, 1}, {{2, 4}, 2, 2}, {{3, 0}, 1, 3}, {{6, 0}, 1, 6}};

}  // namespace

cSoundEngine& cSoundEngine::GetInstance() {
  if (g_instance == nullptr) g_instance = new cSoundEngine;
  return *g_instance;
}

// The destructor runs Shutdown, so every sound is unloaded here. References kept from GetInstance
// are dead afterwards; the next GetInstance makes a new engine with nothing registered.
void cSoundEngine::DestroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

cSoundEngine::~cSoundEngine() { Shutdown(); }

// --- Set-up -------------------------------------------------------------------

void cSoundEngine::Init(int type) {
  // A second Init without a Shutdown is logged and then starts from nothing: registrations,
  // playing lists and players are all dropped first.
  if (engineType != 0) {
    LOG_ERROR_EVENTS();
    Shutdown();
  }
  engineType = type;
  // The sound layer is opened only for type 1. If that fails, control falls through to the silent
  // setting below without the error kept for unknown types.
  if (type == 1 && plat::sound::Init(plat::sound::kMixRate, plat::sound::kChannels, 0)) {
    cLog::GetInstance().Log(L"Sound:SE_FMOD");
    for (cFMODPlayer*& player : players) {
      player = new cFMODPlayer;
      // Loading, pausing by id and suspending all go through a single player and reach sounds of
      // every category only because the list is shared.
      player->UseSharedRecordList(true);
    }
    // Volumes set before the players existed apply now.
    for (Group group : {kMusic, kAmbience, kEffects, kVoice}) ApplyGroup(group);
    return;
  }
  if (type != 0 && type != 1) LOG_ERROR_EVENTS();  // no such engine: run silent
  cLog::GetInstance().Log(L"Sound:SE_NOENGINE");
  // Many methods test engineType first, so this turns them into no-ops. Registering by
  // RegisterSound still works.
  engineType = 0;
}

void cSoundEngine::Shutdown() {
  // The index holds pointers into the registry, so the two are always emptied together. The group
  // volumes and factors are not touched and apply again at the next Init.
  registryById.clear();
  registry.clear();
  playingMoods.clear();
  for (auto& list : playing) list.clear();
  waitingMoods.clear();
  // Deleting the first player already unloads every sound (the list is shared).
  for (int category : {1, 3, 4, 5, 6, 2}) {
    // Deleting a null player does nothing, so Shutdown may run twice or after a silent Init.
    delete players[category - 1];
    players[category - 1] = nullptr;
  }
  // Comes after the players are gone, because they unload their sounds through this layer.
  // engineType is 1 only if the layer was opened.
  if (engineType == 1) plat::sound::Close();
  engineType = 0;
}

cFMODPlayer* cSoundEngine::GetPlayer(int category) const {
  return category >= 1 && category <= kCategories ? players[category - 1] : nullptr;
}

cFMODPlayer* cSoundEngine::LastPlayer() const {
  for (int category = kCategories; category >= 1; --category) {
    if (players[category - 1] != nullptr) return players[category - 1];
  }
  return nullptr;
}

// -1 means there are no players, as distinct from 0 for players with no sounds.
int cSoundEngine::GetLoadedCount() const { return players[0] != nullptr ? players[0]->GetCount() : -1; }

// Entries that are fading out or suspended still count. Other categories have no such list and
// give 0.
int cSoundEngine::GetPlayingCount(int category) const {
  return category >= 3 && category <= 6 ? static_cast<int>(Playing(category).size()) : 0;
}

// --- Registry and loading -----------------------------------------------------

bool cSoundEngine::RegisterSound(const wchar_t* path, int id) {
  // Only the id must be unique; the same path may be registered under several ids.
  if (FindSound(id) != nullptr) {
    LogErrorWithEvents(soundengine_log::kRegisteredTwice);  // the first registration stays
    return false;
  }
  // A path that does not fit the registry's fixed room is refused: a cut
  // path would name another file.
  if (path == nullptr || std::wcslen(path) >= static_cast<size_t>(kPathLength)) {
    LOG_ERROR_EVENTS();
    return false;
  }
  // Zero-filled, and the copy below writes at most kPathLength - 1 characters, so the path always
  // ends in a null.
  RegisteredSound entry{};
  std::wcsncpy(entry.path, path, kPathLength - 1);
  entry.id = id;
  registry.push_back(entry);
  // The index keeps the entry's address, so the registry's container must not move its entries
  // when others are added or removed.
  registryById.emplace(id, &registry.back());
  return true;
}

// Only forgets the id and path; it stops and unloads nothing, which is why UnloadSound calls it
// last. An unknown id is harmless.
void cSoundEngine::UnregisterSound(int id) {
  reportedUnplayable.erase(id);
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    if (it->id == id) {
      registryById.erase(id);
      registry.erase(it);
      return;
    }
  }
}

const cSoundEngine::RegisteredSound* cSoundEngine::FindSound(int id) const {
  const auto found = registryById.find(id);
  return found != registryById.end() ? found->second : nullptr;
}

// Walks the whole registry and returns the earliest match where several ids share the path.
const cSoundEngine::RegisteredSound* cSoundEngine::FindSoundByPath(const wchar_t* path) const {
  if (path == nullptr) {
    LOG_ERROR_EVENTS();
    return nullptr;
  }
  for (const RegisteredSound& entry : registry) {
    if (plat::EqualNoCase(entry.path, path)) return &entry;
  }
  return nullptr;
}

// The id decides what is loaded, not the path. If id 7 already stands for a.ogg, loading b.ogg as
// 7 loads a.ogg again, and the file opened ahead is left unused.
bool cSoundEngine::LoadSound(const wchar_t* path, int id, bool strictId, bool stream,
                             cFMODPlayer::cOpenedSound* opened) {
  if (engineType == 0) return false;
  RegisterSound(path, id);
  // The file opened ahead serves only where the id stands for that file (a
  // first registration of another file stays).
  const RegisteredSound* entry = FindSound(id);
  if (entry == nullptr || path == nullptr || !plat::EqualNoCase(entry->path, path)) opened = nullptr;
  return LoadRegistered(id, strictId, stream, opened);
}

bool cSoundEngine::LoadRegistered(int id, bool strictId, bool stream, cFMODPlayer::cOpenedSound* opened) {
  if (engineType == 0) return false;
  cFMODPlayer* player = LastPlayer();  // any would do: the record list is shared
  if (player == nullptr) {
    LogErrorWithEvents(soundengine_log::kLoadNoPlayer);
    return false;
  }
  const RegisteredSound* entry = FindSound(id);
  if (entry == nullptr) {
    LogErrorWithEvents(soundengine_log::kLoadNotRegistered);
    return false;
  }
  // An object on which nothing was tried tells the player to open the file itself, so both cases
  // go through the same call.
  cFMODPlayer::cOpenedSound notOpened;
  cFMODPlayer::cOpenedSound& file = opened != nullptr ? *opened : notOpened;
  const bool loaded =
      stream ? player->LoadStream(id, entry->path, strictId, file) : player->LoadSample(id, entry->path, strictId, file);
  // A load that succeeds also clears the id's mark, so that ReportUnplayable can speak up again if
  // the sound later becomes unplayable.
  if (!loaded) LogErrorWithEvents(stream ? soundengine_log::kLoadStreamFailed : soundengine_log::kLoadSampleFailed);
  else reportedUnplayable.erase(id);
  return loaded;
}

void cSoundEngine::UnloadSound(int id) {
  if (engineType != 0) {
    if (cFMODPlayer* player = LastPlayer()) {
      // One id may be listed in several categories, so each is cleared before the one shared
      // record is unloaded.
      for (int category = 3; category <= 6; ++category) {
        if (!InPlaying(category, id)) continue;
        StopIn(category, id, 0.0f);
        // Also stops and removes an entry that was fading out.
        OnEvent(kCategoryEvents[category - 3].fadedOut, nullptr, id);
      }
      player->Unload(id);
    } else {
      LOG_ERROR_EVENTS();
    }
  }
  // Must follow the stops above, since StopNowIn leaves a sound alone once its id is not
  // registered. It also runs in silent mode.
  UnregisterSound(id);
}

bool cSoundEngine::IsLoadedAnywhere(int id) {
  for (int category : {3, 5, 4, 6, 1, 2}) {
    if (players[category - 1] != nullptr && players[category - 1]->IsLoaded(id)) return true;
  }
  return false;
}

// --- Single sounds --------------------------------------------------------------

bool cSoundEngine::InPlaying(int category, int id) const {
  for (const PlayingEntry& entry : Playing(category)) {
    if (entry.id == id) return true;
  }
  return false;
}

void cSoundEngine::RemovePlaying(int category, int id) {
  auto& list = Playing(category);
  std::erase_if(list, [id](const PlayingEntry& entry) { return entry.id == id; });
}

// The category must be 1 to 6, as it is used as an index unchecked. True also guarantees callers
// that the player exists.
bool cSoundEngine::KnownToPlayer(int category, int id) {
  cFMODPlayer* player = players[category - 1];
  return FindSound(id) != nullptr && player != nullptr && player->IsLoaded(id);
}

// For categories 3 to 6 only. A listed id is ignored without a log line, so playing it again
// neither restarts it nor changes its volume.
void cSoundEngine::PlayIn(int category, int id, float volume, float fadeInSeconds, float startSeconds, bool loop) {
  if (engineType == 0 || InPlaying(category, id)) return;
  if (!KnownToPlayer(category, id)) {
    ReportUnplayable(category, id);
    return;
  }
  cFMODPlayer* player = players[category - 1];
  player->Play(id, volume, kCategoryEvents[category - 3].ended, true, loop, startSeconds);
  Playing(category).push_back(PlayingEntry{id, false});
  // Starts at the volume and drops to silence at the next update pass, then rises.
  if (fadeInSeconds > 0.0001f) player->Fade(id, 0.0f, volume, fadeInSeconds, -1);
}

// Reports an id once, whatever the category: after a report for category 3, a failed play in
// category 6 stays quiet. A successful load or unregistering the id lifts this.
void cSoundEngine::ReportUnplayable(int category, int id) {
  if (!reportedUnplayable.insert(id).second) return;
  const RegisteredSound* entry = FindSound(id);
  // The effects' plays report under numbered lines of their own.
  if (category == 3)
    LogErrorWithEvents(entry != nullptr ? soundengine_log::kPlayNotLoaded : soundengine_log::kPlayNotRegistered);
  else
    LOG_ERROR_EVENTS();
  if (entry != nullptr) LogDataFile(entry->path);
  else cLog::GetInstance().LogInt(L"Sound not registered", id);
}

void cSoundEngine::StopIn(int category, int id, float fadeOutSeconds) {
  if (engineType == 0) return;
  PlayingEntry* entry = nullptr;
  for (PlayingEntry& candidate : Playing(category)) {
    if (candidate.id == id) {
      entry = &candidate;
      break;
    }
  }
  // A fade-out under way is not cut short, even by a call with 0 seconds; StopNowIn does that.
  if (entry == nullptr || entry->fadingOut) return;
  if (!KnownToPlayer(category, id)) {
    if (category == 3)
      LogErrorWithEvents(FindSound(id) != nullptr ? soundengine_log::kStopNotLoaded
                                                  : soundengine_log::kStopNotRegistered);
    else
      LOG_ERROR_EVENTS();
    return;
  }
  cFMODPlayer* player = players[category - 1];
  // Cleared before either way of stopping, so that the sound does not also post its normal end.
  player->ClearEndEvent(id);
  if (fadeOutSeconds > 0.0001f) {
    player->Fade(id, -1.0f, 0.0f, fadeOutSeconds, kCategoryEvents[category - 3].fadedOut);
    // The entry stays listed until the fade-out event reaches OnEvent, which stops the sound and
    // removes it.
    entry->fadingOut = true;
    return;
  }
  // This removes the entry, so `entry` no longer points at anything valid from here on.
  StopNowIn(category, id);
  OnEvent(kCategoryEvents[category - 3].ended, nullptr, id);
}

// Cuts the sound without a fade, even one fading out. The early returns leave the entry listed, so
// OnEvent removes it itself afterwards.
void cSoundEngine::StopNowIn(int category, int id) {
  if (engineType == 0) return;
  cFMODPlayer* player = players[category - 1];
  if (player == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  if (FindSound(id) == nullptr) return;
  if (!player->IsLoaded(id)) {
    LOG_ERROR_EVENTS();
    return;
  }
  player->Stop(id);
  // The player posts no end for a stopped sound: without this the id would
  // stay listed as playing, and every later play of it would be ignored.
  RemovePlaying(category, id);
}

// These wrappers fix the category: 3 for sounds, 4 for ambient sounds, 5 for music cues, 6 for
// voices. The unnamed int of the play calls is ignored.
void cSoundEngine::PlaySound(int id, float volume, float fadeIn, float start, int, bool loop) { PlayIn(3, id, volume, fadeIn, start, loop); }
void cSoundEngine::StopSound(int id, float fadeOut) { StopIn(3, id, fadeOut); }
void cSoundEngine::StopSoundNow(int id) { StopNowIn(3, id); }
bool cSoundEngine::IsSoundPlaying(int id) const { return InPlaying(3, id); }
void cSoundEngine::PlayAmbientSound(int id, float volume, float fadeIn, float start, int, bool loop) { PlayIn(4, id, volume, fadeIn, start, loop); }
void cSoundEngine::StopAmbientSound(int id, float fadeOut) { StopIn(4, id, fadeOut); }
void cSoundEngine::StopAmbientSoundNow(int id) { StopNowIn(4, id); }
bool cSoundEngine::IsAmbientSoundPlaying(int id) const { return InPlaying(4, id); }
void cSoundEngine::PlayMusicCue(int id, float volume, float fadeIn, float start, int, bool loop) { PlayIn(5, id, volume, fadeIn, start, loop); }
void cSoundEngine::StopMusicCue(int id, float fadeOut) { StopIn(5, id, fadeOut); }
void cSoundEngine::StopMusicCueNow(int id) { StopNowIn(5, id); }
bool cSoundEngine::IsMusicCuePlaying(int id) const { return InPlaying(5, id); }
void cSoundEngine::PlayVoice(int id, float volume, float fadeIn, float start, int, bool loop) { PlayIn(6, id, volume, fadeIn, start, loop); }
void cSoundEngine::StopVoice(int id, float fadeOut) { StopIn(6, id, fadeOut); }
void cSoundEngine::StopVoiceNow(int id) { StopNowIn(6, id); }
bool cSoundEngine::IsVoicePlaying(int id) const { return InPlaying(6, id); }

void cSoundEngine::SetSoundVolume(int id, float volume) {
  if (engineType == 0 || !InPlaying(3, id)) return;
  if (!KnownToPlayer(3, id)) {
    LogErrorWithEvents(FindSound(id) != nullptr ? soundengine_log::kVolumeNotLoaded
                                                : soundengine_log::kVolumeNotRegistered);
    return;
  }
  players[2]->SetVolume(id, volume);
}

// Any player would do, as the records are shared, so this works for an id of any category. A
// paused sound stays in its playing list.
void cSoundEngine::SetSoundPaused(int id, bool paused) {
  if (engineType == 0 || players[0] == nullptr) return;
  if (paused) players[0]->Pause(id);
  else players[0]->Resume(id);
}

void cSoundEngine::StopAllSounds() {
  if (engineType == 0) return;
  for (cFMODPlayer* player : players) {
    if (player != nullptr) player->StopAll();
  }
}

void cSoundEngine::SuspendAll(bool suspend) {
  if (engineType == 0 || players[0] == nullptr) return;
  if (suspend) players[0]->SuspendAll();
  else players[0]->RestoreAll();
}

// Narrower than SuspendAll, which acts on the whole shared list: only ids listed in categories 3
// to 6 are touched, each through its own category's player.
void cSoundEngine::SuspendPlayingSounds(bool suspend) {
  if (engineType == 0) return;
  for (int category = 3; category <= 6; ++category) {
    cFMODPlayer* player = players[category - 1];
    if (player == nullptr) continue;
    for (const PlayingEntry& entry : Playing(category)) {
      if (suspend) player->Suspend(entry.id);
      else player->Restore(entry.id);
    }
  }
}

// --- Volumes --------------------------------------------------------------------

void cSoundEngine::ApplyGroup(Group group) {
  // The product is worked out afresh each time, so no rounding builds up. Volume 0.8 with factors
  // 0.5 and 0.5 gives 0.8 × 0.5 × 0.5 = 0.2.
  float effective = groups[group].volume;
  for (float factor : groups[group].factors) effective *= factor;
  const GroupPlayers& g = kGroupPlayers[group];
  for (int i = 0; i < g.count; ++i) {
    if (cFMODPlayer* player = players[g.categories[i] - 1]) player->SetMasterVolume(effective);
  }
}

// The volume is stored even when there are no players, and Init applies it later.
void cSoundEngine::SetGroupVolume(Group group, float volume) {
  groups[group].volume = volume;
  ApplyGroup(group);
}

// Factors pile up and cannot be taken back singly; ClearFactors drops them all and returns the
// group to its plain volume.
void cSoundEngine::PushFactor(Group group, float factor) {
  groups[group].factors.push_back(factor);
  ApplyGroup(group);
}

void cSoundEngine::ClearFactors(Group group) {
  groups[group].factors.clear();
  ApplyGroup(group);
}

// Leaves the factors out: after setting 0.8 and pushing 0.5 the players run at 0.4, but this
// returns 0.8. Without the group's player it gives 1.0, whatever was set.
float cSoundEngine::GetGroupVolume(Group group) const {
  return players[kGroupPlayers[group].getter - 1] != nullptr ? groups[group].volume : 1.0f;
}

void cSoundEngine::SetMusicVolume(float v) { SetGroupVolume(kMusic, v); }
void cSoundEngine::SetAmbienceVolume(float v) { SetGroupVolume(kAmbience, v); }
void cSoundEngine::SetEffectsVolume(float v) { SetGroupVolume(kEffects, v); }
void cSoundEngine::SetVoiceVolume(float v) { SetGroupVolume(kVoice, v); }
float cSoundEngine::GetMusicVolume() const { return GetGroupVolume(kMusic); }
float cSoundEngine::GetAmbienceVolume() const { return GetGroupVolume(kAmbience); }
float cSoundEngine::GetEffectsVolume() const { return GetGroupVolume(kEffects); }
float cSoundEngine::GetVoiceVolume() const { return GetGroupVolume(kVoice); }
void cSoundEngine::PushMusicVolumeFactor(float f) { PushFactor(kMusic, f); }
void cSoundEngine::PushAmbienceVolumeFactor(float f) { PushFactor(kAmbience, f); }
void cSoundEngine::PushEffectsVolumeFactor(float f) { PushFactor(kEffects, f); }
void cSoundEngine::PushVoiceVolumeFactor(float f) { PushFactor(kVoice, f); }
void cSoundEngine::ClearMusicVolumeFactors() { ClearFactors(kMusic); }
void cSoundEngine::ClearAmbienceVolumeFactors() { ClearFactors(kAmbience); }
void cSoundEngine::ClearEffectsVolumeFactors() { ClearFactors(kEffects); }
void cSoundEngine::ClearVoiceVolumeFactors() { ClearFactors(kVoice); }

// --- Events ---------------------------------------------------------------------

void cSoundEngine::OnEvent(int id, void* extraData, int extraDesc) {
  if (engineType == 0) return;
  for (int category = 3; category <= 6; ++category) {
    const CategoryEvents& events = kCategoryEvents[category - 3];
    if (id != events.ended && id != events.fadedOut) continue;
    if (extraDesc < 0) {
      LOG_ERROR_EVENTS();
      return;
    }
    // An event may arrive after its sound was already stopped and taken off the list; it is then
    // dropped.
    if (!InPlaying(category, extraDesc)) return;
    // A faded-out sound still has to be stopped in the player, while an ended one only has to
    // leave the list.
    if (id == events.fadedOut) StopNowIn(category, extraDesc);
    RemovePlaying(category, extraDesc);
    return;
  }
  OnMoodEvent(id, extraData);
}
