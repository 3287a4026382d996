#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The system mouse pointer. A cursor is made once per picture and kept for
// the whole run: asking twice for the same file gives the same cursor. On
// the SDL backend a cursor is an SDL colour cursor (made when it is first
// set, once SDL's video is up); the headless backend only records which
// cursor is set and whether it is shown.
class cCursor;

// The standard arrow.
const cCursor* ArrowCursor();

// A cursor from a Windows ".cur" file: its picture and hot spot. Null when
// the file is missing or not a cursor; the caller reports that.
const cCursor* LoadCursorFromFile(std::wstring_view path);

// Makes `cursor` the pointer's picture. False (and nothing changes) for
// null or when the system refuses the picture.
bool SetCursor(const cCursor* cursor);
const cCursor* GetCursor();  // the arrow until something else is set

// Shows or hides the pointer: a plain flag, not a show counter.
void ShowCursor(bool show);
bool IsCursorShown();

// "arrow" for the arrow, else the path the cursor was loaded from.
const std::wstring& CursorName(const cCursor* cursor);

// One change of the pointer, as the headless backend records it.
struct CursorRecord {
  std::wstring cursor;  // CursorName of the cursor set
  bool shown = true;
};
const std::vector<CursorRecord>& RecordedCursorChanges();
void ClearRecordedCursorChanges();

// Frees the SDL cursors; the window layer calls it before SDL shuts its
// video down (SDL frees its cursors then). They are made again when set.
void ReleaseSystemCursors();

}  // namespace plat
