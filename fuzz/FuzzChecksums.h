#pragma once

// Mutators that keep the checksums of the formats valid. Ogg drops a page
// whose checksum is wrong and PNG refuses a chunk whose checksum is wrong, so
// nearly every plain mutation ends in the first check and the decoders
// behind it are never reached. These mutate with libFuzzer's own mutator,
// then write every checksum the mutation broke (and, for PNG, mutate the
// picture's uncompressed rows and compress them again).
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzzsupport {

// --- Ogg -------------------------------------------------------------------

// The page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected,
// starting at 0, over the page with its checksum field set to 0.
inline uint32_t OggCrc(const uint8_t* data, size_t size) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

struct OggPage {
  size_t start;
  size_t headerSize;  // 27 bytes and the segment table
  size_t bodySize;
};

// The whole pages in the bytes, in order; bytes between pages are skipped
// the way the Ogg reader skips them.
inline std::vector<OggPage> FindOggPages(const uint8_t* data, size_t size) {
  std::vector<OggPage> pages;
  size_t at = 0;
  while (at + 27 <= size) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = data[at + 26];
    if (at + 27 + segments > size) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += data[at + 27 + i];
    const size_t header = 27 + segments;
    if (at + header + body > size) break;
    pages.push_back({at, header, body});
    at += header + body;
  }
  return pages;
}

inline void FixOggChecksums(uint8_t* data, size_t size) {
  for (const OggPage& page : FindOggPages(data, size)) {
    uint8_t* p = data + page.start;
    std::memset(p + 22, 0, 4);
    const uint32_t crc = OggCrc(p, page.headerSize + page.bodySize);
    for (int i = 0; i < 4; ++i) p[22 + i] = uint8_t(crc >> (8 * i));
  }
}

// Half the time the whole file is mutated (page structure included), half
// the time the body of one page only, its length kept, so that the packets
// inside change while the pages still parse.
inline size_t MutateOgg(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  const std::vector<OggPage> pages = FindOggPages(data, size);
  if (pages.empty() || random() % 2 == 0) {
    size = LLVMFuzzerMutate(data, size, maxSize);
  } else {
    const OggPage& page = pages[random() % pages.size()];
    uint8_t* body = data + page.start + page.headerSize;
    std::vector<uint8_t> copy(body, body + page.bodySize);
    if (!copy.empty()) {
      const size_t got = LLVMFuzzerMutate(copy.data(), copy.size(), copy.size());
      std::memcpy(body, copy.data(), got < copy.size() ? got : copy.size());
    }
  }
  FixOggChecksums(data, size);
  return size;
}

// --- PNG -------------------------------------------------------------------

inline uint32_t ReadBig32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
inline void PutBig32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

struct PngChunk {
  size_t start;  // of its length field
  uint32_t length;
};

// The whole chunks after the signature, in order.
inline std::vector<PngChunk> FindPngChunks(const uint8_t* data, size_t size) {
  std::vector<PngChunk> chunks;
  size_t at = 8;
  while (at + 12 <= size) {
    const uint32_t length = ReadBig32(data + at);
    if (length > size - at - 12) break;
    chunks.push_back({at, length});
    at += 12 + size_t(length);
  }
  return chunks;
}

inline void FixPngChecksums(uint8_t* data, size_t size) {
  for (const PngChunk& chunk : FindPngChunks(data, size)) {
    uint8_t* type = data + chunk.start + 4;
    const uint32_t crc = uint32_t(crc32(0, type, uInt(4 + chunk.length)));
    PutBig32(type + 4 + chunk.length, crc);
  }
}

// The picture's rows as the decoder sees them after inflating: the IDAT
// data joined, inflated (at most `limit` bytes), mutated and deflated into
// one IDAT chunk where the first stood. False when there is nothing to do.
inline bool MutatePngRows(std::vector<uint8_t>& file, size_t maxSize) {
  constexpr size_t kLimit = 1 << 20;
  const std::vector<PngChunk> chunks = FindPngChunks(file.data(), file.size());
  std::vector<uint8_t> compressed;
  size_t firstIdat = 0, idatEnd = 0;
  for (const PngChunk& chunk : chunks) {
    if (std::memcmp(file.data() + chunk.start + 4, "IDAT", 4) != 0) continue;
    if (compressed.empty()) firstIdat = chunk.start;
    const uint8_t* body = file.data() + chunk.start + 8;
    compressed.insert(compressed.end(), body, body + chunk.length);
    idatEnd = chunk.start + 12 + chunk.length;
  }
  if (compressed.empty()) return false;
  std::vector<uint8_t> rows(kLimit);
  uLongf rowsSize = uLongf(rows.size());
  const int inflated = uncompress(rows.data(), &rowsSize, compressed.data(), uLong(compressed.size()));
  if (inflated != Z_OK && inflated != Z_BUF_ERROR) return false;
  rows.resize(rowsSize);
  const size_t room = rows.size() + 64;
  rows.resize(room);
  rows.resize(LLVMFuzzerMutate(rows.data(), rowsSize, room));
  std::vector<uint8_t> deflated(compressBound(uLong(rows.size())));
  uLongf deflatedSize = uLongf(deflated.size());
  if (compress2(deflated.data(), &deflatedSize, rows.data(), uLong(rows.size()), 1) != Z_OK) return false;
  // Everything between the first IDAT and the end of the last is replaced.
  std::vector<uint8_t> out(file.begin(), file.begin() + std::ptrdiff_t(firstIdat));
  const size_t at = out.size();
  out.resize(at + 12 + deflatedSize);
  PutBig32(out.data() + at, uint32_t(deflatedSize));
  std::memcpy(out.data() + at + 4, "IDAT", 4);
  std::memcpy(out.data() + at + 8, deflated.data(), deflatedSize);
  out.insert(out.end(), file.begin() + std::ptrdiff_t(idatEnd), file.end());
  if (out.size() > maxSize) return false;
  file.swap(out);
  return true;
}

// Half the time the file itself is mutated, half the time its rows.
inline size_t MutatePng(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  std::vector<uint8_t> file(data, data + size);
  if (random() % 2 == 0 && MutatePngRows(file, maxSize)) {
    std::memcpy(data, file.data(), file.size());
    size = file.size();
  } else {
    size = LLVMFuzzerMutate(data, size, maxSize);
  }
  FixPngChecksums(data, size);
  return size;
}

}  // namespace fuzzsupport

// The mutator of a target: LLVM_FUZZER_CHECKSUM_MUTATOR(fuzzsupport::MutateOgg)
#define LLVM_FUZZER_CHECKSUM_MUTATOR(mutate)                                                        \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) { \
    return mutate(data, size, maxSize, seed);                                                       \
  }
