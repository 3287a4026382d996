/*
 * Turns a request for a hint into one EV_HINT_REQUEST that names a list entry, either at once for
 * a given object or after the player has clicked an entry. Start and End frame the pick: they fade
 * the shade, switch the entries and narrow the area that takes the mouse, and the shade's fade end
 * opens that area again. The highlight works by a mark on each entry: hover events set it, and
 * UpdateHighlights clears it once per frame and restores the entries that were not marked again.
 */
#include "game/ui/cHOHintPick.h"

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/SharedIds.h"
#include "game/state/cHiddenObject.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/cHOList.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int kFontPrompt = FONT_TIMES_30;
constexpr int kPickSound = 45;
// A panel component that is off during a pick; End has it switched on again with a delayed
// EV_HINT_PICK_ENDED.
constexpr int kBackZone = 999;
constexpr float kShadeFade = 0.25f;
constexpr float kLitAlpha = 0.9f;     // entries fading out do not light up
constexpr int kHoverMark = 0;         // user flag: hovered in this frame
// An entry's font and its lit font.
constexpr int kFontPairs[][2] = {{FONT_TIMES_20_B, FONT_TIMES_21}, {FONT_TIMES_23, FONT_TIMES_25}};

using uihelp::Panel;

void SetEntriesEnabled(bool on) {
  for (int i = 0; i < HO_LIST_ENTRIES; ++i)
    if (iGUIComponent* entry = Panel(CMP_HO_ENTRY_BASE + i)) entry->SetEnabled(on);
}

void SetEnabled(int id, bool on) {
  if (iGUIComponent* c = Panel(id)) c->SetEnabled(on);
}

void FadeShade(float to) {
  // Only the shade's fade has an end event; the prompt fades alongside with -1, so the input area
  // is restored once per fade.
  if (iGUIComponent* shade = Panel(CMP_HINT_PICK_SHADE))
    shade->GetTransform()->Fade(-1.0f, to, kShadeFade, EV_HINT_PICK_SHADE_FADED);
  if (iGUIComponent* prompt = Panel(CMP_HINT_PICK_PROMPT)) prompt->GetTransform()->Fade(-1.0f, to, kShadeFade, -1);
}

// Swaps an entry's font for its lit one (lit) or back.
void SwapFont(cText* entry, bool lit) {
  // The entry's present font decides the pair: lit turns FONT_TIMES_23 into FONT_TIMES_25, and
  // unlit turns it back. A font that is not on the side looked for stays as it is, so a repeated
  // call changes nothing.
  for (const auto& pair : kFontPairs) {
    cFont* from = cFont::Find(pair[lit ? 0 : 1]);
    if (from != nullptr && entry->GetFont() == from) {
      entry->SetFont(cFont::Find(pair[lit ? 1 : 0]));
      return;
    }
  }
}

}  // namespace

void cHOHintPick::BuildShade() {
  cWindow* shade = cGUIManager::GetInstance()->AddWindow(MENU_UI_PANEL);
  if (shade == nullptr) return;
  Vec2 topLeft, size;
  GetScreenOriginWorld(&topLeft);
  GetWorldScreenSize(&size);
  shade->Create(0, CMP_HINT_PICK_SHADE, GetNullTexture(), topLeft, size);
  shade->SetColor(0, 0, 0);
  shade->SetAlpha(0.0f);
  // The fades run between 0 and 1, and this modifier scales them, so the shade is 0.75 opaque at
  // its darkest.
  shade->PushAlphaModifier(0.75f);
  shade->SetEnabled(false);
  shade->SaveState();
}

void cHOHintPick::BuildPrompt() {
  cText* prompt = cGUIManager::GetInstance()->AddText(MENU_UI_PANEL);
  if (prompt == nullptr) return;
  // Without the key the prompt is built with an empty text.
  const wchar_t* text = cTextTable::FindInAll(L"hinthint");
  prompt->Create(0, CMP_HINT_PICK_PROMPT, cFont::Find(kFontPrompt), 5, Vec2(0, 0), Vec2(0.3f, 0.05f),
                 text != nullptr ? text : L"");
  prompt->SetColor255(198, 184, 155);
  prompt->SetShadow(0.25f, Vec2(0.0f, -0.002f), 0xFF000000u, Vec2(1.03f, 1.06f));
  Vec2 centre;
  VirtualToWorld(&centre, 512, 330);
  prompt->SetCenter(centre);
  prompt->SetEnabled(false);
  prompt->SetAlpha(0.0f);
  prompt->SaveState();
}

bool cHOHintPick::OnEvent(int id, void* extraData, int extraDesc, bool hintEffectPlaying) {
  switch (id) {
    case EV_HO_HINT_PICK:
      OnPick(extraDesc);
      return true;
    case EV_HO_ENTRY_CLICKED:
      Post(EV_HINT_REQUEST).Data(extraData).Desc(extraDesc);
      return true;
    case EV_HO_ENTRY_HOVER:
      OnEntryHover(static_cast<iGUIComponent*>(extraData));
      return true;
    case EV_HO_ENTRY_HELD:
      OnEntryHeld(static_cast<iGUIComponent*>(extraData));
      return true;
    case EV_END_HINT_PICK:
      End();
      return true;
    case EV_HINT_PICK_ENDED:
      SetEnabled(kBackZone, true);
      return true;
    case EV_HINT_PICK_SHADE_FADED:
      // Follows the fade in as well as the fade out: it replaces the list-only area set by Start
      // and the closed one set by End.
      if (!hintEffectPlaying) cGUIManager::GetInstance()->SetInputRect(-1, 1, 1, -1);
      return true;
    default:
      return false;
  }
}

