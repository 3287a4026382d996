#pragma once

#include <cstddef>
#include <cstdint>

// The program's sound output: 32 mixing channels over Ogg Vorbis sounds.
//
// A sound is either a stream (decoded bit by bit while it plays, so long
// music never sits whole in memory; one stream plays on at most one channel)
// or a sample (decoded once at load time; any number of channels may play
// it). Channels are addressed by their slot number 0..kChannels-1, which the
// caller chooses. Volumes are 0..255.
//
// Output: the real backend feeds an SDL2 audio device from its own thread;
// the headless backend opens no device and the mix advances only when the
// caller pulls frames with MixFrames, so a test knows the exact frame at
// which a sound ends. Every function may be called from the main thread while
// the audio thread mixes; they are serialised by one lock inside.
namespace plat::sound {

constexpr int kMixRate = 44100;  // output frames per second, stereo, 16 bit
constexpr int kChannels = 32;

// Loop modes of SetLoopMode and SetStreamLoopMode.
constexpr int kLoopOff = 1;
constexpr int kLoopNormal = 2;

struct Stream;
struct Sample;

// Opens the output. mixRate must be kMixRate and channels at most kChannels
// (the program asks for exactly these); flags are reserved and must be 0.
// False when the audio device cannot be opened: the program then runs
// silent. A second Init without Close fails.
bool Init(int mixRate, int channels, unsigned flags);
// Stops every channel and closes the output. Streams and samples stay valid
// handles that the caller still closes and frees.
void Close();
bool IsOpen();

// Headless tests: make the next Init fail as if no audio device existed.
void SimulateNoDevice(bool noDevice);

// Streams. A file stream reads the file as it plays. A memory stream reads
// `data`, which the caller keeps alive and unchanged until CloseStream.
// Opening reads the first page only (the stream's rate); the decoder opens
// at the stream's first play, position set or length asked, on the thread
// that asks. Null when the data is not Ogg Vorbis. A stream damaged past
// its first page opens, then at that first use reports no length and
// refuses to play. One thread at a time uses a stream.
Stream* OpenStreamFile(const char* nativePath);
Stream* OpenStreamMemory(const void* data, size_t size);
void CloseStream(Stream* stream);  // stops it first; null is ignored

// Length in milliseconds, and in position units (sample frames at the
// stream's own rate, the unit of SetStreamPosition). Opens the decoder.
uint32_t StreamLengthMs(Stream* stream);
uint32_t StreamLength(Stream* stream);
int StreamFrequency(const Stream* stream);

// Plays the stream on the channel slot from its present position (a new or
// stopped stream is at its start). A stream already playing elsewhere moves
// to this slot. Returns the slot, or -1 (not initialised, bad slot, null, a
// stream whose decoder did not open).
int PlayStream(int channel, Stream* stream);
// Stops the stream wherever it plays and rewinds it. False when not playing.
bool StopStream(Stream* stream);
bool SetStreamLoopMode(Stream* stream, int loopMode);
// Position in sample frames; beyond the end clamps to the end.
bool SetStreamPosition(Stream* stream, uint32_t position);
uint32_t GetStreamPosition(const Stream* stream);

// Samples: the whole sound decoded into memory once, when it is first
// played (or its length is asked), on the thread that asks; until then the
// sample keeps the file's bytes. Loading reads the first page only, and
// fails for what is not Ogg Vorbis; a sample damaged past its first page
// loads and refuses to play. `data` of a memory sample is read during the
// call only. One thread at a time uses a sample.
Sample* LoadSampleFile(const char* nativePath);
Sample* LoadSampleMemory(const void* data, size_t size);
void FreeSample(Sample* sample);  // stops the channels playing it; null is ignored
// The sample's own rate in frames per second. False for a null sample.
bool GetSampleDefaults(const Sample* sample, int* frequency);
uint32_t SampleLength(Sample* sample);  // in sample frames; decodes the sample

// Starts the sample at its beginning on the slot, replacing whatever played
// there, at volume 255, not paused, not looping. Returns the slot or -1
// (also for a sample whose data failed to decode at this first play).
int PlaySample(int channel, Sample* sample);

// Channel slots. All return false (GetVolume 0) for a slot out of range or
// before Init.
bool StopChannel(int channel);
bool SetVolume(int channel, int volume);  // clamped to 0..255
int GetVolume(int channel);
bool SetPaused(int channel, bool paused);
bool GetPaused(int channel);
// True while the slot holds a sound that has not ended, paused or not.
bool IsPlaying(int channel);
// Loop mode of the sample on the slot (a stream's is set on the stream).
bool SetLoopMode(int channel, int loopMode);
// Position of the sample on the slot in sample frames.
bool SetCurrentPosition(int channel, uint32_t position);

// Mixes the next `frames` stereo frames (2 × frames values) into `out` and
// advances every playing channel. The headless backend's way of moving time;
// also what the audio thread calls. Returns false (and writes silence) when
// the output is not open.
bool MixFrames(int16_t* out, size_t frames);

}  // namespace plat::sound
