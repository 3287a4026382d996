/*
 * Checks what a hidden object takes from the window handed to Init, and what it keeps when that
 * window is null or belongs to no menu. Each test builds a cHiddenObject, calls Init and reads the
 * result through the getters. The fixture's MakeWindow supplies windows that already sit in a
 * menu.
 */
#include "game/state/cHiddenObject.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/state/HiddenObjectFixture.h"

namespace {

using cHiddenObjectTest = HiddenObjectFixture;

TEST_F(cHiddenObjectTest, InitTakesMenuCentreAndName) {
  iGUIComponent* window = MakeWindow(4, 2);
  // The centre lies 0.05 further in x and 0.05 lower in y than this position: 0.2 + 0.05 = 0.25
  // and 0.4 - 0.05 = 0.35.
  window->SetPosition(Vec2(0.2f, 0.4f));
  cHiddenObject object;
  object.Init(4, 2, window, L"lamp", L"Lamp", nullptr);
  EXPECT_EQ(object.GetMenuId(), kMenu);
  EXPECT_EQ(object.GetMasterId(), 4);
  EXPECT_FLOAT_EQ(object.GetCentre()->x, 0.25f);
  EXPECT_FLOAT_EQ(object.GetCentre()->y, 0.35f);
  EXPECT_FLOAT_EQ(object.GetHintPoint()->x, 0.25f);
  EXPECT_TRUE(object.HasName());
  EXPECT_STREQ(object.GetName(), L"Lamp");
  EXPECT_EQ(object.GetSilhouette(), static_cast<cWindow*>(window)->GetTexture());

  // A clipped object is centred on its clip rectangle, also when the
  // rectangle follows the object.
  window->SetClipRect(Rect4f{0.0f, 0.0f, 0.2f, -0.4f}, true);
  // Half of 0.2 and half of -0.4 give (0.1, -0.2); the window's position is not added. The null
  // name also clears the one set by the first Init.
  object.Init(4, 2, window, L"lamp", nullptr, guiseam::GetNullTexture());
  EXPECT_FLOAT_EQ(object.GetCentre()->x, 0.1f);
  EXPECT_FLOAT_EQ(object.GetCentre()->y, -0.2f);
  EXPECT_FALSE(object.HasName());
}

TEST_F(cHiddenObjectTest, LongNameIsCutToTheField) {
  std::wstring longName(40, L'n');
  cHiddenObject object;
  object.Init(1, 1, MakeWindow(1), nullptr, longName.c_str(), nullptr);
  EXPECT_EQ(std::wstring(object.GetName()), longName.substr(0, 31));
}

TEST_F(cHiddenObjectTest, ObjectWithoutComponentOrMenuKeepsItsDefaults) {
  cHiddenObject object;
  // Without a component not even the id is taken: 5 is passed twice, yet 0 and -1 remain.
  object.Init(5, 5, nullptr, L"x", L"x", nullptr);
  EXPECT_EQ(object.GetId(), 0);
  EXPECT_EQ(object.GetMasterId(), -1);

  cWindow loose;  // in no menu
  loose.Create(1, 6, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  // The id is still taken here, but the name passed in is not.
  object.Init(6, 1, &loose, L"x", L"x", nullptr);
  EXPECT_EQ(object.GetId(), 6);
  EXPECT_EQ(object.GetMenuId(), -1);
  EXPECT_STREQ(object.GetName(), L"err219");
}

TEST_F(cHiddenObjectTest, SilhouetteReplacesThePicture) {
  cTexture silhouette;
  cWindow* window = static_cast<cWindow*>(MakeWindow(3));
  cHiddenObject object;
  object.Init(3, 1, window, nullptr, nullptr, &silhouette);
  object.ApplySilhouette();
  EXPECT_EQ(window->GetTexture(), &silhouette);
  object.SetHighlightColour();
  EXPECT_FLOAT_EQ(object.GetColour()[0], 0.9124f);
}

}  // namespace
