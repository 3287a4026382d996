#pragma once

// A picture with no opaque pixel in a test's data folder: a pixel hit test
// never finds it, so only a hit rectangle of its own makes it clickable.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/gfx/TextureLoader.h"

inline void WriteSeeThroughPicture(const std::filesystem::path& file, int w = 64, int h = 64) {
  std::filesystem::create_directories(file.parent_path());
  const std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0x00000000u);
  ASSERT_TRUE(plat::WritePng(file.string(), pixels.data(), w, h));
}
