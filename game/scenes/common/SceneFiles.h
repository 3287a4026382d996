#pragma once

#include <span>
#include <string_view>

#include "game/scenes/common/cSceneValues.h"

// The pictures and sounds of one scene's folder, as the scene loads them.
struct cSceneFiles {
  const wchar_t* folder = nullptr;  // "data/scene9/"
  std::span<const cScenePicture> pictures{};
  std::span<const cSceneSound> sounds{};
};

// Every scene folder's lists. The build writes them from the data kit's
// tables (tools/datakit/tables), which name each file of a scene once: a
// scene loads every picture and sound the tables make in its folder.
std::span<const cSceneFiles> SceneFileLists();

// The lists of one folder, found without regard to case; null when the
// tables make nothing there.
const cSceneFiles* SceneFilesIn(std::wstring_view folder);
