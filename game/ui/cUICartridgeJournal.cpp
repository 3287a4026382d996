// The journal: a book the player opens with the journal button of the
// bottom panel. Its notes tab shows the discovered entries two at a time,
// one per page (a page pair), each with a picture, a text and perhaps a
// stain; a picture that has a large version opens in a picture view. Its
// recordings tab, in front of the first pair, lists the heard radio lines.
// A new entry plays a sound and an arrival animation on the panel, and the
// button pulses "unread" until the journal is opened. The pair shown, the
// unread flag and the entries are kept in the profile.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iParticleEmitter.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/state/JournalPages.h"
#include "game/state/SceneEvents.h"  // EV_ADD_JOURNAL_ENTRY
#include "game/state/cJournalEntry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIJournalIds.h"
#include "game/ui/UIMapIds.h"
#include "game/ui/UITopBarIds.h"  // EV_STOP_RADIO_LINE
#include "game/ui/cUICartridge.h"
#include "platform/system/Text.h"

namespace {

// The lines the journal reports its errors with.

constexpr int kLastPair = 1000000;
constexpr float kArrivalGlowDelay = 0.1f;
constexpr float kArrivalSeconds = 3.25f;
constexpr float kPageTurnVolume = 0.75f;
constexpr float kPictureVolume = 0.65f;
constexpr int kRightPageShift = 350;  // pixels from a left page's place to the right page's
constexpr int kEasePicture = kEaseCubicInOut;
constexpr int kEaseArrivalGlow = kEaseGentleThereAndBack;

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
iGUIComponent* Book(int id) { return uihelp::Find(MENU_JOURNAL, id); }
using uihelp::Panel;

bool IsNothing(const std::wstring& value) { return plat::EqualNoCase(value.c_str(), L"nothing"); }

void SetShownAndEnabled(iGUIComponent* c, bool on) {
  if (c == nullptr) return;
  c->SetVisible(on);
  c->SetEnabled(on);
}

void FadeOut(iGUIComponent* c, float seconds) {
  if (c != nullptr) c->GetTransform()->Fade(-1.0f, 0.0f, seconds, -1, 0, 0.05f);
}

Vec2 Pointer() {
  Vec2 p;
  GetMouseWorldPos(&p);
  return p;
}

bool Hits(iGUIComponent* c, const Vec2& p) { return c != nullptr && c->HitTest(p.x, p.y); }

void BlockInput() { cGUIManager::GetInstance()->SetInputRect(-1.0f, -1.0f, -1.0f, -1.0f); }
void FreeInput() { cGUIManager::GetInstance()->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f); }

}  // namespace

