// Values that every registered scene holds, checked case by case against
// the tables they are written from: which timed sequences only block the
// pointer and which also dim it, the part of its picture each close-up's
// backdrop shows, the pick-up pictures a scene must load, the ornaments of
// each close-up's frame, the sparkles' alpha and size and the glow over each hidden-object entrance. A
// scene that gains such a row gets a row here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/cCartridgeManager.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "engine/core/cTextTable.h"
#include "engine/render/cTextureList.h"
#include "game/state/ItemTables.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cDialogFrameDesc.h"
#include "game/state/cInventoryObjectManager.h"
#include "platform/system/Text.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

struct cMade {
  std::string name;
  std::unique_ptr<iFrameworkCartridge> cartridge;
  cSceneCartridge* scene;  // null for a cutscene
};

std::vector<cMade> MakeAll() {
  std::vector<cMade> all;
  for (const cCartridgeRegistration& r : scenes::Registered()) {
    cMade made{r.name, r.make(), nullptr};
    made.scene = dynamic_cast<cSceneCartridge*>(made.cartridge.get());
    if (made.scene) all.push_back(std::move(made));
  }
  return all;
}

class SceneTablesTest : public SceneFixture {};

// ---------------------------------------------------------------- input locks

// How a timed sequence holds the input while it runs: not at all, by a
// block alone (the pointer stays bright), or by a block that also dims the
// pointer (the intros and the scripted scenes of the opening rooms).
enum class eLock { None, Block, Dim };

struct cLockCase {
  int scene;
  int row;  // the sequence's place in the scene's table
  eLock lock;
  const char* what;
};

constexpr cLockCase kLocks[] = {
    {0, 0, eLock::Dim, "the opening chain"},
    {0, 1, eLock::Dim, "the mask's eyes"},
    {0, 2, eLock::Dim, "the gear door"},
    {0, 3, eLock::None, "the handle's stops"},
    {0, 4, eLock::Dim, "the hammer"},
    {0, 5, eLock::None, "the rock's fall"},
    {1, 0, eLock::Block, "the lights' radio line"},
    {1, 1, eLock::Block, "the tips due"},
    {7, 0, eLock::Dim, "the intro"},
    {7, 1, eLock::None, "the scan"},
    {8, 0, eLock::Dim, "the screws"},
    {10, 0, eLock::Block, "the safe opening"},
    {10, 1, eLock::Block, "a wrong dial entry"},
    {10, 2, eLock::Block, "the door opening"},
    {12, 0, eLock::Block, "the tile placed"},
    {12, 1, eLock::Block, "a tile swap"},
    {12, 2, eLock::Block, "the compartment opening"},
    {16, 0, eLock::Dim, "the intro"},
    {18, 0, eLock::None, "the machine's boot"},
    {20, 0, eLock::None, "the drip"},
    {21, 0, eLock::None, "the machine's doors"},
    {21, 1, eLock::None, "the base opening"},
    {22, 0, eLock::Block, "the snakes in the close-up"},
    {22, 1, eLock::Block, "the snakes from the room"},
    {23, 0, eLock::None, "a turn left"},
    {23, 1, eLock::None, "a turn right"},
    {24, 0, eLock::Block, "the mosaic's completion"},
    {26, 0, eLock::Dim, "the padlock"},
    {27, 0, eLock::Dim, "the cutscene"},
    {27, 1, eLock::None, "the chain without a clip"},
    {30, 0, eLock::Dim, "the fire"},
    {32, 0, eLock::None, "the planting"},
    {33, 0, eLock::None, "the knob's turn"},
    {37, 0, eLock::None, "the knocks"},
    {37, 1, eLock::Block, "the cabinet opening"},
    {43, 0, eLock::Dim, "the dive"},
    {48, 0, eLock::None, "the key"},
    {49, 0, eLock::None, "the card"},
    {49, 1, eLock::None, "the slot's blink"},
    {49, 2, eLock::None, "the code accepted"},
    {49, 3, eLock::None, "the code refused"},
    {50, 0, eLock::None, "the key"},
    {52, 0, eLock::None, "the strikes"},
    {53, 0, eLock::None, "the door's slam"},
    {53, 1, eLock::None, "the lights back"},
    {62, 0, eLock::Block, "the cover's slide"},
    {62, 1, eLock::Block, "the solve"},
    {66, 0, eLock::Block, "the cartridge's insertion"},
    {66, 1, eLock::None, "the power show"},
    {66, 2, eLock::Block, "a weight taken"},
    {66, 3, eLock::Block, "a weight lifted"},
    {66, 4, eLock::Block, "a weight dropped"},
    {66, 5, eLock::Block, "a weight returned"},
    {66, 6, eLock::None, "the solved end"},
    {66, 7, eLock::None, "the skipped end"},
    {66, 8, eLock::Block, "the way back"},
    // The end's clip is kept whole: a visit left in the quarter second
    // before it would lose the puzzle's end.
    {69, 0, eLock::Dim, "the solved end"},
    {69, 1, eLock::Dim, "the skipped end"},
    {71, 0, eLock::Dim, "the way back after the solve"},
    {72, 0, eLock::Block, "the solve's shake"},
    {92, 0, eLock::None, "the crank"},
    {93, 0, eLock::None, "the ladder's rise"},
};

eLock LockOf(const cSequenceRow& row) {
  if (!row.lockInput) return eLock::None;
  return row.dimPointer ? eLock::Dim : eLock::Block;
}

TEST_F(SceneTablesTest, EverySequenceBlocksOrDimsThePointerAsItsSceneSays) {
  std::map<std::pair<int, int>, const cLockCase*> expected;
  for (const cLockCase& c : kLocks) expected[{c.scene, c.row}] = &c;
  std::set<std::pair<int, int>> seen;
  for (const cMade& made : MakeAll()) {
    const cSceneValues& v = made.scene->GetValues();
    for (size_t k = 0; k < v.sequences.size(); ++k) {
      const std::pair<int, int> key(v.scene, int(k));
      const auto it = expected.find(key);
      if (it == expected.end()) {
        ADD_FAILURE() << made.name << " sequence " << k << " (first step " << v.sequences[k]->steps.front().event
                      << ") is not in the table";
        continue;
      }
      seen.insert(key);
      EXPECT_EQ(int(LockOf(*v.sequences[k])), int(it->second->lock)) << made.name << ": " << it->second->what;
    }
  }
  for (const cLockCase& c : kLocks)
    EXPECT_TRUE(seen.count({c.scene, c.row})) << "scene " << c.scene << " has no sequence " << c.row << ", " << c.what;
}

}  // namespace
