/*
 * Plays the Theora track of an Ogg file through libogg and libtheora. Open reads the headers,
 * allocates the decoder and scans the end of the file for the frame count. After that DecodeFrame
 * pulls packets through NextPacket, which feeds file chunks to the page parser and the track's
 * pages to the packet parser. Rewinding and seeking share ResetDecoder, which starts again from
 * byte 0. nextNumber links these paths: it is the index expected of the next picture and helps
 * decide when endOfData is set.
 */
#include "platform/video/VideoDecoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/system/Files.h"
#include "platform/video/YuvToBgrx.h"

namespace plat {

namespace {

constexpr int kMaxVideoSide = 8192;               // larger pictures are refused as damaged
constexpr long kReadChunk = 16384;
constexpr size_t kMaxHeaderBytes = 4 << 20;  // headers must be found within this much data

}  // namespace

VideoDecoder::~VideoDecoder() {
  if (context != nullptr) th_decode_free(context);
  if (setup != nullptr) th_setup_free(setup);
  if (infoReady) {
    th_info_clear(&info);
    th_comment_clear(&comment);
  }
  if (streamReady) ogg_stream_clear(&stream);
  if (syncReady) ogg_sync_clear(&sync);
  if (file != nullptr) std::fclose(file);
}

bool VideoDecoder::Open(const std::string& nativePath, std::string& error) {
  file = OpenNativeForReading(nativePath, FileKind::Video);
  if (file == nullptr) {
    error = "cannot open " + nativePath;
    return false;
  }
  ogg_sync_init(&sync);
  syncReady = true;
  th_info_init(&info);
  th_comment_init(&comment);
  infoReady = true;
  if (!ReadHeaders(error)) return false;
  // The decoder allocates for the coded frame, which may be far larger than
  // the picture shown from it: both are bounded.
  if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kMaxVideoSide || info.pic_height > kMaxVideoSide ||
      info.frame_width > kMaxVideoSide + 16 || info.frame_height > kMaxVideoSide + 16 ||
      info.fps_numerator == 0 || info.fps_denominator == 0) {
    error = "unusable picture size or frame rate";
    return false;
  }
  fps = static_cast<double>(info.fps_numerator) / static_cast<double>(info.fps_denominator);
  context = th_decode_alloc(&info, setup);
  if (context == nullptr) {
    error = "the decoder refused the headers";
    return false;
  }
  // The scan needs the context to turn granule positions into frame numbers, so it follows the
  // allocation.
  frameCount = ScanFrameCount();
  if (frameCount <= 0) {
    error = "no frames";
    return false;
  }
  return true;
}

bool VideoDecoder::ReadMoreData() {
  char* buffer = ogg_sync_buffer(&sync, kReadChunk);
  if (buffer == nullptr) return false;
  const size_t got = std::fread(buffer, 1, kReadChunk, file);
  ogg_sync_wrote(&sync, static_cast<long>(got));
  return got > 0;
}

