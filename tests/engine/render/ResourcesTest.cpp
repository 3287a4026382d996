/*
 * Tests of the textures, render targets, atlases and texture lists kept by the resource manager,
 * run on the recording backend in a windowed 1024x768 start. A case writes its own pictures and
 * XML descriptions into a temporary folder, loads them through the engine's classes, and checks
 * the pixels, sizes, log lines or recorded device calls that result. Device loss is played by
 * calling the manager's broadcasts directly, and refusals by the device are switched on in the
 * recording configuration. What a case leaves registered is released in the fixture's TearDown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/cMultiTexture.h"
#include "engine/render/cRenderTargetTexture.h"
#include "engine/render/cTextureList.h"
#include "platform/gfx/TextureLoader.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using testsupport::RenderFixture;

namespace {

// Where the probes write their events. It must point at a live list for as long as a probe exists,
// since the probe's destructor writes through it without a check.
std::vector<std::string>* calls = nullptr;

// A resource that notes each broadcast and its own deletion under its name, so a single list shows
// which calls came, to whom and in what order.
class cProbe : public iResource {
 public:
  explicit cProbe(std::string n) : name(std::move(n)) {}
  ~cProbe() override { calls->push_back(name + ".deleted"); }
  void OnLostDevice() override { calls->push_back(name + ".lost"); }
  void ReleaseDeviceObjects() override { calls->push_back(name + ".release"); }
  void OnResetDevice() override { calls->push_back(name + ".reset"); }
  std::string name;
};

class Resources : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The adapter has to be described before Start, which constructs the device object from it. A
    // desktop larger than the 1024x768 window keeps the start windowed.
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
  }

  // Writes the pixels as a PNG in the test's folder and returns the wide path the loaders take.
  // Pixels are 0xAARRGGBB, row by row from the top, and only their address is passed on, so the
  // vector must hold at least w * h of them.
  std::wstring Picture(const std::string& name, int w, int h, std::vector<uint32_t> pixels) {
    plat::WritePng(folder.File(name), pixels.data(), w, h);
    return folder.WFile(name);
  }

  testsupport::TempFolder folder;
};

}  // namespace

TEST_F(Resources, BroadcastsReachResourcesInCreationOrderAndRemoveDeletesOnce) {
  std::vector<std::string> log;
  calls = &log;
  cResourceManager* m = cResourceManager::GetInstance();
  auto* a = new cProbe("a");
  auto* b = new cProbe("b");
  m->Register(a);
  m->Register(b);
  m->OnLostDeviceAll();
  m->OnResetDeviceAll();
  m->Remove(a);
  m->Remove(a);  // no longer listed: nothing happens
  // Reaches only b, since a is gone from the list, and asks it to release its device objects
  // without deleting it.
  m->ReleaseAll();
  const std::vector<std::string> expected = {"a.lost", "b.lost", "a.reset", "b.reset", "a.deleted", "b.release"};
  EXPECT_EQ(log, expected);
  // Done while calls is still set, because b's destructor writes through it. The list was compared
  // before this, so b's deletion is not among the expected events.
  m->Remove(b);
  calls = nullptr;
}

TEST_F(Resources, RenderTargetsComeBackBlackAfterAReset) {
  cRenderTargetTexture* target = cResourceManager::GetInstance()->CreateRenderTargetTexture();
  // A side of zero is refused, and the same object can still be created properly afterwards.
  EXPECT_FALSE(target->Create(0, 600, plat::FMT_A8R8G8B8, 0, 0));
  ASSERT_TRUE(target->Create(64, 32, plat::FMT_A8R8G8B8, 0, 0));
  cResourceManager::GetInstance()->OnLostDeviceAll();
  EXPECT_FALSE(target->IsValid());
  // Direct3D 9 refuses to reset a device while default-pool textures exist, so after the loss
  // broadcast none may be left, the transition target included.
  EXPECT_EQ(cDirect3D9Graphics::GetInstance()->GetDevice()->CountDefaultPoolTextures(), 0);
  // Emptied after the loss, so that the colour fills counted below can only come from the reset.
  Recorder()->Clear();
  cResourceManager::GetInstance()->OnResetDeviceAll();
  ASSERT_TRUE(target->IsValid());
  // The target remembers the size given to Create across the loss and makes its texture again from
  // it.
  EXPECT_EQ(target->GetWidth(), 64);
  ASSERT_EQ(Recorder()->Count(plat::CALL_COLORFILL), 2u);  // this one and the transition target
  plat::GetRecordingConfig().renderTargetTexturesFail = true;
  // The target was valid until now: a Create that fails gives up the earlier texture instead of
  // keeping it.
  EXPECT_FALSE(target->Create(64, 32, plat::FMT_A8R8G8B8, 0, 0));
  EXPECT_FALSE(target->IsValid());
}

TEST_F(Resources, TexturesLoadStretchedToPowersOfTwoAndAnswerPixelQuestions) {
  // Three by five is no power of two on either side, so the loaded texture is 4 by 8. Only the
  // left column is opaque, which makes the alpha answers below depend on x alone.
  std::vector<uint32_t> pixels(3 * 5, 0x00000000);
  for (int y = 0; y < 5; ++y) pixels[size_t(y) * 3] = 0xFF0000FF;  // opaque blue left column
  cTexture* t = cResourceManager::GetInstance()->CreateTexture();
  EXPECT_TRUE(t->Load(Picture("p.png", 3, 5, pixels).c_str(), plat::FMT_A8R8G8B8, false));
  Vec2 size;
  t->GetPixelSize(&size);
  EXPECT_EQ(size.x, 4.0f);
  EXPECT_EQ(size.y, 8.0f);
  EXPECT_FLOAT_EQ(t->GetAlphaAt(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(t->GetAlphaAt(3, 0), 0.0f);
  EXPECT_FLOAT_EQ(t->GetAlphaAtUV(1.0f, 0.5f), 1.0f);  // x = width is outside
  // A u of 1.5 lies past the right edge and is answered as transparent, although GetAlphaAtUV
  // gives full alpha for a point on that edge.
  EXPECT_TRUE(t->IsTransparentAt(1.5f, 0.5f, 0.1f));
  EXPECT_TRUE(t->IsTransparentAt(0.9f, 0.5f, 0.0f));  // alpha exactly the threshold
  // u = 0.1 of 4 pixels is x = 0.4, which falls in the opaque column 0; the 0.9 above is x = 3.6,
  // in the clear column 3.
  EXPECT_FALSE(t->IsTransparentAt(0.1f, 0.5f, 0.5f));
  Vec3 colour;
  t->GetPixel(&colour, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(colour.x, 1.0f);  // memory order: blue first
  // Alpha is Fill's first argument. A fill with 1 further down reads back the same 1.0 as this one
  // with 255, and not 1/255, about 0.004.
  t->Fill(255, 0, 0, 0);
  const float afterBytes = t->GetAlphaAt(3, 0);
  t->GetPixel(&colour, 0.9f, 0.9f);
  EXPECT_EQ(colour.x, 0.0f);
  t->Fill(1, 0, 0, 0);
  EXPECT_EQ(t->GetAlphaAt(3, 0), afterBytes);
  EXPECT_FLOAT_EQ(afterBytes, 1.0f);

  cTexture* missing = cResourceManager::GetInstance()->CreateTexture();
  // Load answers true even for a file that does not exist. The failure shows only in the object:
  // no texture, no file name, and a Lock that is refused.
  EXPECT_TRUE(missing->Load(folder.WFile("none.png").c_str(), plat::FMT_A8R8G8B8, false));
  EXPECT_EQ(missing->GetD3DTexture(), nullptr);
  EXPECT_EQ(missing->GetFileName(), nullptr);
  EXPECT_FALSE(missing->Lock());
}

// A picture loaded for its first use answers its size from the file's
// header, and is decoded once, when it is first read, to Load's pixels.
TEST_F(Resources, DeferredPicturesKnowTheirSizeAndDecodeOnceAtTheirFirstUse) {
  std::vector<uint32_t> pixels(3 * 5, 0x00000000);
  // Blue falls from 255 in the first row to 251 in the last, so rows that were swapped or
  // stretched differently would fail the comparison with the eager texture.
  for (int y = 0; y < 5; ++y) pixels[size_t(y) * 3] = 0xFF0000FF - uint32_t(y);
  const std::wstring file = Picture("p.png", 3, 5, pixels);
  cTexture* eager = cResourceManager::GetInstance()->CreateTexture();
  eager->Load(file.c_str(), plat::FMT_A8R8G8B8, false);
  // The eager load made a texture of its own; clearing here leaves the counts below to the
  // deferred one.
  Recorder()->Clear();
  cTexture* t = cResourceManager::GetInstance()->CreateTexture();
  ASSERT_TRUE(t->LoadDeferred(file.c_str(), plat::FMT_A8R8G8B8, false));
  EXPECT_TRUE(t->IsDecodePending());
  EXPECT_TRUE(t->HasPicture());
  EXPECT_EQ(std::wstring(t->GetFileName()), file);
  Vec2 size;
  t->GetPixelSize(&size);
  EXPECT_EQ(size.x, 4.0f);
  EXPECT_EQ(size.y, 8.0f);
  EXPECT_EQ(t->GetDesc(0)->format, eager->GetDesc(0)->format);
  // The size, format and file name were all answered without making a texture.
  EXPECT_EQ(Recorder()->Count(plat::CALL_CREATETEXTURE), 0u);

  // The first question about a pixel is what triggers the decoding, and the pending flag drops
  // with it.
  EXPECT_FLOAT_EQ(t->GetAlphaAt(0, 0), 1.0f);
  EXPECT_FALSE(t->IsDecodePending());
  EXPECT_EQ(Recorder()->Count(plat::CALL_CREATETEXTURE), 1u);
  ASSERT_TRUE(t->Lock());
  ASSERT_TRUE(eager->Lock());
  for (int y = 0; y < 8; ++y) {
    // Compared row by row, each at its own texture's pitch, because a pitch may be longer than the
    // picture's 4 pixels of 4 bytes, the 16 bytes compared here.
    EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(t->GetLockedRect().bits) + y * t->GetLockedRect().pitch,
                          static_cast<uint8_t*>(eager->GetLockedRect().bits) + y * eager->GetLockedRect().pitch, 16),
              0)
        << y;
  }
  t->Unlock();
  eager->Unlock();
  t->GetPixelSize(&size);
  EXPECT_EQ(size.y, 8.0f);
  EXPECT_EQ(Recorder()->Count(plat::CALL_CREATETEXTURE), 1u);
}

// A picture whose header reads but whose data does not is named at its
// first use with Load's line, once, and from then on is no picture; a
// missing file still fails at the load.
TEST_F(Resources, ADeferredPictureThatFailsToDecodeIsNamedAtItsFirstUse) {
  Picture("bad.png", 8, 8, std::vector<uint32_t>(64, 0xFF336699));
  std::string bytes = testsupport::ReadFileBytes(folder.File("bad.png"));
  const size_t data = bytes.find("IDAT");
  ASSERT_NE(data, std::string::npos);
  // Starts after the four letters of the chunk's name and leaves the last 16 bytes alone: the
  // chunk's 4-byte checksum and the 12-byte IEND chunk that closes a PNG. The header in front
  // stays whole, so the size can still be read.
  for (size_t i = data + 4; i + 4 + 12 < bytes.size(); ++i) bytes[i] = '\xFF';  // up to its checksum
  testsupport::WriteFileBytes(folder.File("bad.png"), bytes);
  const std::string line = "Could not load texture:=" + folder.File("bad.png");

  testsupport::LogCapture log;
  cTexture* t = cResourceManager::GetInstance()->CreateTexture();
  ASSERT_TRUE(t->LoadDeferred(folder.WFile("bad.png").c_str(), plat::FMT_A8R8G8B8, false));
  EXPECT_EQ(t->GetWidth(), 8);
  // The width came from the header alone, so nothing has been found wrong or logged yet.
  EXPECT_EQ(log.Text().find(line), std::string::npos);
  // This is the first use: the decoding runs here and fails, and the size that was known until now
  // goes back to 0 with it.
  EXPECT_EQ(t->GetD3DTexture(), nullptr);
  EXPECT_FALSE(t->HasPicture());
  EXPECT_EQ(t->GetFileName(), nullptr);
  EXPECT_EQ(t->GetWidth(), 0);
  EXPECT_FALSE(t->Lock());
  EXPECT_FLOAT_EQ(t->GetAlphaAt(0, 0), 1.0f);  // as for a picture that failed to load
  const size_t at = log.Text().find(line);
  ASSERT_NE(at, std::string::npos);
  // Searching on from behind the first hit shows that the later uses above, Lock and GetAlphaAt
  // among them, did not log the line again.
  EXPECT_EQ(log.Text().find(line, at + 1), std::string::npos);

  cTexture* missing = cResourceManager::GetInstance()->CreateTexture();
  // As with Load, true does not mean that there is a picture. With no header to read nothing is
  // left pending, and the line is logged at once.
  EXPECT_TRUE(missing->LoadDeferred(folder.WFile("none.png").c_str(), plat::FMT_A8R8G8B8, false));
  EXPECT_FALSE(missing->IsDecodePending());
  EXPECT_FALSE(missing->HasPicture());
  EXPECT_NE(log.Text().find("Could not load texture:=" + folder.File("none.png")), std::string::npos);
}

TEST_F(Resources, SubtractAlphaCutsTheSourceOutAroundAPoint) {
  cTexture* target = cResourceManager::GetInstance()->CreateTexture();
  cTexture* hole = cResourceManager::GetInstance()->CreateTexture();
  target->Load(Picture("t.png", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF)).c_str(), plat::FMT_A8R8G8B8, false);
  hole->Load(Picture("h.png", 2, 2, {0xFF000000, 0x80000000, 0x00000000, 0xFF000000}).c_str(), plat::FMT_A8R8G8B8,
             false);
  // The middle of the 8x8 target is (4, 4), and a 2x2 source around it covers x and y from 3 to 4.
  // Each source alpha is taken off the pixel below it: 255 - 255 = 0 at (3, 3), 255 - 128 = 127 at
  // (4, 3), and 255 - 0 at (3, 4) changes nothing.
  target->SubtractAlpha(hole, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(target->GetAlphaAt(3, 3), 0.0f);
  EXPECT_NEAR(target->GetAlphaAt(4, 3), 127.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(target->GetAlphaAt(3, 4), 1.0f);
  EXPECT_FLOAT_EQ(target->GetAlphaAt(0, 0), 1.0f);
  target->SubtractAlpha(target, 0.5f, 0.5f);  // not smaller than the target: refused
}

TEST_F(Resources, AtlasDescriptionsGiveFramesWithTheirDefaults) {
  // The second element is not called frame and gives only half a rectangle. It still counts as a
  // frame, and numbers that are not given read as -1.
  const std::string xml =
      "<root>\n"
      " <frame rect=\"10,20,30,40\" origsize=\"64,64\" CUT_OFFSET=\"2,3\" file=\"x.png\"/>\n"
      " <other index=\"7\" rect=\"1,2\"/>\n"
      "</root>\n";
  testsupport::WriteFileBytes(folder.File("a.xml"), xml);
  auto* atlas = cResourceManager::GetInstance()->CreateMultiTexture();
  ASSERT_TRUE(atlas->LoadAtlas(Picture("a.png", 4, 4, std::vector<uint32_t>(16, ~0u)).c_str(), plat::FMT_A8R8G8B8,
                               false, folder.WFile("a.xml").c_str()));
  ASSERT_EQ(atlas->GetFrameCount(), 2);
  const cAtlasFrame* f = atlas->GetFrame(0);
  EXPECT_EQ(f->rect[0], 10);
  EXPECT_EQ(f->rect[3], 40);
  EXPECT_EQ(f->index, -1);
  EXPECT_EQ(f->origWidth, 64);
  EXPECT_EQ(f->cutOffsetX, 2);
  EXPECT_EQ(f->cutOffsetY, 3);
  EXPECT_EQ(atlas->GetFrame(1)->index, 7);
  EXPECT_EQ(atlas->GetFrame(1)->rect[2], -1);
  EXPECT_EQ(atlas->GetFrame(2), nullptr);
  EXPECT_EQ(atlas->GetFrame(-1), nullptr);

  testsupport::WriteFileBytes(folder.File("empty.xml"), "<root></root>");
  // Loading again replaces the two earlier frames. A description without frames is valid and
  // leaves none, while the malformed one below and a null path are failures.
  EXPECT_TRUE(atlas->LoadAtlas(folder.WFile("a.png").c_str(), plat::FMT_A8R8G8B8, false,
                               folder.WFile("empty.xml").c_str()));
  EXPECT_EQ(atlas->GetFrameCount(), 0);
  testsupport::WriteFileBytes(folder.File("bad.xml"), "<root><frame rect=");
  EXPECT_FALSE(atlas->LoadAtlas(folder.WFile("a.png").c_str(), plat::FMT_A8R8G8B8, false,
                                folder.WFile("bad.xml").c_str()));
  EXPECT_FALSE(atlas->LoadAtlas(folder.WFile("a.png").c_str(), plat::FMT_A8R8G8B8, false, nullptr));
}

// Sizes no picture can have are kept within the largest picture side, and
// the description is named once however many frames carry them.
TEST_F(Resources, AbsurdAtlasSizesAreBoundedAndTheFileNamedOnce) {
  // Three numbers out of range, spread over two frames. 1e12 does not even fit a 32-bit int, and
  // must come out as the bound, not as a wrapped number.
  testsupport::WriteFileBytes(folder.File("huge.xml"),
                              "<root><frame rect=\"0,0,2000000000,4\" origsize=\"-99999999,4\"/>"
                              "<frame rect=\"0,0,4,4\" CUT_OFFSET=\"1e12,0\"/></root>");
  auto* atlas = cResourceManager::GetInstance()->CreateMultiTexture();
  testsupport::LogCapture log;
  ASSERT_TRUE(atlas->LoadAtlas(Picture("h.png", 4, 4, std::vector<uint32_t>(16, ~0u)).c_str(), plat::FMT_A8R8G8B8,
                               false, folder.WFile("huge.xml").c_str()));
  ASSERT_EQ(atlas->GetFrameCount(), 2);
  EXPECT_EQ(atlas->GetFrame(0)->rect[2], plat::kMaxPictureSide);
  EXPECT_EQ(atlas->GetFrame(0)->origWidth, -plat::kMaxPictureSide);
  EXPECT_EQ(atlas->GetFrame(1)->cutOffsetX, plat::kMaxPictureSide);
  const std::string named = "--->Data file: " + folder.File("huge.xml");
  const size_t at = log.Text().find(named);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(log.Text().find(named, at + 1), std::string::npos);
}

// A picture that decoded in part (a JPEG cut short) is used, and named.
TEST_F(Resources, APictureLoadedInPartIsNamed) {
  const std::wstring file = Picture("part.png", 4, 4, std::vector<uint32_t>(16, ~0u));
  const std::string bytes = testsupport::ReadFileBytes(folder.File("part.png"));
  plat::PreparedTexture prepared;
  ASSERT_TRUE(plat::PrepareTexture(bytes.data(), bytes.size(), plat::SIZE_DEFAULT, plat::SIZE_DEFAULT,
                                   plat::FMT_A8R8G8B8, plat::DeviceCaps{}, &prepared));
  // The file itself is whole and decodes completely; setting the flag by hand makes LoadPrepared
  // log from the flag alone while still making the texture.
  prepared.info.incomplete = true;
  testsupport::LogCapture log;
  cTexture* t = cResourceManager::GetInstance()->CreateTexture();
  t->LoadPrepared(file.c_str(), plat::FMT_A8R8G8B8, false, prepared);
  EXPECT_NE(t->GetD3DTexture(), nullptr);
  EXPECT_NE(log.Text().find("Picture incomplete, its file is cut short or damaged:=" + folder.File("part.png")),
            std::string::npos);
}

TEST_F(Resources, TextureListsFindByNameIgnoringCaseAndAnswerTheNullTexture) {
  cTextureList first, second;
  const std::wstring path = Picture("back0.png", 4, 4, std::vector<uint32_t>(16, ~0u));
  ASSERT_TRUE(first.Load(path.c_str(), plat::FMT_A8R8G8B8));
  // Answers true without adding an entry or changing the format. The memory check further down
  // confirms it: 4 * 4 pixels at 4 bytes are 64, where R5G6B5 would give 32.
  EXPECT_TRUE(first.Load(path.c_str(), plat::FMT_R5G6B5));  // by name only: the first stays
  EXPECT_EQ(first.GetCount(), 1u);
  std::wstring upper = path;
  for (auto& c : upper) c = wchar_t(std::towupper(c));
  EXPECT_EQ(first.Find(upper.c_str()), first.Find(path.c_str()));
  EXPECT_NE(first.Find(path.c_str()), GetNullTexture());

  const std::wstring missing = folder.WFile("missing.png");
  EXPECT_TRUE(second.Load(missing.c_str(), plat::FMT_A8R8G8B8));
  EXPECT_TRUE(second.Load(missing.c_str(), plat::FMT_A8R8G8B8));
  EXPECT_EQ(second.GetCount(), 2u);  // a failed load keeps an empty entry each time
  EXPECT_EQ(second.Find(missing.c_str()), GetNullTexture());
  second.Load(path.c_str(), plat::FMT_A8R8G8B8);
  // Both lists now hold the path, so the result shows the order in which FindTexture asks them.
  EXPECT_EQ(FindTexture(path.c_str()), first.Find(path.c_str()));  // the list made first answers
  EXPECT_EQ(first.GetMemoryUsage(), 4 * 4 * 4);

  const size_t before = cResourceManager::GetInstance()->GetCount();
  second.ReleaseAll();
  second.ReleaseAll();
  // Three entries go: the two empty ones of the missing file and the picture. The second
  // ReleaseAll finds nothing more to remove, and the list can be filled again afterwards.
  EXPECT_EQ(cResourceManager::GetInstance()->GetCount(), before - 3);
  EXPECT_TRUE(second.AddVideoTarget(L"video"));
  EXPECT_EQ(FindTexture(L"VIDEO"), second.Find(L"video"));
  EXPECT_EQ(FindTexture(nullptr), GetNullTexture());
  first.ReleaseAll();
  second.ReleaseAll();
}
