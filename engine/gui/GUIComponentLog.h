#pragma once

#include "engine/core/cLog.h"

// Error lines of the component base ("--->Error in file: iGUIComponent, on line:<n>").
namespace guicomponent_log {

inline constexpr wchar_t kSource[] = L"iGUIComponent";

// A downcast to a kind the component is not, one line per kind.
inline constexpr cLogLine kAsWindow{kSource, 314};
inline constexpr cLogLine kAsMesh{kSource, 321};
inline constexpr cLogLine kAsHotlink{kSource, 328};
inline constexpr cLogLine kAsEmitter{kSource, 335};
inline constexpr cLogLine kAsEmitterP{kSource, 342};
inline constexpr cLogLine kAsEmitterB{kSource, 349};
inline constexpr cLogLine kAsParticleEmitter{kSource, 356};
inline constexpr cLogLine kAsAnimatedWindow{kSource, 363};
inline constexpr cLogLine kAsAnimatedWindowUV{kSource, 370};
inline constexpr cLogLine kAsAnimatedWindowUV2{kSource, 377};
inline constexpr cLogLine kAsButton{kSource, 384};
inline constexpr cLogLine kAsEditbox{kSource, 391};
inline constexpr cLogLine kAsText{kSource, 398};
inline constexpr cLogLine kAsTrackbar{kSource, 405};
inline constexpr cLogLine kAsCheckbox{kSource, 412};

inline constexpr cLogLine kNoMenu{kSource, 1131};  // the component is in no menu

}  // namespace guicomponent_log
