// The found-object flights: slot choice, the pop, the curved flight into
// the list entry (T = L / 3 + 0.5 s), the strike at landing, the fade and
// the arrival report, and what happens without the scene's manager.
#include "game/ui/cFoundEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/gui/cEmitter.h"
#include "tests/game/ui/HOTestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::HOFixture;

class FoundEffectsTest : public HOFixture {
 protected:
  // Entry 0's centre: the round's single object, or its first.
  const Vec2 kEntry0{-0.51f + 0.295f / 2, -0.452f - 0.02f};

  // n single objects, ids 1..n, and their list shown.
  void Round(int n, const Vec2& where = Vec2(0, 0)) {
    for (int i = 1; i <= n; ++i) AddObject(i, where, L"Object" + std::to_wstring(i), nullptr);
    DrawRound(n);
    ShowList();
    gui->ShowMenu(MENU_UI_PANEL);
    gui->ShowMenu(MENU_FOUND_EFFECTS);
  }
  // What the scene does on a click of a hidden object still to find.
  void Find(int id, int desc = 0) {
    manager.FoundObject(id);
    Post(EV_SET_HO_MANAGER, &manager);
    Post(EV_HO_OBJECT_FOUND, gui->GetMenu(kSceneMenu)->GetComponent(id), desc);
  }
  iGUIComponent* Copy(int k) { return Component(MENU_FOUND_EFFECTS, k); }
  iGUIComponent* Part(int k, int base) { return Component(MENU_FOUND_EFFECTS, base + FOUND_EFFECT_SLOT_STRIDE * k); }
  // Frames until the event is posted; the seconds that took (-1: not within the limit).
  double RunUntil(int id, double limit = 5.0) {
    const int before = CountPosted(id);
    for (double t = 0; t < limit; t += 1.0 / 60.0) {
      Frame();
      if (CountPosted(id) > before) return t + 1.0 / 60.0;
    }
    return -1;
  }
  bool PanelTakesInput() { return gui->GetMenu(MENU_UI_PANEL)->IsEnabled(); }
  int BusySlots() {
    int n = 0;
    for (int k = 0; k < FOUND_EFFECT_SLOTS; ++k) n += Copy(k)->IsVisible() ? 1 : 0;
    return n;
  }
};

TEST_F(FoundEffectsTest, LoadBuildsTenIdleSlots) {
  for (int k = 0; k < FOUND_EFFECT_SLOTS; ++k) {
    ASSERT_NE(Copy(k), nullptr);
    EXPECT_FALSE(Copy(k)->IsVisible());
    EXPECT_FLOAT_EQ(Copy(k)->GetSize()->x, 0.1f);
    EXPECT_NE(Part(k, CMP_FOUND_BURST_BASE)->AsEmitter(), nullptr);
    EXPECT_NE(Part(k, CMP_FOUND_TRAIL_BASE)->AsEmitter(), nullptr);
    EXPECT_FALSE(Part(k, CMP_FOUND_GLOW_BASE)->IsVisible());
  }
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 0);
}

TEST_F(FoundEffectsTest, TheFlightTimeGrowsWithTheDistance) {
  EXPECT_FLOAT_EQ(cFoundEffects::FlightTime(1.2f), 0.9f);
  EXPECT_NEAR(cFoundEffects::FlightTime(2.3f), 1.2667f, 1e-4f);
}

