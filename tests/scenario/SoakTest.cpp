// The soak: every registered scene, entered by its go-to event, takes a few
// thousand ticks of random clicks, drags and items held over it (the items
// its targets take, put into the bar), from a seeded generator whose seed is
// printed so that a failure can be played again:
//   GAME_SOAK_SEED=<seed> GAME_SOAK_SCENES=<n,n,...> GAME_SOAK_TICKS=<ticks>
// After each scene's soak the scene must settle: its input unlocked and a
// way on still answering (a door, the back strip or the skip button). No
// error line beyond those of SoakKnownErrors.txt may be logged, and the
// heap must stay flat over a group: back in its first scene the program
// holds what it held there before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/render/cResourceManager.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendIds.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cMapTable.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/ui/UIIds.h"
#include "game/ui/UINavigation.h"
#include "platform/system/Files.h"
#include "tests/scenario/ScenarioHelpers.h"
#include "tools/driver/cTestDriver.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of the bytes the program holds (its
// allocator does not feed mallinfo).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#if defined(KIT_DATA_DIR) && defined(SOAK_DIR)

namespace {

using namespace scenario;

constexpr int kGroups = 4;             // programs, each soaking a share of the scenes
constexpr int kDefaultTicks = 2000;    // per scene
constexpr int kEnterTicks = 10 * kSecond;
constexpr int kSettleTicks = 30 * kSecond;  // for the scene's sequences to end after the soak
// Heap growth allowed over a group's soak, measured back in its first
// scene (the last scene's own pictures and sounds are given back by then).
// Measured with 2,000 ticks a scene: about 4.6 MB in the first two groups
// (what the random input left in the profile and the caches); a scene that
// keeps what it loaded goes past the bound within a group.
constexpr double kFlatMegabytes = 24.0;
constexpr int kScreenWidth = 1024, kSceneHeight = 560;  // the picture above the interface's panel
constexpr int kFirstBarSlot = 10, kBarSlots = 8;         // of MENU_UI_PANEL
constexpr int kSkipButton = 26;                          // of MENU_UI_PANEL

double HeapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
  return double(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

// What the program holds after a scene, for a growth to be traced to its
// kind: the heap, the resources (textures, fonts, videos), the menus, the
// tween controllers and the loaded sounds.
std::string Census() {
  std::ostringstream line;
  line.precision(4);
  cGUIManager* gui = cGUIManager::GetInstance();
  line << "heap " << HeapMegabytes() << " MB, resources " << cResourceManager::GetInstance()->GetCount()
       << ", menus " << (gui ? gui->GetMenuCount() : -1) << ", tweens " << (gui ? gui->GetTransformCount() : -1)
       << ", sounds " << cSoundEngine::GetInstance().GetLoadedCount();
  return line.str();
}

long EnvNumber(const char* name, long otherwise) {
  const char* told = std::getenv(name);
  return told != nullptr && *told != '\0' ? std::strtol(told, nullptr, 10) : otherwise;
}

// The scenes to soak: every registered one, or those GAME_SOAK_SCENES names.
std::vector<cSceneRow> SoakScenes() {
  std::set<int> only;
  if (const char* told = std::getenv("GAME_SOAK_SCENES")) {
    std::istringstream list(told);
    for (std::string n; std::getline(list, n, ',');)
      if (!n.empty()) only.insert(std::atoi(n.c_str()));
  }
  std::vector<cSceneRow> rows;
  for (const cCartridgeRegistration& registration : scenes::Registered()) {
    const cSceneRow* row = scenes::FindByCartridge(registration.cartridgeId);
    if (row != nullptr && row->scene >= 0 && (only.empty() || only.count(row->scene))) rows.push_back(*row);
  }
  return rows;
}

// "<source>:<line>" of every error line the data kit is known to cause.
std::set<std::string> KnownErrors() {
  std::set<std::string> known;
  std::ifstream in(std::filesystem::path(SOAK_DIR) / "SoakKnownErrors.txt");
  for (std::string line; std::getline(in, line);) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    if (std::string entry; words >> entry) known.insert(entry);
  }
  return known;
}

// The error lines of the log not known to come from the kit, each with the
// line after it (the data file it names, or the frame's events); `seen`
// counts the known ones, so that an entry that no longer happens shows.
std::vector<std::string> UnknownErrors(const std::string& log, const std::set<std::string>& known,
                                       std::map<std::string, int>* seen = nullptr) {
  static constexpr std::string_view kError = "--->Error in file: ";
  std::vector<std::string> lines, unknown;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t at = lines[i].find(kError);
    if (at == std::string::npos) continue;
    std::string where = lines[i].substr(at + kError.size());
    if (const size_t on = where.find(", on line:"); on != std::string::npos)
      where = where.substr(0, on) + ":" + where.substr(on + 10);
    while (!where.empty() && (where.back() == '\r' || where.back() == ' ')) where.pop_back();
    if (known.count(where)) {
      if (seen) ++(*seen)[where];
      continue;
    }
    for (size_t next = i + 1; next < std::min(lines.size(), i + 4); ++next) where += "\n    " + lines[next];
    unknown.push_back(where);
  }
  return unknown;
}

