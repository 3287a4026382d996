#pragma once

// The tables a scene is written in. Every row is a plain record meant to be
// written as a constexpr table with designated initialisers, in the order
// the scene draws its components:
//
//   constexpr cBuildRow kRows[] = {
//       cMenuRow{kRoom},
//       cDoorRow{.id = 2, .hit = {0.44f, 0.44f, 0.71f, -0.31f}, .hover = EV_HOVER_RIGHT, ...},
//       cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
//       cPickupRow{.item = 200, .picture = L"tuner.png", .at = At(-0.66f, -0.25f)},
//       cSparkleRow{.window = 1200, .target = 200, .at = {-0.52f, -0.29f}},
//   };
//
// cSceneCartridge builds the rows in order (the first built is drawn
// lowest) and owns the behaviour of the doors, held-item slots and pick-ups
// among them; the bit rules, timed sequences, radio lines and hint rows are
// tables of the scene's values (cSceneValues). See game/scenes/README.md.
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <variant>

#include "engine/core/Ease.h"
#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/state/SceneEvents.h"

// A bit of another scene's record: the record and the bit together, so that
// the two are never swapped. Every bit one scene reads of another is
// declared once, in game/scenes/CrossSceneBits.h.
struct cSceneBit {
  int record = -1;
  int bit = -1;
};

// ---------------------------------------------------------------- look

// Flags of a built component.
enum eRowFlag : unsigned {
  kHidden = 1u << 0,
  kDisabled = 1u << 1,
  kAdditive = 1u << 2,     // kRenderAdditive: lights and glows
  kLinear = 1u << 3,       // kFilterLinear: scaled, turned or moved by fractions of a pixel
  kPixelHit = 1u << 4,     // hit only where the picture's alpha is above 0
  kNoHit = 1u << 5,        // an empty hit rectangle: never hit
  kNormalBlend = 1u << 6,  // kRenderBlend, the emitters' plain blending
  kWrap = 1u << 7,         // kRenderWrapBlend: a texture that scrolls
};

// Where a component goes.
struct cPlace {
  enum class eFrom : char {
    TopLeft,  // `at` is the top-left corner, world units
    Centre,   // `at` is the centre, world units
    Pixel,    // centred on the design pixel `at`
    Origin,   // top-left at the design area's top-left corner, `at.x` design pixels right and `at.y` lower
  };
  eFrom from = eFrom::TopLeft;
  Vec2 at{};
};
constexpr cPlace At(float x, float y) { return {cPlace::eFrom::TopLeft, {x, y}}; }
constexpr cPlace CentreAt(float x, float y) { return {cPlace::eFrom::Centre, {x, y}}; }
constexpr cPlace CentreAt(Vec2 centre) { return {cPlace::eFrom::Centre, centre}; }
constexpr cPlace OnPixel(int x, int y) { return {cPlace::eFrom::Pixel, {float(x), float(y)}}; }
constexpr cPlace AtOrigin(int pixelsDown = 0) { return {cPlace::eFrom::Origin, {0.0f, float(pixelsDown)}}; }
// The top-left corner on the design pixel (x, y).
constexpr cPlace AtPixel(int x, int y) { return {cPlace::eFrom::Origin, {float(x), float(y)}}; }

// How big a component is.
struct cSize {
  enum class eFrom : char { Picture, Pixels, World };
  eFrom from = eFrom::Picture;
  Vec2 value{1.0f, 1.0f};            // a scale of the picture's size, design pixels or world units
  const wchar_t* picture = nullptr;  // another picture whose size counts; null: the row's own
};
constexpr cSize Scaled(float scale) { return {cSize::eFrom::Picture, {scale, scale}, nullptr}; }
constexpr cSize Pixels(int w, int h) { return {cSize::eFrom::Pixels, {float(w), float(h)}, nullptr}; }
constexpr cSize WorldUnits(float w, float h) { return {cSize::eFrom::World, {w, h}, nullptr}; }
constexpr cSize SizeOf(const wchar_t* picture, float scale = 1.0f) {
  return {cSize::eFrom::Picture, {scale, scale}, picture};
}

struct cColour {
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
};

// A new menu; the rows after it go into it. Unload deletes it again.
// `group` is the sprite layer the pictures of the following rows are drawn
// in: a camera move of the scene's own scales one layer (the intro zoom of
// location 7); hot spots and sparkle windows draw nothing and keep 0.
struct cMenuRow {
  int menu = -1;
  int group = 0;
};
// The rows after it go into a menu made earlier.
struct cInMenuRow {
  int menu = -1;
  int group = 0;
};

