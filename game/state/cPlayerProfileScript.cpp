// Profile-state scripts: small XML files with which scenes change several
// scene-state records of the profile at once.
#include <cstdlib>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "game/state/PlayerProfileLog.h"
#include "game/state/StoryXml.h"
#include "game/state/cPlayerProfile.h"

namespace {

// The scene an "index" element selects: the decimal number it starts with
// (text after it is passed over, as for every number of a script) when that
// is in 0..99, else -1.
int SceneIndexOf(const rapidxml::xml_node<>* element) {
  const std::string text(element->value(), element->value_size());
  const char* begin = text.c_str();
  char* end = nullptr;
  const long long number = std::strtoll(begin, &end, 10);
  if (end == begin || number < 0 || number >= cPlayerProfile::kSceneCount) return -1;
  return static_cast<int>(number);
}

}  // namespace

void cPlayerProfile::ApplyProfileState(const wchar_t* path) {
  cStoryXml xml;
  if (!xml.Load(path, "profilestate", false)) {
    if (xml.WasMissing()) {
      LogError(playerprofile_log::kScriptMissing);
      LogDataFile(path);
    }
    return;
  }
  // The selected record stays in force across records until the next
  // "index" (a record without one goes on changing the scene before it). A
  // change while no valid scene is selected is skipped, with one line per
  // script record.
  int index = -1;
  for (auto* record = xml.GetRoot()->first_node(); record != nullptr; record = record->next_sibling()) {
    bool reported = false;
    for (auto* element = record->first_node(); element != nullptr; element = element->next_sibling()) {
      if (cStoryXml::NameIs(element, "index")) {
        index = SceneIndexOf(element);
        continue;
      }
      if (cStoryXml::NameIs(element, "resetallscenes")) continue;
      const bool known = cStoryXml::NameIs(element, "passed") || cStoryXml::NameIs(element, "zerooutbits") ||
                         cStoryXml::NameIs(element, "rewardid") || cStoryXml::NameIs(element, "setbittrue") ||
                         cStoryXml::NameIs(element, "setbitfalse");
      if (!known) {
        LogErrorWithEvents(playerprofile_log::kScriptUnknownElement);
        LogDataFile(path);
        continue;
      }
      if (index < 0) {
        if (!reported) {
          LogError(playerprofile_log::kScriptNoRecord);
          LogDataFile(path);
        }
        reported = true;
        continue;
      }
      cSceneState* state = GetSceneState(index);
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