const cSceneCartridge* SceneOf(const cSceneRow& row) {
  return dynamic_cast<const cSceneCartridge*>(cCartridgeManager::GetInstance().Find(row.cartridgeId));
}

bool Usable(iGUIComponent* c) { return c != nullptr && c->IsEnabled(); }

// A click still leads on: a door of the scene, the back strip or the skip
// button answers.
bool LeadsOn(const cSceneCartridge& scene) {
  for (const auto& door : scene.GetDoors())
    if (Usable(Component(door.menu, door.row->id))) return true;
  iGUIComponent* back = Component(MENU_UI_PANEL, uinav::kBackZone);
  iGUIComponent* skip = Component(MENU_UI_PANEL, kSkipButton);
  return (Usable(back) && back->IsVisible()) || (Usable(skip) && skip->IsVisible());
}

class Soak : public ::testing::TestWithParam<int> {
 protected:
  // The map table is read once a process, at its first use: a test before
  // this one may have read it without the kit, so it is read again here as
  // the program reads it at its start.
  void SetUp() override {
    plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring());
    cMapTable::GetInstance().Load(L"data/scripts/map.xml");
  }
  void TearDown() override { plat::SetDataRoot(L""); }

  uint32_t dice = 1;
  int Roll(int range) {
    dice = dice * 1103515245u + 12345u;
    return int((dice >> 8) % uint32_t(range));
  }

  // The items the scene's targets take, in the bar.
  static void GiveTakenItems(const cSceneCartridge& scene, cPlayerProfile& profile) {
    cInventoryObjectManager& objects = cInventoryObjectManager::GetInstance();
    for (const auto& slot : scene.GetSlots()) {
      std::vector<int> ids{slot.row->item};
      for (const cSlotItem& item : slot.row->items) ids.push_back(item.item);
      for (int id : ids) {
        if (id < 0 || objects.FindById(id) == nullptr) continue;
        bool held = false;
        for (cInventoryObject* o : profile.barItems) held = held || (o && o->GetId() == id);
        if (!held) profile.AddInventoryItem(objects.FindById(id), true);
      }
    }
  }

  // One random move of a player: a click, a drag, or an item taken from
  // the bar and let go over the scene.
  void Move(cTestDriver& driver) {
    const int kind = Roll(10);
    const int x = Roll(kScreenWidth), y = Roll(kSceneHeight);
    if (kind < 6) {
      driver.Click(x, y);
    } else if (kind < 8) {
      driver.MoveTo(x, y);
      driver.PressLeft();
      const int ticks = 5 + Roll(40), tx = Roll(kScreenWidth), ty = Roll(kSceneHeight);
      for (int t = 1; t <= ticks; ++t) {
        driver.MoveTo(x + (tx - x) * t / ticks, y + (ty - y) * t / ticks);
        driver.RunTicks(1);
      }
      driver.ReleaseLeft();
    } else {
      iGUIComponent* slot = Component(MENU_UI_PANEL, kFirstBarSlot + Roll(kBarSlots));
      if (slot != nullptr) {
        Vec2 centre, pixel;
        slot->GetCenter(&centre);
        WorldToWindowPixel(&centre, &pixel);
        driver.MoveTo(int(pixel.x), int(pixel.y));
        driver.RunTicks(20);  // the panel comes up under the pointer
        driver.Click(int(pixel.x), int(pixel.y));
        driver.RunTicks(2);
      }
      driver.Click(x, y);
    }
    driver.RunTicks(2 + Roll(30));
  }
};

