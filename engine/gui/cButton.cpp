/*
 * Draws a button with one of three pictures and supplies the sprite filling that the checkbox
 * shares. The input handlers record a look and return the matching event number; Render uses the
 * look, puts it back to normal and queues the sprite. A look therefore lasts only if input sets it
 * again before the next draw.
 */
#include "engine/gui/cButton.h"

#include "engine/gui/cGUIManager.h"

bool FillComponentSprite(const iGUIComponent::cState& st, float alpha, cTexture* texture, cSprite* sprite) {
  if (alpha <= 0.001f) return false;
  sprite->left = st.position.x + st.offset.x;
  sprite->top = st.position.y + st.offset.y;
  sprite->right = sprite->left + st.size.x;
  // World y grows upwards, so the bottom is below the top: top 50 with height 5 gives 45.
  sprite->bottom = sprite->top - st.size.y;
  for (int i = 0; i < 4; ++i) sprite->uv[i] = st.texCoords[i];
  sprite->colour = ColorFromFloats(alpha, st.red, st.green, st.blue);
  if (st.rotated) {
    // Rotation and pivot point into the component's state and are not copies, so that state must
    // outlive the sprite's use of them.
    sprite->rotation = const_cast<D3DXMATRIX*>(&st.rotationMatrix);
    sprite->pivot = st.pivotSet ? const_cast<Vec2*>(&st.rotationPivot) : nullptr;
  } else {
    sprite->rotation = nullptr;
    sprite->pivot = nullptr;
  }
  sprite->texture = texture;
  if (texture && texture->HasPicture()) {
    sprite->colourOp = 4;
    sprite->colourArg1 = 2;
  } else {
    // A missing look is not replaced by another one: a null texture, or one without a picture, is
    // filled as a flat coloured box.
    sprite->colourOp = 3;
  }
  sprite->colourArg2 = 0;
  return true;
}

cButton* cButton::Create(int group, int id, cTexture* normal, cTexture* hover, cTexture* pressed, const Vec2& pos,
                         const Vec2& size) {
  SetTextures(normal, hover, pressed);
  SetPosition(pos);
  SetSize(size);
  SetId(id);
  st.group = group;
  sprite.layer = group;
  return this;
}

void cButton::SetTextures(cTexture* normal, cTexture* hover, cTexture* pressed) {
  normalTexture = normal;
  hoverTexture = hover;
  pressedTexture = pressed;
}

// The reason the menu's hover pass reaches every button, hover event or not.
int cButton::OnHover(float, float) {
  state = STATE_HOVER;
  return st.hoverEvent;
}

int cButton::OnLButtonUp(float, float) {
  state = STATE_HOVER;
  return st.clickEvent;
}

int cButton::OnLButtonHeld(float, float) {
  state = STATE_PRESSED;
  return st.heldEvent;
}

void cButton::Render() {
  cTexture* t = state == STATE_PRESSED ? pressedTexture : state == STATE_HOVER ? hoverTexture : normalTexture;
  bool drawn = FillComponentSprite(st, GetEffectiveAlpha(), t, &sprite);
  // Reset before the early return, so that a button too faint to draw does not carry an old look
  // into a later frame.
  state = STATE_NORMAL;
  if (!drawn) return;
  if (cGUIManager* manager = cGUIManager::GetInstance()) manager->QueueSprite(&sprite);
}

// Tests the normal picture whatever look is shown, so the clickable shape does not change under
// the mouse.
bool cButton::HitTestPixel(float x, float y) { return HitTestTextureAlpha(normalTexture, x, y); }

void cButton::SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                              int colorArg2) {
  sprite.SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
}

// The clone receives the textures only when it is made; restoring copies
// them back every time.
void cButton::SaveState() {
  // Must be read before EnsureClone, which makes the missing clone.
  bool fresh = !stateClone;
  cButton* clone = EnsureClone<cButton>();
  iGUIComponent::SaveState();
  if (fresh) clone->SetTextures(normalTexture, hoverTexture, pressedTexture);
}

void cButton::RestoreState() {
  if (!stateClone) return;
  iGUIComponent::RestoreState();
  cButton* clone = static_cast<cButton*>(stateClone);
  SetTextures(clone->normalTexture, clone->hoverTexture, clone->pressedTexture);
}
