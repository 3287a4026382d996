/*
 * Turns a component's state into one textured quad and hands it to the GUI manager's queue.
 * Texture, filter and blend settings go straight into the sprite when set, while position, texture
 * coordinates, rotation and colour wait in st until DrawSprite runs. For corners and rotation the
 * sprite holds pointers into st, so saving and restoring have to treat the two together.
 */
#include "engine/gui/cWindow.h"

#include "engine/core/cLog.h"
#include "engine/gui/Utils2Log.h"
#include "engine/gui/cGUIManager.h"

cWindow* cWindow::Create(int group, int id, cTexture* texture, const Vec2& pos, const Vec2& size) {
  // The qualified calls bypass any override in a derived class; SetTexture below still dispatches
  // virtually.
  iGUIComponent::SetPosition(pos);
  iGUIComponent::SetSize(size);
  SetId(id);
  st.group = group;
  SetTexture(texture);
  sprite.layer = group;
  return this;
}

// A texture without a picture draws the diffuse colour alone.
cWindow* cWindow::SetTexture(cTexture* texture) {
  sprite.texture = texture;
  bool picture = texture && texture->HasPicture();
  // In Direct3D 9 terms 4 multiplies both arguments and 3 selects the second, the diffuse colour,
  // so the first argument can keep its old value when there is no picture.
  sprite.colourOp = picture ? 4 : 3;
  if (picture) sprite.colourArg1 = 2;
  sprite.colourArg2 = 0;
  return this;
}

void cWindow::Render() { DrawSprite(st.position + st.offset, st.size); }

void cWindow::DrawSprite(const Vec2& topLeft, const Vec2& size) {
  float a = GetEffectiveAlpha();
  if (a <= 0.001f) return;
  sprite.left = topLeft.x;
  sprite.top = topLeft.y;
  sprite.right = topLeft.x + size.x;
  // World y grows upwards: a top of 10 and a height of 4 give a bottom of 6.
  sprite.bottom = topLeft.y - size.y;
  for (int i = 0; i < 4; ++i) sprite.uv[i] = st.texCoords[i];
  if (st.explicitCorners)
    sprite.corners = st.corners;
  sprite.z = st.z;
  sprite.billboard = st.billboard;
  if (st.rotation3DOn) {
    sprite.transform3D = &st.rotation3D;
    sprite.anchor3D = &st.pivot3D;
  }
  if (st.rotated) {
    sprite.rotation = &st.rotationMatrix;
    sprite.pivot = st.pivotSet ? &st.rotationPivot : nullptr;
  } else {
    sprite.rotation = nullptr;
  }
  sprite.colour = ColorFromFloats(a, st.red, st.green, st.blue);
  if (cGUIManager* manager = cGUIManager::GetInstance()) manager->QueueSprite(&sprite);
}

// HitTest calls this only for a point inside the box, already turned back by the rotation.
bool cWindow::HitTestPixel(float x, float y) {
  return HitTestTextureAlpha(sprite.texture, x, y);
}

D3DXVECTOR3* cWindow::GetPixelColor(D3DXVECTOR3* out, float x, float y) {
  cTexture* t = sprite.texture;
  if (!t || !t->GetD3DTexture()) {
    *out = D3DXVECTOR3(1, 1, 1);
    return out;
  }
  Vec2 uv;
  ToLocalUV(&uv, x, y);
  return t->GetPixel(out, uv.x, uv.y);
}

void cWindow::SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                              int colorArg2) {
  sprite.SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
}

void cWindow::SetTextureFilter(int filter) { sprite.filter = filter; }

void cWindow::SaveState() {
  // Must come first: the base SaveState copies st only into a clone that already exists.
  cWindow* clone = EnsureClone<cWindow>();
  iGUIComponent::SaveState();
  clone->sprite = sprite;
}

void cWindow::RestoreState() {
  if (!stateClone) return;
  iGUIComponent::RestoreState();
  sprite = static_cast<cWindow*>(stateClone)->sprite;
  // The record's pointers must point into this window, not the clone.
  if (sprite.corners) sprite.corners = st.corners;
  // A null pointer stays null, so a feature that was off when saved stays off.
  if (sprite.transform3D) sprite.transform3D = &st.rotation3D;
  if (sprite.anchor3D) sprite.anchor3D = &st.pivot3D;
  if (sprite.rotation) sprite.rotation = &st.rotationMatrix;
  if (sprite.pivot) sprite.pivot = &st.rotationPivot;
}

void cWindow::CutOutWindow(cWindow* other) {
  if (!other) return;
  cTexture* mine = sprite.texture;
  cTexture* theirs = other->sprite.texture;
  if (!mine || !theirs || !mine->GetD3DTexture() || !theirs->GetD3DTexture()) return;
  Vec2 c, uv;
  other->GetCenter(&c);
  // With this window at (0, 10), 10 by 10 and no offset, a centre of (5, 5) maps to (0.5, 0.5).
  ToLocalUV(&uv, c.x, c.y);
  mine->SubtractAlpha(theirs, uv.x, uv.y);
}

void SetTextureRect(iGUIComponent* component, const int rect[4]) {
  if (!component || !rect) {
    LogError(utils2_log::kNoComponent);
    return;
  }
  Vec2 wh;
  PixelsToWorldSize(&wh, rect[2] - rect[0], rect[3] - rect[1]);
  if (wh.x < 0) {
    LogError(utils2_log::kNegativeWidth);
    return;
  }
  if (wh.y < 0) {
    LogError(utils2_log::kNegativeHeight);
    return;
  }
  Vec2 lt;
  PixelsToWorldSize(&lt, rect[0], rect[1]);
  // Copied before the resize below, since the coordinates are fractions of the full size.
  Vec2 whole = *component->GetSize();
  // Corners run bottom left, top left, bottom right, top right. For a 4 by 4 whole, lt (1, 0) and
  // wh (2, 1) give (0.25, 0.25), (0.25, 0), (0.75, 0.25), (0.75, 0).
  Vec2 uv[4] = {{lt.x / whole.x, (lt.y + wh.y) / whole.y},
                {lt.x / whole.x, lt.y / whole.y},
                {(lt.x + wh.x) / whole.x, (lt.y + wh.y) / whole.y},
                {(lt.x + wh.x) / whole.x, lt.y / whole.y}};
  component->SetSizeKeepCenter(wh);
  for (int i = 0; i < 4; ++i) component->SetTexCoord(i, uv[i]);
}
