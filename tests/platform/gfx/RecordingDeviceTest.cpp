/*
 * Drives the recording graphics back end through its device interface and checks what it answers
 * and what it writes down. One process-wide configuration scripts the adapter's display modes and
 * injected failures. The fixture resets it around each test, and tests change it before or after
 * creating objects. A device then takes calls as a real one would, refusing bad ones, and its
 * recorder holds counts and, when enabled, the calls themselves with their vertices. Tests compare
 * return codes first and then the recorder's contents.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/cRecorder.h"

using namespace plat;

namespace {

class RecordingDevice : public ::testing::Test {
 protected:
  // The configuration is global, so it is reset on both sides of a test: before, so that settings
  // left elsewhere do not leak in, and after, so that a scripted failure does not outlive its
  // test. Keeping calls is switched on here, before a device exists.
  void SetUp() override {
    ResetRecordingConfig();
    GetRecordingConfig().keepCalls = true;
  }
  void TearDown() override { ResetRecordingConfig(); }

  // The graphics object is a local that goes out of scope on return, so tests use the device
  // without holding on to its creator. The check is EXPECT because ASSERT returns void and would
  // not compile in a function with a result; after a failure the caller may therefore receive
  // null.
  std::unique_ptr<iDevice> MakeDevice(int width = 1024, int height = 768) {
    auto graphics = CreateRecordingGraphics();
    PresentParams params;
    params.backBufferWidth = width;
    params.backBufferHeight = height;
    params.windowed = true;
    std::unique_ptr<iDevice> device;
    EXPECT_EQ(graphics->CreateDevice(nullptr, CREATE_HARDWARE_VERTEXPROCESSING, &params, &device), GFX_OK);
    return device;
  }
};

}  // namespace

TEST_F(RecordingDevice, AdapterReportsWhatItIsTold) {
  RecordingConfig& config = GetRecordingConfig();
  config.desktop = {1366, 768, 60, FMT_X8R8G8B8};
  config.modes = {{1280, 768, 60, FMT_X8R8G8B8}, {1366, 768, 60, FMT_X8R8G8B8}, {800, 600, 60, FMT_R5G6B5}};
  config.deviceTypes = {{FMT_R5G6B5, FMT_R5G6B5}};
  auto graphics = CreateRecordingGraphics();
  ASSERT_NE(graphics, nullptr);
  DisplayMode mode;
  ASSERT_EQ(graphics->GetAdapterDisplayMode(&mode), GFX_OK);
  EXPECT_EQ(mode.width, 1366);
  // Modes are counted per format: the list above has two X8R8G8B8 entries, one R5G6B5 and no
  // A8R8G8B8.
  EXPECT_EQ(graphics->GetAdapterModeCount(FMT_X8R8G8B8), 2);
  EXPECT_EQ(graphics->GetAdapterModeCount(FMT_R5G6B5), 1);
  EXPECT_EQ(graphics->GetAdapterModeCount(FMT_A8R8G8B8), 0);
  // The index runs within the modes of the given format, in list order. Index 1 is thus the 1366
  // entry, and index 2 is past the end although the whole list has three modes.
  ASSERT_EQ(graphics->EnumAdapterModes(FMT_X8R8G8B8, 1, &mode), GFX_OK);
  EXPECT_EQ(mode.width, 1366);
  EXPECT_TRUE(Failed(graphics->EnumAdapterModes(FMT_X8R8G8B8, 2, &mode)));
  // Only the R5G6B5 pair was put in deviceTypes, so another combination of display and back buffer
  // format is refused.
  EXPECT_TRUE(Failed(graphics->CheckDeviceType(FMT_X8R8G8B8, FMT_A8R8G8B8, false)));
  EXPECT_EQ(graphics->CheckDeviceType(FMT_R5G6B5, FMT_R5G6B5, false), GFX_OK);

  // These flags are set after the graphics object was made and still take effect on it, so it
  // consults the configuration at the time of the call.
  config.displayModeFails = true;
  config.capsFail = true;
  EXPECT_TRUE(Failed(graphics->GetAdapterDisplayMode(&mode)));
  DeviceCaps caps;
  EXPECT_TRUE(Failed(graphics->GetDeviceCaps(&caps)));
  config.createFails = true;
  EXPECT_EQ(CreateRecordingGraphics(), nullptr);
}

TEST_F(RecordingDevice, CreateDeviceFailsAsOftenAsToldAndFillsTheWindowedFormat) {
  // The failures are a countdown: the first CreateDevice uses up the one failure and leaves the
  // device null, and the same call then succeeds.
  GetRecordingConfig().createDeviceFailures = 1;
  auto graphics = CreateRecordingGraphics();
  PresentParams params;
  params.backBufferWidth = 1024;
  params.backBufferHeight = 768;
  std::unique_ptr<iDevice> device;
  EXPECT_TRUE(Failed(graphics->CreateDevice(nullptr, 0, &params, &device)));
  EXPECT_EQ(device, nullptr);
  ASSERT_EQ(graphics->CreateDevice(nullptr, 0, &params, &device), GFX_OK);
  // The parameters are also an output. No format was set above, and the successful call has
  // written one back.
  EXPECT_EQ(params.backBufferFormat, FMT_X8R8G8B8);
  std::shared_ptr<iSurface> back;
  ASSERT_EQ(device->GetBackBuffer(&back), GFX_OK);
  EXPECT_EQ(back->GetDesc().width, 1024);
}

TEST_F(RecordingDevice, LossIsReportedUntilAResetSucceeds) {
  auto device = MakeDevice();
  RecordingConfig& config = GetRecordingConfig();
  EXPECT_EQ(device->TestCooperativeLevel(), GFX_OK);
  // The lost state refuses both Present and Reset. Only the not-reset state lets a Reset through,
  // and even then a scripted failure leaves the state as it was, so the caller has to try again.
  config.cooperativeLevel = GFX_E_DEVICELOST;
  EXPECT_EQ(device->TestCooperativeLevel(), GFX_E_DEVICELOST);
  EXPECT_TRUE(Failed(device->Present()));
  EXPECT_TRUE(Failed(device->Reset(device->GetPresentParams())));  // not resettable yet
  config.cooperativeLevel = GFX_E_DEVICENOTRESET;
  config.resetFailures = 1;
  EXPECT_TRUE(Failed(device->Reset(device->GetPresentParams())));
  EXPECT_EQ(device->TestCooperativeLevel(), GFX_E_DEVICENOTRESET);
  EXPECT_EQ(device->Reset(device->GetPresentParams()), GFX_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), GFX_OK);
  // Failed resets are recorded too: one while lost, one scripted to fail and one that succeeded.
  EXPECT_EQ(device->GetRecorder()->Count(CALL_RESET), 3u);
}

TEST_F(RecordingDevice, PresentFailsAsOftenAsTold) {
  auto device = MakeDevice();
  GetRecordingConfig().presentFailures = 2;
  EXPECT_TRUE(Failed(device->Present()));
  EXPECT_TRUE(Failed(device->Present()));
  EXPECT_EQ(device->Present(), GFX_OK);
}

TEST_F(RecordingDevice, ResetRestoresDefaultStatesAndTheBackBuffer) {
  auto device = MakeDevice();
  std::shared_ptr<iTexture> target;
  ASSERT_EQ(device->CreateTexture(64, 64, 1, USAGE_RENDERTARGET, FMT_X8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
  std::shared_ptr<iSurface> surface, current, back;
  ASSERT_EQ(target->GetSurfaceLevel(0, &surface), GFX_OK);
  ASSERT_EQ(device->SetRenderTarget(0, surface), GFX_OK);
  device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_CLAMP);
  device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
  device->SetTexture(0, target);
  EXPECT_EQ(device->CountDefaultPoolTextures(), 1);
  // With the test's own references dropped, only what the device holds can keep the target alive.
  // The count after the reset therefore shows whether the device let go of it.
  surface.reset();
  target.reset();
  GetRecordingConfig().cooperativeLevel = GFX_E_DEVICENOTRESET;
  ASSERT_EQ(device->Reset(device->GetPresentParams()), GFX_OK);
  EXPECT_EQ(device->CountDefaultPoolTextures(), 0);  // the render target went with its last reference
  EXPECT_EQ(device->GetRenderState(RS_SRCBLEND), BLEND_ONE);
  EXPECT_EQ(device->GetSamplerState(0, SAMP_ADDRESSU), TADDRESS_WRAP);
  EXPECT_EQ(device->GetTextureStageState(0, TSS_COLOROP), TOP_MODULATE);
  EXPECT_EQ(device->GetTexture(0), nullptr);
  device->GetRenderTarget(0, &current);
  device->GetBackBuffer(&back);
  // Comparing the shared pointers checks for the very same surface object, not just one of equal
  // size.
  EXPECT_EQ(current, back);
}

TEST_F(RecordingDevice, TexturesKeepTheirPixelsAndRenderTargetsCannotBeLocked) {
  auto device = MakeDevice();
  std::shared_ptr<iTexture> texture;
  ASSERT_EQ(device->CreateTexture(4, 2, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &texture), GFX_OK);
  LockedRect locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, LOCK_NONE), GFX_OK);
  // Four pixels of four bytes make a row of 16 bytes.
  EXPECT_EQ(locked.pitch, 16);
  EXPECT_TRUE(Failed(texture->LockRect(0, &locked, nullptr, LOCK_NONE)));  // already locked
  const uint32_t red = ColorARGB(128, 255, 0, 0);
  // One pitch plus four bytes is offset 20, the pixel in column 1 of row 1.
  std::memcpy(static_cast<uint8_t*>(locked.bits) + locked.pitch + 4, &red, 4);
  ASSERT_EQ(texture->UnlockRect(0), GFX_OK);
  EXPECT_TRUE(Failed(texture->UnlockRect(0)));
  // Right and bottom are exclusive, so this covers just the pixel written above. The returned bits
  // start at the rectangle's corner, which is why the read below needs no offset.
  const Rect one{1, 1, 2, 2};
  ASSERT_EQ(texture->LockRect(0, &locked, &one, LOCK_READONLY), GFX_OK);
  uint32_t read = 0;
  std::memcpy(&read, locked.bits, 4);
  EXPECT_EQ(read, red);
  // Without this unlock the next lock would fail for being a second one and would prove nothing
  // about the rectangle, whose right edge of 5 exceeds the width of 4.
  texture->UnlockRect(0);
  const Rect outside{3, 0, 5, 1};
  EXPECT_TRUE(Failed(texture->LockRect(0, &locked, &outside, LOCK_NONE)));

  std::shared_ptr<iTexture> target;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
  EXPECT_TRUE(Failed(target->LockRect(0, &locked, nullptr, LOCK_NONE)));
  // A render target is accepted in the default pool above but refused in the managed one; the next
  // line checks that a zero width is refused as well.
  EXPECT_TRUE(Failed(device->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_MANAGED, &target)));
  EXPECT_TRUE(Failed(device->CreateTexture(0, 600, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &target)));
}

TEST_F(RecordingDevice, TextureFailuresAreReportedAsTold) {
  auto device = MakeDevice();
  GetRecordingConfig().textureFailures = 1;
  std::shared_ptr<iTexture> texture;
  EXPECT_EQ(device->CreateTexture(8, 8, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &texture),
            GFX_E_OUTOFVIDEOMEMORY);
  EXPECT_EQ(texture, nullptr);
  EXPECT_EQ(device->CreateTexture(8, 8, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &texture), GFX_OK);
  // Unlike the countdown above, this is a switch, and it concerns textures created as render
  // targets.
  GetRecordingConfig().renderTargetTexturesFail = true;
  EXPECT_TRUE(Failed(device->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &texture)));
}

TEST_F(RecordingDevice, DrawsRecordTheVerticesAndTheBoundTexture) {
  auto device = MakeDevice();
  std::shared_ptr<iVertexBuffer> vb;
  ASSERT_EQ(device->CreateVertexBuffer(12 * 24, 0, FVF_XYZ_DIFFUSE_TEX1, POOL_MANAGED, &vb), GFX_OK);
  void* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), GFX_OK);
  auto* v = static_cast<Vertex*>(data);
  // The first float of each vertex is its own index, so a recorded vertex tells which place in the
  // buffer it came from. A vertex takes 24 bytes: three floats, a four-byte colour and two floats.
  for (int i = 0; i < 12; ++i) v[i] = {float(i), 0, 1, 0xFFFFFFFF, 0, 0};
  std::shared_ptr<iTexture> texture;
  device->CreateTexture(2, 2, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &texture);
  device->SetStreamSource(0, vb, 0, 24);
  device->SetFVF(FVF_XYZ_DIFFUSE_TEX1);
  device->SetTexture(0, texture);
  ASSERT_EQ(device->BeginScene(), GFX_OK);
  EXPECT_TRUE(Failed(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2)));  // still locked
  vb->Unlock();
  // Two triangles from vertex 6 use vertices 6 to 11, exactly the end of the buffer. A third would
  // need 12 to 14.
  EXPECT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 6, 2), GFX_OK);
  EXPECT_TRUE(Failed(device->DrawPrimitive(PT_TRIANGLELIST, 6, 3)));  // past the end
  device->EndScene();
  const auto draws = device->GetRecorder()->Of(CALL_DRAW);
  // Three draws were attempted, but the two refused ones leave no record.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->a[1], 6);
  EXPECT_EQ(draws[0]->object, texture.get());
  ASSERT_EQ(draws[0]->vertices.size(), 6u);
  EXPECT_EQ(draws[0]->vertices[0].x, 6.0f);
  EXPECT_EQ(draws[0]->vertices[5].x, 11.0f);
  // The device reads nothing of the bound texture and does not hold it: it
  // goes with its last holder, and the draws still name it by its address.
  const void* address = texture.get();
  const std::weak_ptr<iTexture> watch = texture;
  texture.reset();
  EXPECT_TRUE(watch.expired());
  // The pointer is now only an address to compare; the texture behind it is destroyed, so it must
  // not be dereferenced.
  EXPECT_EQ(device->GetTexture(0).get(), address);
  ASSERT_EQ(device->BeginScene(), GFX_OK);
  EXPECT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2), GFX_OK);
  device->EndScene();
  EXPECT_EQ(device->GetRecorder()->Of(CALL_DRAW).back()->object, address);
}

TEST_F(RecordingDevice, StretchAndFillCheckTheirSurfacesAndRectangles) {
  auto device = MakeDevice(800, 600);
  std::shared_ptr<iTexture> target;
  std::shared_ptr<iSurface> surface, back;
  device->CreateTexture(1024, 768, 1, USAGE_RENDERTARGET, FMT_X8R8G8B8, POOL_DEFAULT, &target);
  target->GetSurfaceLevel(0, &surface);
  device->GetBackBuffer(&back);
  // A band 450 high, with 75 rows left free above and below it in the 600-row back buffer.
  const Rect band{0, 75, 800, 525};
  EXPECT_EQ(device->StretchRect(surface.get(), nullptr, back.get(), &band, TEXF_LINEAR), GFX_OK);
  const Rect tooTall{0, 0, 800, 601};
  EXPECT_TRUE(Failed(device->StretchRect(surface.get(), nullptr, back.get(), &tooTall, TEXF_LINEAR)));
  EXPECT_EQ(device->ColorFill(surface.get(), nullptr, ColorARGB(255, 0, 0, 0)), GFX_OK);
  const auto stretches = device->GetRecorder()->Of(CALL_STRETCHRECT);
  // The stretch with the 601-row rectangle was refused and is not recorded. The rectangle kept is
  // the destination one.
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(stretches[0]->rect, band);
  EXPECT_EQ(stretches[0]->a[0], TEXF_LINEAR);
}

// A long headless run neither grows nor slows: a new device counts its
// calls but keeps none until a test asks for them.
TEST_F(RecordingDevice, CountsEveryCallButKeepsThemOnlyWhenAsked) {
  GetRecordingConfig().keepCalls = false;
  auto device = MakeDevice();
  cRecorder* recorder = device->GetRecorder();
  const Vertex triangle[3] = {};
  const auto frame = [&device, &triangle] {
    device->BeginScene();
    device->Clear(CLEAR_TARGET, 0, 1, 0);
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, triangle);
    device->EndScene();
    device->Present();
  };
  for (int i = 0; i < 1000; ++i) frame();
  EXPECT_TRUE(recorder->Calls().empty());
  EXPECT_EQ(recorder->Count(CALL_PRESENT), 1000u);
  EXPECT_EQ(recorder->Count(CALL_DRAWUP), 1000u);
  // The recorder's own switch works on a live device, while the configuration still says not to
  // keep. Calls are kept from here on, and the counts carry on from 1000 to 1001.
  recorder->SetEnabled(true);
  frame();
  ASSERT_EQ(recorder->Of(CALL_DRAWUP).size(), 1u);
  EXPECT_EQ(recorder->Of(CALL_DRAWUP)[0]->vertices.size(), 3u);
  EXPECT_EQ(recorder->Count(CALL_PRESENT), 1001u);
  // Clearing drops the counts as well as the kept calls.
  recorder->Clear();
  EXPECT_EQ(recorder->Count(CALL_PRESENT), 0u);
  EXPECT_TRUE(recorder->Calls().empty());
}

TEST_F(RecordingDevice, IndexedDrawsAreCheckedAndCountedAlikeKeptOrNot) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    // Set before MakeDevice, so that each pass gets a device that starts out in that mode.
    GetRecordingConfig().keepCalls = keep;
    auto device = MakeDevice();
    std::shared_ptr<iVertexBuffer> vb;
    ASSERT_EQ(device->CreateVertexBuffer(4 * 24, 0, FVF_XYZ_DIFFUSE_TEX1, POOL_MANAGED, &vb), GFX_OK);
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), GFX_OK);
    for (int i = 0; i < 4; ++i) static_cast<Vertex*>(data)[i] = {float(i), 0, 1, 0xFFFFFFFF, 0, 0};
    vb->Unlock();
    device->SetStreamSource(0, vb, 0, 24);
    device->SetFVF(FVF_XYZ_DIFFUSE_TEX1);
    const uint32_t indices[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(device->BeginScene(), GFX_OK);
    EXPECT_EQ(device->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 2, indices), GFX_OK);
    // Starting at vertex 1, four vertices would reach vertex 4, but the buffer's last is 3.
    EXPECT_TRUE(Failed(device->DrawIndexedPrimitive(PT_TRIANGLELIST, 1, 4, 2, indices)));  // past the end
    EXPECT_TRUE(Failed(device->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 2, nullptr)));
    device->EndScene();
    EXPECT_TRUE(Failed(device->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 2, indices)));  // out of a scene
    cRecorder* recorder = device->GetRecorder();
    // Of the four attempts only the valid one counts, whether calls are kept or not.
    EXPECT_EQ(recorder->Count(CALL_DRAWINDEXED), 1u);
    const auto kept = recorder->Of(CALL_DRAWINDEXED);
    ASSERT_EQ(kept.size(), keep ? 1u : 0u);
    if (keep) {
      // The record holds the vertices as the indices pick them, six from a buffer of four. The
      // last index is 3, hence the value 3 below.
      ASSERT_EQ(kept[0]->vertices.size(), 6u);
      EXPECT_EQ(kept[0]->vertices[5].x, 3.0f);
    }
  }
}
