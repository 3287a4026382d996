#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/sound/Sound.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

namespace snd = plat::sound;
using testsupport::TempFolder;

namespace {

// Each test opens the headless output and pulls the mix itself.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_TOOL("sox");
    ASSERT_TRUE(snd::Init(snd::kMixRate, snd::kChannels, 0));
  }
  void TearDown() override { snd::Close(); }

  std::string Tone(const std::string& name, double seconds, int rate, int channels = 1, double volume = 0.5) {
    std::string path = testsupport::MakeTone(folder.Path(), name, seconds, rate, channels, volume);
    EXPECT_FALSE(path.empty()) << "sox could not make " << name;
    return path;
  }

  std::vector<int16_t> Pull(size_t frames) {
    std::vector<int16_t> out(2 * frames);
    snd::MixFrames(out.data(), frames);
    return out;
  }

  static int Peak(const std::vector<int16_t>& mix) {
    int peak = 0;
    for (int16_t v : mix) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
  }

  TempFolder folder;
};

TEST_F(Sound, StreamsReportTheirLengthsInMillisecondsAndFrames) {
  struct Case {
    double seconds;
    int rate;
    int channels;
  };
  for (const Case& c : {Case{0.5, 22050, 1}, Case{1.0, 44100, 2}, Case{0.3, 48000, 1}}) {
    const std::string path = Tone("len.ogg", c.seconds, c.rate, c.channels);
    // The rate is known from the first page; the length opens the decoder.
    snd::Stream* stream = snd::OpenStreamFile(path.c_str());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(snd::StreamFrequency(stream), c.rate);
    EXPECT_EQ(snd::StreamLength(stream), static_cast<uint32_t>(std::lround(c.seconds * c.rate)));
    EXPECT_EQ(snd::StreamLengthMs(stream), static_cast<uint32_t>(std::lround(c.seconds * 1000)));
    EXPECT_EQ(snd::StreamFrequency(stream), c.rate);
    snd::CloseStream(stream);
    // A stream never used closes its file all the same.
    stream = snd::OpenStreamFile(path.c_str());
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(snd::StopStream(stream));
    snd::CloseStream(stream);

    snd::Sample* sample = snd::LoadSampleFile(path.c_str());
    ASSERT_NE(sample, nullptr);
    int frequency = 0;
    EXPECT_TRUE(snd::GetSampleDefaults(sample, &frequency));
    EXPECT_EQ(frequency, c.rate);
    EXPECT_EQ(snd::SampleLength(sample), static_cast<uint32_t>(std::lround(c.seconds * c.rate)));
    snd::FreeSample(sample);
  }
}

// A sound ends exactly when its last frame has been mixed; a sound at another
// rate is resampled to the output rate, so it lasts as long in seconds.
TEST_F(Sound, SoundsEndAtTheExactPulledFrame) {
  const std::string same = Tone("same.ogg", 0.25, 44100);   // 11025 frames
  const std::string half = Tone("half.ogg", 0.5, 22050);    // 11025 frames at half the rate
  snd::Sample* sample = snd::LoadSampleFile(same.c_str());
  snd::Stream* stream = snd::OpenStreamFile(same.c_str());
  snd::Sample* slow = snd::LoadSampleFile(half.c_str());
  snd::Stream* slowStream = snd::OpenStreamFile(half.c_str());
  ASSERT_TRUE(sample && stream && slow && slowStream);
  const uint32_t slowFrames = snd::SampleLength(slow);

  EXPECT_EQ(snd::PlaySample(0, sample), 0);
  EXPECT_EQ(snd::PlayStream(1, stream), 1);
  EXPECT_EQ(snd::PlaySample(2, slow), 2);
  EXPECT_EQ(snd::PlayStream(3, slowStream), 3);
  Pull(11024);
  EXPECT_TRUE(snd::IsPlaying(0));
  EXPECT_TRUE(snd::IsPlaying(1));
  Pull(1);
  EXPECT_FALSE(snd::IsPlaying(0));
  EXPECT_FALSE(snd::IsPlaying(1));
  ASSERT_EQ(slowFrames, 11025u);
  Pull(2 * slowFrames - 11025 - 1);
  EXPECT_TRUE(snd::IsPlaying(2));
  EXPECT_TRUE(snd::IsPlaying(3));
  Pull(1);
  EXPECT_FALSE(snd::IsPlaying(2));
  EXPECT_FALSE(snd::IsPlaying(3));
  // A stream that ended is back at its start and plays again in full.
  EXPECT_EQ(snd::GetStreamPosition(stream), 0u);
  snd::PlayStream(1, stream);
  Pull(11024);
  EXPECT_TRUE(snd::IsPlaying(1));

  snd::FreeSample(sample);
  snd::FreeSample(slow);
  snd::CloseStream(stream);
  snd::CloseStream(slowStream);
  EXPECT_FALSE(snd::IsPlaying(1));
}

