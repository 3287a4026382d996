#pragma once

#include <vector>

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
  // One kind of caption: its file, its root element, and the lines it
  // reports a missing or empty file and an element of another name with.
  struct cKind {
    const wchar_t* file;
    const char* root;
    cLogLine missing;
    cLogLine otherElement;
  };
  static constexpr cKind kSubtitles{L"data/ce/extras/interview.xml", "subtitles", extras_log::kNoSubtitles,
                                    extras_log::kSubtitleElement};
  static constexpr cKind kQuestions{L"data/ce/extras/questions.xml", "questions", extras_log::kNoQuestions,
                                    extras_log::kQuestionElement};
  static constexpr cKind kNames{L"data/ce/extras/names.xml", "names", extras_log::kNoNames,
                                extras_log::kNameElement};

  // Empties the list and reads the file as that kind. A missing, empty or
  // malformed file or one without the root element leaves the list empty
  // (logged). An element of another name inside a caption ends the reading
  // there (logged with the frame's events); the captions read up to it
  // stay, the unfinished one included. False whenever something was logged.
  bool Load(const wchar_t* path, const cKind& kind);
  bool LoadSubtitles(const wchar_t* path = kSubtitles.file) { return Load(path, kSubtitles); }
  bool LoadQuestions(const wchar_t* path = kQuestions.file) { return Load(path, kQuestions); }
  bool LoadNames(const wchar_t* path = kNames.file) { return Load(path, kNames); }
  void Clear() { entries.clear(); }

  // The caption to show at this video frame, or null.
  const cCaptionEntry* Find(int frame) const;

  const std::vector<cCaptionEntry>& GetEntries() const { return entries; }

 private:
  std::vector<cCaptionEntry> entries;
};
