/*
 * Keeps the hidden-object list of the bottom panel in step with a round: the same index i links
 * the manager's original object, the text entry, its stroke and entryObjects. Build creates the
 * parts once, Show fills them for a request and may spread their appearance over time with delayed
 * EV_REVEAL_HO_ENTRY events, Strike answers a landed flight, and Reset hides everything on
 * leaving. Sets of objects share one entry with a count, which RefreshSet updates. Show keeps a
 * copy of its request because Reveal runs later and takes the fade time from it.
 */
#include "game/ui/cHOList.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cAnimatedWindowUV.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "game/state/SharedIds.h"
#include "game/state/cHiddenObject.h"
#include "game/state/cHiddenObjectManager.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/cUICartridge.h"
#include "platform/system/Text.h"

namespace {

constexpr int kFontEntryBuilt = FONT_TIMES_20_B;
constexpr int kFontEntry = FONT_TIMES_22;
constexpr int kFontFadeText = FONT_TIMES_23;
// Fades that end hidden: the main menu's dialog service hides the component.
constexpr int kHideWhenFaded = EV_HIDE_FADED_COMPONENT;
constexpr int kFormatCentred = 5;        // centred horizontally and vertically
constexpr int kSkipButton = 26;
constexpr int kHintButton = 30;
// Below the alpha the hint pick asks for before it lights an entry, so found entries stay dark
// under the pointer.
constexpr float kFoundAlpha = 0.35f;
constexpr float kSetCrossFade = 0.5f;
constexpr float kStrikeDuration = 0.25f;

using uihelp::Panel;
cText* Entry(int i) {
  iGUIComponent* c = Panel(CMP_HO_ENTRY_BASE + i);
  return c != nullptr ? c->AsText() : nullptr;
}
cAnimatedWindowUV* Crossout(int i) {
  iGUIComponent* c = Panel(CMP_HO_CROSSOUT_BASE + i);
  return c != nullptr ? c->AsAnimatedWindowUV() : nullptr;
}

void SetColour(iGUIComponent* c, const cHiddenObject* o) {
  const float* rgb = o->GetColour();
  c->SetColor(rgb[0], rgb[1], rgb[2]);
}

// The stroke over an entry, drawn from its start over `seconds` (0: the
// whole stroke at once).
void RestartStroke(cAnimatedWindowUV* stroke, const iGUIComponent* entry, float seconds) {
  Vec2 centre;
  const_cast<iGUIComponent*>(entry)->GetCenter(&centre);
  stroke->SetCenter(centre);
  stroke->SetVisible(true);
  stroke->SetDuration(seconds);
  stroke->Restart();
}

void FadeOutHidden(iGUIComponent* c, float from, float seconds) {
  c->GetTransform()->Fade(from, 0.0f, seconds, kHideWhenFaded);
}

void PostReveal(int componentId, int i, const cHOPanelDesc& r) {
  // With a step of 0.1 and a start of 0.5, entry 0 comes after 0.6 seconds and entry 3 after 0.9.
  // An entry and its stroke share i and therefore the same delay.
  const float delay = float(i + 1) * r.rowDelayStep + r.rowDelayStart;
  Post(EV_REVEAL_HO_ENTRY).Desc(componentId).After(delay);
}

// Found: the object, or every object of its set.
bool IsFound(const cHiddenObjectManager* m, const cHiddenObject* o) {
  // Both tests are needed for a set: when the listed object has been found but two others of the
  // set are active, IsActiveMaster still holds and the entry does not count as found.
  return !m->IsActive(o->GetId()) && !m->IsActiveMaster(o->GetMasterId());
}

// The text of a set's count: the text of the key "<name>(<count>)" in the
// loaded text tables (the hidden-object scene's own among them), or null
// when no table has the key; the set's entry then keeps its text.
const wchar_t* CountText(const cHiddenObject* o, int count) {
  // A set named "key" with a count of 3 looks for "key(3)".
  const std::wstring key = std::wstring(o->GetName()) + L"(" + std::to_wstring(count) + L")";
  return cTextTable::FindInAll(key.c_str());
}

}  // namespace