TEST_F(Sound, ChannelVolumeScalesTheMixAndTheSumSaturates) {
  const std::string path = Tone("loud.ogg", 0.2, 44100, 1, 0.9);
  snd::Sample* sample = snd::LoadSampleFile(path.c_str());
  ASSERT_NE(sample, nullptr);

  snd::PlaySample(0, sample);
  const std::vector<int16_t> full = Pull(4000);
  snd::PlaySample(0, sample);
  snd::SetVolume(0, 64);
  EXPECT_EQ(snd::GetVolume(0), 64);
  const std::vector<int16_t> quarter = Pull(4000);
  EXPECT_NEAR(Peak(full), 0.9 * 32767, 1500);
  EXPECT_NEAR(Peak(quarter), Peak(full) * 64.0 / 255.0, 60);

  snd::SetVolume(0, 999);
  EXPECT_EQ(snd::GetVolume(0), 255);
  snd::SetVolume(0, 0);
  EXPECT_EQ(Peak(Pull(1000)), 0);

  // Two loud copies together go past full scale: the mix clips, it never
  // wraps around to the other sign.
  snd::PlaySample(0, sample);
  snd::PlaySample(1, sample);
  const std::vector<int16_t> both = Pull(4000);
  EXPECT_GE(Peak(both), 32767);
  for (size_t i = 0; i < both.size(); ++i) {
    if (std::abs(full[i]) > 200) {
      ASSERT_EQ(both[i] > 0, full[i] > 0) << "at " << i;
    }
  }
  snd::FreeSample(sample);
}

