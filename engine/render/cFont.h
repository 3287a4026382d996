#pragma once

#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/iResource.h"
#include "platform/gfx/Math.h"
#include "platform/window/Geometry.h"

namespace plat {
class cGlyphFont;
}
class cD3DXSprite;

// The shared sprite is going (the resource manager deletes it at exit).
void ForgetSharedSprite(cD3DXSprite* sprite);

// A typeface at one pixel height, regular or italic, found by an integer id,
// drawing wide text into a box given in world units with the Windows
// DrawText flags (DT_CALCRECT measures instead). Every font draws through
// one shared screen sprite. A transform, a parent transform and a filter can
// be set for the next draw only; every draw resets them.
class cFont : public iResource {
 public:
  cFont();
  ~cFont() override;

  void Create(int fontId, int height, const wchar_t* faceName, bool italic);
  void Recreate();
  static void RecreateAll();
  static cFont* Find(int fontId);
  int GetId() const { return fontId; }
  const wchar_t* GetFaceName() const { return faceName.c_str(); }
  static cD3DXSprite* GetSharedSprite();
  plat::cGlyphFont* GetGlyphFont() const { return font.get(); }

  void SetNextTransform(const plat::Matrix* world, bool aroundPivot, Vec2 pivot);
  void SetNextParentTransform(const plat::Matrix* parent) { nextParentTransform = parent; }
  void SetNextFilter(int filter) { nextFilter = filter; }
  // Virtual so that tests can stand a font of fixed metrics in.
  virtual plat::Rect DrawText(const wchar_t* text, float x, float y, float width, float height, int format,
                              uint32_t colour, bool pixelSnap);

  void OnLostDevice() override;
  void ReleaseDeviceObjects() override;
  void OnResetDevice() override;

 protected:  // test doubles of fixed metrics read the one-shot settings
  void ResetOneShots();

  std::unique_ptr<plat::cGlyphFont> font;
  int fontId = 0;
  int height = 0;
  bool italic = false;
  std::wstring faceName;
  const plat::Matrix* nextTransform = nullptr;
  bool nextAroundPivot = false;
  Vec2 nextPivot;
  const plat::Matrix* nextParentTransform = nullptr;
  int nextFilter = 2;
  plat::Matrix drawMatrix;
};
