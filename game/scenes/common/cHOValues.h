#pragma once

#include <array>
#include <climits>
#include <span>

#include "game/scenes/common/SceneRows.h"
#include "game/scenes/common/cCarriedPiece.h"

// The tables of a hidden-object scene, besides its cSceneValues: which game
// the record's reward id draws, the objects found in steps, the pieces the
// player carries, and the clicks that keep lower components from the same
// click. The objects themselves are cHOObjectRow rows among the scene's
// build rows. See cHOGameCartridge.h.

// A game row for every reward id that no other row names.
inline constexpr int kAnyReward = INT_MIN;

// One game (a round, a hunt) of the scene: `count` objects of `group`
// drawn at random, the `forced` ones (-1: none) always among them, each at
// a random place of the list. A second draw of `moreCount` objects adds
// onto the first (from the objects not listed yet) with its own forced ids.
//
// In a scene whose games are owed (cHOValues::owedGames) the record's
// reward id picks nothing: a game is due once `opens` holds (a bit of any
// record: a puzzle solved, a room's first visit) for as long as the player
// does not have its `reward` item.
struct cHOGameRow {
  int reward = kAnyReward;  // the record's reward id that picks this game; owed: the item it gives
  int group = 0;
  cIds<3> forced{};
  int count = 12;
  cIds<3> moreForced{};
  int moreCount = 0;
  cBitTest opens{};  // owed games only: what makes the game due (bit -1: from the start)
};

// An object found after steps of its own. Its looks (what the steps show,
// hide or disable, and the step components that take no clicks while the
// object is not to be found) are bit rules of the scene, with the
// conditions InGame and Listed below.
//
// A find is recorded only when it is accepted: `doneBit` (the object is
// taken, as far as the scene's looks go) is set by the base at the
// accepted find, never before, and a restored visit clears it again while
// the object is still on the list (the last find of a game is saved only
// when its flight has arrived). An object found by itself (`selfFind`,
// the steps' completion is the find) is offered the find when the scene
// calls ObjectReady; a refused offer (another find still flying, the back
// zone clicked in that frame, the scene busy) is offered again every frame,
// and on every Activate while `readyBit` is set and the object listed, so
// that no refusal leaves a game that cannot be finished.
struct cHOStepRow {
  int object = -1;
  int readyBit = -1;  // set by ObjectReady: the steps are done; -1 none
  bool selfFind = false;
  int doneBit = -1;   // set by the base when its find is accepted; -1 none
};

// A click on `component` keeps the lower components `shields` from taking
// the same click: those enabled are disabled until the next queue pass.
struct cHOShieldRow {
  int component = -1;
  cIds<3> shields{};
};

struct cHOValues {
  int host = -1;  // the location the scene is entered from: its map_ho marker 0 shows the entrance
  bool clearsHostMarker = true;  // the end of a game clears that marker
  std::span<const cHOGameRow> games{};
  // The games are chosen by what is still owed, in row order, not by the
  // record's reward id (which profile-state scripts of other rooms write in
  // whatever order the player visits them): a game under way goes on with
  // its finds, and no script can take away a game the player still needs.
  bool owedGames = false;
  std::span<const cHOStepRow> steps{};
  std::span<const cCarriedPieceRow> pieces{};
  std::span<const cHOShieldRow> shields{};
  int unshieldEvent = -1;  // the scene's own event that gives a shielded component its clicks back
  // Hot spots that show no hand cursor while a piece is in the hand.
  std::span<const int> handCursors{};
};

// Conditions of the scene's bit rules (cBitRule's `when` and `also`): the
// game drawn from the reward id (the index of its cHOGameRow), and whether
// an object is on the list now (to find in this game, not found yet).
inline constexpr int kListedCondition = 1 << 16;
constexpr cBitTest InGame(int game) { return {game, true, kOwnCondition}; }
constexpr cBitTest Listed(int object) { return {kListedCondition + object, true, kOwnCondition}; }
constexpr cBitTest NotListed(int object) { return {kListedCondition + object, false, kOwnCondition}; }
