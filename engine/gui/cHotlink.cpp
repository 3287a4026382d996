/*
 * Sets up a window as a tinted half-transparent box and decides at each render whether it is
 * drawn.
 */
#include "engine/gui/cHotlink.h"

bool cHotlink::showAll = false;

cHotlink* cHotlink::Create(int group, int id, const Vec2& pos, const Vec2& size) {
  cWindow::Create(group, id, GetNullTexture(), pos, size);
  SetColor(RandomFloat(0, 1), RandomFloat(0, 1), RandomFloat(0, 1));
  SetAlpha(0.5f);
  return this;
}

cHotlink* cHotlink::SetShow(bool on) {
  shown = on;
  return this;
}

void cHotlink::Render() {
  if (!shown && !showAll) return;
  if (st.clipOn) {
    const Rect4f& r = st.clipRect;
    // World y grows upwards, so the height is top minus bottom.
    SetSize(Vec2(r.right - r.left, r.top - r.bottom));
    SetPosition(Vec2(r.left, r.top));
  }
  cWindow::Render();
}
