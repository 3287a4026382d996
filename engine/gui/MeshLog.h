#pragma once

#include "engine/core/cLog.h"

// Error lines of the deformable mesh ("--->Error in file: cMesh, on line:<n>").
namespace mesh_log {

inline constexpr wchar_t kSource[] = L"cMesh";

inline constexpr cLogLine kBadGridSize{kSource, 45};  // a grid of no cells
inline constexpr cLogLine kNoCells{kSource, 57};
inline constexpr cLogLine kNoSprites{kSource, 64};
// A cell's alpha: the checks in the order they are made.
inline constexpr cLogLine kRowTooLarge{kSource, 218};
inline constexpr cLogLine kColumnTooLarge{kSource, 225};
inline constexpr cLogLine kRowNegative{kSource, 232};
inline constexpr cLogLine kColumnNegative{kSource, 239};
inline constexpr cLogLine kVertexOutOfGrid{kSource, 328};
inline constexpr cLogLine kTextureWithoutGrid{kSource, 408};

}  // namespace mesh_log
