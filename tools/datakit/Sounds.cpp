// Sounds of the kit: short Ogg Vorbis tones of the kind a row asks for.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/datakit/Makers.h"

namespace datakit {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// Every sound peaks at -12 dBFS, so that a few playing together (a click over
// the music and an ambience) still stay below full scale.
constexpr double kPeak = 0.2512;

// The samples of one sound, -1..1.
//  click: a short decaying blip (effects);
//  loop:  a steady two-note hum whose length holds whole periods, so that it
//         loops without a click (ambiences, rain);
//  voice: a tone with a syllable-like rise and fall (remarks, recordings);
//  music: a slow arpeggio of four notes (tracks);
//  tone:  a plain note of the given frequency with short fades.
std::vector<float> Synthesize(const std::string& type, double seconds, double hz) {
  const size_t count = static_cast<size_t>(seconds * kRate);
  std::vector<float> s(count);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double fade = std::min({1.0, t / 0.01, (seconds - t) / 0.01});
    double v = 0;
    if (type == "click") {
      v = std::sin(2 * kPi * hz * t) * std::exp(-t * 40.0);
    } else if (type == "loop") {
      v = 0.5 * std::sin(2 * kPi * hz * t) + 0.3 * std::sin(2 * kPi * hz * 1.5 * t);
      v *= 0.6;
    } else if (type == "voice") {
      const double syllable = 0.5 - 0.5 * std::cos(2 * kPi * t * 3.0);
      v = 0.6 * syllable * std::sin(2 * kPi * (hz + 20 * std::sin(2 * kPi * 5 * t)) * t) * fade;
    } else if (type == "music") {
      static const double steps[4] = {1.0, 1.25, 1.5, 2.0};
      const int note = static_cast<int>(t * 2.0) % 4;
      const double local = std::fmod(t, 0.5);
      v = 0.5 * std::sin(2 * kPi * hz * steps[note] * t) * std::exp(-local * 3.0) * fade;
    } else {
      v = 0.6 * std::sin(2 * kPi * hz * t) * std::min({1.0, t / 0.02, (seconds - t) / 0.05});
    }
    s[i] = static_cast<float>(v);
  }
  float loudest = 0.0f;
  for (float v : s) loudest = std::max(loudest, std::fabs(v));
  if (loudest > 0.0f) {
    const float gain = static_cast<float>(kPeak) / loudest;
    for (float& v : s) v *= gain;
  }
  return s;
}

}  // namespace

void AppendPage(std::string& bytes, const ogg_page& page) {
  bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
  bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

bool EncodeVorbis(const std::vector<float>& samples, int serial, std::string& bytes) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, 0.1f)) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(bytes, page);

  // Feed the samples in chunks, then the end mark; drain the encoder after each.
  const size_t chunk = 4096;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    const size_t n = std::min(chunk, samples.size() - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
      ended = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::memcpy(buffer[0], &samples[done], n * sizeof(float));
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) AppendPage(bytes, page);
      }
    }
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(bytes, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

// Rows: "ogg, path, type, seconds[, hz][, ids=...]" with type click, loop, voice, music or tone.
// An "ids=" argument is the scenes' business (their file lists), not the sound's.
bool MakeSound(const KitFile& file, std::string& bytes, std::string& error) {
  Row row = file.rows[0];
  std::erase_if(row.args, [](const std::string& arg) { return arg.compare(0, 4, "ids=") == 0; });
  double seconds = 0, hz = 0;
  static const char* types[] = {"click", "loop", "voice", "music", "tone"};
  const bool known = !row.args.empty() && std::any_of(std::begin(types), std::end(types),
                                                      [&](const char* t) { return row.args[0] == t; });
  if (!known || row.args.size() < 2 || std::sscanf(row.args[1].c_str(), "%lf", &seconds) != 1 || seconds <= 0 ||
      seconds > 600) {
    error = "a sound row needs a type (click, loop, voice, music, tone) and a length in seconds";
    return false;
  }
  if (row.args.size() < 3 || std::sscanf(row.args[2].c_str(), "%lf", &hz) != 1 || hz <= 0) {
    // A pitch from the name, so that different sounds are told apart by ear.
    hz = 220.0 + static_cast<double>(Hash(file.path) % 440);
  }
  if (row.args[0] == "loop") {
    // Whole periods of both notes in the loop's length: round the frequency.
    hz = std::round(hz * seconds / 2.0) * 2.0 / seconds;
  }
  if (!EncodeVorbis(Synthesize(row.args[0], seconds, hz), static_cast<int>(Hash(file.path) & 0x7fffffff), bytes)) {
    error = "the Vorbis encoder refused its settings";
    return false;
  }
  return true;
}

}  // namespace datakit
