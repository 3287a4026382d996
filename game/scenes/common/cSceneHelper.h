#pragma once

#include <span>
#include <string>

#include "engine/core/Vec2.h"
#include "game/scenes/common/SceneHandlers.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/SceneRows.h"

class cGUIMenu;
class cMesh;
class cSceneCartridge;
class cSceneScreen;
class cSceneState;
class cTexture;
class cTextureList;
class cWindow;
struct cSceneValues;

// The base of an optional piece of a scene (the tutorial's pop-ups, the
// victim view, the tips pop-up, a journal page, a clip): an object the scene
// owns as a member, built on the scene it is given, which the frame lets
// take part in the visit. A helper sees every event before the scene's own
// handlers, and is told when a visit starts, at every frame and when the
// visit ends. It reaches the scene's folder, menus and record through the
// calls below.
//
//   class cScene5 : public cSceneCartridge {
//     cVictimView victim{*this, kVictim};
//   };
//
// A helper lives as long as its scene and must be one of its members (it
// registers itself with the scene when it is made).
class cSceneHelper {
  friend class cSceneCartridge;  // calls the hooks

 public:
  explicit cSceneHelper(cSceneCartridge& scene);
  virtual ~cSceneHelper() = default;
  cSceneHelper(const cSceneHelper&) = delete;
  cSceneHelper& operator=(const cSceneHelper&) = delete;

 protected:
  // ---- the hooks of a visit ----
  virtual void OnLoad() {}      // after the scene's rows and AfterBuild
  virtual void OnActivate() {}  // after the scene's own steps of Activate
  virtual void OnUpdate() {}    // every frame, before the scene's UpdateScene
  // True when the event is the helper's alone: the scene does not see it.
  virtual bool OnEvent(const cEvent& /*event*/) { return false; }
  virtual void OnUnload() {}  // before the scene's menus go

  // ---- what a helper reaches of its scene ----
  const cSceneValues& Values() const;
  iGUIComponent* Component(int menuId, int componentId);
  iGUIComponent* FindComponent(int menuId, int componentId) const;
  cTexture* Tex(const wchar_t* name) const;  // of the scene's folder
  std::wstring Path(const wchar_t* name) const;
  cTextureList& Textures();  // the scene's pictures, released by its Unload
  const wchar_t* Text(const wchar_t* key) const;
  void ShowMessage(const wchar_t* key) const;
  // A menu the scene's Unload deletes again (null when it cannot be made).
  cGUIMenu* CreateMenu(int menuId);
  cWindow* AddBackground(int menuId, int id, const wchar_t* name, int pixelsDown);
  cWindow* AddPictureOnPixel(int menuId, int id, const wchar_t* name, int x, int y);
  // Rows of the scene's kit, built as the scene builds its own (the first
  // an in-menu row of a menu made above).
  void Build(std::span<const cBuildRow> rows);
  cMesh* Mesh(int menuId, int componentId);
  void FrameCloseUp(int menuId, int width, int height) const;
  cSceneState* Record();
  bool Bit(int bit);
  void SetOwnBit(int bit, bool on = true);
  void LogLine(int line) const;  // the scene's "error in file" line, with the event log
  // What the scene changes of the screen for the whole game (cSceneScreen).
  cSceneScreen& Screen();

  cSceneCartridge& scene;
};
