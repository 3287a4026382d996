/*
 * Keeps the loaded cursors, the current one and the shown flag in one static state, and passes
 * changes on to SDL when its video is up. SetCursor builds the SDL cursor on first use;
 * ReleaseSystemCursors frees those but leaves the pictures, so a later SetCursor can build them
 * again. Nothing here locks the state, so calls must not overlap between threads.
 */
#include "platform/window/Cursor.h"

#include <SDL.h>

#include <memory>

#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/window/CursorFile.h"

namespace plat {

class cCursor {
 public:
  std::wstring name;
  std::string nativePath;  // empty for the arrow
  CursorPicture picture;
  SDL_Cursor* system = nullptr;
};

namespace {

struct CursorState {
  // Callers hold raw pointers to these objects; the unique_ptrs keep the addresses fixed while the
  // vector grows, and no entry is removed.
  std::vector<std::unique_ptr<cCursor>> cursors;  // [0] is the arrow
  const cCursor* current = nullptr;
  bool shown = true;
  std::vector<CursorRecord> records;

  CursorState() {
    auto arrow = std::make_unique<cCursor>();
    arrow->name = L"arrow";
    current = arrow.get();
    cursors.push_back(std::move(arrow));
  }
};

CursorState& State() {
  static CursorState state;
  return state;
}

void Record() {
  CursorState& state = State();
  state.records.push_back(CursorRecord{state.current->name, state.shown});
}

bool SystemCursorsAvailable() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Makes the SDL cursor of `cursor` when it has none yet.
bool MakeSystemCursor(cCursor& cursor) {
  if (cursor.system != nullptr) return true;
  if (cursor.nativePath.empty()) {
    cursor.system = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return cursor.system != nullptr;
  }
  CursorPicture& picture = cursor.picture;
  // The surface borrows the picture's pixels without copying them. SDL takes its own copy for the
  // cursor, so the surface can be freed straight after.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  cursor.system = SDL_CreateColorCursor(surface, picture.hotX, picture.hotY);
  SDL_FreeSurface(surface);
  return cursor.system != nullptr;
}

}  // namespace

const cCursor* ArrowCursor() { return State().cursors.front().get(); }

const cCursor* LoadCursorFromFile(std::wstring_view path) {
  CursorState& state = State();
  const std::string native = NativePath(path);
  for (const std::unique_ptr<cCursor>& cursor : state.cursors) {
    // The arrow's empty path is kept out of the match. Two spellings that map to one native path
    // share a cursor, whose name stays the first spelling.
    if (!cursor->nativePath.empty() && cursor->nativePath == native) return cursor.get();
  }
  auto cursor = std::make_unique<cCursor>();
  if (!LoadCursorFile(path, cursor->picture)) return nullptr;
  cursor->name = path;
  cursor->nativePath = native;
  state.cursors.push_back(std::move(cursor));
  return state.cursors.back().get();
}

bool SetCursor(const cCursor* cursor) {
  if (cursor == nullptr) return false;
  CursorState& state = State();
  if (SystemCursorsAvailable()) {
    cCursor& mutableCursor = const_cast<cCursor&>(*cursor);  // the SDL cursor is made on first use
    if (!MakeSystemCursor(mutableCursor)) return false;
    SDL_SetCursor(mutableCursor.system);
  }
  // Setting the same cursor again adds no record, though SDL is still told, which matters after
  // ReleaseSystemCursors.
  if (state.current != cursor) {
    state.current = cursor;
    Record();
  }
  return true;
}

const cCursor* GetCursor() { return State().current; }

void ShowCursor(bool show) {
  CursorState& state = State();
  if (SystemCursorsAvailable()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  if (state.shown != show) {
    state.shown = show;
    Record();
  }
}

bool IsCursorShown() { return State().shown; }

const std::wstring& CursorName(const cCursor* cursor) {
  static const std::wstring kNone;
  return cursor != nullptr ? cursor->name : kNone;
}

const std::vector<CursorRecord>& RecordedCursorChanges() { return State().records; }
void ClearRecordedCursorChanges() { State().records.clear(); }

void ReleaseSystemCursors() {
  for (const std::unique_ptr<cCursor>& cursor : State().cursors) {
    if (cursor->system != nullptr) SDL_FreeCursor(cursor->system);
    // MakeSystemCursor takes a non-null pointer as ready for use, so a freed one must not stay
    // here.
    cursor->system = nullptr;
  }
}

}  // namespace plat
