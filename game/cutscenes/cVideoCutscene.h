#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/Vec2.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"

class cLibtheoraPlayer;
class iGUIComponent;

// One cue of a video cutscene: a voice clip that starts at a video frame and
// a subtitle shown over a range of frames. The two run independently: the
// sound pass and the subtitle pass each walk the cue table with an index of
// their own.
struct cVideoCue {
  int soundId = 0;
  int soundStartFrame = 5000;
  int subtitleStartFrame = 5000;
  int subtitleEndFrame = 5000;
  const wchar_t* text = nullptr;  // points into the cutscene's text table
};

// What tells one video cutscene from another: its files, sounds, cues,
// timings, and what its end records and where it goes next.
struct cVideoCutsceneData {
  struct cSound {
    int id;
    const wchar_t* file;  // in the cutscene's folder
    bool stream;
  };
  struct cCue {
    int soundId, soundStartFrame, subtitleStartFrame, subtitleEndFrame;
    const wchar_t* textKey;
  };

  const wchar_t* folder;  // ends with '/'
  const wchar_t* video;
  int menuId;
  std::span<const cSound> sounds;
  std::span<const cCue> cues;
  int soundCount;
  int subtitleCount;
  float fillAlpha;  // of the black the target shows before the first frame
  Vec2 subtitleBox;
  int skipInEvent, skipOutEvent;
  float skipInDelay, skipOutDelay;
  std::span<const int> unloadSounds;
  std::span<const int> cancelledEvents;
  int endSceneRecord;       // whose bit 21 the end sets; -1: none
  int endChapterExtraDesc;  // written at the end; -1: none
  int endGoto;              // posted at the end
};

// The family of full-screen video cutscenes: a Theora clip in a 1024 by 512
// window, voice clips and subtitles started by the clip's frame number,
// music, and a skip button. At its first end (the clip is done, or the skip
// button) the cutscene records its progress in the current profile and
// posts the go-to event of what follows; the scene host then unloads it.
class cVideoCutscene : public iFrameworkCartridge {
 public:
  static constexpr int kCueCount = 12;
  static constexpr int kVideoWindow = 0;
  static constexpr int kSubtitle = 2;
  static constexpr int kSkipButton = 1003;
  static constexpr int kEndSeenBit = 21;

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // The per-frame cue pass for the frame number the clip shows: starts at
  // most one voice clip and moves the subtitle on by at most one cue.
  void StepCues(int frameNumber);
  void ShowSubtitle(int cue);
  void HideSubtitle();
  void PlayVoice(int soundId);
  void StopVoice(int soundId);

  bool IsClipOpened() const { return clipOpened; }
  bool IsFinished() const { return finished; }
  int GetNextSoundCue() const { return nextSoundCue; }
  int GetNextSubtitleCue() const { return nextSubtitleCue; }
  const cVideoCue& GetCue(int i) const { return cues[size_t(i)]; }
  cLibtheoraPlayer* GetPlayer() const { return player; }
  const cVideoCutsceneData& GetData() const { return data; }

 protected:
  explicit cVideoCutscene(const cVideoCutsceneData& data);

  // Steps that differ per member: what Activate starts after showing the
  // menu, and what Load adds after the skip button.
  virtual void Begin();
  virtual void LoadExtras() {}
  // Runs the clip (the player's clock counts from here); the music cue.
  void RunClip();
  void StartMusic();
  // Both, or, without a clip, the end a second later.
  void PlayClipAndMusic();
  iGUIComponent* Component(int id) const;
  const wchar_t* Text(const wchar_t* key) const { return texts ? texts->Get(key) : nullptr; }
  void FadeSkipButton(float to);

 private:
  void End(void* extraData);

  const cVideoCutsceneData& data;
  std::optional<cTextTable> texts;  // made afresh by each Load
  bool finished = false;
  cTextureList textures;  // only the video target
  cLibtheoraPlayer* player = nullptr;
  bool clipOpened = true;
  std::array<cVideoCue, kCueCount> cues{};
  int nextSoundCue = 0;
  int nextSubtitleCue = 0;
};
