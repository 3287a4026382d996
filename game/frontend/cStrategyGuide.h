#pragma once

#include <rapidxml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "game/frontend/cStrategyGuideChapter.h"

// The in-game walkthrough: a table of contents and chapters of pages, read
// once from "data/CE/Guide/guide.xml" (UTF-8, with or without a byte order
// mark). Pages are numbered 1..N over all chapters in file order; page 0
// stands for the table of contents.
//
// The file follows a strict layout: under "xml", a "toc" (its "h2" title
// and a "ul" of "li" items) and a "guide" of "chapter" elements, each with
// its "h2" title before its "page" elements, whose children are "img"
// (attributes "src" and a one-digit "position") and "ul" lists of "li"
// paragraphs. Required elements are found as the first child of that exact
// name; once the first "li", "chapter" or "page" of a parent is found, every
// node after it must carry the same name (letter case ignored), and every
// child of a page must be an "img" or a "ul". Reading stops at the first
// rule that fails and keeps what was read up to there, so that a guide
// edited by hand still shows its first chapters.
class cStrategyGuide {
 public:
  static constexpr const wchar_t* kGuideFile = L"data/CE/Guide/guide.xml";
  static constexpr const wchar_t* kGuideFolder = L"data/CE/Guide";

  // The program's guide, read on the first call. After DestroyInstance it is
  // not made again (null).
  static cStrategyGuide* GetInstance();
  static void DestroyInstance();
  // Tests start from a fresh guide: the next GetInstance reads the file
  // again, also after DestroyInstance.
  static void ResetInstance();

  // Reads the file into the guide, in place of what it held. True when the
  // whole file was read; false (logged) at the first failing rule, or when
  // the file is missing or not well-formed XML (the guide is then empty).
  bool Load(const wchar_t* path = kGuideFile);

  int GetPageCount() const;
  // Page n (1-based, over all chapters); outside 1..count the first page.
  // Null only when the guide has no page at all.
  const cStrategyGuidePage* GetPage(int n) const;
  // The chapter holding page n; outside 1..count the first chapter. Null
  // only when the guide has no chapter.
  const cStrategyGuideChapter* GetChapterOfPage(int n) const;
  // The number of chapter i's first page (0-based index): 1 + the pages of
  // the chapters before it. 0 when there is no chapter i.
  int GetFirstPageOfChapter(int i) const;

  const std::wstring& GetContentsTitle() const { return contentsTitle; }
  const std::vector<std::wstring>& GetContentsItems() const { return contentsItems; }
  const std::vector<cStrategyGuideChapter>& GetChapters() const { return chapters; }

  // A copy of the text in which every '^' is a line feed.
  static std::wstring ReplaceCaretWithNewline(std::wstring_view text);

 private:
  // The steps of Load, each false at the first rule that fails.
  bool ReadContents(const rapidxml::xml_node<>* xml);
  bool ReadChapters(const rapidxml::xml_node<>* guide);
  bool ReadPage(const rapidxml::xml_node<>* node, cStrategyGuidePage& page);

  std::wstring contentsTitle;
  std::vector<std::wstring> contentsItems;
  std::vector<cStrategyGuideChapter> chapters;
};
