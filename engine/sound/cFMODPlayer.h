#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/sound/iSoundPlayer.h"
#include "platform/sound/Sound.h"

// The sound player over the program's sound layer (platform/sound).
//
// Every player works on one record list shared by all players: a sound loaded
// through any player is known to every player, operations on "all" sounds act
// on every sound of every category, and destroying any one player unloads
// every sound. What stays per player is its master volume and the records it
// re-applies that volume to (those it last started). Sounds play on one
// global table of 32 channel slots.
class cFMODPlayer : public iSoundPlayer {
 public:
  static constexpr int kChannelCount = 32;

  // One loaded sound. A record is a stream exactly when `stream` is set.
  struct SoundRecord {
    SoundRecord();
    bool IsStream() const { return stream != nullptr; }

    plat::sound::Stream* stream = nullptr;
    std::vector<unsigned char> memoryCopy;  // bytes a stream from an archive entry reads
    uint32_t memoryCopySize = 0;            // 0xFFFFFFFF once the copy is freed
    // A stream's length and its position units per second (0 for a
    // sample). Asked first, they open the stream's decoder.
    uint32_t LengthMs() const;
    uint32_t Length() const;  // in stream position units
    uint32_t PositionRate() const;
    plat::sound::Sample* sample = nullptr;
    int defaultFrequency = 0;
    std::wstring path;
    int id = -1;
    float volume = 1.0f;  // last given to Play (or the target of the last Fade), before the master volume
    bool fading = false;
    cTimer timer;  // the running fade; paused with the sound
    float fadeFrom = 0.0f, fadeTo = 0.0f;
    float fadeSeconds = 0.0f;
    int fadeEndEvent = -1;
    int endEvent = -1;
    bool paused = false;
    int suspendState = -1;  // -1 not suspended, 0 suspended while playing, 1 while already paused
    bool loaded = true;     // false once unloaded; the next update pass frees the record
    bool reportedFailedStart = false;
    int channel = -1;
    cFMODPlayer* owner = nullptr;
    std::list<SoundRecord>* list = nullptr;  // the list holding the record
    uint64_t order = 0;                      // its place in that list, counted over every list
  };

  // A sound's file opened ahead, on any thread (cSoundPrefetch): the open
  // stream, or where the file is no stream (or a sample was asked for) the
  // decoded sample a load falls back to. Frees what it still holds.
  class cOpenedSound {
   public:
    cOpenedSound() = default;
    ~cOpenedSound() { Free(); }
    cOpenedSound(cOpenedSound&& other) noexcept { *this = std::move(other); }
    cOpenedSound& operator=(cOpenedSound&& other) noexcept;
    cOpenedSound(const cOpenedSound&) = delete;
    cOpenedSound& operator=(const cOpenedSound&) = delete;

    // Opens the file at `path` (a plain file; archives are read by the
    // load itself) as a stream, or decodes it as a sample.
    static cOpenedSound Open(const wchar_t* path, bool stream);
    // False: nothing was tried, the load opens the file itself.
    bool WasTried() const { return tried; }
    plat::sound::Stream* TakeStream() { return std::exchange(stream, nullptr); }
    plat::sound::Sample* TakeSample() { return std::exchange(sample, nullptr); }

   private:
    void Free();
    plat::sound::Stream* stream = nullptr;
    plat::sound::Sample* sample = nullptr;
    bool tried = false;
  };

  cFMODPlayer();
  ~cFMODPlayer() override;

  // true: the shared list (what the engine uses); false: this player's own.
  void UseSharedRecordList(bool shared);

  void Update(cEventManager* events) override;
  bool LoadStream(int id, const wchar_t* path, bool strictId) override;
  bool LoadSample(int id, const wchar_t* path, bool strictId) override;
  // As LoadStream and LoadSample, taking the file from `opened` where it
  // was opened ahead; the same records and log lines as loading plainly.
  bool LoadStream(int id, const wchar_t* path, bool strictId, cOpenedSound& opened);
  bool LoadSample(int id, const wchar_t* path, bool strictId, cOpenedSound& opened);
  void Unload(int id) override;
  void UnloadAll() override;
  void Play(int id, float volume, int endEventId, bool fromStart, bool loop, float startSeconds) override;
  void Stop(int id) override;
  void StopAll() override;
  void Pause(int id) override;
  void Resume(int id) override;
  void PauseAll() override;
  void ResumeAll() override;
  void Suspend(int id) override;
  void Restore(int id) override;
  void SuspendAll() override;
  void RestoreAll() override;
  void Rewind(int id) override;
  void Fade(int id, float fromVolume, float toVolume, float seconds, int fadeEndEventId) override;
  void SetVolume(int id, float volume) override;
  void SetMasterVolume(float volume) override;
  float GetMasterVolume() override { return masterVolume; }
  void SetFadeStep(float seconds) override { fadeStep = seconds; }
  void SetPosition(int id, float seconds) override;
  bool IsLoaded(int id) override;
  int GetCount() override;
  void ClearEndEvent(int id) override;

  // volume × 255, truncated, clamped to 0..255.
  static int ToFmodVolume(float volume);
  // Slots of the channel table in use.
  static int CountUsedChannels();
  // The shared record list (tests look inside).
  static std::list<SoundRecord>& SharedRecords();

 private:
  enum class Source { kStream, kSample };
  bool Load(int id, const wchar_t* path, bool strictId, Source source);
  bool PrepareLoad(int id, const wchar_t* path, bool strictId, std::string& nativePath, bool& done);
  SoundRecord* Find(int id);
  void Reindex();
  static void FreeRecord(SoundRecord& record);
  static void ReportFailedStart(SoundRecord& record);
  void StopRecord(SoundRecord& record);
  void PauseRecord(SoundRecord& record);
  void ResumeRecord(SoundRecord& record);
  void SuspendRecord(SoundRecord& record);
  void RestoreRecord(SoundRecord& record);
  void StepRecord(SoundRecord& record, cEventManager* events);

  std::list<SoundRecord> ownRecords;
  std::list<SoundRecord>* records;
  // The records by id, each id to the first record of the list that has it
  // (what a walk of the list finds). Made again at the first look-up after
  // any record list gained or lost a record.
  std::unordered_map<int, SoundRecord*> byId;
  const std::list<SoundRecord>* indexedList = nullptr;
  uint64_t indexedAt = 0;
  float fadeStep = 0.02f;
  cTimer timer;
  float masterVolume = 1.0f;
};
