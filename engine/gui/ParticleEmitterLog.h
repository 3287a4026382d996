#pragma once

#include "engine/core/cLog.h"

// Error lines of the particle emitters' base ("--->Error in file: iParticleEmitter, on line:<n>").
namespace particleemitter_log {

inline constexpr wchar_t kSource[] = L"iParticleEmitter";

inline constexpr cLogLine kNoSprites{kSource, 33};  // no records: nothing is drawn

}  // namespace particleemitter_log
