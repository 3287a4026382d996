// The data kit's strategy guide and interview captions read whole through
// the game's own readers, and every caption names a text of the extras.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "engine/core/cTextTable.h"
#include "game/frontend/cCaptionList.h"
#include "game/frontend/cStrategyGuide.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/shell/Shell.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/LogCapture.h"
#include "tools/datakit/Kit.h"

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

TEST_F(FrontendKit, ExtrasPagesFindTheirPicturesAndTheLinksAreWebAddresses) {
  testsupport::LogCapture log;
  const struct {
    const wchar_t* table;
    const wchar_t* format;
  } pages[] = {{L"data/ce/extras/concepts.txt", L"concept%iA"},
               {L"data/ce/extras/concepts.txt", L"concept%iB"},
               {L"data/ce/extras/wallpapers.txt", L"wallpaper%i"},
               {L"data/ce/extras/halvick.txt", L"halvick%i"}};
  for (const auto& page : pages) {
    cTextTable table;
    table.LoadText(page.table, L'^');
    for (int i = 0; i < 3; ++i) {
      wchar_t key[32];
      std::swprintf(key, 32, page.format, i);
      const wchar_t* path = table.Get(key);
      ASSERT_NE(path, nullptr) << plat::ToUtf8(key);
      EXPECT_TRUE(plat::FileExists(path)) << plat::ToUtf8(path);
    }
  }
  // Each wallpaper has its desktop pictures in the three sizes.
  for (int i = 0; i < 3; ++i) {
    for (const wchar_t* width : {L"1024", L"1366", L"1280"}) {
      const std::wstring file = L"data/ce/extras/wallpaper" + std::to_wstring(i) + width + L".BMP";
      EXPECT_TRUE(plat::FileExists(file)) << plat::ToUtf8(file);
    }
  }
  cTextTable urls;
  urls.Load(L"data/scripts/urls.txt");
  for (const wchar_t* key : {L"link0", L"link1", L"link2"}) {
    ASSERT_NE(urls.Get(key), nullptr);
    EXPECT_TRUE(plat::IsWebAddress(urls.Get(key)));
  }
  EXPECT_FALSE(log.HasErrors());
}

// A text made from its key ("Difficulty 1") says nothing about its control:
// every interface text the front end's table makes has one written for it.
TEST_F(FrontendKit, EveryInterfaceTextIsWrittenOut) {
  std::vector<std::string> errors;
  int texts = 0;
  for (const datakit::KitFile& file : datakit::ReadTables(KIT_TABLES_DIR, errors)) {
    if (file.path != "data/Text/ui.txt") continue;
    for (const datakit::Row& row : file.rows) {
      if (row.where.rfind("frontend.tsv", 0) != 0) continue;
      ++texts;
      EXPECT_TRUE(row.args.size() > 1 && !row.args[1].empty()) << row.where;
    }
  }
  EXPECT_GT(texts, 40);
}

// The interface's texts of the kit fit the boxes their components give
// them, in the faces the game draws them with: a single line wider than its
// box is cut at both ends when it is centred, and wrapped lines taller than
// their box run into the next text.
TEST_F(FrontendKit, InterfaceTextsFitTheirBoxes) {
  constexpr double kPixel = 0.0015035;  // one design pixel in world units
  struct cTextBox {
    const char* key;
    int fontHeight;  // the Times face the interface draws it in
    int width, height;  // design pixels
    int format;
  };
  constexpr int kCentred = plat::kTextCenter | plat::kTextVCenter;
  constexpr int kWrapped = kCentred | plat::kTextWordBreak;
  const cTextBox kBoxes[] = {
      {"hinthint", 30, int(0.3 / kPixel), int(0.05 / kPixel), kCentred},  // the hint pick's prompt
      {"rewardtip1", 30, 270, 42, kWrapped},                              // the reward tip's title
      {"rewardtip0", 23, 270, 42, kWrapped},                              // and its text below it
  };
  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> files = datakit::ReadTables(KIT_TABLES_DIR, errors);
  const auto textOf = [&files](const std::string& key) {
    for (const datakit::KitFile& file : files) {
      if (file.path != "data/Text/ui.txt") continue;
      for (const datakit::Row& row : file.rows) {
        if (!row.args.empty() && row.args[0] == key && row.args.size() > 1) return row.args[1];
      }
    }
    return std::string();
  };
  for (const cTextBox& box : kBoxes) {
    const std::string text = textOf(box.key);
    ASSERT_FALSE(text.empty()) << box.key;
    auto font = plat::cGlyphFont::Create(box.fontHeight, L"Times New Roman", false);
    ASSERT_NE(font, nullptr);
    const plat::TextRect area{0, 0, box.width, box.height};
    const plat::TextRect used = font->Measure(plat::FromUtf8(text), area, box.format);
    EXPECT_LE(used.Width(), area.Width()) << box.key << ": " << text;
    EXPECT_LE(used.Height(), area.Height() + box.fontHeight / 4) << box.key << ": " << text;
  }
}

}  // namespace