// A window showing a picture of the scene's folder, or, without a picture,
// a plain block of colour (shades).
struct cPictureRow {
  int id = -1;
  const wchar_t* picture = nullptr;  // null: the null texture
  cPlace at{};
  cSize size{};
  unsigned flags = 0;
  float alpha = 1.0f;
  float opacity = 1.0f;  // an alpha factor kept on top of the alpha (drawn at a fraction)
  cColour colour{};
  int click = -1;
  int hover = -1;
  int group = 0;  // a menu's group, shown and enabled together (a room's variants)
  Rect4f hit{};   // an absolute hit rectangle instead of the picture's box (empty: none)
  int channel = -1;  // an input channel of its own (CHAN_HELD_ITEM: it takes clicks with an item held)
  // The part of the picture the window shows, in the picture's pixels
  // (left, top, right, bottom); the window takes the part's size about its
  // centre. All zero: the whole picture. (A close-up's backdrop cut from a
  // wider art.) The window is made at the whole picture's size first (times
  // a `Scaled` size: the rectangle is then in pixels of the scaled
  // picture), so a row with a rectangle gives no pixel size.
  std::array<int, 4> textureRect{};
};
// Whether a row names a part of its picture to show.
constexpr bool HasTextureRect(const std::array<int, 4>& r) { return r[2] > r[0] && r[3] > r[1]; }

// A hidden object of a hidden-object scene (cHOGameCartridge): its window,
// built as a picture row (its `group` the game it belongs to, its click the
// find), then registered with the scene's object manager: the list text of
// `key`, the picture it shows once found (null: its own) and, where given,
// the list's highlight (objects found in steps) and a hint point of its
// own. A hit polygon (world points) moves with the window.
struct cHOObjectRow {
  cPictureRow window{};
  const wchar_t* key = nullptr;
  const wchar_t* found = nullptr;
  bool highlight = false;
  bool hasHint = false;
  Vec2 hint{};
  std::span<const Vec2> polygon{};
  // The window is the component of this id that the row above built (a
  // flip-book, a button): only registered, with `window.group` as its game.
  bool alreadyBuilt = false;

  constexpr cHOObjectRow Highlighted() const {
    cHOObjectRow r = *this;
    r.highlight = true;
    return r;
  }
  constexpr cHOObjectRow HintAt(float x, float y) const {
    cHOObjectRow r = *this;
    r.hasHint = true;
    r.hint = {x, y};
    return r;
  }
  constexpr cHOObjectRow Flags(unsigned flags) const {  // in place of the pixel hit
    cHOObjectRow r = *this;
    r.window.flags = flags;
    return r;
  }
  constexpr cHOObjectRow Click(int event, int hover = -1) const {
    cHOObjectRow r = *this;
    r.window.click = event;
    r.window.hover = hover;
    return r;
  }
  constexpr cHOObjectRow HitRect(const Rect4f& hit) const {
    cHOObjectRow r = *this;
    r.window.hit = hit;
    r.window.flags &= ~unsigned(kPixelHit);
    return r;
  }
  constexpr cHOObjectRow HitPolygon(std::span<const Vec2> points) const {
    cHOObjectRow r = *this;
    r.polygon = points;
    r.window.flags &= ~unsigned(kPixelHit);
    return r;
  }
};
// The object of a component that the row above built.
constexpr cHOObjectRow HOObjectOf(int id, int group, const wchar_t* found, const wchar_t* key) {
  return {.window = {.id = id, .group = group}, .key = key, .found = found, .alreadyBuilt = true};
}
// The usual object: its picture placed `at`, hit where it is opaque, found
// by its click (EV_HO_OBJECT_CLICKED).
constexpr cHOObjectRow HOObject(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                                cPlace at) {
  constexpr int kFind = 107577;  // EV_HO_OBJECT_CLICKED
  return {.window = {.id = id, .picture = picture, .at = at, .flags = kPixelHit, .click = kFind, .group = group},
          .key = key,
          .found = found};
}

// Whether a row names a hit rectangle of its own.
constexpr bool HasHitRect(const Rect4f& r) { return r.left != r.right && r.top != r.bottom; }

// A hot spot: no picture, an absolute hit rectangle (left, top, right,
// bottom; y up).
struct cHotspotRow {
  int id = -1;
  Rect4f hit{};
  int click = -1;
  int hover = -1;
  int held = -1;
  int channel = -1;
  unsigned flags = 0;
  int group = 0;
  // Points of a hit polygon (absolute, y up) that replaces the rectangle:
  // a water line, a lock seen at a slant.
  std::span<const Vec2> polygon{};
};

// A window that plays its frames in turn (each frame once), created stopped.
struct cFlipbookRow {
  int id = -1;
  std::span<const wchar_t* const> frames{};
  float duration = 0.0f;
  cPlace at{};
  cSize size{};  // of the first frame unless given
  unsigned flags = 0;
  int click = -1;
  int hover = -1;
  int group = 0;
  Rect4f hit{};
  std::array<int, 4> textureRect{};  // the part of every frame shown, as a picture row's
};

// A window that plays the cells of one grid picture (left to right, top to
// bottom) once over `duration`, created standing on its last cell of the
// sequence 0 .. count - 1, not looping; `reverse` plays the sequence
// backwards. Sized to one cell unless given.
struct cGridFlipbookRow {
  int id = -1;
  const wchar_t* picture = nullptr;
  int count = 1;
  int cellWidth = 0;  // pixels of the picture
  int cellHeight = 0;
  float duration = 0.0f;
  cPlace at{};
  cSize size{cSize::eFrom::Pixels, {0.0f, 0.0f}, nullptr};  // zero: one cell
  unsigned flags = 0;
  bool reverse = false;
  int click = -1;
  int hover = -1;
  Rect4f hit{};
};

