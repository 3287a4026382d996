#pragma once

// The drawing side of the GUI's view of the engine: the renderer's sprite
// record, textures, fonts and sprite batcher, under the names the toolkit
// (and code written against it) uses. Everything here is the renderer's
// own class; the namespace only keeps the older qualified names working.

#include <cstdint>
#include <vector>

#include "engine/gui/GuiSeam.h"
#include "engine/render/cAtlasFrame.h"
#include "engine/render/cFont.h"
#include "engine/render/cMultiTexture.h"
#include "engine/render/cSprite.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "platform/window/Geometry.h"

namespace guiseam {

using RECT = plat::Rect;
using ::cAtlasFrame;
using ::cFont;
using ::cMultiTexture;
using ::cSprite;
using ::cSpriteRenderEngine;
using ::cTexture;
using ::GetNullTexture;

// World size of a texture; (0.1, 0.1) for the null texture and for none.
Vec2* GetTextureWorldSize(Vec2* out, const cTexture* texture);
Vec2 GetTextureWorldSize(const cTexture* texture);  // the same, as a value

}  // namespace guiseam

using guiseam::GetTextureWorldSize;