// ---- building ----

void cHOList::Build() {
  cGUIManager* gui = cGUIManager::GetInstance();
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    // Rows of four: entry 5 is in column 1 of row 1, at x = -0.51 + 0.26 = -0.25 and y = -0.452 -
    // 0.04 = -0.492.
    const int column = i % 4, row = i / 4;
    const Vec2 topLeft(-0.51f + 0.26f * float(column), -0.452f - 0.04f * float(row));
    cText* entry = gui->AddText(MENU_UI_PANEL);
    if (entry == nullptr) return;
    entry->Create(0, CMP_HO_ENTRY_BASE + i, cFont::Find(kFontEntryBuilt), kFormatCentred, topLeft,
                  Vec2(0.295f, 0.04f), L"Item1");
    entry->SetClickEvent(EV_HO_ENTRY_CLICKED);
    entry->SetHeldEvent(EV_HO_ENTRY_HELD);
    entry->SetHoverEvent(EV_HO_ENTRY_HOVER);
    // The boxes are 0.295 wide but only 0.26 apart. Three quarters of the width is about 0.22, so
    // the clips of neighbours do not overlap.
    entry->SetClipFromSize(Vec2(0.75f, 1.0f), true);
    entry->SetVisible(false);
    entry->SetEnabled(false);
    entry->SaveState();
  }
  // The spare text that carries a set's old wording while it fades out in RefreshSet.
  if (cText* fade = gui->AddText(MENU_UI_PANEL)) {
    fade->Create(0, CMP_HO_ENTRY_FADE, cFont::Find(kFontFadeText), kFormatCentred, Vec2(-0.75f, 0.0f),
                 Vec2(0.245f, 0.04f), L"Item temp");
    fade->SetVisible(false);
    fade->SaveState();
  }
  cTexture* strip = FindTexture(L"data/ui/crossout0.png");
  if (strip == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", L"data/ui/crossout0.png");
  Vec2 size;
  PixelsToWorldSize(&size, 256, 16);
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    cAnimatedWindowUV* stroke = gui->AddAnimatedWindowUV(MENU_UI_PANEL);
    if (stroke == nullptr) return;
    stroke->Create(SPRITE_GROUP_CROSSOUT, CMP_HO_CROSSOUT_BASE + i, strip, 8, Vec2(-0.678f, -0.012f), size, 0.5f, 0);
    // The stroke runs once and then stays drawn.
    stroke->SetLoop(false);
    stroke->SetTextureFilter(kFilterPoint);
    stroke->SetVertical(true);
    stroke->SetVisible(false);
    // The entries have to exist by now, since each stroke takes its first position from its entry.
    // RestartStroke centres it anew whenever it is shown.
    if (cText* entry = Entry(i)) {
      Vec2 centre;
      entry->GetCenter(&centre);
      stroke->SetPosition(Vec2(entry->GetPosition()->x - 0.045f, centre.y + 0.012f));
    }
    stroke->SaveState();
  }
}

// For a set this is the member whose colour the entry shows, which the hint pick needs to restore
// the entry. An index out of range gives null.
cHiddenObject* cHOList::GetEntryObject(int i) const {
  return i >= 0 && i < HO_LIST_ENTRIES ? entryObjects[i] : nullptr;
}

// ---- events ----

bool cHOList::OnEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SET_HO_MANAGER:
      SetManager(extraData);
      return true;
    case EV_SHOW_HO_LIST:
      Show(static_cast<const cHOPanelDesc*>(extraData));
      return true;
    case EV_REFRESH_HO_SETS:
      RefreshSets(static_cast<const cHOPanelDesc*>(extraData), extraDesc);
      return true;
    case EV_STRIKE_HO_ENTRY:
      Strike(static_cast<const cHOPanelDesc*>(extraData));
      return true;
    case EV_REVEAL_HO_ENTRY:
      Reveal(extraDesc);
      return true;
    case EV_RESET_HO_PANEL:
      Reset();
      return true;
    default:
      return false;
  }
}

