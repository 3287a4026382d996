// The data kit beside the program holds every file the registered scenes
// load from their folders: sounds, pictures and text tables; and the lists
// the scenes load are written from the kit's tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/scenes/common/SceneFiles.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"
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
    EXPECT_NE(SceneFilesIn(folder), nullptr) << r.name << ": the tables make nothing in " << plat::ToUtf8(folder);
    for (const cSceneSound& s : scene->Sounds()) {
      const std::wstring file = folder + (s.file ? std::wstring(s.file) : std::to_wstring(s.id) + L".ogg");
      EXPECT_TRUE(plat::FileExists(file)) << r.name << ": " << plat::ToUtf8(file);
    }
    for (const cScenePicture& p : scene->Pictures()) {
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

// The lists a scene loads are written from the tables: every picture and
// sound made directly in a folder that a table "sceneN.tsv" names after
// itself, whichever table makes it, in table order.
TEST(SceneFilesKitTables, SceneListsAreWrittenFromTheFilesOfEachScenesFolder) {
  testsupport::TempFolder temp;
  std::filesystem::create_directories(temp.File("tables"));
  testsupport::WriteFileBytes(temp.File("tables/items.tsv"), "png\tdata/scene7/keyInv.png\t64x64\n");
  testsupport::WriteFileBytes(temp.File("tables/scene7.tsv"),
                              "jpg\tdata/scene7/back.jpg\t64x64\n"
                              "atlas\tdata/scene7/drip\t64x64\tcells=16x16:4\n"
                              "atlas\tdata/scene7/flame.jpg\t64x64\tcells=16x16:4\n"
                              "dds\tdata/scene7/dust.dds\t16x16\n"
                              "png\tdata/scene7/sub/deeper.png\t8x8\n"  // not in the folder itself
                              "png\tdata/journal/scene7a.png\t8x8\n"    // not a scene's folder
                              "text\tdata/scene7/text.txt\thint0\n"
                              "ogv\tdata/scene7/anim.ogg\t1\t64x48\n"
                              "ogg\tdata/scene7/155.ogg\tclick\t0.5\n"
                              "ogg\tdata/scene7/101_L.ogg\tclick\t0.5\tids=113\n"
                              "ogg\tdata/scene7/136.ogg\tclick\t0.5\tids=136,13600\n");
  testsupport::WriteFileBytes(temp.File("tables/scene80.tsv"),
                              "ogg\tdata/ce/scene80/600.ogg\tloop\t2\n"
                              "ogg\tdata/ce/recordings/v1.ogg\tvoice\t1\n");
  std::vector<std::string> errors;
  const std::string source = datakit::SceneListsSource(datakit::ReadTables(temp.File("tables"), errors), errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  const char* const expected = R"(// Made by the data kit generator (datakit --scene-lists) from its tables:
// the pictures and sounds of each scene's folder. Not to be edited.
#include "game/scenes/common/SceneFiles.h"

namespace {

constexpr cSceneSound kSounds0[] = {
    {600},
};
constexpr cScenePicture kPictures1[] = {
    {L"keyInv.png"},
    {L"back.jpg"},
    {L"drip.png", L"drip.xml"},
    {L"flame.jpg", L"flame.xml"},
    {L"dust.dds"},
};
constexpr cSceneSound kSounds1[] = {
    {155},
    {113, L"101_L.ogg"},
    {136, L"136.ogg", true},
    {13600, L"136.ogg", true},
};

constexpr cSceneFiles kFolders[] = {
    {L"data/ce/scene80/", {}, kSounds0},
    {L"data/scene7/", kPictures1, kSounds1},
};

}  // namespace

std::span<const cSceneFiles> SceneFileLists() { return kFolders; }
)";
  EXPECT_EQ(source, expected);
}

// A sound whose name is not its id needs the id from its row; the lists are
// not written while a row is wrong.
TEST(SceneFilesKitTables, ASoundWithoutItsIdIsReported) {
  testsupport::TempFolder temp;
  std::filesystem::create_directories(temp.File("tables"));
  testsupport::WriteFileBytes(temp.File("tables/scene7.tsv"),
                              "ogg\tdata/scene7/door.ogg\tclick\t0.5\n"
                              "ogg\tdata/scene7/bell.ogg\tclick\t0.5\tids=12,x\n");
  std::vector<std::string> errors;
  datakit::SceneListsSource(datakit::ReadTables(temp.File("tables"), errors), errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("scene7.tsv:1"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("ids="), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("scene7.tsv:2"), std::string::npos) << errors[1];
}

// The game finds a folder's lists without regard to case, as it finds files.
TEST(SceneFilesKitTables, AFoldersListsAreFoundWithoutRegardToCase) {
  const cSceneFiles* files = SceneFilesIn(L"data/scene9/");
  ASSERT_NE(files, nullptr);
  EXPECT_FALSE(files->pictures.empty());
  EXPECT_EQ(SceneFilesIn(L"DATA/Scene9/"), files);
  EXPECT_EQ(SceneFilesIn(L"data/scene9"), nullptr);
  EXPECT_EQ(SceneFilesIn(L"data/nowhere/"), nullptr);
}

}  // namespace
