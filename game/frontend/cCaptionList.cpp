/*
 * Reads timed captions from an XML file into entries and finds the one that covers a video frame
 * by scanning them in file order. Load has to come before Find, which otherwise sees an empty
 * list.
 */
#include "game/frontend/cCaptionList.h"

#include "engine/core/cLog.h"
#include "game/state/StoryXml.h"

bool cCaptionList::Load(const wchar_t* path, const char* rootName, const cLogLine& missingFile,
                        const cLogLine& unknownElement) {
  entries.clear();
  cStoryXml file;
  if (!file.Load(path, rootName, false)) {
    if (file.WasMissing()) {  // otherwise logged by the reader
      LogError(missingFile);
      LogDataFile(file.GetPath());
    }
    return false;
  }
  for (const rapidxml::xml_node<>* record = file.GetRoot()->first_node(); record != nullptr;
       record = record->next_sibling()) {
    if (record->type() != rapidxml::node_element) continue;
    // The entry is added before its fields are read, so a field left out keeps its default of -1
    // or "nothing".
    entries.emplace_back();
    cCaptionEntry& entry = entries.back();
    for (const rapidxml::xml_node<>* field = record->first_node(); field != nullptr; field = field->next_sibling()) {
      if (field->type() != rapidxml::node_element) continue;
      if (cStoryXml::NameIs(field, "startframe")) {
        entry.startFrame = cStoryXml::ToInt(field);
      } else if (cStoryXml::NameIs(field, "textid")) {
        // A longer key is cut to the field's size, with a logged error.
        entry.textId = cStoryXml::ToText(field, cCaptionEntry::kMaxTextIdChars);
      } else if (cStoryXml::NameIs(field, "endframe")) {
        entry.endFrame = cStoryXml::ToInt(field);
      } else {
        LogErrorWithEvents(unknownElement);
        LogDataFile(file.GetPath());
        return false;
      }
    }
  }
  return true;
}

const cCaptionEntry* cCaptionList::Find(int frame) const {
  for (const cCaptionEntry& entry : entries) {
    // A caption without an endframe keeps -1 there and matches no frame from 0 up, while one
    // without a startframe shows from frame 0 to its end.
    if (entry.startFrame <= frame && frame <= entry.endFrame) return &entry;
  }
  return nullptr;
}
