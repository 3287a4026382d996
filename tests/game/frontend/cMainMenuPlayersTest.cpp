// The players dialog, the first-player dialog, the delete confirmation and
// the notice of profile files that could not be read.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cText.h"
#include "tests/game/frontend/MainMenuFixture.h"

namespace {

class PlayersTest : public testsupport::MainMenuFixture {
 protected:
  std::vector<std::string> Pictures() const override {
    return {"data/mainmenu/cc0.png",     "data/mainmenu/cu0.png", "data/mainmenu/delete0.png",
            "data/mainmenu/create0.png", "data/mainmenu/close0.png", "data/mainmenu/yes0.png",
            "data/mainmenu/no0.png"};
  }
  std::vector<std::wstring> Players() const override { return {L"Ann", L"Bob"}; }

  cEditbox* NameBox(int menuId = MENU_PLAYERS) { return Component(menuId, 1)->AsEditbox(); }
  iGUIComponent* Create(int menuId = MENU_PLAYERS) { return Component(menuId, 2); }
  cCheckbox* Slot(int i) { return Component(MENU_PLAYERS, 20 + i)->AsCheckbox(); }
  std::wstring Label(int i) { return Component(MENU_PLAYERS, 10 + i)->AsText()->GetText(); }
  void Open() {
    Post(EV_OPEN_PLAYERS);
    Frames(2);
  }
};

class FullPlayersTest : public PlayersTest {
 protected:
  std::vector<std::wstring> Players() const override { return {L"Ann", L"Bob", L"Cid", L"Dot"}; }
};

class OnePlayerTest : public PlayersTest {
 protected:
  std::vector<std::wstring> Players() const override { return {L"Ann"}; }
};

}  // namespace

TEST_F(PlayersTest, TheDialogListsThePlayersAndTheCreateButtonFollowsTheTypedName) {
  Open();
  ASSERT_TRUE(Shown(MENU_PLAYERS));
  EXPECT_EQ(Label(0), L"Ann");
  EXPECT_EQ(Label(1), L"Bob");
  EXPECT_TRUE(Slot(0)->IsChecked());
  EXPECT_FALSE(Slot(1)->IsChecked());
  EXPECT_FALSE(Slot(2)->IsEnabled());  // a free place takes no click
  EXPECT_TRUE(NameBox()->IsVisible());
  EXPECT_TRUE(NameBox()->HasFocus());

  // Only a new name of letters and digits may be created; names compare
  // without regard to case.
  const struct {
    const wchar_t* typed;
    bool usable;
  } names[] = {{L"", false}, {L"ann", false}, {L"BOB", false}, {L"Cid2", true}, {L"Dot", true}};
  for (const auto& n : names) {
    NameBox()->SetText(n.typed);
    Frames(1);  // the per-frame name check
    EXPECT_EQ(Create()->IsEnabled(), n.usable) << std::wstring(n.typed).size();
    EXPECT_FLOAT_EQ(Create()->GetEffectiveAlpha(), n.usable ? 1.0f : 0.35f);
  }
}

TEST_F(PlayersTest, ChoosingAnotherPlayerKeepsTheMachinesWideScreenChoice) {
  Current()->options.wp_fallback1024x768 = 1;
  cPlayerProfileDB::GetInstance().GetProfile(1)->options.wp_fallback1024x768 = 0;
  Open();
  Click(MENU_PLAYERS, 21);
  EXPECT_EQ(Current()->playerName, L"Bob");
  EXPECT_EQ(Current()->options.wp_fallback1024x768, 1);
  Seconds(0.4);
  EXPECT_EQ(Count(EV_CLOSE_PLAYERS_AFTER_SELECT), 1);
  Frames(3);
  EXPECT_FALSE(Shown(MENU_PLAYERS));
  EXPECT_EQ(Count(EV_APPLY_OPTIONS), 1);
}

TEST_F(PlayersTest, ClickingTheCurrentPlayerKeepsItChosenAndTheDialogOpen) {
  Open();
  Click(MENU_PLAYERS, 20);
  EXPECT_TRUE(Slot(0)->IsChecked());
  EXPECT_EQ(Current()->playerName, L"Ann");
  Seconds(0.5);
  EXPECT_TRUE(Shown(MENU_PLAYERS));
  EXPECT_EQ(Count(EV_CLOSE_PLAYERS_AFTER_SELECT), 0);
}