// A null manager is logged and stored all the same: the list handlers and
// the flights check for it.
void cHOList::SetManager(void* extraData) {
  manager = static_cast<cHiddenObjectManager*>(extraData);
  if (manager == nullptr) uihelp::LogError(uicartridge_log::kNoHOManager);
}

// Checks shared by the list handlers: they work with the manager inside the request, not with the
// stored one. The line passed in makes the log point to the caller, and n is written only on
// success.
cHiddenObjectManager* cHOList::RoundOf(const cHOPanelDesc* r, int line, int* n) const {
  if (r == nullptr || r->manager == nullptr) {
    uihelp::LogError(line);
    return nullptr;
  }
  const int count = r->manager->GetOriginalCount();
  if (count > HO_LIST_ENTRIES) uihelp::LogError(line);  // the objects past the twelfth get no entry
  *n = std::min(count, int(HO_LIST_ENTRIES));
  return r->manager;
}

void cHOList::Show(const cHOPanelDesc* r) {
  int n = 0;
  cHiddenObjectManager* m = RoundOf(r, __LINE__, &n);
  if (m == nullptr) return;
  // All entries are cleared first, since the round before may have used more of them than this
  // one.
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    if (cText* entry = Entry(i)) entry->SetVisible(false);
    if (cAnimatedWindowUV* stroke = Crossout(i)) stroke->SetVisible(false);
  }
  // Copied before any reveal is posted. Strike and RefreshSets do not store their requests here,
  // so a find during the reveal does not change its fade time.
  request = *r;
  // Single objects take their own text; sets get theirs from the refresh.
  for (int i = 0; i < n; ++i) {
    cHiddenObject* o = m->GetOriginalActive(i);
    cText* entry = Entry(i);
    if (o == nullptr || o->IsDuplicate() || entry == nullptr) continue;
    entry->SetInputChannel(o->GetId());
    entryObjects[i] = o;
    SetColour(entry, o);
    entry->SetText(o->GetText());
    entry->SetFont(cFont::Find(kFontEntry));
  }
  for (int i = 0; i < n; ++i) {
    cHiddenObject* o = m->GetOriginalActive(i);
    cText* entry = Entry(i);
    if (o == nullptr || entry == nullptr) continue;
    // An earlier strike may have left its dimming on the entry; a second one on top would give
    // 0.35 x 0.35, about 0.12.
    entry->ClearAlphaModifiers();
    if (IsFound(m, o)) ShowFoundMark(i, entry, *r);
  }
  for (int i = 0; i < n; ++i) {
    if (cText* entry = Entry(i)) ShowEntry(i, entry, *r);
  }
  // Sets get their text, colour and font at once (1), without a cross-fade, since the list is only
  // just appearing.
  RefreshSets(r, 1);
}

// A find of an earlier visit: dimmed, with the whole stroke over it.
void cHOList::ShowFoundMark(int i, cText* entry, const cHOPanelDesc& r) {
  entry->PushAlphaModifier(kFoundAlpha);
  cAnimatedWindowUV* stroke = Crossout(i);
  if (stroke == nullptr) return;
  stroke->SetMaxProgress(cUICartridge::GetCrossoutProgress(entry));
  const float f = r.textFadeTime, s = r.rowDelayStep;
  RestartStroke(stroke, entry, 0.0f);
  // A request to hide the list still draws the stroke first, so that it can fade out together with
  // its entry; without a fade time it goes at once.
  if (!r.showList) {
    if (f > 0)
      FadeOutHidden(stroke, stroke->GetAlpha(), f);
    else
      stroke->SetVisible(false);
    return;
  }
  // A fade without a row step shows all rows together. With a step the stroke starts transparent
  // and waits for its reveal; with neither it is simply there.
  if (f > 0 && s <= 0) {
    stroke->GetTransform()->Fade(0.0f, 1.0f, f, -1);
    return;
  }
  stroke->SetAlpha(s > 0 ? 0.0f : 1.0f);
  if (s > 0) PostReveal(CMP_HO_CROSSOUT_BASE + i, i, r);
}

