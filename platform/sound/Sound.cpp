#include "platform/sound/Sound.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/system/Backend.h"
#include "platform/system/Files.h"

namespace plat::sound {

// ---------------------------------------------------------------------------
// Reading Ogg Vorbis from a file or from memory through libvorbisfile.

namespace {

struct MemoryReader {
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

size_t MemRead(void* dst, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (m->size - m->pos) / size);
  std::memcpy(dst, m->data + m->pos, items * size);
  m->pos += items * size;
  return items;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->pos);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(m->size);
  else if (whence != SEEK_SET) return -1;
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

size_t FileRead(void* dst, size_t size, size_t count, void* source) {
  return std::fread(dst, size, count, static_cast<FILE*>(source));
}
int FileSeek(void* source, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<FILE*>(source), static_cast<off_t>(offset), whence);
}
long FileTell(void* source) { return static_cast<long>(ftello(static_cast<FILE*>(source))); }
int FileClose(void* source) { return std::fclose(static_cast<FILE*>(source)); }

constexpr ov_callbacks kMemoryCallbacks = {MemRead, MemSeek, nullptr, MemTell};
constexpr ov_callbacks kFileCallbacks = {FileRead, FileSeek, FileClose, FileTell};

// A sample bigger than this is refused rather than filling the memory.
constexpr uint64_t kMaxSampleFrames = uint64_t{1} << 26;
// The header holds the rate in 32 bits; a rate beyond this is a damaged file
// (and would not fit the int the mixer steps with).
constexpr long kMaxRate = 1000000;

int16_t ToInt16(float v) {
  const float s = v * 32767.0f;
  if (s >= 32767.0f) return 32767;
  if (s <= -32768.0f) return -32768;
  return static_cast<int16_t>(s);
}

// Decodes up to `frames` frames as stereo 16-bit into `out`. Returns the
// frames written, 0 at the end of the data or on an error that cannot be
// read past; `failed` (when given) is set on such an error.
size_t DecodeStereo(OggVorbis_File* vf, int16_t* out, size_t frames, bool* failed = nullptr) {
  for (int holes = 0; holes < 64; ++holes) {
    float** pcm = nullptr;
    int section = 0;
    const long got = ov_read_float(vf, &pcm, static_cast<int>(std::min<size_t>(frames, 4096)), &section);
    if (got == OV_HOLE) continue;  // a gap in the data: go on after it
    if (got < 0 && failed != nullptr) *failed = true;
    if (got <= 0) return 0;
    const vorbis_info* info = ov_info(vf, section);
    const int channels = info != nullptr ? info->channels : 1;
    const float* left = pcm[0];
    const float* right = channels > 1 ? pcm[1] : pcm[0];
    for (long i = 0; i < got; ++i) {
      out[2 * i] = ToInt16(left[i]);
      out[2 * i + 1] = ToInt16(right[i]);
    }
    return static_cast<size_t>(got);
  }
  if (failed != nullptr) *failed = true;  // nothing but gaps
  return 0;
}

}  // namespace

// A sample keeps its file's bytes until it is first played (or its length
// is asked), and is decoded then, once, by the thread that asked: most
// loaded sounds of a session never play, and setting up a decoder costs
// more than decoding a short sound.
struct Sample {
  std::vector<int16_t> pcm;  // stereo, once decoded
  uint32_t frames = 0;
  int rate = kMixRate;
  std::vector<unsigned char> encoded;  // until decoded
  bool decoded = false;
  bool unreadable = false;  // its data failed to decode: it never plays
};

// A stream checks only its first page when it is opened: the decoder's own
// open (its setup, codebooks and buffers, and a seek to the end for the
// length) waits for the stream's first real use, on the thread that uses
// it, and never runs under the mixer's lock: many streams are opened long
// before they play, or never play.
struct Stream {
  enum class Decoder { kPending, kOpen, kFailed };
  OggVorbis_File vf{};
  MemoryReader memory;
  std::FILE* file = nullptr;  // a file stream's file until the decoder owns it
  Decoder decoder = Decoder::kPending;
  int rate = kMixRate;
  uint32_t lengthFrames = 0;
  uint32_t lengthMs = 0;
  int loopMode = kLoopOff;
  int channel = -1;  // slot it plays on, -1 none
  // Play position in source frames, 32.32 fixed point. While looping it
  // keeps counting past the length; the window below uses the same count.
  uint64_t pos = 0;
  // Decoded frames [winStart, winStart + winFrames) as stereo 16-bit.
  std::vector<int16_t> window;
  uint64_t winStart = 0;
  size_t winFrames = 0;
  uint64_t decodedBase = 0;  // the count at which the decoder last started from the file's frame 0
  bool endOfData = false;    // the decoder reached the end and will not loop
  // The decoder failed (a damaged setup or data it cannot read past). It is
  // never called again but to close it: the decoding library does not
  // recover from a failed start, and a later seek or read into it can crash.
  bool broken = false;
  // Set (under the mixer lock) while the mixing thread decodes into the
  // window without the lock; nothing else touches the decoder or the window
  // meanwhile: the calls that would wait on the mixer's `idle`.
  bool decoding = false;
};

