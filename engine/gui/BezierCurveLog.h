#pragma once

#include "engine/core/cLog.h"

// Error lines of the Bezier curves ("--->Error in file: cBezierCurve, on line:<n>").
namespace beziercurve_log {

inline constexpr wchar_t kSource[] = L"cBezierCurve";

inline constexpr cLogLine kTooManyPoints{kSource, 24};
inline constexpr cLogLine kEvaluateFull{kSource, 69};  // a curve of the full ten points is not evaluated

}  // namespace beziercurve_log