TEST_F(Sound, LoopingPausingAndPositions) {
  const std::string path = Tone("loop.ogg", 0.1, 44100);  // 4410 frames
  snd::Sample* sample = snd::LoadSampleFile(path.c_str());
  snd::Stream* stream = snd::OpenStreamFile(path.c_str());
  ASSERT_TRUE(sample && stream);

  snd::PlaySample(0, sample);
  EXPECT_TRUE(snd::SetLoopMode(0, snd::kLoopNormal));
  snd::SetStreamLoopMode(stream, snd::kLoopNormal);
  snd::PlayStream(1, stream);
  Pull(3 * 4410 + 100);
  EXPECT_TRUE(snd::IsPlaying(0));
  EXPECT_TRUE(snd::IsPlaying(1));
  EXPECT_EQ(snd::GetStreamPosition(stream), 100u);
  // The loop goes on without a gap: the mix is never silent for long.
  const std::vector<int16_t> looped = Pull(4410);
  int quiet = 0, longestQuiet = 0;
  for (size_t i = 0; i < looped.size(); i += 2) {
    quiet = std::abs(looped[i]) < 50 ? quiet + 1 : 0;
    longestQuiet = std::max(longestQuiet, quiet);
  }
  EXPECT_LT(longestQuiet, 10);
  snd::SetLoopMode(0, snd::kLoopOff);
  snd::SetStreamLoopMode(stream, snd::kLoopOff);
  Pull(4410);
  EXPECT_FALSE(snd::IsPlaying(0));
  EXPECT_FALSE(snd::IsPlaying(1));

  // Paused channels keep their place and still count as playing.
  snd::PlaySample(0, sample);
  Pull(1000);
  EXPECT_TRUE(snd::SetPaused(0, true));
  EXPECT_TRUE(snd::GetPaused(0));
  Pull(10000);
  EXPECT_TRUE(snd::IsPlaying(0));
  EXPECT_EQ(Peak(Pull(100)), 0);
  snd::SetPaused(0, false);
  Pull(4410 - 1000 - 1);
  EXPECT_TRUE(snd::IsPlaying(0));
  Pull(1);
  EXPECT_FALSE(snd::IsPlaying(0));

  // Positions shorten what is left; a stream position beyond the end clamps.
  snd::PlaySample(0, sample);
  EXPECT_TRUE(snd::SetCurrentPosition(0, 4000));
  snd::PlayStream(1, stream);
  EXPECT_TRUE(snd::SetStreamPosition(stream, 4000));
  Pull(409);
  EXPECT_TRUE(snd::IsPlaying(0));
  EXPECT_TRUE(snd::IsPlaying(1));
  Pull(1);
  EXPECT_FALSE(snd::IsPlaying(0));
  EXPECT_FALSE(snd::IsPlaying(1));
  snd::SetStreamPosition(stream, 999999);
  EXPECT_EQ(snd::GetStreamPosition(stream), 4410u);

  // Stopping frees the slot at once and rewinds the stream.
  snd::SetStreamPosition(stream, 0);
  snd::PlayStream(1, stream);
  Pull(500);
  EXPECT_TRUE(snd::StopStream(stream));
  EXPECT_FALSE(snd::IsPlaying(1));
  EXPECT_EQ(snd::GetStreamPosition(stream), 0u);
  snd::PlaySample(0, sample);
  EXPECT_TRUE(snd::StopChannel(0));
  EXPECT_FALSE(snd::IsPlaying(0));
  EXPECT_FALSE(snd::StopChannel(0));

  snd::FreeSample(sample);
  snd::CloseStream(stream);
}