namespace {

struct Channel {
  Sample* sample = nullptr;
  Stream* stream = nullptr;
  uint64_t pos = 0;  // sample position, 32.32 fixed point
  uint64_t step = uint64_t{1} << 32;
  int volume = 255;
  int loopMode = kLoopOff;
  bool paused = false;

  bool Active() const { return sample != nullptr || stream != nullptr; }
};

struct Mixer {
  std::mutex lock;
  std::condition_variable idle;  // a stream's decoding ended
  bool open = false;
  bool simulateNoDevice = false;
  SDL_AudioDeviceID device = 0;
  Channel channels[kChannels];
  // One bit a slot, set while the slot holds a sample or a stream. Written
  // only under the lock, beside the slot itself, so that asking whether a
  // slot plays (every playing sound, every tick) needs no lock.
  std::atomic<uint32_t> active{0};
  std::vector<int32_t> accumulator;
  std::vector<int16_t> scratch;
};

Mixer& GetMixer() {
  static Mixer* mixer = new Mixer;  // lives to the end: the audio thread may still call in at exit
  return *mixer;
}

uint64_t StepFor(int rate) { return (static_cast<uint64_t>(rate) << 32) / kMixRate; }

bool ValidSlot(int channel) { return channel >= 0 && channel < kChannels; }
static_assert(kChannels <= 32, "a slot's playing bit is one of 32");

// Under the lock, after the slot was given a sample or a stream.
void MarkActive(Mixer& m, int slot) { m.active.fetch_or(uint32_t{1} << slot, std::memory_order_release); }

// Under the lock.
void SilenceChannel(Mixer& m, int slot) {
  Channel& c = m.channels[slot];
  if (c.stream != nullptr) c.stream->channel = -1;
  c = Channel{};
  m.active.fetch_and(~(uint32_t{1} << slot), std::memory_order_release);
}

void RewindStream(Stream* s, uint32_t position) {
  // A stream whose decoder is not open yet is at its start already.
  if (s->decoder == Stream::Decoder::kPending) return;
  if (!s->broken && ov_pcm_seek(&s->vf, position) != 0) s->broken = true;
  s->pos = static_cast<uint64_t>(position) << 32;
  s->winStart = position;
  s->winFrames = 0;
  s->decodedBase = 0;
  s->endOfData = s->broken;
}

// Makes the stream's window hold frames up to `lastNeeded` (inclusive) if the
// data has them, dropping frames before `firstNeeded`. A looping stream goes
// on from its first frame at the end of the data.
void FillWindow(Stream* s, uint64_t firstNeeded, uint64_t lastNeeded, bool loop) {
  if (firstNeeded > s->winStart) {
    const uint64_t drop = std::min<uint64_t>(firstNeeded - s->winStart, s->winFrames);
    std::memmove(s->window.data(), s->window.data() + 2 * drop, 2 * (s->winFrames - drop) * sizeof(int16_t));
    s->winFrames -= drop;
    s->winStart += drop;
  }
  while (!s->endOfData && !s->broken && s->winStart + s->winFrames <= lastNeeded) {
    const size_t want = static_cast<size_t>(lastNeeded + 1 - (s->winStart + s->winFrames)) + 256;
    if (s->window.size() < 2 * (s->winFrames + want)) s->window.resize(2 * (s->winFrames + want));
    const size_t got = DecodeStereo(&s->vf, s->window.data() + 2 * s->winFrames, want, &s->broken);
    if (got > 0) {
      s->winFrames += got;
      continue;
    }
    // End of the data: a looping stream goes on from its first frame.
    const uint64_t end = s->winStart + s->winFrames;
    if (loop && !s->broken && s->lengthFrames > 0 && end > s->decodedBase) {
      if (ov_pcm_seek(&s->vf, 0) == 0) {
        s->decodedBase = end;
        continue;
      }
      s->broken = true;
    }
    s->endOfData = true;
  }
  if (s->broken) s->endOfData = true;
}

// Adds one channel's next `n` frames into acc (stereo). Returns false when
// the sound ended during this block (the caller frees the slot).
template <typename NextFrame>
bool Resample(int32_t* acc, size_t n, uint64_t& pos, uint64_t step, int volume, uint64_t available,
              bool canWrap, NextFrame next, const int16_t* data, uint64_t dataStart) {
  for (size_t i = 0; i < n; ++i) {
    uint64_t idx = pos >> 32;
    if (idx >= available) {
      if (!canWrap) return false;
      // A step may be longer than the whole loop (a loop of a few frames
      // at a high rate): wrap as often as it takes.
      pos %= available << 32;
      idx = pos >> 32;
    }
    const int16_t* a = data + 2 * (idx - dataStart);
    const int16_t* b = next(idx);
    const int32_t frac = static_cast<int32_t>((pos >> 17) & 0x7FFF);
    const int32_t l = a[0] + (((b[0] - a[0]) * frac) >> 15);
    const int32_t r = a[1] + (((b[1] - a[1]) * frac) >> 15);
    acc[2 * i] += l * volume;
    acc[2 * i + 1] += r * volume;
    pos += step;
  }
  return canWrap || (pos >> 32) < available;
}

// Adds `frames` stereo frames at the output's own rate: no interpolation.
void AddFrames(int32_t* dst, const int16_t* src, size_t frames, int32_t volume) {
  for (size_t i = 0; i < 2 * frames; ++i) dst[i] += src[i] * volume;
}

bool MixSample(Channel& c, int32_t* acc, size_t n) {
  const Sample* s = c.sample;
  const uint64_t frames = s->frames;
  const bool loop = c.loopMode == kLoopNormal && frames > 0;
  const int16_t* pcm = s->pcm.data();
  if (c.step == (uint64_t{1} << 32) && (c.pos & 0xFFFFFFFFu) == 0) {
    // Same rate as the output: no interpolation.
    size_t done = 0;
    while (done < n) {
      uint64_t idx = c.pos >> 32;
      if (idx >= frames) {
        if (!loop) return false;
        idx = 0;
        c.pos = 0;
      }
      const size_t run = static_cast<size_t>(std::min<uint64_t>(n - done, frames - idx));
      AddFrames(acc + 2 * done, pcm + 2 * idx, run, c.volume);
      done += run;
      c.pos += static_cast<uint64_t>(run) << 32;
    }
    return loop || (c.pos >> 32) < frames;
  }
  auto next = [&](uint64_t idx) -> const int16_t* {
    if (idx + 1 < frames) return pcm + 2 * (idx + 1);
    return loop ? pcm : pcm + 2 * idx;
  };
  return Resample(acc, n, c.pos, c.step, c.volume, frames, loop, next, pcm, 0);
}

bool MixStream(Channel& c, int32_t* acc, size_t n) {
  Stream* s = c.stream;
  const uint64_t first = s->pos >> 32;
  const uint64_t last = ((s->pos + c.step * n) >> 32) + 1;
  FillWindow(s, first, last, s->loopMode == kLoopNormal);
  const uint64_t available = s->winStart + s->winFrames;
  const int16_t* data = s->window.data();
  const uint64_t start = s->winStart;
  if (c.step == (uint64_t{1} << 32) && (s->pos & 0xFFFFFFFFu) == 0) {
    // Same rate as the output, as samples have it: the window's frames as they are.
    const size_t run = static_cast<size_t>(std::min<uint64_t>(n, available > first ? available - first : 0));
    AddFrames(acc, data + 2 * (first - start), run, c.volume);
    s->pos += static_cast<uint64_t>(run) << 32;
    return !((s->pos >> 32) >= available && s->endOfData);
  }
  auto next = [&](uint64_t idx) -> const int16_t* {
    return data + 2 * ((idx + 1 < available ? idx + 1 : idx) - start);
  };
  // The window always reaches past this block unless the data has ended.
  const bool ended = !Resample(acc, n, s->pos, c.step, c.volume, available, false, next, data, start);
  return !(ended && s->endOfData);
}

void MixLocked(Mixer& m, int16_t* out, size_t frames) {
  constexpr size_t kBlock = 1024;
  if (m.accumulator.size() < 2 * kBlock) m.accumulator.resize(2 * kBlock);
  for (size_t done = 0; done < frames; done += kBlock) {
    const size_t n = std::min(kBlock, frames - done);
    int32_t* acc = m.accumulator.data();
    std::fill(acc, acc + 2 * n, 0);
    for (int slot = 0; slot < kChannels; ++slot) {
      Channel& c = m.channels[slot];
      if (!c.Active() || c.paused) continue;
      if (c.stream != nullptr && c.stream->decoding) continue;  // another mix decodes it right now
      const bool goesOn = c.sample != nullptr ? MixSample(c, acc, n) : MixStream(c, acc, n);
      if (!goesOn) {
        if (c.stream != nullptr) RewindStream(c.stream, 0);
        SilenceChannel(m, slot);
      }
    }
    int16_t* dst = out + 2 * done;
    for (size_t i = 0; i < 2 * n; ++i) {
      const int32_t v = acc[i] / 255;
      dst[i] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    }
  }
}

// One stream's frames to decode before a mix; at most one per channel.
struct DecodeJob {
  Stream* stream = nullptr;
  uint64_t first = 0;
  uint64_t last = 0;
  bool loop = false;
};
struct DecodeJobs {
  DecodeJob job[kChannels];
  int count = 0;
};

// Under the lock: marks every playing stream whose window lacks frames for
// the next `frames` output frames as decoding, and lists what to decode.
void PlanDecoding(Mixer& m, size_t frames, DecodeJobs& jobs) {
  jobs.count = 0;
  for (Channel& c : m.channels) {
    Stream* s = c.stream;
    if (s == nullptr || c.paused || s->decoding || s->endOfData) continue;
    const uint64_t first = s->pos >> 32;
    const uint64_t last = ((s->pos + c.step * frames) >> 32) + 1;
    if (s->winStart <= first && s->winStart + s->winFrames > last) continue;
    s->decoding = true;
    jobs.job[jobs.count++] = {s, first, last, s->loopMode == kLoopNormal};
  }
}

// Decodes ahead without the lock, then mixes under it: a game-thread call
// waits at most for a mix of ready frames, never for Vorbis decoding. The
// mix itself decodes only what a stream started in between still lacks.
void DecodeThenMix(Mixer& m, std::unique_lock<std::mutex>& guard, int16_t* out, size_t frames) {
  DecodeJobs jobs;
  PlanDecoding(m, frames, jobs);
  if (jobs.count > 0) {
    guard.unlock();
    for (int i = 0; i < jobs.count; ++i) {
      const DecodeJob& job = jobs.job[i];
      FillWindow(job.stream, job.first, job.last, job.loop);
    }
    guard.lock();
    for (int i = 0; i < jobs.count; ++i) jobs.job[i].stream->decoding = false;
    m.idle.notify_all();
  }
  MixLocked(m, out, frames);
}

// Under the lock: waits until the mixing thread no longer decodes the stream
// (the wait lets go of the lock).
void WaitUntilIdle(Mixer& m, std::unique_lock<std::mutex>& guard, const Stream* s) {
  m.idle.wait(guard, [s] { return !s->decoding; });
}

void AudioCallback(void*, Uint8* bytes, int length) {
  Mixer& m = GetMixer();
  std::unique_lock<std::mutex> guard(m.lock);
  DecodeThenMix(m, guard, reinterpret_cast<int16_t*>(bytes), static_cast<size_t>(length) / (2 * sizeof(int16_t)));
}

bool OpenDevice(Mixer& m) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

OggVorbis_File* OpenVorbis(OggVorbis_File* vf, void* source, const ov_callbacks& callbacks) {
  return ov_open_callbacks(source, vf, nullptr, 0, callbacks) == 0 ? vf : nullptr;
}

// The first bytes of a sound, when they hold a whole first page (its
// checksum right) that begins a logical stream with a usable Vorbis
// identification header: its rate. 0 otherwise: the caller then opens the
// decoder at once, so that whatever it does not read fails as it always did.
// The header's fields are checked here as the decoder checks them: setting
// up the decoder's own structures for it costs more than the whole check.
int IdentifiedRate(const unsigned char* head, size_t size) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  int rate = 0;
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
  ogg_page page{};
  if (buffer != nullptr) {
    std::memcpy(buffer, head, size);
    ogg_sync_wrote(&sync, static_cast<long>(size));
  }
  // A page at the very start (no bytes skipped), the first of its stream
  // and not the rest of an earlier packet, whose first packet is 30 bytes.
  if (buffer != nullptr && ogg_sync_pageseek(&sync, &page) > 0 && ogg_page_bos(&page) && !ogg_page_continued(&page) &&
      page.header[26] > 0 && page.header[27] == 30 && page.body_len >= 30) {
    const unsigned char* id = page.body;
    auto le32 = [id](int at) {
      return static_cast<uint32_t>(id[at]) | static_cast<uint32_t>(id[at + 1]) << 8 |
             static_cast<uint32_t>(id[at + 2]) << 16 | static_cast<uint32_t>(id[at + 3]) << 24;
    };
    const int small = id[28] & 0x0F;  // log2 of the two block sizes
    const int large = id[28] >> 4;
    const uint32_t headerRate = le32(12);
    if (std::memcmp(id, "\x01vorbis", 7) == 0 && le32(7) == 0 && id[11] > 0 && headerRate > 0 &&
        headerRate <= static_cast<uint32_t>(kMaxRate) && small >= 6 && large <= 13 && small <= large &&
        (id[29] & 1) != 0) {
      rate = static_cast<int>(headerRate);
    }
  }
  ogg_sync_clear(&sync);
  return rate;
}

