#pragma once

#include <memory>
#include <string>

#include "engine/core/cTimer.h"
#include "engine/render/iResource.h"
#include "platform/gfx/Graphics.h"

namespace plat {
class VideoManager;
class VideoClip;
}  // namespace plat
class cTexture;

// Plays one Ogg Theora file into a texture: the clip decodes ahead on the
// video library's worker thread; once a frame the player advances the
// clip's clock by the game time that passed and copies the frame due into
// its target texture (a power-of-two texture whose top-left part the
// picture fills). All players share one library manager.
//
// On the headless backend the game's clock is virtual and a tick takes no
// time, so the player waits for the worker each frame until the frame due
// is decoded: the frames shown and the clip's end then fall on the same
// ticks however fast the machine is. With a real clock the worker keeps
// its own pace and a late frame is simply shown late.
class cLibtheoraPlayer : public iResource {
 public:
  cLibtheoraPlayer() = default;
  ~cLibtheoraPlayer() override;

  bool Open(const wchar_t* file, cTexture* target);
  void Update();
  void Play();
  void Pause() override;
  void Stop();
  void Restart();
  void Seek(float seconds);
  void SetAutoRestart(bool autoRestart);
  bool IsDone() const;
  bool IsPlaying() const { return playing; }
  float GetTime() const;
  float GetDuration() const;
  float GetProgress() const;
  int GetFrameNumber() const { return frameNumber; }
  static int NextPowerOfTwo(int n);

  void OnLostDevice() override;
  void ReleaseDeviceObjects() override {}
  void OnResetDevice() override;

 private:
  bool CreateTargetTexture(bool tryDynamic);

  plat::VideoManager* manager = nullptr;
  plat::VideoClip* clip = nullptr;
  cTimer timer;
  cTexture* target = nullptr;
  std::shared_ptr<plat::iTexture> targetTexture;
  bool dynamic = false;
  bool waitForFrames = false;  // the headless backend's lockstep with the worker
  bool waitReported = false;   // a frame came too late once: named in the log then
  std::wstring path;           // for the log
  bool opened = false;
  bool playing = false;
  int frameNumber = 0;
};
