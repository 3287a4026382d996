#pragma once

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// Reads the Theora track of an Ogg file frame by frame and converts each
// picture to B, G, R, X pixels. Pages of any other track (a sound track) are
// skipped. Not thread-safe: one thread at a time (the video worker).
struct VideoDecoder {
  VideoDecoder() = default;
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the file and reads the headers and the clip's length. False with a
  // reason in `error` when it is not a usable Ogg Theora file.
  bool Open(const std::string& nativePath, std::string& error);

  // Decodes the next frame into `bgrx` (Width() × Height() × 4 bytes) unless
  // it is null (skipping a frame still decodes it). False at the end of the
  // data. `number` is the frame's index from the start of the clip.
  bool DecodeFrame(uint8_t* bgrx, int& number);

  // Back to the first frame.
  bool Rewind();
  // Positions so that the next DecodeFrame gives frame `frame` (or the end).
  bool SeekToFrame(int frame);

  int Width() const { return static_cast<int>(info.pic_width); }
  int Height() const { return static_cast<int>(info.pic_height); }
  double FramesPerSecond() const { return fps; }
  int FrameCount() const { return frameCount; }
  bool AtEnd() const { return endOfData; }

 private:
  bool ReadHeaders(std::string& error);
  bool ReadMoreData();
  bool NextPacket(ogg_packet& packet);
  int ScanFrameCount();
  void ConvertPicture(uint8_t* bgrx);
  bool ResetDecoder();

  FILE* file = nullptr;
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  bool syncReady = false;
  bool streamReady = false;
  int serial = 0;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* context = nullptr;
  bool infoReady = false;
  double fps = 0.0;
  int frameCount = 0;
  int nextNumber = 0;
  bool endOfData = false;
  // The first data packet, read while looking for the end of the headers.
  ogg_packet pendingPacket{};
  std::string pendingBytes;
  bool hasPending = false;
};

}  // namespace plat
