/*
 * Composes each notice's text and sends it through Show, after a check against one shared record,
 * g_notices, of what has been told. The start-up notice sets folderTold and notes the count of
 * successful writes. The per-file warnings go through FirstNoticeOf, which compares that count
 * with the present one and then looks the path up among the told files.
 */
#include "engine/core/SaveNotices.h"

#include <cstdint>
#include <set>

#include "engine/core/cLog.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"

namespace {

struct cNotices {
  bool folderTold = false;
  uint64_t writesAtFolderNotice = 0;  // a change: a save has worked since
  std::set<std::wstring> toldFiles;
};

cNotices g_notices;

void Show(const std::wstring& text, const wchar_t* caption) {
  // The log's line goes to standard error when the log cannot be written.
  cLog::GetInstance().Log(text.c_str());
  plat::ShowMessageBox(text, caption, plat::MessageIcon::Warning);
}

// True the first time `file` is to be told, and only while the start-up
// notice does not stand for it.
bool FirstNoticeOf(const std::wstring& file) {
  // A file held back here is not recorded as told: with 3 writes at the notice and still 3 now it
  // stays silent, but after a fourth write its next failure is shown.
  if (g_notices.folderTold && plat::WritesSucceeded() == g_notices.writesAtFolderNotice) return false;
  // insert reports false for a path already in the set. Paths are compared as spelled, so two
  // spellings of one file count as two.
  return g_notices.toldFiles.insert(file).second;
}

std::wstring Shown(const std::wstring& path) { return plat::FromUtf8(plat::NativePath(path)); }

// Keeps the closing separator: "save/a.ini" gives "save/", and a bare name gives an empty text.
std::wstring FolderOf(const std::wstring& file) {
  const size_t slash = file.find_last_of(L"/\\");
  return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

}  // namespace

void WarnUnwritableUserFolder(const std::wstring& folder) {
  if (g_notices.folderTold) return;
  // Marked before the message box opens, so a call made meanwhile returns at once.
  g_notices.folderTold = true;
  g_notices.writesAtFolderNotice = plat::WritesSucceeded();
  Show(L"The game cannot save in the folder \"" + Shown(folder) +
           L"\": it cannot be written. You can play, but your progress and settings will not be "
           L"kept. Check the folder's permissions and the free space of its disk.",
       L"Saving is not possible");
}

void WarnSaveFailed(const std::wstring& file) {
  if (!FirstNoticeOf(file)) return;
  Show(L"The game could not save your progress in the folder \"" + Shown(FolderOf(file)) +
           L"\": its disk may be full, or the folder can no longer be written. You can go on playing, but "
           L"your progress will not be kept until saving works again. Free some space on the disk.",
       L"Saving failed");
}

void WarnSettingsNotSaved(const std::wstring& file) {
  if (!FirstNoticeOf(file)) return;
  Show(L"The game could not save its settings in the file \"" + Shown(file) +
           L"\": its disk may be full, or the file cannot be written (a folder of that name may stand in its "
           L"place). You can go on playing, but the game will not remember the last player at its next start.",
       L"Saving failed");
}

void WarnProfileListNotSaved(const std::wstring& file) {
  if (!FirstNoticeOf(file)) return;
  Show(L"The game could not save the list of its players in the file \"" + Shown(file) +
           L"\": its disk may be full, or the file cannot be written (a folder of that name may stand in its "
           L"place). You can go on playing, but at its next start the game may list the players in another "
           L"order than the one they were made in.",
       L"Saving failed");
}

bool SaveWarningGiven() { return g_notices.folderTold || !g_notices.toldFiles.empty(); }

void ForgetSaveWarning() { g_notices = cNotices(); }
