#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/sound/cSoundPrefetch.h"

class cTextTable;
class cTextureList;

// Everything more than one screen uses, made once for the whole run by the
// main menu's Load: the fonts found by id, the three mood settings, the
// music tracks, room ambiences, effects, the pitch set and the recordings
// (sounds by id), and the shared pictures (found by file name).
//
// The loads are grouped into the loading screen's progress steps: the
// functions that span several steps call `nextStep` after each group, the
// others leave the step to the caller. A missing file is logged by the
// loader concerned and loading goes on.
class cSharedResources {
 public:
  using StepFn = std::function<void()>;

  struct cFontRow {
    int id;
    int height;
    const wchar_t* face;
    bool italic;
  };
  struct cSoundLoad {
    std::wstring path;
    int id;
    bool strictId;  // a strict load never shares an already loaded file
    bool stream;    // long audio streams, short effects are samples
  };
  struct cPicture {
    std::wstring path;
    int format;  // Direct3D pixel format
  };

  // The face the game's own TrueType file adds, and that file.
  static constexpr const wchar_t* kGameFontFile = L"data/fonts/oldstemplik.ttf";
  static constexpr const wchar_t* kGameFace = L"odstemplik";
  static constexpr const wchar_t* kGuideTextFile = L"data/ce/guide/text.txt";
  // The guide texts are read right after this picture.
  static constexpr const wchar_t* kGuideTextAfter = L"data/ce/ui/mapscene_94.png";

  // The fifteen fonts, in creation order.
  static std::span<const cFontRow> Fonts();
  // The music tracks, in load order (read with the mood settings).
  static const std::vector<cSoundLoad>& MusicTracks();
  // Rain, ambiences, effects and the pitch set: one group per progress step.
  static const std::vector<std::vector<cSoundLoad>>& SoundGroups();
  // The preloaded pictures: one group per progress step.
  static const std::vector<std::vector<cPicture>>& PictureGroups();

  static void CreateFonts();
  // 106001, 106000 and 106002, in that order.
  static void CreateMoodSettings();
  // The music tracks and the sound groups, in load order, for a
  // cSoundPrefetch that LoadMusicTracks and LoadSounds then load through.
  static std::vector<cSoundPrefetch::cRequest> SoundRequests();
  static void LoadMusicTracks(cSoundPrefetch* ahead = nullptr);
  // `nextStep` is called after each group. `ahead`: the prefetch made from
  // SoundRequests, if any.
  static void LoadSounds(const StepFn& nextStep, cSoundPrefetch* ahead = nullptr);
  // Every recording of the recordings table whose file exists, as a stream
  // under its sound index; a missing file is skipped without a message.
  static void LoadRecordings();
  static void PreloadPictures(cTextureList& pictures, cTextTable& guideText, const StepFn& nextStep);
};