TEST_F(PlayersTest, ADeleteIsConfirmedWithTheNameAndTheDialogComesBackWithoutItsOpenSound) {
  Open();
  Click(MENU_PLAYERS, 31);
  Frames(3);
  ASSERT_TRUE(Shown(MENU_DELETE_CONFIRM));
  EXPECT_FALSE(Shown(MENU_PLAYERS));
  const std::wstring text = Component(MENU_DELETE_CONFIRM, 2)->AsText()->GetText();
  EXPECT_EQ(text.substr(text.size() - 6), L"\nBob ?");

  Delivered().clear();
  Click(MENU_DELETE_CONFIRM, 0);
  Frames(3);
  EXPECT_EQ(cPlayerProfileDB::GetInstance().GetProfileCount(), 1);
  EXPECT_FALSE(cPlayerProfileDB::GetInstance().NameExists(L"Bob"));
  EXPECT_TRUE(Shown(MENU_PLAYERS));
  EXPECT_FALSE(Shown(MENU_DELETE_CONFIRM));
  EXPECT_EQ(Count(EV_PLAY_OPEN_SOUND), 0);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Label(1), L"");  // the free slot's text ("available") is missing here
  EXPECT_FALSE(Slot(1)->IsEnabled());
}

TEST_F(FullPlayersTest, FourPlayersLeaveNoRoomForAName) {
  Open();
  EXPECT_FALSE(NameBox()->IsVisible());
  EXPECT_TRUE(Component(MENU_PLAYERS, 44)->IsVisible());  // the warning
  EXPECT_FALSE(Create()->IsEnabled());
  EXPECT_FLOAT_EQ(Create()->GetEffectiveAlpha(), 0.35f);
  // Enter creates nothing: the box holds no key binding.
  gui->OnKeyUp(13);
  Frames(2);
  EXPECT_EQ(Count(EV_PLAYERS_CREATE), 0);
}

TEST_F(OnePlayerTest, TheLastPlayerCannotBeDeleted) {
  Open();
  iGUIComponent* remove = Component(MENU_PLAYERS, 30);
  EXPECT_FALSE(remove->IsEnabled());
  EXPECT_FLOAT_EQ(remove->GetEffectiveAlpha(), 0.5f);
  Click(MENU_PLAYERS, 30);
  EXPECT_EQ(Count(EV_PLAYER_DELETE_CLICKED), 0);
}

// A first start: the placeholder player asks for a name.
class FirstStartTest : public PlayersTest {
 protected:
  std::vector<std::wstring> Players() const override { return {cPlayerProfile::kDefaultName}; }
};

TEST_F(FirstStartTest, TheFirstNameReplacesThePlaceholderPlayer) {
  ASSERT_TRUE(Shown(MENU_NEW_PLAYER));
  EXPECT_TRUE(NameBox(MENU_NEW_PLAYER)->HasFocus());
  EXPECT_FALSE(Create(MENU_NEW_PLAYER)->IsEnabled());  // nothing typed yet
  EXPECT_FLOAT_EQ(Create(MENU_NEW_PLAYER)->GetEffectiveAlpha(), 0.5f);
  for (wchar_t c : std::wstring(L"Eve 9!")) gui->OnChar(c);  // the blank and the mark are refused
  Frames(1);
  EXPECT_STREQ(NameBox(MENU_NEW_PLAYER)->GetText(), L"Eve9");
  EXPECT_EQ(Count(EV_NAME_KEY_SOUND), 0);  // the clicks come with the typed-character event
  ASSERT_TRUE(Create(MENU_NEW_PLAYER)->IsEnabled());
  Click(MENU_NEW_PLAYER, 2);
  EXPECT_EQ(Current()->playerName, L"Eve9");
  EXPECT_EQ(cPlayerProfileDB::GetInstance().GetProfileCount(), 1);
  Seconds(0.6);
  EXPECT_FALSE(Shown(MENU_NEW_PLAYER));
  // The per-frame check has ended.
  Delivered().clear();
  Frames(3);
  EXPECT_EQ(Count(EV_POLL_NEW_PLAYER), 0);
}

// Profile files that could not be read are named in a notice, whatever
// their number and length.
class DroppedProfilesTest : public testsupport::MainMenuFixture {
 protected:
  void FillProfiles(cPlayerProfileDB& profiles) override {
    for (char c : std::string("abcd")) WriteFile(std::string(120, c) + ".pro", "not a profile");
    profiles.LoadAll();
  }
};

TEST_F(DroppedProfilesTest, TheNoticeNamesEveryFileSetAsideAndShowsAfterTheFirstPrompt) {
  // No readable player: the first-player prompt, then the notice.
  EXPECT_TRUE(Shown(MENU_NEW_PLAYER));
  EXPECT_FALSE(Shown(MENU_CORRUPTED_NOTICE));
  Seconds(1.6);
  ASSERT_TRUE(Shown(MENU_CORRUPTED_NOTICE));
  const std::wstring text = Component(MENU_CORRUPTED_NOTICE, 1)->AsText()->GetText();
  for (wchar_t c : std::wstring(L"abcd")) {
    EXPECT_NE(text.find(std::wstring(120, c) + L".pro"), std::wstring::npos) << char(c);
  }
  EXPECT_GT(text.size(), 480u);  // four long names, nothing cut off
  EXPECT_FALSE(cPlayerProfileDB::GetInstance().HasDroppedProfiles());
  // The notice takes no clicks from what lies under it.
  EXPECT_TRUE(gui->PassesInputThrough(MENU_CORRUPTED_NOTICE));
}