// A picture on a grid x grid mesh whose vertices the scene moves (cloths,
// shadows), at the picture's size unless given.
struct cMeshRow {
  int id = -1;
  const wchar_t* picture = nullptr;
  int grid = 2;
  cPlace at{};
  cSize size{};
  unsigned flags = 0;
};

// A push button of three pictures (normal, under the pointer, pressed),
// sized by the normal picture unless given.
struct cButtonRow {
  int id = -1;
  const wchar_t* normal = nullptr;
  const wchar_t* hovered = nullptr;
  const wchar_t* pressed = nullptr;
  cPlace at{};
  cSize size{};
  unsigned flags = 0;
  int click = -1;
  int hover = -1;
  int held = -1;  // posted every frame the left button is held down on it
  Rect4f hit{};  // an absolute hit rectangle instead of the picture's box (empty: none)
};

// A section of a point-list file of the scene's folder: the points between
// the lines `begin` and `end`.
struct cPointSection {
  const wchar_t* file = nullptr;  // null: none
  const wchar_t* begin = nullptr;
  const wchar_t* end = L"<end>";
};

// A particle emitter (cEmitter::Create's values), created stopped. Its
// particles are born in its area, or inside a polygon of it, or at the
// points of a point list (`points`: a point emitter, which takes no area),
// or they travel along courses of four points each (`paths` or
// `pathSection`: a path emitter, which takes no area and no speed).
struct cEmitterRow {
  int id = -1;
  const wchar_t* picture = nullptr;
  Vec2 area{};
  Vec2 centre{};
  Vec2 life{};
  Vec2 startSize{};
  Vec2 endSize{};
  Vec2 speedMin{};
  Vec2 speedMax{};
  Vec2 fade{};
  float burstPeriod = 0.0f;
  int rate = 0;
  int burst = 0;
  int copies = 0;
  cColour colour{255.0f, 255.0f, 255.0f};  // 0..255, no spread
  int maxParticles = 256;
  int sizeEase = -1;  // -1: the emitter's own (linear)
  // startSize and endSize are scales of the picture's world size: its
  // width times the first bound, its height times the second.
  bool sizesOfPicture = false;
  float alpha = 1.0f;
  unsigned flags = 0;
  std::span<const Vec2> polygon{};   // absolute points of the spawn polygon
  cPointSection points{};            // birth points (a point emitter)
  bool sequential = false;           // the points in order instead of at random
  std::span<const Vec2> paths{};     // courses, four points each (a path emitter)
  cPointSection pathSection{};       // or courses read from a point list
  int pathEase = 0;                  // the ease of a particle along its course
  float opacity = 1.0f;              // a pushed alpha factor
  bool randomStartAge = false;       // particles start at a random age (no visible onset)
  float updateInterval = 0.0f;       // 0: every frame
  bool start = false;                // started by every Activate (dust, drips that never stop)
};

// The sparkle of a component: a zero window in the current menu and the
// record naming it. Posted at once when `postNow`; otherwise the record is
// kept and posted by a bit rule or by the scene (PostSparkleOf).
struct cSparkleRow {
  int window = -1;
  int target = -1;
  int targetMenu = -1;  // -1: the current menu
  Vec2 at{};              // the sparkle's centre, world units
  bool postNow = true;
  float period = -1.0f;  // -1: the scene's sparkle look (some close-ups play every 6 s)
  int keepWhile = -1;    // -1: the scene's sparkle look; 0 visible, 1 enabled, 2 either
  float scale = -1.0f;   // -1: the scene's sparkle look (a close-up's smaller glints)
  float alpha = -1.0f;   // -1: the scene's sparkle look
};

// The border frame of the current menu, a close-up of width x height design
// pixels, in the scene's frame look; a close-up of its own first id or
// centre gives them here.
struct cFrameLook;
struct cFrameRow {
  int width = 0;
  int height = 0;
  int firstId = -1;  // -1: the scene's
  int centreY = -1;  // -1: the scene's
  const cFrameLook* look = nullptr;  // a look of its own (other ornaments); null: the scene's
};

// Atlas frames `from` to `to`, each once (downwards when `to` < `from`).
struct cRun {
  int from = 0;
  int to = 0;
};

// An animated window over the frames of a texture atlas: where it stands,
// the frames it plays (runs of atlas frame numbers, counting up or down),
// how long a pass takes and with which easing, once or looping, forwards or
// backwards, and its look and events. A strip that does not play from the
// start stands on the frame its sequence ends with (the last one played),
// or, when it waits to be played (`waiting`), on the one it begins with.
// `hold` adds one frame after the runs (or after every atlas frame): where a
// fall or a climb comes to rest. An atlas whose frames carry cut offsets
// draws each frame in place when the strip stands at the design area's
// corner (AtOrigin). In a row table its menu is the table's unless given.
struct cStripRow {
  int menu = -1;  // -1: the menu of the rows above
  int id = -1;
  const wchar_t* picture = nullptr;  // the atlas picture of the scene's folder
  cPlace at{};
  float duration = 0.0f;
  int ease = 0;
  std::span<const cRun> runs{};  // empty: every atlas frame once, in order
  int hold = -1;                 // a frame played once more at the end; -1: none
  bool loop = false;
  bool reverse = false;
  int group = 0;
  bool hidden = false;
  bool disabled = false;
  bool playing = false;  // running from Load (a looping flame)
  bool waiting = false;  // stands on its first frame until played
  float alpha = 1.0f;
  int filter = -1;  // a texture filter (kFilterLinear); -1: the picture's own
  int click = -1;
  int hover = -1;
  Rect4f hit{};  // an absolute hit rectangle (empty: the frame's box)
};

