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

// One step of a script as the player does it; empty for the steps only a
// test needs (waits, checks, fixtures) and for actions the script leaves
// unexplained (the paragraph above them says what they do).
std::string StepSentence(const std::vector<std::string>& words, const std::string& comment, const GuideItems& items) {
  const std::string& verb = words[0];
  const std::string said = PlayerWords(comment);
  if (verb == "click" || verb == "click-at" || verb == "click-if-enabled") return said.empty() ? "" : Sentence("click " + said);
  if (verb == "drag" || verb == "drag-path" || verb == "drag-from" || verb == "drag-around" || verb == "drag-turn" ||
      verb == "drag-onto")
    return said.empty() ? "" : Sentence("drag " + said);
  if (verb == "aim") return said.empty() ? "" : Sentence("aim and shoot at " + said);
  if (verb == "hover") return said.empty() ? "" : Sentence("hold the pointer there: " + said);
  if (verb == "back") return "Step back.";
  if (verb == "close-closeup") return "Leave the close-up.";
  if (verb == "goto" && words.size() > 1) return Sentence("go to location " + words[1]);
  if (verb == "skip-puzzle") {
    return Sentence("solve the puzzle, or skip it once the skip button is ready" + (said.empty() ? "" : ": " + said));
  }
  if (verb == "use" && words.size() > 1) {
    int id = 0;
    const auto found = std::sscanf(words[1].c_str(), "%d", &id) == 1 ? items.find(id) : items.end();
    const std::string name = found != items.end() ? Lower(found->second) : "";
    const std::string item = found != items.end() ? "the " + name : "item " + words[1];
    if (said.empty()) return Sentence("use " + item + " there");
    if (!name.empty() && Lower(said).find(name) != std::string::npos) return Sentence("use " + said);
    return Sentence("use " + item + ": " + said);
  }
  return "";
}

// A comment block ends (it always opens its paragraph): what it tells the
// player, as sentences.
std::string EndBlock(const std::string& block) { return Sentence(WithoutTestTalk(Sentence(block))); }

// The paragraphs of one script: each comment block with the sentences of
// the steps after it.
std::vector<std::string> ScriptParagraphs(std::istream& in, const GuideItems& items) {
  std::vector<std::string> paragraphs;
  std::string current, line;
  bool inBlock = false;
  auto close = [&] {
    if (!Trim(current).empty()) paragraphs.push_back(Trim(current));
    current.clear();
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) {
      if (inBlock) current = EndBlock(current);
      inBlock = false;
      continue;
    }
    if (trimmed[0] == '#') {
      if (!inBlock) close();
      inBlock = true;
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
    if (words.empty()) continue;
    const std::string step = StepSentence(words, hash == std::string::npos ? "" : line.substr(hash + 1), items);
    if (!step.empty()) current += (current.empty() ? "" : " ") + step;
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

std::vector<std::string> GuideParagraphs(std::istream& script, const GuideItems& items) {
  return ScriptParagraphs(script, items);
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
    ItemRow row{id, folder, key, icon};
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
  std::ifstream road(options.playthrough + "/road.list");
  if (!road) {
    error = "cannot read " + options.playthrough + "/road.list";
    return false;
  }
  std::stringstream list;
  list << road.rdbuf();
  std::vector<cRoadList::cLeg> legs;
  if (const cRoadList::cError parsed = cRoadList::Parse(list.str(), &legs); !parsed.ok) {
    error = "road.list:" + std::to_string(parsed.line) + ": " + parsed.message;
    return false;
  }
  std::vector<Chapter> chapters;
  std::vector<bool> opened(rows.size(), false);
  for (const cRoadList::cLeg& leg : legs)
    for (const cRoadList::cStretch& stretch : leg.stretches) {
      std::ifstream script(options.playthrough + "/" + stretch.script + ".play");
      std::stringstream whole;
      whole << script.rdbuf();
      std::string steps;
      if (!script || !cRoadList::Cut(whole.str(), stretch.part, &steps)) {
        error = "road.list:" + std::to_string(leg.line) + " names " + stretch.script + " " + stretch.part +
                ", which has no such script or part";
        return false;
      }
      for (size_t r = 0; r < rows.size(); ++r)
        if (!opened[r] && stretch.script.rfind(rows[r].prefix, 0) == 0) {
          opened[r] = true;
          chapters.push_back({rows[r].title, {}});
          break;
        }
      if (chapters.empty()) chapters.push_back({ReadableText(stretch.script), {}});
      std::istringstream stretchSteps(steps);
      AddParagraphs(chapters.back(), ScriptParagraphs(stretchSteps, items));
    }
  xml = GuideXml(contents, chapters, screenshots);
  return true;
}

}  // namespace datakit
