/*
 * Draws the game's pointer as two sprites, an idle picture and an animated shape, and keeps the
 * system pointer in step with them. A hover event reaches OnEvent, is looked up in the shape
 * table, and SetShape writes the shape's code into the animated sprite's input channel. Update
 * counts that code down, so a shape lasts while hover events renew it and then gives way to the
 * idle picture. Update also moves both sprites to the mouse and decides which pointer is visible.
 * Load has to run first, since the sprites are looked up in the menu it creates.
 */
#include "game/frontend/cCustomMouseCartridge.h"

#include <algorithm>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/iScreenMetrics.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/state/iInterfaceCartridge.h"
#include "platform/window/Cursor.h"

// hardwareKind indexes kCursorFiles. stateCode is the number written into the input channel when
// the shape is asked for, and spriteKind picks the hotspot offset and tells whether the running
// animation is already the right one.
struct cCustomMouseCartridge::cShape {
  int event;
  int hardwareKind;
  const wchar_t* frames[4];  // in playing order; the unused tail is null
  const wchar_t* sizeFrom;   // the picture that gives the sprite its size
  int stateCode;
  int spriteKind;
};

namespace {

using cShape = cCustomMouseCartridge::cShape;

constexpr int kFormatA8R8G8B8 = 21;
constexpr float kAnimationSeconds = 0.5f;
// How far (world units, about one pixel) the mouse must be above the play
// area before the system pointer takes over.
constexpr float kAbovePlayArea = 0.0015f;

constexpr const wchar_t* kIdlePicture = L"data/common/cursor_idle.png";
constexpr const wchar_t* kBarPicture = L"data/common/bar.jpg";

// SetUpAnimation finds its frames in the texture list by these names, so a picture added to
// kShapes has to be listed here too.
constexpr const wchar_t* kPictures[] = {
    kIdlePicture,
    L"data/common/south0.png",     L"data/common/south1.png",     L"data/common/south2.png",
    L"data/common/north0.png",     L"data/common/north1.png",     L"data/common/north2.png",
    kBarPicture,
    L"data/common/west0.png",      L"data/common/west1.png",      L"data/common/west2.png",
    L"data/common/northwest0.png", L"data/common/northwest1.png", L"data/common/northwest2.png",
    L"data/common/east0.png",      L"data/common/east1.png",      L"data/common/east2.png",
    L"data/common/northeast0.png", L"data/common/northeast1.png", L"data/common/northeast2.png",
    L"data/common/zoom0.png",      L"data/common/zoom1.png",      L"data/common/zoom2.png",
    L"data/common/hand0.png",      L"data/common/hand1.png",      L"data/common/hand0_v2.png",
    L"data/common/hand0_v2_close.png",
    L"data/common/gears0.png",     L"data/common/gears1.png",     L"data/common/gears2.png",
};

// The system pointer's files by kind; kinds 8 and 12 share the hand.
constexpr const wchar_t* kCursorFiles[cCustomMouseCartridge::kHardwareCursorKinds] = {
    L"data/common/north.cur",      L"data/common/south.cur",     L"data/common/west.cur",
    L"data/common/east.cur",       L"data/common/northwest.cur", L"data/common/northeast.cur",
    L"data/common/zoom.cur",       L"data/common/gears.cur",     L"data/common/hand.cur",
    L"data/common/finger.cur",     L"data/common/fingerclose.cur", L"data/common/zoomflip.cur",
    L"data/common/hand.cur",
};

// The adjacent literals join into one wide string, although the second has no L of its own. In the
// table below, rows with fewer than four pictures leave the rest of frames null, and
// SetUpAnimation skips those. Most arrows swing back through their middle picture, as in south 0,
// 1, 2, 1.
#define CURSOR_PIC(name) L"data/common/" name
// clang-format off
constexpr cShape kShapes[] = {
  {EV_CURSOR_SOUTH, 1, {CURSOR_PIC("south0.png"), CURSOR_PIC("south1.png"), CURSOR_PIC("south2.png"), CURSOR_PIC("south1.png")}, CURSOR_PIC("south0.png"), 33, 0},
  {EV_CURSOR_NORTH, 0, {CURSOR_PIC("north1.png"), CURSOR_PIC("north2.png"), CURSOR_PIC("north1.png"), CURSOR_PIC("north0.png")}, CURSOR_PIC("north0.png"), 34, 1},
  {EV_CURSOR_ZOOM_FLIPPED, 11, {CURSOR_PIC("zoom0.png"), CURSOR_PIC("zoom1.png"), CURSOR_PIC("zoom2.png"), CURSOR_PIC("zoom1.png")}, CURSOR_PIC("zoom0.png"), 44, 11},
  {EV_CURSOR_HAND_STATIC, 12, {CURSOR_PIC("hand1.png")}, CURSOR_PIC("hand1.png"), 45, 12},
  {EV_CURSOR_EAST, 3, {CURSOR_PIC("east0.png"), CURSOR_PIC("east1.png"), CURSOR_PIC("east2.png"), CURSOR_PIC("east1.png")}, CURSOR_PIC("east0.png"), 36, 3},
  {EV_CURSOR_WEST, 2, {CURSOR_PIC("west0.png"), CURSOR_PIC("west1.png"), CURSOR_PIC("west2.png"), CURSOR_PIC("west1.png")}, CURSOR_PIC("west0.png"), 35, 2},
  {EV_CURSOR_ZOOM, 6, {CURSOR_PIC("zoom0.png"), CURSOR_PIC("zoom1.png"), CURSOR_PIC("zoom2.png"), CURSOR_PIC("zoom1.png")}, CURSOR_PIC("zoom0.png"), 37, 4},
  {EV_CURSOR_HAND, 8, {CURSOR_PIC("hand0.png"), CURSOR_PIC("hand1.png")}, CURSOR_PIC("hand0.png"), 38, 5},
  {EV_CURSOR_GEARS, 7, {CURSOR_PIC("gears0.png"), CURSOR_PIC("gears1.png"), CURSOR_PIC("gears2.png")}, CURSOR_PIC("gears0.png"), 39, 6},
  {EV_CURSOR_FINGER, 9, {CURSOR_PIC("hand0_v2.png")}, CURSOR_PIC("hand0_v2.png"), 40, 7},
  {EV_CURSOR_NORTHWEST, 4, {CURSOR_PIC("northwest1.png"), CURSOR_PIC("northwest2.png"), CURSOR_PIC("northwest1.png"), CURSOR_PIC("northwest0.png")}, CURSOR_PIC("northwest0.png"), 41, 8},
  {EV_CURSOR_NORTHEAST, 5, {CURSOR_PIC("northeast1.png"), CURSOR_PIC("northeast2.png"), CURSOR_PIC("northeast1.png"), CURSOR_PIC("northeast0.png")}, CURSOR_PIC("northeast0.png"), 42, 9},
  {EV_CURSOR_FINGER_PRESSED, 10, {CURSOR_PIC("hand0_v2_close.png")}, CURSOR_PIC("hand0_v2_close.png"), 43, 10},
};
// clang-format on
#undef CURSOR_PIC

// These bounds have to enclose the stateCode column of kShapes, because Update recognises a fresh
// request by this range. The countdown values 64 to 66 must stay outside it.
constexpr int kFirstShapeCode = 33;
constexpr int kLastShapeCode = 45;

// Design pixels from the mouse to the animated sprite's centre (y up), by
// sprite kind: the picture's tip is the point that acts.
Vec2 HotspotOffsetPixels(int spriteKind) {
  // For kind 4 the sprite's centre goes 8 pixels right of the mouse and 16 below it. The initial
  // kind -1 takes the default and gets no offset.
  switch (spriteKind) {
    case 4:
    case 11:
      return {8, -16};  // the looking glass
    case 5:
    case 12:
      return {8, -21};  // the hand
    case 6:
      return {3, 1};  // the gears
    case 7:
    case 10:
      return {13, -25};  // the finger
    default:
      return {0, 0};  // the arrows
  }
}

// Gives null when the GUI is gone or the menu does not exist, and GetSprite passes that on as a
// missing sprite.
cGUIMenu* CursorMenu() {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr ? gui->GetMenu(MENU_CURSOR) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- held object

bool cCustomMouseCartridge::IsItemHeld() { return g_heldInventoryObject != nullptr; }

// ---------------------------------------------------------------- building

void cCustomMouseCartridge::Load() {
  // The pictures come first because AddSideBars and the idle sprite below look theirs up in the
  // texture list.
  LoadPictures();
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return;  // shutting down
  cGUIMenu* menu = gui->CreateMenu(MENU_CURSOR);
  if (menu == nullptr) return;
  if (GetScreenMetrics().IsWidescreen()) AddSideBars();

  cTexture* idle = textures.Find(kIdlePicture);
  Vec2 size;
  idle->GetWorldSize(&size);
  if (cWindow* window = gui->AddWindow(MENU_CURSOR)) {
    window->Create(kGroup, kIdleSprite, idle, Vec2(0, 0), size);
    window->SetTextureFilter(kFilterPoint);
  }
  if (cAnimatedWindow* animated = gui->AddAnimatedWindow(MENU_CURSOR)) {
    animated->Create(kAnimatedGroup, kAnimatedSprite, Vec2(0, 0), Vec2(0, 0), kAnimationSeconds, 0);
    animated->SetLoop(true);
    animated->SetAlpha(0);
    // This saved state, looping and with alpha 0, is what SetUpAnimation returns to before it
    // builds another shape.
    animated->SaveState();
  }
  currentSprite = kIdleSprite;
  plat::ShowCursor(false);
  // The flag follows the ShowCursor calls, so that later code shows or hides the system pointer on
  // a change and not in every frame.
  systemCursorShown = false;
}

// A missing picture is logged by the list and shows as the null texture.
// Only the idle picture shows from the start; the shapes and the side bar
// are decoded when first shown (most shapes never are before a room).
void cCustomMouseCartridge::LoadPictures() {
  for (const wchar_t* file : kPictures) {
    // This compares pointers, not text. It works because the table's first element is a copy of
    // kIdlePicture itself.
    if (file == kIdlePicture) {
      textures.Load(file, kFormatA8R8G8B8);
    } else {
      textures.LoadDeferred(file, kFormatA8R8G8B8);
    }
  }
}

// The sides of a wide screen: the bar picture left and (mirrored) right of
// the play area, black strips along its top and bottom edges.
void cCustomMouseCartridge::AddSideBars() {
  struct cBar {
    int id;
    bool picture;
    int x, y, width, height;  // design pixels from the play area's top-left
  };
  // The play area is 1024 wide and 768 high, so the left bar covers x -256 to 0 and the right one
  // 1024 to 1280. The strips lie just outside it, at y -16 to 0 and 768 to 784.
  constexpr cBar kBars[] = {
      {kLeftBar, true, -256, 0, 256, 1024},
      {kRightBar, true, 1024, 0, 256, 1024},
      {kTopStrip, false, -128, -16, 1600, 16},
      {kBottomStrip, false, -128, 768, 1600, 16},
  };
  cGUIManager* gui = cGUIManager::GetInstance();
  cTexture* bar = textures.Find(kBarPicture);
  for (const cBar& b : kBars) {
    cWindow* window = gui->AddWindow(MENU_CURSOR);
    // A bar that cannot be created is skipped and the others are still added.
    if (window == nullptr) continue;
    Vec2 topLeft, size;
    VirtualToWorld(&topLeft, b.x, b.y);
    PixelsToWorldSize(&size, b.width, b.height);
    window->Create(kGroup, b.id, b.picture ? bar : GetNullTexture(), topLeft, size);
    if (!b.picture) window->SetColor(0, 0, 0);
    if (b.id == kRightBar) {
      if (cGUITransform* transform = window->GetTransform()) transform->FlipHorizontal();
    }
  }
}

void cCustomMouseCartridge::Unload() {
  textures.ReleaseAll();
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->QueueDeleteMenu(MENU_CURSOR);
}

// ---------------------------------------------------------------- sprites

iGUIComponent* cCustomMouseCartridge::GetSprite(int componentId) const {
  // The sprite is looked up anew on each call and no pointer to it is kept, so callers must be
  // ready for null once the menu has been deleted.
  cGUIMenu* menu = CursorMenu();
  return menu != nullptr ? menu->GetComponent(componentId) : nullptr;
}

void cCustomMouseCartridge::FadeSprite(int componentId, float to, float seconds, bool now) {
  iGUIComponent* sprite = GetSprite(componentId);
  if (sprite == nullptr) return;
  cGUITransform* transform = sprite->GetTransform();
  if (transform == nullptr) return;
  // The fade starts from the alpha the sprite has at this moment, so one that interrupts another
  // carries on without a jump.
  transform->Fade(sprite->GetAlpha(), to, seconds, -1, 0, 0);
  if (now) transform->UpdateFade();
}

void cCustomMouseCartridge::SetSpriteAlphaNow(int componentId, float alpha) {
  FadeSprite(componentId, alpha, 0.0f, true);
}

void cCustomMouseCartridge::StopTweens(int componentId) {
  iGUIComponent* sprite = GetSprite(componentId);
  if (cGUITransform* transform = sprite != nullptr ? sprite->PeekTransform() : nullptr) transform->StopAll();
}

// Hides a sprite through its alpha modifiers, so its own alpha (and any
// fade running on it) is kept for when it shows again.
void cCustomMouseCartridge::HideSprite(int componentId) {
  if (iGUIComponent* sprite = GetSprite(componentId)) {
    // Cleared first because Update hides the animated sprite again in every frame while the system
    // pointer shows, and the zero modifiers would otherwise pile up.
    sprite->ClearAlphaModifiers();
    sprite->PushAlphaModifier(0);
  }
}

void cCustomMouseCartridge::UnhideSprite(int componentId) {
  if (iGUIComponent* sprite = GetSprite(componentId)) sprite->ClearAlphaModifiers();
}

// ---------------------------------------------------------------- shapes

const cCustomMouseCartridge::cShape* cCustomMouseCartridge::FindShape(int eventId) {
  // Null means that the event is not a shape request, and OnEvent then goes on to its own cases.
  for (const cShape& shape : kShapes) {
    if (shape.event == eventId) return &shape;
  }
  return nullptr;
}

void cCustomMouseCartridge::SetShape(const cShape& shape) {
  if (IsItemHeld()) return;
  // The system pointer is set before the sprite is looked at, so it has the right shape whenever
  // it takes over from the game's picture.
  SetHardwareCursor(shape.hardwareKind);
  iGUIComponent* animated = GetSprite(kAnimatedSprite);
  if (animated == nullptr) return;
  if (currentSprite != kAnimatedSprite) {
    FadeSprite(currentSprite, 0, crossFadeTime, false);
    currentSprite = kAnimatedSprite;
    FadeSprite(kAnimatedSprite, 1, crossFadeTime, false);
    // The fade above has not written its value yet, so this still reads the alpha from before the
    // switch. A sprite that was practically invisible starts its animation from the beginning.
    if (animated->GetAlpha() < 0.01f) {
      if (cAnimatedWindow* window = animated->AsAnimatedWindow()) window->Restart();
    }
  }
  // Take the hand, code 38. The first request stores 38, Update turns it into 66, and the next
  // request finds 66 with the same sprite kind, so it just stores 38 again. If a frame passes
  // without a request the channel holds 65, and a new request sets the animation up afresh.
  const int code = animated->GetInputChannel();
  if (code == shape.stateCode) return;  // asked for again in the same frame
  // The same shape still running (its hover event came in the last frame)
  // goes on without a restart; anything else is set up anew.
  if (code != kShapeHeld || spriteKind != shape.spriteKind) SetUpAnimation(shape);
  animated->SetInputChannel(shape.stateCode);
  spriteKind = shape.spriteKind;
}

void cCustomMouseCartridge::SetUpAnimation(const cShape& shape) {
  iGUIComponent* sprite = GetSprite(kAnimatedSprite);
  cAnimatedWindow* animated = sprite != nullptr ? sprite->AsAnimatedWindow() : nullptr;
  if (animated == nullptr) return;
  // Restoring has to come before the size, loop and alpha are set, because it brings back the
  // saved state, whose alpha is 0.
  animated->RestoreState();
  animated->ClearFrames();
  Vec2 size;
  // One named picture gives the size for the whole animation, so the sprite keeps its size from
  // frame to frame.
  textures.Find(shape.sizeFrom)->GetWorldSize(&size);
  animated->SetSize(size);
  for (const wchar_t* frame : shape.frames) {
    if (frame != nullptr) animated->AddFrame(textures.Find(frame), 1);
  }
  animated->SetLoop(true);
  animated->SetAlpha(1);
}

// Drops the shape at once instead of letting the countdown run out. When the idle sprite is
// already the current one, it is set to 0 first and back to 1 below, so it ends up visible either
// way.
void cCustomMouseCartridge::BackToIdle() {
  if (iGUIComponent* current = GetSprite(currentSprite)) {
    current->SetInputChannel(kShapeGone);
    // A fade still running would overwrite the alpha set on the next line.
    StopTweens(currentSprite);
    current->SetAlpha(0);
  }
  currentSprite = kIdleSprite;
  if (iGUIComponent* idle = GetSprite(kIdleSprite)) {
    StopTweens(kIdleSprite);
    idle->SetAlpha(1);
  }
}

// ---------------------------------------------------------------- the system pointer

const plat::cCursor* cCustomMouseCartridge::CursorOfKind(int kind) {
  // A null handle alone could not tell a file that failed from one not read yet, hence the
  // separate flag. The kind must be 0 to 12, which SetHardwareCursor checks before it calls.
  if (!hardwareCursorTried[kind]) {
    hardwareCursorTried[kind] = true;
    hardwareCursors[kind] = plat::LoadCursorFromFile(kCursorFiles[kind]);
  }
  return hardwareCursors[kind];
}

const plat::cCursor* cCustomMouseCartridge::GetHardwareCursorHandle(int kind) const {
  return kind >= 0 && kind < kHardwareCursorKinds ? hardwareCursors[kind] : nullptr;
}

void cCustomMouseCartridge::SetHardwareCursor(int kind) {
  if (kind == lastHardwareCursor) return;
  // Remembered before the outcome is known, so a kind that fails is logged once and not again in
  // every frame that asks for it. The initial value -2 lets a first request for the arrow, -1, get
  // through.
  lastHardwareCursor = kind;
  if (kind >= 0 && kind < kHardwareCursorKinds) {
    loadedCursor = CursorOfKind(kind);
  } else if (kind == kArrowCursor) {
    loadedCursor = plat::ArrowCursor();
  }
  // A missing or unreadable file leaves the pointer as it was, and is named.
  if (loadedCursor == nullptr || !plat::SetCursor(loadedCursor)) {
    LOG_ERROR();
    // The file is named when it gave no cursor. If the cursor was read but could not be set, the
    // error line stands alone.
    if (kind >= 0 && kind < kHardwareCursorKinds && hardwareCursors[kind] == nullptr) LogDataFile(kCursorFiles[kind]);
  }
}

void cCustomMouseCartridge::UseSystemCursor() {
  if (systemCursorForced) return;
  systemCursorForced = true;
  // The system pointer may already be showing because the mouse is above the play area, and then
  // it is not shown a second time.
  if (!systemCursorShown) {
    systemCursorShown = true;
    plat::ShowCursor(true);
  }
  HideSprite(kIdleSprite);
  HideSprite(kAnimatedSprite);
}

void cCustomMouseCartridge::UseOwnCursor() {
  if (!systemCursorForced) return;
  systemCursorForced = false;
  // The system pointer goes away even if the mouse is above the play area. The next Update finds
  // it hidden there and shows it again through FollowPlayArea.
  systemCursorShown = false;
  plat::ShowCursor(false);
  UnhideSprite(kIdleSprite);
  UnhideSprite(kAnimatedSprite);
}

// ---------------------------------------------------------------- every frame

void cCustomMouseCartridge::Update() {
  // Without renewal an east shape goes from 36 to 66 in this Update, to 65 in the next and to 64
  // in the one after, where the idle picture returns. The spare steps keep the shape from
  // flickering between two hover events.
  if (iGUIComponent* current = GetSprite(currentSprite)) {
    const int code = current->GetInputChannel();
    if (code >= kFirstShapeCode && code <= kLastShapeCode) {
      current->SetInputChannel(kShapeHeld);
    } else if (code == kShapeHeld) {
      current->SetInputChannel(kShapeLastFrame);
    } else if (code == kShapeLastFrame) {
      current->SetInputChannel(kShapeGone);
      FadeSprite(currentSprite, 0, crossFadeTime, false);
      currentSprite = kIdleSprite;
      FadeSprite(kIdleSprite, 1, crossFadeTime, false);
    }
  }
  PlaceSprites();
  // While the system pointer is forced, FollowPlayArea must not run, as it would hide the pointer
  // again as soon as the mouse is inside the play area.
  if (!systemCursorForced) FollowPlayArea();
  // No shape is active, so the system pointer must not keep the last one. Repeating this in every
  // frame costs little, since SetHardwareCursor returns when the kind is unchanged.
  if (currentSprite == kIdleSprite && systemCursorShown) SetHardwareCursor(kArrowCursor);
  if (systemCursorShown) {
    // The animated sprite is brought into line in every frame, whereas the idle one is hidden and
    // shown at the moment the pointers change over.
    HideSprite(kAnimatedSprite);
  } else {
    UnhideSprite(kAnimatedSprite);
  }
}

void cCustomMouseCartridge::PlaceSprites() {
  Vec2 mouse;
  GetMouseWorldPos(&mouse);
  if (iGUIComponent* idle = GetSprite(kIdleSprite)) idle->SetPosition(mouse);
  if (iGUIComponent* animated = GetSprite(kAnimatedSprite)) {
    // The idle picture is placed by its position, but the animated sprite by its centre, so it
    // needs the offset that brings the picture's tip to the mouse.
    const Vec2 pixels = HotspotOffsetPixels(spriteKind);
    Vec2 offset;
    PixelsToWorldSize(&offset, int(pixels.x), int(pixels.y));
    animated->SetCenter(Vec2(mouse.x + offset.x, mouse.y + offset.y));
  }
}

// Above the play area (over a window's title bar) the system pointer shows
// in place of the game's picture.
void cCustomMouseCartridge::FollowPlayArea() {
  Vec2 mouse, top;
  GetMouseWorldPos(&mouse);
  VirtualToWorld(&top, 0, 0);
  // World y grows upwards. A mouse 0.001 above the top edge still has the game's picture, and one
  // 0.002 above it gets the system pointer.
  const bool above = mouse.y - top.y > kAbovePlayArea;
  if (above && !systemCursorShown) {
    systemCursorShown = true;
    plat::ShowCursor(true);
    HideSprite(kIdleSprite);
  } else if (!above && systemCursorShown) {
    systemCursorShown = false;
    plat::ShowCursor(false);
    UnhideSprite(kIdleSprite);
  }
}

// ---------------------------------------------------------------- events

void cCustomMouseCartridge::OnEvent(int id, void*, int extraDesc) {
  if (const cShape* shape = FindShape(id)) {
    SetShape(*shape);
    return;
  }
  switch (id) {
    case EV_CURSOR_DEFAULT:
      BackToIdle();
      break;
    case EV_HOLD_ITEM:
      // The sprite gives way to the carried object. SetShape ignores requests while an object is
      // held, so no hover event brings a shape back in the meantime.
      FadeSprite(currentSprite, 0, 0.0f, false);
      break;
    case EV_HELD_ITEM_USED:
    case EV_HELD_ITEM_REJECTED:
      FadeSprite(currentSprite, 1, 0.0f, false);
      break;
    case EV_SET_CURSOR_OPACITY:
    case EV_SET_CURSOR_OPACITY_B:
      // The event carries a percentage: 50 gives alpha 0.5, and 150 is cut to 1.
      SetSpriteAlphaNow(currentSprite, std::clamp(float(extraDesc) / 100.0f, 0.0f, 1.0f));
      break;
    case EV_RESTORE_CURSOR_OPACITY:
      SetSpriteAlphaNow(currentSprite, 1);
      break;
    case EV_HIDE_CURSOR_SPRITE:
      // This switches the idle picture alone and leaves its alpha and modifiers as they are. A
      // shape can still show.
      if (iGUIComponent* idle = GetSprite(kIdleSprite)) idle->SetVisible(false);
      break;
    case EV_SHOW_CURSOR_SPRITE:
      if (iGUIComponent* idle = GetSprite(kIdleSprite)) idle->SetVisible(true);
      break;
    case EV_CUSTOM_CURSOR_ON:
      UseOwnCursor();
      break;
    case EV_SYSTEM_CURSOR_ON:
      UseSystemCursor();
      break;
    case EV_CURSOR_REFRESH:
      // This is a whole Update, so besides moving the sprites it takes the shape countdown one
      // step further.
      Update();
      break;
    default:
      break;
  }
}
