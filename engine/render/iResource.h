#pragma once

// Everything that holds device state and must live through a lost device:
// told before a reset (OnLostDevice), after a successful one
// (OnResetDevice), when everything is released at exit
// (ReleaseDeviceObjects), and when the game pauses and resumes.
class iResource {
 public:
  virtual ~iResource() = default;
  virtual void OnLostDevice() = 0;
  virtual void ReleaseDeviceObjects() = 0;
  virtual void OnResetDevice() = 0;
  virtual void Pause() {}
  virtual void Resume() {}
};
