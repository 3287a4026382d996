/*
 * Keeps a list of hint rules and answers a hint request with one event for the first rule that
 * fits. Every way of adding ends in a push onto the same list, so the order of the calls is the
 * priority. Conditions and moving spots are worked out when the hint is asked for, not when the
 * rule is added.
 */
#include "game/scenes/common/cHintTable.h"

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/state/SceneEvents.h"
#include "game/state/cPlayerProfile.h"

void cHintTable::Add(std::function<bool()> holds, int menu, Vec2 spot, eHintKind kind) {
  rules.push_back(cHintRule{std::move(holds), menu, spot, kind, {}});
}

void cHintTable::AddAt(std::function<bool()> holds, int menu, std::function<Vec2()> spotNow, eHintKind kind) {
  rules.push_back(cHintRule{std::move(holds), menu, Vec2(), kind, std::move(spotNow)});
}

void cHintTable::AddCloseUp(const std::function<bool()>& holds, int roomMenu, Vec2 opener, int closeUpMenu,
                            Vec2 spot) {
  Add(holds, roomMenu, opener, eHintKind::Free);
  Add(holds, closeUpMenu, spot, eHintKind::Charged);
}

void cHintTable::Add(const cHintRow& row, int scene) {
  // A copy of the row: a rule may be added from a row that does not outlive the call.
  auto holds = [r = row, scene] {
    // Looked up at each test, so the rule follows whichever profile is current; without one the
    // row never holds.
    cPlayerProfile* profile = CurrentProfile();
    if (!profile) return false;
    auto found = [profile](int id) { return profile->IsInvObjectFound(id); };
    auto used = [profile](int id) { return profile->IsInvObjectUsed(id); };
    auto bit = [profile, scene](int b) {
      // A scene without a record reads as having every bit clear: bitSet then fails and bitClear
      // passes.
      const cSceneState* record = profile->GetSceneState(scene);
      return record && TestBit(record->bits, b);
    };
    // A negative field asks nothing. With found 12, bitClear 3 and the rest -1, the rule holds
    // once item 12 is found and while bit 3 is clear.
    return (r.notFound < 0 || !found(r.notFound)) && (r.found < 0 || found(r.found)) &&
           (r.used < 0 || used(r.used)) && (r.notUsed < 0 || !used(r.notUsed)) &&
           (r.bitSet < 0 || bit(r.bitSet)) && (r.bitClear < 0 || !bit(r.bitClear));
  };
  if (row.closeUp < 0) {
    Add(holds, row.menu, row.spot, row.free ? eHintKind::Free : eHintKind::Charged);
  } else {
    AddCloseUp(holds, row.menu, row.spot, row.closeUp, row.inside);
  }
}

// The pointer leads into the rule list, so adding or clearing rules can invalidate it.
const cHintRule* cHintTable::Choose(const std::function<bool(int menu)>& receivesInput) const {
  for (const cHintRule& rule : rules) {
    if (!rule.holds || !rule.holds()) continue;
    if (rule.menu == kAnyMenu || receivesInput(rule.menu)) return &rule;
  }
  return nullptr;
}

void cHintTable::Answer() const {
  cGUIManager* gui = Gui();
  // Without a GUI manager only kAnyMenu rules can answer.
  const cHintRule* rule =
      Choose([gui](int menu) { return gui != nullptr && gui->MenuReceivesInput(menu); });
  cEventManager& events = Events();
  if (!rule) {
    events.PostEvent(nothingLeft == eHintKind::Free ? EV_FREE_HINT_ANSWER : EV_HINT_ANSWER, nullptr, -1);
    return;
  }
  // Delivered at once: the interface copies the spot before the post returns.
  Vec2 spot = rule->spotNow ? rule->spotNow() : rule->spot;
  events.PostEvent(rule->kind == eHintKind::Free ? EV_FREE_HINT_ANSWER : EV_HINT_ANSWER, &spot, -1);
}
