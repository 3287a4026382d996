// The strategy guide of the kit, written from the playthrough scripts: the
// road's segments in the order of its list, each step a sentence a player can
// follow, in the guide file layout the front end reads.
#include "tools/datakit/Guide.h"

#include "tools/driver/RoadList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace datakit {

namespace {

// A page's text box (460 by 460 pixels in the guide's 21-pixel face) holds
// about 21 lines of 60 characters; the estimate, in lines of 54, keeps a few
// lines free (a test measures the real text).
constexpr size_t kLineChars = 54;
constexpr size_t kPageLines = 20;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

bool IsIdChar(char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; }

// A comment made fit for a player: the program's own names of menus and
// events ("MENU_SCENE_2:", "EV_TAKE_ITEM", capitals joined by underscores)
// left out, blanks collapsed; a step's comment loses its trailing
// punctuation, a line of a comment block keeps it.
std::string PlayerWords(const std::string& comment, bool keepEnd = false) {
  std::string text;
  std::istringstream words(comment);
  for (std::string w; words >> w;) {
    // The name itself, without the brackets or punctuation around it.
    const size_t begin = w[0] == '(' ? 1 : 0;
    size_t end = w.size();
    while (end > begin && std::strchr(":.,;)", w[end - 1]) != nullptr) --end;
    const bool id = end > begin + 2 && std::isupper(static_cast<unsigned char>(w[begin])) &&
                    w.find('_', begin) < end && std::all_of(w.begin() + long(begin), w.begin() + long(end), IsIdChar);
    if (!id) {
      text += (text.empty() ? "" : " ") + w;
    } else if (begin == 1) {
      // The sentence's own punctuation after a name in brackets stays.
      std::string after = w.substr(end);
      after.erase(std::remove(after.begin(), after.end(), ')'), after.end());
      text += after;
    }
  }
  while (!keepEnd && !text.empty() && std::strchr(",;.:", text.back()) != nullptr) text.pop_back();
  return text;
}

std::string Sentence(std::string text) {
  text = Trim(text);
  if (text.empty()) return text;
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
  return text;
}

std::string Lower(std::string text);

// A comment block without the sentences that speak of the tests rather than
// the game (fixtures, segments, scripted waits and checks).
std::string WithoutTestTalk(const std::string& block) {
  static const std::set<std::string> kTestWords = {"fixture", "fixtures", "segment", "segments", "script",
                                                   "scripts", "test", "tests", "driver"};
  const auto isTestWord = [](std::string w) {
    w = Lower(w);
    while (!w.empty() && !std::isalpha(static_cast<unsigned char>(w.back()))) w.pop_back();
    while (!w.empty() && !std::isalpha(static_cast<unsigned char>(w[0]))) w.erase(0, 1);
    return kTestWords.count(w) > 0 || w.rfind("expect-", 0) == 0 || w.rfind("wait-", 0) == 0;
  };
  std::string kept;
  size_t from = 0;
  while (from < block.size()) {
    size_t end = block.find(". ", from);
    end = end == std::string::npos ? block.size() : end + 1;
    const std::string sentence = Trim(block.substr(from, end - from));
    from = end;
    std::istringstream words(sentence);
    bool test = false;
    for (std::string w; !test && words >> w;) test = isTestWord(w);
    if (!test && !sentence.empty()) kept += (kept.empty() ? "" : " ") + sentence;
  }
  return kept;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The first word of a comment, in lower case.
std::string FirstWord(const std::string& said) {
  std::istringstream words(Lower(said));
  std::string first;
  words >> first;
  return first;
}

// Whether a step's comment says the action itself ("close the note", "turn
// the wheel twice") rather than what it acts on ("the ball").
bool StartsWithVerb(const std::string& said) {
  static const std::set<std::string> kVerbs = {
      "bring",  "carry",  "catch", "choose", "clear", "click", "climb",  "close", "cut",   "dig",    "dip",   "drag",
      "drop",   "enter",  "fill",  "find",   "fire",  "fit",   "flip",   "fold",  "go",    "hang",   "hold",  "knock",
      "lay",    "leave",  "let",   "lift",   "load",  "lower", "match",  "move",  "open",  "pick",   "place", "plant",
      "play",   "plug",   "pour",  "press",  "pull",  "pump",  "push",   "put",   "raise", "read",   "rest",  "ring",
      "rotate", "select", "set",   "shoot",  "slide", "spin",  "spread", "start", "step",  "strike", "swap",  "swing",
      "take",   "then",   "throw", "tune",   "turn",  "type",  "undo",   "wait",  "watch"};
  return kVerbs.count(FirstWord(said)) > 0;
}

// The words that open a place rather than a thing ("on the lock").
bool StartsWithPlace(const std::string& said) {
  static const std::set<std::string> kPlaces = {"on",   "in", "into", "at",   "under",
                                                "over", "to", "onto", "with", "through"};
  return kPlaces.count(FirstWord(said)) > 0;
}

// What a step does, said with its verb: "click " + what the comment names,
// unless the comment says the action itself; "and the 3 below it" goes on
// from the step before.
std::string Act(const std::string& verb, const std::string& said) {
  if (said.empty()) return "";
  if (StartsWithVerb(said)) return Sentence(said);
  if (Lower(said).rfind("and ", 0) == 0) return Sentence("then " + verb + said.substr(3));
  return Sentence(verb + " " + said);
}

// One step of a script as the player does it; empty for the steps only a
// test needs (waits, checks, fixtures) and for actions the script leaves
// unexplained.
std::string StepSentence(const std::vector<std::string>& words, const std::string& comment, const GuideItems& items) {
  const std::string& verb = words[0];
  const std::string said = PlayerWords(comment);
  if (verb.rfind("click", 0) == 0) return Act("click", said);
  if (verb.rfind("drag", 0) == 0 || verb == "swap-into") return Act("drag", said);
  if (verb == "aim") return Act("aim and shoot at", said);
  if (verb.rfind("hover", 0) == 0) return Act(StartsWithPlace(said) ? "hold the pointer" : "rest the pointer on", said);
  // Neither the way back nor the way out of a close-up has a picture of
  // its own: the sentence says where to click. The band along the very
  // bottom raises the item bar, whose slots then take the click; a way on
  // drawn low in a room (the pond's way down) takes it where it reaches.
  if (verb == "back")
    return "Step back: click low on the screen, just above the band along its bottom edge, where the pointer "
           "shows the down arrow (the band itself raises the item bar).";
  if (verb == "close-closeup") return "Leave the close-up: click beside it.";
  if (verb == "use" && words.size() > 1 && !said.empty()) {
    int id = 0;
    const auto found = std::sscanf(words[1].c_str(), "%d", &id) == 1 ? items.find(id) : items.end();
    const std::string name = found != items.end() ? Lower(found->second) : "";
    const std::string item = found != items.end() ? "the " + name : "the item";
    if (StartsWithVerb(said)) return Act("use", said);
    if (StartsWithPlace(said)) return Sentence("use " + item + " " + said);
    // "the key in the lock" puts a thing somewhere; "the knight slide" or
    // "the guitar" says the item or its target.
    const std::string padded = " " + Lower(said) + " ";
    for (const char* place : {" in ", " into ", " on ", " onto ", " under "})
      if (padded.find(place) != std::string::npos) return Act("put", said);
    if (!name.empty() && Lower(said).find(name) != std::string::npos) return Act("use", said);
    return Sentence("use " + item + " on " + said);
  }
  return "";
}

// The steps a player takes; every other step (waits, checks, fixtures) only
// a test needs.
bool IsAction(const std::string& verb) {
  static const std::set<std::string> kActions = {
      "click",     "click-at",  "click-if-enabled", "click-until", "use",          "drag",
      "drag-path", "drag-from", "drag-around",      "drag-turn",   "drag-onto",    "aim",
      "hover",     "hover-at",  "swap-into",        "back",        "close-closeup"};
  return kActions.count(verb) > 0;
}

// "twice", "three times": how often a step is taken in a row.
std::string Times(int count) {
  static const char* const kWords[] = {"",      "once",  "twice", "three", "four",   "five",  "six",
                                       "seven", "eight", "nine",  "ten",   "eleven", "twelve"};
  if (count <= 2) return kWords[count];
  return (count < 13 ? std::string(kWords[count]) : std::to_string(count)) + " times";
}

// A sentence said `count` times: the count before what follows a colon, or
// before the full stop ("Click the knob three times: the light turns.").
std::string Repeated(const std::string& sentence, int count) {
  if (count <= 1) return sentence;
  size_t at = sentence.find(':');
  if (at == std::string::npos) at = sentence.size() - 1;
  return sentence.substr(0, at) + " " + Times(count) + sentence.substr(at);
}

// A comment block ends (it always opens its paragraph): what it tells the
// player, as sentences.
// A block that ends in a colon tells the steps under it; it reads as a
// sentence of its own.
std::string EndBlock(std::string block) {
  block = Trim(block);
  if (!block.empty() && block.back() == ':') block.back() = '.';
  return Sentence(WithoutTestTalk(Sentence(block)));
}

// Whether a comment ends in a colon: it tells the unexplained steps under it
// ("set the wheels to 4 7 2 8 5:" over the clicks that do it).
bool TellsWhatFollows(const std::string& comment) {
  const std::string text = Trim(comment);
  return !text.empty() && text.back() == ':';
}

// The paragraphs of one script: each comment block with the sentences of
// the steps after it. A step that repeats the last one exactly counts with
// it; the unexplained steps under a comment that ends in a colon are the
// ones it tells (up to the next comment or blank line); `untold` gets the
// lines of the other steps that say nothing.
std::vector<std::string> ScriptParagraphs(std::istream& in, const GuideItems& items, std::vector<int>* untold) {
  std::vector<std::string> paragraphs;
  std::string current, line;
  std::string said;                   // the last step's sentence, not yet added
  int times = 0;                      // how often in a row it was taken
  std::vector<std::string> lastStep;  // the last step a player takes, as written
  bool inBlock = false;
  bool told = false;  // under a comment that tells the steps that follow
  auto addSaid = [&] {
    if (times > 0) current += (current.empty() ? "" : " ") + Repeated(said, times);
    said.clear();
    times = 0;
  };
  auto close = [&] {
    addSaid();
    if (!Trim(current).empty()) paragraphs.push_back(Trim(current));
    current.clear();
    lastStep.clear();
  };
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) {
      if (inBlock) current = EndBlock(current);
      inBlock = false;
      told = false;
      continue;
    }
    if (trimmed[0] == '#') {
      if (!inBlock) close();
      inBlock = true;
      told = TellsWhatFollows(trimmed.substr(1));
      const std::string words = PlayerWords(trimmed.substr(1), true);
      if (!words.empty()) current += (current.empty() ? "" : " ") + words;
      continue;
    }
    if (inBlock) current = EndBlock(current);
    inBlock = false;
    const size_t hash = line.find('#');
    std::istringstream command(line.substr(0, hash));
    std::vector<std::string> words;
    for (std::string w; command >> w;) words.push_back(w);
    if (words.empty() || !IsAction(words[0])) continue;
    const std::string comment = hash == std::string::npos ? "" : line.substr(hash + 1);
    if (Trim(comment).empty() && told) continue;
    if (!Trim(comment).empty()) told = TellsWhatFollows(comment);
    std::string step = StepSentence(words, comment, items);
    // The same step again, unexplained: one more of the last.
    if (Trim(comment).empty() && words == lastStep && times > 0) step = said;
    lastStep = words;
    if (step.empty()) {
      if (untold) untold->push_back(number);
      continue;
    }
    if (step == said) {
      ++times;
      continue;
    }
    addSaid();
    said = step;
    times = 1;
  }
  if (inBlock) current = EndBlock(current);
  close();
  return paragraphs;
}