// From the find to the arrival report: the copy pops where the object was
// (0.2 s up, 0.2 s back), flies for T, lands on its entry and strikes it,
// pulses 0.45 s, fades 0.25 s; the panel takes no input meanwhile.
TEST_F(FoundEffectsTest, AFindFliesIntoItsEntryStrikesItAndReportsTheArrival) {
  struct Case {
    float distance;
    int turns;
  };
  for (const Case& c : {Case{1.2f, 1}, Case{2.3f, 2}}) {
    SCOPED_TRACE(c.distance);
    manager.Clear();
    gui->DeleteMenu(kSceneMenu);
    gui->CreateMenu(kSceneMenu);
    const Vec2 start(kEntry0.x, kEntry0.y + c.distance);
    Round(1, start);
    RunFor(1.1);  // the burst emitters' period has passed since Load
    Find(1);
    const int k = view.GetFoundEffects().GetLastFoundSlot();
    iGUIComponent* copy = Copy(k);
    ASSERT_TRUE(copy->IsVisible());
    EXPECT_EQ(copy->GetInputChannel(), 1);
    EXPECT_EQ(copy->GetGroup(), 1);
    EXPECT_NEAR(Centre(copy).y, start.y, 1e-4f);
    EXPECT_FALSE(PanelTakesInput());
    EXPECT_TRUE(gui->HasAlwaysInput(MENU_FOUND_EFFECTS));
    EXPECT_TRUE(gui->PassesInputThrough(MENU_FOUND_EFFECTS));
    EXPECT_EQ(Shown().back(), MENU_FOUND_EFFECTS);
    EXPECT_TRUE(Part(k, CMP_FOUND_GLOW_BASE)->IsVisible());
    EXPECT_EQ(Part(k, CMP_FOUND_BURST_BASE)->AsEmitter()->GetParticleCount(), 20);
    EXPECT_TRUE(view.GetFoundEffects().IsTrailRunning());

    const double t = cFoundEffects::FlightTime(c.distance);
    const double landed = RunUntil(EV_FOUND_FLIGHT_LANDED);
    EXPECT_NEAR(landed, 0.4 + t, 3.0 / 60.0);
    EXPECT_NEAR(Centre(copy).x, kEntry0.x, 1e-3f);
    EXPECT_NEAR(Centre(copy).y, kEntry0.y, 1e-3f);
    EXPECT_NEAR(copy->GetRotation(), float(c.turns) * 2.0f * std::numbers::pi_v<float>, 1e-3f);
    EXPECT_TRUE(WasPosted(EV_STRIKE_HO_ENTRY));
    EXPECT_TRUE(Stroke(0)->IsVisible());
    EXPECT_FLOAT_EQ(Entry(0)->GetEffectiveAlpha(), 0.35f);

    const double arrived = RunUntil(EV_HO_OBJECT_ARRIVED);
    EXPECT_NEAR(arrived, 0.45 + 0.25, 3.0 / 60.0);
    const PostedEvent& report = Posted().back().id == EV_HO_OBJECT_ARRIVED ? Posted().back() : Posted().front();
    auto* tween = static_cast<cGUITransform*>(report.data);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->GetComponent(), copy);
    EXPECT_FALSE(copy->IsVisible());
    EXPECT_FALSE(Part(k, CMP_FOUND_GLOW_BASE)->IsVisible());
    EXPECT_TRUE(PanelTakesInput());
    EXPECT_FALSE(view.GetFoundEffects().IsTrailRunning());
    Posted().clear();
  }
}

// Slots go from the top down, never the last one taken while another is idle.
TEST_F(FoundEffectsTest, EachFindTakesTheHighestIdleSlotButTheLastOneTaken) {
  Round(4);
  Find(1);
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 9);
  Find(2);
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 8);
  RunFor(3.0);
  ASSERT_EQ(BusySlots(), 0);
  Find(3);
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 9);
  RunFor(3.0);
  Find(4);
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 8);
}

// With nine flights running the tenth find has one candidate: it takes it
// and raises the flag that stops the scene taking finds; the next copy to
// fade lowers it. An eleventh find is logged and not animated.
TEST_F(FoundEffectsTest, TheLastFreeSlotRaisesTheFoundFlagAndAFullHouseIsLogged) {
  Round(11);
  for (int id = 1; id <= 9; ++id) Find(id);
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 1);
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_FOUND_EFFECT));
  Find(10);
  EXPECT_EQ(view.GetFoundEffects().GetLastFoundSlot(), 0);
  EXPECT_TRUE(gui->IsMenuShown(MENU_FLAG_FOUND_EFFECT));
  {
    LogCapture log;
    Find(11);
    EXPECT_TRUE(log.HasErrors());
  }
  EXPECT_EQ(BusySlots(), 10);
  ASSERT_GT(RunUntil(EV_FOUND_COPY_FADED), 0);
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_FOUND_EFFECT));
  EXPECT_FALSE(PanelTakesInput());  // flights still run
  RunFor(3.0);
  EXPECT_EQ(BusySlots(), 0);
  EXPECT_TRUE(PanelTakesInput());
}