// Enough bytes for the first page of any sound the program makes (the
// identification header alone, 58 bytes); a longer first page, or none,
// makes the stream open its decoder at once.
constexpr size_t kHeadBytes = 4096;

// Fills the stream's lengths from the opened decoder. False for a stream
// without usable audio.
bool ReadStreamInfo(Stream* s) {
  const vorbis_info* info = ov_info(&s->vf, -1);
  if (info == nullptr || info->rate <= 0 || info->rate > kMaxRate || info->channels <= 0) return false;
  s->rate = static_cast<int>(info->rate);
  const ogg_int64_t total = ov_pcm_total(&s->vf, -1);
  if (total < 0) return false;
  s->lengthFrames = static_cast<uint32_t>(std::min<ogg_int64_t>(total, UINT32_MAX));
  s->lengthMs = static_cast<uint32_t>(
      std::min<uint64_t>(static_cast<uint64_t>(s->lengthFrames) * 1000 / static_cast<uint64_t>(s->rate), UINT32_MAX));
  return true;
}

// Opens the decoder of a stream whose first page alone was read, at its
// first real use. A stream whose decoder does not open (a file damaged
// past its first page) keeps its rate, has no length, never plays and is
// never handed to the decoding library again. Not under the mixer's lock:
// a stream still pending is on no channel.
void EnsureOpen(Stream* s) {
  if (s->decoder != Stream::Decoder::kPending) return;
  bool opened = false;
  if (s->file != nullptr) {
    opened = std::fseek(s->file, 0, SEEK_SET) == 0 && OpenVorbis(&s->vf, s->file, kFileCallbacks) != nullptr;
    if (!opened) std::fclose(s->file);  // a failed open leaves the file to its caller
    s->file = nullptr;                  // the decoder's now, closed with it
  } else {
    s->memory.pos = 0;
    opened = OpenVorbis(&s->vf, &s->memory, kMemoryCallbacks) != nullptr;
  }
  if (opened && !ReadStreamInfo(s)) {
    ov_clear(&s->vf);
    opened = false;
  }
  if (!opened) {
    s->vf = OggVorbis_File{};
    s->lengthFrames = 0;
    s->lengthMs = 0;
    s->broken = true;
    s->endOfData = true;
  }
  s->decoder = opened ? Stream::Decoder::kOpen : Stream::Decoder::kFailed;
}