// ---------------------------------------------------------------- behaviour

// A door: its hot spot, the pictures that show it open under the pointer,
// and where it leads. The kit builds the hot spot and owns its hover (the
// pictures appear, the door's sound plays when they were hidden, the
// direction cursor is posted), its click (leave: the hover event again, the
// go-to event, the scene marked leaving), and hides the pictures in every
// frame in which the hover event was not posted. A door with an exit bit is
// a close-up opener until that bit of the own record is set.
struct cDoorRow {
  int id = -1;
  Rect4f hit{};
  int hover = -1;  // the door's own hover and held event
  int click = -1;  // the door's own click event
  std::array<int, 3> pictures{-1, -1, -1};  // in the door's menu; the first tells whether the door shows
  int closed = -1;       // a picture of the shut door, hidden while the door shows open
  int light = -1;       // a further picture, shown with them while...
  int lightBit = -1;    // ...this bit of the own record is set (-1: always),
  cSceneBit lightOf{};  // ...or, when it names one, this bit of another record
  int sound = -1;
  float volume = 0.75f;
  int cursor = -1;     // the direction cursor
  int gotoEvent = -1;  // where it leads
  int exitBit = -1;    // -1: an exit from the start
  int closeUp = -1;    // opened by a click while the exit bit is clear
  std::span<const Vec2> polygon{};  // a hit polygon (absolute, y up) instead of `hit`: a doorway seen at a slant
};

// The desc with which a scene posts a door's hover itself, to show the door
// open without taking the pointer's look (no direction cursor).
inline constexpr int kDoorShownByScene = 4321;

// How a held-item target reports the use to the interface.
enum class eItemUse : char {
  Use,   // EV_USE_HELD_ITEM: the interface answers with EV_HELD_ITEM_USED
  Used,  // EV_HELD_ITEM_USED at once (the interface records the use directly)
  Keep,  // nothing: the item stays on the pointer, and the scene's handler
         // reports the use when the item is spent (a shovel that digs four times)
};

// A target that accepts an inventory item (or several). The kit builds its
// hot spot (channel CHAN_HELD_ITEM) and answers its click: nothing held
// shows the hint text; another item does nothing (the interface puts it
// back), or shows the hint too; the accepted item plays the sound, clears
// the map lock, sets the bit (and so its rules), disables the target
// unless it stays enabled, and reports the use; then the scene's handler
// of the click runs with the item.
struct cSlotItem {
  int item = -1;
  int bit = -1;  // set when this item is taken (-1: none)
};
struct cSlotRow {
  int id = -1;
  Rect4f hit{};
  int click = -1;
  int hover = 107034;  // EV_CURSOR_GEARS
  int item = -1;
  // Other items the target takes in place of `item`, any one of them (either
  // of two knobs fits either socket).
  std::span<const int> orItems{};
  // Several items the target takes, each with its own bit (two horns for
  // two sockets): the first whose bit is clear among those held is taken.
  // The target is disabled only once every item's bit is set.
  std::span<const cSlotItem> items{};
  // The items' bits fill in order, whichever item comes: the first item in
  // sets the first bit (two halves of one brooch, either first).
  bool bitsInOrder = false;
  const wchar_t* hint = nullptr;  // key of the own text table; null: no text
  // The text in place of `hint` once the accepted item has been found (it is
  // in the bar, only not on the pointer); null: `hint` always.
  const wchar_t* foundHint = nullptr;
  int sound = -1;
  int bit = -1;
  int mapLock = -1;
  eItemUse use = eItemUse::Use;
  bool hintOnWrongItem = false;
  // One other item the target knows and hands back itself, with a text of
  // the own table instead of the interface's refusal (a fan offered to the
  // other fan's mount).
  int returnItem = -1;
  const wchar_t* returnHint = nullptr;
  std::span<const int> returnItems{};  // more such items, with the same text
  bool keepEnabled = false;  // the target takes clicks after a use too
  bool actEmpty = false;     // a click with nothing held reaches the scene's handler (after the hint)
  bool actOnWrongItem = false;  // so does a click with another item held (item -1)
  std::span<const Vec2> polygon{};  // a hit polygon (absolute, y up) instead of `hit`
  int held = -1;                    // posted every frame the target is held down (-1: none)
  // The target is the picture of this id that an earlier row of the menu
  // made, not a hot spot of its own (`hit` and `polygon` are not used).
  bool onPicture = false;
  // A target that changes role once full (at the use and on every
  // Activate): shown, on every input channel, with this hover, and never
  // disabled by the kit; its clicks then reach the scene's handler with no
  // item (a knob put into its socket and turned from then on). -1: it keeps
  // its role.
  int fullHover = -1;
};