void cHOList::ShowEntry(int i, cText* entry, const cHOPanelDesc& r) {
  const float f = r.textFadeTime, s = r.rowDelayStep;
  // Show has just hidden the entry. Even a request to hide the list makes it visible again here,
  // because the fade out needs something to show.
  entry->SetVisible(true);
  if (!r.showList) {
    if (f > 0)
      FadeOutHidden(entry, 1.0f, f);
    else
      entry->SetVisible(false);
    return;
  }
  if (f > 0 && s <= 0) {
    entry->GetTransform()->Fade(0.0f, 1.0f, f, -1);
    return;
  }
  // With a fade of 0.3, a step of 0.1 and a start of 0.5, entry 2 stays transparent for 0.8
  // seconds and then takes 0.3 to appear.
  entry->SetAlpha(s > 0 ? 0.0f : 1.0f);
  if (s <= 0) return;
  PostReveal(CMP_HO_ENTRY_BASE + i, i, r);
  // The stroke waits for its entry when the reveal is a fade.
  if (f > 0)
    if (cAnimatedWindowUV* stroke = Crossout(i)) stroke->PushAlphaModifier(0.0f);
}

void cHOList::RefreshSets(const cHOPanelDesc* r, int extraDesc) {
  int n = 0;
  cHiddenObjectManager* m = RoundOf(r, __LINE__, &n);
  if (m == nullptr) return;
  for (int i = 0; i < n; ++i) {
    cHiddenObject* o = m->GetOriginalActive(i);
    // Entries of single objects are left alone; their text does not change during a round.
    if (o != nullptr && o->IsDuplicate()) RefreshSet(i, o, m, extraDesc != 0);
  }
}

// A set's entry names the set with the number still to find, cross-fading
// (atOnce false) only when that text changes.
void cHOList::RefreshSet(int i, cHiddenObject* o, cHiddenObjectManager* m, bool atOnce) {
  cText* entry = Entry(i);
  if (entry == nullptr) return;
  cHiddenObject* left = m->FindActiveByMaster(o->GetId());
  // One is added to the manager's result: 2 asks for the text "name(3)", and 0 still asks for
  // "name(1)", so no text for zero is looked up.
  const int count = m->CountActiveDuplicates(o->GetMasterId()) + 1;
  const wchar_t* text = CountText(o, count);
  cHiddenObject* shown = left != nullptr ? left : o;
  if (atOnce) {
    entry->SetInputChannel(o->GetId());
    entryObjects[i] = shown;
    SetColour(entry, shown);
    if (text != nullptr) entry->SetText(text);
    entry->SetFont(cFont::Find(kFontEntry));
    return;
  }
  const wchar_t* old = entry->GetText();
  // No change of text, or no text for the count, leaves the whole entry as it is, including its
  // channel and its object.
  if (old == nullptr || text == nullptr || plat::EqualNoCase(old, text)) return;
  iGUIComponent* c = Panel(CMP_HO_ENTRY_FADE);
  cText* fade = c != nullptr ? c->AsText() : nullptr;
  entry->SetInputChannel(o->GetId());
  entryObjects[i] = shown;
  // The spare text takes over the old wording, colour, font and place before the entry is altered.
  // The pointer in old comes from the entry itself, so it has to be used before SetText below.
  // There is one spare text for all sets, so a later cross-fade takes it over.
  if (fade != nullptr) {
    D3DXVECTOR3 colour;
    entry->GetColor(&colour);
    fade->SetColor(colour.x, colour.y, colour.z);
    fade->SetText(old);
    fade->SetVisible(true);
    fade->SetFont(entry->GetFont());
    fade->GetTransform()->Fade(1.0f, 0.0f, kSetCrossFade, kHideWhenFaded);
    Vec2 centre;
    entry->GetCenter(&centre);
    fade->SetCenter(centre);
  }
  SetColour(entry, shown);
  entry->SetText(text);
  entry->GetTransform()->Fade(0.0f, 1.0f, kSetCrossFade, -1);
}

