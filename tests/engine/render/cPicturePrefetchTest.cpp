#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/cMultiTexture.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cTextureList.h"
#include "platform/gfx/TextureLoader.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using testsupport::RenderFixture;

namespace {

class PicturePrefetch : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Start(false);
    // Pictures of several sizes and both formats, a missing one, a damaged
    // one, one that claims more than its file holds, and one asked for twice.
    for (int i = 0; i < 12; ++i) {
      const int w = 3 + i * 5, h = 2 + i * 3;
      std::vector<uint32_t> pixels(size_t(w) * size_t(h));
      for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = uint32_t(k * 2654435761u) | 0x80000000u;
      const std::string name = "p" + std::to_string(i) + ".png";
      plat::WritePng(folder.File(name), pixels.data(), w, h);
      requests.push_back({folder.WFile(name), i % 3 == 0 ? int(plat::FMT_R5G6B5) : int(plat::FMT_A8R8G8B8), {}});
    }
    testsupport::WriteFileBytes(folder.File("damaged.png"), "\x89PNG\r\n\x1a\n garbage");
    std::string huge = testsupport::ReadFileBytes(folder.File("p0.png"));
    huge[16] = huge[20] = char(0x7F);  // claims 2 billion by 2 billion pixels
    testsupport::WriteFileBytes(folder.File("huge.png"), huge);
    requests.insert(requests.begin() + 4, {folder.WFile("missing.png"), int(plat::FMT_A8R8G8B8), {}});
    requests.insert(requests.begin() + 7, {folder.WFile("damaged.png"), int(plat::FMT_A8R8G8B8), {}});
    requests.insert(requests.begin() + 9, {folder.WFile("huge.png"), int(plat::FMT_A8R8G8B8), {}});
    requests.push_back(requests[2]);
    // Atlases among them: a good description, a damaged one, a missing one,
    // and an atlas whose picture is missing.
    testsupport::WriteFileBytes(folder.File("a.xml"),
                                "<root><f index=\"0\" rect=\"0,0,4,3\" origsize=\"5,4\" cut_offset=\"1,1\"/>"
                                "<f index=\"1\" rect=\"4,0,8,3\"/></root>");
    testsupport::WriteFileBytes(folder.File("bad.xml"), "<root><f rect=");
    for (const char* copy : {"a13.png", "a14.png", "a15.png"})
      std::filesystem::copy_file(folder.File("p1.png"), folder.File(copy));
    const int argb = int(plat::FMT_A8R8G8B8);
    requests.push_back({folder.WFile("a13.png"), argb, folder.WFile("a.xml")});
    requests.push_back({folder.WFile("a14.png"), argb, folder.WFile("bad.xml")});
    requests.push_back({folder.WFile("a15.png"), argb, folder.WFile("none.xml")});
    requests.push_back({folder.WFile("gone.png"), argb, folder.WFile("a.xml")});
  }

  static const wchar_t* Atlas(const cPicturePrefetch::cRequest& r) { return r.atlas.empty() ? nullptr : r.atlas.c_str(); }

  // What a list holds, texture by texture: name, size, format and bytes.
  static std::vector<std::string> Describe(cTextureList& list, const std::vector<cPicturePrefetch::cRequest>& asked) {
    std::vector<std::string> out;
    for (const auto& r : asked) {
      cTexture* t = list.Find(r.file.c_str());
      std::string line = std::to_string(t == GetNullTexture());
      if (cMultiTexture* atlas = t != GetNullTexture() ? dynamic_cast<cMultiTexture*>(t) : nullptr) {
        for (const cAtlasFrame& f : atlas->frames) {
          for (int v : {f.index, f.rect[0], f.rect[1], f.rect[2], f.rect[3], f.origWidth, f.origHeight, f.cutOffsetX,
                        f.cutOffsetY})
            line += " " + std::to_string(v);
        }
      }
      if (t->GetD3DTexture() != nullptr && t->Lock()) {
        const plat::SurfaceDesc* d = t->GetDesc(0);
        line += " " + std::to_string(d->width) + "x" + std::to_string(d->height) + " " + std::to_string(d->format);
        line.append(static_cast<const char*>(t->GetLockedRect().bits), size_t(t->GetLockedRect().pitch) * d->height);
        t->Unlock();
      }
      out.push_back(line);
    }
    return out;
  }

  testsupport::TempFolder folder;
  std::vector<cPicturePrefetch::cRequest> requests;
};

}  // namespace