// Drawn rotated or shifted (desc 1): the copy shows where the object was
// drawn, with its rotation.
TEST_F(FoundEffectsTest, ACopyOfARotatedObjectShowsWhereItWasDrawn) {
  Round(1, Vec2(0.2f, 0.1f));
  iGUIComponent* object = gui->GetMenu(kSceneMenu)->GetComponent(1);
  object->SetRotationAbout(0.5f, Vec2(0.0f, 0.0f));
  object->SetOffset(Vec2(0.02f, 0.01f), false);
  Vec2 drawn(0.22f, 0.11f);
  object->RotatePoint(&drawn.x, &drawn.y, false);
  Find(1, 1);
  iGUIComponent* copy = Copy(9);
  EXPECT_NEAR(Centre(copy).x, drawn.x, 1e-4f);
  EXPECT_NEAR(Centre(copy).y, drawn.y, 1e-4f);
  EXPECT_FLOAT_EQ(copy->GetRotation(), 0.5f);
  // Without the desc, the component's own centre.
  Posted().clear();
  RunFor(3.0);
  Find(1, 0);
  EXPECT_NEAR(Centre(Copy(8)).x, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(Copy(8)->GetRotation(), 0.0f);
}

// A scene start during the pop leaves the flight without a manager: logged,
// and the copy fades where it is, so that its slot and the panel come free.
TEST_F(FoundEffectsTest, AFlightWithoutTheScenesManagerFadesAndFreesItsSlot) {
  Round(2);
  Find(1);
  LogCapture log;
  ui.Activate();
  ASSERT_GT(RunUntil(EV_HO_OBJECT_ARRIVED), 0);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FALSE(WasPosted(EV_FOUND_FLIGHT_LANDED));
  EXPECT_EQ(BusySlots(), 0);
  EXPECT_TRUE(PanelTakesInput());
}

// A scene start during the flight: the landing posts no strike without a
// manager, and the copy still settles and fades.
TEST_F(FoundEffectsTest, ALandingWithoutTheScenesManagerStrikesNothing) {
  Round(2);
  Find(1);
  ASSERT_GT(RunUntil(EV_FOUND_FLIGHT_START), 0);
  ui.Activate();
  LogCapture log;
  ASSERT_GT(RunUntil(EV_FOUND_FLIGHT_LANDED), 0);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FALSE(WasPosted(EV_STRIKE_HO_ENTRY));
  ASSERT_GT(RunUntil(EV_HO_OBJECT_ARRIVED), 0);
  EXPECT_EQ(BusySlots(), 0);
  EXPECT_TRUE(PanelTakesInput());
}

// An object that no entry names (past the twelfth) has no target: logged,
// its copy fades where it popped and its arrival is still reported.
TEST_F(FoundEffectsTest, AnObjectWithoutAnEntryFadesWhereItPopped) {
  Round(13);
  LogCapture log;
  Find(13);
  ASSERT_GT(RunUntil(EV_HO_OBJECT_ARRIVED), 0);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_EQ(BusySlots(), 0);
}

TEST_F(FoundEffectsTest, AFindWithoutAComponentOrAStepOfAnotherComponentIsLogged) {
  Round(1);
  LogCapture log;
  Post(EV_HO_OBJECT_FOUND, nullptr, 0);
  EXPECT_EQ(BusySlots(), 0);
  Post(EV_FOUND_FLIGHT_LANDED, Entry(0)->GetTransform(), -1);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FALSE(WasPosted(EV_STRIKE_HO_ENTRY));
}

TEST_F(FoundEffectsTest, TrailsFollowTheCopiesOfTheFirstFiveSlotsOnly) {
  Round(6);
  for (int id = 1; id <= 6; ++id) Find(id);  // slots 9 to 4
  RunFor(0.1);
  EXPECT_GT(Part(4, CMP_FOUND_TRAIL_BASE)->AsEmitter()->GetParticleCount(), 0);
  EXPECT_EQ(Part(5, CMP_FOUND_TRAIL_BASE)->AsEmitter()->GetParticleCount(), 0);
}

}  // namespace
