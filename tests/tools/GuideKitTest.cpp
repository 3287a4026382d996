// The kit's strategy guide, written from the playthrough scripts: what a
// player reads of a script, the chapters in the road's order, and the kit's
// own guide, whose every page fits the viewer's text box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/frontend/cStrategyGuide.h"
#include "game/state/ItemTables.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tools/datakit/Guide.h"
#include "tools/driver/RoadList.h"

namespace fs = std::filesystem;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// A script reads as its comment blocks, each followed by what its steps say:
// a step the same as the one before counts with it; a comment that ends in
// a colon tells the unexplained steps under it; every other step a player
// takes and no comment tells is reported by its line.
TEST(GuideKit, AScriptReadsAsItsCommentsAndTheStepsAPlayerTakes) {
  std::istringstream script(
      "# Floor 9, the cold room: from the hall\n"
      "# to the cellar.\n"
      "\n"
      "player Ann\n"
      "new-game casual\n"
      "wait-scene 0 90              # after the opening video\n"
      "\n"
      "# The hall: the lamp and the key (MENU_SCENE_9). The fixture\n"
      "# holds the lamp.\n"
      "click 103047 401             # MENU_SCENE_0: the ball, while the first line plays\n"
      "wait-event 108006 1          # EV_TAKE_ITEM: handed to the interface\n"
      "click 103003 4\n"
      "expect-item 401 bar\n"
      "use 200 110279 91            # the tuner on the guitar\n"
      "use 201 110279 92            # on the lock\n"
      "use 202 110279 93            # turn the wheel twice\n"
      "click 5 6                    # the knob\n"
      "wait 1\n"
      "click 5 6\n"
      "click 5 6\n"
      "back\n"
      "back\n"
      "click 6 1                    # find every object the list names:\n"
      "click 6 2\n"
      "click 6 2\n"
      "\n"
      "click 6 3\n"
      "close-closeup\n"
      "# The wheels: set them to 4 7 2:\n"
      "click 7 1\n"
      "wait 1\n"
      "click 7 2\n"
      "click 7 3                    # the door\n"
      "click 7 4\n");
  const datakit::GuideItems items = {{200, "Tuner"}, {201, "Old key"}};
  std::vector<int> untold;
  const std::vector<std::string> paragraphs = datakit::GuideParagraphs(script, items, &untold);
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_EQ(paragraphs[0], "Floor 9, the cold room: from the hall to the cellar.");
  EXPECT_EQ(paragraphs[1],
            "The hall: the lamp and the key. Click the ball, while the first line plays. Put the tuner on the "
            "guitar. Use the old key on the lock. Turn the wheel twice. Click the knob three times. Step back twice: "
            "click low on the screen, just above the band along its bottom edge, where the pointer shows the down "
            "arrow (the band itself raises the item bar). Find every object the list names. Leave the close-up: click beside it.");
  EXPECT_EQ(paragraphs[2], "The wheels: set them to 4 7 2. Click the door.");
  EXPECT_EQ(untold, (std::vector<int>{12, 27, 34}));
}

TEST(GuideKit, ItemIdsAreNamedFromTheGamesItemTable) {
  const datakit::GuideItems items = datakit::ReadItemIds(KIT_ITEM_TABLE, {{"data/globalv/mallet", "Wooden mallet"}});
  EXPECT_EQ(items.size(), size_t(kItemTableRows));
  int named = 0;
  for (const auto& [id, name] : items) named += name == "Wooden mallet" ? 1 : 0;
  EXPECT_EQ(named, 1);
}

