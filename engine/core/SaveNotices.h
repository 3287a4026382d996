#pragma once

#include <string>

// Tells the player that what the game saves is not kept. At start-up, once,
// when the user folder cannot be written (read-only, or its disk full); during
// play, once a run for each file whose save fails (a profile, the settings,
// the list of the players), so that a disk that fills up after one notice is
// told again when it stops the saves of another file. Until a save has
// worked since the start-up notice, that notice stands for every file: the
// player knows already that nothing is kept. Each notice is a message box
// (written to standard error and recorded on the headless backend), also
// written to standard error and the log.
void WarnUnwritableUserFolder(const std::wstring& folder);
// A profile (its file's path; the notice names its folder).
void WarnSaveFailed(const std::wstring& file);
// The settings file (the last player's name).
void WarnSettingsNotSaved(const std::wstring& file);
// The list of the players ("profiles.ini": the order they were made in).
void WarnProfileListNotSaved(const std::wstring& file);
bool SaveWarningGiven();  // any notice in this run
void ForgetSaveWarning();  // a new run starts untold
