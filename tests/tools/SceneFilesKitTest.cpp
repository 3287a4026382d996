// The data kit beside the program holds every file the registered scenes
// load from their folders: sounds, pictures and text tables; and every
// scene loads each picture the kit makes in its folder (its Load's list and
// the pick-up pictures of the items it hands out).
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tools/datakit/Kit.h"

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

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
  return text;
}

// Pictures are found without regard to case, as the game finds them.
TEST(SceneFilesKitTables, EverySceneLoadsEachPictureTheKitMakesInItsFolder) {
  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> files = datakit::ReadTables(KIT_TABLES_DIR, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  int checked = 0;
  for (const cCartridgeRegistration& r : scenes::Registered()) {
    auto made = r.make();
    const auto* scene = dynamic_cast<const cSceneCartridge*>(made.get());
    if (!scene || !scene->GetValues().folder) continue;
    const cSceneValues& v = scene->GetValues();
    const std::wstring folder = Lower(v.folder);
    std::set<std::wstring> loaded;
    for (const cScenePicture& p : v.pictures) loaded.insert(folder + Lower(p.file));
    for (const datakit::KitFile& file : files) {
      if (file.kind != "png" && file.kind != "jpg" && file.kind != "atlas") continue;
      std::wstring path = Lower(plat::FromUtf8(file.path));
      if (file.kind == "atlas" && path.size() > 4 && path.compare(path.size() - 4, 4, L".jpg") != 0) path += L".png";
      if (path.compare(0, folder.size(), folder) != 0 || path.find(L'/', folder.size()) != std::wstring::npos) continue;
      ++checked;
      EXPECT_TRUE(loaded.count(path)) << r.name << " does not load " << file.path;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
