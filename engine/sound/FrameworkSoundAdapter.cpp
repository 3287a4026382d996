// The framework's sound calls on the sound engine.
#include "engine/core/FrameworkAdapters.h"
#include "engine/core/cEventManager.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"

namespace {

// Forwards the framework's sound interface to the engine singleton and holds no state of its own.
// Most calls pass straight through; Update, ClearVolumeFactors and StopAmbientSound add steps.
class cSoundEngineAdapter : public iFrameworkSound {
 public:
  // Fetched anew on each call, so no reference kept here can go stale after Destroy.
  static cSoundEngine& Engine() { return cSoundEngine::GetInstance(); }

  void Init(int mode) override { Engine().Init(mode); }
  bool HasEngine() override { return Engine().HasEngine(); }
  void SetMusicVolume(float v) override { Engine().SetMusicVolume(v); }
  void SetAmbienceVolume(float v) override { Engine().SetAmbienceVolume(v); }
  void SetEffectsVolume(float v) override { Engine().SetEffectsVolume(v); }
  void SetVoiceVolume(float v) override { Engine().SetVoiceVolume(v); }
  float GetMusicVolume() override { return Engine().GetMusicVolume(); }
  float GetAmbienceVolume() override { return Engine().GetAmbienceVolume(); }
  float GetEffectsVolume() override { return Engine().GetEffectsVolume(); }
  float GetVoiceVolume() override { return Engine().GetVoiceVolume(); }
  void SuspendAll(bool suspend) override { Engine().SuspendAll(suspend); }
  void Update() override {
    Engine().Update();
    // The players are stepped separately from the engine, after it, and receive the event manager
    // that the engine's own Update is not given.
    iSoundPlayer::UpdateAll(&cEventManager::GetInstance());
  }
  void OnEvent(int id, void* extraData, int extraDesc) override { Engine().OnEvent(id, extraData, extraDesc); }
  void ClearVolumeFactors() override {
    cSoundEngine& engine = Engine();
    engine.ClearMusicVolumeFactors();
    engine.ClearEffectsVolumeFactors();
    engine.ClearVoiceVolumeFactors();
    engine.ClearAmbienceVolumeFactors();
  }
  void StopAmbientSound(int soundId, float fadeSeconds) override {
    // A stop for a sound that is not playing ends here and never reaches the engine.
    if (Engine().IsAmbientSoundPlaying(soundId)) Engine().StopAmbientSound(soundId, fadeSeconds);
  }
  void Destroy() override { cSoundEngine::DestroyInstance(); }
};

}  // namespace

iFrameworkSound& SoundEngineAdapter() {
  // Allocated once and never deleted, so the returned reference stays valid even for calls made
  // while static objects are being destroyed at exit.
  static cSoundEngineAdapter* adapter = new cSoundEngineAdapter();
  return *adapter;
}
