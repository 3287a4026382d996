// The journal: new entries with their arrival and the unread marker, the
// page pairs and what a page shows, turning pages to and from the
// recordings tab, the picture view and closing beside the book.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIJournalIds.h"
#include "game/ui/UIMapIds.h"
#include "game/ui/UITopBarIds.h"
#include "tests/game/ui/UIStoryFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIStoryFixture;

// Drives the journal through events and reads the result back from the profile, the components of
// MENU_JOURNAL and the list of posted events. An event changes the profile's entry list and stored
// page pair, and the book is then filled from both, so most tests check the two sides together.
// Entries come in either through the event, which also plays the arrival and sets the unread flag,
// or straight into the profile when only the pages matter. Waiting is done by running frames,
// since the arrival, the unread marker and the picture view change over time.
class UIJournalTest : public UIStoryFixture {
 protected:
  // The pictures have to be loaded before Start. Each entry gets a small one for the page and a
  // "big" one for the picture view.
  void SetUp() override {
    UIStoryFixture::SetUp();
    for (int entry = 0; entry < 10; ++entry) {
      Preload("data/journal/" + std::to_string(entry) + ".png", 64, 64);
      Preload("data/journal/" + std::to_string(entry) + "big.png", 256, 256);
    }
    Start();
  }
  void Grant(int entry) { Post(EV_ADD_JOURNAL_ENTRY, entry); }
  // Writes entries 0 to count - 1 straight into the profile. No event is posted, so no arrival
  // runs, the map button stays enabled and the stored pair is not moved.
  void GrantSilently(int count) {
    for (int entry = 0; entry < count; ++entry) Profile().AddJournalEntry(entry);
  }
  void Open() {
    Post(EV_OPEN_JOURNAL);
    Frame();
  }
  iGUIComponent* Book(int id) { return Component(MENU_JOURNAL, id); }
  // A null text reads as an empty string, so it can be compared safely. The id must belong to a
  // text component, because AsText is used unchecked.
  std::wstring TextOf(int id) {
    cText* text = Book(id)->AsText();
    return text->GetText() != nullptr ? text->GetText() : L"";
  }
  bool OnRecordingsTab() { return Profile().currentJournalPagePair == -1 && Book(CMP_JOURNAL_NOTES_TAB)->IsVisible(); }
  static Vec2 Pixel(int x, int y) {
    Vec2 p;
    VirtualToWorld(&p, x, y);
    return p;
  }
};

TEST_F(UIJournalTest, ANewEntryPlaysItsArrivalAndMarksTheJournalUnreadOnce) {
  Grant(2);
  EXPECT_TRUE(Profile().HasJournalEntry(2));
  // A number past any real pair: the next opening clamps it to the last pair, where the newest
  // entry is.
  EXPECT_EQ(Profile().currentJournalPagePair, 50000);
  EXPECT_EQ(Profile().unreadJournalEntryFlag, 1);
  EXPECT_FALSE(Panel(CMP_MAP_BUTTON)->IsEnabled());
  Frames(10);
  EXPECT_GT(Panel(CMP_JOURNAL_ARRIVAL)->GetAlpha(), 0.9f);
  EXPECT_FLOAT_EQ(Panel(CMP_JOURNAL_UNREAD)->GetAlpha(), 0.0f);  // not while the arrival runs
  // Together with the ten frames above this outlasts the arrival, which kept the map button
  // disabled.
  RunFor(3.3);
  EXPECT_TRUE(Panel(CMP_MAP_BUTTON)->IsEnabled());
  Frame();
  const float pulse = Panel(CMP_JOURNAL_UNREAD)->GetAlpha();
  EXPECT_GE(pulse, 0.45f);
  EXPECT_LE(pulse, 1.0f);

  // Flag and event list are reset first, so that any effect of the second grant would show.
  Profile().unreadJournalEntryFlag = 0;
  Posted().clear();
  Grant(2);  // granted again: nothing at all
  EXPECT_EQ(Profile().unreadJournalEntryFlag, 0);
  EXPECT_TRUE(Panel(CMP_MAP_BUTTON)->IsEnabled());
  EXPECT_FALSE(WasPosted(EV_JOURNAL_ARRIVAL_DONE));
  EXPECT_EQ(Profile().GetJournalEntryCount(), 1);
}

