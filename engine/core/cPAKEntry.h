#pragma once

#include <cstdint>

// One directory entry of a PAK archive: 76 bytes in the file, every byte
// shifted. The name is the file's name without a folder.
struct cPAKEntry {
  static constexpr int kBytes = 76;
  static constexpr int kNameBytes = 64;  // at most 63 characters and a zero

  char name[kNameBytes] = {};
  uint32_t size = 0;    // bytes of data
  uint32_t offset = 0;  // from the start of the archive file
  uint32_t link = 0;    // meaningless in the file; written non-zero, ignored on reading
};
