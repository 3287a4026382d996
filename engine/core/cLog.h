#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The program's log: one line per call, appended to a plain-text file that is
// opened and closed for every line, so that the lines written before a crash
// are on disk. Text is stored as UTF-8 with CR LF line ends. A line that
// cannot go to the file (a folder that cannot be written, no file handle
// left, a full disk) goes to standard error instead of being lost.
class cLog {
 public:
  static cLog& GetInstance();

  void SetPath(const wchar_t* path);  // ignored when null
  const std::wstring& GetPath() const { return path; }

  bool Open();
  bool Close();
  bool IsOpen() const { return file != nullptr; }
  bool Write(const wchar_t* text, bool newline);

  void Log(const wchar_t* text);
  void LogInt(const wchar_t* label, int value);
  void LogFloat(const wchar_t* label, float value);
  void LogText(const wchar_t* label, const wchar_t* text);

 private:
  cLog() = default;
  FILE* file = nullptr;
  std::wstring path = L"TARNENGINE-LOG.txt";
};

// "--->Error in file: <file>, on line:<line>". The file is the reporting
// source's path relative to the project (the build strips the prefix).
void LogError(const wchar_t* sourceFile, int line);
void LogError(const char* sourceFile, int line);

// The same line followed by the events posted in the current frame.
void LogErrorWithEvents(const wchar_t* sourceFile, int line);
void LogErrorWithEvents(const char* sourceFile, int line);

// The line that follows an error line about a data file and names it:
// "--->Data file: <path>". Line breaks in the path are shown as "?"; an
// empty path (bytes that came from memory) writes nothing.
void LogDataFile(std::wstring_view path);
void LogDataFile(const wchar_t* path);  // null writes nothing

// One error line the program writes under a fixed source name and line number
// rather than its own file and line. Every source name keeps all of its lines
// in one table of named constants, a header named after the source beside the
// code that reports them (engine/core/FrameworkLog.h for "framework"), so that
// the number read in a log finds its entry, and the entry's name the code.
// The numbers are part of the log's format: they never follow the code.
struct cLogLine {
  const wchar_t* source;
  int line;
};
inline void LogError(const cLogLine& at) { LogError(at.source, at.line); }
inline void LogErrorWithEvents(const cLogLine& at) { LogErrorWithEvents(at.source, at.line); }

// The usual way to report: the current source file and line.
#define LOG_ERROR() LogError(__FILE__, __LINE__)
#define LOG_ERROR_EVENTS() LogErrorWithEvents(__FILE__, __LINE__)
