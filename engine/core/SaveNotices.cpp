#include "engine/core/SaveNotices.h"

#include "engine/core/cLog.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"

namespace {

bool g_warned = false;

void Warn(const std::wstring& text, const wchar_t* caption) {
  if (g_warned) return;
  g_warned = true;
  // The log's line goes to standard error when the log cannot be written.
  cLog::GetInstance().Log(text.c_str());
  plat::ShowMessageBox(text, caption, plat::MessageIcon::Warning);
}

std::wstring Shown(const std::wstring& folder) { return plat::FromUtf8(plat::NativePath(folder)); }

}  // namespace

void WarnUnwritableUserFolder(const std::wstring& folder) {
  Warn(L"The game cannot save in the folder \"" + Shown(folder) +
           L"\": it cannot be written. You can play, but your progress and settings will not be "
           L"kept. Check the folder's permissions and the free space of its disk.",
       L"Saving is not possible");
}

void WarnSaveFailed(const std::wstring& folder) {
  Warn(L"The game could not save your progress in the folder \"" + Shown(folder) +
           L"\": its disk may be full, or the folder can no longer be written. You can go on playing, but "
           L"your progress will not be kept until saving works again. Free some space on the disk.",
       L"Saving failed");
}

void WarnSettingsNotSaved(const std::wstring& file) {
  Warn(L"The game could not save its settings in the file \"" + Shown(file) +
           L"\": its disk may be full, or the file cannot be written (a folder of that name may stand in its "
           L"place). You can go on playing, but the game will not remember the last player at its next start.",
       L"Saving failed");
}

bool SaveWarningGiven() { return g_warned; }

void ForgetSaveWarning() { g_warned = false; }
