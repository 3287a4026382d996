#pragma once

#include "engine/core/Vec2.h"

class cHiddenObject;
class cHiddenObjectManager;

// Payload of EV_SHOW_HO_LIST (107552): the hidden-object list in the
// interface's panel. Senders set only showList and manager.
struct cHOPanelDesc {
  static constexpr int kCaptionChars = 512;
  static constexpr int kDefaultFont = 101006;  // FONT_TIMES_23

  cHOPanelDesc() { Reset(); }
  void Reset() { *this = cHOPanelDesc(Defaults{}); }

  bool showList;
  wchar_t caption[kCaptionChars];
  bool fadeOldCaption;
  float textFadeTime;  // 0: rows and caption appear at once
  bool keepCaption;
  cHiddenObjectManager* manager;
  float scale;
  Vec2 basePos;
  float rowDelayStep;  // row k fades in after (k + 1) * rowDelayStep + rowDelayStart
  float rowDelayStart;
  Vec2 pos0;
  Vec2 pos1;
  Vec2 pos2;
  Vec2 pos3;
  int fontId;  // negative: the default font
  int fontId2;
  Vec2 captionPos;
  Vec2 pos5;
  int counter;
  // The object whose flight landed (EV_STRIKE_HO_ENTRY only).
  cHiddenObject* foundObject;

 private:
  struct Defaults {};
  explicit cHOPanelDesc(Defaults)
      : showList(false),
        caption{},
        fadeOldCaption(false),
        textFadeTime(0.0f),
        keepCaption(false),
        manager(nullptr),
        scale(1.0f),
        basePos{0.0f, 0.0f},
        rowDelayStep(0.0f),
        rowDelayStart(0.0f),
        pos0{0.15f, 1.0f},
        pos1{-0.731f, 0.071f},
        pos2{0.15f, 1.0f},
        pos3{-0.731f, 0.071f},
        fontId(kDefaultFont),
        fontId2(kDefaultFont),
        captionPos{-0.731f, -0.14f},
        pos5{-0.731f, -0.14f},
        counter(0),
        foundObject(nullptr) {}
};