// Decodes the whole sound into `sample` (stereo 16-bit); a sound whose data
// cannot be read past ends there. False when it is longer than a sample may
// be, or when its decoder fails before giving a single frame.
bool DecodeInto(OggVorbis_File* vf, Sample* sample) {
  const ogg_int64_t total = ov_pcm_total(vf, -1);
  if (total > 0 && static_cast<uint64_t>(total) <= kMaxSampleFrames) sample->pcm.reserve(2 * static_cast<size_t>(total));
  size_t frames = 0;
  bool failed = false;
  for (;;) {
    if (sample->pcm.size() < 2 * (frames + 4096)) sample->pcm.resize(2 * (frames + 4096));
    const size_t got = DecodeStereo(vf, sample->pcm.data() + 2 * frames, 4096, &failed);
    if (got == 0) break;
    frames += got;
    if (frames > kMaxSampleFrames) return false;
  }
  if (failed && frames == 0) return false;
  sample->pcm.resize(2 * frames);
  sample->pcm.shrink_to_fit();
  sample->frames = static_cast<uint32_t>(frames);
  return true;
}

// A sample of these bytes when their first page reads as Ogg Vorbis with a
// usable rate (see IdentifiedRate): decoded later (see Sample). Bytes whose
// first page does not show a plain Vorbis stream have all their headers
// read here, without setting up a decoder, so that what is not a sound
// fails to load as before.
Sample* SampleOf(std::vector<unsigned char> bytes) {
  if (bytes.empty()) return nullptr;
  int rate = IdentifiedRate(bytes.data(), std::min(bytes.size(), kHeadBytes));
  if (rate == 0) {
    MemoryReader reader;
    reader.data = bytes.data();
    reader.size = bytes.size();
    OggVorbis_File vf{};
    if (ov_test_callbacks(&reader, &vf, nullptr, 0, kMemoryCallbacks) != 0) return nullptr;
    const vorbis_info* info = ov_info(&vf, -1);
    const bool usable = info != nullptr && info->rate > 0 && info->rate <= kMaxRate && info->channels > 0;
    rate = usable ? static_cast<int>(info->rate) : 0;
    ov_clear(&vf);
    if (!usable) return nullptr;
  }
  auto* sample = new (std::nothrow) Sample;
  if (sample == nullptr) return nullptr;
  sample->rate = rate;
  sample->encoded = std::move(bytes);
  return sample;
}

