#include "game/ui/UIInventoryBar.h"

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryIds.h"
#include "game/state/SharedIds.h"

namespace uiinvbar {

namespace {

constexpr int kItemFont = FONT_TIMES_20_B;  // the interface's small Times face
constexpr int kCentered = 5;       // DrawText: centred both ways
constexpr uint32_t kBlack = 0xFF000000u;

// A picture the main menu preloaded; a missing one is logged and the piece
// is built plain (the null texture), so that the bar still works.
cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

Vec2 WorldSize(int widthPx, int heightPx) {
  Vec2 size;
  PixelsToWorldSize(&size, widthPx, heightPx);
  return size;
}

// A scroll arrow: it reacts only in its absolute rectangle, the place where
// it stands while the panel is up, and starts hidden and disabled.
void AddArrow(int id, Vec2 center, const Rect4f& hit, int clickEvent, bool mirrored) {
  cTexture* normal = Picture(L"data/ui/uiscrollleft.png");
  cTexture* hover = Picture(L"data/ui/uiscrollleft1.png");
  cTexture* pressed = Picture(L"data/ui/uiscrollleft2.png");
  cButton* arrow = cGUIManager::GetInstance()->AddButton(MENU_UI_PANEL);
  if (arrow == nullptr) return;
  Vec2 size;
  normal->GetWorldSize(&size);
  arrow->Create(0, id, normal, hover, pressed, Vec2(0, 0), size);
  arrow->SetCenter(center);
  if (mirrored) {
    // Left and right swap on every corner.
    for (int corner = 0; corner < 4; ++corner) {
      Vec2 uv;
      arrow->GetTexCoord(corner, &uv);
      arrow->SetTexCoord(corner, Vec2(1.0f - uv.x, uv.y));
    }
  }
  arrow->SetClipRect(hit, false);
  arrow->SetClickEvent(clickEvent);
  arrow->SetVisible(false);
  arrow->SetEnabled(false);
}

void AddSlot(int i) {
  const Vec2 size = WorldSize(64, 64);
  cWindow* slot = cGUIManager::GetInstance()->AddWindow(MENU_UI_PANEL);
  if (slot == nullptr) return;
  slot->Create(0, kSlotFirst + i, GetNullTexture(), Vec2(0, 0), size);
  slot->SetCenter(SlotCenter(i));
  slot->SetTextureFilter(kFilterLinear);
  slot->SetVisible(false);
  slot->SetPressEvent(EV_INVENTORY_SLOT_PRESSED);
  slot->SetClickEvent(EV_INVENTORY_SLOT_PRESSED);
  slot->SetHoverEvent(EV_INVENTORY_SLOT_HOVER);
}

void AddAmount(int i) {
  cText* amount = cGUIManager::GetInstance()->AddText(MENU_UI_PANEL);
  if (amount == nullptr) return;
  amount->Create(0, kAmountFirst + i, cFont::Find(kItemFont), kCentered, Vec2(0, 0), Vec2(0.1f, 0.1f), L"err");
  amount->SetColor255(200, 180, 121);
  amount->SetShadow(0.5f, Vec2(0, -0.002f), kBlack, Vec2(1.03f, 1.06f));
  amount->SetCenter(SlotCenter(i));
  amount->SetVisible(false);
}

}  // namespace

Vec2 SlotCenter(int i) {
  const Vec2 gap = WorldSize(kSlotGapPx, kSlotGapPx);
  const Vec2 pitch = WorldSize(kSlotPitchPx, kSlotPitchPx);
  Vec2 center;
  SnapToPixel(&center, kSlotOrigin.x + float(i) * (gap.x + pitch.x) + pitch.x / 2, kSlotOrigin.y - pitch.y / 2);
  return center;
}

Rect4f SlotHitRect(const Vec2& center) {
  const Vec2 half = WorldSize(kHitHalfWidthPx, kHitHalfHeightPx);
  return Rect4f{center.x - half.x, center.y + half.y, center.x + half.x, center.y - half.y};
}

void BuildFrame() {
  cTexture* picture = Picture(L"data/ui/uiinventory.png");
  cWindow* frame = cGUIManager::GetInstance()->AddWindow(MENU_UI_PANEL);
  if (frame == nullptr) return;
  Vec2 size;
  picture->GetWorldSize(&size);
  frame->Create(0, kFrame, picture, Vec2(0, 0), size);
  frame->SetCenter(Vec2(0.0008f, -0.4804f));
}

void BuildSlots() {
  for (int i = 0; i < kSlotCount; ++i) AddSlot(i);
  for (int i = 0; i < kSlotCount; ++i) AddAmount(i);
  AddArrow(kScrollLeft, Vec2(-0.5119f, -0.5074f), Rect4f{-0.548f, -0.4729f, -0.4834f, -0.5435f},
           EV_SCROLL_INVENTORY_LEFT, false);
  AddArrow(kScrollRight, Vec2(0.5119f, -0.5074f), Rect4f{0.4819f, -0.4729f, 0.5435f, -0.5435f},
           EV_SCROLL_INVENTORY_RIGHT, true);
}

// The label starts invisible (alpha 0) with no countdown running: its input
// channel holds the countdown, -1 when no label is due.
void BuildLabel() {
  cText* label = cGUIManager::GetInstance()->AddText(MENU_UI_PANEL);
  if (label == nullptr) return;
  label->Create(0, kLabel, cFont::Find(kItemFont), kCentered, Vec2(0, 0), Vec2(0.5f, 0.1f), L"");
  label->SetColor255(223, 193, 130);
  label->SetShadow(0.75f, Vec2(0.002f, 0.002f), kBlack, Vec2(1, 1));
  label->SetAlpha(0.0f);
  label->SetInputChannel(-1);
  label->SaveState();
}

}  // namespace uiinvbar
