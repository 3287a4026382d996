#pragma once

#include "engine/core/cLog.h"

// Error lines of the cipher ("--->Error in file: cBinaryCipher, on line:<n>").
namespace binarycipher_log {

inline constexpr wchar_t kSource[] = L"cBinaryCipher";

inline constexpr cLogLine kUnitTooLarge{kSource, 28};  // mode 0 cannot hold the unit: its high bit is lost

}  // namespace binarycipher_log
