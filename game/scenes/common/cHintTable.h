#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/scenes/common/SceneRows.h"

// What a hint costs: a charged answer uses up a hint charge of the
// interface; a free one only shows the way (the hot spot that opens the
// close-up where the real step lies).
enum class eHintKind { Charged, Free };

// One rule of a scene's hint table: while `holds` is true and `menu`
// receives input (it is the top shown menu, or every menu above it passes
// input through; kAnyMenu: whichever menu is on top), the hint points at
// `spot` (world units), or at where `spotNow` says at the moment of asking
// (a thing that moves).
struct cHintRule {
  std::function<bool()> holds;
  int menu = -1;
  Vec2 spot;
  eHintKind kind = eHintKind::Charged;
  std::function<Vec2()> spotNow;
};

// A scene's hints in their order of test. The first rule whose condition
// holds and whose menu receives input answers; a rule that holds while its
// menu is covered is passed over. A request is always answered exactly
// once: with no rule left, EV_HINT_ANSWER carries null data and the
// interface says there is nothing to hint.
class cHintTable {
 public:
  void Add(std::function<bool()> holds, int menu, Vec2 spot, eHintKind kind = eHintKind::Charged);
  // A rule whose spot is worked out when the hint is asked for (a slider
  // dragged part of its way).
  void AddAt(std::function<bool()> holds, int menu, std::function<Vec2()> spotNow,
             eHintKind kind = eHintKind::Charged);
  // A step done inside a close-up: two rules with one condition, free at the
  // room's opener while the room has the input, charged at the spot inside.
  void AddCloseUp(const std::function<bool()>& holds, int roomMenu, Vec2 opener, int closeUpMenu, Vec2 spot);
  // A rule written as data (found and used items, bits of the scene's own
  // record `scene`); a row with a close-up adds both of its rules.
  void Add(const cHintRow& row, int scene);
  void Clear() { rules.clear(); }
  // The event that says "nothing to hint here" (null data): EV_HINT_ANSWER,
  // or EV_FREE_HINT_ANSWER for a scene that answers so.
  void SetNothingLeftKind(eHintKind kind) { nothingLeft = kind; }
  int GetCount() const { return int(rules.size()); }

  // The answering rule, or null; `receivesInput` tells whether a menu has the input.
  const cHintRule* Choose(const std::function<bool(int menu)>& receivesInput) const;
  // Chooses with the GUI manager and posts the one answer.
  void Answer() const;

 private:
  std::vector<cHintRule> rules;
  eHintKind nothingLeft = eHintKind::Charged;
};