TEST_P(Soak, EveryScenePlaysOnAfterRandomInput) {
  // Scenes named for a replay are soaked in one program, in their order.
  const std::vector<cSceneRow> all = SoakScenes();
  const bool replay = std::getenv("GAME_SOAK_SCENES") != nullptr;
  std::vector<cSceneRow> rows;
  for (size_t i = 0; i < all.size(); ++i)
    if ((replay ? 0 : int(i * kGroups / all.size())) == GetParam()) rows.push_back(all[i]);
  if (rows.empty()) GTEST_SKIP() << "no scene in this group";
  const long ticks = EnvNumber("GAME_SOAK_TICKS", kDefaultTicks);
  const uint32_t seed = uint32_t(EnvNumber("GAME_SOAK_SEED", 20261214));

  cTestDriver driver;
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver) && Shown(MENU_MAIN_SCREEN); }, 40 * kSecond));
  ASSERT_TRUE(driver.CreateProfile(L"Soak"));
  cPlayerProfile& profile = *driver.CurrentProfile();
  profile.gameDifficulty = 2;
  SetBit(&profile.GetSceneState(0)->bits, kIntroSeenBit, true);
  ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 10));
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(rows.empty() ? 0 : scenes::FindByScene(0)->cartridgeId); },
                              10 * kSecond));

  double heapFirst = -1.0;
  const std::set<std::string> known = KnownErrors();
  size_t reported = 0;  // unknown error lines told so far
  std::string played;  // the scenes of this program so far: a replay plays them all
  for (const cSceneRow& row : rows) {
    dice = seed ^ uint32_t(row.scene * 7919);
    played += (played.empty() ? "" : ",") + std::to_string(row.scene);
    std::cout << "soak: scene " << row.scene << ", replay: GAME_SOAK_SEED=" << seed << " GAME_SOAK_SCENES=" << played
              << " GAME_SOAK_TICKS=" << ticks << std::endl;
    cEventManager::GetInstance().PostEvent(row.gotoEvent);
    if (!driver.RunUntil([&] { return driver.IsCartridgeActive(row.cartridgeId); }, kEnterTicks)) {
      std::cout << "soak: scene " << row.scene << " sent the player on at once" << std::endl;
      continue;
    }
    driver.RunTicks(kSecond);
    if (const cSceneCartridge* scene = SceneOf(row)) GiveTakenItems(*scene, *driver.CurrentProfile());
    for (long start = driver.Ticks(); driver.IsRunning() && driver.Ticks() - start < ticks;) {
      if (!driver.IsCartridgeActive(row.cartridgeId)) {  // a door led out: back in, as the map would
        cEventManager::GetInstance().PostEvent(row.gotoEvent);
        driver.RunUntil([&] { return driver.IsCartridgeActive(row.cartridgeId); }, kEnterTicks);
      }
      Move(driver);
    }
    ASSERT_TRUE(driver.IsRunning()) << "the program ended in scene " << row.scene;
    // Nothing held any more: the pointer rests, the item goes back.
    driver.MoveTo(kScreenWidth / 2, kSceneHeight / 2);
    driver.PressRight();
    driver.ReleaseRight();
    const bool settled = driver.RunUntil(
        [&] {
          const cSceneCartridge* scene = SceneOf(row);
          return !driver.IsCartridgeActive(row.cartridgeId) || (scene != nullptr && !scene->IsInputLocked());
        },
        kSettleTicks);
    EXPECT_TRUE(settled) << "scene " << row.scene << " kept its input locked after the soak (seed " << seed << ")";
    if (const cSceneCartridge* scene = SceneOf(row); scene != nullptr && driver.IsCartridgeActive(row.cartridgeId)) {
      EXPECT_TRUE(LeadsOn(*scene)) << "no click leads on from scene " << row.scene << " (seed " << seed << ")";
    }
    // Error lines are told with the scene that caused them.
    const std::vector<std::string> errors = UnknownErrors(driver.Log(), known);
    for (size_t i = reported; i < errors.size(); ++i)
      ADD_FAILURE() << "error line in scene " << row.scene << ": " << errors[i] << " (seed " << seed << ")";
    reported = errors.size();
    if (heapFirst < 0.0) heapFirst = HeapMegabytes();
    std::cout << "soak: after scene " << row.scene << ": " << Census() << std::endl;
  }
  // The heap is measured where it was first measured: back in the group's
  // first scene, so that what the last scene holds while it runs does not
  // count as growth.
  cEventManager::GetInstance().PostEvent(rows.front().gotoEvent);
  driver.RunUntil([&] { return driver.IsCartridgeActive(rows.front().cartridgeId); }, kEnterTicks);
  driver.RunTicks(kSecond);
  std::cout << "soak: back in scene " << rows.front().scene << ": " << Census() << std::endl;
  const double growth = HeapMegabytes() - heapFirst;
  std::cout << "soak: group " << GetParam() << ", heap " << heapFirst << " MB after the first scene, growth "
            << growth << " MB on coming back to it" << std::endl;
  EXPECT_LT(growth, kFlatMegabytes) << "the heap grew from scene " << rows.front().scene << " over scene "
                                    << rows.back().scene << " and back";
  driver.Close();
  std::map<std::string, int> seen;
  const std::vector<std::string> errors = UnknownErrors(driver.Log(), known, &seen);
  for (size_t i = reported; i < errors.size(); ++i)
    ADD_FAILURE() << "error line on leaving: " << errors[i] << " (seed " << seed << ")";
  for (const std::string& entry : known)
    std::cout << "soak: group " << GetParam() << ", known error " << entry << ": " << seen[entry] << " times" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Soak, ::testing::Range(0, kGroups));

}  // namespace

#endif
