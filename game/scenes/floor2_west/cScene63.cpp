#include "game/scenes/floor2_west/cScene63.h"

#include "engine/core/Ease.h"
#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

enum : int {
  EV_GOTO_SCENE_22 = 110104,
  EV_BACK_ZONE_CLICKED = 107035,

  // The scene's own events: the block 120106 to 120127, with 109127 and 109128.
  EV_SCENE_63_BRUSH_PICKED = 120106,
  EV_SCENE_63_TOOTH_PRESSED = 120107,
  EV_SCENE_63_BRUSH_AT_TOOTH = 120108,
  EV_SCENE_63_BRUSHING = 120109,
  EV_SCENE_63_BRUSH_DONE = 120110,
  EV_SCENE_63_BRUSH_DROPPED = 120111,
  EV_SCENE_63_BRUSH_BACK = 120112,
  EV_SCENE_63_DOOR_CLICKED = 120113,
  EV_SCENE_63_DOOR_OPENED = 120114,
  EV_SCENE_63_BUBBLE_CLICKED = 120115,
  EV_SCENE_63_BUBBLE_STRETCH = 120116,
  EV_SCENE_63_BUBBLE_SHRINK = 120117,
  EV_SCENE_63_BUBBLE_FLOAT = 120119,
  EV_SCENE_63_BATTERIES_PICKED = 120120,
  EV_SCENE_63_RAZOR_CLICKED = 120121,
  EV_SCENE_63_BATTERIES_DROPPED = 120122,
  EV_SCENE_63_RAZOR_SHAKE_LEFT = 120123,
  EV_SCENE_63_RAZOR_SHAKE_RIGHT = 120124,
  EV_SCENE_63_BATTERIES_BACK = 120125,
  EV_SCENE_63_ORIGAMI_CLICKED = 120127,
  EV_SCENE_63_PIPETTE_CLICKED = 109127,
  EV_SCENE_63_SCISSORS_CLICKED = 109128,

  SND_DOOR = 270,
  SND_BRUSH = 271,
  SND_TOOTH = 272,
  SND_BUBBLE = 273,
  SND_BATTERIES = 274,
  SND_RAZOR = 275,
  SND_BUZZ = 276,
  SND_ORIGAMI = 277,
  SND_AMBIENCE_22_BATHROOM = 105021,

  // Objects (groups 1 and 2 are the two rounds) and the components of the steps.
  SECOND = 1,
  FIRST = 2,
  OBJ_AMPOULE = 10,
  OBJ_HAT = 12,
  CMP_BATTERIES = 13,
  OBJ_BUBBLE = 14,
  OBJ_ORIGAMI = 25,
  CMP_ORIGAMI_STEP = 26,  // 26 to 29
  CMP_RAZOR_LOADED = 35,
  OBJ_RAZOR = 36,
  CMP_RAZOR_COVER = 37,
  OBJ_CLEAN_TOOTH = 42,
  CMP_DIRTY_TOOTH = 43,
  CMP_BRUSH = 44,
  CMP_BRUSH_HELD = 54,
  CMP_DOOR = 99,
  CMP_BATTERIES_HELD = 1399,
  OBJ_SUCKER = 4630,
  OBJ_TOILET_MAN = 4631,

  HOST = 22,
  MAP_QUERY_LINE = 1,
  CURSOR_HIDDEN = 0,
  CURSOR_SHOWN = 100,
};

constexpr int kRoom = cScene63::MENU_SCENE_63;
// Below this the carried tool is let go.
constexpr float kLetGoBelow = -0.3285f;
// Around the targets of the tools (left, top, right, bottom): a press
// inside keeps the tool, since the press or click there uses it.
constexpr Rect4f kToothArea{-0.1992f, 0.0444f, -0.0654f, -0.0368f};
constexpr Rect4f kRazorArea{0.5841f, 0.3841f, 0.6909f, 0.1947f};
constexpr Vec2 kRazorPivot{0.6037f, 0.1962f};
constexpr Vec2 kBubbleCentre{0.5871f, 0.0143f};

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {{SND_DOOR},  {SND_BRUSH}, {SND_TOOTH}, {SND_BUBBLE},
                                   {SND_BATTERIES}, {SND_RAZOR}, {SND_BUZZ}, {SND_ORIGAMI}};

