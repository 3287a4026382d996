#pragma once

#include <string>

// Tells the player, once a run, that what the game saves is not kept: at
// start-up when the user folder cannot be written (read-only, or its disk
// full), and at the first save during play that fails. The notice is a
// message box (written to standard error and recorded on the headless
// backend), also written to standard error and the log, and is not repeated:
// a player told at start-up is not told again at the first failed save.
void WarnUnwritableUserFolder(const std::wstring& folder);
void WarnSaveFailed(const std::wstring& folder);
// The settings file (the last player's name) could not be written.
void WarnSettingsNotSaved(const std::wstring& file);
bool SaveWarningGiven();
void ForgetSaveWarning();  // a new run starts untold
