#include "game/scenes/common/cHintTable.h"

#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "game/scenes/common/SceneEvents.h"

void cHintTable::Add(std::function<bool()> holds, int menu, Vec2 spot, eHintKind kind) {
  rules.push_back(cHintRule{std::move(holds), menu, spot, kind});
}

void cHintTable::AddCloseUp(const std::function<bool()>& holds, int roomMenu, Vec2 opener, int closeUpMenu,
                            Vec2 spot) {
  Add(holds, roomMenu, opener, eHintKind::Free);
  Add(holds, closeUpMenu, spot, eHintKind::Charged);
}

const cHintRule* cHintTable::Choose(const std::function<bool(int menu)>& receivesInput) const {
  for (const cHintRule& rule : rules) {
    if (!rule.holds || !rule.holds()) continue;
    if (receivesInput(rule.menu)) return &rule;
  }
  return nullptr;
}

void cHintTable::Answer() const {
  cGUIManager* gui = cGUIManager::GetInstance();
  const cHintRule* rule =
      Choose([gui](int menu) { return gui != nullptr && gui->MenuReceivesInput(menu); });
  cEventManager& events = cEventManager::GetInstance();
  if (!rule) {
    events.PostEvent(nothingLeft == eHintKind::Free ? EV_FREE_HINT_ANSWER : EV_HINT_ANSWER, nullptr, -1);
    return;
  }
  // Delivered at once: the interface copies the spot before the post returns.
  Vec2 spot = rule->spot;
  events.PostEvent(rule->kind == eHintKind::Free ? EV_FREE_HINT_ANSWER : EV_HINT_ANSWER, &spot, -1);
}
