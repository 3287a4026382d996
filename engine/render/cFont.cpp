/*
 * Draws wide text through glyph fonts that share one screen sprite, and keeps a registry through
 * which a font is found by its id or the registered ones are rebuilt together. A font is
 * registered when constructed, but draws nothing until Create has built its glyph font. DrawText
 * turns the world box into pixels, composes the one-shot matrices, then either appends to the
 * sprite's text batch or draws through the sprite itself. A lost device frees the glyph font's
 * resources, and a reset builds it again from the stored settings.
 */
#include "engine/render/cFont.h"

#include <algorithm>
#include <list>

#include "engine/core/Utils.h"
#include "platform/gfx/font/TextLayout.h"
#include "engine/core/cLog.h"
#include "engine/render/cD3DXSprite.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/system/Text.h"

namespace {

std::list<cFont*>& Fonts() {
  static std::list<cFont*> fonts;
  return fonts;
}

cD3DXSprite*& SharedSprite() {
  static cD3DXSprite* sprite = nullptr;
  return sprite;
}

plat::Matrix Translation(float x, float y) {
  plat::Matrix m;
  plat::MatrixTranslation(&m, x, y, 0);
  return m;
}

plat::Matrix Multiply(const plat::Matrix& a, const plat::Matrix& b) {
  plat::Matrix m;
  plat::MatrixMultiply(&m, &a, &b);
  return m;
}

}  // namespace

void ForgetSharedSprite(cD3DXSprite* sprite) {
  // Another sprite's deletion must leave the shared one in place; after a match the next font
  // constructed makes a new sprite.
  if (SharedSprite() == sprite) SharedSprite() = nullptr;
}

cFont::cFont() {
  Fonts().push_back(this);
  if (SharedSprite() == nullptr) SharedSprite() = cResourceManager::GetInstance()->CreateD3DXSprite();
}

cFont::~cFont() {
  ReleaseDeviceObjects();
  const int id = fontId;
  Fonts().remove_if([this, id](cFont* f) { return f == this || f->fontId == id; });
}

cD3DXSprite* cFont::GetSharedSprite() { return SharedSprite(); }

void cFont::Create(int id, int h, const wchar_t* face, bool isItalic) {
  if (!cDirect3D9Graphics::GetInstance()->IsInitialized()) {
    LOG_ERROR();
    return;
  }
  fontId = id;
  font.reset();
  italic = isItalic;
  height = h;
  // The right side builds a new string before faceName is assigned, so face may point into
  // faceName itself, as it does when Recreate calls. A name of 130 characters keeps its first 127.
  faceName = face != nullptr ? std::wstring(face).substr(0, 127) : std::wstring();
  cD3DXSprite* shared = SharedSprite();
  font = plat::cGlyphFont::Create(cResourceManager::GetInstance()->GetDevice(), height, faceName, italic,
                                  shared != nullptr ? shared->GetGlyphPages() : nullptr);
  if (font) return;
  LOG_ERROR();
  if (height == 0) return;
  // A face file that is there but cannot be read (cut short, not a font),
  // or none at all: the face asked for and the file it needs are named.
  if (const auto file = plat::cGlyphFont::FaceFileFor(faceName, italic)) {
    LogDataFile(plat::FromUtf8(file->path));
  } else {
    const std::wstring sought = faceName + L", file " + plat::StandInFilesSought(faceName, italic);
    cLog::GetInstance().LogText(L"Font face not installed", sought.c_str());
  }
}

void cFont::Recreate() {
  // Without a glyph font, as after a failed Create or ReleaseDeviceObjects, nothing is rebuilt.
  if (font) Create(fontId, height, faceName.c_str(), italic);
}

void cFont::RecreateAll() {
  for (cFont* f : Fonts()) f->Recreate();
}

// The search follows the order of construction, so the older of two fonts with the same id wins.
cFont* cFont::Find(int id) {
  for (cFont* f : Fonts()) {
    if (f->fontId == id) return f;
  }
  return nullptr;
}

// Only the pointer is kept: the matrix must outlive the draw that uses it. The pivot is in world
// units, and DrawText converts it to pixels.
void cFont::SetNextTransform(const plat::Matrix* world, bool aroundPivot, Vec2 pivot) {
  nextTransform = world;
  nextAroundPivot = aroundPivot;
  nextPivot = pivot;
}

