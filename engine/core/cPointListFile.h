#pragma once

#include <functional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/core/cIniFileReader.h"
#include "engine/core/cLog.h"

// A point-list file kept open for the next section: a UTF-16 text of named
// sections (a begin line, "x;y" lines, an end line such as "<end>"). Scenes
// read several sections of one file in a row, so the last file stays in
// memory and a further section of it costs one scan, not a read from disk.
// Each kind of loader has its own instance, kept by the resource manager
// (cResourceManager::GetPointListFile), so that two never disturb each other.
class cPointListFile {
 public:
  enum class OpenResult { Opened, NoName, Failed };

  // Rewinds when the file is the one last opened (letter case ignored),
  // otherwise reads it. A failed open forgets the remembered file, so that
  // the next call tries the disk again.
  OpenResult Open(const wchar_t* file);
  // Open for a reader that needs the file: no name, or a file that cannot be
  // read (missing, unreadable, empty), is logged with the file's name, and
  // false. A reader with lines of its own for the two failures passes them;
  // without, the list reports them itself.
  struct cReportLines {
    cLogLine noName, cannotOpen;
  };
  bool OpenOrReport(const wchar_t* file);
  bool OpenOrReport(const wchar_t* file, const cReportLines& lines);
  // Calls visit for every point of the section, in file order, and returns
  // their number. Lines before the begin line are skipped; the section ends
  // at the end line or at the end of the file. Names are compared whole and
  // without regard to case. A line holding more than two numbers keeps the
  // first two; missing numbers and text that is no number are 0.
  //
  // A section that is missing or empty, holds lines that are not two
  // numbers, or is cut by the end of the file is logged with the file's
  // name, once for the file however many sections are read from it.
  int ReadSection(const wchar_t* beginName, const wchar_t* endName, const std::function<void(const Vec2&)>& visit);
  const std::wstring& GetFileName() const { return fileName; }
  // Logs damage a reader found in a section (with the file's name), unless
  // this file has been named already.
  void ReportDamage(const wchar_t* problem, const wchar_t* section);

 private:
  bool OpenOrReportAt(const wchar_t* file, const cReportLines* lines);

  cIniFileReader reader;
  std::wstring fileName = L"noname";
  bool reported = false;  // the file has been named in the log
};