bool VideoDecoder::ReadHeaders(std::string& error) {
  // Beginning-of-stream pages come first; the Theora track is the one whose
  // first packet the decoder takes as a header.
  bool found = false;
  int headers = 0;
  size_t readBytes = 0;
  ogg_page page;
  for (;;) {
    const int result = ogg_sync_pageout(&sync, &page);
    if (result == 0) {
      if (readBytes > kMaxHeaderBytes || !ReadMoreData()) break;
      readBytes += kReadChunk;
      continue;
    }
    if (result < 0) continue;  // skipped garbage
    if (ogg_page_bos(&page)) {
      if (found) continue;  // another track
      ogg_stream_state candidate;
      ogg_stream_init(&candidate, ogg_page_serialno(&page));
      ogg_stream_pagein(&candidate, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&candidate, &packet) == 1 &&
          th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
        // The struct copy takes over the buffers that candidate allocated, so candidate is cleared
        // only in the other branch; clearing it here would free memory that stream uses.
        stream = candidate;
        streamReady = true;
        serial = ogg_page_serialno(&page);
        found = true;
        headers = 1;
      } else {
        ogg_stream_clear(&candidate);
      }
      continue;
    }
    if (!found) {
      error = "no Theora track";
      return false;
    }
    if (ogg_page_serialno(&page) != serial) continue;
    ogg_stream_pagein(&stream, &page);
    ogg_packet packet;
    for (;;) {
      const int got = ogg_stream_packetout(&stream, &packet);
      if (got == 0) break;
      if (got < 0) continue;
      const int header = th_decode_headerin(&info, &comment, &setup, &packet);
      if (header > 0) {
        ++headers;
        continue;
      }
      // Theora has three header packets, and th_decode_headerin answers 0 for the first picture
      // packet. That packet has already left the stream, so without this copy the clip would lose
      // its first frame.
      if (header == 0 && headers >= 3) {
        // The first picture packet: keep it for the first DecodeFrame.
        pendingBytes.assign(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes));
        pendingPacket = packet;
        hasPending = true;
        return true;
      }
      error = "damaged Theora headers";
      return false;
    }
  }
  error = found ? "the Theora headers are incomplete" : "no Theora track";
  return false;
}

int VideoDecoder::ScanFrameCount() {
  // The last page of the track carries the granule position of the last
  // frame. Look in a growing tail of the file.
  struct stat st;
  if (fstat(fileno(file), &st) != 0) return 0;
  const long position = std::ftell(file);
  const int64_t size = st.st_size;
  int64_t best = -1;
  // Tails of 64 KiB, 512 KiB, 4 MiB and so on are tried until one holds a page of this track with
  // a granule position, or the whole file has been read.
  for (int64_t tail = 65536; best < 0; tail *= 8) {
    const int64_t start = std::max<int64_t>(0, size - tail);
    ogg_sync_state scan;
    ogg_sync_init(&scan);
    fseeko(file, start, SEEK_SET);
    for (;;) {
      char* buffer = ogg_sync_buffer(&scan, kReadChunk);
      const size_t got = std::fread(buffer, 1, kReadChunk, file);
      if (got == 0) break;
      ogg_sync_wrote(&scan, static_cast<long>(got));
      ogg_page page;
      int result;
      while ((result = ogg_sync_pageout(&scan, &page)) != 0) {
        if (result < 0 || ogg_page_serialno(&page) != serial) continue;
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        if (granule >= 0) best = std::max<int64_t>(best, th_granule_frame(context, granule));
      }
    }
    ogg_sync_clear(&scan);
    if (start == 0) break;
  }
  // sync already holds the data before this position, so reading has to resume exactly here.
  fseeko(file, position, SEEK_SET);
  if (best < 0 || best >= INT32_MAX) return 0;
  // Frame indices start at 0: a last index of 299 means 300 frames.
  return static_cast<int>(best + 1);
}

// Drains the packets that stream already holds before taking another page, and reads the file only
// when sync has no whole page. False means that no more data could be read.
bool VideoDecoder::NextPacket(ogg_packet& packet) {
  for (;;) {
    const int got = ogg_stream_packetout(&stream, &packet);
    if (got == 1) {
      // Theora sets the top bit of the first byte in header packets only. An empty packet passes,
      // since it stands for a repeated frame.
      if (packet.bytes > 0 && (packet.packet[0] & 0x80) != 0) continue;  // a header again after a rewind
      return true;
    }
    if (got < 0) continue;  // a gap in the data
    ogg_page page;
    int result;
    while ((result = ogg_sync_pageout(&sync, &page)) == 0) {
      if (!ReadMoreData()) return false;
    }
    if (result > 0 && ogg_page_serialno(&page) == serial) ogg_stream_pagein(&stream, &page);
  }
}

