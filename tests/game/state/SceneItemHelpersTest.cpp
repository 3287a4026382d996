/*
 * Checks the helper that attaches a sparkle to a scene component and the one that counts idle
 * found-item effects. For sparkles, a listener copies each posted descriptor into a static list
 * that the test then reads; the fixture clears that list and adds the listener before a test, and
 * removes it afterwards. The effect count is read from windows the test places in the effects
 * menu.
 */
#include "game/state/SceneItemHelpers.h"

#include <gtest/gtest.h>

#include "engine/gui/cWindow.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cSparkleDesc.h"
#include "tests/engine/gui/GuiFixture.h"

namespace {

constexpr int kMenu = 103400;

// The interface's part of a sparkle: it copies the descriptor while the
// post is delivered, since the descriptor goes when the post returns.
std::vector<cSparkleDesc>& Sparkles() {
  static std::vector<cSparkleDesc> list;
  return list;
}
void KeepSparkle(int id, void* data, int) {
  // The listener hears other events as well, so the id is checked before `data` is treated as a
  // sparkle descriptor.
  if (id == EV_ADD_SPARKLE) Sparkles().push_back(*static_cast<cSparkleDesc*>(data));
}

class SceneItemHelpersTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The list is static and would otherwise still hold the sparkles of an earlier test.
    Sparkles().clear();
    cEventManager::GetInstance().AddListener(&KeepSparkle);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&KeepSparkle);
    GuiFixture::TearDown();
  }
};

TEST_F(SceneItemHelpersTest, SparkleWindowIsMadeOnceAndEveryCallPosts) {
  cGUIMenu* menu = gui->CreateMenu(kMenu);
  cWindow* key = gui->AddWindow(kMenu)->Create(1, 7, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  AddSparkleToComponent(key, 0.01f, -0.02f);
  AddSparkleToComponent(key, 0.01f, -0.02f);
  // Two components after two calls: the key and one sparkle window, which the second call used
  // again.
  EXPECT_EQ(menu->GetComponentCount(), 2);
  ASSERT_EQ(Sparkles().size(), 2u);
  const cSparkleDesc& d = Sparkles()[1];
  EXPECT_FLOAT_EQ(d.period, 4.0f);
  EXPECT_FLOAT_EQ(d.offset.x, 0.01f);
  EXPECT_FLOAT_EQ(d.offset.y, -0.02f);
  EXPECT_EQ(d.keepWhile, 1);
  EXPECT_EQ(d.target, key);
  // The sparkle window of component 7 has the id 1007 and lies in the same menu.
  EXPECT_EQ(d.sparkleImage, menu->GetComponent(1007));
  EXPECT_FLOAT_EQ(d.alpha, 1.0f);
  EXPECT_FLOAT_EQ(d.scale, 1.0f);
  EXPECT_EQ(Posted().back().desc, -1);

  cWindow loose;  // in no menu: nothing to attach the sparkle to
  AddSparkleToComponent(&loose, 0, 0);
  AddSparkleToComponent(nullptr, 0, 0);
  EXPECT_EQ(Sparkles().size(), 2u);
}

TEST_F(SceneItemHelpersTest, CountsHiddenEffectSlots) {
  EXPECT_EQ(CountIdleFoundEffects(), 0);  // no interface loaded
  gui->CreateMenu(MENU_FOUND_EFFECTS);
  for (int k = 0; k < 10; ++k) {
    gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, k, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
  }
  // This window is hidden too, but its id is not one of the slots 0 to 9, so the count stays at
  // 10.
  gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, 500002, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
  EXPECT_EQ(CountIdleFoundEffects(), 10);
  // A visible slot is in use, so showing slot 3 lowers the count to 9.
  gui->GetMenu(MENU_FOUND_EFFECTS)->GetComponent(3)->SetVisible(true);
  EXPECT_EQ(CountIdleFoundEffects(), 9);
}

}  // namespace
