#pragma once

#include <span>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/common/cSceneHelper.h"

// The ripple of a mesh (cVFXMeshRipple::Setup's values, about the mesh's
// centre): floating hair.
struct cMeshRipple {
  float phaseScale = 2048.0f;
  float speed = 3.0f;
  float amplitude = 0.05f;
  float falloff = 1.0f;
  int border = 1;
};

// A close-up of the scene's own, built in place of the picture at half
// size: its rows (the first an in-menu row of the close-up's menu; pieces
// of a picture shown by pixel rectangles, hair meshes, the hot spot that
// posts the close-up's click), and the meshes among them that ripple.
struct cVictimCloseUpRows {
  std::span<const cBuildRow> rows{};
  std::span<const int> rippling{};
  cMeshRipple ripple{};
};

// The pictures of a victim view, from the scene's folder, and the ids it
// answers to: the shared menus and events unless a scene has its own.
struct cVictimPictures {
  const wchar_t* upper = L"victim.jpg";  // each picture in two parts, the lower 512 px down
  const wchar_t* lower = L"victim1.jpg";
  const wchar_t* blurUpper = L"victim_blur.jpg";
  const wchar_t* blurLower = L"victim_blur1.jpg";
  // The flash layer's halves; null: the picture again (a room that flashes
  // a screen of its own over the victim names it here).
  const wchar_t* flashUpper = nullptr;
  const wchar_t* flashLower = nullptr;
  bool closeUp = true;  // false: no close-up (the room shows the victim itself)
  int frameWidth = 560;  // the close-up's frame, design pixels
  int frameHeight = 450;
  cVictimCloseUpRows ownCloseUp{};  // no rows: the picture at half size
  // -1: the shared ids (MENU_VICTIM_VIEW, MENU_VICTIM_CLOSEUP, and
  // EV_VICTIM_FLICKER_ON, _OFF, EV_OPEN_VICTIM_ZOOM, EV_VICTIM_ZOOM_CLICKED).
  int viewMenu = -1;
  int closeUpMenu = -1;
  int flashOn = -1;
  int flashOff = -1;
  int openCloseUp = -1;
  int closeUpClicked = -1;
  const wchar_t* hintKey = L"victimhint";  // shown when the close-up's picture is clicked
  Rect4f closeUpHit{};  // the picture's hit rectangle in the close-up (empty: its box)
  // A drifting fog over the close-up's picture (wrapping, scrolled by the
  // scene), design pixels and centre; null: none.
  const wchar_t* fog = nullptr;
  int fogWidth = 0;
  int fogHeight = 0;
  int fogCentreX = 512;
  int fogCentreY = 320;
  // The flash loop is cancelled at Unload unless the room leaves it queued:
  // a flash still due then fires after the visit and reaches no handler.
  bool keepFlashesOnUnload = false;
};

// The view of a victim, shown once per profile by the interface as a
// pop-up (bit 31 of the scene's record marks it seen), with a close-up of
// the picture. Build makes MENU_VICTIM_VIEW (0, 1 the picture; 2, 3 its
// additive flash layer; 10, 11 the blur) and MENU_VICTIM_CLOSEUP (the
// picture at half size, framed; 12 the fog when there is one; or the
// scene's own close-up rows, their hair rippling every frame), or the
// scene's own menus; from then on the view answers its events: the flash
// loop while the pop-up is open, the close-up, and the hint text when it
// is clicked. Radio rows with a victimWait are checked by the view.
class cVictimView : public cSceneHelper {
 public:
  cVictimView(cSceneCartridge& scene, const cVictimPictures& pictures);

  void Build();
  // While the view has not been seen: EV_SHOW_POPUP_ONCE bound to bit 31
  // (the interface shows the view and sets the bit). True when posted, so
  // that the scene plays its mood with the intro track.
  bool ShowOnce();
  // EV_SHOW_POPUP_ONCE bound to bit 31 on every visit: the interface shows
  // the view only while the bit is clear, and the flash loop runs either
  // way (a view seen before flashes unseen until the scene is left). True
  // when the view had not been seen.
  bool Show();
  bool IsPopupRunning() const { return popupRunning; }

 protected:
  bool OnEvent(const cEvent& event) override;
  void OnUpdate() override;
  void OnUnload() override;

 private:
  void PostPopup();
  void CheckRadio(bool due);
  void BuildView();
  void BuildCloseUp();
  void BuildOwnCloseUp();
  void Fade(int component, float from, float to, float seconds, int endEvent, int ease);

  cVictimPictures victim;
  std::vector<cVFXMeshRipple> ripples;  // one per rippling mesh of the own close-up
  bool built = false;
  bool popupRunning = false;
};