bool cUICartridge::OnJournalEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_OPEN_JOURNAL: OnOpenJournal(); return true;
    case EV_CLOSE_JOURNAL:
      if (extraData != nullptr) Post(EV_PLAY_CLOSE_SOUND);
      StopRecording();
      Post(EV_CLOSE_DIALOG).Desc(MENU_JOURNAL);
      return true;
    case EV_SHOW_JOURNAL_PAGES: OnShowJournalPages(extraDesc); return true;
    case EV_JOURNAL_NEXT_PAGE: OnTurnJournalPage(1); return true;
    case EV_JOURNAL_PREVIOUS_PAGE: OnTurnJournalPage(-1); return true;
    case EV_SHOW_NOTES_TAB:
      Post(EV_SHOW_JOURNAL_PAGES).Desc(kLastPair);
      if (extraData != nullptr) uihelp::RestartSound(SND_UI_TAB_CHANGED);
      return true;
    case EV_JOURNAL_BACKDROP_CLICKED: OnJournalBackdropClicked(); return true;
    case EV_ADD_JOURNAL_ENTRY: OnAddJournalEntry(extraDesc); return true;
    case EV_JOURNAL_ARRIVAL_GLOW:
      if (iGUIComponent* glow = Panel(CMP_JOURNAL_ARRIVAL_GLOW))
        glow->GetTransform()->Fade(0.0f, 0.25f, 0.8f, -1, kEaseArrivalGlow, 0.05f);
      if (iGUIComponent* burst = Panel(CMP_JOURNAL_ARRIVAL_BURST)) {
        burst->SetAlpha(1.0f);
        if (iParticleEmitter* emitter = burst->AsParticleEmitter()) emitter->Simulate();
      }
      return true;
    case EV_JOURNAL_ARRIVAL_DONE:
      if (iGUIComponent* map = Panel(CMP_MAP_BUTTON)) map->SetEnabled(true);
      return true;
    case EV_JOURNAL_BUTTON_HOVER: OnJournalButtonHover(); return true;
    case EV_JOURNAL_ENTRY_CLICKED:
      BlockInput();
      Post(EV_SHOW_JOURNAL_PICTURE).Data(extraData).Desc(extraDesc).NextPass();
      return true;
    case EV_SHOW_JOURNAL_PICTURE: OnShowJournalPicture(static_cast<iGUIComponent*>(extraData)); return true;
    case EV_JOURNAL_PICTURE_SHOWN:
    case EV_JOURNAL_PICTURE_CLOSED:
      FreeInput();
      return true;
    case EV_CLOSE_JOURNAL_PICTURE:
      BlockInput();
      cGUIManager::GetInstance()->HideMenu(MENU_JOURNAL_PICTURE);
      Post(EV_JOURNAL_PICTURE_CLOSED).NextPass();
      return true;
    default:
      return false;
  }
}

void cUICartridge::OnOpenJournal() {
  uihelp::RestartSound(SND_UI_JOURNAL_OPEN);
  Post(EV_STOP_RADIO_LINE);
  if (cPlayerProfile* profile = Profile()) profile->unreadJournalEntryFlag = 0;
  Post(EV_SHOW_JOURNAL_PAGES);
  Post(EV_OPEN_DIALOG).Desc(MENU_JOURNAL);
}

void cUICartridge::OnTurnJournalPage(int step) {
  cPlayerProfile* profile = Profile();
  const int pair = (profile != nullptr ? profile->currentJournalPagePair : 0) + step;
  if (pair < 0) {
    uihelp::RestartSound(SND_UI_TAB_CHANGED);
    Post(EV_SHOW_RECORDINGS_TAB);
    return;
  }
  // Coming from the recordings tab changes the tab; otherwise a page turns.
  if (pair == 0 && step > 0) {
    uihelp::RestartSound(SND_UI_TAB_CHANGED);
  } else {
    uihelp::RestartSound(SND_UI_PAGE_TURNED, kPageTurnVolume);
  }
  Post(EV_SHOW_JOURNAL_PAGES).Desc(pair);
}

// A new entry: the journal opens on the last pair next time, the button
// pulses, and the arrival animation plays with the map button off until
// it is done. An entry the journal holds already changes nothing at all.
void cUICartridge::OnAddJournalEntry(int entry) {
  cPlayerProfile* profile = Profile();
  if (profile == nullptr) return;
  if (entry >= 0) {
    if (profile->HasJournalEntry(entry)) return;
    profile->AddJournalEntry(entry);
    profile->currentJournalPagePair = kNewestJournalPair;
  }
  uihelp::RestartSound(SND_UI_JOURNAL_ENTRY);
  profile->unreadJournalEntryFlag = 1;
  if (iGUIComponent* map = Panel(CMP_MAP_BUTTON)) map->SetEnabled(false);
  if (iGUIComponent* arrival = Panel(CMP_JOURNAL_ARRIVAL)) {
    arrival->GetTransform()->Fade(0.0f, 1.0f, 0.1f, -1);
    if (cAnimatedWindow* frames = arrival->AsAnimatedWindow()) frames->Restart();
  }
  if (iGUIComponent* glow = Panel(CMP_JOURNAL_ARRIVAL_GLOW)) {
    glow->SetAlpha(0.0f);
    if (cAnimatedWindow* frames = glow->AsAnimatedWindow()) frames->Restart();
  }
  Post(EV_JOURNAL_ARRIVAL_GLOW).After(kArrivalGlowDelay);
  Post(EV_JOURNAL_ARRIVAL_DONE).After(kArrivalSeconds);
}

