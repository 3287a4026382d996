#include "engine/render/cLibtheoraPlayer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/cLog.h"
#include "engine/render/LibtheoraPlayerLog.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/video/VideoManager.h"

namespace {

// The library manager shared by every player, and how many hold it.
plat::VideoManager* sharedManager = nullptr;
int playerCount = 0;

// How long the player waits for the worker: a few seconds while a clip
// opens with a real clock; on the headless backend, where every frame waits
// for its picture, only a guard against a worker that never answers.
constexpr int kPreBufferMs = 3000;
constexpr int kHeadlessWaitMs = 60000;

bool IsDefaultPool(plat::iTexture* texture) {
  plat::SurfaceDesc desc;
  return plat::Succeeded(texture->GetLevelDesc(0, &desc)) && desc.pool == plat::POOL_DEFAULT;
}

}  // namespace

int cLibtheoraPlayer::NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

cLibtheoraPlayer::~cLibtheoraPlayer() {
  if (manager == nullptr) return;
  // A failed Open leaves no clip to destroy.
  if (clip != nullptr) manager->DestroyClip(clip);
  clip = nullptr;
  if (--playerCount == 0) {
    delete sharedManager;
    sharedManager = nullptr;
  }
}

bool cLibtheoraPlayer::Open(const wchar_t* file, cTexture* newTarget) {
  if (clip != nullptr || manager != nullptr) {
    LogErrorWithEvents(libtheoraplayer_log::kAlreadyOpen);
    return false;
  }
  playing = false;
  target = newTarget;
  path = file != nullptr ? file : L"";
  waitForFrames = plat::IsHeadless();
  waitReported = false;
  if (playerCount == 0) sharedManager = new plat::VideoManager(1);
  manager = sharedManager;
  ++playerCount;
  if (manager == nullptr || file == nullptr || target == nullptr) {
    LOG_ERROR_EVENTS();
    return false;
  }
  clip = manager->CreateClip(plat::NativePath(file));
  if (clip == nullptr) {
    LogErrorWithEvents(libtheoraplayer_log::kOpenFailed);
    LogDataFile(file);
    cLog::GetInstance().LogText(L"Clip refused:", plat::FromUtf8(manager->LastError()).c_str());
    return false;
  }
  clip->Play();
  // Pre-buffer half the queue.
  // A clip that ends before it fills half the queue gives up at its end,
  // with the same line as one that takes too long.
  if (!clip->WaitForReadyFrames(clip->QueueSize() / 2, waitForFrames ? kHeadlessWaitMs : kPreBufferMs)) {
    LogErrorWithEvents(libtheoraplayer_log::kPreBufferGaveUp);
    LogDataFile(file);
  }
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  dynamic = device != nullptr && device->GetDeviceCaps().dynamicTextures;
  if (!CreateTargetTexture(dynamic)) {
    LogErrorWithEvents(libtheoraplayer_log::kNoTexture);
    return false;
  }
  opened = true;
  return true;
}

bool cLibtheoraPlayer::CreateTargetTexture(bool tryDynamic) {
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr || clip == nullptr || target == nullptr) return false;
  const int w = NextPowerOfTwo(clip->Width()), h = NextPowerOfTwo(clip->Height());
  std::shared_ptr<plat::iTexture> made;
  if (tryDynamic &&
      plat::Failed(device->CreateTexture(w, h, 1, plat::USAGE_DYNAMIC, plat::FMT_A8R8G8B8, plat::POOL_DEFAULT, &made))) {
    made.reset();
  }
  if (!made && plat::Failed(device->CreateTexture(w, h, 1, plat::USAGE_NONE, plat::FMT_A8R8G8B8, plat::POOL_MANAGED,
                                                  &made))) {
    // Nothing made: a dynamic player stays dynamic, so the next reset tries
    // again and the video comes back.
    return false;
  }
  dynamic = IsDefaultPool(made.get());
  target->SetD3DTexture(made);
  targetTexture = made;
  return true;
}

void cLibtheoraPlayer::Update() {
  if (!opened || manager == nullptr || clip == nullptr || clip->IsDone()) return;
  timer.Update();
  clip->Update(timer.GetTime());
  timer.Reset();
  if (waitForFrames && !clip->WaitForDueFrame(kHeadlessWaitMs) && !waitReported) {
    waitReported = true;
    LOG_ERROR();
    LogDataFile(path);
  }
  plat::VideoFrame* frame = clip->NextFrame();
  if (frame == nullptr) return;
  frameNumber = frame->FrameNumber();
  if (!targetTexture) {
    LogErrorWithEvents(libtheoraplayer_log::kNoTargetTexture);
    clip->PopFrame();
    return;
  }
  plat::LockedRect locked;
  if (plat::Failed(targetTexture->LockRect(0, &locked, nullptr, dynamic ? plat::LOCK_DISCARD : plat::LOCK_NONE))) {
    clip->PopFrame();
    return;
  }
  const int w = clip->Width(), h = clip->Height();
  for (int y = 0; y < h; ++y) {
    std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch),
                frame->Buffer() + size_t(y) * size_t(w) * 4, size_t(w) * 4);
  }
  targetTexture->UnlockRect(0);
  clip->PopFrame();
}

void cLibtheoraPlayer::Play() {
  if (clip == nullptr) return;
  clip->Play();
  playing = true;
}

void cLibtheoraPlayer::Pause() {
  if (clip == nullptr) return;
  timer.Reset();
  clip->Pause();
  playing = false;
}

void cLibtheoraPlayer::Stop() {
  if (clip == nullptr) return;
  frameNumber = 0;
  clip->Restart();
  Pause();
}

void cLibtheoraPlayer::Restart() {
  if (clip == nullptr) return;
  Stop();
  Play();
}

void cLibtheoraPlayer::Seek(float seconds) {
  if (clip != nullptr) clip->Seek(seconds);
}

void cLibtheoraPlayer::SetAutoRestart(bool autoRestart) {
  if (clip != nullptr) clip->SetAutoRestart(autoRestart);
}

bool cLibtheoraPlayer::IsDone() const { return clip == nullptr || clip->IsDone(); }
float cLibtheoraPlayer::GetTime() const { return clip != nullptr ? clip->TimePosition() : 0.0f; }
float cLibtheoraPlayer::GetDuration() const { return clip != nullptr ? clip->Duration() : 0.0f; }

float cLibtheoraPlayer::GetProgress() const {
  const float duration = GetDuration();
  return duration > 0 ? std::min(1.0f, GetTime() / duration) : 1.0f;
}

void cLibtheoraPlayer::OnLostDevice() {
  if (!opened || !dynamic) return;
  // The texture goes with the device; both pointers are cleared, so a
  // failed reset leaves nothing stale for Update to lock.
  targetTexture.reset();
  if (target != nullptr) target->SetD3DTexture(nullptr);
}

void cLibtheoraPlayer::OnResetDevice() {
  if (!opened || !dynamic || manager == nullptr || clip == nullptr) return;
  if (!CreateTargetTexture(true)) {
    targetTexture.reset();
    if (target != nullptr) target->SetD3DTexture(nullptr);
  }
}
