#include "engine/sound/cFMODPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPAKFileManager.h"
#include "engine/core/cPost.h"
#include "engine/sound/FMODPlayerLog.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace snd = plat::sound;

namespace {

// The channel table shared by every player and record: -1 free, 1 in use.
// The slot index is the sound layer's channel number.
int g_channels[cFMODPlayer::kChannelCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The record playing on each slot, so that an update finds the few records
// holding a channel without walking every loaded sound.
cFMODPlayer::SoundRecord* g_channelRecords[cFMODPlayer::kChannelCount] = {};

// Counts the changes of g_channelRecords: an update's list of records to
// step holds while it is unchanged.
uint64_t g_channelRecordChanges = 0;

// The records of one list holding a channel, in list order, as an update
// last found them while g_channelRecordChanges stood at `changes`. A record
// leaves the table (and so the count moves) before it can be freed.
struct DueRecords {
  const std::list<cFMODPlayer::SoundRecord>* list = nullptr;
  uint64_t changes = 0;
  int count = 0;
  cFMODPlayer::SoundRecord* records[cFMODPlayer::kChannelCount] = {};
} g_due;

// Records marked unloaded and not yet freed, over every list: while there are
// none, an update skips the walk that frees them.
int g_unloadsPending = 0;

// Records are only ever appended to their list, so this number, given as
// each is made, orders the records of a list as the list does.
uint64_t g_nextRecordOrder = 0;

// Counts every record gained or lost by any list: a player's index by id
// holds while it is unchanged. Starts above a fresh player's count.
uint64_t g_recordListChanges = 1;

int TakeFreeChannel() {
  for (int slot = 0; slot < cFMODPlayer::kChannelCount; ++slot) {
    if (g_channels[slot] != 1) {
      g_channels[slot] = 1;
      return slot;
    }
  }
  return -1;
}

void ReleaseChannel(cFMODPlayer::SoundRecord& record) {
  if (record.channel >= 0 && record.channel < cFMODPlayer::kChannelCount) {
    g_channels[record.channel] = -1;
    if (g_channelRecords[record.channel] == &record) {
      g_channelRecords[record.channel] = nullptr;
      ++g_channelRecordChanges;
    }
  }
  record.channel = -1;
}

cFMODPlayer::SoundRecord& AppendRecord(std::list<cFMODPlayer::SoundRecord>& list, int id) {
  cFMODPlayer::SoundRecord& record = list.emplace_back();
  record.list = &list;
  record.order = ++g_nextRecordOrder;
  record.id = id;
  ++g_recordListChanges;
  return record;
}

// The bytes of an archive entry, or nothing (with a logged error).
std::vector<unsigned char> ReadArchiveEntry(cPAKFile* archive, const wchar_t* path) {
  wchar_t name[512] = {0};
  SplitPathW(path, nullptr, 0, name, 512);
  if (archive->ReadEntry(name) == 0) LOG_ERROR_EVENTS();  // goes on with what the archive reports
  std::vector<unsigned char> bytes;
  const unsigned char* data = archive->GetEntryData();
  const int size = archive->GetEntrySize();
  if (data == nullptr || size <= 0) {
    LOG_ERROR_EVENTS();
  } else {
    bytes.assign(data, data + size);
  }
  archive->FreeEntry();
  return bytes;
}

}  // namespace

cFMODPlayer::SoundRecord::SoundRecord() = default;

uint32_t cFMODPlayer::SoundRecord::LengthMs() const { return stream != nullptr ? snd::StreamLengthMs(stream) : 0; }

uint32_t cFMODPlayer::SoundRecord::Length() const { return stream != nullptr ? snd::StreamLength(stream) : 0; }

// Units per second in 64 bits: a stream shorter than a second still gets
// its rate (dividing by whole seconds would give 0 there).
uint32_t cFMODPlayer::SoundRecord::PositionRate() const {
  const uint32_t ms = LengthMs();
  return ms > 0 ? static_cast<uint32_t>(static_cast<uint64_t>(Length()) * 1000u / ms) : 0;
}

std::list<cFMODPlayer::SoundRecord>& cFMODPlayer::SharedRecords() {
  static std::list<SoundRecord> records;
  return records;
}

cFMODPlayer::cFMODPlayer() : records(&SharedRecords()) { timer.Reset(); }

cFMODPlayer::~cFMODPlayer() {
  UnloadAll();
  // A player that has gone over to the shared list frees what it loaded
  // into its own too, channels and all.
  if (records != &ownRecords) {
    records = &ownRecords;
    UnloadAll();
  }
}

void cFMODPlayer::UseSharedRecordList(bool shared) { records = shared ? &SharedRecords() : &ownRecords; }

int cFMODPlayer::ToFmodVolume(float volume) {
  const float scaled = volume * 255.0f;
  if (!(scaled > 0.0f)) return 0;  // also NaN
  if (scaled >= 255.0f) return 255;
  return static_cast<int>(scaled);
}

int cFMODPlayer::CountUsedChannels() {
  return static_cast<int>(std::count(std::begin(g_channels), std::end(g_channels), 1));
}

cFMODPlayer::SoundRecord* cFMODPlayer::Find(int id) {
  if (indexedList != records || indexedAt != g_recordListChanges) Reindex();
  const auto found = byId.find(id);
  return found != byId.end() ? found->second : nullptr;
}

void cFMODPlayer::Reindex() {
  byId.clear();
  for (SoundRecord& record : *records) byId.emplace(record.id, &record);  // the first of an id stays
  indexedList = records;
  indexedAt = g_recordListChanges;
}

// Closing a record also gives its channel back: a sound unloaded while it
// plays must not keep its slot, or after 32 such sounds nothing could play.
void cFMODPlayer::FreeRecord(SoundRecord& record) {
  if (record.channel >= 0) {
    if (record.IsStream()) snd::StopStream(record.stream);
    else snd::StopChannel(record.channel);
    ReleaseChannel(record);
  }
  if (record.stream != nullptr) {
    snd::CloseStream(record.stream);
    record.stream = nullptr;
  }
  if (record.sample != nullptr) {
    snd::FreeSample(record.sample);
    record.sample = nullptr;
  }
  record.memoryCopy.clear();
  record.memoryCopy.shrink_to_fit();
  record.memoryCopySize = 0xFFFFFFFFu;
  record.path.clear();
}

// Steps 1 to 3 of a load. `done` is set when a record is reused.
bool cFMODPlayer::PrepareLoad(int id, const wchar_t* path, bool strictId, std::string& nativePath, bool& done) {
  done = false;
  if (path == nullptr) {
    LOG_ERROR_EVENTS();
    return false;
  }
  if (!records->empty()) {
    if (strictId) {
      if (Find(id) != nullptr) {
        LogErrorWithEvents(fmodplayer_log::kIdAlreadyLoaded);
        return false;
      }
    } else {
      for (SoundRecord& record : *records) {
        if (plat::EqualNoCase(record.path, path)) {
          record.loaded = true;
          done = true;
          return true;
        }
      }
    }
  }
  nativePath = plat::NativePath(path);
  if (nativePath.empty()) {
    LOG_ERROR_EVENTS();
    return false;
  }
  return true;
}

cFMODPlayer::cOpenedSound& cFMODPlayer::cOpenedSound::operator=(cOpenedSound&& other) noexcept {
  if (this != &other) {
    Free();
    stream = std::exchange(other.stream, nullptr);
    sample = std::exchange(other.sample, nullptr);
    tried = std::exchange(other.tried, false);
  }
  return *this;
}

void cFMODPlayer::cOpenedSound::Free() {
  snd::CloseStream(std::exchange(stream, nullptr));
  snd::FreeSample(std::exchange(sample, nullptr));
}

cFMODPlayer::cOpenedSound cFMODPlayer::cOpenedSound::Open(const wchar_t* path, bool asStream) {
  cOpenedSound opened;
  if (path == nullptr) return opened;
  const std::string nativePath = plat::NativePath(path);
  if (nativePath.empty()) return opened;
  opened.tried = true;
  if (asStream) opened.stream = snd::OpenStreamFile(nativePath.c_str());
  // What a stream that fails to open falls back to.
  if (opened.stream == nullptr) opened.sample = snd::LoadSampleFile(nativePath.c_str());
  return opened;
}

bool cFMODPlayer::LoadStream(int id, const wchar_t* path, bool strictId) {
  cOpenedSound notOpened;
  return LoadStream(id, path, strictId, notOpened);
}

bool cFMODPlayer::LoadSample(int id, const wchar_t* path, bool strictId) {
  cOpenedSound notOpened;
  return LoadSample(id, path, strictId, notOpened);
}

bool cFMODPlayer::LoadStream(int id, const wchar_t* path, bool strictId, cOpenedSound& opened) {
  std::string nativePath;
  bool done = false;
  if (!PrepareLoad(id, path, strictId, nativePath, done)) return false;
  if (done) return true;

  SoundRecord& record = AppendRecord(*records, id);
  if (cPAKFile* archive = cPAKFileManager::GetInstance().GetCurrent()) {
    record.memoryCopy = ReadArchiveEntry(archive, path);
    record.memoryCopySize = static_cast<uint32_t>(record.memoryCopy.size());
    if (!record.memoryCopy.empty()) {
      record.stream = snd::OpenStreamMemory(record.memoryCopy.data(), record.memoryCopy.size());
    }
  } else {
    record.stream = opened.WasTried() ? opened.TakeStream() : snd::OpenStreamFile(nativePath.c_str());
  }
  if (record.stream == nullptr) {
    records->pop_back();
    ++g_recordListChanges;
    return LoadSample(id, path, strictId, opened);
  }
  record.path = path;
  return true;
}

bool cFMODPlayer::LoadSample(int id, const wchar_t* path, bool strictId, cOpenedSound& opened) {
  std::string nativePath;
  bool done = false;
  if (!PrepareLoad(id, path, strictId, nativePath, done)) return false;
  if (done) return true;

  snd::Sample* sample = nullptr;
  if (cPAKFile* archive = cPAKFileManager::GetInstance().GetCurrent()) {
    const std::vector<unsigned char> bytes = ReadArchiveEntry(archive, path);
    if (!bytes.empty()) sample = snd::LoadSampleMemory(bytes.data(), bytes.size());
  } else {
    sample = opened.WasTried() ? opened.TakeSample() : snd::LoadSampleFile(nativePath.c_str());
  }
  if (sample == nullptr) {
    LOG_ERROR_EVENTS();
    LogDataFile(path);  // a stream that failed came here too: the file is named once
    return false;
  }
  SoundRecord& record = AppendRecord(*records, id);
  record.sample = sample;
  int frequency = 0;
  if (!snd::GetSampleDefaults(sample, &frequency)) LOG_ERROR_EVENTS();
  record.defaultFrequency = frequency < 1 ? 0 : frequency;
  record.path = path;
  return true;
}

void cFMODPlayer::Unload(int id) {
  for (SoundRecord& record : *records) {
    if (record.id == id && record.loaded) {
      record.loaded = false;
      ++g_unloadsPending;
    }
  }
}

void cFMODPlayer::UnloadAll() {
  for (SoundRecord& record : *records) {
    if (!record.loaded) --g_unloadsPending;
    FreeRecord(record);
  }
  records->clear();
  ++g_recordListChanges;
}

void cFMODPlayer::Play(int id, float volume, int endEventId, bool fromStart, bool loop, float startSeconds) {
  SoundRecord* record = Find(id);
  if (record == nullptr) return;
  record->volume = volume;
  const int fmodVolume = ToFmodVolume(volume * masterVolume);
  record->endEvent = endEventId;
  record->owner = this;
  if (record->channel < 0) {
    const int slot = TakeFreeChannel();
    if (slot < 0) {
      LOG_ERROR_EVENTS();  // all 32 channels are in use
      return;
    }
    record->channel = slot;
    g_channelRecords[slot] = record;
    ++g_channelRecordChanges;
  }
  const int slot = record->channel;
  const int started = record->IsStream() ? snd::PlayStream(slot, record->stream) : snd::PlaySample(slot, record->sample);
  if (started == -1) ReportFailedStart(*record);
  // A new start is never paused: a record left marked paused would never be
  // seen to end and would keep its channel.
  record->paused = false;
  record->timer.SetPaused(false);
  if (startSeconds > 0.0f) {
    SetPosition(id, startSeconds);
  } else if (fromStart) {
    SetPosition(id, 0.0f);
  }
  if (!snd::SetVolume(slot, fmodVolume)) LOG_ERROR_EVENTS();
  const int loopMode = loop ? snd::kLoopNormal : snd::kLoopOff;
  const bool looped = record->IsStream() ? snd::SetStreamLoopMode(record->stream, loopMode) : snd::SetLoopMode(slot, loopMode);
  if (!looped) LOG_ERROR_EVENTS();
  record->fading = false;
}

// A sound that loaded but cannot start (its data failed to decode at its
// first play) is named once: a room may ask for it every frame.
void cFMODPlayer::ReportFailedStart(SoundRecord& record) {
  if (record.reportedFailedStart) return;
  record.reportedFailedStart = true;
  LOG_ERROR_EVENTS();
  LogDataFile(record.path);
}

void cFMODPlayer::StopRecord(SoundRecord& record) {
  if (record.IsStream()) snd::StopStream(record.stream);
  else snd::StopChannel(record.channel);
}

void cFMODPlayer::Stop(int id) {
  SoundRecord* record = Find(id);
  if (record == nullptr) return;
  if (record->channel >= 0 && snd::IsPlaying(record->channel)) {
    StopRecord(*record);
    ReleaseChannel(*record);
  }
  // A channel that ended by itself is left for the update pass to release.
  record->paused = false;
  record->endEvent = -1;
}

void cFMODPlayer::StopAll() {
  for (SoundRecord& record : *records) {
    if (record.channel < 0) continue;
    if (!snd::IsPlaying(record.channel)) LOG_ERROR_EVENTS();
    else StopRecord(record);
    ReleaseChannel(record);
  }
  for (SoundRecord& record : *records) {
    record.paused = false;
    record.endEvent = -1;
  }
}

void cFMODPlayer::PauseRecord(SoundRecord& record) {
  if (record.channel < 0 || record.paused) return;
  if (!snd::IsPlaying(record.channel)) return;
  if (!snd::SetPaused(record.channel, true)) LOG_ERROR_EVENTS();
  record.paused = true;
  record.timer.SetPaused(true);
}

void cFMODPlayer::ResumeRecord(SoundRecord& record) {
  if (!record.paused || record.channel < 0) return;
  const int volume = snd::GetVolume(record.channel);
  if (!snd::SetPaused(record.channel, false)) LOG_ERROR_EVENTS();
  snd::SetVolume(record.channel, volume);
  record.paused = false;
  record.timer.SetPaused(false);
}

void cFMODPlayer::SuspendRecord(SoundRecord& record) {
  if (record.channel < 0 || record.suspendState != -1) return;
  record.suspendState = record.paused ? 1 : 0;
  if (!record.paused) PauseRecord(record);
}

void cFMODPlayer::RestoreRecord(SoundRecord& record) {
  if (record.channel < 0) return;
  if (record.suspendState == 0 && record.paused) ResumeRecord(record);
  record.suspendState = -1;
}

void cFMODPlayer::Pause(int id) {
  if (SoundRecord* record = Find(id)) PauseRecord(*record);
}

void cFMODPlayer::Resume(int id) {
  if (SoundRecord* record = Find(id)) ResumeRecord(*record);
}

void cFMODPlayer::Suspend(int id) {
  if (SoundRecord* record = Find(id)) SuspendRecord(*record);
}

void cFMODPlayer::Restore(int id) {
  if (SoundRecord* record = Find(id)) RestoreRecord(*record);
}

void cFMODPlayer::PauseAll() {
  for (SoundRecord& record : *records) PauseRecord(record);
}

void cFMODPlayer::ResumeAll() {
  for (SoundRecord& record : *records) {
    if (!record.paused) continue;
    if (record.channel < 0) LOG_ERROR_EVENTS();
    else ResumeRecord(record);
  }
}

void cFMODPlayer::SuspendAll() {
  for (SoundRecord& record : *records) SuspendRecord(record);
}

void cFMODPlayer::RestoreAll() {
  for (SoundRecord& record : *records) {
    if (record.channel >= 0) {
      RestoreRecord(record);
    } else {
      if (record.suspendState == 0 && record.paused) LOG_ERROR_EVENTS();
      record.suspendState = -1;
    }
  }
}

void cFMODPlayer::Rewind(int id) {
  SoundRecord* record = Find(id);
  if (record == nullptr) return;
  if (record->channel < 0) {
    LOG_ERROR_EVENTS();
    return;
  }
  SetPosition(id, 0.0f);
}

void cFMODPlayer::Fade(int id, float fromVolume, float toVolume, float seconds, int fadeEndEventId) {
  SoundRecord* record = Find(id);
  if (record == nullptr || record->channel < 0) return;
  record->volume = toVolume;
  record->fading = true;
  record->fadeSeconds = seconds;
  record->fadeEndEvent = fadeEndEventId;
  record->timer.Reset();
  // A negative volume means the channel's present one.
  auto resolve = [&](float volume) {
    const float value = volume < 0.0f
                            ? 1.0f - static_cast<float>(255 - snd::GetVolume(record->channel)) / 255.0f
                            : volume * masterVolume;
    return std::clamp(value, 0.0f, 1.0f);
  };
  record->fadeFrom = resolve(fromVolume);
  record->fadeTo = resolve(toVolume);
  if (fadeEndEventId >= 0 && record->endEvent >= 0) LOG_ERROR_EVENTS();  // both will be posted
}

void cFMODPlayer::SetVolume(int id, float volume) {
  SoundRecord* record = Find(id);
  if (record == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  if (record->channel < 0) return;
  if (!snd::SetVolume(record->channel, ToFmodVolume(volume * masterVolume))) LOG_ERROR_EVENTS();
}

void cFMODPlayer::SetMasterVolume(float volume) {
  masterVolume = volume;
  for (SoundRecord& record : *records) {
    if (record.owner != this || record.channel < 0 || !snd::IsPlaying(record.channel)) continue;
    snd::SetVolume(record.channel, ToFmodVolume(record.volume * masterVolume));
  }
}

void cFMODPlayer::SetPosition(int id, float seconds) {
  SoundRecord* record = Find(id);
  if (record == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  if (record->channel < 0) return;
  const double at = seconds < 0.0f ? 0.0 : static_cast<double>(seconds);
  auto units = [at](uint32_t perSecond) {
    return static_cast<uint32_t>(std::min(at * perSecond, 4294967295.0));
  };
  const bool moved = record->IsStream() ? snd::SetStreamPosition(record->stream, units(record->PositionRate()))
                                        : snd::SetCurrentPosition(record->channel, units(record->defaultFrequency));
  if (!moved) LOG_ERROR_EVENTS();
}

bool cFMODPlayer::IsLoaded(int id) { return Find(id) != nullptr; }

int cFMODPlayer::GetCount() { return static_cast<int>(records->size()); }

void cFMODPlayer::ClearEndEvent(int id) {
  if (SoundRecord* record = Find(id)) record->endEvent = -1;
}

void cFMODPlayer::StepRecord(SoundRecord& record, cEventManager* events) {
  if (record.fading) {
    record.timer.Update();
    const float t = record.timer.GetTime();
    if (t >= 0.0f) {
      float k = record.fadeSeconds == 0.0f ? 1.0f : t / record.fadeSeconds;
      bool ended = false;
      if (k >= 1.0f) {
        k = 1.0f;
        record.fading = false;
        ended = true;
      }
      if (k < 0.0f) k = 0.0f;
      const float volume = (1.0f - k) * record.fadeFrom + k * record.fadeTo;
      if (!snd::SetVolume(record.channel, ToFmodVolume(volume))) LOG_ERROR_EVENTS();
      if (ended && record.fadeEndEvent >= 0 && events != nullptr) cPost(record.fadeEndEvent, *events).Desc(record.id);
    }
  }
  // A handler of the fade end event may have stopped the sound.
  if (record.channel < 0) return;
  if (snd::IsPlaying(record.channel) || record.paused) return;
  // The sound has ended by itself.
  ReleaseChannel(record);
  bool posted = false;
  if (record.endEvent >= 0) {
    const int endEvent = record.endEvent;
    record.endEvent = -1;
    if (events != nullptr) {
      cPost(endEvent, *events).Desc(record.id);
      posted = true;
    }
  }
  if (record.fading && record.fadeEndEvent >= 0) {
    if (posted) LOG_ERROR_EVENTS();
    record.fading = false;
    if (events != nullptr) cPost(record.fadeEndEvent, *events).Desc(record.id);
  }
}

void cFMODPlayer::Update(cEventManager* events) {
  if (records->empty()) return;
  timer.Update();
  if (timer.GetTime() < fadeStep) return;
  timer.Reset();
  if (g_unloadsPending > 0) {
    for (auto it = records->begin(); it != records->end();) {
      if (!it->loaded) {
        --g_unloadsPending;
        FreeRecord(*it);
        it = records->erase(it);
        ++g_recordListChanges;
      } else {
        ++it;
      }
    }
  }
  // Only records holding a channel have anything to step. They are taken
  // from the channel table in the order of their list, one after another,
  // as a walk over the list would meet them: a record that a handler of an
  // event posted here starts further on is stepped in this pass too, and
  // one it loads (appended) as well once it plays. Handlers may load and
  // unload (mark) sounds; nothing erases a record during this pass.
  // The records after the last one stepped are listed in order once, and
  // listed again only when stepping one changed the channel table.
  // A pass from the start finds what the last one found while the table is
  // unchanged (every player of the shared list asks each tick).
  uint64_t after = 0;
  for (;;) {
    SoundRecord* due[kChannelCount];
    int count = 0;
    const uint64_t changes = g_channelRecordChanges;
    if (after == 0 && g_due.list == records && g_due.changes == changes) {
      count = g_due.count;
      std::copy_n(g_due.records, count, due);
    } else {
      for (SoundRecord* record : g_channelRecords) {
        if (record == nullptr || record->list != records || record->order <= after) continue;
        int at = count++;
        for (; at > 0 && due[at - 1]->order > record->order; --at) due[at] = due[at - 1];
        due[at] = record;
      }
      if (after == 0) {
        g_due.list = records;
        g_due.changes = changes;
        g_due.count = count;
        std::copy_n(due, count, g_due.records);
      }
    }
    if (count == 0) break;
    for (int k = 0; k < count && g_channelRecordChanges == changes; ++k) {
      after = due[k]->order;
      StepRecord(*due[k], events);
    }
    if (g_channelRecordChanges == changes) break;
  }
}
