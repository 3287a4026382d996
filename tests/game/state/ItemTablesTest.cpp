/*
 * Builds the three item sets from a temporary data folder and checks the resulting items: their
 * count, paths, texts, picture sizes and offsets. `SetUp` writes a few pictures and one text
 * table, `BuildAll` loads them through `BuildItemSets`, and the tests read the items back by id
 * from the shared `cInventoryObjectManager`. That manager and the data root outlive a test, so
 * both are reset around each one. A test that needs another picture must write it before building,
 * because icons are looked up during the build. The last test compares a build with icons decoded
 * ahead against a plain one.
 */
#include "game/state/ItemTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cTextTable.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cTextureList.h"
#include "game/state/cInventoryObjectManager.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/engine/core/FilesTestSupport.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A data folder with a few of the item icons and the set S names, on the
// recording device; every other picture is missing.
class ItemTablesTest : public testsupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
    // The parent folder comes first in the list, so it exists before its subfolders are created. A
    // failure stops the setup, since the pictures below need these folders.
    for (const char* sub : {"data", "data/globalv", "data/globald", "data/globals"}) {
      ASSERT_TRUE(plat::CreateFolder(folder.WFile(sub)));
    }
    Picture("data/globalv/towing_cable.png", 40, 24);
    Picture("data/globals/broch.png", 30, 50);
    Picture("data/globals/broch2.png", 8, 8);
    // Only set S gets a text table. Its file is UTF-16 little endian with a byte-order mark, one
    // key=value pair per line.
    testsupport::WriteFileBytes(folder.File("data/globals/text.txt"),
                                filestest::Utf16Le(L"\xFEFFslide=Slide\nbroch=Brooch\n"));
    plat::SetDataRoot(folder.WFile("data"));
    cInventoryObjectManager::GetInstance().Clear();
  }
  // `textures` is a member and would outlive the base fixture's `TearDown`, so its textures are
  // released before that runs. The data root is process-wide and must not keep pointing into the
  // temporary folder.
  void TearDown() override {
    cInventoryObjectManager::GetInstance().Clear();
    textures.ReleaseAll();
    plat::SetDataRoot(L"");
    RenderFixture::TearDown();
  }

  // Each pixel is opaque white, as the tests compare sizes and never contents.
  void Picture(const std::string& name, int w, int h) {
    std::vector<uint32_t> pixels(size_t(w * h), 0xFFFFFFFFu);
    plat::WritePng(folder.File(name), pixels.data(), w, h);
  }
  // Textures are released but the item manager is not cleared, so a second call meets items that
  // are already registered. The rebuild check depends on this.
  void BuildAll() {
    textures.ReleaseAll();
    BuildItemSets(&textures, &textsV, &textsD, &textsS);
  }
  // Expected sizes go through the engine's own pixel conversion, so the tables below can be
  // written in pixels.
  static Vec2 Px(int w, int h) {
    Vec2 v;
    PixelsToWorldSize(&v, w, h);
    return v;
  }
  static cInventoryObject* Item(int id) { return cInventoryObjectManager::GetInstance().FindById(id); }

  testsupport::TempFolder folder;
  cTextureList textures;
  cTextTable textsV, textsD, textsS;
};

TEST_F(ItemTablesTest, ThreeSetsDefineEveryItemOnceAndRebuildingAddsNone) {
  BuildAll();
  cInventoryObjectManager& items = cInventoryObjectManager::GetInstance();
  ASSERT_EQ(items.GetCount(), kItemTableRows);
  // The second build runs over the first one's items; an unchanged count shows that no id was
  // added twice.
  BuildAll();
  EXPECT_EQ(items.GetCount(), kItemTableRows);
  for (int id : {500, 1000, 400, 912, 6664050, 200, 203}) EXPECT_NE(Item(id), nullptr) << id;

  cInventoryObject* slide = Item(280);
  EXPECT_STREQ(slide->GetIconPath(), L"data/globals/slide.png");
  EXPECT_STREQ(slide->GetRewardImagePath(), L"data/scene0/slideInv.png");
  EXPECT_STREQ(slide->GetPickupImagePath(), L"data/scene0/slideInv.png");
  EXPECT_EQ(slide->GetWindowId(), 110336);
  EXPECT_STREQ(slide->GetText(), L"Slide");
  EXPECT_EQ(Item(500)->GetText(), nullptr);  // no name in set V's (missing) table
}

TEST_F(ItemTablesTest, IconSizesComeFromTheIconOrTheRow) {
  BuildAll();
  // A missing path yields the null texture, not a null pointer. The check inside keeps an expected
  // size from silently being the null texture's, and the result is returned by value because `v`
  // is local.
  auto worldSize = [this](const wchar_t* path) {
    Vec2 v;
    cTexture* texture = textures.Find(path);
    EXPECT_NE(texture, GetNullTexture()) << "not loaded";
    return *texture->GetWorldSize(&v);
  };
  // These initializers look up loaded textures, so they have to come after `BuildAll`.
  struct Case {
    int id;
    Vec2 icon;
  } cases[] = {
      {537, worldSize(L"data/globalv/towing_cable.png")},  // its own icon
      {223, worldSize(L"data/globals/broch.png")},         // the icon of item 273, not its own
      {273, worldSize(L"data/globals/broch.png")},
      {501, Vec2(0.1f, 0.1f)},  // a missing icon: the null texture's size
      {6664060, Vec2(0.1f, 0.1f)},
      {428, Px(64, 64)},      // set D after its first eight rows
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Item(c.id)->GetIconSize()->x, c.icon.x) << c.id;
    EXPECT_FLOAT_EQ(Item(c.id)->GetIconSize()->y, c.icon.y) << c.id;
  }
}