// Decodes the sample at its first use. A sound whose headers read but whose
// data does not open, or that is longer than a sample may be, is marked
// unreadable: it has no frames and refuses to play, so that its player can
// say so.
void EnsureDecoded(Sample* sample) {
  if (sample->decoded) return;
  sample->decoded = true;
  MemoryReader reader;
  reader.data = sample->encoded.data();
  reader.size = sample->encoded.size();
  OggVorbis_File vf{};
  sample->unreadable = true;
  if (OpenVorbis(&vf, &reader, kMemoryCallbacks) != nullptr) {
    sample->unreadable = !DecodeInto(&vf, sample);
    ov_clear(&vf);
  }
  if (sample->unreadable) {
    sample->pcm.clear();
    sample->pcm.shrink_to_fit();
    sample->frames = 0;
  }
  std::vector<unsigned char>().swap(sample->encoded);
}

}  // namespace

// ---------------------------------------------------------------------------
// Output.

bool Init(int mixRate, int channels, unsigned flags) {
  Mixer& m = GetMixer();
  {
    std::lock_guard<std::mutex> guard(m.lock);
    if (m.open || mixRate != kMixRate || channels <= 0 || channels > kChannels || flags != 0) return false;
    if (IsHeadless()) {
      if (m.simulateNoDevice) return false;
      m.open = true;
      return true;
    }
  }
  if (!OpenDevice(m)) return false;
  {
    std::lock_guard<std::mutex> guard(m.lock);
    m.open = true;
  }
  SDL_PauseAudioDevice(m.device, 0);
  return true;
}

