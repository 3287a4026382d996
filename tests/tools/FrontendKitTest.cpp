// The data kit's strategy guide and interview captions read whole through
// the game's own readers, and every caption names a text of the extras.
#include <gtest/gtest.h>

#include "engine/core/cTextTable.h"
#include "game/frontend/cCaptionList.h"
#include "game/frontend/cStrategyGuide.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/LogCapture.h"

namespace {

class FrontendKit : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR)); }
  void TearDown() override { plat::SetDataRoot(L""); }
};

TEST_F(FrontendKit, GuideReadsWholeWithNineChaptersAndTheirScreenshots) {
  testsupport::LogCapture log;
  cStrategyGuide guide;
  EXPECT_TRUE(guide.Load());
  EXPECT_EQ(guide.GetContentsItems().size(), 9u);  // the viewer shows nine contents lines
  ASSERT_EQ(guide.GetChapters().size(), 9u);
  EXPECT_GT(guide.GetPageCount(), 9);
  for (int n = 1; n <= guide.GetPageCount(); ++n) {
    const cStrategyGuidePage* page = guide.GetPage(n);
    EXPECT_FALSE(page->texts.empty()) << n;
    EXPECT_LE(page->pictures.size(), 4u) << n;  // the viewer has four picture slots
    for (const cStrategyGuideImage& picture : page->pictures) EXPECT_TRUE(plat::FileExists(picture.path)) << n;
  }
  EXPECT_FALSE(log.HasErrors());
}

TEST_F(FrontendKit, CaptionListsNameTextsOfTheExtras) {
  testsupport::LogCapture log;
  cTextTable texts;
  texts.Load(L"data/ce/extras/text.txt");
  cCaptionList subtitles, questions, names;
  EXPECT_TRUE(subtitles.LoadSubtitles());
  EXPECT_TRUE(questions.LoadQuestions());
  EXPECT_TRUE(names.LoadNames());
  for (const cCaptionList* list : {&subtitles, &questions, &names}) {
    EXPECT_FALSE(list->GetEntries().empty());
    for (const cCaptionEntry& entry : list->GetEntries()) {
      EXPECT_NE(texts.Get(entry.textId.c_str()), nullptr) << plat::ToUtf8(entry.textId);
      EXPECT_LE(entry.startFrame, entry.endFrame);
      EXPECT_LT(entry.endFrame, 250);  // a 10-second clip at 25 frames a second
    }
  }
  EXPECT_FALSE(log.HasErrors());
}

}  // namespace
