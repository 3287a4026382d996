// The strategy guide's reader: the file's strict layout, where reading
// stops, the text decoding and the page numbering.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/frontend/cStrategyGuide.h"
#include "platform/system/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// The two items here are where the 2 in the contentsItems column of the broken-rule table comes
// from.
const std::string kToc = "<toc><h2>Contents</h2><ul><li>One^Two</li><li>Three</li></ul></toc>";

// A whole guide file around the given "guide" content.
std::string GuideFile(const std::string& chapters, const std::string& toc = kToc) {
  // The contents come before the guide. A test can pass its own contents, or an empty string to
  // leave the element out altogether.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xml>\n" + toc + "\n<guide>\n" + chapters + "\n</guide>\n</xml>\n";
}

// The content goes in unescaped, so a test can place markup, stray text or raw bytes exactly where
// it wants them.
std::string Page(const std::string& content) { return "<page>" + content + "</page>"; }
std::string Chapter(const std::string& title, const std::string& pages) {
  return "<chapter><h2>" + title + "</h2>" + pages + "</chapter>";
}

class StrategyGuideTest : public ::testing::Test {
 protected:
  // Writes the bytes unchanged and reads them into the one guide of the fixture. Calling it again
  // overwrites the same file and loads into the same object, which is how the tests see whether
  // old content is dropped.
  bool Load(const std::string& bytes) {
    testsupport::WriteFileBytes(folder.File("guide.xml"), bytes);
    // Captures just this load. The error state is copied to `logged` because the capture ends with
    // the function.
    testsupport::LogCapture log;
    const bool ok = guide.Load(folder.WFile("guide.xml").c_str());
    logged = log.HasErrors();
    return ok;
  }
  // Counts over all chapters and pages, so whatever was read of a page before it broke off is
  // included.
  int CountPictures() const {
    int n = 0;
    for (const auto& c : guide.GetChapters())
      for (const auto& p : c.pages) n += static_cast<int>(p.pictures.size());
    return n;
  }
  int CountTexts() const {
    int n = 0;
    for (const auto& c : guide.GetChapters())
      for (const auto& p : c.pages) n += static_cast<int>(p.texts.size());
    return n;
  }

  testsupport::TempFolder folder;
  cStrategyGuide guide;
  bool logged = false;
};

TEST_F(StrategyGuideTest, ReadsAWellFormedGuideInFileOrder) {
  // The first page mixes upper and lower case and spreads its items over two lists with pictures
  // around them; the reader has to gather both lists into one run of texts and keep the pictures
  // apart, each in file order.
  const std::string pages3 = Page("<img src=\"a.png\" position=\"3\"/><ul><li>First^line</li><LI>Second</LI></ul>"
                                  "<UL><li>Third</li></UL><IMG src=\"b.jpg\" position=\"0\"/>") +
                             Page("") + Page("<ul></ul>");
  ASSERT_TRUE(Load(GuideFile(Chapter("Arrival^ at night", pages3) + Chapter("Empty", "") +
                             Chapter("Cellar", Page("<ul><li>x</li></ul>") + Page("")))));
  EXPECT_FALSE(logged);
  EXPECT_EQ(guide.GetContentsTitle(), L"Contents");
  ASSERT_EQ(guide.GetContentsItems().size(), 2u);
  EXPECT_EQ(guide.GetContentsItems()[0], L"One\nTwo");  // a caret is a line break
  ASSERT_EQ(guide.GetChapters().size(), 3u);
  EXPECT_EQ(guide.GetChapters()[0].title, L"Arrival^ at night");  // titles are taken unchanged

  const cStrategyGuidePage* first = guide.GetPage(1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->pictures.size(), 2u);
  // The file names only the picture; the reader puts the folder in front of it.
  EXPECT_EQ(first->pictures[0].path, L"data/CE/Guide/screens/a.png");
  EXPECT_EQ(first->pictures[0].position, 3);
  EXPECT_EQ(first->pictures[1].path, L"data/CE/Guide/screens/b.jpg");
  EXPECT_EQ(first->pictures[1].position, 0);
  ASSERT_EQ(first->texts.size(), 3u);  // every list of the page, in order
  EXPECT_EQ(first->texts[0], L"First\nline");
  EXPECT_EQ(first->texts[1], L"Second");
  EXPECT_EQ(first->texts[2], L"Third");
}

