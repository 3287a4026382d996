// A user folder's files as a run with restarts and a straight run compare
// them: the profiles' fields that record time blanked, the log left out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Text.h"

namespace scenario {

// Profile keys whose values follow the clock, not the player's moves: the
// hint's recharge and each scene's skip lock count down in play time, and a
// restart's main menu and fades add to it. The table of the profiles' making
// times keeps a time under each profile's file name: a profile file a run
// starts from counts as made when the run copied it there.
inline bool RecordsTime(const std::string& key) {
  return key == "hintRechargeAmount" || key.rfind("skiplockTIME", 0) == 0 || key.ends_with(".pro");
}

// The weather: the raining flag (bit 20 of record 26) is toggled by the
// interface's rain cycle, 30 to 50 s of rain and 30 to 40 s dry at random,
// which starts afresh with every program (its pending toggle is not saved)
// and whose phase follows play time. The rest of the record is compared.
constexpr const char* kWeatherKey = "bits26";
constexpr unsigned long long kRainingBit = 1ull << 20;

inline std::string WithoutWeather(const std::string& value) {
  char* end = nullptr;
  const unsigned long long bits = std::strtoull(value.c_str(), &end, 10);
  if (value.empty() || end == nullptr || *end != '\0') return value;  // not a number: as it is
  return std::to_string(bits & ~kRainingBit);
}

// Keys a resume rewrites by design: the play button enters the saved scene
// by its go-to event, which records the move like any other, so the scene
// before it becomes the scene itself.
inline bool RewrittenByResume(const std::string& key) { return key == "prevLastScene" || key == "prevLastSceneEvent"; }

// The saved states of components, a record each keyed by menu and
// component: the profile lists them in the order they were first stored,
// which follows timing (a radio light switched off before or after a
// picture was taken). They are compared in key order.
constexpr const char* kComponentStateKey = "objectState";

// The journal's entries, in the order they came. A journal page's entry
// comes a quarter second after the page is taken; a game closed in that
// quarter second gives it on the page room's next visit instead, so it stands
// later in the list. They are compared as a set: every entry must be there.
constexpr const char* kJournalKey = "discoveredJournalEntries";

inline std::string InNumberOrder(const std::string& list) {
  std::vector<long> numbers;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || end == nullptr || *end != '\0') return list;  // not a list of numbers: as it is
    numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  std::string sorted;
  for (long n : numbers) sorted += std::to_string(n) + ",";
  return sorted;
}

// A user file as text to compare: UTF-16 files (the profiles, the player
// list) a line each, with the values of the fields above blanked, the
// raining flag cleared, the journal's entries and the component states in
// order; others as they are.
inline std::string Comparable(const std::string& bytes) {
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return bytes;
  std::u16string units((bytes.size() - 2) / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(uint8_t(bytes[2 + 2 * i]) | (uint8_t(bytes[3 + 2 * i]) << 8));
  std::istringstream lines(plat::ToUtf8(plat::FromUtf16(units)));
  std::vector<std::string> all;
  std::vector<size_t> states;  // where the component states stand
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && (RecordsTime(line.substr(0, equals)) || RewrittenByResume(line.substr(0, equals))))
      line.erase(equals + 1);
    else if (equals != std::string::npos && line.compare(0, equals, kWeatherKey) == 0)
      line = line.substr(0, equals + 1) + WithoutWeather(line.substr(equals + 1));
    else if (equals != std::string::npos && line.compare(0, equals, kJournalKey) == 0)
      line = line.substr(0, equals + 1) + InNumberOrder(line.substr(equals + 1));
    else if (equals != std::string::npos && line.compare(0, equals, kComponentStateKey) == 0)
      states.push_back(all.size());
    all.push_back(line);
  }
  std::vector<std::string> sorted;
  for (size_t i : states) sorted.push_back(all[i]);
  std::sort(sorted.begin(), sorted.end());
  for (size_t k = 0; k < states.size(); ++k) all[states[k]] = sorted[k];
  std::string text;
  for (const std::string& line : all) text += line + "\n";
  return text;
}

// Every file of a user folder but the log, by name, as compared.
inline std::map<std::string, std::string> UserFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "TESVANE-log.txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = Comparable(bytes.str());
  }
  return files;
}

// The lines only one run wrote (a multiset difference: the profile's lines
// are key=value, some keys repeated), for a failure's message.
inline std::string Differences(const std::string& a, const std::string& b) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::sort(all.begin(), all.end());
    return all;
  };
  const std::vector<std::string> left = lines(a), right = lines(b);
  std::vector<std::string> onlyLeft, onlyRight;
  std::set_difference(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(onlyLeft));
  std::set_difference(right.begin(), right.end(), left.begin(), left.end(), std::back_inserter(onlyRight));
  std::string text;
  for (const std::string& line : onlyLeft) text += "  straight only:  " + line + "\n";
  for (const std::string& line : onlyRight) text += "  restarted only: " + line + "\n";
  if (!text.empty()) return text;
  // The same lines in another order: where the two first part.
  std::istringstream inA(a), inB(b);
  std::string lineA, lineB;
  for (int n = 1; std::getline(inA, lineA) && std::getline(inB, lineB); ++n)
    if (lineA != lineB)
      return "  the same lines in another order; line " + std::to_string(n) + ": straight \"" + lineA +
             "\", restarted \"" + lineB + "\"\n";
  return "  the same lines in another order\n";
}

// A failure for every file missing from one run or differing between them.
inline void ExpectSameFiles(const std::map<std::string, std::string>& straight,
                            const std::map<std::string, std::string>& restarted) {
  for (const auto& [name, text] : straight) {
    const auto other = restarted.find(name);
    if (other == restarted.end()) {
      ADD_FAILURE() << name << " is missing after the run with restarts";
    } else if (other->second != text) {
      ADD_FAILURE() << name << " differs after the run with restarts:\n" << Differences(text, other->second);
    }
  }
  for (const auto& [name, text] : restarted)
    if (!straight.count(name)) ADD_FAILURE() << name << " is only made by the run with restarts";
}

// The dice of a new hidden-object game, from the scene and the game alone
// (ho::SetDrawSeed) in both runs compared. A restart starts the program's
// dice afresh, so without it a game drawn after a restart (one left before
// its first find, which the record keeps only from then on) would draw
// other objects than the straight run did, and the runs would differ by the
// dice, not by what the game keeps. A game the record loses after its first
// find still shows: its finds come back to be made again.
inline uint32_t DrawSeedOfTheGame(int scene, int reward) { return uint32_t(scene) * 7919u + uint32_t(reward); }

}  // namespace scenario
