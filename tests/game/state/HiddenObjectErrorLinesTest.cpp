// The hidden objects' failures are reported under fixed source names and
// numbers, whatever the file and line of the code that reports them.
#include <gtest/gtest.h>

#include <vector>

#include "game/state/cHiddenObject.h"
#include "game/state/cSceneState.h"
#include "tests/game/state/HiddenObjectFixture.h"
#include "tests/support/ErrorLineCases.h"

namespace {

using HiddenObjectErrorLines = HiddenObjectFixture;

// Two managers serve all the cases: `none` stays without objects, so a hint request finds nothing
// active, while `three` registers ids 20, 21 and 22.
TEST_F(HiddenObjectErrorLines, ObjectsAndTheirManager) {
  cHiddenObjectManager none;
  cHiddenObjectManager three;
  AddSingles(three, 20, 3);
  // A saved record that names object 99, not registered, in one of its lists.
  auto unknownIn = [&](std::vector<int> cSceneState::*list) {
    // The inner lambda runs after `unknownIn` has returned, so it copies the member pointer
    // `list`, a parameter that is gone by then. `three` outlives the cases and is captured by
    // reference.
    return [&three, list] {
      cSceneState saved;
      // Id 20 is registered, so 99 is the entry whose lookup fails. The other lists stay empty,
      // which ties the reported number to the list under test.
      saved.*list = {20, 99};
      three.LoadFromSceneState(&saved);
    };
  };
  testsupport::ExpectErrorLines({
      {"an object without a component", [] { cHiddenObject().Init(1, 1, nullptr, L"a", L"a", nullptr); },
       "cHiddenObject", 58},
      {"an object whose component is in no menu",
       [this] {
         // The window is built directly and not through `AddWindow`, so it belongs to no menu.
         // Being non-null, it gets past the check reported as 58 and reaches the one reported as
         // 75.
         cWindow loose;
         cHiddenObject().Init(1, 1, &loose, L"a", L"a", nullptr);
       },
       "cHiddenObject", 75},
      {"a manager given no component", [&] { none.AddObject(nullptr, L"a", L"a", nullptr); }, "cHiddenObject", 58},
      {"forced ids that leave no pick", [&] { three.SelectActiveItems(2, 1, 20, 21, -1, true); },
       "cHiddenObjectManager", 244},
      {"a hint in a menu with nothing active", [&] { none.PickHintObject(kMenu); }, "cHiddenObjectManager", 519},
      {"a hint with nothing active", [&] { none.PickHintObject(-1); }, "cHiddenObjectManager", 561},
      {"a drawn object at a negative place", [&] { three.GetOriginalActive(-1); }, "cHiddenObjectManager", 761},
      {"a saved drawn id of no object", unknownIn(&cSceneState::originalActiveItems), "cHiddenObjectManager", 847},
      {"a saved drawn duplicate of no object", unknownIn(&cSceneState::originalActiveDuplicateItems),
       "cHiddenObjectManager", 854},
      {"a saved active id of no object", unknownIn(&cSceneState::activeItems), "cHiddenObjectManager", 861},
      {"a saved active duplicate of no object", unknownIn(&cSceneState::activeDuplicateItems),
       "cHiddenObjectManager", 868},
  });
}

}  // namespace