// A takeable item: its window (id = item id; a still picture or a
// flip-book), pixel hit, linear filter, hover hand. With the click
// EV_TAKE_ITEM the component hands itself to the interface; with a scene
// event the kit first clears the minigame marker, sets the taken bit (and so
// its rules), closes the close-up, then posts EV_TAKE_ITEM with the
// component and the click's desc, and calls the scene's OnPickedUp. A
// taken item is hidden and disabled again on every Activate.
struct cPickupRow {
  int item = -1;
  const wchar_t* picture = nullptr;
  std::span<const wchar_t* const> frames{};  // a flip-book instead of a picture
  float duration = 0.0f;
  cPlace at{};
  cSize size{};
  unsigned flags = 0;
  int click = 108006;  // EV_TAKE_ITEM
  Rect4f hit{};        // an absolute hit rectangle instead of the picture's pixels (empty: none)
  std::span<const Vec2> polygon{};  // or an absolute hit polygon: an outline the art's pixels do not give
  int takenBit = -1;
  int clearMinigame = -1;
  bool closeCloseUp = false;
  bool pixelHit = true;  // false: the whole picture takes the click, transparent corners too
};

// A journal page lying in the room: its window (hover zoom, click
// EV_TAKE_JOURNAL_PAGE, hit in `hit` when given), its glint, and the shared
// close-up MENU_DOCUMENT_CLOSEUP with the large page, made after the rows.
// The scene's cJournalPage answers the take (the journal entry, the page
// gone for good, the close-up opened) and the read (the text `readKey`).
struct cJournalPageRow {
  int id = CMP_DOCUMENT;
  const wchar_t* picture = nullptr;
  cPlace at{};
  Rect4f hit{};
  unsigned flags = 0;
  int glint = CMP_GLINT_SPOT;  // the sparkle window; -1 none
  Vec2 glintAt{};
  bool glintNow = true;  // else a bit rule or the scene posts it
  float glintAlpha = -1.0f;  // -1: the scene's sparkle look
  float glintScale = -1.0f;  // -1: the scene's sparkle look
  const wchar_t* large = nullptr;  // a full path ("data/journal/scene10a.png")
  int entry = -1;                  // the journal entry the page adds
  const wchar_t* readKey = nullptr;  // shown when the large page is clicked
  int takenBit = -1;                 // of the own record; -1 none
  // A page that flutters: a looping flip-book of these frames over
  // `duration` instead of the still picture.
  std::span<const wchar_t* const> frames{};
  float duration = 0.0f;
};

// ---------------------------------------------------------------- rows of the room's life

// Which clock a per-frame row runs on: the scene's (from 0 at every
// Activate), or one of its own that runs on from visit to visit.
enum class eClock : char { Visit, Run };

// A component a light row drives: its alpha is the row's value times
// `factor`, plus `offset`. Menu -1: the menu the row stands in.
struct cLightTarget {
  int id = -1;
  float factor = 1.0f;
  int menu = -1;
  float offset = 0.0f;
};

// Lamps that flicker (LampFlicker), a new value every frame or at most
// every `every` seconds. With `restUnder`, they keep their last value while
// that close-up is shown.
struct cFlickerRow {
  std::span<const cLightTarget> lights{};
  cLampFlicker lamp{};
  eClock clock = eClock::Visit;
  float every = 0.0f;
  int restUnder = -1;
  // A condition the scene answers (HoldsCondition): while it holds, the
  // lamps keep their last value (a room lit by other means). -1: none.
  int restWhile = -1;
};

// Lights that pulse slowly: low + (sin(rate t + phase) + 1) / 2 * range,
// kept within min .. max; resting under the close-up `restUnder` as a
// flicker row does.
struct cPulseRow {
  std::span<const cLightTarget> lights{};
  float rate = 1.0f;
  float phase = 0.0f;
  float low = 0.0f;
  float range = 1.0f;
  float min = -1.0e9f;
  float max = 1.0e9f;
  eClock clock = eClock::Visit;
  int restUnder = -1;
};

// A component that swings about a pivot from `from` to `to` radians and
// back for the whole visit (a tween started by every Activate), or turns on
// and on with a steady ease and a far `to`.
struct cSwingRow {
  int id = -1;
  Vec2 pivot{};
  float from = 0.0f;
  float to = 0.0f;
  int ease = kEaseWobbleSlow;  // to and fro
  float seconds = 100000.0f;
  int menu = -1;
  float interval = 0.0f;  // seconds between two new angles; 0: every frame
  bool aboutCentre = false;  // about its own centre instead of `pivot` (wings that turn for good)
};

// A wrapping texture that drifts by `by` (texture units over `seconds`)
// for the whole visit (fog, clouds).
struct cScrollRow {
  int id = -1;
  Vec2 by{};
  float seconds = 100000.0f;
  int ease = -1;  // -1: steady
  int menu = -1;
};