// A master id: the hint goes to that object's entry at once. -1: the
// player picks.
void cHOHintPick::OnPick(int masterId) {
  if (masterId < 0) {
    Start();
    return;
  }
  // The direct way needs no shade or prompt: the entry whose channel holds the id is sent with the
  // request, just as a clicked one is.
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    iGUIComponent* entry = Panel(CMP_HO_ENTRY_BASE + i);
    if (entry != nullptr && entry->GetInputChannel() == masterId) {
      Post(EV_HINT_REQUEST).Data(entry).Desc(masterId);
      return;
    }
  }
  uihelp::LogError(uicartridge_log::kNoHintEntry);
}

void cHOHintPick::Start() {
  uihelp::RestartSound(kPickSound);
  FadeShade(1.0f);
  hintPickOn = true;
  // End leaves this flag on, because the entry lit last still has to get its normal look back from
  // UpdateHighlights.
  hoListHoverOn = true;
  SetEntriesEnabled(true);
  // Until the shade has faded in, only the list area takes the mouse.
  cGUIManager::GetInstance()->SetInputRect(-0.3556f, -0.3911f, 0.5826f, -0.5435f);
  SetEnabled(kBackZone, false);
}

void cHOHintPick::End() {
  // Several mouse releases can each have posted the end event; only the first one has an effect.
  if (!hintPickOn) return;
  hintPickOn = false;
  SetEntriesEnabled(false);
  // The delay is twice the shade's 0.25 second fade, so the zone comes back only after the shade
  // has gone.
  Post(EV_HINT_PICK_ENDED).Desc(0).After(0.5f);
  // No click reaches anything until the shade has faded out, but the
  // options dialog keeps its mouse.
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui->IsMenuShown(MENU_OPTIONS)) gui->SetInputRect(-1, -1, -1, -1);
  FadeShade(0.0f);
}

void cHOHintPick::OnMouseUp(bool left) {
  if (!hintPickOn) return;
  // A left release counts only while the bottom panel is shown; a right release ends the pick in
  // either case.
  if (left && !cGUIManager::GetInstance()->IsMenuShown(MENU_UI_PANEL)) return;
  // End disables the entries, so it waits for the next pass instead of running in the middle of
  // the mouse release.
  Post(EV_END_HINT_PICK).NextPass();
}

void cHOHintPick::OnEntryHover(iGUIComponent* entry) {
  cText* text = entry != nullptr ? entry->AsText() : nullptr;
  if (text == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  // A found entry is dimmed to 0.35 by the list and so never lights up. An entry already marked in
  // this frame has its lit look.
  if (text->GetEffectiveAlpha() < kLitAlpha || text->HasUserFlag(kHoverMark)) return;
  text->SetColor255(140, 192, 195);
  SwapFont(text, true);
  text->SetUserFlag(kHoverMark, true);
}

// Pressed: the entry sinks a little and lights up.
void cHOHintPick::OnEntryHeld(iGUIComponent* entry) {
  if (entry == nullptr || entry->GetId() < 100) return;
  if (entry->GetEffectiveAlpha() < kLitAlpha) return;
  // Tested before OnEntryHover sets the mark; after that call the entry would no longer sink.
  if (!entry->HasUserFlag(kHoverMark)) entry->SetOffset(Vec2(0.0015f, -0.0015f), false);
  OnEntryHover(entry);
}

void cHOHintPick::UpdateHighlights() {
  iGUIComponent* first = Panel(CMP_HO_ENTRY_BASE);
  if (!hoListHoverOn || first == nullptr || !first->IsVisible()) return;
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    iGUIComponent* c = Panel(CMP_HO_ENTRY_BASE + i);
    cText* entry = c != nullptr ? c->AsText() : nullptr;
    if (entry == nullptr) continue;
    // An entry hovered in this frame just loses its mark and keeps its look. If no hover event
    // marks it again before the next call, that call restores its colour, font and place.
    if (!entry->HasUserFlag(kHoverMark)) {
      // Hidden entries (past the round's objects) have nothing to restore.
      if (entry->IsVisible() && entry->GetEffectiveAlpha() > kLitAlpha) {
        // The normal colour belongs to the object, not to the entry, so the list is asked which
        // object the entry stands for.
        const cHiddenObject* object = list.GetEntryObject(i);
        if (object != nullptr) {
          const float* rgb = object->GetColour();
          entry->SetColor(rgb[0], rgb[1], rgb[2]);
        } else {
          uihelp::LogError(__LINE__);
          entry->SetColor(0, 0, 0);
        }
        SwapFont(entry, false);
      }
      entry->SetOffset(Vec2(0, 0), false);
    }
    entry->SetUserFlag(kHoverMark, false);
  }
}
