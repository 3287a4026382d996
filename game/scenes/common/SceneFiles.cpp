/*
 * Searches the lists in order; the result points into them, not a copy.
 */
#include "game/scenes/common/SceneFiles.h"

#include "platform/system/Text.h"

const cSceneFiles* SceneFilesIn(std::wstring_view folder) {
  for (const cSceneFiles& files : SceneFileLists())
    if (plat::EqualNoCase(files.folder, folder)) return &files;
  return nullptr;
}