// Segments open the chapters their prefixes name, once, in the road's order;
// a segment of no chapter joins the one before it; a missing script fails.
TEST(GuideKit, ChaptersFollowTheRoad) {
  TempFolder temp;
  fs::create_directories(temp.File("road"));
  WriteFileBytes(temp.File("road/road.list"), "# the road\nhall_1\ncellar_1\nhall_2   # back up\nattic_1\n");
  WriteFileBytes(temp.File("road/hall_1.play"), "# Into the hall & up.\nclick 1 2 # the stairs\n");
  WriteFileBytes(temp.File("road/cellar_1.play"), "# Down to the cellar.\n");
  WriteFileBytes(temp.File("road/hall_2.play"), "# Back in the hall.\n");
  WriteFileBytes(temp.File("road/attic_1.play"), "# The attic.\n");
  datakit::KitFile file{"guide", "data/guide.xml", {}, {}};
  for (std::vector<std::string> args : {std::vector<std::string>{"contents", "Inside"},
                                        {"chapter", "cellar", "Below"}, {"chapter", "hall", "Hall"}})
    file.rows.push_back({"guide", file.path, args, "kit.tsv:1"});
  datakit::Options options;
  options.playthrough = temp.File("road");
  std::string xml, error;
  ASSERT_TRUE(datakit::BuildGuide(file, options, {}, xml, error)) << error;
  const size_t hall = xml.find("<h2>Hall</h2>"), below = xml.find("<h2>Below</h2>");
  EXPECT_NE(xml.find("<li>1. Hall</li>"), std::string::npos);
  ASSERT_LT(hall, below);
  EXPECT_LT(hall, xml.find("Into the hall &amp; up. Click the stairs."));
  EXPECT_LT(below, xml.find("Back in the hall."));  // joins the cellar's chapter
  EXPECT_LT(xml.find("Back in the hall."), xml.find("The attic."));
  EXPECT_EQ(xml.find("<h2>Hall</h2>", hall + 1), std::string::npos);

  WriteFileBytes(temp.File("road/road.list"), "hall_1\nnowhere_1\n");
  EXPECT_FALSE(datakit::BuildGuide(file, options, {}, xml, error));
  EXPECT_NE(error.find("nowhere_1"), std::string::npos);
  options.playthrough.clear();
  EXPECT_FALSE(datakit::BuildGuide(file, options, {}, xml, error));
}

// Every step a player takes on the road is told by the guide: by its own
// comment, as one more of the step before it, or by a comment that ends in
// a colon above it.
TEST(GuideKit, TheGuideTellsEveryStepOfTheRoad) {
  std::vector<datakit::RoadStretch> stretches;
  std::string error;
  ASSERT_TRUE(datakit::ReadRoad(KIT_PLAYTHROUGH_DIR, stretches, error)) << error;
  std::string untoldSteps;
  for (const datakit::RoadStretch& stretch : stretches) {
    std::istringstream steps(stretch.steps);
    std::vector<int> untold;
    datakit::GuideParagraphs(steps, {}, &untold);
    for (int line : untold) untoldSteps += " " + stretch.script + ".play:" + std::to_string(line);
  }
  EXPECT_EQ(untoldSteps, "") << "steps the guide leaves out";
}

// The numbers of a text that are the program's ids rather than what a player
// sees: any of three digits or more, any after "location", "scene" or
// "menu", and any above 20 unless an item's name holds it with the word
// before it ("ticket 44").
std::vector<std::string> IdsIn(const std::string& text, const std::vector<std::string>& itemNames) {
  std::vector<std::string> ids;
  std::string previous;
  size_t at = 0;
  while (at < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
      const size_t end = text.find_first_of("0123456789", at);
      const std::string between = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      std::istringstream words(between);
      for (std::string w; words >> w;) previous = w;
      if (!between.empty() && !std::isspace(static_cast<unsigned char>(between.back()))) previous.clear();
      if (end == std::string::npos) break;
      at = end;
      continue;
    }
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    const std::string number = text.substr(at, end - at);
    std::string word;
    for (char c : previous)
      if (std::isalpha(static_cast<unsigned char>(c)))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool named = std::any_of(itemNames.begin(), itemNames.end(), [&](const std::string& name) {
      return !word.empty() && name.find(word + " " + number) != std::string::npos;
    });
    const bool idWord = word == "location" || word == "scene" || word == "menu";
    if (number.size() > 2 || idWord || (std::stoi(number) > 20 && !named)) ids.push_back(previous + " " + number);
    previous = number;
    at = end;
  }
  return ids;
}