#define PAIR(name) {L"" #name "c.png"}, {L"" #name "u.png"}
constexpr cScenePicture kPictures[] = {
    {L"bg0.png"}, {L"bg1.png"}, PAIR(ampoule), {L"bandaje.png"}, PAIR(bathroomHat), PAIR(battare),
    {L"buble.png"}, PAIR(candle), {L"chalc.png"}, PAIR(clothePin), {L"cottonBuds.png"}, PAIR(cotton),
    PAIR(glasses), PAIR(glove), PAIR(hairbtush), PAIR(hairHoop), PAIR(nailFile), {L"origami0.png"},
    {L"origami1.png"}, {L"origami2.png"}, {L"origami3.png"}, {L"origami4.png"}, PAIR(parfume), PAIR(pencil),
    {L"pinu.png"}, {L"pinc.png"}, PAIR(pipette), {L"prisoska.png"}, {L"razor.png"}, {L"battar_razor.png"},
    {L"razorCover1.png"}, PAIR(ruler), PAIR(scissors), PAIR(scrunchy), PAIR(shavingBrush), PAIR(shower),
    {L"toothCleen.png"}, {L"toothDirty.png"}, PAIR(toothPaste), PAIR(toothBrush), PAIR(toletMan), PAIR(tweezers),
    {L"termometer.png"}, {L"TEMP.png"}, {L"door_animation.png"}, {L"prisoska_reward.png"},
    {L"toletManu_reward.png"},
};
#undef PAIR

// ---------------------------------------------------------------- the components

enum class eHit : char { Pixel, Box, Rect, Quad };

// A component of the cabinet, in the order they are made (the first drawn
// lowest). With a list key it is an object of the round `group`.
struct cPart {
  int id;
  int group;
  const wchar_t* picture;
  Vec2 centre;
  eHit hit = eHit::Pixel;
  const wchar_t* key = nullptr;      // list text; null: not an object
  const wchar_t* found = nullptr;    // silhouette; null: its own picture
  int click = EV_HO_OBJECT_CLICKED;  // -1: none
  int hover = -1;
  unsigned flags = 0;  // kHidden, kDisabled, kLinear
  bool highlight = false;
  bool hasHintPoint = false;
  Vec2 hintPoint{};
  Rect4f rect{};
};

constexpr Vec2 kOrigamiQuad[] = {{0.4638f, -0.3405f}, {0.4007f, -0.3947f}, {0.4924f, -0.4323f}, {0.5676f, -0.3781f}};
constexpr Vec2 kScissorsQuad[] = {{0.5119f, -0.2518f}, {0.4879f, -0.3345f}, {0.5886f, -0.3661f}, {0.6022f, -0.2684f}};
constexpr Vec2 kOrigamiCentre{0.4804f, -0.3917f};

constexpr cPart Object(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key, Vec2 centre,
                       eHit hit = eHit::Pixel) {
  return {.id = id, .group = group, .picture = picture, .centre = centre, .hit = hit, .key = key, .found = found};
}
constexpr cPart Plain(int id, const wchar_t* picture, Vec2 centre, unsigned flags = 0) {
  return {.id = id, .group = 0, .picture = picture, .centre = centre, .hit = eHit::Box, .click = -1, .flags = flags};
}

