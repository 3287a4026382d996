#pragma once

#include "game/scenes/common/cSceneHelper.h"

struct cJournalPageRow;

// A journal page lying in the room, as a cJournalPageRow of the scene's
// rows places it. After the rows, the page's large picture goes into the
// shared close-up MENU_DOCUMENT_CLOSEUP (component 0, centred on design
// pixel (512, 340), pixel hit, hover zoom, click EV_READ_JOURNAL_PAGE).
// EV_TAKE_JOURNAL_PAGE from the page sets its taken bit, adds its journal
// entry 0.25 s later, hides and disables the page for good (stored in the
// profile) and opens the close-up; EV_READ_JOURNAL_PAGE shows the page's
// text. Both events go on to the scene's handlers too. A taken page stays
// away on every later visit.
class cJournalPage : public cSceneHelper {
 public:
  using cSceneHelper::cSceneHelper;

 protected:
  void OnLoad() override;
  void OnActivate() override;
  bool OnEvent(const cEvent& event) override;

 private:
  void Take(const cJournalPageRow& page, int menu);
};