// The item names of the kit's table, in lower case.
std::vector<std::string> KitItemNames() {
  std::vector<std::string> names;
  std::ifstream table(std::string(KIT_TABLES_DIR) + "/items.tsv");
  for (std::string line; std::getline(table, line);) {
    if (line.rfind("text\t", 0) != 0) continue;
    std::string name = line.substr(line.rfind('\t') + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
  }
  return names;
}

// The kit's guide: every page's text, bulleted as the viewer joins it, fits
// the viewer's text box (Times 21, 460 by 460 design pixels); no page shows
// the program's names or a test's steps; the segments come in the road's
// order.
TEST(GuideKit, TheKitsGuideFollowsTheRoadAndEveryPageFitsItsBox) {
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  testsupport::LogCapture log;
  cStrategyGuide guide;
  EXPECT_TRUE(guide.Load());
  plat::SetDataRoot(L"");
  EXPECT_FALSE(log.HasErrors());
  auto font = plat::cGlyphFont::Create(21, L"Times New Roman", false);
  ASSERT_NE(font, nullptr);
  const std::vector<std::string> itemNames = KitItemNames();
  ASSERT_FALSE(itemNames.empty());
  // What the check catches and what it lets through.
  EXPECT_EQ(IdsIn("the pegs 50 to 55 stand at 3, 7 and 4; set the wheels to 4 7 2 8 5", itemNames),
            (std::vector<std::string>{"pegs 50", "to 55"}));
  EXPECT_EQ(IdsIn("(location 26) and 103003; wardrobe ticket 44", itemNames),
            (std::vector<std::string>{"(location 26", "and 103003"}));
  std::wstring all;
  for (int n = 1; n <= guide.GetPageCount(); ++n) {
    std::wstring joined;
    for (const std::wstring& text : guide.GetPage(n)->texts) {
      joined += (joined.empty() ? L"- " : L"\n- ") + cStrategyGuide::ReplaceCaretWithNewline(text);
      all += text + L"\n";
    }
    const plat::TextRect box{0, 0, 460, 460};
    const plat::TextRect used = font->Measure(joined, box, plat::kTextWordBreak);
    EXPECT_LE(used.Height(), box.Height()) << "page " << n;
    EXPECT_LE(used.Width(), box.Width()) << "page " << n;
    for (const wchar_t* hidden : {L"MENU_", L"EV_", L"wait-", L"expect", L"fixture", L".png", L".xml"})
      EXPECT_EQ(joined.find(hidden), std::wstring::npos) << "page " << n << ": " << plat::ToUtf8(joined);
    for (const std::string& id : IdsIn(plat::ToUtf8(joined), itemNames))
      ADD_FAILURE() << "page " << n << " names an id, \"" << id << "\": " << plat::ToUtf8(joined);
  }
  std::ifstream road(std::string(KIT_PLAYTHROUGH_DIR) + "/road.list");
  std::stringstream list;
  list << road.rdbuf();
  std::vector<cRoadList::cLeg> legs;
  ASSERT_TRUE(cRoadList::Parse(list.str(), &legs).ok);
  size_t at = 0;
  int segments = 0;
  for (const cRoadList::cLeg& leg : legs)
    for (const cRoadList::cStretch& stretch : leg.stretches) {
      std::ifstream script(std::string(KIT_PLAYTHROUGH_DIR) + "/" + stretch.script + ".play");
      std::stringstream whole;
      whole << script.rdbuf();
      std::string steps;
      ASSERT_TRUE(cRoadList::Cut(whole.str(), stretch.part, &steps)) << stretch.script << " " << stretch.part;
      std::istringstream stretchSteps(steps);
      const std::vector<std::string> paragraphs = datakit::GuideParagraphs(stretchSteps, {});
      if (paragraphs.empty()) continue;  // a way between rooms with nothing to say
      // Its first sentence that names no item (the guide names items from the kit's tables).
      std::string sentence;
      std::istringstream sentences(paragraphs[0]);
      while (std::getline(sentences, sentence, '.')) {
        sentence.erase(0, sentence.find_first_not_of(' '));
        if (!sentence.empty() && sentence.rfind("Use ", 0) != 0) break;
        sentence.clear();
      }
      if (sentence.empty()) continue;
      const std::wstring opening = plat::FromUtf8(sentence.substr(0, 40));
      const size_t found = all.find(opening, at);
      ASSERT_NE(found, std::wstring::npos) << stretch.script << " " << stretch.part
                                           << " is not in the guide after the stretch before it";
      at = found + 1;
      ++segments;
    }
  EXPECT_GT(segments, 9);
}

}  // namespace
