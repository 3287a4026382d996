#include "game/state/SceneItemHelpers.h"

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cSparkleDesc.h"

namespace {

constexpr int kSparkleIdOffset = 1000;
constexpr float kSparklePeriod = 4.0f;
constexpr int kFoundEffectSlots = 10;

}  // namespace

void AddSparkleToComponent(iGUIComponent* component, float offsetX, float offsetY) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = component ? component->GetMenu() : nullptr;
  if (!menu || !gui) {
    LOG_ERROR();  // a sparkle needs a component in a menu
    return;
  }
  const int sparkleId = component->GetId() + kSparkleIdOffset;
  if (!menu->HasComponent(sparkleId)) {
    gui->AddWindow(menu->GetId())->Create(0, sparkleId, guiseam::GetNullTexture(), Vec2(0, 0), Vec2(0, 0));
  }
  cSparkleDesc desc;
  desc.period = kSparklePeriod;
  desc.offset = Vec2(offsetX, offsetY);
  desc.keepWhile = 1;
  desc.target = component;
  desc.sparkleImage = menu->GetComponent(sparkleId);
  desc.alpha = 1.0f;
  desc.scale = 1.0f;
  // Delivered at once: the interface copies what it needs before the post returns.
  Post(EV_ADD_SPARKLE).Data(&desc);
}

int CountIdleFoundEffects() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui ? gui->GetMenu(MENU_FOUND_EFFECTS) : nullptr;
  if (!menu) {
    LOG_ERROR();  // the interface is not loaded: no slot is known to be idle
    return 0;
  }
  int idle = 0;
  for (int k = 0; k < kFoundEffectSlots; ++k) {
    iGUIComponent* slot = menu->GetComponent(k);
    if (slot && !slot->IsVisible()) ++idle;
  }
  return idle;
}
