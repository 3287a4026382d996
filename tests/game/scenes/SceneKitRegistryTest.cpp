// Every registered scene, checked through its tables: the registration
// itself, its doors, held-item slots and pick-ups behave as the kit
// promises, and no two scenes claim one event id. A new scene gets these
// checks by registering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/cClipShow.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/RegisteredScenes.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

std::set<int> IdsOf(std::initializer_list<std::pair<int, int>> ranges) {
  std::set<int> ids;
  for (auto [first, last] : ranges)
    for (int id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// Ids one numbering gives to several scenes on purpose: each such id must be
// cancelled by every scene that queues it. 120231 ends location
// 54's bottles and drops a drop in location 84; location 86 numbers its
// events and close-ups in a block that overlaps those of 84 and 88.
const std::set<int> kSharedOwnIds = IdsOf({{120231, 120232}, {120234, 120254}, {120256, 120256}});

// Ids the kit's helpers own for every scene: no scene's block may claim them.
const std::set<int> kKitIds = {EV_SHOW_ENDING_CAPTION, EV_HIDE_ENDING_CAPTION};

// Events of the shared lists that a scene's tables may name besides its own.
const std::set<int> kSharedEvents = {EV_TAKE_ITEM, EV_CLOSE_CLOSEUP};

constexpr int kCart = 990999;

void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }

int g_opened = -1;
void CatchOpen(int id, void* data, int) {
  if (id == EV_OPEN_CLOSEUP && data) g_opened = static_cast<cIntPair*>(data)->first;
}


bool InRanges(const cSceneValues& v, int id) {
  return std::any_of(v.ownIds.begin(), v.ownIds.end(), [id](const cIdRange& r) { return id >= r.first && id <= r.last; });
}

class SceneKitRegistryTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    cEventManager::GetInstance().AddListener(&Broadcast);
    cEventManager::GetInstance().AddListener(&CatchOpen);
    // Room for every map marker a scene may set or clear.
    for (int n = 0; n < 100; ++n) {
      cSceneState* record = profile->GetSceneState(n);
      record->map_lock = record->map_minigame = record->map_ho = record->map_puzzle = std::vector<int>(4, 1);
    }
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&Broadcast);
    cEventManager::GetInstance().RemoveListener(&CatchOpen);
    SceneFixture::TearDown();
  }
  void Enter(cSceneCartridge* scene) {
    cCartridgeManager::GetInstance().Add(scene, kCart);
    cCartridgeManager::GetInstance().Activate(kCart);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // A fresh profile record for the scene, as a new game finds it.
  void Fresh(const cSceneCartridge* scene) {
    profile->GetSceneState(scene->GetValues().scene)->bits = 0;
    profile->foundInvObjects.clear();
    profile->usedInvObjects.clear();
    Drop();
  }
  bool Bit(const cSceneCartridge* scene, int bit) {
    return TestBit(profile->GetSceneState(scene->GetValues().scene)->bits, bit);
  }
  void SetOwnBit(const cSceneCartridge* scene, int bit) {
    SetBit(&profile->GetSceneState(scene->GetValues().scene)->bits, bit, true);
  }
};

TEST_F(SceneKitRegistryTest, EveryRegistrationHasItsRowAndIsMadeOnce) {
  std::set<int> seen;
  for (const cCartridgeRegistration& r : scenes::Registered()) {
    EXPECT_NE(scenes::FindByCartridge(r.cartridgeId), nullptr) << r.name << " has no registry row";
    EXPECT_TRUE(seen.insert(r.cartridgeId).second) << r.name << " is registered twice";
  }
  EXPECT_FALSE(seen.empty());
}

