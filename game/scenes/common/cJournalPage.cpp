/*
 * Runs the journal pages of a scene from its rows: it builds the large picture on load, puts taken
 * pages away on activation and handles the take and read events. The taken bit links the visits:
 * Take sets it, and OnActivate reads it to hide the page and to make up for a missing entry.
 */
#include "game/scenes/common/cJournalPage.h"

#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneEvents.h"
#include "game/state/cPlayerProfile.h"

namespace {

constexpr float kEntryDelay = 0.25f;

}  // namespace

void cJournalPage::OnLoad() {
  const auto& pages = scene.GetJournalPages();
  // The first page alone decides: without a large picture in its row, no close-up is built here.
  if (pages.empty() || !pages.front().row->large) return;
  cGUIManager* gui = Gui();
  if (!gui || !CreateMenu(MENU_DOCUMENT_CLOSEUP)) return;
  cWindow* large = gui->AddWindow(MENU_DOCUMENT_CLOSEUP);
  if (!large) return;
  cTexture* texture = FindTexture(pages.front().row->large);
  Vec2 centre;
  VirtualToWorld(&centre, 512, 340);
  large->Create(0, 0, texture, Vec2(0.0f, 0.0f), GetTextureWorldSize(texture));
  large->SetCenter(centre);
  large->SetPixelHitTest(true, 0.0f);
  large->SetHoverEvent(EV_CURSOR_ZOOM);
  large->SetClickEvent(EV_READ_JOURNAL_PAGE);
}

// A page taken in the quarter second before its entry came (the game closed
// then) gives the entry now rather than never.
void cJournalPage::OnActivate() {
  const cPlayerProfile* profile = CurrentProfile();
  for (const auto& page : scene.GetJournalPages()) {
    if (page.row->takenBit < 0 || !Bit(page.row->takenBit)) continue;
    Component(page.menu, page.row->id)->SetVisible(false)->SetEnabled(false);
    // The check keeps an entry the profile already has from being posted again.
    if (profile && page.row->entry >= 0 && !profile->HasJournalEntry(page.row->entry))
      Post(EV_ADD_JOURNAL_ENTRY).Desc(page.row->entry);
  }
}

bool cJournalPage::OnEvent(const cEvent& e) {
  if (e.id == EV_TAKE_JOURNAL_PAGE) {
    for (const auto& page : scene.GetJournalPages()) {
      // An event without data takes the first page; with data, only the page whose component sent
      // it.
      if (e.data && e.Sender() != FindComponent(page.menu, page.row->id)) continue;
      Take(*page.row, page.menu);
      break;
    }
  } else if (e.id == EV_READ_JOURNAL_PAGE) {
    const auto& pages = scene.GetJournalPages();
    if (!pages.empty() && pages.front().row->readKey) ShowMessage(pages.front().row->readKey);
  }
  return false;
}

void cJournalPage::Take(const cJournalPageRow& page, int menu) {
  // Set at once, ahead of the delayed entry, so that OnActivate can tell a page was taken even if
  // the entry never arrived.
  if (page.takenBit >= 0) SetOwnBit(page.takenBit);
  if (page.entry >= 0) Post(EV_ADD_JOURNAL_ENTRY).Desc(page.entry).After(kEntryDelay);
  iGUIComponent* window = Component(menu, page.id);
  window->SetVisible(false)->SetEnabled(false);
  cPlayerProfile* profile = CurrentProfile();
  // Stored after hiding and disabling, so that the state kept is that of the taken page.
  if (profile && window->GetMenu()) profile->StoreObjectState(window);
  OpenCloseUp(MENU_DOCUMENT_CLOSEUP);
}
