// Profile-state scripts: small XML files with which scenes change several
// scene-state records of the profile at once.
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "game/state/PlayerProfileLog.h"
#include "game/state/StoryXml.h"
#include "game/state/cPlayerProfile.h"

void cPlayerProfile::ApplyProfileState(const wchar_t* path) {
  cStoryXml xml;
  if (!xml.Load(path, "profilestate", false)) {
    if (xml.WasMissing()) {
      LogError(playerprofile_log::kMissingScript);
      LogDataFile(path);
    }
    return;
  }
  // The selected record stays in force across records until the next "index".
  int index = -1;
  for (auto* record = xml.GetRoot()->first_node(); record != nullptr; record = record->next_sibling()) {
    for (auto* element = record->first_node(); element != nullptr; element = element->next_sibling()) {
      if (cStoryXml::NameIs(element, "index")) {
        index = cStoryXml::ToInt(element);
        continue;
      }
      if (cStoryXml::NameIs(element, "resetallscenes")) continue;
      const bool known = cStoryXml::NameIs(element, "passed") || cStoryXml::NameIs(element, "zerooutbits") ||
                         cStoryXml::NameIs(element, "rewardid") || cStoryXml::NameIs(element, "setbittrue") ||
                         cStoryXml::NameIs(element, "setbitfalse");
      if (!known) {
        LogErrorWithEvents(playerprofile_log::kUnknownElement);
        LogDataFile(path);
        continue;
      }
      cSceneState* state = GetSceneState(index);  // logs an index outside 0..99
      if (state == nullptr) continue;
      const int value = cStoryXml::ToInt(element);
      if (cStoryXml::NameIs(element, "passed")) {
        state->passed = value != 0;
        if (value == 0) state->ClearHiddenObjectLists();
      } else if (cStoryXml::NameIs(element, "zerooutbits")) {
        if (value != 0) state->bits = 0;
      } else if (cStoryXml::NameIs(element, "rewardid")) {
        state->rewardid = value;
      } else if (cStoryXml::NameIs(element, "setbittrue")) {
        SetBit(&state->bits, value, true);
      } else {
        SetBit(&state->bits, value, false);
      }
    }
  }
}
