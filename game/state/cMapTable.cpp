/*
 * Turns the map XML into one entry per record. Marker fields may repeat and collect in lists,
 * while a repeated plain field overwrites the earlier value. The number of markers matters beyond
 * this table: cPlayerProfile::RebuildMapMarkers creates one flag for each, so the order of markers
 * in the file ties them to their flags.
 */
#include "game/state/cMapTable.h"

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "game/state/StoryXml.h"

cMapTable& cMapTable::GetInstance() {
  static cMapTable instance = [] {
    cMapTable table;
    table.Load(L"data/scripts/map.xml");
    return table;
  }();
  return instance;
}

bool cMapTable::Load(const wchar_t* path) {
  entries.clear();
  cStoryXml xml;
  if (!xml.Load(path, "map")) return false;
  for (auto* record = xml.GetRoot()->first_node(); record != nullptr; record = record->next_sibling()) {
    cMapEntry& entry = entries.emplace_back();
    for (auto* field = record->first_node(); field != nullptr; field = field->next_sibling()) {
      struct Markers {
        const char* name;
        std::vector<IntPoint>* list;
      };
      // Built anew for each field because the pointers lead into the current entry. Two lockpos
      // fields in a record become lockpos[0] and lockpos[1].
      const Markers markers[] = {{"lockpos", &entry.lockpos},
                                 {"dirpos", &entry.dirpos},
                                 {"puzzlepos", &entry.puzzlepos},
                                 {"hopos", &entry.hopos},
                                 {"minigamepos", &entry.minigamepos}};
      bool matched = false;
      for (const Markers& kind : markers) {
        if (cStoryXml::NameIs(field, kind.name)) {
          kind.list->push_back(cStoryXml::ToPoint(field));
          matched = true;
        }
      }
      // Without this, a marker field would go on to the chain below and be logged as unknown.
      if (matched) continue;
      if (cStoryXml::NameIs(field, "index")) {
        entry.index = cStoryXml::ToInt(field);
      } else if (cStoryXml::NameIs(field, "floor")) {
        entry.floor = cStoryXml::ToInt(field);
      } else if (cStoryXml::NameIs(field, "pos")) {
        entry.pos = cStoryXml::ToPoint(field);
      } else if (cStoryXml::NameIs(field, "playerpos")) {
        entry.playerpos = cStoryXml::ToPoint(field);
      } else if (cStoryXml::NameIs(field, "playerang")) {
        // The whole degrees become a float before the conversion: 90 gives about 1.571.
        entry.playerang = DegToRad(static_cast<float>(cStoryXml::ToInt(field)));
      } else if (cStoryXml::NameIs(field, "texture")) {
        entry.texture = cStoryXml::ToText(field, cMapEntry::kMaxTextureChars);
      } else {
        LOG_ERROR_EVENTS();  // skipped; the rest of the table still loads
      }
    }
  }
  return true;
}
