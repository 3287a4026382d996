#include "game/scenes/common/SceneWeather.h"

#include "engine/gui/GuiRenderSeam.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXRain.h"

void SetupSceneRain(cVFXRain& rain, int menuId, const cRainLook& look, const std::wstring& pointFile) {
  rain.Setup(menuId, look.emitterId, look.dropsPerSecond, FindTexture(look.drop), 0);
  rain.SetSplashScale(look.splashScale);
  rain.InitSplashes(menuId, look.firstSplashId, look.splashTime, look.splashLife, FindTexture(L"data/ui/splash0.png"),
                    0);
  for (const wchar_t* frame : {L"data/ui/splash1.png", L"data/ui/splash2.png", L"data/ui/splash3.png",
                               L"data/ui/splash4.png"})
    rain.AddSplashTexture(FindTexture(frame));
  rain.LoadSplashPoints(pointFile.c_str(), look.splashSection, L"<end>");
  rain.SetAlpha(look.dropAlpha, look.splashAlpha);
}

void SetupSceneLeaves(cVFXLeaves& leaves, int menuId, const cLeavesLook& look, const std::wstring& folder) {
  leaves.SetLeafScale(look.scale);
  cTexture* first = FindTexture((folder + L"l0.png").c_str());
  const Vec2 reserved = GetTextureWorldSize(first);
  leaves.Setup(menuId, look.firstLeafId, first, &reserved, look.jitter, 1, 0.0f);
  for (int i = 1; i < look.count; ++i) leaves.SpawnLeaf(FindTexture((folder + L"l" + std::to_wstring(i) + L".png").c_str()));
  leaves.LoadPath((folder + L"leaves.txt").c_str(), L"leaf0", L"<end>");
  leaves.SetFallDuration(look.fallDuration);
  leaves.SetLeafColor255(255, 255, 255);
}