TEST_F(SceneKitRegistryTest, NoTwoScenesClaimOneEventIdAndEveryTableStaysInItsBlock) {
  std::map<int, std::string> owner;
  for (cMade& made : MakeAll()) {
    if (!made.scene) continue;
    const cSceneValues& v = made.scene->GetValues();
    EXPECT_FALSE(v.ownIds.empty()) << made.name << " declares no block of its own ids";
    for (const cIdRange& range : v.ownIds) {
      ASSERT_LE(range.first, range.last) << made.name;
      for (int id = range.first; id <= range.last; ++id) {
        EXPECT_FALSE(kKitIds.count(id)) << made.name << " claims the kit's " << id;
        if (kSharedOwnIds.count(id)) continue;
        auto [it, fresh] = owner.emplace(id, made.name);
        EXPECT_TRUE(fresh) << id << " is claimed by " << it->second << " and " << made.name;
      }
    }
    auto own = [&](int id, const char* what) {
      EXPECT_TRUE(id < 0 || InRanges(v, id) || kSharedEvents.count(id)) << made.name << ": " << what << " " << id;
    };
    for (const cSequenceRow* sequence : v.sequences) {
      for (const cStep& step : sequence->steps) own(step.event, "sequence step");
      for (int id : sequence->sideEvents) own(id, "sequence event");
    }
    for (const cRadioRow& radio : v.radio) own(radio.event, "radio check");
    // An id kept from the blocks that leaving cancels must lie in them.
    for (int id : v.keepOnUnload) EXPECT_TRUE(v.cancelOwnIds && InRanges(v, id)) << made.name << ": kept " << id;
    for (const cBuildRow& row : v.rows) {
      if (const auto* door = std::get_if<cDoorRow>(&row)) {
        own(door->hover, "door hover");
        own(door->click, "door click");
      } else if (const auto* slot = std::get_if<cSlotRow>(&row)) {
        own(slot->click, "slot click");
      } else if (const auto* pickup = std::get_if<cPickupRow>(&row)) {
        own(pickup->click, "pick-up click");
      }
    }
  }
}

TEST_F(SceneKitRegistryTest, EveryScenesTablesBuildWithoutAMissingComponentOrAMenuMadeTwice) {
  for (cMade& made : MakeAll()) {
    if (!made.scene) continue;
    Fresh(made.scene);
    testsupport::LogCapture capture;
    Enter(made.scene);
    Leave();
    EXPECT_EQ(capture.Text().find("has no component"), std::string::npos) << made.name << "\n" << capture.Text();
    // A later row that goes on in a menu made earlier is an in-menu row.
    EXPECT_EQ(capture.Text().find("Menu made twice"), std::string::npos) << made.name << "\n" << capture.Text();
  }
}

// A picture a row names but the scene does not load draws as the null
// texture and takes no pixel hit: the mistake shows only on screen. A full
// path names a picture the main menu keeps loaded.
TEST_F(SceneKitRegistryTest, EveryPictureARowNamesIsAmongTheScenesPictures) {
  for (cMade& made : MakeAll()) {
    if (!made.scene) continue;
    Fresh(made.scene);
    Enter(made.scene);
    const std::vector<const wchar_t*> named = made.scene->GetRowPictures();
    Leave();
    // Found without regard to case, as the texture list finds them.
    const auto lower = [](std::wstring text) {
      std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
      return text;
    };
    std::set<std::wstring> loaded;
    for (const cScenePicture& p : made.scene->Pictures()) loaded.insert(lower(p.file));
    for (const wchar_t* picture : named)
      EXPECT_TRUE(loaded.count(lower(picture)) || std::wcsncmp(picture, L"data/", 5) == 0) << made.name << " does not load " << std::string(picture, picture + wcslen(picture));
  }
}

