// The data kit beside the program holds every file the main menu's Load
// reads for all screens: the game's face, the interface and guide texts,
// the shared sounds, the recordings and the 477 preloaded pictures.
#include <gtest/gtest.h>

#include "game/frontend/cSharedResources.h"
#include "game/state/cRecordingTable.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {

class SharedResourcesKit : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR)); }
  void TearDown() override { plat::SetDataRoot(L""); }
};

TEST_F(SharedResourcesKit, HoldsEveryFileTheMainMenuLoads) {
  for (const wchar_t* file :
       {cSharedResources::kGameFontFile, L"data/Text/ui.txt", cSharedResources::kGuideTextFile}) {
    EXPECT_TRUE(plat::FileExists(file)) << plat::ToUtf8(file);
  }
  for (const auto& track : cSharedResources::MusicTracks()) EXPECT_TRUE(plat::FileExists(track.path)) << plat::ToUtf8(track.path);
  for (const auto& group : cSharedResources::SoundGroups()) {
    for (const auto& load : group) EXPECT_TRUE(plat::FileExists(load.path)) << plat::ToUtf8(load.path);
  }
  for (const auto& group : cSharedResources::PictureGroups()) {
    for (const auto& picture : group) EXPECT_TRUE(plat::FileExists(picture.path)) << plat::ToUtf8(picture.path);
  }
  cRecordingTable table;
  table.Load(L"data/scripts/rec.xml");
  ASSERT_GT(table.GetCount(), 0);
  for (int i = 0; i < table.GetCount(); ++i) {
    EXPECT_TRUE(plat::FileExists(table.GetAt(i)->soundfilepath)) << plat::ToUtf8(table.GetAt(i)->soundfilepath);
  }
}

}  // namespace
