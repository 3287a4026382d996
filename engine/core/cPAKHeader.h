#pragma once

#include <cstdint>

// The 32 bytes at the start of a PAK archive, stored as they are (not
// shifted). All numbers are little-endian.
struct cPAKHeader {
  static constexpr int kBytes = 32;

  char tag[4] = {'Z', 'R', 'V', '\0'};
  uint32_t reserved = 0;
  float version = 1.0f;
  uint32_t count = 0;      // directory entries
  uint8_t direction = 1;   // 1: stored = plain + amount; 0: stored = plain - amount
  uint8_t amount = 0;
  uint8_t filler[10] = {};
  uint32_t reserved2 = 0;
};