// The landing of a flight: a set's count goes down, and the entry of an
// object (or of a set's last object) is struck through.
void cHOList::Strike(const cHOPanelDesc* r) {
  int n = 0;
  cHiddenObjectManager* m = RoundOf(r, __LINE__, &n);
  if (m == nullptr) return;
  const cHiddenObject* found = r->foundObject;
  if (found == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  // Comes first and for every find, so that a set with members left still shows its new count
  // although no stroke follows.
  RefreshSets(r, 0);
  for (int i = 0; i < n; ++i) {
    cHiddenObject* o = m->GetOriginalActive(i);
    // A set with members still active fails IsFound, so the loop runs out without a stroke. Its
    // last find passes and is struck like a single object.
    if (o == nullptr || o->GetMasterId() != found->GetMasterId() || !IsFound(m, o)) continue;
    cText* entry = Entry(i);
    cAnimatedWindowUV* stroke = Crossout(i);
    if (entry == nullptr || stroke == nullptr) return;
    // Clearing first keeps the dimming at 0.35 however often the entry is struck.
    entry->ClearAlphaModifiers();
    entry->PushAlphaModifier(kFoundAlpha);
    RestartStroke(stroke, entry, kStrikeDuration);
    stroke->SetMaxProgress(cUICartridge::GetCrossoutProgress(entry));
    // An earlier fade or a waiting reveal can have left the stroke transparent.
    stroke->SetAlpha(1.0f);
    return;
  }
}

// One step of the staggered reveal: an entry frees its stroke, then the
// entry or stroke fades in (or appears).
void cHOList::Reveal(int componentId) {
  if (componentId >= CMP_HO_ENTRY_BASE && componentId < CMP_HO_ENTRY_BASE + HO_LIST_ENTRIES) {
    // Entry and stroke are revealed by separate events with the same delay. The zero modifier from
    // ShowEntry keeps the stroke unseen, whichever event comes first, until its entry's turn lifts
    // it here.
    if (iGUIComponent* stroke = Panel(componentId + (CMP_HO_CROSSOUT_BASE - CMP_HO_ENTRY_BASE)))
      stroke->ClearAlphaModifiers();
  }
  iGUIComponent* c = Panel(componentId);
  if (c == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  // Only the alpha is dealt with here; visibility was settled in Show.
  if (request.textFadeTime > 0) {
    cGUITransform* tween = c->GetTransform();
    tween->Fade(0.0f, 1.0f, request.textFadeTime, -1);
    tween->UpdateFade();
  } else {
    c->SetAlpha(1.0f);
  }
}

// Leaving the scene: the list goes back to how Load left it.
void cHOList::Reset() {
  if (iGUIComponent* skip = Panel(kSkipButton)) skip->RestoreState();
  if (iGUIComponent* hint = Panel(kHintButton)) {
    hint->SetEnabled(false);
    hint->RestoreState();
  }
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    if (cText* entry = Entry(i)) entry->SetVisible(false);
    if (cAnimatedWindowUV* stroke = Crossout(i)) {
      stroke->SetVisible(false);
      // Lifts the zero modifier of a stroke whose reveal had not come yet. The entries' own
      // modifiers stay until the next Show clears them.
      stroke->ClearAlphaModifiers();
    }
  }
  // A cross-fade may be under way, so the spare text goes back to its saved, hidden state.
  if (iGUIComponent* fade = Panel(CMP_HO_ENTRY_FADE)) fade->RestoreState();
}
