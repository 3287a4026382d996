#pragma once

#include "engine/core/cLog.h"

// Error lines of the archives ("--->Error in file: cPAKFile, on line:<n>").
namespace pakfile_log {

inline constexpr wchar_t kSource[] = L"cPAKFile";

// Writing an archive from a folder.
inline constexpr cLogLine kScanNoFolder{kSource, 88};
inline constexpr cLogLine kScanListFailed{kSource, 98};
inline constexpr cLogLine kScanSubfolder{kSource, 123};  // archives hold no folders
inline constexpr cLogLine kScanNameTooLong{kSource, 132};
inline constexpr cLogLine kCreateNullPath{kSource, 211};
inline constexpr cLogLine kCreateScanFailed{kSource, 234};
inline constexpr cLogLine kCreateOffsetsFailed{kSource, 241};
inline constexpr cLogLine kCreateCannotWrite{kSource, 249};
inline constexpr cLogLine kCreateSourceUnreadable{kSource, 333};
// Opening one.
inline constexpr cLogLine kOpenNullPath{kSource, 407};
inline constexpr cLogLine kOpenEmptyPath{kSource, 435};
inline constexpr cLogLine kOpenFailed{kSource, 457};
// Extracting every entry.
inline constexpr cLogLine kExtractAllNoArchive{kSource, 518};
inline constexpr cLogLine kExtractAllCannotOpen{kSource, 541};
inline constexpr cLogLine kExtractAllCannotWrite{kSource, 550};
// Holding the whole data area in memory.
inline constexpr cLogLine kPreloadNoArchive{kSource, 618};
inline constexpr cLogLine kPreloadNothing{kSource, 658};
inline constexpr cLogLine kPreloadCannotOpen{kSource, 665};
inline constexpr cLogLine kPreloadNoMemory{kSource, 680};
inline constexpr cLogLine kExistsNullName{kSource, 716};
// Reading an entry.
inline constexpr cLogLine kReadNullName{kSource, 809};
inline constexpr cLogLine kReadNotPreloaded{kSource, 895};  // a name the preloaded lists do not hold
inline constexpr cLogLine kReadNoArchive{kSource, 909};
inline constexpr cLogLine kReadEmptyName{kSource, 914};
inline constexpr cLogLine kReadNotFound{kSource, 932};
inline constexpr cLogLine kReadCannotOpen{kSource, 944};
inline constexpr cLogLine kReadNoMemory{kSource, 954};
// Extracting one entry.
inline constexpr cLogLine kExtractNoArchive{kSource, 1021};
inline constexpr cLogLine kExtractEmptyName{kSource, 1026};
inline constexpr cLogLine kExtractNotFound{kSource, 1042};
inline constexpr cLogLine kExtractCannotOpen{kSource, 1054};
inline constexpr cLogLine kExtractCannotWrite{kSource, 1063};

}  // namespace pakfile_log
