// The hidden-object list in the bottom panel: layout, found marks, set
// counts, the staggered reveal, hiding and resetting, and requests without
// a manager.
#include "game/ui/cHOList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/state/SharedIds.h"
#include "tests/game/ui/HOTestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::HOFixture;

class HOListTest : public HOFixture {
 protected:
  // n single objects "Object<i>", ids 1..n, in a round of all of them.
  void SingleRound(int n) {
    for (int i = 1; i <= n; ++i)
      AddObject(i, Vec2(0.05f * float(i), 0.1f), L"Object" + std::to_wstring(i), nullptr);
    DrawRound(n);
  }
  // A set "Key" of three windows (master 20, copies 21 and 22) and a single object 1.
  void SetRound() {
    AddObject(1, Vec2(0.1f, 0.1f), L"Lamp", L"Lamp");
    AddObject(20, Vec2(0.2f, 0.1f), L"Key", L"Key");
    AddObject(21, Vec2(0.3f, 0.1f), L"Key", L"Key");
    AddObject(22, Vec2(0.4f, 0.1f), L"Key", L"Key");
    DrawRound(2);
  }
  // The landing of a find, as the flight posts it.
  void Strike(int id) {
    manager.FoundObject(id);
    cHOPanelDesc strike;
    strike.manager = &manager;
    strike.foundObject = manager.FindObject(id);
    Post(EV_STRIKE_HO_ENTRY, &strike);
  }
  static bool Near(const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

  cTextTable counts;  // stands for the scene's own table
};

TEST_F(HOListTest, LoadBuildsTheEntriesInAGridOfFourColumnsAndThreeRowsHiddenAndDisabled) {
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    cText* entry = Entry(i);
    const Vec2 expected(-0.51f + 0.26f * float(i % 4), -0.452f - 0.04f * float(i / 4));
    EXPECT_TRUE(Near(*entry->GetPosition(), expected)) << i;
    EXPECT_FALSE(entry->IsVisible());
    EXPECT_FALSE(entry->IsEnabled());
    EXPECT_EQ(entry->GetState().clickEvent, EV_HO_ENTRY_CLICKED);
    EXPECT_EQ(entry->GetState().heldEvent, EV_HO_ENTRY_HELD);
    EXPECT_EQ(entry->GetState().hoverEvent, EV_HO_ENTRY_HOVER);
    EXPECT_FALSE(Stroke(i)->IsVisible());
    EXPECT_EQ(Stroke(i)->GetGroup(), SPRITE_GROUP_CROSSOUT);
    EXPECT_TRUE(Stroke(i)->IsVertical());
  }
  EXPECT_FALSE(Component(MENU_UI_PANEL, CMP_HO_ENTRY_FADE)->IsVisible());
}

TEST_F(HOListTest, ARoundOfFiveFillsTheTopRowAndTheFirstColumnOfTheMiddleRow) {
  SingleRound(5);
  ShowList();
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) EXPECT_EQ(Entry(i)->IsVisible(), i < 5) << i;
  for (int id = 1; id <= 5; ++id) {
    const int i = EntryOf(id);
    ASSERT_GE(i, 0);
    EXPECT_EQ(Text(Entry(i)), L"Object" + std::to_wstring(id));
    EXPECT_EQ(Entry(i)->GetFont(), cFont::Find(kFontEntry));
    EXPECT_FLOAT_EQ(Entry(i)->GetEffectiveAlpha(), 1.0f);
    EXPECT_EQ(view.GetHOList().GetEntryObject(i), manager.FindObject(id));
    EXPECT_FALSE(Stroke(i)->IsVisible());
  }
}

TEST_F(HOListTest, MoreThanTwelveObjectsAreLoggedAndTheFirstTwelveListed) {
  SingleRound(14);
  LogCapture log;
  ShowList();
  EXPECT_TRUE(log.HasErrors());
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) EXPECT_TRUE(Entry(i)->IsVisible()) << i;
  EXPECT_EQ(manager.GetOriginalCount(), 14);
}

