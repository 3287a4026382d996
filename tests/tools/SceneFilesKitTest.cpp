// The data kit beside the program holds every file the registered scenes
// load from their folders: sounds, pictures and text tables.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {

class SceneFilesKit : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR)); }
  void TearDown() override { plat::SetDataRoot(L""); }
};

TEST_F(SceneFilesKit, HoldsEveryFileARegisteredSceneLoads) {
  int scenes = 0;
  for (const cCartridgeRegistration& r : scenes::Registered()) {
    auto made = r.make();
    const auto* scene = dynamic_cast<const cSceneCartridge*>(made.get());
    if (!scene || !scene->GetValues().folder) continue;
    ++scenes;
    const cSceneValues& v = scene->GetValues();
    const std::wstring folder = v.folder;
    for (const cSceneSound& s : v.sounds) {
      const std::wstring file = folder + (s.file ? std::wstring(s.file) : std::to_wstring(s.id) + L".ogg");
      EXPECT_TRUE(plat::FileExists(file)) << r.name << ": " << plat::ToUtf8(file);
    }
    for (const cScenePicture& p : v.pictures) {
      const std::wstring file = folder + p.file;
      EXPECT_TRUE(plat::FileExists(file)) << r.name << ": " << plat::ToUtf8(file);
    }
    if (v.hasTexts) {
      const std::wstring file = folder + L"text.txt";
      EXPECT_TRUE(plat::FileExists(file)) << r.name << ": " << plat::ToUtf8(file);
    }
  }
  EXPECT_GT(scenes, 0);
}

}  // namespace
