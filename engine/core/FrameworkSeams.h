#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/cGameSettings.h"

namespace plat {
class iWindow;
}
class cTexture;
class iFrameworkCartridge;

// What the framework, the start-up and the scene flow ask of the graphics
// device, the GUI manager, the sound engine and the player profiles. Each is
// a narrow interface with a plain stand-in, so that the start-up, the tick
// and the scene flow run (and are tested) before and without those
// subsystems; the subsystems plug their own implementation in with the
// Set... functions. Tests install recording fakes the same way.

// ---------------------------------------------------------------- graphics
class iFrameworkGraphics {
 public:
  enum class eCooperation { Ok, Lost, NotReset };

  virtual ~iFrameworkGraphics() = default;

  // Throws cException with the start-up messages when the device cannot be made.
  virtual void Init(plat::iWindow* window, bool fullscreen) = 0;
  virtual bool IsInitialised() = 0;
  virtual void SetCompatibilityMode() = 0;
  virtual void GetWindowSize(float& width, float& height) = 0;
  virtual void LogAdapterInfo() = 0;
  virtual void RefreshWindowInfo() = 0;
  virtual void OnDisplayChange(int width, int height) = 0;
  virtual bool IsFullscreen() = 0;
  virtual void ToggleFullscreen(bool forceWindowed) = 0;
  virtual void GetWindowTopLeft(int& left, int& top) = 0;
  virtual eCooperation TestCooperativeLevel() = 0;
  virtual bool ResetDevice() = 0;
  virtual bool IsScaledMode() = 0;
  virtual bool IsPortraitDisplay() = 0;
  virtual bool HasTransitionTarget() = 0;  // exists and is valid
  virtual void ResetSpriteStateCache() = 0;

  // One frame. Each returns false on a failed device call (the framework
  // logs it and goes on with the frame).
  virtual bool BeginScene() = 0;
  virtual bool ClearPortraitBackBuffer() = 0;  // false: no portrait rectangle or a failed clear
  // Remembers render target 0 as the saved back buffer; false when the
  // device call failed. A call that works may still hand back no surface:
  // HasSavedBackBuffer tells.
  virtual bool SaveBackBuffer() = 0;
  virtual bool HasSavedBackBuffer() = 0;
  virtual bool SetScaleTarget() = 0;
  virtual bool SetTransitionTarget() = 0;
  virtual bool Clear() = 0;  // opaque black, depth 1, stencil 0
  virtual bool StretchScaleToTransition() = 0;
  virtual bool StretchScaleToBackBuffer(bool intoPortraitRect) = 0;
  virtual bool StretchTransitionToBackBuffer() = 0;
  virtual bool RestoreBackBuffer() = 0;  // render target 0 again, reference released
  virtual bool EndScene() = 0;
  virtual bool Present() = 0;

  // The resource manager.
  virtual void PauseAllResources() = 0;
  virtual void ResumeAllResources() = 0;
  virtual void ReleaseAllResources() = 0;
  virtual void Destroy() = 0;  // the resource manager and the device
};

// ---------------------------------------------------------------- GUI
class iFrameworkGui {
 public:
  virtual ~iFrameworkGui() = default;

  virtual void Update() = 0;  // runs the event manager's queue pass and the timed events
  virtual void Render() = 0;
  virtual void EndRender() = 0;
  virtual bool MenuExists(int menuId) = 0;
  virtual void RenderMenu(int menuId) = 0;
  virtual void UpdateMenu(int menuId) = 0;
  virtual void MenuLButtonHeld(int menuId, float x, float y) = 0;

  virtual void OnHover(float x, float y) = 0;
  virtual void OnLButtonDown(float x, float y) = 0;
  virtual void OnLButtonHeld(float x, float y) = 0;
  virtual void OnLButtonUp(float x, float y) = 0;
  virtual void OnRButtonDown(float x, float y) = 0;
  virtual void OnRButtonHeld(float x, float y) = 0;
  virtual void OnRButtonUp(float x, float y) = 0;
  virtual void OnChar(wchar_t ch) = 0;
  virtual void OnKeyUp(int key) = 0;