TEST_F(SceneKitRegistryTest, EveryDoorShowsUnderThePointerThenLeavesOrOpensItsCloseUp) {
  for (cMade& made : MakeAll()) {
    if (!made.scene) continue;
    cSceneCartridge* scene = made.scene;
    Fresh(scene);
    Enter(scene);
    const auto doors = scene->GetDoors();
    Leave();
    for (const auto& placed : doors) {
      const cDoorRow& door = *placed.row;
      const std::string what = made.name + " door " + std::to_string(door.id);
      for (bool exit : {false, true}) {
        if (exit && door.exitBit >= 0) SetOwnBit(scene, door.exitBit);
        if (!exit && door.exitBit < 0) continue;
        Enter(scene);
        // A door drawn only shut shows open by hiding its shut picture.
        const bool drawnOpen = door.pictures[0] >= 0;
        iGUIComponent* first = Component(placed.menu, drawnOpen ? door.pictures[0] : door.closed);
        if (!first) Leave();
        ASSERT_NE(first, nullptr) << what;
        const Vec2 spot = SpotOf(placed.menu, door.id);
        EXPECT_TRUE(Component(placed.menu, door.id)->HitTest(spot.x, spot.y)) << what << " takes no pointer";
        Posted().clear();
        cEventManager::GetInstance().PostEvent(door.hover);
        EXPECT_EQ(first->IsVisible(), drawnOpen) << what;
        if (door.cursor >= 0) {
          EXPECT_TRUE(WasPosted(door.cursor)) << what;
        }
        cEventManager::GetInstance().ClearFrameLog();
        scene->Update();
        if (!scene->HoldsDoorOpen(door)) {
          EXPECT_EQ(first->IsVisible(), !drawnOpen) << what << " stays open";
        }

        g_opened = -1;
        Posted().clear();
        Hold(-12345);  // any item: a close-up opener keeps it held
        cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
        cEventManager::GetInstance().PostEvent(door.click, Component(placed.menu, door.id), -1);
        Drop();
        if (exit) {
          EXPECT_TRUE(WasPosted(door.gotoEvent)) << what;
          EXPECT_TRUE(scene->IsLeaving()) << what;
        } else {
          EXPECT_EQ(g_opened, door.closeUp) << what;
          EXPECT_FALSE(WasPosted(door.gotoEvent)) << what;
          EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.05)) << what;
        }
        Leave();
      }
      Fresh(scene);
    }
  }
}

