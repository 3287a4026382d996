/*
 * Fills MENU_ITEM_EFFECT with four emitters and two image windows, all at fixed sizes and places.
 * Build runs once on the fresh menu, and the order of its calls is the creation order that the ids
 * in the header follow. Nothing is kept here: whoever drives the effects finds the pieces again by
 * menu and component id. A piece the menu cannot add is skipped and the rest are still built.
 */
#include "game/ui/UIItemEffect.h"

#include "engine/core/cLog.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/ui/UIIds.h"

namespace uiitemfx {

namespace {

cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

// The emitters are created stopped: the engine's own emitter update leaves
// them alone, and the interface steps 100 and 101 itself.
cEmitter* AddEmitter(int id, Vec2 areaSize, Vec2 areaCenter, cTexture* texture, Vec2 life, Vec2 startSize,
                     Vec2 endSize, Vec2 motionMin, Vec2 motionMax, Vec2 fade, float burstPeriod, int rate,
                     int burstCount, Vec2 red, Vec2 green, Vec2 blue) {
  // The texture is already looked up by the time this runs, so a missing picture is logged even
  // when the emitter itself cannot be added.
  cEmitter* emitter = cGUIManager::GetInstance()->AddEmitter(MENU_ITEM_EFFECT);
  if (emitter == nullptr) return nullptr;
  emitter->Create(0, id, areaSize, areaCenter, texture, life, startSize, endSize, motionMin, motionMax, fade,
                  burstPeriod, rate, burstCount, 0, red, green, blue, 512);
  return emitter;
}

// Makes a hidden blank of 0.1 by 0.1; the real picture, size and place have to be set before it is
// shown.
cWindow* AddImage(int id) {
  cWindow* image = cGUIManager::GetInstance()->AddWindow(MENU_ITEM_EFFECT);
  if (image == nullptr) return nullptr;
  image->Create(0, id, GetNullTexture(), Vec2(0, 0), Vec2(0.1f, 0.1f));
  image->SetVisible(false);
  image->SetTextureFilter(kFilterLinear);
  return image;
}

}  // namespace

void Build() {
  // Colour channels are ranges: full pins a channel at 255 and none at 0. The sparks, with green
  // from 0 to 255, therefore run from red to yellow.
  const Vec2 full(255, 255), none(0, 0);
  AddEmitter(kSparks, Vec2(0.02f, 0.02f), Vec2(0.497f, -0.531f), Picture(L"data/mainmenu/fx1.png"),
             Vec2(0.35f, 1.0f), Vec2(0.02f, 0.06f), Vec2(0.01f, 0.03f), Vec2(-0.1f, -0.1f), Vec2(0.1f, 0.1f),
             Vec2(0.2f, 0.5f), 0, 100, 0, full, Vec2(0, 255), none);
  if (cEmitter* micro = AddEmitter(kMicroParticles, Vec2(0.05f, 0.05f), Vec2(0.015f, 0.5781f),
                                   Picture(L"data/ui/vane_ho_microparticle.png"), Vec2(1.5f, 2.0f),
                                   Vec2(0.003f, 0.0045f), Vec2(0.003f, 0.0045f), Vec2(-0.01f, -0.05f),
                                   Vec2(0.01f, -0.035f), Vec2(0.2f, 0.1f), 0, 70, 0, full, full, full))
    micro->SetTextureFilter(kFilterLinear);
  cTexture* glowPicture = Picture(L"data/ui/fx1.png");
  Vec2 glowSize;
  glowPicture->GetWorldSize(&glowSize);
  // Both sizes use the picture's width, so the glow stays square. A picture 0.2 wide starts at
  // 0.02 and grows to 0.15.
  if (cEmitter* glow = AddEmitter(kGlow, Vec2(0.05f, 0.05f), Vec2(0.0158f, 0.4653f), glowPicture,
                                  Vec2(0.4f, 0.5f), Vec2(glowSize.x / 10, glowSize.x / 10),
                                  Vec2(glowSize.x * 0.75f, glowSize.x * 0.75f), Vec2(-0.01f, -0.025f),
                                  Vec2(0.01f, -0.02f), Vec2(0.1f, 0.1f), 0, 30, 0, full, full, full)) {
    glow->SetTextureFilter(kFilterLinear);
    glow->SetSizeEaseCurve(106);
    glow->PushAlphaModifier(0.55f);
  }
  if (cWindow* copy = AddImage(kShadowCopy)) {
    // The zero sits in a modifier, not in the alpha, so the copy can fade along with the image and
    // still not be seen.
    copy->PushAlphaModifier(0.0f);
    copy->SaveState();
  }
  if (cWindow* image = AddImage(kImage)) image->SaveState();
  if (cEmitter* held = AddEmitter(kHeldSparks, Vec2(0.012f, 0.008f), Vec2(-0.73f, 0.555f),
                                  Picture(L"data/mainmenu/fx1.png"), Vec2(0.5f, 1.0f), Vec2(0.03f, 0.03f),
                                  Vec2(0.02f, 0.02f), Vec2(-0.001f, 0.001f), Vec2(0.001f, 0.03f),
                                  Vec2(0.3f, 0.3f), 1.0f, 30, 30, full, Vec2(0, 127.5f), none)) {
    // Out of world space the particles move with the emitter instead of staying where they were
    // born.
    held->SetWorldSpace(false);
    held->SetAlpha(0.75f);
  }
}

}  // namespace uiitemfx