  virtual void CreateMenu(int menuId) = 0;
  virtual void QueueDeleteMenu(int menuId) = 0;
  // A window of the null texture over the whole virtual screen (pictures
  // come with the real GUI manager).
  virtual void AddPlainWindow(int menuId, int componentId) = 0;
  // Gives a window its picture, coloured white so that the picture shows;
  // ownSize sizes it to the picture's world size around its centre.
  virtual void SetWindowTexture(int menuId, int componentId, cTexture* texture, bool ownSize) {
    (void)menuId, (void)componentId, (void)texture, (void)ownSize;
  }
  // An animated window at the top-left of the design area: frames from the
  // atlas's description when cellWidth is 0, else a grid of equal cells.
  // Without a texture it is a plain window, so fades and order still hold.
  virtual void AddAnimatedWindow(int menuId, int componentId, cTexture* texture, int cellWidth, int cellHeight,
                                 float duration, bool loop) {
    (void)texture, (void)cellWidth, (void)cellHeight, (void)duration, (void)loop;
    AddPlainWindow(menuId, componentId);
  }
  // The frame sequence (each frame once, in order), played backwards when asked.
  virtual void SetAnimationFrames(int menuId, int componentId, const std::vector<int>& frames, bool reverse) {
    (void)menuId, (void)componentId, (void)frames, (void)reverse;
  }
  virtual void SetTopLeft(int menuId, int componentId, float x, float y) {
    (void)menuId, (void)componentId, (void)x, (void)y;
  }
  // The component covers the horizontal fractions from..to of the component
  // alongId and shows that part of its picture (a progress bar's filling).
  virtual void SetHorizontalSlice(int menuId, int componentId, int alongId, float from, float to) {
    (void)menuId, (void)componentId, (void)alongId, (void)from, (void)to;
  }
  virtual void RestartAnimation(int menuId, int componentId) { (void)menuId, (void)componentId; }
  virtual void FinishAnimation(int menuId, int componentId) { (void)menuId, (void)componentId; }
  // A window of the texture (the null texture when none) over the rectangle
  // whose top-left and size are given in world units, in a sprite group.
  virtual void AddWindow(int menuId, int componentId, cTexture* texture, int group, float left, float top,
                         float width, float height) {
    (void)texture, (void)group, (void)left, (void)top, (void)width, (void)height;
    AddPlainWindow(menuId, componentId);
  }
  // A label drawn with the font of fontId and the DrawText format in a box
  // of world units.
  virtual void AddText(int menuId, int componentId, int fontId, int format, float left, float top, float width,
                       float height, const wchar_t* text) {
    (void)fontId, (void)format, (void)left, (void)top, (void)width, (void)height, (void)text;
    AddPlainWindow(menuId, componentId);
  }
  virtual void SetText(int menuId, int componentId, const wchar_t* text) {
    (void)menuId, (void)componentId, (void)text;
  }
  // An invisible area that takes clicks, in world units.
  virtual void AddHotlink(int menuId, int componentId, float left, float top, float width, float height) {
    (void)left, (void)top, (void)width, (void)height;
    AddPlainWindow(menuId, componentId);
  }
  virtual void SetColor(int menuId, int componentId, float r, float g, float b) {
    (void)menuId, (void)componentId, (void)r, (void)g, (void)b;
  }
  virtual void SetTextureFilter(int menuId, int componentId, int filter) {
    (void)menuId, (void)componentId, (void)filter;
  }
  // Shows the picture mirrored left to right.
  virtual void MirrorHorizontally(int menuId, int componentId) { (void)menuId, (void)componentId; }
  virtual cTexture* GetWindowTexture(int menuId, int componentId) {
    (void)menuId, (void)componentId;
    return nullptr;
  }
  virtual int GetComponentCount(int menuId) = 0;
  virtual int GetComponentIdAt(int menuId, int index) = 0;
  virtual void ShowMenu(int menuId, bool alwaysInput, bool passInputThrough) = 0;
  virtual void HideMenu(int menuId) = 0;
  virtual void HideAllMenus() = 0;
  virtual void BringMenuToFront(int menuId) = 0;
  virtual bool IsMenuShown(int menuId) = 0;
  virtual std::vector<int> GetShownMenuIds() = 0;  // bottom to top
  virtual void SetInputRect(float left, float top, float right, float bottom) = 0;

  virtual float GetAlpha(int menuId, int componentId) = 0;
  virtual void SetAlpha(int menuId, int componentId, float alpha) = 0;
  virtual void SetCenter(int menuId, int componentId, float x, float y) = 0;
  // A fade of the component's alpha; from or to below 0 mean "the alpha it has".
  virtual void Fade(int menuId, int componentId, float from, float to, float seconds, int endEvent, int ease,
                    float interval) = 0;