TEST_F(StrategyGuideTest, NumbersPagesOverAllChapters) {
  const std::string two = Page("") + Page("");
  // Chapter A has three pages, B none and C two, so A covers pages 1 to 3 and C covers 4 and 5.
  ASSERT_TRUE(Load(GuideFile(Chapter("A", two + Page("")) + Chapter("B", "") + Chapter("C", Page("<ul><li>4</li></ul>") + Page("")))));
  EXPECT_EQ(guide.GetPageCount(), 5);
  EXPECT_EQ(guide.GetFirstPageOfChapter(0), 1);
  EXPECT_EQ(guide.GetFirstPageOfChapter(1), 4);  // no pages: the next chapter's first page
  EXPECT_EQ(guide.GetFirstPageOfChapter(2), 4);
  // Page numbers start at 1, which leaves 0 free to mean that there is no such chapter.
  EXPECT_EQ(guide.GetFirstPageOfChapter(3), 0);
  EXPECT_EQ(guide.GetFirstPageOfChapter(-1), 0);
  const auto& chapters = guide.GetChapters();
  EXPECT_EQ(guide.GetChapterOfPage(3), &chapters[0]);
  // Page 4 belongs to C, not to B, although B also reports 4 as its first page.
  EXPECT_EQ(guide.GetChapterOfPage(4), &chapters[2]);
  // Addresses are compared, not contents: GetPage points into the guide's own chapter list and
  // makes no copy.
  EXPECT_EQ(guide.GetPage(4), &chapters[2].pages[0]);
  EXPECT_EQ(guide.GetPage(5), &chapters[2].pages[1]);
  // Out of range: the first chapter and its first page.
  for (int n : {0, -3, 6, 1000}) {
    EXPECT_EQ(guide.GetPage(n), &chapters[0].pages[0]) << n;
    EXPECT_EQ(guide.GetChapterOfPage(n), &chapters[0]) << n;
  }
}

TEST_F(StrategyGuideTest, AGuideWithoutPagesAnswersNoPage) {
  // A guide element without chapters is still a valid file, so Load succeeds and the getters must
  // cope with having nothing to fall back on.
  ASSERT_TRUE(Load(GuideFile("")));
  EXPECT_EQ(guide.GetPageCount(), 0);
  EXPECT_EQ(guide.GetPage(1), nullptr);
  EXPECT_EQ(guide.GetChapterOfPage(1), nullptr);
  EXPECT_EQ(guide.GetFirstPageOfChapter(0), 0);
  ASSERT_TRUE(Load(GuideFile(Chapter("Only", ""))));
  EXPECT_EQ(guide.GetPage(1), nullptr);
  // The fallback to the first chapter still works when that chapter has no pages, whereas GetPage
  // has no first page to offer and answers null. Callers therefore cannot infer a page from a
  // chapter.
  EXPECT_EQ(guide.GetChapterOfPage(1), &guide.GetChapters()[0]);
}

TEST_F(StrategyGuideTest, ByteOrderMarkIsOptional) {
  const std::string body = GuideFile(Chapter("Caf\xC3\xA9", Page("<ul><li>\xE2\x82\xAC</li></ul>")));
  // The same body is read bare and with the three mark bytes in front; a mark that was not skipped
  // would stand before the XML declaration.
  for (const std::string& bytes : {body, "\xEF\xBB\xBF" + body}) {
    // A new guide for each variant, so the second cannot pass on what the first one left behind.
    cStrategyGuide fresh;
    testsupport::WriteFileBytes(folder.File("bom.xml"), bytes);
    ASSERT_TRUE(fresh.Load(folder.WFile("bom.xml").c_str()));
    ASSERT_EQ(fresh.GetChapters().size(), 1u);
    // The title's last character is the two-byte sequence C3 A9: 3 times 64 plus 41 is 233, or E9.
    EXPECT_EQ(fresh.GetChapters()[0].title, L"Caf\u00E9");
    EXPECT_EQ(fresh.GetPage(1)->texts[0], L"\u20AC");
  }
}

TEST_F(StrategyGuideTest, DecodesEveryCharacterAndReferenceOfTheText) {
  // U+013C and U+0120 share their low byte with '<' and ' ', U+1F600 is a
  // four-byte sequence, and references are decoded before the UTF-8.
  ASSERT_TRUE(Load(GuideFile(Chapter("\xC4\xBC\xC4\xA0\xF0\x9F\x98\x80", Page("<ul><li>&#322;&amp;&lt;&#x20AC;</li></ul>")))));
  // Where wchar_t has 16 bits the last character takes two units, in the literal as in the decoded
  // title, so the comparison holds for either width.
  EXPECT_EQ(guide.GetChapters()[0].title, L"\u013C\u0120\U0001F600");
  // Decimal 322 is hexadecimal 142, and the x form gives its number in hexadecimal directly.
  EXPECT_EQ(guide.GetPage(1)->texts[0], L"\u0142&<\u20AC");
}

