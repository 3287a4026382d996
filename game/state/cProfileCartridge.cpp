/*
 * Ties the profile database to the framework: loading points it at the user folder, then reads and
 * selects profiles, and later events save the current one or repeat the reading in that same
 * folder.
 */
#include "game/state/cProfileCartridge.h"

#include "engine/core/SaveNotices.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "game/state/ProfileEvents.h"
#include "game/state/cPlayerProfileDB.h"

void cProfileCartridge::Load() {
  cPlayerProfileDB::GetInstance().SetFolder(userFolder.c_str());
  LoadProfiles();
}

void cProfileCartridge::OnEvent(int id, void*, int) {
  cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
  if (id == EV_SAVE) {
    if (cPlayerProfile* current = db.GetCurrentProfile()) {
      // The framework copies the live options into the profile first.
      Post(EV_STORE_OPTIONS);
      if (!current->Save(db.GetFolder().c_str())) WarnSaveFailed(current->SaveFile(db.GetFolder().c_str()));
    }
  } else if (id == EV_RELOAD_PROFILES) {
    LoadProfiles();
  }
}

void cProfileCartridge::LoadProfiles() {
  cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
  db.Clear();
  db.LoadAll();
  // The remembered name counts only while a profile still has it. Otherwise the first profile is
  // taken, and when there is none either, nothing is selected here.
  const wchar_t* last = settings != nullptr ? settings->Get(L"lastprofile") : nullptr;
  if (last != nullptr && db.FindProfile(last) != nullptr) {
    db.SelectProfile(last, true);
  } else if (cPlayerProfile* first = db.GetProfile(0)) {
    db.SelectProfile(first->playerName.c_str(), true);
  }
}