// Pair p shows the entries 2p and 2p + 1; a pair past the last shows the
// last, and -1 (kept while at least one entry exists) the recordings tab.
void cUICartridge::OnShowJournalPages(int pair) {
  cPlayerProfile* profile = Profile();
  if (profile == nullptr) return;
  if (pair < 0) pair = profile->currentJournalPagePair;
  const int n = profile->GetJournalEntryCount();
  iGUIComponent* next = Book(CMP_JOURNAL_NEXT);
  if (pair + 1 - n % 2 < n / 2) {
    if (next != nullptr) next->SetEnabled(true);  // a later pair exists
  } else {
    pair = std::max(0, (n - 1) / 2);
    if (next != nullptr) next->SetEnabled(false);
  }
  profile->currentJournalPagePair = pair;
  if (pair < 0) {
    Post(EV_SHOW_RECORDINGS_TAB);
    return;
  }
  StopRecording();
  if (cGUIMenu* book = cGUIManager::GetInstance()->GetMenu(MENU_JOURNAL)) {
    book->SetGroupVisible(JOURNAL_GROUP_PAGES, true);
    book->SetGroupEnabled(JOURNAL_GROUP_PAGES, true);
    // The recordings tab stays drawn below the pages but takes no input.
    book->SetGroupEnabled(JOURNAL_GROUP_RECORDINGS, false);
  }
  SetShownAndEnabled(Book(CMP_JOURNAL_RECORDINGS_TAB), true);
  if (iGUIComponent* c = Book(CMP_JOURNAL_RECORDINGS_TAB_BACK)) c->SetVisible(true);
  SetShownAndEnabled(Book(CMP_JOURNAL_NOTES_TAB), false);
  if (iGUIComponent* c = Book(CMP_JOURNAL_NOTES_TAB_BACK)) c->SetVisible(false);
  if (iGUIComponent* c = Book(CMP_JOURNAL_PREVIOUS)) c->SetEnabled(true);
  for (auto [id, number] : {std::pair{CMP_JOURNAL_LEFT_NUMBER, 2 * pair + 1}, std::pair{CMP_JOURNAL_RIGHT_NUMBER, 2 * pair + 2}}) {
    iGUIComponent* c = Book(id);
    if (cText* text = c != nullptr ? c->AsText() : nullptr) text->SetText(std::to_wstring(number).c_str());
  }
  FillJournalPages(pair);
}

void cUICartridge::FillJournalPages(int pair) {
  for (int page : {CMP_JOURNAL_LEFT_PICTURE, CMP_JOURNAL_RIGHT_PICTURE}) {
    for (int id : {page, page + 1, page + JOURNAL_PAGE_TEXT, page + JOURNAL_PAGE_STAIN, page + JOURNAL_PAGE_STAIN + 1,
                   page + JOURNAL_PAGE_STAIN + 2})
      if (iGUIComponent* c = Book(id)) c->SetAlpha(0.0f);
    if (iGUIComponent* picture = Book(page)) picture->SetEnabled(false);
  }
  cPlayerProfile* profile = Profile();
  if (profile == nullptr) return;
  const cJournalEntry* left = profile->GetJournalEntry(2 * pair);
  if (left == nullptr) return;
  FillJournalPage(*left, CMP_JOURNAL_LEFT_PICTURE, 0, 2 * pair, left->leftgrunge, uicartridge_log::kMissingLeftStain);
  const cJournalEntry* right = profile->GetJournalEntry(2 * pair + 1);
  if (right == nullptr) return;
  FillJournalPage(*right, CMP_JOURNAL_RIGHT_PICTURE, kRightPageShift, 2 * pair + 1, right->rightgrunge,
                  uicartridge_log::kMissingRightStain);
}

