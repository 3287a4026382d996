#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/floor3_flooded/cSymbolTiles.h"

// Scene 69, the symbol tiles beside the pond of location 42. A bricked
// hole takes the cross; its base with four arrows appears and the board is
// a puzzle: left and right choose one of seven tiles, up and down turn it
// through its four faces, and a caption names the face. Solved (or
// skipped), the end clip plays and the way leads back to the pond.
//
// What the solve settles (the bit, the solved event, the pond's map
// markers) is settled at the solving turn itself; the quarter second
// before the clip and the clip run with the pointer locked, so no part of
// the end is left to a visit that goes on.
class cScene69 : public cSceneCartridge {
 public:
  cScene69();

  const scene69::cSymbolTiles& GetTiles() const { return tiles; }
  bool IsVideoOpen() const { return video.IsOpen(); }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateMode() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildTiles();
  void BuildCaption();
  void BuildVideo();
  void Select(int tile);
  void Turn(bool up);
  void ShowCaption(int tile);
  void HideCaption();
  void Finish(const cSequenceRow& end);
  void PlayEnd();
  void EndVideo();
  void EnterPuzzle();
  void Left();
  void Right();
  void Up();
  void Down();
  void Idle();

  scene69::cSymbolTiles tiles;
  cSceneVideo video;
  bool playing = false;     // the end clip runs
  bool cueSent = false;     // its radio cue was posted this visit
  bool videoEnded = false;  // its end was handled
  bool ending = false;      // the puzzle's end has begun this visit
};