TEST_F(UIJournalTest, OpeningReadsTheJournalStopsTheRadioAndShowsTheStoredPair) {
  Grant(0);
  Open();
  EXPECT_TRUE(Shown(MENU_JOURNAL));
  EXPECT_TRUE(WasPosted(EV_STOP_RADIO_LINE));
  EXPECT_EQ(Profile().unreadJournalEntryFlag, 0);
  EXPECT_EQ(Profile().currentJournalPagePair, 0);  // 50000 clamped to the last pair
  EXPECT_EQ(TextOf(CMP_JOURNAL_LEFT_NUMBER), L"1");
  EXPECT_EQ(TextOf(CMP_JOURNAL_RIGHT_NUMBER), L"2");
}

// Pair p shows entries 2p and 2p + 1; a pair past the last shows the last;
// the recordings tab (-1) reopens only while an entry exists.
TEST_F(UIJournalTest, ThePairShownIsClampedToTheEntriesThatExist) {
  struct Case {
    int entries;
    int stored;
    int shown;  // -1: the recordings tab
    bool next;  // a later pair exists
  };
  // Three entries fill pair 0 with two and pair 1 with one, so 50000 becomes 1. Four entries still
  // end at pair 1, without an empty third pair. With no entries, -1 falls back to 0.
  for (const Case c : {Case{0, 0, 0, false}, Case{3, 0, 0, true}, Case{3, 1, 1, false}, Case{3, 50000, 1, false},
                       Case{4, 1, 1, false}, Case{2, -1, -1, true}, Case{0, -1, 0, false}}) {
    // All cases share one profile, so entries of the previous case must go first.
    Profile().discoveredJournalEntries.clear();
    GrantSilently(c.entries);
    Profile().currentJournalPagePair = c.stored;
    // Without a pair number the event shows the stored pair; with one, as in the next test, it
    // shows that pair.
    Post(EV_SHOW_JOURNAL_PAGES);
    EXPECT_EQ(Profile().currentJournalPagePair, c.shown) << c.entries << " " << c.stored;
    // The recordings tab is left out here, so the `next` value of its case is not compared.
    if (c.shown >= 0) {
      EXPECT_EQ(Book(CMP_JOURNAL_NEXT)->IsEnabled(), c.next) << c.entries << " " << c.stored;
    }
    EXPECT_EQ(OnRecordingsTab(), c.shown < 0);
  }
}