constexpr cPart kParts[] = {
    Object(11, FIRST, L"bandaje.png", nullptr, L"bandaje", {-0.4458f, 0.3315f}),
    Object(OBJ_HAT, SECOND, L"bathroomHatc.png", L"bathroomHatu.png", L"bathroomHat", {0.3751f, -0.0053f}),
    Object(18, SECOND, L"cottonBuds.png", nullptr, L"cottonBuds", {0.4533f, -0.1556f}, eHit::Box),
    {.id = CMP_BATTERIES, .group = 0, .picture = L"battarec.png", .centre = {0.4668f, -0.1872f},
     .click = EV_SCENE_63_BATTERIES_PICKED, .hover = EV_CURSOR_HAND},
    {.id = 33, .group = FIRST, .picture = L"pipettec.png", .centre = {0.6367f, -0.0188f}, .key = L"pipette",
     .found = L"pipetteu.png", .click = EV_SCENE_63_PIPETTE_CLICKED},
    {.id = OBJ_BUBBLE, .group = SECOND, .picture = L"buble.png", .centre = kBubbleCentre, .key = L"buble",
     .click = EV_SCENE_63_BUBBLE_CLICKED, .hover = EV_CURSOR_HAND, .flags = kLinear, .highlight = true},
    {.id = 15, .group = SECOND, .picture = L"candlec.png", .centre = {0.4443f, -0.3255f}, .hit = eHit::Rect,
     .key = L"candle", .found = L"candleu.png", .rect = {0.3345f, -0.2323f, 0.3947f, -0.4157f}},
    Object(16, FIRST, L"chalc.png", nullptr, L"chalc", {0.1511f, -0.3060f}),
    Object(17, FIRST, L"clothePinc.png", L"clothePinu.png", L"clothePin", {0.0849f, 0.0714f}),
    Object(19, FIRST, L"cottonc.png", L"cottonu.png", L"cotton", {-0.1767f, -0.2428f}),
    Object(20, SECOND, L"glassesc.png", L"glassesu.png", L"glasses", {0.5119f, 0.2248f}),
    Object(21, FIRST, L"glovec.png", L"gloveu.png", L"glove", {-0.0594f, 0.1737f}),
    Object(22, SECOND, L"hairbtushc.png", L"hairbtushu.png", L"hairbtush", {0.6007f, 0.3541f}),
    Object(23, FIRST, L"hairHoopc.png", L"hairHoopu.png", L"hairHoop", {-0.5195f, 0.4774f}),
    Object(24, SECOND, L"nailFilec.png", L"nailFileu.png", L"nailFile", {0.2112f, 0.3526f}),
    {.id = OBJ_ORIGAMI, .group = FIRST, .picture = L"origami4.png", .centre = kOrigamiCentre, .hit = eHit::Quad,
     .key = L"origami", .click = EV_SCENE_63_ORIGAMI_CLICKED, .hover = EV_CURSOR_HAND, .flags = kHidden,
     .highlight = true},
    Plain(CMP_ORIGAMI_STEP, L"origami0.png", kOrigamiCentre),
    Plain(27, L"origami1.png", kOrigamiCentre, kHidden),
    Plain(28, L"origami2.png", kOrigamiCentre, kHidden),
    Plain(29, L"origami3.png", kOrigamiCentre, kHidden),
    Object(30, SECOND, L"parfumec.png", L"parfumeu.png", L"parfume", {-0.0699f, -0.2143f}),
    {.id = 31, .group = FIRST, .picture = L"pencilc.png", .centre = {0.2849f, 0.2127f}, .key = L"pencil",
     .found = L"pencilu.png", .hasHintPoint = true, .hintPoint = {0.2067f, 0.2248f}},
    Object(32, SECOND, L"pinc.png", L"pinu.png", L"pin", {0.2879f, 0.3150f}, eHit::Box),
    Object(OBJ_SUCKER, FIRST, L"prisoska.png", nullptr, L"sucker", {-0.5165f, -0.0038f}),
    {.id = OBJ_RAZOR, .group = FIRST, .picture = L"razor.png", .centre = {0.6593f, 0.2819f}, .key = L"razor",
     .click = EV_SCENE_63_RAZOR_CLICKED, .flags = kLinear, .highlight = true, .hasHintPoint = true,
     .hintPoint = {0.4653f, -0.1526f}},
    Plain(CMP_RAZOR_COVER, L"razorCover1.png", {0.6037f, 0.3000f}),
    {.id = CMP_RAZOR_LOADED, .group = SECOND, .picture = L"battar_razor.png", .centre = {0.6142f, 0.2939f},
     .hit = eHit::Box, .click = -1, .flags = kHidden},
    Object(38, SECOND, L"rulerc.png", L"ruleru.png", L"ruler", {0.2037f, -0.0849f}),
    {.id = 39, .group = FIRST, .picture = L"scissorsc.png", .centre = {0.5480f, -0.3060f}, .hit = eHit::Quad,
     .key = L"scissors", .found = L"scissorsu.png", .click = EV_SCENE_63_SCISSORS_CLICKED},
    Object(40, SECOND, L"scrunchyc.png", L"scrunchyu.png", L"scrunchy", {0.1135f, 0.0459f}),
    Object(41, FIRST, L"shavingBrushc.png", L"shavingBrushu.png", L"shavingBrush", {0.1962f, 0.2714f}),
    {.id = OBJ_CLEAN_TOOTH, .group = SECOND, .picture = L"toothCleen.png", .centre = {-0.1210f, -0.0023f},
     .key = L"toothCleen", .flags = kDisabled, .highlight = true, .hasHintPoint = true,
     .hintPoint = {0.0489f, 0.0985f}},
    Plain(CMP_DIRTY_TOOTH, L"toothDirty.png", {-0.1210f, -0.0023f}),
    {.id = CMP_BRUSH, .group = 0, .picture = L"toothBrushc.png", .centre = {0.0489f, 0.0579f},
     .click = EV_SCENE_63_BRUSH_PICKED, .hover = EV_CURSOR_HAND},
    Object(45, SECOND, L"toothPastec.png", L"toothPasteu.png", L"toothPaste", {-0.0308f, -0.2864f}),
    Object(46, FIRST, L"tweezersc.png", L"tweezersu.png", L"tweezers", {0.3721f, 0.3420f}),
    Object(OBJ_TOILET_MAN, SECOND, L"toletManc.png", L"toletManu.png", L"toletMan", {0.0940f, 0.3766f}),
    Object(48, FIRST, L"showerc.png", L"showeru.png", L"shower", {0.0308f, 0.3676f}),
    Object(49, SECOND, L"termometer.png", nullptr, L"termometer", {0.2759f, 0.0023f}),
    Object(OBJ_AMPOULE, SECOND, L"ampoulec.png", L"ampouleu.png", L"ampoule", {0.6082f, 0.1872f}),
};
// After the cabinet door (99), which is a grid strip of its own.
constexpr cPart kHeldTools[] = {
    Plain(CMP_BRUSH_HELD, L"toothBrushu.png", {0.0489f, 0.0579f}, kHidden | kLinear),
    Plain(CMP_BATTERIES_HELD, L"battareu.png", {0.4668f, -0.1872f}, kHidden),
};

