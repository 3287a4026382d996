#pragma once

#include "engine/core/cLog.h"

// Error lines of the extras ("--->Error in file: cExtras, on line:<n>").
namespace extras_log {

inline constexpr wchar_t kSource[] = L"cExtras";

// The interview's captions: a file missing or empty, and an element a
// caption does not know, for the subtitles, the questions and the names.
inline constexpr cLogLine kSubtitlesMissing{kSource, 17};
inline constexpr cLogLine kSubtitlesUnknownElement{kSource, 63};
inline constexpr cLogLine kQuestionsMissing{kSource, 106};
inline constexpr cLogLine kQuestionsUnknownElement{kSource, 152};
inline constexpr cLogLine kNamesMissing{kSource, 195};
inline constexpr cLogLine kNamesUnknownElement{kSource, 241};
inline constexpr cLogLine kNoVideoPlayer{kSource, 999};  // the interview's player could not be made
// A picture page's first entry: its picture failed to load, or its key is missing.
inline constexpr cLogLine kConceptFailed{kSource, 1338};
inline constexpr cLogLine kConceptMissing{kSource, 1353};
inline constexpr cLogLine kPaperFailed{kSource, 1396};
inline constexpr cLogLine kPaperMissing{kSource, 1411};
inline constexpr cLogLine kWallpaperFailed{kSource, 1453};
inline constexpr cLogLine kWallpaperMissing{kSource, 1468};
inline constexpr cLogLine kSizeWithoutButton{kSource, 1781};    // a wallpaper size click without its button
inline constexpr cLogLine kCopyWithoutButton{kSource, 2054};    // a soundtrack copy click without its button
inline constexpr cLogLine kHoverWithoutBox{kSource, 2117};      // a soundtrack hover without its checkbox
inline constexpr cLogLine kClickWithoutBox{kSource, 2136};      // a soundtrack play click without its checkbox
inline constexpr cLogLine kLinkWithoutButton{kSource, 2153};    // a link click without its button
inline constexpr cLogLine kPageWithoutButton{kSource, 2200};    // a page click without its button

}  // namespace extras_log
