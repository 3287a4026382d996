/*
 * Draws one of two pictures according to a mark that a click flips. Hover and held input only
 * return their event numbers and change no look. Render picks the picture and fills the sprite
 * through the button's helper, and the pixel test then reads the texture left in that sprite.
 */
#include "engine/gui/cCheckbox.h"

#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"

cCheckbox* cCheckbox::Create(int group, int id, cTexture* checkedTexture, cTexture* uncheckedTexture,
                             const Vec2& pos, const Vec2& size) {
  SetTextures(checkedTexture, uncheckedTexture);
  SetPosition(pos);
  SetSize(size);
  SetId(id);
  st.group = group;
  sprite.layer = group;
  return this;
}

void cCheckbox::SetTextures(cTexture* checkedTexture, cTexture* uncheckedTexture) {
  checkedTex = checkedTexture;
  uncheckedTex = uncheckedTexture;
}

int cCheckbox::OnHover(float, float) { return st.hoverEvent; }

int cCheckbox::OnLButtonUp(float, float) {
  Toggle();
  return st.clickEvent;
}

int cCheckbox::OnLButtonHeld(float, float) { return st.heldEvent; }

void cCheckbox::Render() {
  // When too faint to draw, the sprite keeps its earlier texture, and so does the pixel test.
  if (!FillComponentSprite(st, GetEffectiveAlpha(), checked ? checkedTex : uncheckedTex, &sprite)) return;
  if (cGUIManager* manager = cGUIManager::GetInstance()) manager->QueueSprite(&sprite);
}

// Tests the picture drawn last.
bool cCheckbox::HitTestPixel(float x, float y) {
  return HitTestTextureAlpha(sprite.texture, x, y);
}

void cCheckbox::SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                                int colorArg2) {
  sprite.SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
}

void cCheckbox::SaveState() {
  bool fresh = !stateClone;
  cCheckbox* clone = EnsureClone<cCheckbox>();
  iGUIComponent::SaveState();
  // The mark is copied only by a save that finds no clone; later saves leave the clone's mark
  // alone, and RestoreState brings that one back.
  if (fresh) clone->checked = checked;
}

void cCheckbox::RestoreState() {
  if (!stateClone) return;
  iGUIComponent::RestoreState();
  checked = static_cast<cCheckbox*>(stateClone)->checked;
}