TEST_F(ItemTablesTest, PictureSizesAndOffsetsFollowTheirSet) {
  BuildAll();
  // In `offsetY`, 1 marks an item whose offset must read as zero; the real offsets here are
  // negative, so the two cannot be confused. Item 501 with -14 expects the world height of -14
  // pixels, item 500 with 1 expects 0.
  struct Case {
    int id;
    int pictureW, pictureH;
    int offsetY;  // 1: no offset set
  } cases[] = {
      {500, 256, 256, 1},      {501, 256, 256, -14},    {1000, 128, 128, -8},
      {401, 256, 256, 1},      {402, 256, 256, -8},     {6664050, 256, 128, 1},
      {4631, 256, 256, -12},   {4000, 256, 256, -14},   {4281, 256, 256, 1},
      {202, 256, 128, 1},      {226, 180, 180, 1},      {208, 128, 128, 1},
      {204, 256, 256, 1},
  };
  for (const Case& c : cases) {
    cInventoryObject* item = Item(c.id);
    const Vec2 picture = Px(c.pictureW, c.pictureH);
    EXPECT_FLOAT_EQ(item->GetRewardImageSize()->x, picture.x) << c.id;
    EXPECT_FLOAT_EQ(item->GetRewardImageSize()->y, picture.y) << c.id;
    EXPECT_FLOAT_EQ(item->GetPickupImageSize()->y, picture.y) << c.id;
    Vec2 offset;
    item->GetRewardImageOffset(&offset);
    EXPECT_FLOAT_EQ(offset.y, c.offsetY == 1 ? 0.0f : Px(0, c.offsetY).y) << c.id;
  }
}

TEST_F(ItemTablesTest, SetDLoadsTheUnusedGolfClubIcon) {
  // `SetUp` leaves this picture out. Without the file, `Find` would return the null texture even
  // if the build had tried to load it.
  Picture("data/globald/golf_club.png", 4, 4);
  BuildAll();
  EXPECT_NE(textures.Find(L"data/globald/golf_club.png"), GetNullTexture());
  DefineItemSetV(0, nullptr, &textsV);  // logged, nothing defined
  EXPECT_EQ(cInventoryObjectManager::GetInstance().GetCount(), kItemTableRows);
}

// With the icons decoded on the picture workers the build makes the same
// textures (icons present, missing and the unused one), item sizes and log
// lines as decoding each icon where it is loaded.
TEST_F(ItemTablesTest, IconsDecodedAheadMakeWhatLoadingOneByOneMakes) {
  Picture("data/globald/golf_club.png", 4, 4);
  const wchar_t* const icons[] = {L"data/globalv/towing_cable.png", L"data/globals/broch.png",
                                  L"data/globals/broch2.png", L"data/globald/golf_club.png",
                                  L"data/globals/slide.png"};
  // Runs one full build and flattens its outcome into a string: log text, texture count, then icon
  // and item sizes. Comparing two such strings compares everything at once and shows the first
  // difference on failure.
  auto build = [&](bool ahead) {
    std::string out;
    {
      testsupport::LogCapture log;
      // Unlike `BuildAll`, this also empties the manager, so the item sizes read later come from
      // this build and not from the previous one.
      cInventoryObjectManager::GetInstance().Clear();
      textures.ReleaseAll();
      cTextTable v, d, s;
      // The prefetch starts after the log capture, so lines logged while decoding ahead are
      // compared too. It is null for the plain build and stays alive until `BuildItemSets` has
      // returned.
      const std::unique_ptr<cPicturePrefetch> prefetch = ahead ? PrefetchItemIcons() : nullptr;
      BuildItemSets(&textures, &v, &d, &s, prefetch.get());
      out = log.Text();
    }
    out += "\ntextures " + std::to_string(textures.GetCount());
    for (const wchar_t* icon : icons) {
      cTexture* t = textures.Find(icon);
      Vec2 size;
      t->GetWorldSize(&size);
      out += "\n" + std::to_string(t == GetNullTexture()) + " " + std::to_string(size.x) + " " + std::to_string(size.y);
    }
    // The text tables are gone by now, so just the icon sizes are read from the items.
    for (int id : {537, 223, 273, 501, 280, 428, 6664060}) {
      const Vec2* size = Item(id)->GetIconSize();
      out += "\n" + std::to_string(id) + " " + std::to_string(size->x) + " " + std::to_string(size->y);
    }
    return out;
  };
  const std::string plain = build(false);
  EXPECT_EQ(build(true), plain);
  // Guards the comparison above: two empty logs would also be equal.
  EXPECT_NE(plain.find("slide.png"), std::string::npos);  // a missing icon is named in both
}

}  // namespace