TEST_F(SceneKitRegistryTest, EverySlotAnswersNothingHeldTheWrongItemAndItsOwn) {
  for (cMade& made : MakeAll()) {
    if (!made.scene) continue;
    cSceneCartridge* scene = made.scene;
    Fresh(scene);
    Enter(scene);
    const auto slots = scene->GetSlots();
    Leave();
    for (const auto& placed : slots) {
      const cSlotRow& slot = *placed.row;
      const std::string what = made.name + " slot " + std::to_string(slot.id);
      Fresh(scene);
      Enter(scene);
      iGUIComponent* target = Component(placed.menu, slot.id);
      ASSERT_NE(target, nullptr) << what;
      EXPECT_EQ(target->GetInputChannel(), CHAN_HELD_ITEM) << what;
      const Vec2 spot = SpotOf(placed.menu, slot.id);
      EXPECT_TRUE(target->HitTest(spot.x, spot.y)) << what << " takes no pointer at its spot";
      const int used = slot.use == eItemUse::Use ? int(EV_USE_HELD_ITEM) : int(EV_HELD_ITEM_USED);
      // A slot of no item of its own only hands items back, or acts when
      // nothing is held.
      std::vector<cSlotItem> items(slot.items.begin(), slot.items.end());
      if (items.empty() && slot.item >= 0) items.push_back({slot.item, -1});
      Posted().clear();
      cEventManager::GetInstance().PostEvent(slot.click, target, -1);
      if (!slot.actEmpty) {  // an empty hand may act, with a text of the scene's or none
        EXPECT_EQ(WasPosted(EV_SHOW_MESSAGE), slot.hint != nullptr) << what;
      }
      int wrong = 1;
      for (const cSlotItem& item : items) wrong = std::max(wrong, item.item + 1);
      for (int item : slot.returnItems) wrong = std::max(wrong, item + 1);
      Hold(std::max(wrong, slot.returnItem + 1));
      Posted().clear();
      cEventManager::GetInstance().PostEvent(slot.click, target, -1);
      EXPECT_FALSE(WasPosted(used)) << what;
      for (int item : slot.returnItems) {
        Hold(item);
        Posted().clear();
        cEventManager::GetInstance().PostEvent(slot.click, target, -1);
        EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM)) << what << " item " << item;
        EXPECT_FALSE(WasPosted(used)) << what << " item " << item;
      }
      if (slot.bit >= 0) {
        EXPECT_FALSE(Bit(scene, slot.bit)) << what;
      }
      // Each of its items in turn; the target closes with the last. A target
      // its scene keeps shut on entry (a machine that must start first) stays so.
      const bool openOnEntry = target->IsEnabled();
      for (size_t k = 0; k < items.size(); ++k) {
        Hold(items[k].item);
        Posted().clear();
        cEventManager::GetInstance().PostEvent(slot.click, target, -1);
        Drop();
        if (slot.use != eItemUse::Keep) {  // else the scene reports the use when the item is spent
          EXPECT_TRUE(WasPosted(used)) << what << " item " << items[k].item;
        }
        // A scene may shut its slot while an item runs in and open it again
        // for the next (a projector's two slides): only the last must close it.
        if (!openOnEntry || (!slot.keepEnabled && k + 1 == items.size())) {
          EXPECT_FALSE(target->IsEnabled()) << what;
        }
        if (items[k].bit >= 0) {
          EXPECT_TRUE(Bit(scene, items[k].bit)) << what;
        }
      }
      if (slot.bit >= 0) {
        EXPECT_TRUE(Bit(scene, slot.bit)) << what;
      }
      if (slot.mapLock >= 0) {
        EXPECT_EQ(profile->GetSceneState(scene->GetValues().scene)->map_lock[size_t(slot.mapLock)], 0) << what;
      }
      Leave();
      // The next visit shows the slot used.
      Enter(scene);
      EXPECT_EQ(Component(placed.menu, slot.id)->IsEnabled(), slot.keepEnabled) << what;
      Leave();
    }
  }
}

TEST_F(SceneKitRegistryTest, EveryPickupHandsItsItemToTheInterface) {
  for (cMade& made : MakeAll()) {
    if (!made.scene) continue;
    cSceneCartridge* scene = made.scene;
    Fresh(scene);
    Enter(scene);
    const auto pickups = scene->GetPickups();
    for (const auto& placed : pickups) {
      const cPickupRow& pickup = *placed.row;
      const std::string what = made.name + " item " + std::to_string(pickup.item);
      iGUIComponent* item = Component(placed.menu, pickup.item);
      ASSERT_NE(item, nullptr) << what;
      EXPECT_EQ(item->GetState().clickEvent, pickup.click) << what;
      EXPECT_EQ(item->GetState().hoverEvent, EV_CURSOR_HAND) << what;
      if (HasHitRect(pickup.hit))
        EXPECT_TRUE(item->IsClipOn() && !item->IsPixelHitTest()) << what;  // an item hit in its rectangle
      else if (!pickup.polygon.empty())
        EXPECT_TRUE(item->HasHitPolygon() && !item->IsPixelHitTest()) << what;  // or in its outline
      else  // else where it is opaque, or anywhere in its picture
        EXPECT_EQ(item->IsPixelHitTest(), pickup.pixelHit) << what;
      if (pickup.click == EV_TAKE_ITEM) continue;  // the component posts it itself
      Posted().clear();
      cEventManager::GetInstance().PostEvent(pickup.click, item, 3);
      ASSERT_TRUE(WasPosted(EV_TAKE_ITEM)) << what;
      EXPECT_EQ(Last(EV_TAKE_ITEM)->data, item) << what;
      EXPECT_EQ(Last(EV_TAKE_ITEM)->desc, 3) << what;
      if (pickup.takenBit >= 0) {
        EXPECT_TRUE(Bit(scene, pickup.takenBit)) << what;
      }
    }
    Leave();
  }
}

}  // namespace
