#pragma once

// The kit's strategy guide, written from the playthrough scripts.

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "tools/datakit/Kit.h"

namespace datakit {

// Item ids and their names as the game shows them.
using GuideItems = std::map<int, std::string>;

// One row of the game's item table: its id, its set's folder ("data/globalv/"),
// the key of its name, its icon's file name in the folder, and the picture
// the reward tip shows ("data/" + picture) with the size it is shown at and
// the design pixels it is moved by (x right, y up).
struct ItemRow {
  int id = 0;
  std::string folder, key, icon, picture;
  int pictureWidth = 0, pictureHeight = 0, offsetX = 0, offsetY = 0;
};
// The rows of the game's item table source (one row "{id, L"key", menu,
// L"icon", L"picture", icon width, icon height, size from, picture width,
// picture height, has offset, offset x, offset y}" under each set's
// "kSetV[]", "kSetD[]" or "kSetS[]").
std::vector<ItemRow> ReadItemRows(const std::string& itemTableSource);

// The ids of the game's item table, named by the kit's
// name tables (path of the set folder plus key -> name); a key without a
// name reads as itself.
GuideItems ReadItemIds(const std::string& itemTableSource, const std::map<std::string, std::string>& namesByPath);

// The paragraphs a player reads for one playthrough script: each comment
// block followed by the sentences of the steps under it. Waits, checks and
// fixtures do not show; a click, drag or use shows by its comment (an item
// used by its name); a step that repeats the one before it counts with it
// ("Click the left knob three times."); a comment that ends in a colon
// tells the unexplained steps under it, up to the next comment or blank
// line. `untold`, when given, gets the line of every other step a player
// takes that the guide cannot tell (no comment).
std::vector<std::string> GuideParagraphs(std::istream& script, const GuideItems& items,
                                         std::vector<int>* untold = nullptr);

// One stretch of the road: its script (name without ".play"), its part
// (empty: the whole script) and its steps, every line outside the stretch
// blanked so that line numbers stay the script's own.
struct RoadStretch {
  std::string script, part, steps;
};
// The stretches of the road in the order of folder/road.list; false with a
// message when the list is malformed or names a script or part that is missing.
bool ReadRoad(const std::string& folder, std::vector<RoadStretch>& stretches, std::string& error);

// The guide file (the front end's guide layout) for the road of
// options.playthrough ("road.list", one segment a line, "#" comments),
// chapter by chapter as the file's rows say: "contents" Title,
// "screenshots" N (the first page of each chapter shows shotK.png) and
// "chapter" prefix Title (a segment starting with the prefix opens it).
bool BuildGuide(const KitFile& file, const Options& options, const GuideItems& items, std::string& xml,
                std::string& error);

}  // namespace datakit