TEST_F(StrategyGuideTest, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
  // and "b" is one. The first list item ends in the middle of a three-byte sequence.
  ASSERT_TRUE(Load(GuideFile(Chapter("a\xFF" "b", Page("<ul><li>c\xE2\x82</li><li>\xC0\xAF</li><li>ok</li></ul>")))));
  EXPECT_EQ(guide.GetChapters()[0].title, L"a\uFFFDb");
  const cStrategyGuidePage* page = guide.GetPage(1);
  ASSERT_EQ(page->texts.size(), 3u);
  // Only the leading letter and the presence of a replacement are checked, so the number of
  // replacements for a cut-off sequence is left open.
  EXPECT_EQ(page->texts[0].substr(0, 1), L"c");
  EXPECT_NE(page->texts[0].find(L'\uFFFD'), std::wstring::npos);
  // C0 AF carries the value 2F in two bytes, which is '/' in a longer form than UTF-8 allows.
  EXPECT_EQ(page->texts[1].find(L'/'), std::wstring::npos);  // an over-long '/' is not a '/'
  EXPECT_EQ(page->texts[2], L"ok");
}

// Each broken rule stops the reading at that point: Load answers false, logs
// it, and keeps what was read before.
struct BrokenRule {
  // Shown through SCOPED_TRACE, so a failed expectation in the loop tells which row it belongs to.
  const char* name;
  std::string file;
  // What must still be in the guide after the failed load. An element that broke off counts as
  // read once it was begun, with the parts that preceded the fault.
  size_t contentsItems, chapters, pages, pictures, texts;
};

TEST_F(StrategyGuideTest, AFailingRuleStopsReadingAndKeepsWhatWasRead) {
  const std::string good = Page("<img src=\"a.png\" position=\"1\"/><ul><li>t</li></ul>");
  // In the first row the good page gives one picture and one text. The second page adds "u", stops
  // at the two-character position and never reaches "v", which makes two pages, one picture and
  // two texts.
  const BrokenRule cases[] = {
      {"position of two characters", GuideFile(Chapter("A", good + Page("<ul><li>u</li></ul><img src=\"b.png\" position=\"10\"/><ul><li>v</li></ul>"))), 2, 1, 2, 1, 2},
      {"position not a digit", GuideFile(Chapter("A", good + Page("<img src=\"b.png\" position=\"x\"/>"))), 2, 1, 2, 1, 1},
      {"position empty", GuideFile(Chapter("A", Page("<img src=\"b.png\" position=\"\"/>"))), 2, 1, 1, 0, 0},
      {"picture without src", GuideFile(Chapter("A", good + Page("<img position=\"1\"/>"))), 2, 1, 2, 1, 1},
      {"src spelled otherwise", GuideFile(Chapter("A", Page("<img SRC=\"b.png\" position=\"1\"/>"))), 2, 1, 1, 0, 0},
      {"picture without position", GuideFile(Chapter("A", Page("<img src=\"b.png\"/>"))), 2, 1, 1, 0, 0},
      {"another element in a page", GuideFile(Chapter("A", Page("<ul><li>t</li></ul><p>x</p><ul><li>u</li></ul>"))), 2, 1, 1, 0, 1},
      {"text directly in a page", GuideFile(Chapter("A", Page("<ul><li>t</li></ul>stray"))), 2, 1, 1, 0, 1},
      {"text after the first list item", GuideFile(Chapter("A", Page("<ul><li>t</li>stray<li>u</li></ul>"))), 2, 1, 1, 0, 1},
      {"another element after the first item", GuideFile(Chapter("A", Page("<ul><li>t</li><b>u</b></ul>"))), 2, 1, 1, 0, 1},
      {"title after the first page", GuideFile("<chapter>" + good + "<h2>Late</h2></chapter>"), 2, 1, 1, 1, 1},
      {"chapter without a title", GuideFile(Chapter("A", good) + "<chapter>" + good + "</chapter>"), 2, 2, 1, 1, 1},
      {"another element after the first chapter", GuideFile(Chapter("A", good) + "<appendix/>" + Chapter("B", good)), 2, 1, 1, 1, 1},
      {"another element after the first page", GuideFile(Chapter("A", good + "<note/>" + good)), 2, 1, 1, 1, 1},
      {"text after the first contents item", GuideFile(Chapter("A", good), "<toc><h2>C</h2><ul><li>a</li>b</ul></toc>"), 1, 0, 0, 0, 0},
      {"contents without a title", GuideFile(Chapter("A", good), "<toc><ul><li>a</li></ul></toc>"), 0, 0, 0, 0, 0},
      {"contents without a list", GuideFile(Chapter("A", good), "<toc><h2>C</h2></toc>"), 0, 0, 0, 0, 0},
      {"no contents", GuideFile(Chapter("A", good), ""), 0, 0, 0, 0, 0},
      {"no guide", "<xml>" + kToc + "</xml>", 2, 0, 0, 0, 0},
      {"no xml element", "<XML>" + kToc + "<guide/></XML>", 0, 0, 0, 0, 0},
  };
  // All rows load into the same guide, so the exact counts also show that each load begins by
  // discarding the previous result.
  for (const BrokenRule& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Load(c.file));
    // The false result is the signal for a broken rule. Error lines belong to files that cannot be
    // opened or parsed, as the test of missing and malformed files shows.
    EXPECT_FALSE(logged) << "a broken rule stops the reading without a line";
    EXPECT_EQ(guide.GetContentsItems().size(), c.contentsItems);
    EXPECT_EQ(guide.GetChapters().size(), c.chapters);
    EXPECT_EQ(static_cast<size_t>(guide.GetPageCount()), c.pages);
    EXPECT_EQ(static_cast<size_t>(CountPictures()), c.pictures);
    EXPECT_EQ(static_cast<size_t>(CountTexts()), c.texts);
  }
}

