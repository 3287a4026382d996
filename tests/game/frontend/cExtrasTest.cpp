// The extras screen over a data folder of the test's own: the road in and
// out, locked pages, the picture pages' paging and morph, the links, the
// desktop picture and the copy through the recording shell, the soundtrack
// rows and the interview without its clip.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/cButton.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/frontend/cExtras.h"
#include "platform/shell/cRecordingShell.h"
#include "tests/game/frontend/MainMenuFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Kind = plat::cRecordingShell::cRequest::Kind;

class ExtrasTest : public testsupport::MainMenuFixture {
 protected:
  void SetUp() override {
    testsupport::MainMenuFixture::SetUp();
    plat::GetRecordingShell().Clear();
    plat::GetRecordingShell().SetDesktopFolder(L"/home/player/Desktop");
    plat::GetRecordingShell().SetCopyResult(true);
    plat::GetRecordingShell().SetDesktopPictureResult(plat::iShell::Result::kDone);
    // Three concepts, the second without its second picture.
    WriteText("data/ce/extras/concepts.txt", L"concept0A=data/ce/extras/c0a.png\nconcept0B=data/ce/extras/c0b.png\n"
                                             L"concept1A=data/ce/extras/c1a.png\n"
                                             L"concept2A=data/ce/extras/c2a.png\nconcept2B=data/ce/extras/c2b.png\n");
    for (const char* name : {"c0a", "c0b", "c1a", "c2a", "c2b"}) {
      WritePicture(std::string("data/ce/extras/") + name + ".png", 32, 16);
    }
    WriteText("data/ce/extras/wallpapers.txt", L"wallpaper0=data/ce/extras/w0.png\nwallpaper1=data/ce/extras/w1.png\n");
    WritePicture("data/ce/extras/w0.png", 32, 16);
    WritePicture("data/ce/extras/w1.png", 32, 16);
    WriteText("data/ce/extras/text.txt", L"concept0=First\nconceptTipA= (A)\nconceptTipB= (B)\n");
    WriteText("data/scripts/urls.txt", L"link0=https://example.org/games\nlink1=file:///usr/bin/xterm\n");
  }
  void TearDown() override {
    plat::GetRecordingShell().Clear();
    testsupport::MainMenuFixture::TearDown();
  }

  void WriteText(const std::string& path, const std::wstring& records) {
    WriteFile(path, testsupport::Utf16Le(L"\xFEFF" + records));
  }

  // The extras button's road: the cover fades in, the screen is added.
  void OpenExtras(int chapter) {
    Current()->chapterindex = chapter;
    testsupport::LogCapture quiet;  // the screen's pictures and sounds are missing here
    Post(EV_OPEN_EXTRAS);
    Seconds(1.0);
    ASSERT_TRUE(cCartridgeManager::GetInstance().Find(CART_EXTRAS) != nullptr);
  }
  cExtras& Extras() { return menu.GetExtras(); }
  iGUIComponent* Part(int menu, int id) { return Component(menu, id); }
  void Page(int button, int desc = -1) { Post(cExtras::EV_EXTRAS_PAGE_BUTTON, desc, Part(cExtras::MENU_EXTRAS, button)); }
  cTexture* PictureOf(int menuId, int id) { return Part(menuId, id)->AsWindow()->GetTexture(); }
};

}  // namespace

TEST_F(ExtrasTest, BeforeTheStoryEndsOnlyTheLinksPageOpens) {
  OpenExtras(0);
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_MORE_GAMES));
  EXPECT_FALSE(Shown(MENU_MAIN_SCREEN));
  for (int button = 3; button <= 7; ++button) {
    EXPECT_FLOAT_EQ(Part(cExtras::MENU_EXTRAS, button)->GetAlpha(), 0.5f) << button;
    EXPECT_FLOAT_EQ(Part(cExtras::MENU_EXTRAS, button * 111)->GetAlpha(), 1.0f) << button;
  }
  Page(4);
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_LOCKED));
  EXPECT_FALSE(Shown(cExtras::MENU_EXTRAS_CONCEPT_ART));

  // Closing the notice lets no click through for one pass.
  Rect4f rect;
  Post(cExtras::EV_EXTRAS_CLOSE_LOCKED);
  EXPECT_FALSE(Shown(cExtras::MENU_EXTRAS_LOCKED));
  EXPECT_EQ(Count(cExtras::EV_EXTRAS_LOCKED_CLOSED), 1);
  gui->GetInputRect(&rect);
  EXPECT_EQ(rect.top, 1.0f);  // open again after that pass

  // Back to the main screen; the screen is removed.
  Post(cExtras::EV_EXTRAS_BACK);
  Seconds(1.0);
  EXPECT_EQ(cCartridgeManager::GetInstance().Find(CART_EXTRAS), nullptr);
  EXPECT_TRUE(Shown(MENU_MAIN_SCREEN));
  EXPECT_FALSE(Shown(MENU_SPLASH));
}

