#pragma once

#include <array>
#include <span>

#include "engine/core/Vec2.h"
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/common/cSceneClip.h"
#include "game/scenes/common/cSceneHelper.h"

// The events that show and hide a show's caption (desc: the caption's
// index), the same for every show; the kit owns them, no scene's block does.
inline constexpr int EV_SHOW_ENDING_CAPTION = 109079;
inline constexpr int EV_HIDE_ENDING_CAPTION = 109080;

// A clip shown over the whole design area with its own timeline: captions
// that come and go, a skip button, a spoken recording, and at the end (the
// skip, or the clip's own end) a fade to black that hands over to what
// follows. The scene owns the menu; the show builds into it.
struct cClipShowValues {
  int menu = -1;
  const wchar_t* clip = nullptr;  // a full path
  int clipId = 0;                 // its window: 1024 x 1024 design pixels from the design area's corner
  int layer = 0;                  // the window's sprite layer
  // Captions: texts of `texts` (a full path), "<captionKey>" for caption 0
  // and "<captionKey><i>" for caption i, in a shadowed line centred at
  // `captionCentre`; `showCaption` (desc: the index) shows one and
  // `hideCaption` hides it. Showing and hiding never change its alpha.
  const wchar_t* texts = L"data/recordings/text.txt";
  const wchar_t* captionKey = nullptr;
  int captionId = 1;
  int captionFont = 101013;  // FONT_TIMES_22
  int captionWidth = 800;    // design pixels
  int captionHeight = 128;
  Vec2 captionCentre{0.0f, 0.521f};
  std::array<int, 3> captionColour{190, 223, 252};
  int showCaption = EV_SHOW_ENDING_CAPTION;
  int hideCaption = EV_HIDE_ENDING_CAPTION;
  // Posted when Start runs, each after its own delay from then (not one
  // after another); cancelled by Unload.
  std::span<const cStep> timeline{};
  // The skip button: pictures <skip>0.png to <skip>2.png of the main menu,
  // built transparent and disabled; `showSkip` and `hideSkip` fade it in
  // and out over `skipFade` s, `enableSkip` makes it usable.
  int skipId = 999;
  const wchar_t* skip = L"data/ui/csskip";
  Vec2 skipCentre{0.0f, -0.5119f};
  int skipEvent = -1;
  int showSkip = -1;
  int hideSkip = -1;
  int enableSkip = -1;
  float skipFade = 2.0f;
  // The spoken recording: added to the profile's recordings and played as
  // a voice by Speak (-1: none); faded out over voiceFade at the end.
  int recording = -1;
  float voiceFade = 1.0f;
  // The end: the black veil fades in over `blackFade` s (`clickedFade` s
  // when the skip button was clicked; -1: blackFade too), then `fadedEvent`.
  int blackId = 1001;
  float blackFade = 1.0f;
  float clickedFade = -1.0f;
  int fadedEvent = -1;
};

class cClipShow : public cSceneHelper {
 public:
  cClipShow(cSceneCartridge& scene, const cClipShowValues& values);

  // The clip opened and its window, the caption, the skip button and the
  // black veil built into the menu (drawn in this order).
  void Build();
  // The clip from its start, its end cued to the skip event, the timeline
  // queued. Without a clip only the timeline runs.
  void Start();
  bool HasClip() const { return clip.IsOpen(); }
  // The recording added to the profile and spoken.
  void Speak();
  // The end, while the skip button is enabled (a second skip, or the clip's
  // end after a skip, does nothing): the voice fades, the mood stops, the
  // button is disabled and the black veil fades in, faster after a click.
  void Finish(bool clicked);
  bool IsFinishing() const { return finishing; }

 protected:
  bool OnEvent(const cEvent& event) override;
  void OnUnload() override;

 private:
  void ShowCaption(int index);
  void FadeSkip(float to);

  cClipShowValues show;
  cSceneClip clip;
  bool finishing = false;
};