TEST_F(StrategyGuideTest, NamesAreExactForTheFirstChildAndCaseFreeAfterIt) {
  // A list whose items are all spelled "LI" has none; after a first "li",
  // "LI" is an item. Elements before the first chapter, page or item are
  // passed over, and so are other elements under "xml" and "toc".
  ASSERT_TRUE(Load(GuideFile("<intro/>" + Chapter("A", "<note/>" + Page("<ul><LI>no</LI></ul><ul><b/><li>a</li><LI>b</LI></ul>")) +
                                 "<CHAPTER><h2>B</h2></CHAPTER>",
                             "<toc><p/><h2>C</h2><ul><LI>x</LI></ul></toc><other/>")));
  // The only item is spelled "LI", so the contents stay empty, yet the load above still succeeded:
  // a list without items breaks no rule.
  EXPECT_TRUE(guide.GetContentsItems().empty());
  ASSERT_EQ(guide.GetChapters().size(), 2u);
  EXPECT_EQ(guide.GetChapters()[1].title, L"B");
  // The first list yields nothing. In the second, the leading "b" element is skipped, "a" is the
  // exact first match, and the "LI" after it then counts.
  ASSERT_EQ(guide.GetPage(1)->texts.size(), 2u);
  EXPECT_EQ(guide.GetPage(1)->texts[1], L"b");
}

TEST_F(StrategyGuideTest, MissingOrMalformedFileLeavesTheGuideEmpty) {
  // A good guide is loaded first so that the empty results below prove the failed load cleared it.
  ASSERT_TRUE(Load(GuideFile(Chapter("A", Page("")))));
  EXPECT_FALSE(Load("<xml><toc><h2>C</h2"));  // not well-formed
  EXPECT_TRUE(logged);
  EXPECT_TRUE(guide.GetChapters().empty());
  EXPECT_TRUE(guide.GetContentsTitle().empty());
  EXPECT_FALSE(Load(""));
  // This load bypasses the fixture's helper, so it needs a capture of its own.
  testsupport::LogCapture log;
  EXPECT_FALSE(guide.Load(folder.WFile("missing.xml").c_str()));
  EXPECT_TRUE(log.HasErrors());
  EXPECT_EQ(guide.GetPageCount(), 0);
}

TEST(StrategyGuideInstanceTest, ReadsTheGameFileOnceOnFirstUse) {
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.File("data/ce/guide"));  // the lookup ignores letter case
  testsupport::WriteFileBytes(folder.File("data/ce/guide/guide.xml"), GuideFile(Chapter("A", Page(""))));
  // The root must point at the temporary folder before the first GetInstance, since that call
  // reads the file.
  plat::SetDataRoot(folder.WFile("data"));
  cStrategyGuide* guide = cStrategyGuide::GetInstance();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GetPageCount(), 1);
  // With the file gone, an unchanged pointer and page count show that the second call reads
  // nothing again.
  std::filesystem::remove(folder.File("data/ce/guide/guide.xml"));
  EXPECT_EQ(cStrategyGuide::GetInstance(), guide);
  EXPECT_EQ(guide->GetPageCount(), 1);
  cStrategyGuide::DestroyInstance();
  // Once destroyed, with the file removed as well, the accessor answers null, so callers must be
  // ready for that. The local `guide` pointer is no longer valid at this point.
  EXPECT_EQ(cStrategyGuide::GetInstance(), nullptr);
  plat::SetDataRoot(L"");
}

}  // namespace