TEST_F(ExtrasTest, ConceptsPageAroundAndAConceptWithoutItsSecondPictureShowsNoOldOne) {
  OpenExtras(1);
  Page(4);
  ASSERT_TRUE(Shown(cExtras::MENU_EXTRAS_CONCEPT_ART));
  EXPECT_EQ(Extras().GetConceptCount(), 3);
  cTexture* firstB = PictureOf(cExtras::MENU_EXTRAS_CONCEPT_ART, 2);
  EXPECT_NE(firstB, GetNullTexture());
  EXPECT_EQ(Part(cExtras::MENU_EXTRAS_CONCEPT_ART, 4)->AsText()->GetText(), std::wstring(L"First (A)"));

  // The morph shows B, then A again.
  Post(cExtras::EV_EXTRAS_MORPH);
  EXPECT_EQ(Part(cExtras::MENU_EXTRAS, cExtras::CMP_MORPH)->GetInputChannel(), 0);
  EXPECT_EQ(Part(cExtras::MENU_EXTRAS_CONCEPT_ART, 4)->AsText()->GetText(), std::wstring(L"First (B)"));
  Post(cExtras::EV_EXTRAS_MORPH);
  EXPECT_EQ(Part(cExtras::MENU_EXTRAS, cExtras::CMP_MORPH)->GetInputChannel(), -1);

  // The second concept has no B: its window holds no picture, the morph waits.
  Post(cExtras::EV_EXTRAS_CONCEPT_NEXT);
  EXPECT_EQ(Extras().GetConceptIndex(), 1);
  EXPECT_EQ(PictureOf(cExtras::MENU_EXTRAS_CONCEPT_ART, 2), GetNullTexture());
  EXPECT_FALSE(Part(cExtras::MENU_EXTRAS, cExtras::CMP_MORPH)->IsEnabled());

  // Past the last one, the first again; before the first, the last.
  Post(cExtras::EV_EXTRAS_CONCEPT_NEXT);
  Post(cExtras::EV_EXTRAS_CONCEPT_NEXT);
  EXPECT_EQ(Extras().GetConceptIndex(), 0);
  Post(cExtras::EV_EXTRAS_CONCEPT_PREV);
  EXPECT_EQ(Extras().GetConceptIndex(), 2);

  // An arrow event after the page was left changes nothing.
  Page(5);
  Post(cExtras::EV_EXTRAS_CONCEPT_NEXT);
  EXPECT_EQ(Extras().GetConceptIndex(), 2);
}

TEST_F(ExtrasTest, TheDesktopPictureIsAskedOfTheShellAndAFailureIsShown) {
  OpenExtras(1);
  Page(5);
  Post(cExtras::EV_EXTRAS_WALLPAPER_NEXT);
  Post(cExtras::EV_EXTRAS_SET_WALLPAPER);
  ASSERT_TRUE(Shown(cExtras::MENU_EXTRAS_WALLPAPER_SIZE));
  Post(cExtras::EV_EXTRAS_WALLPAPER_SIZE_CHOSEN, -1, Part(cExtras::MENU_EXTRAS_WALLPAPER_SIZE, 12));
  auto pictures = plat::GetRecordingShell().RequestsOf(Kind::kDesktopPicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].first, L"data/ce/extras/wallpaper11280.BMP");
  EXPECT_FALSE(Shown(cExtras::MENU_EXTRAS_WALLPAPER_SIZE));
  Seconds(0.3);
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_WALLPAPER_SET));
  Post(cExtras::EV_EXTRAS_CLOSE_WALLPAPER_SET);

  // A desktop without a known picture setting: logged, and the failure notice.
  plat::GetRecordingShell().SetDesktopPictureResult(plat::iShell::Result::kNotSupported);
  testsupport::LogCapture log;
  Post(cExtras::EV_EXTRAS_SET_WALLPAPER);
  Post(cExtras::EV_EXTRAS_WALLPAPER_SIZE_CHOSEN, -1, Part(cExtras::MENU_EXTRAS_WALLPAPER_SIZE, 10));
  Seconds(0.3);
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_WALLPAPER_FAILED));
  EXPECT_NE(log.Text().find("not supported"), std::string::npos);
}

