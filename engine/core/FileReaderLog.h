#pragma once

#include "engine/core/cLog.h"

// Error lines of the file reader ("--->Error in file: cFileReader, on line:<n>").
namespace filereader_log {

inline constexpr wchar_t kSource[] = L"cFileReader";

inline constexpr cLogLine kNullPath{kSource, 25};
inline constexpr cLogLine kOddSize{kSource, 40};          // an odd byte count: the last byte is ignored
inline constexpr cLogLine kEmptyEntry{kSource, 52};       // an archive entry of less than one unit
inline constexpr cLogLine kNoMemoryArchive{kSource, 61};  // no room for an archive entry's units
inline constexpr cLogLine kCannotOpen{kSource, 104};
inline constexpr cLogLine kNoMemory{kSource, 136};        // no room for a file's units
inline constexpr cLogLine kShortRead{kSource, 146};       // the file opened but did not read to its end

}  // namespace filereader_log
