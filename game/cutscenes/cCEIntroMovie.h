#pragma once

#include "game/cutscenes/cVideoCutscene.h"

// The video that opens the bonus chapter, once per profile (bit 21 of scene
// record 80). A title card comes first: a black cover with the chapter's
// caption for `titleHold` seconds, during which the skip button is
// disabled; then cover and caption fade and the clip and its music start.
class cCEIntroMovie : public cVideoCutscene {
 public:
  static constexpr int kCover = 1000;
  static constexpr int kCaption = 1001;

  cCEIntroMovie();
  void Load() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;

  float GetTitleHold() const { return titleHold; }

 protected:
  void Begin() override;
  void LoadExtras() override;

 private:
  float titleHold = 3.2f;
};