void cFont::ResetOneShots() {
  nextFilter = 2;
  nextTransform = nullptr;
  nextParentTransform = nullptr;
  // nextPivot may keep its old value, as it is read only while nextAroundPivot is set.
  nextAroundPivot = false;
}

void cFont::OnLostDevice() {
  // The glyph font object itself stays, because Recreate takes a non-null font as the sign that
  // there is something to rebuild.
  if (font) font->ReleaseDeviceObjects();
}

void cFont::ReleaseDeviceObjects() { font.reset(); }

void cFont::OnResetDevice() { Recreate(); }

plat::Rect cFont::DrawText(const wchar_t* text, float x, float y, float width, float boxHeight, int format,
                           uint32_t colour, bool pixelSnap) {
  plat::Rect result{1, 1, 1, 1};
  Vec2 w1{x, y}, w2{x + width, y - boxHeight}, p1, p2;
  WorldToPixel(&w1, &p1);
  WorldToPixel(&w2, &p2);
  cD3DXSprite* shared = SharedSprite();
  plat::cScreenSprite* sprite = shared != nullptr ? shared->GetObject() : nullptr;
  if (!font || sprite == nullptr || text == nullptr) return result;

  const float cx = (p1.x + p2.x) / 2, cy = (p1.y + p2.y) / 2;
  // Box corners measured from an origin, cut to whole pixels. With corners (100,50) and (300,90)
  // the centre is (200,70) and the rectangle becomes -100,-20,100,20, so a matrix turns or scales
  // the text about its middle.
  const auto relative = [&](float ox, float oy) {
    return plat::Rect{int(p1.x - ox), int(p1.y - oy), int(p2.x - ox), int(p2.y - oy)};
  };
  plat::Matrix matrix;
  if (nextTransform != nullptr) {
    result = relative(cx, cy);
    const plat::Matrix parent = nextParentTransform != nullptr ? *nextParentTransform : plat::Matrix{};
    if (nextAroundPivot) {
      Vec2 q;
      WorldToPixel(&nextPivot, &q);
      Vec2 d{cx - q.x, cy - q.y};
      if (pixelSnap) {
        d = {float(int(d.x)), float(int(d.y))};
        q = {float(int(q.x)), float(int(q.y))};
      }
      // Applied left to right: after the parent, the text moves to its offset from the pivot, is
      // transformed there, then is carried to the pivot. For a centre at x 200 and a pivot at 180,
      // d is 20 and q is 180, which an identity transform adds back to 200.
      matrix = Multiply(Multiply(Multiply(parent, Translation(d.x, d.y)), *nextTransform), Translation(q.x, q.y));
    } else {
      const float tx = pixelSnap ? float(int(cx)) : cx, ty = pixelSnap ? float(int(cy)) : cy;
      matrix = Multiply(Multiply(parent, *nextTransform), Translation(tx, ty));
    }
  } else if (nextParentTransform != nullptr) {
    result = relative(cx, cy);
    const float tx = pixelSnap ? float(int(cx)) : cx, ty = pixelSnap ? float(int(cy)) : cy;
    matrix = Multiply(*nextParentTransform, Translation(tx, ty));
  } else {
    result = {int(p1.x), int(p1.y), int(p2.x), int(p2.y)};
  }
  drawMatrix = matrix;
  if (plat::cTextBatch* batch = shared->GetTextBatch()) {
    // Gathered for the sprite batcher, which draws it with the sprite's states.
    batch->SetFilter(nextFilter);
    font->AppendText(text, result, format, colour, drawMatrix, *batch);
    ResetOneShots();
    return result;
  }
  sprite->SetTransform(drawMatrix);
  const bool begun = plat::Succeeded(sprite->Begin(plat::SPRITE_ALPHABLEND | plat::SPRITE_SORT_TEXTURE));
  if (nextFilter != 2) {
    // After Begin, so that it overrides the sprite's own filter.
    if (plat::iDevice* device = cResourceManager::GetInstance()->GetDevice()) {
      device->SetSamplerState(0, plat::SAMP_MAGFILTER, nextFilter);
      device->SetSamplerState(0, plat::SAMP_MINFILTER, nextFilter);
    }
  }
  font->DrawText(sprite, text, result, format, colour);
  if (begun) sprite->End();
  ResetOneShots();
  return result;
}