bool VideoDecoder::DecodeFrame(uint8_t* bgrx, int& number) {
  for (;;) {
    ogg_packet packet;
    if (hasPending) {
      packet = pendingPacket;
      packet.packet = reinterpret_cast<unsigned char*>(pendingBytes.data());
      hasPending = false;
    } else if (!NextPacket(packet)) {
      endOfData = true;
      return false;
    }
    ogg_int64_t granule = -1;
    const int result = th_decode_packetin(context, &packet, &granule);
    if (result != 0 && result != TH_DUPFRAME) continue;  // a damaged packet: skip it
    const ogg_int64_t frame = granule >= 0 ? th_granule_frame(context, granule) : -1;
    // A packet may come without a granule position; its frame then takes the number after the
    // previous one. After frame 41, such a packet becomes 42 and nextNumber 43.
    number = frame >= 0 && frame < INT32_MAX ? static_cast<int>(frame) : nextNumber;
    nextNumber = number + 1;
    if (bgrx != nullptr) ConvertPicture(bgrx);
    if (frameCount > 0 && nextNumber >= frameCount) endOfData = true;
    return true;
  }
}

// Replaces the decoder and empties both parsers, since data buffered from the old position must
// not mix with pages from the start of the file. setup is kept from Open, so the headers need no
// second parsing and NextPacket drops them.
bool VideoDecoder::ResetDecoder() {
  th_decode_free(context);
  context = th_decode_alloc(&info, setup);
  if (context == nullptr) return false;
  ogg_sync_reset(&sync);
  ogg_stream_reset_serialno(&stream, serial);
  // The first picture packet will come from the file again; keeping the saved copy would decode it
  // twice.
  hasPending = false;
  nextNumber = 0;
  endOfData = false;
  return fseeko(file, 0, SEEK_SET) == 0;
}

bool VideoDecoder::Rewind() { return ResetDecoder(); }

bool VideoDecoder::SeekToFrame(int frame) {
  // Theora frames depend on the key frame before them; decoding from the
  // start without converting the pictures is simple and fast enough for the
  // short clips of the program.
  if (!ResetDecoder()) return false;
  // For frame 3 the loop normally decodes frames 0, 1 and 2 and stops with nextNumber at 3. A
  // frame of 0 or less decodes nothing.
  while (nextNumber < frame) {
    ogg_packet packet;
    if (!NextPacket(packet)) {
      endOfData = true;
      return true;
    }
    ogg_int64_t granule = -1;
    const int result = th_decode_packetin(context, &packet, &granule);
    if (result != 0 && result != TH_DUPFRAME) continue;
    const ogg_int64_t at = granule >= 0 ? th_granule_frame(context, granule) : -1;
    nextNumber = (at >= 0 && at < INT32_MAX ? static_cast<int>(at) : nextNumber) + 1;
  }
  if (frameCount > 0 && nextNumber >= frameCount) endOfData = true;
  return true;
}

void VideoDecoder::ConvertPicture(uint8_t* bgrx) {
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(context, planes) != 0) return;
  YuvPicture picture;
  for (int i = 0; i < 3; ++i) {
    picture.planes[i] = planes[i].data;
    picture.strides[i] = planes[i].stride;
  }
  // Bit 0 of pixel_fmt is set when chroma has full width, bit 1 when it has full height: 4:2:0 is
  // 0 and gives shifts 1 and 1, 4:2:2 is 2 and gives 1 and 0, 4:4:4 is 3 and gives 0 and 0.
  picture.xShift = (info.pixel_fmt & 1) ? 0 : 1;
  picture.yShift = (info.pixel_fmt & 2) ? 0 : 1;
  picture.x = static_cast<int>(info.pic_x);
  picture.y = static_cast<int>(info.pic_y);
  picture.width = Width();
  picture.height = Height();
  YuvToBgrx(picture, bgrx, static_cast<ptrdiff_t>(Width()) * 4);
}

}  // namespace plat
