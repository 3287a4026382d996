#pragma once

#include <vector>

#include "engine/core/cLog.h"
#include "game/frontend/ExtrasLog.h"
#include "game/frontend/cCaptionEntry.h"

// One kind of caption of the interview video (the answers' subtitles, the
// questions, the speakers' names), read from its own XML file: under the
// root element, every child element is one caption whose "startframe",
// "textid" and "endframe" children (letter case ignored, any order, any of
// them left out) fill the entry. The list keeps file order, and the caption
// shown at a frame is the first whose range holds it.
class cCaptionList {
 public:
  static constexpr const wchar_t* kSubtitlesFile = L"data/ce/extras/interview.xml";
  static constexpr const char* kSubtitlesRoot = "subtitles";
  static constexpr const wchar_t* kQuestionsFile = L"data/ce/extras/questions.xml";
  static constexpr const char* kQuestionsRoot = "questions";
  static constexpr const wchar_t* kNamesFile = L"data/ce/extras/names.xml";
  static constexpr const char* kNamesRoot = "names";

  // Empties the list and reads the file. A missing, empty or malformed file
  // or one without the root element leaves the list empty (logged). An
  // element of another name inside a caption ends the reading there
  // (logged); the captions read up to it stay, the unfinished one included.
  // False whenever something was logged. A missing or empty file and an
  // unknown element are reported under the list's own lines.
  bool Load(const wchar_t* path, const char* rootName, const cLogLine& missingFile, const cLogLine& unknownElement);
  bool LoadSubtitles(const wchar_t* path = kSubtitlesFile) {
    return Load(path, kSubtitlesRoot, extras_log::kSubtitlesMissing, extras_log::kSubtitlesUnknownElement);
  }
  bool LoadQuestions(const wchar_t* path = kQuestionsFile) {
    return Load(path, kQuestionsRoot, extras_log::kQuestionsMissing, extras_log::kQuestionsUnknownElement);
  }
  bool LoadNames(const wchar_t* path = kNamesFile) {
    return Load(path, kNamesRoot, extras_log::kNamesMissing, extras_log::kNamesUnknownElement);
  }
  void Clear() { entries.clear(); }

  // The caption to show at this video frame, or null.
  const cCaptionEntry* Find(int frame) const;

  const std::vector<cCaptionEntry>& GetEntries() const { return entries; }

 private:
  std::vector<cCaptionEntry> entries;
};
