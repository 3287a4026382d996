#pragma once

#include <utility>
#include <vector>

#include "engine/gui/GuiSeam.h"
#include "engine/render/RenderStates.h"

class cGUIMenu;
class cTexture;
class cGUITransform;
class cMesh;
class cWindow;
class cButton;
class cText;
class cCheckbox;
class cEditbox;
class cTrackbar;
class cAnimatedWindow;
class cAnimatedWindowUV;
class cAnimatedWindowUV2;
class cHotlink;
class cEmitter;
class cEmitterP;
class cEmitterB;
class iParticleEmitter;

// The base of everything that is drawn or clicked. GUI space is world space
// with y up: the box runs from the position (top-left corner) to
// position + (width, -height). Input handlers return the event code of that
// input; the owning menu posts it with the component as extra data and the
// input channel as extra desc. A code below 1 is never delivered.
// Components start on a cache line of their own (see cState).
class alignas(64) iGUIComponent {
 public:
  // Every field that a saved state carries (all but the menu, the tween
  // controller and the clone itself), kept together so that saving,
  // restoring and copying state is one assignment.
  //
  // The pointer's walk over a menu reads the first fields for every
  // component (the flags, the box, the shape that decides a hit and the
  // input channel), and walks that look for an id read the id, so they
  // come first: with the object's table pointer they share one cache line.
  // The rest is in no particular order.
  struct cState {
    Vec2 position{0, 0};
    Vec2 size{0.1f, 0.1f};
    Vec2 offset{0, 0};
    bool visible = true;
    bool enabled = true;
    bool pixelTest = false;
    bool rotated = false;
    bool clipOn = false;
    bool shapesRelative = false;  // clip rectangle and hit polygon follow the position
    char stopsInput = 0;          // see SetStopsInput: 0 no, 1 while shown, 2 shown or not
    int inputChannel = -1;
    int id = 1;
    std::vector<Vec2> hitPolygon;
    Rect4f clipRect;
    float alphaThreshold = 0;
    int group = 1;
    int hoverEvent = -1, clickEvent = -1, rightClickEvent = -1, heldEvent = -1;
    int pressEvent = -1, rightHeldEvent = -1, rightPressEvent = -1, charEvent = -1;
    float alpha = 1;
    std::vector<float> alphaFactors;
    float red = 1, blue = 1, green = 1;
    std::vector<std::pair<int, int>> hotkeys;  // (key, event)
    Vec2 texCoords[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    D3DXMATRIX rotationMatrix;
    D3DXMATRIX inverseRotationMatrix;
    float angle = 0;
    Vec2 rotationPivot{0, 0};
    bool pivotSet = false;
    int userFlags = 0;
    float z = 0;
    D3DXMATRIX rotation3D;
    bool rotation3DOn = false;
    D3DXVECTOR3 pivot3D;
    bool explicitCorners = false;
    D3DXVECTOR3 corners[4];
    bool billboard = true;
    float angle3DX = 0, angle3DY = 0, angle3DZ = 0;
  };

  iGUIComponent();
  virtual ~iGUIComponent();
  iGUIComponent(const iGUIComponent&) = delete;
  iGUIComponent& operator=(const iGUIComponent&) = delete;

  // ---- input slots ----
  virtual int OnHover(float x, float y);
  virtual int OnLButtonUp(float x, float y);
  virtual int OnLButtonHeld(float x, float y);
  virtual int OnLButtonDown(float x, float y);
  virtual int OnRButtonUp(float x, float y);
  virtual int OnRButtonHeld(float x, float y);
  virtual int OnRButtonDown(float x, float y);
  virtual int OnChar(wchar_t ch);
  virtual int OnKeyUp(int key);

  // ---- per frame ----
  virtual void Render() {}
  virtual void Update() {}

  // ---- hit testing ----
  virtual bool HitTest(float x, float y);
  virtual bool HitTestPixel(float x, float y);
  virtual D3DXVECTOR3* GetPixelColor(D3DXVECTOR3* out, float x, float y);

