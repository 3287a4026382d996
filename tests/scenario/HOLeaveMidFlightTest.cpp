// A hidden-object scene left while a found object still flies to the list:
// the flying copy showed the scene's picture, which the scene gives back as
// it unloads; the copy goes with the scene instead of being drawn from a
// released picture, and the panel takes input again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/iGUIComponent.h"
#include "game/frontend/FrontendIds.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/ui/UIHOIds.h"
#include "platform/system/Files.h"
#include "tests/scenario/ScenarioHelpers.h"
#include "tools/driver/cTestDriver.h"

#if defined(KIT_DATA_DIR)

namespace {

using namespace scenario;

TEST(HOLeaveMidFlight, TheFlyingCopyGoesWithTheScene) {
  plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring());
  cTestDriver driver;
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver) && Shown(MENU_MAIN_SCREEN); }, 40 * kSecond));
  ASSERT_TRUE(driver.CreateProfile(L"Ann"));
  driver.CurrentProfile()->gameDifficulty = 2;
  SetBit(&driver.CurrentProfile()->GetSceneState(0)->bits, kIntroSeenBit, true);
  ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 10));
  const cSceneRow& ho = *scenes::FindByScene(60);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(scenes::FindByScene(0)->cartridgeId); }, 10 * kSecond));
  cEventManager::GetInstance().PostEvent(ho.gotoEvent);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(ho.cartridgeId); }, 10 * kSecond));
  driver.RunTicks(2 * kSecond);
  auto* scene = dynamic_cast<cHOGameCartridge*>(cCartridgeManager::GetInstance().Find(ho.cartridgeId));
  ASSERT_NE(scene, nullptr);
  ASSERT_GT(scene->hoManager.GetActiveCount(), 0);
  iGUIComponent* object = scene->hoManager.GetActive(0)->GetComponent();
  Vec2 centre, pixel;
  object->GetCenter(&centre);
  WorldToWindowPixel(&centre, &pixel);
  driver.Click(int(pixel.x), int(pixel.y));
  driver.RunTicks(10);
  cEventManager::GetInstance().PostEvent(scenes::FindByScene(1)->gotoEvent);
  EXPECT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(scenes::FindByScene(1)->cartridgeId); }, 10 * kSecond));
  driver.RunTicks(3 * kSecond);
  for (int k = 0; k < FOUND_EFFECT_SLOTS; ++k) {
    iGUIComponent* copy = Component(MENU_FOUND_EFFECTS, k);
    EXPECT_TRUE(copy == nullptr || !copy->IsVisible()) << "copy " << k;
  }
  driver.Close();
  plat::SetDataRoot(L"");
}

}  // namespace

#endif
