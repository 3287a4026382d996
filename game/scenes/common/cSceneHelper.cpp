/*
 * Gives helpers their way into the scene that owns them. The constructor enters the helper in the
 * scene's list, and nearly all other methods pass straight on to the scene's method or member of
 * the same purpose, keeping no state here. What a helper builds, sets or changes through them
 * therefore belongs to the scene, as if the scene had done it itself.
 */
#include "game/scenes/common/cSceneHelper.h"

#include "engine/core/cLog.h"
#include "game/scenes/common/cSceneCartridge.h"

// The list holds a plain pointer, and the destructor does not take it out again. Members are
// constructed in the order of their declaration, so that order is also the order of the helpers in
// the list.
cSceneHelper::cSceneHelper(cSceneCartridge& owner) : scene(owner) { scene.helpers.push_back(this); }

const cSceneValues& cSceneHelper::Values() const { return scene.values; }
iGUIComponent* cSceneHelper::Component(int menuId, int componentId) { return scene.Component(menuId, componentId); }
iGUIComponent* cSceneHelper::FindComponent(int menuId, int componentId) const {
  return scene.FindComponent(menuId, componentId);
}
cTexture* cSceneHelper::Tex(const wchar_t* name) const { return scene.Tex(name); }
std::wstring cSceneHelper::Path(const wchar_t* name) const { return scene.Path(name); }
cTextureList& cSceneHelper::Textures() { return scene.textures; }
const wchar_t* cSceneHelper::Text(const wchar_t* key) const { return scene.Text(key); }
void cSceneHelper::ShowMessage(const wchar_t* key) const { scene.ShowMessage(key); }
cGUIMenu* cSceneHelper::CreateMenu(int menuId) { return scene.CreateSceneMenu(menuId); }
cWindow* cSceneHelper::AddBackground(int menuId, int id, const wchar_t* name, int pixelsDown) {
  return scene.AddBackground(menuId, id, name, pixelsDown);
}
cWindow* cSceneHelper::AddPictureOnPixel(int menuId, int id, const wchar_t* name, int x, int y) {
  return scene.AddPictureOnPixel(menuId, id, name, x, y);
}
void cSceneHelper::Build(std::span<const cBuildRow> rows) { scene.Build(rows); }
cMesh* cSceneHelper::Mesh(int menuId, int componentId) { return scene.Mesh(menuId, componentId); }
void cSceneHelper::FrameCloseUp(int menuId, int width, int height) const { scene.FrameCloseUp(menuId, width, height); }
cSceneState* cSceneHelper::Record() { return scene.Record(); }
bool cSceneHelper::Bit(int bit) { return scene.Bit(bit); }
void cSceneHelper::SetOwnBit(int bit, bool on) { scene.SetOwnBit(bit, on); }
void cSceneHelper::LogLine(int line) const { LogErrorWithEvents(scene.SourceName(), line); }
cSceneScreen& cSceneHelper::Screen() { return scene.screen; }
