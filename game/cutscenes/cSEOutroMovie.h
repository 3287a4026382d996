#pragma once

#include "game/cutscenes/cVideoCutscene.h"

// The video that ends the main story, between the sewerage cutscene and the
// park epilogue: its end records ending progress 3 and goes to the park.
// Its music starts a moment after the clip.
class cSEOutroMovie : public cVideoCutscene {
 public:
  using Cue = cVideoCue;  // the cue record of the whole family

  cSEOutroMovie();
  void OnEvent(int id, void* extraData, int extraDesc) override;

 protected:
  void Begin() override;
};