// A looping sample shorter than one step of the resampler (one frame at
// 192000 Hz moves more than four frames per output frame) wraps inside its data.
TEST_F(Sound, ALoopShorterThanAResamplingStepStaysInsideItsData) {
  const std::string raw = folder.File("one.raw");
  const std::string path = folder.File("one.ogg");
  std::FILE* file = std::fopen(raw.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const unsigned char frame[2] = {0x00, 0x40};
  std::fwrite(frame, 1, sizeof frame, file);
  std::fclose(file);
  ASSERT_TRUE(
      testsupport::RunTool({"sox", "-t", "raw", "-r", "192000", "-e", "signed", "-b", "16", "-c", "1", raw, path}));
  snd::Sample* sample = snd::LoadSampleFile(path.c_str());
  ASSERT_NE(sample, nullptr);
  ASSERT_EQ(snd::PlaySample(0, sample), 0);
  ASSERT_TRUE(snd::SetLoopMode(0, snd::kLoopNormal));
  Pull(4096);
  EXPECT_TRUE(snd::IsPlaying(0));
  snd::FreeSample(sample);
}

// The CRC of an Ogg page (polynomial 0x04C11DB7, the CRC field taken as 0).
uint32_t OggPageCrc(const std::vector<unsigned char>& page) {
  uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= static_cast<uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// A header whose rate does not fit the mixer (2^31 Hz) is a damaged file.
TEST_F(Sound, AnAbsurdSampleRateIsRefused) {
  std::vector<unsigned char> bytes;
  {
    std::FILE* file = std::fopen(Tone("rate.ogg", 0.1, 44100).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
  }
  // The first page holds only the identification header: "\x01vorbis",
  // version, channels, then the rate.
  ASSERT_GT(bytes.size(), 64u);
  const size_t segments = bytes[26];
  size_t pageLength = 27 + segments;
  for (size_t i = 0; i < segments; ++i) pageLength += bytes[27 + i];
  const size_t rateAt = 27 + segments + 7 + 4 + 1;
  ASSERT_EQ(bytes[27 + segments], 0x01);
  bytes[rateAt] = 0x00;
  bytes[rateAt + 1] = 0x00;
  bytes[rateAt + 2] = 0x00;
  bytes[rateAt + 3] = 0x80;
  for (size_t i = 22; i < 26; ++i) bytes[i] = 0;
  const std::vector<unsigned char> page(bytes.begin(), bytes.begin() + static_cast<long>(pageLength));
  const uint32_t crc = OggPageCrc(page);
  for (int i = 0; i < 4; ++i) bytes[22 + static_cast<size_t>(i)] = static_cast<unsigned char>(crc >> (8 * i));

  EXPECT_EQ(snd::LoadSampleMemory(bytes.data(), bytes.size()), nullptr);
  EXPECT_EQ(snd::OpenStreamMemory(bytes.data(), bytes.size()), nullptr);
}

TEST_F(Sound, MemorySoundsMatchFileSoundsAndAllSlotsPlay) {
  const std::string path = Tone("mem.ogg", 0.2, 44100);
  const std::string bytes = testsupport::ReadFileBytes(path);
  snd::Stream* stream = snd::OpenStreamMemory(bytes.data(), bytes.size());
  snd::Sample* sample = snd::LoadSampleMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(stream && sample);
  EXPECT_EQ(snd::StreamLengthMs(stream), 200u);
  EXPECT_EQ(snd::SampleLength(sample), 8820u);

  snd::PlayStream(0, stream);
  const std::vector<int16_t> fromStream = Pull(8820);
  snd::PlaySample(0, sample);
  const std::vector<int16_t> fromSample = Pull(8820);
  EXPECT_EQ(fromStream, fromSample);

  for (int slot = 0; slot < snd::kChannels; ++slot) EXPECT_EQ(snd::PlaySample(slot, sample), slot);
  EXPECT_EQ(snd::PlaySample(snd::kChannels, sample), -1);
  EXPECT_EQ(snd::PlaySample(-1, sample), -1);
  EXPECT_FALSE(snd::SetVolume(snd::kChannels, 10));
  Pull(100);
  for (int slot = 0; slot < snd::kChannels; ++slot) EXPECT_TRUE(snd::IsPlaying(slot));
  snd::FreeSample(sample);  // stops every channel playing it
  for (int slot = 0; slot < snd::kChannels; ++slot) EXPECT_FALSE(snd::IsPlaying(slot));
  snd::CloseStream(stream);
}

TEST_F(Sound, DamagedDataFailsToOpenOrPlaysWhatIsThere) {
  const std::string path = Tone("whole.ogg", 0.5, 44100);
  const std::string bytes = testsupport::ReadFileBytes(path);
  std::string garbage(4000, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) & 0xFF);
  std::string mangled = bytes;
  for (size_t i = 40; i < 400 && i < mangled.size(); ++i) mangled[i] = static_cast<char>(mangled[i] ^ 0x5A);

  for (const std::string& broken : {garbage, bytes.substr(0, 30), mangled}) {
    EXPECT_EQ(snd::OpenStreamMemory(broken.data(), broken.size()), nullptr);
    EXPECT_EQ(snd::LoadSampleMemory(broken.data(), broken.size()), nullptr);
  }
  // Cut after its first page, a sound loads, as only that page is read;
  // at its first use its decoder fails to open: it keeps its rate, has no
  // length and refuses to play.
  {
    const std::string head = bytes.substr(0, 200);
    snd::Stream* stream = snd::OpenStreamMemory(head.data(), head.size());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(snd::StreamFrequency(stream), 44100);
    EXPECT_EQ(snd::PlayStream(0, stream), -1);
    EXPECT_FALSE(snd::IsPlaying(0));
    EXPECT_EQ(snd::StreamLength(stream), 0u);
    EXPECT_EQ(snd::StreamLengthMs(stream), 0u);
    EXPECT_TRUE(snd::SetStreamPosition(stream, 100));
    EXPECT_EQ(snd::GetStreamPosition(stream), 0u);
    EXPECT_FALSE(snd::StopStream(stream));
    EXPECT_EQ(snd::PlayStream(0, stream), -1);
    snd::CloseStream(stream);
    snd::Sample* sample = snd::LoadSampleMemory(head.data(), head.size());
    ASSERT_NE(sample, nullptr);
    int frequency = 0;
    EXPECT_TRUE(snd::GetSampleDefaults(sample, &frequency));
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(snd::PlaySample(1, sample), -1);
    EXPECT_EQ(snd::SampleLength(sample), 0u);
    snd::FreeSample(sample);
  }
  testsupport::WriteFileBytes(folder.File("bad.ogg"), garbage);
  EXPECT_EQ(snd::OpenStreamFile(folder.File("bad.ogg").c_str()), nullptr);
  EXPECT_EQ(snd::LoadSampleFile(folder.File("missing.ogg").c_str()), nullptr);
  EXPECT_EQ(snd::OpenStreamMemory(nullptr, 10), nullptr);

  // Cut after its headers, a sound opens and plays what it has, then ends.
  const std::string cut = bytes.substr(0, bytes.size() / 2);
  snd::Stream* stream = snd::OpenStreamMemory(cut.data(), cut.size());
  snd::Sample* sample = snd::LoadSampleMemory(cut.data(), cut.size());
  if (stream != nullptr) {
    snd::PlayStream(0, stream);
    Pull(44100);
    EXPECT_FALSE(snd::IsPlaying(0));
  }
  if (sample != nullptr) {
    EXPECT_LT(snd::SampleLength(sample), 22050u);
    snd::PlaySample(1, sample);
    Pull(44100);
    EXPECT_FALSE(snd::IsPlaying(1));
  }
  snd::CloseStream(stream);
  snd::FreeSample(sample);
}

// A sound whose Vorbis setup the decoding library cannot start (a file the
// fuzzer made from a kit sound): after the failed start, a seek or a loop
// into that decoder divides by zero inside the library. The stream plays
// nothing and the library is never asked again.
TEST_F(Sound, AStreamWhoseDecoderFailedIsNeverCalledAgain) {
  const char* source = std::getenv("SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "SOURCE_DIR (set by ctest) names the fixture's folder";
  const std::string bytes = testsupport::ReadFileBytes(std::string(source) + "/tests/platform/sound/bad-setup.ogg");
  ASSERT_FALSE(bytes.empty());
  snd::Stream* stream = snd::OpenStreamMemory(bytes.data(), bytes.size());
  ASSERT_NE(stream, nullptr);
  snd::SetStreamLoopMode(stream, snd::kLoopNormal);
  snd::PlayStream(0, stream);
  EXPECT_EQ(Peak(Pull(4096)), 0);
  EXPECT_TRUE(snd::SetStreamPosition(stream, snd::StreamLength(stream) / 2));
  EXPECT_EQ(Peak(Pull(4096)), 0);
  snd::CloseStream(stream);

  // As a sample its headers read, so it loads; its decoder fails at the
  // first play, which then refuses, and so does every later one.
  snd::Sample* sample = snd::LoadSampleMemory(bytes.data(), bytes.size());
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(snd::PlaySample(1, sample), -1);
  EXPECT_EQ(snd::PlaySample(1, sample), -1);
  EXPECT_FALSE(snd::IsPlaying(1));
  EXPECT_EQ(snd::SampleLength(sample), 0u);
  snd::FreeSample(sample);
}

TEST_F(Sound, OpeningTwiceOrWithoutADeviceFails) {
  EXPECT_FALSE(snd::Init(snd::kMixRate, snd::kChannels, 0));
  snd::Close();
  EXPECT_FALSE(snd::IsOpen());
  int16_t out[4] = {1, 1, 1, 1};
  EXPECT_FALSE(snd::MixFrames(out, 2));
  EXPECT_EQ(out[3], 0);
  snd::SimulateNoDevice(true);
  EXPECT_FALSE(snd::Init(snd::kMixRate, snd::kChannels, 0));
  snd::SimulateNoDevice(false);
  EXPECT_FALSE(snd::Init(22050, snd::kChannels, 0));
  EXPECT_FALSE(snd::Init(snd::kMixRate, 33, 0));
  EXPECT_TRUE(snd::Init(snd::kMixRate, snd::kChannels, 0));
}

}  // namespace