// The cabinet door, six frames of its strip over 0.7 s, shut at first.
constexpr cBuildRow kDoorRows[] = {
    cInMenuRow{kRoom},
    cGridFlipbookRow{.id = CMP_DOOR, .picture = L"door_animation.png", .count = 6, .cellWidth = 512,
                     .cellHeight = 1024, .duration = 0.7f, .at = CentreAt(0.3841f, 0.0023f),
                     .click = EV_SCENE_63_DOOR_CLICKED, .hover = EV_CURSOR_HAND},
};

// Behind the cabinet door: disabled while it is shut.
constexpr int kBehindDoor[] = {12, 13, 15, 20, 22, 25, 33, 35, 46, 18, 10, 14};

constexpr cIdRange kOwnIds[] = {{120106, 120127}, {109127, 109128}};

constexpr cSceneValues kValues{
    .scene = 63,
    .location = HOST,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_22,
    .hiddenObjectBack = true,
    .ambience = SND_AMBIENCE_22_BATHROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene63/",
    .sourceName = "cScene63",
    .mapQueryLine = MAP_QUERY_LINE,
    .sounds = kSounds,
    .pictures = kPictures,
    .ownIds = kOwnIds,
};

cSoundEngine& Sound() { return cSoundEngine::GetInstance(); }

void SetCursorOpacity(int percent) { Post(EV_SET_CURSOR_OPACITY).Desc(percent).NextPass(); }

Vec2 CentreOf(iGUIComponent* c) {
  Vec2 centre;
  c->GetCenter(&centre);
  return centre;
}

Vec2 Pointer() {
  Vec2 p;
  GetMouseWorldPos(&p);
  return p;
}

bool Inside(const Rect4f& r, Vec2 p) { return p.x > r.left && p.x < r.right && p.y < r.top && p.y > r.bottom; }

}  // namespace

cScene63::cScene63() : cHOGameCartridge(kValues, HOST) {}

// ---------------------------------------------------------------- Load

void cScene63::BuildMenus() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui) return;
  CreateSceneMenu(kRoom);
  AddBackground(kRoom, 0, L"bg0.png");
  AddBackground(kRoom, 1, L"bg1.png", 512);
  auto make = [&](const cPart& p) {
    cTexture* texture = Tex(p.picture);
    cWindow* w = gui->AddWindow(kRoom);
    if (!w) return;
    w->Create(p.group, p.id, texture, Vec2(0.0f, 0.0f), GetTextureWorldSize(texture));
    w->SetCenter(p.centre);
    if (p.click >= 0) w->SetClickEvent(p.click);
    if (p.hover >= 0) w->SetHoverEvent(p.hover);
    switch (p.hit) {
      case eHit::Pixel:
        w->SetPixelHitTest(true, 0.0f);
        break;
      case eHit::Rect:
        w->SetClipRect(p.rect, false);
        break;
      case eHit::Quad: {
        const Vec2* q = p.id == OBJ_ORIGAMI ? kOrigamiQuad : kScissorsQuad;
        w->SetHitQuad(q[0], q[1], q[2], q[3], true);
        break;
      }
      case eHit::Box:
        break;
    }
    if (p.flags & kLinear) w->SetTextureFilter(kFilterLinear);
    if (p.key) {
      hoManager.AddObject(w, Text(p.key), nullptr, Tex(p.found ? p.found : p.picture));
      if (cHiddenObject* object = hoManager.FindObject(p.id)) {
        if (p.highlight) object->SetHighlightColour();
        if (p.hasHintPoint) object->SetHintPoint(p.hintPoint);
      }
    }
    if (p.flags & kHidden) w->SetVisible(false);
    if (p.flags & kDisabled) w->SetEnabled(false);
  };
  for (const cPart& p : kParts) make(p);
  // The dirty tooth takes the press that ends the brushing.
  Component(kRoom, CMP_DIRTY_TOOTH)->SetPressEvent(EV_SCENE_63_TOOTH_PRESSED);
  Build(kDoorRows);
  Component(kRoom, CMP_DOOR)
      ->SetHitQuad(Vec2(0.4037f, 0.4503f), Vec2(0.3120f, -0.4157f), Vec2(0.6833f, -0.3105f), Vec2(0.7675f, 0.4894f),
                   true);
  for (const cPart& p : kHeldTools) make(p);
}

// ---------------------------------------------------------------- Activate