TEST_F(HOListTest, ARestoredRoundShowsItsFindsDimmedWithTheWholeStrokeAndANewFindStrikesOverAQuarterSecond) {
  SingleRound(4);
  manager.FoundObject(2);
  manager.FoundObject(3);
  ShowList();
  for (int id = 1; id <= 4; ++id) {
    const int i = EntryOf(id);
    const bool found = id == 2 || id == 3;
    EXPECT_FLOAT_EQ(Entry(i)->GetEffectiveAlpha(), found ? 0.35f : 1.0f) << id;
    EXPECT_EQ(Stroke(i)->IsVisible(), found) << id;
    if (found) {
      EXPECT_TRUE(Near(Centre(Stroke(i)), Centre(Entry(i))));
      EXPECT_FLOAT_EQ(Stroke(i)->GetDuration(), 0.0f);  // the last frame at once
    }
  }
  Strike(4);
  const int i = EntryOf(4);
  EXPECT_TRUE(Stroke(i)->IsVisible());
  EXPECT_FLOAT_EQ(Stroke(i)->GetDuration(), 0.25f);
  EXPECT_FLOAT_EQ(Stroke(i)->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(Entry(i)->GetEffectiveAlpha(), 0.35f);
  EXPECT_FALSE(Stroke(EntryOf(1))->IsVisible());
}

TEST_F(HOListTest, ASetCountsDownWithACrossFadeAndIsStruckAtItsLastObject) {
  counts.Add(L"Keys: 3", L"Key(3)");
  counts.Add(L"Keys: 2", L"Key(2)");
  counts.Add(L"Keys: 1", L"Key(1)");
  SetRound();
  ShowList();
  const int i = EntryOf(20);
  ASSERT_GE(i, 0);
  cText* entry = Entry(i);
  cText* fade = Component(MENU_UI_PANEL, CMP_HO_ENTRY_FADE)->AsText();
  EXPECT_EQ(Text(entry), L"Keys: 3");
  EXPECT_FALSE(fade->IsVisible());

  struct Step {
    int found;
    const wchar_t* text;  // the entry's text after the landing
    const wchar_t* faded; // the cross-fade text, null: none
    bool struck;
  };
  const Step steps[] = {{20, L"Keys: 2", L"Keys: 3", false}, {21, L"Keys: 1", L"Keys: 2", false}, {22, L"Keys: 1", nullptr, true}};
  for (const Step& s : steps) {
    fade->SetVisible(false);
    Strike(s.found);
    EXPECT_EQ(Text(entry), s.text) << s.found;
    EXPECT_EQ(fade->IsVisible(), s.faded != nullptr) << s.found;
    if (s.faded != nullptr) {
      EXPECT_EQ(Text(fade), s.faded);
      EXPECT_TRUE(Near(Centre(fade), Centre(entry)));
      // 0.5 s out on the old text, 0.5 s in on the entry.
      RunFor(0.25);
      EXPECT_NEAR(fade->GetAlpha(), 0.5f, 0.05f);
      EXPECT_NEAR(entry->GetAlpha(), 0.5f, 0.05f);
      RunFor(0.3);
      EXPECT_FLOAT_EQ(entry->GetAlpha(), 1.0f);
    }
    EXPECT_EQ(Stroke(i)->IsVisible(), s.struck) << s.found;
    EXPECT_FLOAT_EQ(entry->GetEffectiveAlpha(), s.struck ? 0.35f : 1.0f);
  }
  // The last landing changed no text: the entry still names the last object.
  EXPECT_EQ(view.GetHOList().GetEntryObject(i), manager.FindObject(22));
}

// A count whose key no table has leaves the set's entry as it was: its
// text stays and nothing cross-fades.
TEST_F(HOListTest, WithoutATableTextForTheNextCountASetEntryKeepsItsTextWithoutACrossFade) {
  counts.Add(L"Keys: 3", L"Key(3)");
  SetRound();
  ShowList();
  const int i = EntryOf(20);
  ASSERT_GE(i, 0);
  EXPECT_EQ(Text(Entry(i)), L"Keys: 3");
  Strike(20);
  EXPECT_EQ(Text(Entry(i)), L"Keys: 3");
  EXPECT_FALSE(Component(MENU_UI_PANEL, CMP_HO_ENTRY_FADE)->IsVisible());
  EXPECT_FLOAT_EQ(Entry(i)->GetAlpha(), 1.0f);
}

// Without any count text the entry keeps the text it had, but the set is
// still the entry's object: the flights land on it and the hint pick can
// choose it.
TEST_F(HOListTest, WithoutAnyCountTextsASetEntryKeepsItsTextAndIsStillTargeted) {
  SetRound();
  ShowList();
  const int i = EntryOf(20);
  ASSERT_GE(i, 0);
  EXPECT_EQ(Text(Entry(i)), L"Item1");  // as built
  EXPECT_EQ(view.GetHOList().GetEntryObject(i), manager.FindObject(20));
}

TEST_F(HOListTest, AHideRequestWithoutFadeHidesEntriesAndStrokesAtOnce) {
  SingleRound(4);
  manager.FoundObject(1);
  ShowList();
  ASSERT_TRUE(Stroke(EntryOf(1))->IsVisible());
  ShowList(0, 0, 0, false);
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    EXPECT_FALSE(Entry(i)->IsVisible()) << i;
    EXPECT_FALSE(Stroke(i)->IsVisible()) << i;
  }
}

TEST_F(HOListTest, AHideRequestWithAFadeFadesEverythingOutAndAsksForTheHide) {
  SingleRound(2);
  ShowList();
  ShowList(0.5f, 0, 0, false);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Entry(0)->GetAlpha(), 0.0f);
  bool asked = false;
  for (const PostedEvent& e : Posted())
    asked |= e.id == EV_HIDE_FADED_COMPONENT && static_cast<cGUITransform*>(e.data)->GetComponent() == Entry(0);
  EXPECT_TRUE(asked);
}

