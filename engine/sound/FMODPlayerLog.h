#pragma once

#include "engine/core/cLog.h"

// Error lines of the sound players ("--->Error in file: cFMODPlayer, on line:<n>").
namespace fmodplayer_log {

inline constexpr wchar_t kSource[] = L"cFMODPlayer";

inline constexpr cLogLine kIdAlreadyLoaded{kSource, 344};  // a strict load of an id the list holds

}  // namespace fmodplayer_log