// One page: the picture (clickable only when it has a large version, its
// channel the entry's place in the list), the text and the stain.
void cUICartridge::FillJournalPage(const cJournalEntry& entry, int page, int shiftPixels, int position, int stain,
                                   const cLogLine& missingStain) {
  if (!IsNothing(entry.img0tex)) {
    cTexture* texture = FindTexture(entry.img0tex.c_str());
    Vec2 centre;
    VirtualToWorld(&centre, entry.img0pos.x + shiftPixels, entry.img0pos.y);
    for (int id : {page, page + 1}) {
      iGUIComponent* c = Book(id);
      if (c == nullptr) continue;
      if (cWindow* window = c->AsWindow()) window->SetTexture(texture);
      c->SetSize(GetTextureWorldSize(texture));
      c->SetCenter(centre);
      c->SetInputChannel(position);
    }
    if (iGUIComponent* picture = Book(page)) {
      picture->SetAlpha(1.0f);
      picture->SetEnabled(!IsNothing(entry.img0tex_hires));
    }
  }
  if (!IsNothing(entry.text0id)) {
    iGUIComponent* c = Book(page + JOURNAL_PAGE_TEXT);
    if (cText* text = c != nullptr ? c->AsText() : nullptr) {
      const wchar_t* value = journalTexts.Get(entry.text0id.c_str());
      text->SetText(value != nullptr ? value : L"");
      Vec2 topLeft;
      VirtualToWorld(&topLeft, entry.text0pos.x + shiftPixels, entry.text0pos.y);
      text->SetPosition(topLeft);
      text->SetAlpha(1.0f);
    }
  }
  if (stain >= 0) {
    if (iGUIComponent* c = Book(page + JOURNAL_PAGE_STAIN + stain)) {
      c->SetAlpha(1.0f);
    } else {
      uihelp::LogError(missingStain);
    }
  }
}

// Mouse input is blocked from the click until the picture has scaled in.
// A picture that cannot be shown gives the input back at once (blocked, it
// would leave the player unable to click anything).
void cUICartridge::OnShowJournalPicture(iGUIComponent* picture) {
  const cJournalEntry* entry = nullptr;
  if (picture == nullptr) {
    uihelp::LogError(uicartridge_log::kPictureWithoutComponent);
  } else if (!cGUIManager::GetInstance()->IsMenuShown(MENU_JOURNAL)) {
    uihelp::LogError(uicartridge_log::kPictureJournalHidden);
  } else if (cPlayerProfile* profile = Profile(); profile != nullptr) {
    entry = profile->GetJournalEntry(picture->GetInputChannel());
    if (entry == nullptr) uihelp::LogError(uicartridge_log::kPictureWithoutEntry);
  }
  iGUIComponent* view = uihelp::Find(MENU_JOURNAL_PICTURE, CMP_JOURNAL_PICTURE);
  if (entry == nullptr || IsNothing(entry->img0tex_hires) || view == nullptr) {
    FreeInput();
    return;
  }
  uihelp::RestartSound(SND_UI_JOURNAL_PICTURE, kPictureVolume);
  cGUIManager::GetInstance()->ShowMenu(MENU_JOURNAL_PICTURE, false, false);
  view->SetRotation(0.0f);
  cTexture* texture = FindTexture(entry->img0tex_hires.c_str());
  if (cWindow* window = view->AsWindow()) window->SetTexture(texture);
  view->SetSizeKeepCenter(GetTextureWorldSize(texture));
  cGUITransform* tweens = view->GetTransform();
  tweens->ScaleFromTo(Vec2(0.97f, 0.97f), Vec2(1.0f, 1.0f), 0.2f, EV_JOURNAL_PICTURE_SHOWN, kEasePicture, 0.02f);
  view->SetAlpha(0.0f);
  tweens->Fade(0.0f, 1.0f, 0.1f, -1, 0, 0.02f);
  tweens->RotateTo(-0.06f, 0.0f, 0.15f, -1, kEasePicture, 0.02f);
}