// One axis of a mesh wave. For the vertex of row i and column j of a grid
// of n cells (the last row and column stay where they are):
//   rest + ((sin(rate t + perRow i + perColumn j + phase) + lift) amplitude + bias) w
//   w = (i / n)^rowPower * (j / n)^columnPower   ((n - i) / n with fromLastRow,
//                                                (n - j) / n with fromLastColumn)
// A sine without perColumn is worked out once per row.
struct cWave {
  float amplitude = 0.0f;  // 0 and bias 0: the axis keeps its rest value
  float rate = 0.0f;
  float perRow = 0.0f;
  float perColumn = 0.0f;
  float phase = 0.0f;
  float lift = 0.0f;
  float bias = 0.0f;
  float rowPower = 1.0f;
  float columnPower = 0.0f;
  bool fromLastColumn = false;
  bool fromLastRow = false;  // the row weight counts from the last row: ((n - i) / n)^rowPower
};

// A mesh row's mesh (id) waved every frame from its rest vertices, taken
// after Load: its own, or those of mesh `restOf` of the same grid when
// several meshes share one rest grid.
struct cMeshWaveRow {
  int id = -1;
  cWave x{};
  cWave y{};
  cWave z{};
  int restOf = -1;
  eClock clock = eClock::Visit;
  int menu = -1;
};

using cBuildRow =
    std::variant<cMenuRow, cInMenuRow, cPictureRow, cHotspotRow, cFlipbookRow, cEmitterRow, cSparkleRow, cFrameRow,
                 cDoorRow, cSlotRow, cPickupRow, cGridFlipbookRow, cMeshRow, cButtonRow, cJournalPageRow, cFlickerRow,
                 cPulseRow, cSwingRow, cScrollRow, cMeshWaveRow, cHOObjectRow, cStripRow>;

// One table of several, in order: a run of rows that a constexpr function
// makes (a strip for every frame of an atlas, a run of `Rows`) between rows
// written out; a part is a table or a single row.
template <class T>
inline constexpr size_t kRowCount = std::is_array_v<T> ? std::extent_v<T> : 1;
template <size_t N>
inline constexpr size_t kRowCount<std::array<cBuildRow, N>> = N;
template <class... T>
constexpr auto JoinRows(const T&... parts) {
  std::array<cBuildRow, (kRowCount<T> + ...)> out{};
  size_t k = 0;
  ((void)[&] {
    if constexpr (std::is_constructible_v<cBuildRow, const T&>)
      out[k++] = cBuildRow(parts);
    else
      for (const cBuildRow& row : parts) out[k++] = row;
  }(), ...);
  return out;
}

// ---------------------------------------------------------------- runs of rows

// A picture name with one number in it ("roll%d.png", or "wheel_%02d.png"
// for "wheel_01.png"): the pictures of a run that differ only by that number.
template <size_t N>
struct cNamePattern {
  wchar_t text[N]{};
  constexpr cNamePattern(const wchar_t (&pattern)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = pattern[i];
  }
};

// The names a pattern gives to the numbers first .. first + count - 1, kept
// for the whole program so that rows can point at them.
template <cNamePattern Pattern, int First, size_t Count>
struct cNumberedNames {
  static constexpr size_t kLength = sizeof(Pattern.text) / sizeof(wchar_t) + 12;  // room for any int
  static constexpr std::array<std::array<wchar_t, kLength>, Count> kNames = [] {
    std::array<std::array<wchar_t, kLength>, Count> names{};
    for (size_t k = 0; k < Count; ++k) {
      const wchar_t* p = Pattern.text;
      wchar_t* out = names[k].data();
      while (*p != 0) {
        if (*p != L'%') {
          *out++ = *p++;
          continue;
        }
        ++p;
        int width = 0;  // "%02d": at least two digits, zeros in front
        while (*p >= L'0' && *p <= L'9') width = width * 10 + int(*p++ - L'0');
        ++p;  // the 'd'
        const int number = First + int(k);
        wchar_t digits[12]{};
        int count = 0;
        for (unsigned rest = unsigned(number < 0 ? -number : number); count == 0 || rest > 0; rest /= 10)
          digits[count++] = wchar_t(L'0' + rest % 10);
        if (number < 0) *out++ = L'-';
        for (int pad = count; pad < width; ++pad) *out++ = L'0';
        while (count > 0) *out++ = digits[--count];
      }
    }
    return names;
  }();
};

