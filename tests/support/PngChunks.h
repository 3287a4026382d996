#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace testsupport {

// `png` (a whole file) with one more chunk right after its header: `name`
// holding `data`, with a checksum over both, and a length field that says
// `claimed`, which a damaged file's need not match.
inline std::string WithChunkAfterHeader(const std::string& png, const char* name, const std::string& data,
                                        uint32_t claimed) {
  std::string chunk(4, '\0');
  for (int i = 0; i < 4; ++i) chunk[size_t(i)] = char(claimed >> (24 - 8 * i));
  const std::string body = std::string(name, 4) + data;
  const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
  chunk += body;
  for (int i = 0; i < 4; ++i) chunk += char(crc >> (24 - 8 * i));
  constexpr size_t kHeaderEnd = 8 + 25;  // the signature and IHDR
  return png.substr(0, kHeaderEnd) + chunk + png.substr(kHeaderEnd);
}

}  // namespace testsupport