// Loading through the prefetch makes the same textures, in the same order,
// with the same log lines, as loading one by one.
TEST_F(PicturePrefetch, MakesWhatLoadingOneByOneMakes) {
  cTextureList plain, prefetched;
  std::string plainLog, prefetchedLog;
  {
    testsupport::LogCapture log;
    for (const auto& r : requests) plain.Load(r.file.c_str(), r.format, Atlas(r));
    plainLog = log.Text();
  }
  Recorder()->Clear();
  {
    testsupport::LogCapture log;
    cPicturePrefetch prefetch(requests, 3);
    EXPECT_EQ(prefetch.GetWorkerCount(), 3);
    for (const auto& r : requests) prefetch.LoadInto(prefetched, r.file.c_str(), r.format, Atlas(r));
    prefetchedLog = log.Text();
  }
  EXPECT_EQ(prefetched.GetCount(), plain.GetCount());
  EXPECT_EQ(Describe(prefetched, requests), Describe(plain, requests));
  EXPECT_EQ(prefetchedLog, plainLog);
  EXPECT_NE(plainLog.find("missing.png"), std::string::npos);
  EXPECT_NE(plainLog.find("Picture refused, it claims more pixels than its file can hold:"), std::string::npos);
  EXPECT_NE(plainLog.find("huge.png"), std::string::npos);
  EXPECT_NE(plainLog.find("damaged.png"), std::string::npos);
  const auto created = Recorder()->Of(plat::CALL_CREATETEXTURE);
  EXPECT_NE(plainLog.find("bad.xml"), std::string::npos);
  EXPECT_NE(plainLog.find("none.xml"), std::string::npos);
  EXPECT_NE(plainLog.find("gone.png"), std::string::npos);
  EXPECT_EQ(dynamic_cast<cMultiTexture*>(prefetched.Find(folder.WFile("a13.png").c_str()))->GetFrameCount(), 2);
  ASSERT_EQ(created.size(), 15u);
  EXPECT_EQ(created[0]->a[2], plat::FMT_R5G6B5);
  EXPECT_EQ(created[1]->a[0], 8);  // 8 x 5 rounded up to powers of two
  EXPECT_EQ(created[1]->a[1], 8);
  // The whole list at once (what a cutscene does) makes the same again;
  // its answer tells that some pictures failed.
  {
    cTextureList all;
    testsupport::LogCapture log;
    cPicturePrefetch prefetch(requests, 2);
    EXPECT_FALSE(prefetch.LoadAll(all));
    EXPECT_EQ(log.Text(), plainLog);
    EXPECT_EQ(Describe(all, requests), Describe(plain, requests));
    all.ReleaseAll();
  }
  plain.ReleaseAll();
  prefetched.ReleaseAll();
}

// Pictures asked for out of the list's order, skipped ones and ones the
// list does not hold all load, with one worker or several.
TEST_F(PicturePrefetch, PicturesAskedOutOfOrderOrNotListedStillLoad) {
  for (int workers : {1, 4}) {
    cTextureList list;
    {
      cPicturePrefetch prefetch(requests, workers);
      prefetch.LoadInto(list, requests[5].file.c_str(), requests[5].format);  // 0 to 4 skipped
      prefetch.LoadInto(list, requests[1].file.c_str(), requests[1].format);  // behind: loads as usual
      prefetch.LoadInto(list, requests[6].file.c_str(), plat::FMT_R5G6B5);   // another format: as usual
      prefetch.LoadInto(list, requests[8].file.c_str(), requests[8].format);
    }  // the rest is dropped unread
    for (int i : {5, 1, 6, 8}) EXPECT_NE(list.Find(requests[size_t(i)].file.c_str())->GetD3DTexture(), nullptr) << i;
    list.ReleaseAll();
  }
}

// Pictures asked for at their first use are only read for their sizes
// through the prefetch (atlases load as before), with the log lines of
// loading one by one for what their headers already show, and then give
// the same textures.
TEST_F(PicturePrefetch, PicturesForTheirFirstUseWaitForIt) {
  std::vector<cPicturePrefetch::cRequest> later = requests;
  for (auto& r : later) r.atFirstUse = true;
  cTextureList plain, deferred;
  std::string plainLog;
  {
    testsupport::LogCapture log;
    for (const auto& r : requests) plain.Load(r.file.c_str(), r.format, Atlas(r));
    plainLog = log.Text();
  }
  Recorder()->Clear();
  testsupport::LogCapture log;
  {
    cPicturePrefetch prefetch(later, 2);
    for (const auto& r : later) prefetch.LoadInto(deferred, r.file.c_str(), r.format, Atlas(r));
  }
  EXPECT_EQ(log.Text(), plainLog);
  EXPECT_EQ(Recorder()->Count(plat::CALL_CREATETEXTURE), 3u);  // the atlases whose picture is there
  EXPECT_TRUE(deferred.Find(requests[0].file.c_str())->IsDecodePending());
  EXPECT_EQ(Describe(deferred, requests), Describe(plain, requests));
  EXPECT_EQ(log.Text(), plainLog);
  plain.ReleaseAll();
  deferred.ReleaseAll();
}
