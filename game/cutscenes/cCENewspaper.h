#pragma once

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXRain.h"

class cMesh;

// The bonus chapter's closing picture: a newspaper in the rain under a
// drifting, rippling sky, light rays, paper pieces and three falling leaves,
// slowly zoomed for 13 s. After 18 s (or a click on the skip button) the
// picture fades to black, the profile is marked as having finished both
// stories and the credits follow. A cartridge of the scene host.
class cCENewspaper : public iFrameworkCartridge {
 public:
  static constexpr int kGrid = 64;  // the sky mesh's cells per side

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  const cEventTimer& GetZoomTimer() const { return zoomTimer; }

 private:
  void CreateLayers();
  void CreateRain();
  void CreateLeaves();
  void CreateOverlays();
  void RippleSky();
  void CrossFadeEdges(float edgeFrom, int endEvent);
  void StartLeaf(int leafId, int doneEvent);
  void BeginEnding(void* clickedButton);
  void OnFaded();
  void WriteFinishedProfile();

  cVFXRain rain;
  cVFXRain splashes;  // invisible drops, splashes on the ground only
  cTextureList textures;
  cEventTimer zoomTimer;
  cMesh* clouds = nullptr;
  // The sky grid as Load built it, row by row; the ripple is computed from
  // these every frame, never from the previous frame's positions.
  std::vector<Vec3> cloudVertices;
  // Never reset: a second showing goes on rippling from where the first
  // left off.
  cTimer clock;
};
