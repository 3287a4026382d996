// The strategy guide's viewer over a guide of the test's own: paging, the
// contents lines by position, pictures, the lit line and the enlarged view.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/frontend/cStrategyGuide.h"
#include "tests/game/frontend/MainMenuFixture.h"

namespace {

std::string Page(int pictures, const std::string& text) {
  std::string page = "<page>";
  for (int i = 0; i < pictures; ++i) page += "<img src=\"s" + std::to_string(i) + ".png\" position=\"" + std::to_string(i) + "\"/>";
  return page + "<ul><li>" + text + "</li></ul></page>";
}

class GuideTest : public testsupport::MainMenuFixture {
 protected:
  std::vector<std::string> Pictures() const override {
    return {"data/ce/guide/home0.png", "data/ce/guide/prev0.png", "data/ui/border_close0.png"};
  }
  void SetUp() override {
    testsupport::MainMenuFixture::SetUp();
    // Three chapters with 2, 0 and 1 pages, and a first page of six pictures.
    const std::string xml = "<xml><toc><h2>Contents</h2><ul><li>One</li><li>Two</li><li>Three</li></ul></toc><guide>"
                            "<chapter><h2>First</h2>" + Page(6, "a") + Page(2, "b") + "</chapter>"
                            "<chapter><h2>Empty</h2></chapter>"
                            "<chapter><h2>Last</h2>" + Page(0, "c") + "</chapter></guide></xml>";
    WriteFile("data/CE/Guide/guide.xml", xml);
    for (int i = 0; i < 6; ++i) WritePicture("data/CE/Guide/screens/s" + std::to_string(i) + ".png", 32, 32);
    cStrategyGuide::ResetInstance();
  }
  void TearDown() override {
    cStrategyGuide::ResetInstance();
    testsupport::MainMenuFixture::TearDown();
  }

  int PageNumber() const { return Current()->strategyGuidePage; }
  bool Visible(int id) { return Component(MENU_STRATEGY_GUIDE, id)->IsVisible(); }
  std::wstring Text(int id) { return Component(MENU_STRATEGY_GUIDE, id)->AsText()->GetText(); }
};

}  // namespace

TEST_F(GuideTest, PagesTurnAroundAndTheContentsLinesStandForChaptersByPosition) {
  Post(108326);  // the guide button
  ASSERT_TRUE(Shown(MENU_STRATEGY_GUIDE));
  EXPECT_EQ(PageNumber(), 0);
  EXPECT_EQ(Text(2), L"Contents");
  EXPECT_EQ(Text(10), L"One");
  EXPECT_EQ(Text(12), L"Three");
  EXPECT_EQ(Text(13), L"");  // no item for it: empty and deaf
  EXPECT_FALSE(Component(MENU_STRATEGY_GUIDE, 13)->IsEnabled());

  Post(EV_GUIDE_PREVIOUS_PAGE);  // from the contents back to the last page
  EXPECT_EQ(PageNumber(), 3);
  EXPECT_EQ(Text(2), L"Last");
  Post(EV_GUIDE_NEXT_PAGE);  // past the last page to the first
  EXPECT_EQ(PageNumber(), 1);
  Post(EV_GUIDE_CONTENTS);
  EXPECT_EQ(PageNumber(), 0);
  Post(EV_GUIDE_NEXT_PAGE);
  EXPECT_EQ(PageNumber(), 1);

  // Line 12 is the third chapter; the empty second chapter shares its page.
  Post(EV_GUIDE_CONTENTS);
  Post(EV_GUIDE_CONTENTS_CLICKED, -1, Component(MENU_STRATEGY_GUIDE, 12));
  EXPECT_EQ(PageNumber(), 3);
  Post(EV_GUIDE_CONTENTS);
  Post(EV_GUIDE_CONTENTS_CLICKED, -1, Component(MENU_STRATEGY_GUIDE, 11));
  EXPECT_EQ(PageNumber(), 3);

  // Closed on a page, the guide opens on it again.
  Post(EV_CLOSE_STRATEGY_GUIDE);
  EXPECT_FALSE(Shown(MENU_STRATEGY_GUIDE));
  Post(108326);
  EXPECT_EQ(Text(2), L"Last");
}

