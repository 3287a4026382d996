// Decoding the kit's PNG pictures, in nanoseconds a pixel, by each way there
// is, side by side: every way decodes every picture once a round, into one
// buffer kept for the run, the way that goes first turning round by round,
// three rounds in one run.
//
//   ours:       the loader's quick path (libdeflate, then our unfiltering)
//   zlib_rows:  zlib's inflate over the chunks into the same buffer, then
//               the same unfiltering (no change of channel order)
//   libpng:     libpng's rows with the loader's transforms (B, G, R, A),
//               the stream's sum not checked, as the loader had it
//   libspng:    libspng's whole-picture decode to R, G, B, A, its sum not
//               checked (its own order: it has no B, G, R, A output)
//
// The counters: each way's figure per round (<way>_r<n>) and its median
// over the rounds (<way>), and ours over each of the others.
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/support/PngMemory.h"
#include "platform/gfx/PngRows.h"

namespace {

struct Picture {
  std::vector<uint8_t> bytes;
  int width = 0;
  int height = 0;
};

uint32_t Read32BigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Every PNG of the kit, read into memory (up to `limit`).
const std::vector<Picture>& KitPictures(size_t limit = 2000) {
  static std::vector<Picture> pictures = [limit] {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KIT_DATA_DIR)) {
      if (entry.is_regular_file() && entry.path().extension() == ".png") paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    if (paths.size() > limit) paths.resize(limit);
    std::vector<Picture> out;
    for (const std::string& path : paths) {
      std::ifstream file(path, std::ios::binary);
      Picture picture;
      picture.bytes.assign(std::istreambuf_iterator<char>(file), {});
      if (picture.bytes.size() < 33) continue;
      picture.width = int(Read32BigEndian(picture.bytes.data() + 16));
      picture.height = int(Read32BigEndian(picture.bytes.data() + 20));
      out.push_back(std::move(picture));
    }
    return out;
  }();
  return pictures;
}

// --- libpng, as the loader used it ---

using benchsupport::PngRead;
using benchsupport::PngSource;

bool DecodeLibpng(const Picture& picture, uint8_t* pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngSource source{picture.bytes.data(), picture.bytes.size(), 0};
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, PngRead);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    for (int y = 0; y < picture.height; ++y) png_read_row(png, pixels + size_t(y) * size_t(picture.width) * 4, nullptr);
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

// --- libspng ---

bool DecodeSpng(const Picture& picture, uint8_t* pixels) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
  bool ok = spng_set_png_buffer(ctx, picture.bytes.data(), picture.bytes.size()) == 0 &&
            spng_decode_image(ctx, pixels, size_t(picture.width) * size_t(picture.height) * 4, SPNG_FMT_RGBA8, 0) == 0;
  spng_ctx_free(ctx);
  return ok;
}

// --- zlib's inflate, then our unfiltering ---

bool DecodeZlibRows(const Picture& picture, uint8_t* pixels) {
  const size_t rowBytes = size_t(picture.width) * 4;
  const size_t filtered = size_t(picture.height) * (rowBytes + 1);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_out = pixels;
  zs.avail_out = uInt(filtered);
  const uint8_t* data = picture.bytes.data();
  int result = Z_OK;
  for (size_t at = 33; at + 12 <= picture.bytes.size() && result == Z_OK;) {
    const uint32_t length = Read32BigEndian(data + at);
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) {
      zs.next_in = const_cast<uint8_t*>(data + at + 8);
      zs.avail_in = length;
      result = inflate(&zs, Z_NO_FLUSH);
    }
    at += 12 + size_t(length);
  }
  inflateEnd(&zs);
  if (result != Z_STREAM_END) return false;
  const uint8_t* prior = nullptr;
  for (size_t y = 0; y < size_t(picture.height); ++y) {
    const uint8_t* in = pixels + y * (rowBytes + 1);
    uint8_t* out = pixels + y * rowBytes;
    if (!plat::UnfilterRow4(in[0], in + 1, prior, out, rowBytes)) return false;
    prior = out;
  }
  return true;
}

bool DecodeOurs(const Picture& picture, uint8_t* pixels) {
  return plat::DecodePngRgba8(picture.bytes.data(), picture.bytes.size(), picture.width, picture.height, pixels);
}

struct Way {
  const char* name;
  std::function<bool(const Picture&, uint8_t*)> decode;
};

void BM_KitPictures(benchmark::State& state) {
  const std::vector<Picture>& pictures = KitPictures();
  size_t largest = 0, pixelCount = 0;
  for (const Picture& p : pictures) {
    largest = std::max(largest, size_t(p.width) * size_t(p.height) * 4 + plat::PngRowsSpare(p.height));
    pixelCount += size_t(p.width) * size_t(p.height);
  }
  std::vector<uint8_t> buffer(largest, 1);  // brought in once, kept for every way
  const Way ways[] = {{"ours", DecodeOurs}, {"zlib_rows", DecodeZlibRows}, {"libpng", DecodeLibpng},
                      {"libspng", DecodeSpng}};
  constexpr int kWays = 4, kRounds = 3;
  std::vector<double> figures[kWays];
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int k = 0; k < kWays; ++k) {
        const int w = (k + round) % kWays;
        int failed = 0;
        const double cpu = ThreadCpuSeconds();
        for (const Picture& p : pictures) failed += ways[w].decode(p, buffer.data()) ? 0 : 1;
        const double seconds = ThreadCpuSeconds() - cpu;
        if (failed > 0) state.SkipWithError((std::string(ways[w].name) + " failed on a kit picture").c_str());
        figures[w].push_back(seconds * 1e9 / double(pixelCount));
      }
    }
  }
  for (int w = 0; w < kWays; ++w) {
    for (size_t r = 0; r < figures[w].size(); ++r) {
      state.counters[std::string(ways[w].name) + "_r" + std::to_string(r + 1)] = figures[w][r];
    }
    state.counters[ways[w].name] = Median(figures[w]);
  }
  for (int w = 1; w < kWays; ++w) {
    state.counters[std::string("ours_to_") + ways[w].name] = Median(figures[0]) / Median(figures[w]);
  }
  state.counters["pictures"] = double(pictures.size());
  state.counters["megapixels"] = double(pixelCount) / 1e6;
}
BENCHMARK(BM_KitPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
