#pragma once

class cEventManager;

// A sound player: loads sounds as streams or samples, plays them on the
// shared channel table, fades, pauses and positions them, and posts their end
// and fade-end events from its update pass. The sound engine keeps one per
// sound category. Every player registers itself in a global list so that the
// framework can update them all once per frame.
class iSoundPlayer {
 public:
  iSoundPlayer();
  virtual ~iSoundPlayer();
  iSoundPlayer(const iSoundPlayer&) = delete;
  iSoundPlayer& operator=(const iSoundPlayer&) = delete;

  // Update (events) of every registered player, in creation order.
  static void UpdateAll(cEventManager* events);
  static int GetRegisteredCount();

  virtual void Update(cEventManager* events) = 0;
  virtual bool LoadStream(int id, const wchar_t* path, bool strictId) = 0;
  virtual bool LoadSample(int id, const wchar_t* path, bool strictId) = 0;
  virtual void Unload(int id) = 0;
  virtual void UnloadAll() = 0;
  virtual void Play(int id, float volume, int endEventId, bool fromStart, bool loop, float startSeconds) = 0;
  virtual void Stop(int id) = 0;
  virtual void StopAll() = 0;
  virtual void Pause(int id) = 0;
  virtual void Resume(int id) = 0;
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  virtual void Suspend(int id) = 0;
  virtual void Restore(int id) = 0;
  virtual void SuspendAll() = 0;
  virtual void RestoreAll() = 0;
  virtual void Rewind(int id) = 0;
  virtual void Fade(int id, float fromVolume, float toVolume, float seconds, int fadeEndEventId) = 0;
  virtual void SetVolume(int id, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual float GetMasterVolume() { return 0.5f; }
  virtual void SetFadeStep(float seconds) = 0;
  virtual void SetPosition(int id, float seconds) = 0;
  virtual bool IsLoaded(int id) = 0;
  virtual int GetCount() = 0;
  virtual void ClearEndEvent(int id) = 0;
};