TEST_F(UIJournalTest, APageShowsItsPictureTextAndStainAndTheRightPageIsShifted) {
  GrantSilently(6);
  Post(EV_SHOW_JOURNAL_PAGES, 0);
  iGUIComponent* left = Book(CMP_JOURNAL_LEFT_PICTURE);
  EXPECT_FLOAT_EQ(left->GetAlpha(), 1.0f);
  EXPECT_TRUE(left->IsEnabled());
  // The channel tells the click handler which entry the picture stands for: 0 on the left page, 1
  // on the right.
  EXPECT_EQ(left->GetInputChannel(), 0);
  EXPECT_STREQ(left->AsWindow()->GetTexture()->GetFileName(), L"data/journal/0.png");
  Vec2 centre;
  left->GetCenter(&centre);
  EXPECT_NEAR(centre.x, Pixel(200, 300).x, 1e-4f);
  EXPECT_EQ(TextOf(CMP_JOURNAL_LEFT_PICTURE + JOURNAL_PAGE_TEXT), EntryText(0));
  // The stains are neighbouring components, and a page shows one by its alpha: entry 0 uses stain
  // 1, entry 1 uses stain 2.
  EXPECT_FLOAT_EQ(Book(CMP_JOURNAL_LEFT_PICTURE + JOURNAL_PAGE_STAIN + 1)->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(Book(CMP_JOURNAL_LEFT_PICTURE + JOURNAL_PAGE_STAIN)->GetAlpha(), 0.0f);
  iGUIComponent* right = Book(CMP_JOURNAL_RIGHT_PICTURE);
  right->GetCenter(&centre);
  EXPECT_NEAR(centre.x, Pixel(550, 300).x, 1e-4f);
  EXPECT_EQ(right->GetInputChannel(), 1);
  EXPECT_FLOAT_EQ(Book(CMP_JOURNAL_RIGHT_PICTURE + JOURNAL_PAGE_STAIN + 2)->GetAlpha(), 1.0f);

  // Entry 5 has no large picture: shown, not clickable.
  Post(EV_SHOW_JOURNAL_PAGES, 2);
  // Pair 2 holds entries 4 and 5, so entry 5 is on the right page.
  EXPECT_FLOAT_EQ(Book(CMP_JOURNAL_RIGHT_PICTURE)->GetAlpha(), 1.0f);
  EXPECT_FALSE(Book(CMP_JOURNAL_RIGHT_PICTURE)->IsEnabled());
}

TEST_F(UIJournalTest, AStainNoPageHasIsLoggedAndThePageShowsWithoutIt) {
  // Pairs count positions in the list of found entries, not entry numbers: entry 6, found alone,
  // is on the left page of pair 0.
  Profile().AddJournalEntry(6);
  LogCapture log;
  Post(EV_SHOW_JOURNAL_PAGES, 0);
  EXPECT_TRUE(Logged(log, "on line:2533"));
  EXPECT_EQ(TextOf(CMP_JOURNAL_LEFT_PICTURE + JOURNAL_PAGE_TEXT), EntryText(6));
}

TEST_F(UIJournalTest, ThePagesTurnToTheRecordingsTabAndBack) {
  GrantSilently(3);
  Open();
  // The stored pair is still 0 here, so a single step back already reaches the tab.
  Post(EV_JOURNAL_PREVIOUS_PAGE);
  EXPECT_TRUE(OnRecordingsTab());
  EXPECT_FALSE(Book(CMP_JOURNAL_PREVIOUS)->IsEnabled());
  EXPECT_FALSE(Book(CMP_JOURNAL_LEFT_PICTURE)->IsVisible());
  Post(EV_JOURNAL_NEXT_PAGE);
  EXPECT_EQ(Profile().currentJournalPagePair, 0);
  EXPECT_TRUE(Book(CMP_JOURNAL_LEFT_PICTURE)->IsVisible());
  Post(EV_JOURNAL_NEXT_PAGE);
  EXPECT_EQ(Profile().currentJournalPagePair, 1);
  Post(EV_SHOW_RECORDINGS_TAB);
  Post(EV_SHOW_NOTES_TAB);
  EXPECT_EQ(Profile().currentJournalPagePair, 1);  // the last pair
}

// The input is blocked from the click until the picture has scaled in, and
// while it closes.
TEST_F(UIJournalTest, APictureOpensLargeWhileInputWaitsAndClosesTheSameWay) {
  GrantSilently(2);
  Open();
  // The clicked component travels with the event, as its input channel selects the picture to
  // open.
  Post(EV_JOURNAL_ENTRY_CLICKED, -1, Book(CMP_JOURNAL_LEFT_PICTURE));
  EXPECT_FALSE(InputFree());
  Frame();
  ASSERT_TRUE(Shown(MENU_JOURNAL_PICTURE));
  iGUIComponent* view = Component(MENU_JOURNAL_PICTURE, CMP_JOURNAL_PICTURE);
  EXPECT_STREQ(view->AsWindow()->GetTexture()->GetFileName(), L"data/journal/0big.png");
  EXPECT_FALSE(InputFree());
  RunFor(0.25);
  EXPECT_TRUE(InputFree());
  Post(EV_CLOSE_JOURNAL_PICTURE);
  // The view is hidden at once, but the input comes back only with the next frame.
  EXPECT_FALSE(Shown(MENU_JOURNAL_PICTURE));
  EXPECT_FALSE(InputFree());
  Frame();
  EXPECT_TRUE(InputFree());
}

// A picture that cannot be shown gives the input back: blocked, the player
// could click nothing any more.
TEST_F(UIJournalTest, APictureThatCannotBeShownGivesTheInputBack) {
  GrantSilently(2);
  Open();
  iGUIComponent* left = Book(CMP_JOURNAL_LEFT_PICTURE);
  left->SetInputChannel(40);  // no entry there
  LogCapture log;
  Post(EV_JOURNAL_ENTRY_CLICKED, -1, left);
  Frame();
  EXPECT_TRUE(Logged(log, "on line:2879"));
  EXPECT_FALSE(Shown(MENU_JOURNAL_PICTURE));
  EXPECT_TRUE(InputFree());
}

TEST_F(UIJournalTest, AClickBesideTheBookClosesItWithoutTheCloseSoundAndOneInItDoesNot) {
  Open();
  // The backdrop event carries no position; whether the click hit the book is decided from the
  // pointer, which must be placed first.
  PointAt(Vec2(0.0f, 0.0f));  // inside the book
  Post(EV_JOURNAL_BACKDROP_CLICKED);
  EXPECT_FALSE(WasPosted(EV_CLOSE_JOURNAL));
  PointAt(Vec2(0.0f, -0.55f));  // below it
  Post(EV_JOURNAL_BACKDROP_CLICKED);
  EXPECT_TRUE(WasPosted(EV_CLOSE_JOURNAL));
  EXPECT_FALSE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_FALSE(Shown(MENU_JOURNAL));
}

}  // namespace