void cScene63::ActivateScene() {
  auto c = [this](int id) { return Component(kRoom, id); };
  if (Bit(BIT_DOOR_OPEN)) {
    cAnimatedWindowUV2* door = GridFlipbook(kRoom, CMP_DOOR);
    door->SetDuration(0.0f);  // stands on its last frame
    door->Restart();
    door->SetEnabled(false);
  } else {
    for (int id : kBehindDoor) c(id)->SetEnabled(false);
  }
  origamiStep = 0;
  hoManager.LoadFromSceneState(Record());
  firstRound = Record()->rewardid != SECOND_ROUND_REWARD;
  if (hoManager.GetActiveCount() == 0) {
    DrawRound();
  } else {
    // A round in progress: what was found stays away.
    for (int n = 0; n < hoManager.GetFoundCount(); ++n)
      if (cHiddenObject* found = hoManager.GetFoundObject(n))
        if (iGUIComponent* component = found->GetComponent()) component->SetVisible(false)->SetEnabled(false);
  }
  Post(EV_HO_LIST_REQUEST).Desc(0);
  // The other round's steps stay out of reach.
  if (firstRound) {
    for (int id : {int(CMP_BRUSH), int(OBJ_BUBBLE)}) c(id)->SetEnabled(false);
  } else {
    for (int id : {int(CMP_BATTERIES), int(OBJ_ORIGAMI), int(OBJ_RAZOR)}) c(id)->SetEnabled(false);
  }
  RestoreSteps();
  brushHeld = 0;
  batteriesHeld = 0;
}

void cScene63::DrawRound() {
  if (firstRound) {
    for (int id : {int(CMP_BRUSH), int(OBJ_BUBBLE)}) Component(kRoom, id)->SetEnabled(false);
    hoManager.SelectActiveItems(12, FIRST, OBJ_RAZOR, OBJ_ORIGAMI, OBJ_SUCKER, true);
  } else {
    for (int id : {int(CMP_BATTERIES), int(OBJ_ORIGAMI)}) Component(kRoom, id)->SetEnabled(false);
    hoManager.SelectActiveItems(12, SECOND, OBJ_CLEAN_TOOTH, OBJ_BUBBLE, OBJ_TOILET_MAN, true);
  }
}

void cScene63::RestoreSteps() {
  auto c = [this](int id) { return Component(kRoom, id); };
  if (Bit(BIT_TOOTH_BRUSHED)) SetHint(OBJ_CLEAN_TOOTH, Vec2(-0.1406f, 0.0038f));
  if (Bit(BIT_RAZOR_LOADED) && !Bit(BIT_RAZOR_FOUND)) {
    StartBuzz();
    batteriesHeld = 0;
    c(CMP_BATTERIES_HELD)->SetEnabled(false)->SetVisible(false);
    c(CMP_BATTERIES)->SetEnabled(false)->SetVisible(false);
    c(CMP_RAZOR_LOADED)->SetVisible(true);
    c(CMP_RAZOR_COVER)->SetVisible(true);
    Post(EV_SCENE_63_RAZOR_SHAKE_LEFT);
    c(OBJ_RAZOR)->SetClickEvent(EV_HO_OBJECT_CLICKED);
    SetHint(OBJ_RAZOR, Vec2(0.6202f, 0.2924f));
  }
  if (Bit(BIT_RAZOR_FOUND)) {
    c(CMP_RAZOR_COVER)->SetVisible(false);
    c(CMP_BATTERIES)->SetVisible(false)->SetEnabled(false);
  }
  if (Bit(BIT_BUBBLE_RELEASED) && !firstRound) {
    c(OBJ_BUBBLE)->SetClickEvent(EV_HO_OBJECT_CLICKED);
    Post(EV_SCENE_63_BUBBLE_FLOAT);
  }
  if (Bit(BIT_ORIGAMI_FOLDED)) {
    c(CMP_ORIGAMI_STEP)->SetVisible(false);
    iGUIComponent* origami = c(OBJ_ORIGAMI);
    if (hoManager.IsActive(OBJ_ORIGAMI)) origami->SetVisible(true);
    origami->SetHoverEvent(-1);
    origami->SetClickEvent(EV_HO_OBJECT_CLICKED);
  }
}

void cScene63::SetHint(int object, Vec2 point) {
  if (cHiddenObject* o = hoManager.FindObject(object)) o->SetHintPoint(point);
}

void cScene63::StartBuzz() {
  Sound().StopSound(SND_BUZZ, 0.0f);
  Sound().PlaySound(SND_BUZZ, 1.0f, 0.25f, 0.0f, 0, true);
}

// ---------------------------------------------------------------- Update