// Lines a paragraph takes when wrapped at kLineChars, after its bullet.
size_t LinesOf(const std::string& text) {
  size_t lines = 1, column = 2;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (column > 0 && column + 1 + w.size() > kLineChars) {
      ++lines;
      column = 0;
    }
    column += (column > 0 ? 1 : 0) + w.size();
    while (column > kLineChars) ++lines, column -= kLineChars;
  }
  return lines;
}

// A paragraph too long for one page, cut at its sentences into pieces that fit.
std::vector<std::string> PageSizedPieces(const std::string& paragraph) {
  std::vector<std::string> pieces;
  std::string piece;
  size_t from = 0;
  while (from < paragraph.size()) {
    size_t end = paragraph.find(". ", from);
    end = end == std::string::npos ? paragraph.size() : end + 1;
    const std::string sentence = Trim(paragraph.substr(from, end - from));
    from = end;
    const std::string grown = piece.empty() ? sentence : piece + " " + sentence;
    if (!piece.empty() && LinesOf(grown) > kPageLines) {
      pieces.push_back(piece);
      piece = sentence;
    } else {
      piece = grown;
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

struct Chapter {
  std::string title;
  std::vector<std::vector<std::string>> pages;
};

// The chapter rows: "chapter <segment prefix> <title>", in road order. A
// segment opens the chapter whose prefix it starts with, unless that chapter
// is already open; every other segment joins the chapter open before it.
struct ChapterRow {
  std::string prefix, title;
};

void AddParagraphs(Chapter& chapter, const std::vector<std::string>& paragraphs) {
  for (const std::string& paragraph : paragraphs)
    for (const std::string& piece : PageSizedPieces(paragraph)) {
      if (chapter.pages.empty()) chapter.pages.emplace_back();
      size_t used = 0;
      for (const std::string& p : chapter.pages.back()) used += LinesOf(p);
      if (!chapter.pages.back().empty() && used + LinesOf(piece) > kPageLines) chapter.pages.emplace_back();
      chapter.pages.back().push_back(piece);
    }
}

std::string GuideXml(const std::string& contentsTitle, const std::vector<Chapter>& chapters, int screenshots) {
  std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xml>\n  <toc>\n    <h2>" +
                    EscapeXml(contentsTitle) + "</h2>\n    <ul>\n";
  for (size_t i = 0; i < chapters.size(); ++i)
    xml += "      <li>" + std::to_string(i + 1) + ". " + EscapeXml(chapters[i].title) + "</li>\n";
  xml += "    </ul>\n  </toc>\n  <guide>\n";
  for (size_t i = 0; i < chapters.size(); ++i) {
    xml += "    <chapter>\n      <h2>" + EscapeXml(chapters[i].title) + "</h2>\n";
    for (size_t p = 0; p < chapters[i].pages.size(); ++p) {
      xml += "      <page>\n";
      // The chapter's first page shows one of the kit's screenshots.
      if (p == 0 && screenshots > 0)
        xml += "        <img src=\"shot" + std::to_string(i % size_t(screenshots)) + ".png\" position=\"0\"/>\n";
      xml += "        <ul>\n";
      for (const std::string& text : chapters[i].pages[p]) xml += "          <li>" + EscapeXml(text) + "</li>\n";
      xml += "        </ul>\n      </page>\n";
    }
    xml += "    </chapter>\n";
  }
  return xml + "  </guide>\n</xml>\n";
}

}  // namespace

std::vector<std::string> GuideParagraphs(std::istream& script, const GuideItems& items, std::vector<int>* untold) {
  return ScriptParagraphs(script, items, untold);
}

std::vector<ItemRow> ReadItemRows(const std::string& itemTableSource) {
  std::vector<ItemRow> rows;
  std::ifstream in(itemTableSource);
  std::string folder, line;
  while (std::getline(in, line)) {
    const size_t set = line.find("kSet");
    if (set != std::string::npos && set + 6 < line.size() && line.compare(set + 5, 2, "[]") == 0) {
      folder = "data/global" + Lower(line.substr(set + 4, 1)) + "/";
      continue;
    }
    // A row: "{id, L"key", menu, L"icon", L"picture", iw, ih, from, pw, ph, offset?, ox, oy}"
    int id = 0, menu = 0, iconW = 0, iconH = 0, width = 0, height = 0, ox = 0, oy = 0, read = 0;
    char key[128] = {}, icon[128] = {}, picture[128] = {}, from[128] = {}, moved[8] = {};
    if (folder.empty() ||
        std::sscanf(line.c_str(), " {%d, L\"%127[^\"]\", %d, L\"%127[^\"]\"%n", &id, key, &menu, icon, &read) != 4)
      continue;
    ItemRow row;
    row.id = id, row.folder = folder, row.key = key, row.icon = icon;
    if (std::sscanf(line.c_str() + read, ", L\"%127[^\"]\", %d, %d, %127[^,], %d, %d, %7[a-z], %d, %d", picture, &iconW,
                    &iconH, from, &width, &height, moved, &ox, &oy) == 9) {
      row.picture = picture;
      row.pictureWidth = width;
      row.pictureHeight = height;
      if (std::string(moved) == "true") row.offsetX = ox, row.offsetY = oy;
    }
    rows.push_back(row);
  }
  return rows;
}

GuideItems ReadItemIds(const std::string& itemTableSource, const std::map<std::string, std::string>& namesByPath) {
  GuideItems items;
  for (const ItemRow& row : ReadItemRows(itemTableSource)) {
    const auto name = namesByPath.find(row.folder + row.key);
    items[row.id] = name != namesByPath.end() ? name->second : ReadableText(row.key);
  }
  return items;
}

bool ReadRoad(const std::string& folder, std::vector<RoadStretch>& stretches, std::string& error) {
  std::ifstream road(folder + "/road.list");
  if (!road) {
    error = "cannot read " + folder + "/road.list";
    return false;
  }
  std::stringstream list;
  list << road.rdbuf();
  std::vector<cRoadList::cLeg> legs;
  if (const cRoadList::cError parsed = cRoadList::Parse(list.str(), &legs); !parsed.ok) {
    error = "road.list:" + std::to_string(parsed.line) + ": " + parsed.message;
    return false;
  }
  for (const cRoadList::cLeg& leg : legs)
    for (const cRoadList::cStretch& stretch : leg.stretches) {
      std::ifstream script(folder + "/" + stretch.script + ".play");
      std::stringstream whole;
      whole << script.rdbuf();
      RoadStretch read{stretch.script, stretch.part, {}};
      if (!script || !cRoadList::Cut(whole.str(), stretch.part, &read.steps)) {
        error = "road.list:" + std::to_string(leg.line) + " names " + stretch.script + " " + stretch.part +
                ", which has no such script or part";
        return false;
      }
      stretches.push_back(std::move(read));
    }
  return true;
}

bool BuildGuide(const KitFile& file, const Options& options, const GuideItems& items, std::string& xml,
                std::string& error) {
  std::string contents = "Contents";
  std::vector<ChapterRow> rows;
  int screenshots = 0;
  for (const Row& row : file.rows) {
    if (row.args.size() == 2 && row.args[0] == "contents") contents = row.args[1];
    else if (row.args.size() == 2 && row.args[0] == "screenshots") screenshots = std::atoi(row.args[1].c_str());
    else if (row.args.size() == 3 && row.args[0] == "chapter") rows.push_back({row.args[1], row.args[2]});
    else {
      error = row.where + ": a guide row is \"contents\" Title, \"screenshots\" N or \"chapter\" prefix Title";
      return false;
    }
  }
  if (options.playthrough.empty()) {
    error = "no playthrough folder to write the guide from";
    return false;
  }
  std::vector<RoadStretch> stretches;
  if (!ReadRoad(options.playthrough, stretches, error)) return false;
  std::vector<Chapter> chapters;
  std::vector<bool> opened(rows.size(), false);
  for (const RoadStretch& stretch : stretches) {
    for (size_t r = 0; r < rows.size(); ++r)
      if (!opened[r] && stretch.script.rfind(rows[r].prefix, 0) == 0) {
        opened[r] = true;
        chapters.push_back({rows[r].title, {}});
        break;
      }
    if (chapters.empty()) chapters.push_back({ReadableText(stretch.script), {}});
    std::istringstream stretchSteps(stretch.steps);
    AddParagraphs(chapters.back(), ScriptParagraphs(stretchSteps, items, nullptr));
  }
  xml = GuideXml(contents, chapters, screenshots);
  return true;
}

}  // namespace datakit