  // ---- drawing states ----
  virtual void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp,
                               int colorArg1, int colorArg2);
  void SetRenderStates(const cRenderStates& s) {
    SetRenderStates(s.address, s.srcBlend, s.destBlend, s.colorOp, s.colorArg1, s.colorArg2);
  }
  void SetBlendMode(bool wrap, bool additive, bool screen, bool multiply);
  virtual void SetTextureFilter(int filter);
  virtual void SetTexCoord(int corner, const Vec2& uv);
  Vec2* GetTexCoordRef(int corner);
  virtual Vec2* GetTexCoord(int corner, Vec2* out);

  // ---- rotation, alpha, colour ----
  virtual void SetRotation(float angle);
  virtual void SetRotationAbout(float angle, const Vec2& pivot);
  virtual iGUIComponent* SetAlpha(float alpha);
  virtual void PushAlphaModifier(float factor);
  virtual void ClearAlphaModifiers();
  virtual void SetColor(float r, float g, float b);
  void SetColor255(int r, int g, int b);

  // ---- geometry ----
  virtual void SetOffset(const Vec2& v, bool permanent);
  virtual void AddOffset(const Vec2& v);
  Vec2* GetOffset() { return &st.offset; }
  virtual iGUIComponent* SetPosition(const Vec2& pos);
  virtual iGUIComponent* SetSize(const Vec2& size);

  // ---- saved state ----
  virtual void SaveState();
  virtual void RestoreState();
  virtual iGUIComponent* CopyStateFrom(const iGUIComponent& other);

  // ---- clip rectangle ----
  void SetClipFromSize(const Vec2& scale, bool relative);
  virtual void SetClipRect(const Rect4f& rect, bool relative);
  Rect4f* GetClipRect() { return &st.clipRect; }
  virtual iGUIComponent* DisableClip();

  virtual Vec2* GetCenter(Vec2* out);
  virtual void SetCenter(const Vec2& c);

  // ---- downcasts: a component answers its own kind with itself ----
  virtual cMesh* AsMesh();
  virtual cWindow* AsWindow();
  virtual cButton* AsButton();
  virtual cText* AsText();
  virtual cCheckbox* AsCheckbox();
  virtual cEditbox* AsEditbox();
  virtual cTrackbar* AsTrackbar();
  virtual cAnimatedWindow* AsAnimatedWindow();
  virtual cAnimatedWindowUV* AsAnimatedWindowUV();
  virtual cAnimatedWindowUV2* AsAnimatedWindowUV2();
  virtual cHotlink* AsHotlink();
  virtual cEmitter* AsEmitter();
  virtual cEmitterP* AsEmitterP();
  virtual cEmitterB* AsEmitterB();
  virtual iParticleEmitter* AsParticleEmitter();

  virtual iGUIComponent* SetZ(float z);

  // ---- identity and flags ----
  int GetId() const { return st.id; }
  int GetGroup() const { return st.group; }
  iGUIComponent* SetGroup(int group);
  iGUIComponent* SetVisible(bool on);
  bool IsVisible() const { return st.visible; }
  iGUIComponent* SetEnabled(bool on);
  bool IsEnabled() const { return st.enabled; }
  iGUIComponent* SetInputChannel(int channel);
  int GetInputChannel() const { return st.inputChannel; }
  // While shown (or, with `evenHidden`, always), the pointer's input where
  // the component takes hits goes no further down than its menu, even when
  // the menu passes input through: a panel's button drawn over a room keeps
  // its click from the room's hot spots under it (cGUIManager's routing
  // asks cGUIMenu::StopsInputAt). `evenHidden` is for a place that another
  // picture draws while the component shows nothing (an empty slot of a
  // bar).
  iGUIComponent* SetStopsInput(bool on, bool evenHidden = false);
  bool StopsInput() const { return st.stopsInput != 0; }
  bool StopsInputEvenHidden() const { return st.stopsInput == 2; }
  void SetUserFlag(int bit, bool on);
  bool HasUserFlag(int bit) const;
  cGUIMenu* GetMenu();
  void SetMenu(cGUIMenu* m) { menu = m; }
  cGUITransform* GetTransform();
  // The component's controller, or null while it has none (no creation).
  cGUITransform* PeekTransform() const { return transform; }
  // The manager is going away with its controllers: forget ours.
  void ForgetTransform() { transform = nullptr; }