TEST_F(ExtrasTest, LinksOpenOnlyWebAddressesAndCopiesGoThroughTheShell) {
  OpenExtras(1);
  testsupport::LogCapture log;
  Post(cExtras::EV_EXTRAS_LINK_CLICK, -1, Part(cExtras::MENU_EXTRAS_MORE_GAMES, 2));
  Post(cExtras::EV_EXTRAS_LINK_CLICK, -1, Part(cExtras::MENU_EXTRAS_MORE_GAMES, 3));
  Post(cExtras::EV_EXTRAS_LINK_CLICK, -1, Part(cExtras::MENU_EXTRAS_MORE_GAMES, 4));  // no address at all
  const auto opened = plat::GetRecordingShell().RequestsOf(Kind::kWebAddress);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, L"https://example.org/games");
  EXPECT_NE(log.Text().find("file:///usr/bin/xterm"), std::string::npos);

  // The copy: its file from the data folder to the desktop; without a
  // desktop folder, or when the copy fails, the failure notice.
  Page(3);
  Post(cExtras::EV_EXTRAS_TRACK_COPY, -1, Part(cExtras::MENU_EXTRAS_SOUNDTRACK, 3));
  const auto copies = plat::GetRecordingShell().RequestsOf(Kind::kCopy);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].first, L"data/audio/cues/Puppeteer.ogg");
  EXPECT_EQ(copies[0].second, L"/home/player/Desktop/Puppeteer.ogg");
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_COPY_DONE));
  Post(cExtras::EV_EXTRAS_CLOSE_COPY_DONE);
  Frames(1);
  plat::GetRecordingShell().SetDesktopFolder(L"");
  Post(cExtras::EV_EXTRAS_TRACK_COPY, -1, Part(cExtras::MENU_EXTRAS_SOUNDTRACK, 3));
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_COPY_FAILED));
  EXPECT_EQ(plat::GetRecordingShell().RequestsOf(Kind::kCopy).size(), 1u);
}

TEST_F(ExtrasTest, SoundtrackRowsPlayOnePieceAtATime) {
  OpenExtras(1);
  Page(3);
  testsupport::LogCapture quiet;  // the pieces are not loaded here
  auto row = [this](int k) { return Part(cExtras::MENU_EXTRAS_SOUNDTRACK, 200 + k)->GetInputChannel(); };
  Extras().SelectTrack(3);
  EXPECT_EQ(Extras().GetCurrentTrack(), 105053);
  EXPECT_EQ(row(3), 0);
  Extras().SelectTrack(5);
  EXPECT_EQ(Extras().GetCurrentTrack(), 105055);
  EXPECT_EQ(row(3), -1);
  Extras().SelectTrack(5);  // the playing row again: silence
  EXPECT_EQ(Extras().GetCurrentTrack(), -1);
  EXPECT_EQ(row(5), -1);
}

TEST_F(ExtrasTest, WithoutItsClipTheInterviewOpensTheWarningAndAVisitStartsAfresh) {
  OpenExtras(1);
  Page(7);
  ASSERT_TRUE(Shown(cExtras::MENU_EXTRAS_INTERVIEW));
  EXPECT_FALSE(Extras().IsVideoOpened());
  Post(cExtras::EV_EXTRAS_VIDEO_PLAY_CLICK, -1, Part(cExtras::MENU_EXTRAS_INTERVIEW, 1));
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_VIDEO_WARNING));
  Post(cExtras::EV_EXTRAS_CLOSE_VIDEO_WARNING);

  // Leaving on the concepts' third picture and coming back: the first again.
  Page(4);
  Post(cExtras::EV_EXTRAS_CONCEPT_PREV);
  EXPECT_EQ(Extras().GetConceptIndex(), 2);
  Post(cExtras::EV_EXTRAS_BACK);
  Seconds(1.0);
  OpenExtras(1);
  EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_MORE_GAMES));
  Page(4);
  EXPECT_EQ(Extras().GetConceptIndex(), 0);
}