// Entry i (and its stroke, if found) shows at alpha 0 and appears
// (i + 1) x step + delay seconds later.
TEST_F(HOListTest, TheStaggeredRevealShowsEachEntryAfterItsTurn) {
  SingleRound(3);
  manager.FoundObject(manager.GetOriginalActive(1)->GetId());
  ShowList(0, 0.2f, 0.1f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Entry(i)->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(Stroke(1)->GetAlpha(), 0.0f);
  RunFor(0.35);  // entry 0 due at 0.3
  EXPECT_FLOAT_EQ(Entry(0)->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(Entry(1)->GetAlpha(), 0.0f);
  RunFor(0.2);  // entry 1 and its stroke at 0.5
  EXPECT_FLOAT_EQ(Entry(1)->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(Stroke(1)->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(Entry(2)->GetAlpha(), 0.0f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(Entry(2)->GetAlpha(), 1.0f);
}

TEST_F(HOListTest, WithAFadeTimeTheRevealIsAFadeAndTheStrokeWaitsForItsEntry) {
  SingleRound(2);
  manager.FoundObject(manager.GetOriginalActive(0)->GetId());
  ShowList(0.4f, 0.2f);
  EXPECT_FLOAT_EQ(Stroke(0)->GetEffectiveAlpha(), 0.0f);
  EXPECT_EQ(Stroke(0)->GetState().alphaFactors.size(), 1u);  // held by its entry
  RunFor(0.22);  // entry 0's reveal fires: its stroke is free, both fade in
  EXPECT_TRUE(Stroke(0)->GetState().alphaFactors.empty());
  EXPECT_GT(Entry(0)->GetAlpha(), 0.0f);
  EXPECT_LT(Entry(0)->GetAlpha(), 0.5f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Entry(0)->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(Stroke(0)->GetAlpha(), 1.0f);
}

TEST_F(HOListTest, RevealingTheLastEntryFreesTheLastStroke) {
  Stroke(11)->PushAlphaModifier(0.0f);
  Post(EV_REVEAL_HO_ENTRY, nullptr, CMP_HO_ENTRY_BASE + 11);
  EXPECT_TRUE(Stroke(11)->GetState().alphaFactors.empty());
  EXPECT_FLOAT_EQ(Entry(11)->GetAlpha(), 1.0f);
}

TEST_F(HOListTest, ResetHidesTheListAndClearsTheStrokesHolds) {
  SingleRound(3);
  manager.FoundObject(manager.GetOriginalActive(0)->GetId());
  ShowList();
  Stroke(0)->PushAlphaModifier(0.0f);
  Post(EV_SCENES_UNLOADED);
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) {
    EXPECT_FALSE(Entry(i)->IsVisible());
    EXPECT_FALSE(Stroke(i)->IsVisible());
    EXPECT_TRUE(Stroke(i)->GetState().alphaFactors.empty());
  }
}

// Requests without a record, without a manager or without the found
// object are logged and change nothing.
TEST_F(HOListTest, ListRequestsWithoutAManagerAreLoggedAndChangeNothing) {
  SingleRound(3);
  ShowList();
  cHOPanelDesc empty;
  empty.showList = true;
  cHOPanelDesc noObject;
  noObject.manager = &manager;
  struct Case {
    int id;
    void* data;
  };
  const Case cases[] = {{EV_SHOW_HO_LIST, nullptr},    {EV_SHOW_HO_LIST, &empty},     {EV_REFRESH_HO_SETS, nullptr},
                        {EV_REFRESH_HO_SETS, &empty}, {EV_STRIKE_HO_ENTRY, nullptr}, {EV_STRIKE_HO_ENTRY, &empty},
                        {EV_STRIKE_HO_ENTRY, &noObject}};
  for (const Case& c : cases) {
    LogCapture log;
    Post(c.id, c.data, 0);
    EXPECT_TRUE(log.HasErrors()) << c.id;
    EXPECT_TRUE(Entry(0)->IsVisible()) << c.id;
    EXPECT_EQ(EntryOf(manager.GetOriginalActive(0)->GetId()), 0);
  }
  // A null manager is logged under its fixed line and stored all the same.
  {
    LogCapture log;
    Post(EV_SET_HO_MANAGER, nullptr);
    EXPECT_NE(log.Text().find("--->Error in file: cUICartridge, on line:6893\r\n"), std::string::npos) << log.Text();
  }
  EXPECT_EQ(view.GetHOList().GetManager(), nullptr);
}

TEST_F(HOListTest, EverySceneStartForgetsTheManagerButKeepsTheList) {
  SingleRound(2);
  ShowList();
  EXPECT_EQ(view.GetHOList().GetManager(), &manager);
  ui.Activate();
  EXPECT_EQ(view.GetHOList().GetManager(), nullptr);
  EXPECT_TRUE(Entry(0)->IsVisible());
}

}  // namespace