  virtual void Destroy() = 0;
};

// ---------------------------------------------------------------- sound
class iFrameworkSound {
 public:
  virtual ~iFrameworkSound() = default;

  virtual void Init(int mode) = 0;
  virtual bool HasEngine() = 0;
  virtual void SetMusicVolume(float v) = 0;
  virtual void SetAmbienceVolume(float v) = 0;
  virtual void SetEffectsVolume(float v) = 0;
  virtual void SetVoiceVolume(float v) = 0;
  virtual float GetMusicVolume() = 0;
  virtual float GetAmbienceVolume() = 0;
  virtual float GetEffectsVolume() = 0;
  virtual float GetVoiceVolume() = 0;
  virtual void SuspendAll(bool suspend) = 0;
  virtual void Update() = 0;  // the engine, then every player
  virtual void OnEvent(int id, void* extraData, int extraDesc) = 0;
  virtual void ClearVolumeFactors() = 0;  // music, effects, voice, ambience
  virtual void StopAmbientSound(int soundId, float fadeSeconds) = 0;
  virtual void Destroy() = 0;
};

// ---------------------------------------------------------------- options and profiles

// The options block (the live one is cGameSettings::GetInstance()).
using cFrameworkOptions = cGameSettings;

class iFrameworkProfiles {
 public:
  virtual ~iFrameworkProfiles() = default;

  // Adds and activates the profile cartridge (id 102100): it loads the
  // profile database and selects the last profile.
  virtual void Start() = 0;
  virtual bool HasCurrentProfile() = 0;
  virtual std::wstring GetCurrentProfileName() = 0;
  virtual cFrameworkOptions& GlobalOptions() = 0;
  virtual void CopyProfileOptionsToGlobal() = 0;
  virtual void CopyGlobalOptionsToProfile() = 0;
};

// ---------------------------------------------------------------- front end

// The cartridges the framework starts and hands over to itself: the pointer,
// the splash screens, the loading screen and the main menu (and through it
// the whole game). The game makes them; the framework owns the object it is
// given for as long as it lives.
class iFrameworkFrontEnd {
 public:
  virtual ~iFrameworkFrontEnd() = default;

  virtual iFrameworkCartridge* Cursor() = 0;
  virtual iFrameworkCartridge* SplashScreen() = 0;
  virtual iFrameworkCartridge* LoadingScreen() = 0;
  virtual iFrameworkCartridge* MainMenu() = 0;
  // How long the loading screen stays before the main menu is added.
  virtual float GetLoadingHoldTime() = 0;
  // Fades the loading screen out; endEvent is posted at the end.
  virtual void FadeOutLoadingScreen(float seconds, int endEvent) = 0;
};

// Makes the front end for a new framework. Without one (nullptr) the
// framework starts none: only the cartridges a caller adds run.
using FrameworkFrontEndMaker = std::unique_ptr<iFrameworkFrontEnd> (*)();
void SetFrameworkFrontEnd(FrameworkFrontEndMaker make);
std::unique_ptr<iFrameworkFrontEnd> MakeFrameworkFrontEnd();

iFrameworkGraphics& FrameworkGraphics();
iFrameworkGui& FrameworkGui();
iFrameworkSound& FrameworkSound();
iFrameworkProfiles& FrameworkProfiles();

// By default the program's own subsystems answer (FrameworkAdapters.h).
// Install another implementation (not owned); nullptr restores the default.
void SetFrameworkGraphics(iFrameworkGraphics* graphics);
void SetFrameworkGui(iFrameworkGui* gui);
void SetFrameworkSound(iFrameworkSound* sound);
void SetFrameworkProfiles(iFrameworkProfiles* profiles);

// The stand-in GUI keeps its menus, their shown order and the alpha of each
// component, and delivers fade end events through the event queue after the
// fade's time, so that screens driven by fades run their timing without the
// real GUI manager. Tests read it back.
class cStandInGui;
cStandInGui& StandInGui();
// A device that never fails and draws nothing; no sound device.
iFrameworkGraphics& StandInGraphics();
iFrameworkSound& StandInSound();
// No player profiles: the options keep their defaults.
iFrameworkProfiles& StandInProfiles();
