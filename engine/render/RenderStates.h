#pragma once

#include "platform/gfx/GfxTypes.h"

// The drawing states of a sprite as a component takes them
// (iGUIComponent::SetRenderStates): texture addressing, the blend of source
// and destination, and the colour operation of the texture stage. The
// presets below are the combinations the game draws with; a component
// created without one draws as kRenderBlend.
struct cRenderStates {
  int address = plat::TADDRESS_CLAMP;
  int srcBlend = plat::BLEND_SRCALPHA;
  int destBlend = plat::BLEND_INVSRCALPHA;
  int colorOp = plat::TOP_MODULATE;
  int colorArg1 = plat::TA_TEXTURE;
  int colorArg2 = plat::TA_DIFFUSE;
};

// Plain alpha blending, the texture clamped at its edges.
inline constexpr cRenderStates kRenderBlend{};
// Added onto what lies below (lights, glows, flashes).
inline constexpr cRenderStates kRenderAdditive{.destBlend = plat::BLEND_ONE};
// Alpha blending with a wrapping texture, so that its coordinates can
// scroll endlessly (fog, clouds, skies).
inline constexpr cRenderStates kRenderWrapBlend{.address = plat::TADDRESS_WRAP};

// Texture filters of iGUIComponent::SetTextureFilter: point sampling keeps a
// picture drawn at its own size pixel-sharp; linear filtering smooths one
// that is scaled, turned or moved by fractions of a pixel.
enum eTextureFilter : int {
  kFilterPoint = plat::TEXF_POINT,
  kFilterLinear = plat::TEXF_LINEAR,
};