void cScene63::UpdateScene(float /*t*/) {
  if (brushHeld) {
    const Vec2 p = Pointer();
    Component(kRoom, CMP_BRUSH_HELD)->SetCenter(p);
    if (p.y < kLetGoBelow) {
      brushHeld = 0;
      Post(EV_SCENE_63_BRUSH_DROPPED);
    }
  }
  if (batteriesHeld) {
    const Vec2 p = Pointer();
    if (p.y < kLetGoBelow) {
      batteriesHeld = 0;
      Post(EV_SCENE_63_BATTERIES_DROPPED);
    }
    Component(kRoom, CMP_BATTERIES_HELD)->SetCenter(p);
  }
}

// ---------------------------------------------------------------- OnEvent

bool cScene63::IsShown(int menuId) const {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui && gui->IsMenuShown(menuId);
}

void cScene63::ClickObject(iGUIComponent* component, int extraDesc) {
  if (!component || brushHeld || batteriesHeld) return;
  if (cEventManager::GetInstance().WasPostedThisFrame(EV_BACK_ZONE_CLICKED) || IsShown(MENU_FLAG_FOUND_EFFECT) ||
      IsShown(MENU_FLAG_HO_FIND))
    return;
  const int id = component->GetId();
  if (!hoManager.IsActive(id)) return;  // not on the list, or found: nothing happens
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->ShowMenu(MENU_FLAG_HO_FIND, false, false);
  if (!FindObject(component, extraDesc)) return;
  if (id == OBJ_CLEAN_TOOTH) {
    if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile())
      profile->SetObjectState(kRoom, OBJ_CLEAN_TOOTH, false, false, 0.0f);
  } else if (id == OBJ_RAZOR) {
    SetOwnBit(BIT_RAZOR_FOUND);
    Sound().StopSound(SND_BUZZ, 0.0f);
  }
}

void cScene63::HandleGameEvent(int id, void* extraData, int extraDesc) {
  if (id == EV_HO_OBJECT_CLICKED) {
    ClickObject(static_cast<iGUIComponent*>(extraData), extraDesc);
    return;
  }
  if (id == EV_MOUSE_LEFT_PRESSED) {
    LetGoOnPress();
    return;
  }
  if (HandleCabinet(id, extraData, extraDesc) || HandleBrush(id) || HandleRazor(id)) return;
  HandleBubbleAndOrigami(id);
}

bool cScene63::HandleCabinet(int id, void* extraData, int extraDesc) {
  auto c = [this](int component) { return Component(kRoom, component); };
  switch (id) {
    case EV_SCENE_63_DOOR_CLICKED: {
      RestartSound(SND_DOOR);
      cAnimatedWindowUV2* door = GridFlipbook(kRoom, CMP_DOOR);
      door->SetEnabled(false);
      door->Restart();
      SetOwnBit(BIT_DOOR_OPEN);
      Post(EV_SCENE_63_DOOR_OPENED).NextPass();
      return true;
    }
    case EV_SCENE_63_DOOR_OPENED:
      c(OBJ_HAT)->SetEnabled(true);
      if (firstRound) {
        c(CMP_BATTERIES)->SetEnabled(!Bit(BIT_RAZOR_LOADED));
        c(OBJ_ORIGAMI)->SetEnabled(true);
      } else {
        c(OBJ_BUBBLE)->SetEnabled(true);
      }
      for (int behind : {15, 20, 22, 33, 35, 46, 10, 18}) c(behind)->SetEnabled(true);
      return true;
    case EV_SCENE_63_PIPETTE_CLICKED:
    case EV_SCENE_63_SCISSORS_CLICKED:
      // Found only once the door is open and has come to rest (a door
      // whose strip did not load has no frames to play).
      if (cAnimatedWindowUV2* door = GridFlipbook(kRoom, CMP_DOOR);
          Bit(BIT_DOOR_OPEN) && (!door->IsPlaying() || door->GetSequence().empty()))
        Post(EV_HO_OBJECT_CLICKED).Data(extraData).Desc(extraDesc);
      return true;
    default:
      return false;
  }
}