  iGUIComponent* SetHoverEvent(int id);
  iGUIComponent* SetClickEvent(int id);
  iGUIComponent* SetRightClickEvent(int id);
  iGUIComponent* SetHeldEvent(int id);
  iGUIComponent* SetPressEvent(int id);
  iGUIComponent* SetRightPressEvent(int id);
  iGUIComponent* SetRightHeldEvent(int id);

  void AddHotkey(int key, int event);
  void RemoveHotkey(int key);

  const Vec2* GetPosition() const { return &st.position; }
  const Vec2* GetSize() const { return &st.size; }
  float GetAlpha() const { return st.alpha; }
  // The alpha times every modifier pushed, in the order pushed.
  float GetEffectiveAlpha() const { return st.alphaFactors.empty() ? st.alpha : AlphaTimesModifiers(); }
  D3DXVECTOR3* GetColor(D3DXVECTOR3* out) const;
  void SetSizeKeepCenter(const Vec2& size);
  void SetBottomCenter(const Vec2& p);
  D3DXVECTOR3 GetCenter3D();
  Vec2* GetRotatedCenter(Vec2* out);
  Vec2* ToLocalUV(Vec2* out, float x, float y) const;
  // Whether the picture is opaque enough under the world point (x, y); false without a picture.
  bool HitTestTextureAlpha(cTexture* texture, float x, float y) const;
  void RotatePoint(float* x, float* y, bool inverse) const;
  void RotatePoint3D(float* x, float* y, float* z) const;
  float GetRotation() const { return st.rotated ? st.angle : 0.0f; }
  bool IsRotated() const { return st.rotated; }
  Vec2* GetRotationPivot() { return &st.rotationPivot; }
  void SetRotation3D(float x, float y, float z, const D3DXVECTOR3& pivot);
  void SetRotation3DX(float angle, const D3DXVECTOR3& pivot);
  void SetRotation3DY(float angle, const D3DXVECTOR3& pivot);
  void SetRotation3DZ(float angle, const D3DXVECTOR3& pivot);
  // Makes m what its product with the identity (D3DXMatrixMultiply) gives,
  // to the bit, without the product: where a row is finite, each element
  // of it is its own value plus three terms of 0, which changes nothing but
  // the sign of a zero.
  static void AsTimesIdentity(D3DXMATRIX* m);
  // The turn BuildRotation3D makes for finite angles about x and z and none
  // about y, to the bit, without the products.
  static void TurnAboutZThenX(D3DXMATRIX* out, float angleX, float angleZ);
  iGUIComponent* SetBillboard(bool on);
  void SetCorners(D3DXVECTOR3 c0, D3DXVECTOR3 c1, D3DXVECTOR3 c2, D3DXVECTOR3 c3);
  void GetCorners(D3DXVECTOR3* c0, D3DXVECTOR3* c1, D3DXVECTOR3* c2, D3DXVECTOR3* c3);
  float GetZ() const { return st.z; }

  // ---- hit shapes ----
  void SetPixelHitTest(bool on, float alphaThreshold);
  bool IsPixelHitTest() const { return st.pixelTest; }
  bool IsClipOn() const { return st.clipOn; }
  bool HasHitPolygon() const { return !st.hitPolygon.empty(); }
  void AddHitPoint(const Vec2& p, bool relative);
  void SetHitTriangle(const Vec2& p0, const Vec2& p1, const Vec2& p2, bool relative);
  void SetHitQuad(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, bool relative);
  void SetHitCircle(const Vec2& centre, float radius, bool relative);
  void ClearHitPolygon() { st.hitPolygon.clear(); }

  const cState& GetState() const { return st; }

 protected:
  // The clone that SaveState writes, made once as the caller's own class.
  template <class T>
  T* EnsureClone() {
    if (!stateClone) stateClone = new T();
    return static_cast<T*>(stateClone);
  }
  void BuildRotation3D();
  // Gives the component another id and tells its menu, whose id index
  // must follow (every change of st.id goes through here).
  void SetId(int id);
  float AlphaTimesModifiers() const;

  cState st;
  iGUIComponent* stateClone = nullptr;
  cGUIMenu* menu = nullptr;
  cGUITransform* transform = nullptr;
};
