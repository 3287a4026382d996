#pragma once

#include "engine/core/cLog.h"

// Error lines of the shadow sway ("--->Error in file: cVFXShadowTransform, on line:<n>").
namespace vfxshadowtransform_log {

inline constexpr wchar_t kSource[] = L"cVFXShadowTransform";

inline constexpr cLogLine kGridNotTwo{kSource, 16};
inline constexpr cLogLine kNoMesh{kSource, 22};

}  // namespace vfxshadowtransform_log
