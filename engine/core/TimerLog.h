#pragma once

#include "engine/core/cLog.h"

// Error lines of the timers ("--->Error in file: cTimer, on line:<n>").
namespace timer_log {

inline constexpr wchar_t kSource[] = L"cTimer";

inline constexpr cLogLine kRegistryFull{kSource, 50};         // the timer stays out of the registry
inline constexpr cLogLine kSlotTaken{kSource, 57};            // the registry's next slot is not free
inline constexpr cLogLine kDestroyUnregistered{kSource, 107};  // a timer that never got a slot

}  // namespace timer_log
