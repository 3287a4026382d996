// Videos of the kit: Theora clips of a moving test picture with a frame counter.
#include <theora/theoraenc.h>

#include <cstdio>
#include <cstring>

#include "tools/datakit/Makers.h"

namespace datakit {

namespace {

// One frame: a bar that sweeps across a shaded ground, the clip's name small
// in its top-left corner (the screen's own titles may lie over the clip's top)
// and the frame number large in the upper half, above the middle and the
// bottom, where captions are laid over clips.
Image DrawFrame(const std::string& fontFile, const std::string& name, uint64_t seed, int w, int h, int frame,
                int frames) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  DrawShape(image, seed, 0, 0, w, h, true);
  const int barX = (w - w / 8) * frame / std::max(1, frames - 1);
  DrawShape(image, seed >> 7, barX, 0, w / 8, h, false);
  DrawCornerLabel(image, fontFile, name, 0, 0, w, h);
  DrawLabel(image, fontFile, std::to_string(frame), 0, h / 5, w, h / 4);
  return image;
}

}  // namespace

// Rows: "ogv, path, seconds, WxH" (25 frames a second, no sound track).
bool MakeVideo(const KitFile& file, const Options& options, std::string& bytes, std::string& error) {
  const Row& row = file.rows[0];
  double seconds = 0;
  int w = 0, h = 0;
  if (row.args.size() < 2 || std::sscanf(row.args[0].c_str(), "%lf", &seconds) != 1 || seconds <= 0 ||
      seconds > 60 || !ParseSize(row.args[1], w, h) || w % 16 || h % 16) {
    error = "a video row needs seconds and a size WxH in multiples of 16";
    return false;
  }
  th_info info;
  th_info_init(&info);
  info.frame_width = w;
  info.frame_height = h;
  info.pic_width = w;
  info.pic_height = h;
  info.pic_x = info.pic_y = 0;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.fps_numerator = 25;
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.quality = 32;
  info.target_bitrate = 0;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!encoder) {
    error = "the Theora encoder refused its settings";
    return false;
  }
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(Hash(file.path) & 0x7fffffff));
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  ogg_page page;
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    // The first header packet alone on the first page, as players expect.
    if (packet.b_o_s)
      while (ogg_stream_flush(&stream, &page)) AppendPage(bytes, page);
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(bytes, page);

  std::vector<uint8_t> planeY(static_cast<size_t>(w) * h), planeU(static_cast<size_t>(w / 2) * (h / 2)),
      planeV(planeU.size());
  const int frames = std::max(1, static_cast<int>(seconds * 25));
  const uint64_t seed = Hash(file.path);
  const std::string name = BaseName(file.path);
  for (int f = 0; f < frames; ++f) {
    const Image image = DrawFrame(options.labelFont, name, seed, w, h, f, frames);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
        planeY[y * w + x] = static_cast<uint8_t>(16 + (66 * p[0] + 129 * p[1] + 25 * p[2]) / 256);
        if (x % 2 == 0 && y % 2 == 0) {
          planeU[(y / 2) * (w / 2) + x / 2] = static_cast<uint8_t>(128 + (-38 * p[0] - 74 * p[1] + 112 * p[2]) / 256);
          planeV[(y / 2) * (w / 2) + x / 2] = static_cast<uint8_t>(128 + (112 * p[0] - 94 * p[1] - 18 * p[2]) / 256);
        }
      }
    th_ycbcr_buffer buffer;
    buffer[0] = {w, h, w, planeY.data()};
    buffer[1] = {w / 2, h / 2, w / 2, planeU.data()};
    buffer[2] = {w / 2, h / 2, w / 2, planeV.data()};
    if (th_encode_ycbcr_in(encoder, buffer)) {
      error = "the Theora encoder refused a frame";
      break;
    }
    while (th_encode_packetout(encoder, f == frames - 1, &packet) > 0) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) AppendPage(bytes, page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(bytes, page);
  ogg_stream_clear(&stream);
  th_comment_clear(&comment);
  th_encode_free(encoder);
  return error.empty();
}

}  // namespace datakit
