/*
 * Parses the road list into legs of stretches, and cuts one named part out of a script's text.
 * Both go line by line, match with '#' comments taken off, and keep no state between calls. A
 * stretch listed without a part keeps an empty name, which Cut takes as the whole script.
 */
#include "tools/driver/RoadList.h"

#include <algorithm>
#include <sstream>

cRoadList::cError cRoadList::Parse(std::string_view list, std::vector<cLeg>* legs) {
  std::istringstream lines{std::string(list)};
  std::string text;
  bool joined = true;
  for (int line = 1; std::getline(lines, text); ++line) {
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream first(text);
    std::string word, more;
    if (first >> word && word == "stop" && !(first >> more)) {
      joined = false;
      continue;
    }
    cLeg leg;
    leg.line = line;
    leg.joined = joined;
    std::istringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece, '+');) {
      std::istringstream words(piece);
      cStretch stretch;
      std::string extra;
      if (!(words >> stretch.script)) return {false, line, "a stretch without a script"};
      words >> stretch.part;
      if (words >> extra) return {false, line, "a script and at most one part expected"};
      leg.stretches.push_back(std::move(stretch));
    }
    // getline yields no piece after a final '+': "a +" gives one stretch where its one '+' calls
    // for two, and this count catches it.
    if (leg.stretches.size() != size_t(std::count(text.begin(), text.end(), '+')) + 1)
      return {false, line, "a stretch without a script"};
    // Legs before a malformed line stay in the vector when a later line fails; with null the list
    // is only checked.
    if (legs) legs->push_back(std::move(leg));
  }
  return {};
}

bool cRoadList::Cut(std::string_view script, const std::string& part, std::string* stretch) {
  if (part.empty()) {
    *stretch = std::string(script);
    return true;
  }
  std::istringstream lines{std::string(script)};
  std::string text;
  std::string out;
  bool inside = false;
  bool found = false;
  while (std::getline(lines, text)) {
    std::string code = text.substr(0, text.find('#'));
    std::istringstream words(code);
    std::string command, name;
    words >> command >> name;
    if (command == "part") {
      // A part name that comes twice opens again, so both its stretches are kept.
      inside = name == part;
      found = found || inside;
    }
    out += (inside ? text : std::string()) + "\n";
  }
  *stretch = out;
  return found;
}
