#pragma once

#include "engine/core/cLog.h"

// Error lines of the video player ("--->Error in file: cLibtheoraPlayer, on line:<n>").
namespace libtheoraplayer_log {

inline constexpr wchar_t kSource[] = L"cLibtheoraPlayer";

inline constexpr cLogLine kNoTargetTexture{kSource, 188};  // a frame with nowhere to go
inline constexpr cLogLine kAlreadyOpen{kSource, 254};
inline constexpr cLogLine kOpenFailed{kSource, 297};       // the clip could not be opened
inline constexpr cLogLine kPreBufferGaveUp{kSource, 321};  // half the frame queue did not fill
inline constexpr cLogLine kNoTexture{kSource, 362};        // no texture could be made for the target

}  // namespace libtheoraplayer_log
