#pragma once

// The options block. One global block holds the live options (GetInstance)
// and every profile keeps its own copy; the framework copies one into the
// other when the options are stored or applied, and a profile's save writes
// the global block.
struct cGameSettings {
  float scorevol = 0.6f;  // music
  float envvol = 1.0f;    // ambience
  float sfxvol = 1.0f;
  float vovol = 1.0f;
  bool filmgrain = false;
  bool windowed = false;
  bool portrait = true;
  bool widescreen = true;
  bool cc = true;
  int wndPosX = 0;
  int wndPosY = 0;
  int wp_fallback1024x768 = 0;  // 1: start the graphics device in its compatibility mode

  static cGameSettings& GetInstance();  // the live options
};
