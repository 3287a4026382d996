#pragma once

#include "game/cutscenes/cVideoCutscene.h"

// The video that opens the main story. It plays once per profile: the
// scene host sends a new game here while bit 21 of scene record 0 is clear,
// and the end sets that bit and goes to location 0.
class cIntroMovie : public cVideoCutscene {
 public:
  cIntroMovie();
};
