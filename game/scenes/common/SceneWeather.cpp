/*
 * Sets up a scene's rain and falling leaves from a look and a path. Both effects start with the
 * first picture and are then given the rest one by one, and an empty picture list falls back to a
 * built-in set.
 */
#include "game/scenes/common/SceneWeather.h"

#include <vector>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXRain.h"

void SetupSceneRain(cVFXRain& rain, int menuId, const cRainLook& look, const std::wstring& pointFile) {
  static constexpr const wchar_t* kSplashes[] = {L"data/ui/splash0.png", L"data/ui/splash1.png",
                                                 L"data/ui/splash2.png", L"data/ui/splash3.png",
                                                 L"data/ui/splash4.png"};
  // Never empty, so frames[0] below is valid.
  const std::span<const wchar_t* const> frames = look.splashFrames.empty() ? kSplashes : look.splashFrames;
  rain.Setup(menuId, look.emitterId, look.dropsPerSecond, FindTexture(look.drop), look.group);
  rain.SetSplashScale(look.splashScale);
  rain.InitSplashes(menuId, look.firstSplashId, look.splashTime, look.splashLife, FindTexture(frames[0]),
                    look.group);
  // With the five defaults, splash0 went in above and splash1 to splash4 follow here.
  for (size_t i = 1; i < frames.size(); ++i) rain.AddSplashTexture(FindTexture(frames[i]));
  rain.LoadSplashPoints(pointFile.c_str(), look.splashSection, L"<end>");
  rain.SetAlpha(look.dropAlpha, look.splashAlpha);
}

void SetupSceneLeaves(cVFXLeaves& leaves, int menuId, const cLeavesLook& look, const std::wstring& folder) {
  leaves.SetLeafScale(look.scale);
  std::vector<std::wstring> names;
  // No separator is added, so `folder` must end with its own slash: "leaves/" gives
  // "leaves/l0.png".
  for (const wchar_t* name : look.pictures) names.push_back(folder + name);
  if (names.empty())
    for (int i = 0; i <= 9; ++i) names.push_back(folder + L"l" + std::to_wstring(i) + L".png");
  cTexture* first = FindTexture(names[0].c_str());
  // Only the first picture's size reaches Setup, whatever the later ones measure.
  const Vec2 reserved = GetTextureWorldSize(first);
  leaves.Setup(menuId, look.firstLeafId, first, &reserved, look.jitter, 1, 0.0f);
  for (size_t i = 1; i < names.size(); ++i) leaves.SpawnLeaf(FindTexture(names[i].c_str()));
  leaves.LoadPath((folder + L"leaves.txt").c_str(), L"leaf0", L"<end>");
  leaves.SetFallDuration(look.fallDuration);
  leaves.SetLeafColor255(255, 255, 255);
}
