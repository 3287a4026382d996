/*
 * Reads the recordings into one program-wide list and looks them up there. Load replaces the whole
 * list, while the two finders hand out pointers into it, or null when nothing fits. Such a pointer
 * is good only until the next Load.
 */
#include "game/state/cRecordingTable.h"

#include "engine/core/cLog.h"
#include "game/state/StoryXml.h"

cRecordingTable& cRecordingTable::GetInstance() {
  static cRecordingTable instance;
  return instance;
}

void cRecordingTable::Load(const wchar_t* path) {
  entries.clear();
  cStoryXml xml;
  if (!xml.Load(path, "rec")) return;
  for (auto* record = xml.GetRoot()->first_node(); record != nullptr; record = record->next_sibling()) {
    // The entry joins the table before its fields are read. Fields a record lacks keep their
    // defaults, and a record cut short by an unknown field stays with what it had so far.
    cRecordingEntry& entry = entries.emplace_back();
    for (auto* field = record->first_node(); field != nullptr; field = field->next_sibling()) {
      if (cStoryXml::NameIs(field, "soundfileindex")) {
        entry.soundfileindex = cStoryXml::ToInt(field);
      } else if (cStoryXml::NameIs(field, "soundfilepath")) {
        entry.soundfilepath = cStoryXml::ToText(field, cRecordingEntry::kMaxTextChars);
      } else if (cStoryXml::NameIs(field, "titleID")) {
        entry.titleID = cStoryXml::ToText(field, cRecordingEntry::kMaxTextChars);
      } else if (cStoryXml::NameIs(field, "fullTextID")) {
        entry.fullTextID = cStoryXml::ToText(field, cRecordingEntry::kMaxTextChars);
      } else {
        LOG_ERROR_EVENTS();
        return;
      }
    }
  }
}

const cRecordingEntry* cRecordingTable::FindByIndex(int n) const {
  // When records share a number, the first in file order wins.
  for (const cRecordingEntry& entry : entries) {
    if (entry.soundfileindex == n) return &entry;
  }
  return nullptr;
}

const cRecordingEntry* cRecordingTable::GetAt(int i) const {
  return i >= 0 && i < GetCount() ? &entries[static_cast<size_t>(i)] : nullptr;
}