bool cScene63::HandleBrush(int id) {
  auto c = [this](int component) { return Component(kRoom, component); };
  switch (id) {
    case EV_SCENE_63_BRUSH_PICKED:
      if (brushHeld || batteriesHeld) return true;
      PickUpTool(SND_BRUSH, CMP_BRUSH, CMP_BRUSH_HELD);
      brushHeld = 1;
      return true;
    case EV_SCENE_63_TOOTH_PRESSED:
      if (!brushHeld) return true;
      RestartSound(SND_TOOTH);
      SetOwnBit(BIT_TOOTH_BRUSHED);
      Post(EV_SCENE_63_BRUSH_AT_TOOTH);
      return true;
    case EV_SCENE_63_BRUSH_AT_TOOTH: {
      SetCursorOpacity(CURSOR_SHOWN);
      SetHint(OBJ_CLEAN_TOOTH, Vec2(-0.1316f, -0.0023f));
      if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile()) {
        profile->SetObjectState(kRoom, CMP_DIRTY_TOOTH, false, false, 0.0f);
        profile->SetObjectState(kRoom, CMP_BRUSH_HELD, false, false, 0.0f);
        profile->SetObjectState(kRoom, CMP_BRUSH, false, false, 0.0f);
        profile->SetObjectState(kRoom, OBJ_CLEAN_TOOTH, true, true, 1.0f);
      }
      brushHeld = 0;
      iGUIComponent* brush = c(CMP_BRUSH_HELD);
      brush->SetEnabled(false);
      if (cGUITransform* move = brush->GetTransform()) {
        move->RotateBy(1.1219975f, 0.2f, -1);
        move->MoveTo(CentreOf(brush), Vec2(0.0038f, -0.0398f), 0.1f, EV_SCENE_63_BRUSHING, 0, true);
      }
      return true;
    }
    case EV_SCENE_63_BRUSHING:
      if (cGUITransform* fade = c(CMP_DIRTY_TOOTH)->GetTransform()) fade->Fade(1.0f, 0.0f, 2.0f, -1);
      if (cGUITransform* scrub = c(CMP_BRUSH_HELD)->GetTransform())
        scrub->MoveTo(Vec2(0.0038f, -0.0398f), Vec2(-0.1030f, -0.0173f), 2.5f, EV_SCENE_63_BRUSH_DONE, 118, true);
      return true;
    case EV_SCENE_63_BRUSH_DONE:
      c(OBJ_CLEAN_TOOTH)->SetEnabled(true);
      SetCursorOpacity(CURSOR_SHOWN);
      if (cGUITransform* away = c(CMP_BRUSH_HELD)->GetTransform()) {
        away->ScaleBy(Vec2(0.1f, 0.1f), 0.3f, -1);
        away->Fade(1.0f, 0.0f, 0.3f, -1);
      }
      return true;
    case EV_SCENE_63_BRUSH_DROPPED:
      SetCursorOpacity(CURSOR_SHOWN);
      SetHint(OBJ_CLEAN_TOOTH, Vec2(0.0489f, 0.0985f));
      brushHeld = 0;
      SendToolHome(CMP_BRUSH_HELD, Vec2(0.0579f, 0.0474f), EV_SCENE_63_BRUSH_BACK);
      return true;
    case EV_SCENE_63_BRUSH_BACK:
      PutToolBack(CMP_BRUSH, CMP_BRUSH_HELD);
      return true;
    default:
      return false;
  }
}

bool cScene63::HandleRazor(int id) {
  auto c = [this](int component) { return Component(kRoom, component); };
  switch (id) {
    case EV_SCENE_63_BATTERIES_PICKED:
      if (brushHeld || batteriesHeld) return true;
      PickUpTool(SND_BATTERIES, CMP_BATTERIES, CMP_BATTERIES_HELD);
      batteriesHeld = 1;
      return true;
    case EV_SCENE_63_RAZOR_CLICKED:
      if (!batteriesHeld) return true;
      RestartSound(SND_RAZOR);
      StartBuzz();
      batteriesHeld = 0;
      SetCursorOpacity(CURSOR_SHOWN);
      c(CMP_BATTERIES_HELD)->SetEnabled(false)->SetVisible(false);
      c(CMP_BATTERIES)->SetEnabled(false)->SetVisible(false);
      c(CMP_RAZOR_LOADED)->SetVisible(true);
      SetOwnBit(BIT_RAZOR_LOADED);
      Post(EV_SCENE_63_RAZOR_SHAKE_LEFT).After(0.25f);
      SetHint(OBJ_RAZOR, Vec2(0.6202f, 0.2924f));
      return true;
    case EV_SCENE_63_RAZOR_SHAKE_LEFT: {
      c(CMP_RAZOR_COVER)->SetVisible(false);
      c(CMP_RAZOR_LOADED)->SetVisible(false);
      iGUIComponent* razor = c(OBJ_RAZOR);
      razor->SetClickEvent(EV_HO_OBJECT_CLICKED);
      if (cGUITransform* shake = razor->GetTransform())
        shake->RotateAboutBy(kRazorPivot, -kPi / 128.0f, 0.01f, EV_SCENE_63_RAZOR_SHAKE_RIGHT);
      return true;
    }
    case EV_SCENE_63_RAZOR_SHAKE_RIGHT:
      if (cGUITransform* shake = c(OBJ_RAZOR)->GetTransform())
        shake->RotateAboutBy(kRazorPivot, kPi / 128.0f, 0.01f, EV_SCENE_63_RAZOR_SHAKE_LEFT);
      return true;
    case EV_SCENE_63_BATTERIES_DROPPED: {
      SetCursorOpacity(CURSOR_SHOWN);
      const Vec2 home = CentreOf(c(CMP_BATTERIES));
      SetHint(OBJ_RAZOR, home);
      batteriesHeld = 0;
      SendToolHome(CMP_BATTERIES_HELD, home, EV_SCENE_63_BATTERIES_BACK);
      return true;
    }
    case EV_SCENE_63_BATTERIES_BACK:
      PutToolBack(CMP_BATTERIES, CMP_BATTERIES_HELD);
      return true;
    default:
      return false;
  }
}