// A run of rows like `model`, one at each of `places` in order: the k-th
// takes the id model.id + k and its place from the table. Rows whose
// pictures differ only by a number in the name give the name's pattern:
//
//   Rows<L"roll%d.png">(cPictureRow{.id = CMP_ROLL_0, .flags = kWrap}, kRollPlaces)
//
// makes CMP_ROLL_0 showing "roll0.png" at kRollPlaces[0], CMP_ROLL_0 + 1
// showing "roll1.png" at kRollPlaces[1], and so on; `First` is the number
// of the first picture when it is not 0. (Each row is stored as a whole
// variant: clang builds no other assignment at compile time.)
template <class Row, size_t N>
constexpr std::array<cBuildRow, N> Rows(const Row& model, const cPlace (&places)[N]) {
  std::array<cBuildRow, N> out{};
  for (size_t k = 0; k < N; ++k) {
    Row row = model;
    row.id = model.id + int(k);
    row.at = places[k];
    out[k] = cBuildRow(row);
  }
  return out;
}
template <cNamePattern Pattern, int First = 0, class Row, size_t N>
constexpr std::array<cBuildRow, N> Rows(const Row& model, const cPlace (&places)[N]) {
  std::array<cBuildRow, N> out = Rows(model, places);
  for (size_t k = 0; k < N; ++k) {
    Row row = std::get<Row>(out[k]);
    row.picture = cNumberedNames<Pattern, First, N>::kNames[k].data();
    out[k] = cBuildRow(row);
  }
  return out;
}
// `Count` rows like `model`, all at its place (the frames of an animation
// laid over one another): ids model.id + k, pictures numbered from `First`.
template <cNamePattern Pattern, int First, size_t Count, class Row>
constexpr std::array<cBuildRow, Count> Stacked(const Row& model) {
  std::array<cBuildRow, Count> out{};
  for (size_t k = 0; k < Count; ++k) {
    Row row = model;
    row.id = model.id + int(k);
    row.picture = cNumberedNames<Pattern, First, Count>::kNames[k].data();
    out[k] = cBuildRow(row);
  }
  return out;
}

// ---------------------------------------------------------------- bit rules

// A bit of a record: set or clear. Record -1 is the scene's own.
struct cBitTest {
  int bit = -1;
  bool set = true;
  int record = -1;
};
// A cBitTest's record for a condition the scene answers itself
// (cSceneCartridge::HoldsCondition, with `bit` naming the condition): the
// game a hidden-object scene plays, an object still on its list.
inline constexpr int kOwnCondition = 1 << 20;
constexpr cBitTest IsSet(int ownBit) { return {ownBit, true, -1}; }
constexpr cBitTest IsClear(int ownBit) { return {ownBit, false, -1}; }
constexpr cBitTest IsSet(cSceneBit other) { return {other.bit, true, other.record}; }
constexpr cBitTest IsClear(cSceneBit other) { return {other.bit, false, other.record}; }
// A condition the scene answers itself (HoldsCondition), true or false.
constexpr cBitTest Condition(int id, bool holds = true) { return {id, holds, kOwnCondition}; }

enum class eEffect : char { Show, Hide, Enable, Disable, Sparkle, Step, Post };
// Always: on every Activate and at the moment the rule comes true.
// OnRestore: on Activate only (the action plays it as an animation).
enum class eApply : char { Always, OnRestore };

struct cEffect {
  eEffect kind = eEffect::Show;
  int menu = -1;
  int id = -1;  // component; sparkle window; step number or event (menu unused)
  eApply apply = eApply::Always;
  constexpr cEffect OnRestore() const { return {kind, menu, id, eApply::OnRestore}; }
};
constexpr cEffect Show(int menu, int id) { return {eEffect::Show, menu, id}; }
constexpr cEffect Hide(int menu, int id) { return {eEffect::Hide, menu, id}; }
constexpr cEffect Enable(int menu, int id) { return {eEffect::Enable, menu, id}; }
constexpr cEffect Disable(int menu, int id) { return {eEffect::Disable, menu, id}; }
constexpr cEffect SparkleOf(int menu, int window) { return {eEffect::Sparkle, menu, window}; }
// A step of the scene's own (cSceneCartridge::RuleStep), for what a table
// cannot say (a picture moved to its end place).
constexpr cEffect SceneStep(int step) { return {eEffect::Step, -1, step}; }
// One of the scene's events posted (an intro or a puzzle's set-up that its
// handler runs on the next queue pass).
constexpr cEffect Posts(int event) { return {eEffect::Post, -1, event}; }

// While `when` (and `also`, when given) hold, the effects stand: applied on
// every Activate, and at the moment the scene sets one of the rule's bits
// through the kit and the rule becomes true. Rules apply in table order.
struct cBitRule {
  cBitTest when{};
  cBitTest also{};
  std::span<const cEffect> effects{};
};

// ---------------------------------------------------------------- timed sequences

// A step of a sequence: `event` is posted `delay` seconds after the
// previous step's handler ran (the first: after Start), with `desc`. A
// delay of kByTween leaves the posting to the previous handler (the end
// event of a tween it starts); the sequence waits for it.
constexpr float kByTween = -1.0f;
struct cStep {
  int event = -1;
  float delay = 0.0f;
  int desc = -1;
};

// A chain of the scene's own events. While it runs, input is locked when
// asked (the kit unlocks after the last step's handler); Unload cancels its
// steps and side events whether it runs or not.
struct cSequenceRow {
  std::span<const cStep> steps{};
  bool lockInput = true;
  // The lock also dims the pointer (an intro); false: a block alone, the
  // pointer stays as it is.
  bool dimPointer = true;
  std::span<const int> sideEvents{};  // other events its handlers post or start (bursts, tween ends)
};

