#include "game/frontend/cStrategyGuide.h"

#include <algorithm>
#include <string_view>

#include "engine/core/cLog.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {

using Node = rapidxml::xml_node<>;

cStrategyGuide* instance = nullptr;
bool destroyed = false;

std::string_view NameOf(const Node* node) { return {node->name(), node->name_size()}; }

bool IsNamed(const Node* node, const char* name) { return plat::EqualNoCase(NameOf(node), std::string_view(name)); }

// The file is parsed as its UTF-8 bytes and every text taken from it is
// decoded on its own: the XML reader's wide-character form sorts characters
// above U+00FF by their low byte (U+013C would end a text like '<') and
// writes numeric references as UTF-8 units, so it cannot be given the
// decoded file. Broken sequences become U+FFFD.
std::wstring TextOf(const char* text, size_t size) { return plat::FromUtf8(std::string_view(text, size)); }
std::wstring ValueOf(const Node* node) { return TextOf(node->value(), node->value_size()); }

// Calls take(node) for the first child named `name` (exact spelling) and
// every node after it; false as soon as one of those is named otherwise
// (letter case ignored). No such child at all is an empty list.
template <class Take>
bool ForEachStrict(const Node* parent, const char* name, Take take) {
  for (const Node* node = parent->first_node(name); node != nullptr; node = node->next_sibling()) {
    if (!IsNamed(node, name)) return false;
    take(node);
  }
  return true;
}

}  // namespace

cStrategyGuide* cStrategyGuide::GetInstance() {
  if (instance == nullptr && !destroyed) {
    instance = new cStrategyGuide();
    instance->Load();  // a partly read guide is still shown
  }
  return instance;
}

void cStrategyGuide::DestroyInstance() {
  delete instance;
  instance = nullptr;
  destroyed = true;
}

void cStrategyGuide::ResetInstance() {
  delete instance;
  instance = nullptr;
  destroyed = false;
}

std::wstring cStrategyGuide::ReplaceCaretWithNewline(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) {
    if (c == L'^') c = L'\n';
  }
  return out;
}

bool cStrategyGuide::Load(const wchar_t* path) {
  contentsTitle.clear();
  contentsItems.clear();
  chapters.clear();
  std::vector<unsigned char> bytes;
  if (path == nullptr || !plat::ReadWholeFile(path, bytes, plat::FileKind::Text)) {
    LOG_ERROR();  // no guide file: the guide stays empty
    LogDataFile(path);
    return false;
  }
  static constexpr unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
  const size_t skip = bytes.size() >= 3 && std::equal(kByteOrderMark, kByteOrderMark + 3, bytes.begin()) ? 3 : 0;
  std::vector<char> text(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
  text.push_back('\0');

  rapidxml::xml_document<> document;
  try {
    document.parse<0>(text.data());
  } catch (const rapidxml::parse_error&) {
    LOG_ERROR();  // not well-formed XML: the guide stays empty
    LogDataFile(path);
    return false;
  }
  const Node* xml = document.first_node("xml");
  const Node* guide = xml != nullptr ? xml->first_node("guide") : nullptr;
  // The reading stops at the first rule that fails, without a line; what
  // was read stays, and the viewer shows it.
  return xml != nullptr && ReadContents(xml) && guide != nullptr && ReadChapters(guide);
}

bool cStrategyGuide::ReadContents(const Node* xml) {
  const Node* toc = xml->first_node("toc");
  if (toc == nullptr) return false;
  const Node* title = toc->first_node("h2");
  if (title == nullptr) return false;
  contentsTitle = ValueOf(title);
  const Node* list = toc->first_node("ul");
  if (list == nullptr) return false;
  return ForEachStrict(list, "li",
                       [this](const Node* item) { contentsItems.push_back(ReplaceCaretWithNewline(ValueOf(item))); });
}

bool cStrategyGuide::ReadChapters(const Node* guide) {
  for (const Node* node = guide->first_node("chapter"); node != nullptr; node = node->next_sibling()) {
    if (!IsNamed(node, "chapter")) return false;
    chapters.emplace_back();
    const Node* title = node->first_node("h2");
    if (title == nullptr) return false;
    chapters.back().title = ValueOf(title);
    for (const Node* page = node->first_node("page"); page != nullptr; page = page->next_sibling()) {
      if (!IsNamed(page, "page")) return false;
      chapters.back().pages.emplace_back();
      if (!ReadPage(page, chapters.back().pages.back())) return false;
    }
  }
  return true;
}

bool cStrategyGuide::ReadPage(const Node* node, cStrategyGuidePage& page) {
  for (const Node* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
    if (IsNamed(child, "img")) {
      const rapidxml::xml_attribute<>* source = child->first_attribute("src");
      const rapidxml::xml_attribute<>* position = child->first_attribute("position");
      if (source == nullptr || position == nullptr) return false;
      if (position->value_size() != 1 || position->value()[0] < '0' || position->value()[0] > '9') return false;
      page.pictures.push_back({std::wstring(kGuideFolder) + L"/screens/" +
                                   TextOf(source->value(), source->value_size()),
                               position->value()[0] - '0'});
    } else if (IsNamed(child, "ul")) {
      if (!ForEachStrict(child, "li",
                         [&page](const Node* item) { page.texts.push_back(ReplaceCaretWithNewline(ValueOf(item))); }))
        return false;
    } else {
      return false;  // text or another element directly inside a page
    }
  }
  return true;
}

int cStrategyGuide::GetPageCount() const {
  int count = 0;
  for (const cStrategyGuideChapter& chapter : chapters) count += static_cast<int>(chapter.pages.size());
  return count;
}

const cStrategyGuidePage* cStrategyGuide::GetPage(int n) const {
  if (n < 1 || n > GetPageCount()) n = 1;
  for (const cStrategyGuideChapter& chapter : chapters) {
    if (n <= static_cast<int>(chapter.pages.size())) return &chapter.pages[static_cast<size_t>(n - 1)];
    n -= static_cast<int>(chapter.pages.size());
  }
  return nullptr;
}

const cStrategyGuideChapter* cStrategyGuide::GetChapterOfPage(int n) const {
  if (chapters.empty()) return nullptr;
  if (n < 1 || n > GetPageCount()) return &chapters.front();
  for (const cStrategyGuideChapter& chapter : chapters) {
    if (n <= static_cast<int>(chapter.pages.size())) return &chapter;
    n -= static_cast<int>(chapter.pages.size());
  }
  return &chapters.front();
}

int cStrategyGuide::GetFirstPageOfChapter(int i) const {
  if (i < 0 || i >= static_cast<int>(chapters.size())) return 0;
  int first = 1;
  for (int k = 0; k < i; ++k) first += static_cast<int>(chapters[static_cast<size_t>(k)].pages.size());
  return first;
}
