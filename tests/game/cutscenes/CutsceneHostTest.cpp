// The scene host holds the cutscenes and gives each its registry row.
#include <gtest/gtest.h>

#include "game/state/SceneRegistry.h"
#include "game/state/cEntryCartridge.h"

TEST(CutsceneHost, EveryCutsceneOfTheHostHasItsRow) {
  cEntryCartridge host;
  for (int id : {CART_INTRO_MOVIE, CART_CE_INTRO_MOVIE, CART_SE_OUTRO_MOVIE, CART_HALVICK_SEWERAGE,
                 CART_ENDING_TITRES}) {
    const cSceneRow* row = scenes::FindByCartridge(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_NE(host.GetRowCartridge(*row), nullptr) << id;
  }
}
