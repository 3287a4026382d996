#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/driver/RoadList.h"
#include "tools/driver/cPlaythrough.h"

// The whole road: playthrough scripts played one after another on one user
// folder, from a new player on an empty folder on. Between two legs the
// game is closed and started again, so that the saved files are all one leg
// hands the next; fixtures are passed over (cPlaythrough::SetRoad).
// The legs come from the road's list (RoadList.h); each leg is one run of
// the program, and the game is resumed first unless the leg's first stretch
// starts a game itself. Play stops before the first leg after a `stop` line.
class cRoad {
 public:
  using cStretch = cRoadList::cStretch;
  using cLeg = cRoadList::cLeg;
  struct cResult {
    bool ok = true;
    size_t legsPlayed = 0;  // to their end
    std::string where;      // "<script>[ <part>]:<line>" of the failed step
    std::string message;
    // Where the map disagrees with the road at a leg's end: the room the
    // player stands in has a place on a map page but is not discovered, or
    // its record switches on a marker its page has no place for.
    std::vector<std::string> mapNotes;
    size_t mapChecked = 0;  // legs that ended in a room with a place on a map page
    // Where the hint disagrees with the road at a leg's end: the spot the
    // interface's hint button would be answered with lies on a way into a
    // room the player cannot enter yet (a locked door, a disabled passage,
    // a room that is not built).
    std::vector<std::string> hintNotes;
    size_t hintChecked = 0;   // legs that ended in a room whose own hints answered
    size_t hintOnWays = 0;    // of those, legs whose hint pointed at a way into a room
    long ticks = 0;         // framework ticks of every leg played
    double gameSeconds = 0; // virtual time of those ticks
    // With restarts (SetRestarts): how many times the game was closed and
    // started again within the legs, and where ("<leg>: <runner's line>").
    int restarts = 0;
    std::vector<std::string> restartLog;
  };

  // The legs of a list; a malformed line fails with its number.
  static cPlaythrough::cResult ParseList(std::string_view list, std::vector<cLeg>* legs);
  // The steps of one leg: the script with every line outside the stretch
  // blanked (so that line numbers stay the script's own). False when the
  // script has no such part.
  static bool Cut(std::string_view script, const std::string& part, std::string* stretch);

  // Checks the hint of the room the player stands in at a leg's end (into
  // result->hintNotes and its counts): as the room's hint table would answer
  // the interface's hint button, read without spending or showing anything.
  static void NoteHint(const cTestDriver& driver, const std::string& where, cResult* result);

  // `folder`: the scripts and their list; `userDataHome`: the player's
  // folder, empty at the start.
  cRoad(std::string folder, std::string userDataHome);

  // Plays the legs in order and stops at the first that fails.
  cResult Play(const std::vector<cLeg>& legs);

  // For working on a far stretch of the road: with a snapshot folder, the
  // user folder is copied to <snapshots>/<n> after leg n (from 1); a first
  // leg above 1 starts from the copy made after the leg before it.
  void KeepSnapshots(std::string folder, size_t firstLeg);
  // For working ahead of the joined road: starts at leg `firstLeg` on a new
  // folder from the fixture its first script names (as its segment starts
  // when played alone).
  void StartFromFixture(size_t firstLeg);
  // Plays on past a `stop` line through leg `lastLeg` (from 1).
  void PlayThrough(size_t lastLeg);
  // Within every leg, closes the game and starts it again after every change
  // of scene and once in the middle of every timed sequence, as the
  // segments' run with restarts does (cPlaythrough::cOptions::restarts).
  void SetRestarts(bool on) { restarts = on; }
  // Calls `watcher` after every step of every leg that passed, with where
  // the step stands ("<script>[ <part>]:<line>"): a check that looks at
  // every state the road visits.
  void WatchSteps(std::function<void(const std::string& where)> watcher) { stepWatcher = std::move(watcher); }

 private:
  bool PlayLeg(const cLeg& leg, cResult* result);
  bool ReadStretch(const cStretch& stretch, std::string* steps, cResult* result);
  bool ApplyFirstFixture(const cLeg& leg, cResult* result);

  std::string folder;
  std::string userDataHome;
  std::string snapshots;
  size_t firstLeg = 1;
  size_t lastLeg = 0;
  bool fromFixture = false;
  bool restarts = false;
  std::function<void(const std::string&)> stepWatcher;
};
