#pragma once

#include "engine/core/cLog.h"

// Error lines of the frame-sequence windows ("--->Error in file: cAnimatedWindowUV2, on line:<n>").
namespace animatedwindowuv2_log {

inline constexpr wchar_t kSource[] = L"cAnimatedWindowUV2";

// Made from an atlas: the window then stays without a sequence.
inline constexpr cLogLine kAtlasNull{kSource, 38};
inline constexpr cLogLine kNotAnAtlas{kSource, 47};
inline constexpr cLogLine kAtlasWithoutFrames{kSource, 54};
inline constexpr cLogLine kAtlasWithoutFirstFrame{kSource, 63};
inline constexpr cLogLine kGridNull{kSource, 100};  // made from a grid without a texture

}  // namespace animatedwindowuv2_log