void Close() {
  Mixer& m = GetMixer();
  // Closing the device waits for the audio thread, which takes the lock:
  // do it before taking the lock here.
  if (m.device != 0) {
    SDL_CloseAudioDevice(m.device);
    m.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::unique_lock<std::mutex> guard(m.lock);
  for (int slot = 0; slot < kChannels; ++slot) {
    if (Stream* s = m.channels[slot].stream) {
      WaitUntilIdle(m, guard, s);
      RewindStream(s, 0);
    }
    SilenceChannel(m, slot);
  }
  m.open = false;
}

bool IsOpen() {
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  return m.open;
}

void SimulateNoDevice(bool noDevice) {
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  m.simulateNoDevice = noDevice;
}

bool MixFrames(int16_t* out, size_t frames) {
  Mixer& m = GetMixer();
  std::unique_lock<std::mutex> guard(m.lock);
  if (!m.open) {
    std::fill(out, out + 2 * frames, int16_t{0});
    return false;
  }
  DecodeThenMix(m, guard, out, frames);
  return true;
}

// ---------------------------------------------------------------------------
// Streams.

namespace {

// A stream over `s`'s source (its file or its memory) set up from the
// source's first bytes: its rate from the first page, the decoder left for
// its first use. Where the first page does not read as a plain Vorbis
// stream's, the decoder opens now and decides, as it always did. Null (and
// the stream freed, its file closed) for what is not a usable sound.
Stream* FinishOpening(Stream* s, const unsigned char* head, size_t size) {
  s->rate = IdentifiedRate(head, size);
  if (s->rate > 0) return s;
  s->rate = kMixRate;
  EnsureOpen(s);
  if (s->decoder == Stream::Decoder::kOpen) return s;
  delete s;
  return nullptr;
}

}  // namespace

Stream* OpenStreamFile(const char* nativePath) {
  if (nativePath == nullptr) return nullptr;
  FILE* file = plat::OpenNativeForReading(nativePath, plat::FileKind::Sound);
  if (file == nullptr) return nullptr;
  auto* s = new Stream;
  s->file = file;
  unsigned char head[kHeadBytes];
  const size_t got = std::fread(head, 1, sizeof head, file);
  return FinishOpening(s, head, got);
}

Stream* OpenStreamMemory(const void* data, size_t size) {
  if (data == nullptr || size == 0) return nullptr;
  auto* s = new Stream;
  s->memory.data = static_cast<const unsigned char*>(data);
  s->memory.size = size;
  return FinishOpening(s, s->memory.data, std::min(size, kHeadBytes));
}

void CloseStream(Stream* stream) {
  if (stream == nullptr) return;
  Mixer& m = GetMixer();
  {
    std::unique_lock<std::mutex> guard(m.lock);
    if (stream->channel >= 0) SilenceChannel(m, stream->channel);
    WaitUntilIdle(m, guard, stream);
  }
  if (stream->file != nullptr) std::fclose(stream->file);
  ov_clear(&stream->vf);
  delete stream;
}

uint32_t StreamLengthMs(Stream* stream) {
  if (stream == nullptr) return 0;
  EnsureOpen(stream);
  return stream->lengthMs;
}

uint32_t StreamLength(Stream* stream) {
  if (stream == nullptr) return 0;
  EnsureOpen(stream);
  return stream->lengthFrames;
}

int StreamFrequency(const Stream* stream) { return stream != nullptr ? stream->rate : 0; }

int PlayStream(int channel, Stream* stream) {
  // The decoder opens before the lock is taken (see EnsureOpen).
  if (stream != nullptr && ValidSlot(channel) && IsOpen()) EnsureOpen(stream);
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  if (!m.open || !ValidSlot(channel) || stream == nullptr || stream->decoder != Stream::Decoder::kOpen) return -1;
  if (stream->channel >= 0) SilenceChannel(m, stream->channel);
  SilenceChannel(m, channel);
  Channel& c = m.channels[channel];
  c.stream = stream;
  c.step = StepFor(stream->rate);
  stream->channel = channel;
  MarkActive(m, channel);
  return channel;
}

bool StopStream(Stream* stream) {
  if (stream == nullptr) return false;
  Mixer& m = GetMixer();
  std::unique_lock<std::mutex> guard(m.lock);
  const bool wasPlaying = stream->channel >= 0;
  if (wasPlaying) SilenceChannel(m, stream->channel);
  WaitUntilIdle(m, guard, stream);
  RewindStream(stream, 0);
  return wasPlaying;
}

bool SetStreamLoopMode(Stream* stream, int loopMode) {
  if (stream == nullptr || (loopMode != kLoopOff && loopMode != kLoopNormal)) return false;
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  stream->loopMode = loopMode;
  return true;
}

bool SetStreamPosition(Stream* stream, uint32_t position) {
  if (stream == nullptr) return false;
  EnsureOpen(stream);
  Mixer& m = GetMixer();
  std::unique_lock<std::mutex> guard(m.lock);
  WaitUntilIdle(m, guard, stream);
  RewindStream(stream, std::min(position, stream->lengthFrames));
  return true;
}

uint32_t GetStreamPosition(const Stream* stream) {
  if (stream == nullptr) return 0;
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  const uint64_t frame = stream->pos >> 32;
  if (stream->lengthFrames == 0) return 0;
  if (frame >= stream->lengthFrames) {
    return stream->loopMode == kLoopNormal ? static_cast<uint32_t>(frame % stream->lengthFrames) : stream->lengthFrames;
  }
  return static_cast<uint32_t>(frame);
}

// ---------------------------------------------------------------------------
// Samples.

Sample* LoadSampleFile(const char* nativePath) {
  if (nativePath == nullptr) return nullptr;
  std::vector<unsigned char> bytes;
  if (!plat::ReadWholeNativeFile(nativePath, bytes, plat::FileKind::Sound)) return nullptr;
  return SampleOf(std::move(bytes));
}

Sample* LoadSampleMemory(const void* data, size_t size) {
  if (data == nullptr || size == 0) return nullptr;
  const auto* bytes = static_cast<const unsigned char*>(data);
  return SampleOf(std::vector<unsigned char>(bytes, bytes + size));
}

void FreeSample(Sample* sample) {
  if (sample == nullptr) return;
  Mixer& m = GetMixer();
  {
    std::lock_guard<std::mutex> guard(m.lock);
    for (int slot = 0; slot < kChannels; ++slot) {
      if (m.channels[slot].sample == sample) SilenceChannel(m, slot);
    }
  }
  delete sample;
}

bool GetSampleDefaults(const Sample* sample, int* frequency) {
  if (sample == nullptr) return false;
  if (frequency != nullptr) *frequency = sample->rate;
  return true;
}

uint32_t SampleLength(Sample* sample) {
  if (sample == nullptr) return 0;
  EnsureDecoded(sample);
  return sample->frames;
}

int PlaySample(int channel, Sample* sample) {
  // Decoded before the lock is taken: the mixer never sees a sample that
  // is not on a channel, and one on a channel is decoded already.
  if (sample != nullptr && ValidSlot(channel) && IsOpen()) EnsureDecoded(sample);
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  if (!m.open || !ValidSlot(channel) || sample == nullptr || sample->unreadable) return -1;
  SilenceChannel(m, channel);
  Channel& c = m.channels[channel];
  c.sample = sample;
  c.step = StepFor(sample->rate);
  MarkActive(m, channel);
  return channel;
}

// ---------------------------------------------------------------------------
// Channel slots.

namespace {

// Runs `action` on an existing slot under the lock; false when out of range
// or not open.
template <typename Action>
bool WithChannel(int channel, Action action) {
  Mixer& m = GetMixer();
  std::lock_guard<std::mutex> guard(m.lock);
  if (!m.open || !ValidSlot(channel)) return false;
  return action(m, m.channels[channel]);
}

}  // namespace

bool StopChannel(int channel) {
  Mixer& m = GetMixer();
  std::unique_lock<std::mutex> guard(m.lock);
  if (!m.open || !ValidSlot(channel)) return false;
  Channel& c = m.channels[channel];
  if (!c.Active()) return false;
  if (Stream* s = c.stream) {
    WaitUntilIdle(m, guard, s);
    // The wait let go of the lock: the slot may hold something else now.
    if (m.channels[channel].stream == s) {
      RewindStream(s, 0);
      SilenceChannel(m, channel);
    }
    return true;
  }
  SilenceChannel(m, channel);
  return true;
}

bool SetVolume(int channel, int volume) {
  return WithChannel(channel, [volume](Mixer&, Channel& c) {
    c.volume = std::clamp(volume, 0, 255);
    return true;
  });
}

int GetVolume(int channel) {
  int volume = 0;
  WithChannel(channel, [&volume](Mixer&, Channel& c) {
    volume = c.volume;
    return true;
  });
  return volume;
}

bool SetPaused(int channel, bool paused) {
  return WithChannel(channel, [paused](Mixer&, Channel& c) {
    c.paused = paused;
    return true;
  });
}

bool GetPaused(int channel) {
  return WithChannel(channel, [](Mixer&, Channel& c) { return c.paused; });
}

// Without the lock: the slot's bit changes only beside the slot, under the
// lock, and a closed mixer has every slot silent.
bool IsPlaying(int channel) {
  return ValidSlot(channel) && (GetMixer().active.load(std::memory_order_acquire) >> channel & 1u) != 0;
}

bool SetLoopMode(int channel, int loopMode) {
  if (loopMode != kLoopOff && loopMode != kLoopNormal) return false;
  return WithChannel(channel, [loopMode](Mixer&, Channel& c) {
    c.loopMode = loopMode;
    return true;
  });
}

bool SetCurrentPosition(int channel, uint32_t position) {
  return WithChannel(channel, [position](Mixer&, Channel& c) {
    if (c.sample == nullptr) return false;
    c.pos = static_cast<uint64_t>(std::min(position, c.sample->frames)) << 32;
    return true;
  });
}

}  // namespace plat::sound