// An ambient event of the scene that comes round again and again while the
// scene is shown (a far noise, a lamp that dips, a drop that falls): the kit
// posts `event` with `desc` `first` seconds after Activate (`onActivate`) or
// after StartRepeat, and again `every` seconds after the handler that ends a
// round ran: `event`'s own, or that of `roundEnd` when the round is a chain
// of steps, with the same desc. A span of two different
// bounds is drawn at random, in that order; equal bounds are a fixed time
// and draw nothing. Unload stops it.
struct cRepeatRow {
  struct cSpan {
    float from = 0.0f;
    float to = 0.0f;
  };
  int event = -1;
  int desc = -1;
  cSpan first{};
  cSpan every{};
  int roundEnd = -1;  // -1: `event` itself
  bool onActivate = true;
};

// ---------------------------------------------------------------- radio lines and hints

// A radio line played once per profile: on `event`, while `needBit` (and
// `alsoBit`) of the own record is set (or always) and `playedBit` is clear, the kit sets
// `playedBit` and posts EV_PLAY_RADIO_LINE {line, the radio light, its
// menu, journal}; a remark may follow after a delay. Activate posts the
// check itself when `onActivate` is 0 (next queue pass) or more (seconds).
// Some rooms turn the music down to a tenth for the line and queue the
// player's answer, which is dropped when the line ends first.
struct cRadioRow {
  int event = -1;
  int line = -1;
  int playedBit = -1;
  int needBit = -1;
  cSceneBit needOf{};  // a bit of another record the line also waits for
  int alsoBit = -1;  // a second bit the line waits for
  float onActivate = -1.0f;
  int remark = -1;  // one remark sound after remarkDelay, whatever the line does
  float remarkDelay = 0.0f;
  int journal = -1;
  bool lowerMusic = false;  // back to full when the line ends
  std::array<int, 3> lineRemark{-1, -1, -1};  // remarks after lineRemarkDelay, while the line still plays
  float lineRemarkDelay = 0.0f;
  // The check waits for the victim view: the scene's cVictimView posts it
  // this many seconds after Activate while the view is shown this visit,
  // at once otherwise. -1: the view does not hold it back.
  float victimWait = -1.0f;
  // With a victimWait: while the view is shown this visit the check is not
  // posted at all (the line waits for a later visit or the scene's own post).
  bool skipWhileVictimShown = false;
  // The light the request names when it is not the values' radio light (a
  // speech light that the interface lights during the line, in a room with
  // no radio light of formula A): its component and menu; -1 the values'.
  int light = -1;
  int lightMenu = -1;
};

// The menu of a hint rule that answers whatever menu is on top (a step
// the hint points at from anywhere in the scene).
inline constexpr int kAnyMenu = -2;

// A hint rule as data: it holds while every named condition holds (-1:
// not tested). Without a close-up it answers at `spot` while `menu` has
// the input (any menu: kAnyMenu); with one it stands for the two rules of
// a step inside a close-up: free at `spot` (the opener) while `menu` has
// the input, then charged at `inside` while the close-up has it.
struct cHintRow {
  int notFound = -1;
  int found = -1;
  int used = -1;
  int notUsed = -1;
  int bitSet = -1;
  int bitClear = -1;
  int menu = -1;
  Vec2 spot{};
  bool free = false;
  int closeUp = -1;
  Vec2 inside{};
};

// A close-up puzzle. OpenPuzzle opens its close-up and, while `solvedBit`
// is clear, puts the interface in puzzle mode (help text `helpKey` of the
// own table at `helpAt`, the skip record, the map's puzzle marker);
// EV_SKIP_PUZZLE solves it (posts `skipEvent`, whose handler solves it as
// the player's last move does, or calls the scene's SolvePuzzle) only while the
// close-up is shown and the puzzle unsolved: in every scene a skip that
// comes after the solve (a button the interface still shows) is dropped, so
// no puzzle's end runs twice;
// PuzzleSolved sets the bit, posts EV_PUZZLE_SOLVED and clears the marker;
// every EV_CLOSE_CLOSEUP brings the hint button back (EV_HINT_MODE).
struct cPuzzleRow {
  int menu = -1;
  const wchar_t* helpKey = L"help";
  Vec2 helpAt{};
  int solvedBit = -1;
  int skipRecord = -1;  // -1: the scene's number
  int mapPuzzle = -1;   // entry of the own record's puzzle markers; -1 none
  int skipEvent = -1;  // -1: the scene's SolvePuzzle
};

// A click that opens a close-up (a puzzle's own opener is cPuzzleRow's):
// on `event` the kit opens `menu` and, unless every one of `doneBits` of the
// own record is set (none named: never done), marks the own record's
// `minigame` on the map; then the scene's handler of the event runs, if it
// has one.
struct cCloseUpRow {
  int event = -1;
  int menu = -1;
  int minigame = -1;  // -1: no marker
  std::array<int, 2> doneBits{-1, -1};
};

// A run of the scene's own ids (events and close-up menus), first to last.
struct cIdRange {
  int first = -1;
  int last = -1;
};