TEST_F(GuideTest, APageShowsAtMostFourPicturesAndItsBulletedText) {
  Current()->strategyGuidePage = 1;
  Post(108326);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Visible(20 + i)) << i;
    EXPECT_TRUE(Visible(30 + i)) << i;
  }
  EXPECT_EQ(Text(50), L"- a");
  EXPECT_EQ(Text(5), L"1");
  Post(EV_GUIDE_NEXT_PAGE);
  EXPECT_TRUE(Visible(20));
  EXPECT_TRUE(Visible(21));
  EXPECT_FALSE(Visible(22));
  EXPECT_FALSE(Visible(33));
  EXPECT_FALSE(Visible(12));  // the contents lines are away

  // A stored page the guide no longer has shows the contents.
  Current()->strategyGuidePage = 40;
  Post(EV_SHOW_GUIDE_PAGE);
  EXPECT_EQ(PageNumber(), 0);
  EXPECT_TRUE(Visible(10));
}

TEST_F(GuideTest, ALineIsLitExactlyWhileThePointerIsOnIt) {
  Post(108326);
  cText* line = Component(MENU_STRATEGY_GUIDE, 11)->AsText();
  D3DXVECTOR3 colour;
  cEventManager::GetInstance().PostEvent(EV_GUIDE_CONTENTS_HOVER, line, -1);
  Frames(1);
  line->GetColor(&colour);
  EXPECT_NEAR(colour.x, 230 / 255.0f, 0.01f);
  EXPECT_TRUE(Visible(9));
  Frames(2);  // no hover any more
  line->GetColor(&colour);
  EXPECT_NEAR(colour.x, 200 / 255.0f, 0.01f);
  EXPECT_FALSE(Visible(9));
}

TEST_F(GuideTest, APictureOpensEnlargedAndTheNextClickClosesItWithoutOpeningAnother) {
  Current()->strategyGuidePage = 1;
  Post(108326);
  Post(EV_GUIDE_PICTURE_CLICKED, -1, Component(MENU_STRATEGY_GUIDE, 21));
  ASSERT_TRUE(Shown(MENU_GUIDE_PICTURE_ZOOM));
  EXPECT_EQ(Component(MENU_GUIDE_PICTURE_ZOOM, 1)->AsWindow()->GetTexture(),
            Component(MENU_STRATEGY_GUIDE, 21)->AsWindow()->GetTexture());
  EXPECT_TRUE(Visible(1111));
  Frames(1);
  EXPECT_TRUE(Component(MENU_GUIDE_PICTURE_ZOOM, 0)->IsEnabled());  // armed from the next pass
  // The closing click lies on a picture too: that picture does not open.
  cEventManager::GetInstance().PostEvent(EV_GUIDE_ZOOM_CLOSED);
  cEventManager::GetInstance().PostEvent(EV_GUIDE_PICTURE_CLICKED, Component(MENU_STRATEGY_GUIDE, 20), -1);
  Frames(1);
  EXPECT_FALSE(Shown(MENU_GUIDE_PICTURE_ZOOM));
  EXPECT_FALSE(Visible(1111));
}

// A guide read only partly, without a page: the viewer keeps to its contents
// whichever way the player turns.
TEST_F(GuideTest, AGuideWithoutPagesKeepsToItsContents) {
  WriteFile("data/CE/Guide/guide.xml", "<xml><toc><h2>Contents</h2><ul><li>One</li></ul></toc><guide></guide></xml>");
  cStrategyGuide::ResetInstance();
  Current()->strategyGuidePage = 3;  // stored under a longer guide
  Post(108326);
  EXPECT_EQ(PageNumber(), 0);
  EXPECT_TRUE(Visible(10));
  for (int turn : {EV_GUIDE_NEXT_PAGE, EV_GUIDE_PREVIOUS_PAGE}) {
    Post(turn);
    EXPECT_EQ(PageNumber(), 0) << turn;
    EXPECT_EQ(Text(2), L"Contents") << turn;
    EXPECT_FALSE(Visible(20)) << turn;
  }
}

// The page text is joined with its bullets and line breaks within 4096
// characters: the text that would not fit is left out, and that is logged.
TEST_F(GuideTest, APageTextEndsBeforeTheItemThatWouldNotFit) {
  const std::string a(2046, 'a'), b(2046, 'b');  // 4092 characters of text, 4097 joined
  WriteFile("data/CE/Guide/guide.xml", "<xml><toc><h2>Contents</h2><ul><li>One</li></ul></toc><guide><chapter><h2>First"
                                       "</h2><page><ul><li>" + a + "</li><li>" + b + "</li></ul></page></chapter>"
                                       "</guide></xml>");
  cStrategyGuide::ResetInstance();
  Current()->strategyGuidePage = 1;
  testsupport::LogCapture log;
  Post(108326);
  EXPECT_EQ(Text(50), L"- " + std::wstring(a.begin(), a.end()));
  EXPECT_TRUE(log.HasErrors());
}