// A click beside the book closes it (without the close sound); a click in
// the book, on its buttons or on a scene's tutorial over it does not.
void cUICartridge::OnJournalBackdropClicked() {
  const Vec2 p = Pointer();
  if (cGUIManager::GetInstance()->IsMenuShown(MENU_TUTORIAL_2) && Hits(uihelp::Find(MENU_TUTORIAL_2, 1), p)) return;
  for (int id : {CMP_RECORDINGS_BACK, CMP_JOURNAL_CLOSE, CMP_JOURNAL_PREVIOUS, CMP_JOURNAL_NEXT,
                 CMP_JOURNAL_RECORDINGS_TAB_BACK})
    if (Hits(Book(id), p)) return;
  Post(EV_CLOSE_JOURNAL);
}

// Every frame the pointer rests on the button: the marker lights and the
// particles rise; an arrival still showing its last frame is cut short.
void cUICartridge::OnJournalButtonHover() {
  if (iGUIComponent* marker = Panel(CMP_JOURNAL_UNREAD))
    if (cWindow* window = marker->AsWindow()) window->SetTexture(unreadPictures[1]);
  if (iGUIComponent* c = Panel(CMP_JOURNAL_HOVER_PARTICLES))
    if (iParticleEmitter* particles = c->AsParticleEmitter()) particles->Simulate();
  iGUIComponent* arrival = Panel(CMP_JOURNAL_ARRIVAL);
  if (arrival == nullptr || arrival->GetAlpha() <= 0.9f) return;
  if (cGUITransform* tweens = arrival->PeekTransform(); tweens != nullptr && tweens->IsBusy()) return;
  FadeOut(arrival, 0.2f);
  FadeOut(Panel(CMP_JOURNAL_ARRIVAL_GLOW), 0.2f);
  FadeOut(Panel(CMP_JOURNAL_ARRIVAL_BURST), 0.1f);
  if (iGUIComponent* map = Panel(CMP_MAP_BUTTON)) map->SetEnabled(true);
  cEventManager& events = cEventManager::GetInstance();
  for (int id : {EV_JOURNAL_ARRIVAL_GLOW, EV_JOURNAL_ARRIVAL_DONE}) {
    events.CancelQueued(id);
    events.ConsumeFromLog(id);
  }
}

// Once per frame: the unread marker pulses between 0.45 and 1.0 (about
// every 1.26 s) while an entry is unread and its arrival is over.
void cUICartridge::UpdateJournalGlow() {
  iGUIComponent* marker = Panel(CMP_JOURNAL_UNREAD);
  cPlayerProfile* profile = Profile();
  if (marker == nullptr || profile == nullptr) return;
  unreadMarkerTimer.Update();
  if (profile->unreadJournalEntryFlag == 0 || cEventManager::GetInstance().IsQueued(EV_JOURNAL_ARRIVAL_DONE)) {
    marker->SetAlpha(0.0f);
    return;
  }
  const float t = float(unreadMarkerTimer.GetTime());
  unreadMarkerAlpha = std::min(1.0f, 0.45f + (std::sin(5.0f * t) + 1.0f) * 0.55f / 2.0f);
  marker->SetAlpha(unreadMarkerAlpha);
  iGUIComponent* button = Panel(CMP_JOURNAL_BUTTON);
  if (button != nullptr && button->IsEnabled() && !Hits(button, Pointer()))
    if (cWindow* window = marker->AsWindow()) window->SetTexture(unreadPictures[0]);
}
