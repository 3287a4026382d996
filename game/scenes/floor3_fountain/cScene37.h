#pragma once

#include <initializer_list>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneClip.h"
#include "game/scenes/floor3_fountain/Scene37Ids.h"

// Location 37, the cabinet room behind location 36. The dowel that holds
// the cabinet's panel is knocked out with the mallet, the suction cup pulls
// the panel off, and a short clip opens the cabinet on the stone crab.
// Three radio lines go with the visit.
class cScene37 : public cSceneCartridge {
 public:
  cScene37();

  static constexpr int CART_SCENE_37 = scene37::CART_SCENE_37;

  bool IsRevealed() const { return revealed; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void DowelKnocked();
  void CabinetOpen();
  void SetPicture(int menu, int id, const wchar_t* picture);
  void OpenCloseUpOfDowel();
  void PanelClick(const cEvent& e);
  void EnableCup();
  void Wobble();
  void WobbleDone();
  void SwingFirst();
  void MalletFrames(std::initializer_list<int> frames);
  void Blow(const wchar_t* dowel, Vec2 offset, bool fadeFlash);
  void FirstBlow();
  void FirstRecoil();
  void SwingSecond();
  void SecondBlow();
  void SecondRecoil();
  void DowelOut();
  void ShowHole();
  void Tug();
  void Pull();
  void OpenCabinet();
  void Reveal(bool withClip);
  void ShowCrab(float fade);
  void CrabTaken(const cEvent& e);
  void RadioLineEnded(const cEvent& e);
  void UpdatePulse();
  void UpdateCobweb();
  void ClipReveal();

  cSceneClip clip{*this, L"data/scene37/anim.ogg"};
  bool revealed = false;
  cTimer cobwebClock;
  cTimer pulseClock;
};
