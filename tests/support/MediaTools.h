#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Test media are made at run time by tools we did not write (sox, oggenc,
// ffmpeg), never committed. These run a tool with an argument vector (no
// shell), its output thrown away.
bool ToolExists(const std::string& tool);
bool RunTool(const std::vector<std::string>& arguments);

// An Ogg Vorbis sine tone: `seconds` long at `rate` Hz with `channels`
// channels, amplitude `volume` (0..1). Made by sox. Empty path on failure.
std::string MakeTone(const std::string& folder, const std::string& name, double seconds, int rate,
                     int channels, double volume, double frequency = 440.0);

// An Ogg Theora clip of ffmpeg's test picture, optionally with a Vorbis
// track. Empty path on failure.
std::string MakeClip(const std::string& folder, const std::string& name, int width, int height, int fps,
                     double seconds, bool withSound, const std::string& source = "testsrc");

}  // namespace testsupport

// Skips the current test when a tool is not installed.
#define REQUIRE_TOOL(tool)                                                                  \
  do {                                                                                      \
    if (!testsupport::ToolExists(tool)) {                                                   \
      GTEST_SKIP() << tool << " is not installed; scripts/install-deps.sh installs it";      \
    }                                                                                       \
  } while (0)