bool cScene63::HandleBubbleAndOrigami(int id) {
  auto c = [this](int component) { return Component(kRoom, component); };
  iGUIComponent* bubble = c(OBJ_BUBBLE);
  switch (id) {
    case EV_SCENE_63_BUBBLE_CLICKED:
      Post(EV_SCENE_63_BUBBLE_STRETCH);
      bubble->SetCenter(kBubbleCentre);
      bubble->SetClickEvent(EV_HO_OBJECT_CLICKED);
      SetOwnBit(BIT_BUBBLE_RELEASED);
      RestartSound(SND_BUBBLE);
      return true;
    case EV_SCENE_63_BUBBLE_STRETCH:
      if (cGUITransform* t = bubble->GetTransform())
        t->ResizeAbout(*bubble->GetPosition(), Vec2(1.0f, 1.0f), Vec2(2.0f, 1.0f), 0.1f, EV_SCENE_63_BUBBLE_SHRINK);
      return true;
    case EV_SCENE_63_BUBBLE_SHRINK:
      if (cGUITransform* t = bubble->GetTransform())
        t->ResizeAbout(Vec2(0.6593f, 0.0158f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), 0.1f, EV_SCENE_63_BUBBLE_FLOAT);
      return true;
    case EV_SCENE_63_BUBBLE_FLOAT:
      // With this curve the bubble bobs between the two heights for as long as it is there.
      if (cGUITransform* t = bubble->GetTransform())
        t->MoveTo(Vec2(0.6458f, -0.0143f), Vec2(0.6458f, 0.0519f), 1000000.0f, -1, 101, true);
      return true;
    case EV_SCENE_63_ORIGAMI_CLICKED:
      if (origamiStep < 3) {
        RestartSound(SND_ORIGAMI);
        c(CMP_ORIGAMI_STEP + origamiStep)->SetVisible(false);
        ++origamiStep;
        c(CMP_ORIGAMI_STEP + origamiStep)->SetVisible(true);
      } else {
        c(CMP_ORIGAMI_STEP + 3)->SetVisible(false);
        iGUIComponent* origami = c(OBJ_ORIGAMI);
        origami->SetVisible(true);
        origami->SetHoverEvent(-1);
        origami->SetClickEvent(EV_HO_OBJECT_CLICKED);
        SetOwnBit(BIT_ORIGAMI_FOLDED);
      }
      return true;
    default:
      return false;
  }
}

// The tool taken into the hand: its picture in the room goes, the carried
// one shows, and the pointer hides while it carries.
void cScene63::PickUpTool(int sound, int tool, int carried) {
  RestartSound(sound);
  Component(kRoom, tool)->SetEnabled(false);
  SetCursorOpacity(CURSOR_HIDDEN);
  Component(kRoom, tool)->SetVisible(false);
  Component(kRoom, carried)->SetVisible(true);
}

// A tool let go flies back to its place; `backEvent` when it is there.
void cScene63::SendToolHome(int carried, Vec2 home, int backEvent) {
  iGUIComponent* tool = Component(kRoom, carried);
  if (cGUITransform* back = tool->GetTransform()) back->MoveTo(CentreOf(tool), home, 0.25f, backEvent, 0, true);
}

// The tool back in its place, to be taken again.
void cScene63::PutToolBack(int tool, int carried) {
  Component(kRoom, tool)->SetVisible(true);
  Component(kRoom, carried)->SetVisible(false);
  Component(kRoom, tool)->SetEnabled(true);
}

// A press lets a carried tool go, except on the thing it is carried to.
void cScene63::LetGoOnPress() {
  const Vec2 p = Pointer();
  if (brushHeld && !Inside(kToothArea, p)) {
    brushHeld = 0;
    Post(EV_SCENE_63_BRUSH_DROPPED);
  } else if (batteriesHeld && !Inside(kRazorArea, p)) {
    batteriesHeld = 0;
    Post(EV_SCENE_63_BATTERIES_DROPPED);
  }
}

// ---------------------------------------------------------------- Unload

void cScene63::UnloadGame() {
  // A tool still carried would leave the cursor hidden in the next scene.
  if (brushHeld || batteriesHeld) Post(EV_SET_CURSOR_OPACITY).Desc(CURSOR_SHOWN);
  brushHeld = batteriesHeld = 0;
}

REGISTER_CARTRIDGE(cScene63, cScene63::CART_SCENE_63)
