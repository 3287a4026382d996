/*
 * Runs a close-up puzzle of a turning disc, with signs standing around it and rods that take,
 * recolour and put down the signs. A drag turns the disc and its free signs; the release goes
 * through SnapDisk, SnapDone and Settle, and only Settle gives the new turn to the model in disc.
 * The model decides a push in RodOut, at the far end of the rod's travel, and RodBack tests for
 * the win. Snapping bars pushes, a busy rod bars a drag and pointerFree holds back the reset.
 * Solved starts the shake that ends in location 39.
 */
#include "game/scenes/floor3_fountain/cScene72.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene72;

namespace {

constexpr int kRoom = MENU_SCENE_72;
constexpr const char* kSource = "cScene72";
// The lines logged for an event without its rod: its tween missing, or a
// tween that moves no component, on the way out and on the way back.
enum : int {
  // The two hover lines belong to Highlight: a hover event without a sender, and a sender whose
  // channel is below the first highlight id.
  kLineRodHover = 1100,
  kLineRodChannel = 1110,
  kLineBackNoTween = 1174,
  kLineBackNoRod = 1182,
  kLineOutNoTween = 1216,
  kLineOutNoRod = 1222,
};

constexpr int SND_AMBIENCE_61_PLANETARIUM_PUZZLE = 105134;

constexpr float kStep = 2.0f * kPi / float(kStops);  // one stop, clockwise is negative
constexpr Vec2 kCentre{-0.0008f, 0.0684f};
constexpr float kRingRadius = 0.30f;  // the signs' centres before they are turned
constexpr float kRodRadius = 0.115f;  // the rods' centres at home
// Both inward distances count from the ring at 0.30. A held sign therefore stands 0.16 from the
// centre and a touching one 0.235, so the way from held to touch is 0.075, the same as kShortPush.
constexpr float kHeldInward = 0.14f;
constexpr float kTouchInward = 0.065f;
constexpr float kLongPush = 0.15f;
constexpr float kShortPush = 0.075f;
constexpr float kRodTime = 0.15f;
constexpr float kShakeTime = 3.0f;
constexpr Rect4f kRestBlock{-0.7706f, -0.2037f, 0.7525f, -0.4548f};
// The same block as at rest but reaching 0.4 lower, in force from the press on the disc until
// Settle.
constexpr Rect4f kDragBlock{-0.7706f, -0.2037f, 0.7525f, -0.8548f};
constexpr Vec2 kHelpAt{-0.6593f, 0.4999f};

// Solved: the picture shakes for three seconds with no input, then the game
// goes back to location 39.
constexpr cStep kSolveSteps[] = {{EV_SCENE_72_SOLVE_START, 0.0f}, {EV_SCENE_72_SHAKE_END, kShakeTime}};
constexpr cSequenceRow kSolve{.steps = kSolveSteps, .dimPointer = false};
constexpr const cSequenceRow* kSequences[] = {&kSolve};
// Both of the scene's layers shake, the one below its pictures too.
constexpr cShake kSolveShake{.layer = GROUP_LAYER - 1,
                             .lastLayer = GROUP_LAYER,
                             .duration = kShakeTime,
                             .interval = 0.03f,
                             .offset = 0.0025f,
                             .scale = 0.025f,
                             .least = 0.0025f,
                             .tickEvent = EV_SCENE_72_SHAKE_TICK};

// The input channel of each colour group's rods, which is also the id of
// the group's highlight: red, yellow, green, blue for groups 0 to 3.
constexpr int kGroupChannel[kGroups] = {7001, 7004, 7002, 7003};

// The four colour pictures start hidden, and their ids are the values in kGroupChannel, so a rod's
// channel leads straight to its picture. The lights start at alpha 0 and are driven from
// ActivateScene on.
constexpr auto kBackRows = JoinRows(
    cMenuRow{kRoom, GROUP_LAYER},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    Stacked<L"light%d.png", 0, 4>(
        cPictureRow{.id = 2000, .at = AtOrigin(), .flags = kNoHit, .alpha = 0.0f, .opacity = 0.35f}),
    cButtonRow{.id = CMP_RESET, .normal = L"reset0.png", .hovered = L"reset1.png", .pressed = L"reset2.png",
               .at = OnPixel(880, 620), .click = EV_SCENE_72_RESET},
    cEmitterRow{.id = 2004, .picture = L"fx0.png", .area = {0.7f, 1.1f}, .centre = {-0.45f, 0.1f}, .life = {2.0f, 3.0f},
                .startSize = {0.003f, 0.0045f}, .endSize = {0.003f, 0.0045f}, .speedMin = {-0.01f, -0.005f},
                .speedMax = {0.01f, -0.0025f}, .fade = {0.2f, 0.1f}, .burstPeriod = 1.0f, .rate = 60, .burst = 70,
                .maxParticles = 1024, .flags = kLinear},
    cEmitterRow{.id = 2005, .picture = L"fx1.png", .area = {0.7f, 1.1f}, .centre = {-0.45f, 0.1f}, .life = {0.4f, 0.5f},
                .startSize = {0.1f, 0.1f}, .endSize = {0.65f, 0.65f}, .speedMin = {-0.01f, -0.005f},
                .speedMax = {0.01f, -0.0025f}, .fade = {0.1f, 0.1f}, .burstPeriod = 1.0f, .rate = 30, .burst = 5,
                .maxParticles = 1024, .sizeEase = kEaseThereAndBack, .sizesOfPicture = true, .alpha = 0.5f,
                .flags = kLinear},
    cEmitterRow{.id = 2006, .picture = L"fx0.png", .area = {0.7f, 1.1f}, .centre = {0.45f, 0.1f}, .life = {2.0f, 3.0f},
                .startSize = {0.003f, 0.0045f}, .endSize = {0.003f, 0.0045f}, .speedMin = {-0.01f, -0.005f},
                .speedMax = {0.01f, -0.0025f}, .fade = {0.2f, 0.1f}, .burstPeriod = 1.0f, .rate = 60, .burst = 70,
                .maxParticles = 1024, .flags = kLinear},
    cEmitterRow{.id = 2007, .picture = L"fx1.png", .area = {0.7f, 1.1f}, .centre = {0.45f, 0.1f}, .life = {0.4f, 0.5f},
                .startSize = {0.1f, 0.1f}, .endSize = {0.65f, 0.65f}, .speedMin = {-0.01f, -0.005f},
                .speedMax = {0.01f, -0.0025f}, .fade = {0.1f, 0.1f}, .burstPeriod = 1.0f, .rate = 30, .burst = 5,
                .maxParticles = 1024, .sizeEase = kEaseThereAndBack, .sizesOfPicture = true, .alpha = 0.5f,
                .flags = kLinear},
    cPictureRow{.id = 7001, .picture = L"red.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = 7002, .picture = L"green.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = 7003, .picture = L"blue.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = 7004, .picture = L"yellow.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = CMP_PLATFORMS, .picture = L"platforms.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kNoHit}
);
// The disc is two pictures. The visible one turns and takes no hits; the hidden one never turns
// and answers the pointer by its pixels, so it can be switched off during a drag without the disc
// vanishing.
constexpr cBuildRow kDiscRows[] = {
    cInMenuRow{kRoom, GROUP_LAYER},
    cPictureRow{.id = 4, .picture = L"rodsover.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kNoHit},
    cPictureRow{.id = CMP_DISK, .picture = L"disk.png", .at = CentreAt(kCentre.x, kCentre.y), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_DISK_HIT, .picture = L"diskcheck.png", .at = CentreAt(kCentre.x, kCentre.y),
                .flags = kHidden | kPixelHit, .hover = EV_CURSOR_HAND},
};

// Ids run in steps of 100 for each set: set 2 with picture 3 is CMP_FIRST_SPARK + 203. Sparks and
// StopSparks compute the same sum, so a change here must be made there too.
constexpr cEmitterRow SparkRow(int set, int picture) {
  constexpr const wchar_t* kSparks[5] = {L"spark0.png", L"spark1.png", L"spark2.png", L"spark3.png", L"spark4.png"};
  return {.id = CMP_FIRST_SPARK + 100 * set + picture, .picture = kSparks[picture], .area = {0.015f, 0.005f},
          .life = {0.5f, 0.9f}, .startSize = {0.0025f, 0.0035f}, .endSize = {0.001f, 0.002f},
          .speedMin = {-0.3f, -0.3f}, .speedMax = {0.3f, 0.3f}, .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f,
          .rate = 150, .burst = 40, .copies = 3, .maxParticles = 512, .flags = kLinear};
}
// The glow is the sun's own picture drawn additively at alpha 0; it stays unseen until SolveStart
// fades it in.
constexpr cBuildRow kSunRows[] = {
    cInMenuRow{kRoom, GROUP_LAYER},
    cPictureRow{.id = CMP_SUN, .picture = L"sun.png", .at = CentreAt(-0.0008f, 0.0699f), .flags = kNoHit},
    cPictureRow{.id = CMP_SUN_GLOW, .picture = L"sun.png", .at = CentreAt(-0.0008f, 0.0699f),
                .flags = kAdditive | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = 2, .picture = L"sunover.png", .at = CentreAt(-0.0008f, 0.0699f), .flags = kNoHit},
    cInMenuRow{kRoom, GROUP_LAYER},
    SparkRow(0, 0), SparkRow(0, 1), SparkRow(0, 2), SparkRow(0, 3), SparkRow(0, 4),
    SparkRow(1, 0), SparkRow(1, 1), SparkRow(1, 2), SparkRow(1, 3), SparkRow(1, 4),
    SparkRow(2, 0), SparkRow(2, 1), SparkRow(2, 2), SparkRow(2, 3), SparkRow(2, 4),
};

constexpr int kKeptOnUnload[] = {EV_SCENE_72_DISK_RELEASE, EV_SCENE_72_POINTER_FREE};

constexpr cIdRange kOwnIds[] = {{108849, 108849}, {108852, 108853}, {108855, 108857}, {108860, 108860},
                                {108866, 108869}, {108872, 108875}};

// The skip event is the same one that RodBack posts on a win, so a skipped and a played solve both
// run through Solved.
constexpr cSceneValues kValues{
    .scene = 72,
    .location = LOCATION_39,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_39,
    .leaveOnEntryBit = BIT_SOLVED,  // solved, the shake's way back to 39 cut
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_61_PLANETARIUM_PUZZLE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene72/",
    .mapQueryLine = 1076,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .answerHints = false,
    // Nothing of the disc is saved: every visit starts it afresh. Only a
    // game resumed after the solve (closed during the shake) enters it
    // solved, and goes on to 39 at once (leaveOnEntryBit).
    .puzzle = {.menu = kRoom, .helpKey = L"help", .helpAt = kHelpAt, .skipEvent = EV_SCENE_72_SOLVED},
    .rows = kBackRows,
    .sequences = kSequences,
    .ownIds = kOwnIds,
};

// Unit vector from the centre towards a rod. Rod 0 points up and each further rod stands 30
// degrees clockwise: rod 3 gives (1, 0).
Vec2 Direction(int rod) { return Vec2(std::sin(float(rod) * kPi / 6.0f), std::cos(float(rod) * kPi / 6.0f)); }
// The rotation that goes with Direction, negative because clockwise is negative: rod 3 gives a
// quarter turn, -kPi / 2.
float RodAngle(int rod) { return -float(rod) * kPi / 6.0f; }

// The angle of the pointer's position vector, clockwise from the top.
float PointerAngle(Vec2 p) {
  const float length = std::sqrt(p.x * p.x + p.y * p.y);
  // The clamp keeps rounding from pushing the quotient past 1, where acos gives NaN; a zero vector
  // has no direction and counts as angle 0.
  const float a = length > 0.0f ? std::acos(std::clamp(p.y / length, -1.0f, 1.0f)) : 0.0f;
  // acos covers only the half turn from 0 to kPi, so the left half is mirrored: a pointer at
  // (-0.5, 0) gives kPi / 2 at first and 3 * kPi / 2 here.
  return p.x <= kCentre.x ? 2.0f * kPi - a : a;
}

// Brings an angle into the range from -2 * kPi to 0, the range in which SnapDisk looks for a stop.
// Both ends can occur: 0 itself becomes -2 * kPi, and kPi / 2 becomes -3 * kPi / 2.
float WrapAngle(float x) {
  if (x >= 0.0f) {
    while (x > 2.0f * kPi) x -= 2.0f * kPi;
    return x - 2.0f * kPi;
  }
  while (x < -2.0f * kPi) x += 2.0f * kPi;
  return x;
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

const cHandlerRow cScene72::kHandlers[] = {
    On(EV_MOUSE_LEFT_UP, &cScene72::PointerUp),
    On(EV_SCENE_72_DISK_PRESS, &cScene72::PressDisk),
    On(EV_SCENE_72_DISK_RELEASE, &cScene72::ReleaseDisk),
    On(EV_SCENE_72_SNAP_DONE, &cScene72::SnapDone),
    On(EV_SCENE_72_SETTLE, &cScene72::Settle),
    On(EV_SCENE_72_PUSH_ROD, &cScene72::RodClicked),
    On(EV_SCENE_72_ROD_OUT, &cScene72::RodOut),
    On(EV_SCENE_72_ROD_BACK, &cScene72::RodBack),
    On(EV_SCENE_72_ROD_HOVER, &cScene72::Highlight),
    On(EV_SCENE_72_RESET, &cScene72::ResetClicked),
    On(EV_SCENE_72_POINTER_FREE, &cScene72::PointerFree),
    On(EV_SCENE_72_SOLVED, &cScene72::Solved),
    On(EV_SCENE_72_SOLVE_START, &cScene72::SolveStart),
    On(EV_SCENE_72_SHAKE_END, &cScene72::ShakeEnd),
    On(EV_SCENE_72_SUN_SWING, &cScene72::SunSwing),
};

cScene72::cScene72() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene72::AfterBuild() {
  // DiskFace looks a texture up only while its slot is null, so the slots are emptied before the
  // pictures are built anew.
  diskFaces = {};
  BuildRods();
  Build(kDiscRows);
  // A press on the disc starts the drag that turns it; held, the pointer
  // keeps its hand.
  Component(kRoom, CMP_DISK_HIT)->SetPressEvent(EV_SCENE_72_DISK_PRESS)->SetHeldEvent(EV_CURSOR_HAND);
  BuildSigns();
  Build(kSunRows);
  // Only the four standing emitters of kBackRows start here; the spark emitters wait for Sparks.
  for (int id = 2004; id <= 2007; ++id) Emitter(kRoom, id)->Start();
  // The drag ends 0.01 beyond the design area at the left and the top only.
  Vec2 origin, size;
  GetVirtualOriginWorld(&origin);
  GetWorldScreenSize(&size);
  dragRect = {origin.x - 0.01f, origin.y + 0.01f, origin.x - 0.01f + size.x + 0.01f, origin.y + 0.01f - size.y - 0.01f};
}

// The disc's face under the pointer or not, found by name once a visit
// (every frame shows one of the two).
cTexture* cScene72::DiskFace(bool bright) {
  cTexture*& face = diskFaces[bright ? 1 : 0];
  if (!face) face = Tex(bright ? L"diskbright.png" : L"disk.png");
  return face;
}

void cScene72::BuildRods() {
  cGUIManager* gui = Gui();
  // Each entry is cleared first and stays without a component if no button could be made. Code
  // that walks over the rods must therefore test the component before using it.
  for (int k = 0; k < kRods; ++k) {
    cScene72Rod& rod = rods[size_t(k)];
    rod = {};
    cButton* button = gui ? gui->AddButton(kRoom) : nullptr;
    if (!button) continue;
    const std::wstring picture = L"rod" + std::to_wstring(k) + L".png";
    cTexture* tex = Tex(picture.c_str());
    button->Create(GROUP_LAYER, CMP_FIRST_ROD + k, tex, tex, tex, Vec2(0, 0), GetTextureWorldSize(tex));
    rod.direction = Direction(k);
    rod.home = kCentre + rod.direction * kRodRadius;
    button->SetCenter(rod.home);
    button->SetRotation(RodAngle(k));
    button->SetTextureFilter(kFilterLinear);
    // A narrow box along the rod, given as the rod stands unturned (upright):
    // the hit test turns the pointer back by the rod's own rotation.
    const Vec2 along(0.0f, 0.045f), across(0.012f, 0.0f);
    button->SetHitQuad(rod.home + along + across, rod.home + along - across, rod.home - along - across,
                       rod.home - along + across, true);  // moves with the rod
    // PushRod finds the other rods of a colour group by comparing this channel.
    button->SetInputChannel(kGroupChannel[GroupOf(k)]);
    button->SetHoverEvent(EV_SCENE_72_ROD_HOVER);
    // The held event repeats the hover event, because UpdateScene hides the highlights in a frame
    // without one and they would go out while the button is down.
    button->SetHeldEvent(EV_SCENE_72_ROD_HOVER);
    button->SetClickEvent(EV_SCENE_72_PUSH_ROD);
    rod.component = button;
  }
}

void cScene72::BuildSigns() {
  for (int k = 0; k < kSigns; ++k) {
    cScene72Sign& sign = signs[size_t(k)];
    sign = {};
    const std::wstring picture = std::wstring(kPrefixes[size_t(k)], kPrefixes[size_t(k)] + std::strlen(kPrefixes[size_t(k)])) + L"0.png";
    // The three places are given for a sign standing at the top of the ring, whatever its stop.
    // DrawSign's rotation about kCentre carries the sign round, so moves in and out need no angle
    // of their own.
    sign.ring = kCentre + Vec2(0.0f, kRingRadius);
    sign.held = sign.ring - Vec2(0.0f, kHeldInward);
    sign.touch = sign.ring - Vec2(0.0f, kTouchInward);
    sign.component = AddPictureCentred(kRoom, CMP_FIRST_SIGN + k, picture.c_str(), sign.ring);
    if (!sign.component) sign.component = Component(kRoom, CMP_FIRST_SIGN + k);  // logged; a stand-in answers
    sign.component->SetGroup(GROUP_LAYER);
    sign.component->SetTextureFilter(kFilterLinear);
    // The start angle is kept apart from the current one so that ResetPuzzle can return to it. A
    // start stop of 3 gives -3 * kStep.
    sign.startAngle = sign.angle = -float(kStartStops[size_t(k)]) * kStep;
    DrawSign(k);
  }
}

// ---------------------------------------------------------------- Activate

void cScene72::ResetVisitState() {
  // Resets the model and the drag state only; the signs' angles and the rods' busy marks are set
  // by BuildSigns and BuildRods.
  disc.Reset();
  snapping = dragging = solved = false;
  pointerFree = true;
  rotation = 0.0f;
  turnEnvelope.Reset();
  turnEnvelope.SetTime(0.0f);
  turnEnvelope.SetSpeed(6.0f);
}

// The disc is a puzzle on every visit: nothing of it is kept.
void cScene72::ActivateMode() { EnterPuzzleMode(L"help", kHelpAt); }

void cScene72::ActivateScene() {
  EntryRemark(BIT_REMARK_CHANCE, 1.15f);
  // Set on each activation and cleared again by Solved.
  RecordOf(LOCATION_39)->SetMapPuzzle(0);
  BlockBackZone(kRestBlock);
  constexpr struct {
    int period;
    float offset;
  } kLights[4] = {{4, 0.0f}, {3, 0.2f}, {5, 0.1f}, {4, 0.1f}};
  for (int i = 0; i < 4; ++i) lights[size_t(i)].Start(Component(kRoom, 2000 + i), kLights[i].period, kLights[i].offset);
}

// The clear is posted first, so the new rectangle replaces the earlier block instead of adding to
// it. The event is given the rectangle's address; the callers pass constants of static lifetime,
// and a local one could be gone when the event is read.
void cScene72::BlockBackZone(const Rect4f& rect) {
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
  Post(EV_BLOCK_BACK_ZONE).Data(&rect);
}

// ---------------------------------------------------------------- Update

void cScene72::UpdateScene(float /*t*/) {
  turnEnvelope.UpdateDown();
  // No event tells that the pointer has left a rod. The highlights go out in the first frame in
  // which no hover was posted.
  if (!Events().WasPostedThisFrame(EV_SCENE_72_ROD_HOVER))
    for (int id = CMP_FIRST_HIGHLIGHT; id < CMP_FIRST_HIGHLIGHT + 4; ++id) Component(kRoom, id)->SetVisible(false);
  cGUIManager* gui = Gui();
  // The disc's face and the drag follow the pointer only while this menu takes input.
  if (gui && gui->MenuReceivesInput(kRoom)) {
    Vec2 p;
    GetMouseWorldPos(&p);
    if (auto* face = Component(kRoom, CMP_DISK)->AsWindow())
      face->SetTexture(DiskFace(Component(kRoom, CMP_DISK_HIT)->HitTest(p.x, p.y)));
    if (dragging) DragStep();
  }
  // Stands outside the input test on purpose of effect: a drag must also end when the menu stops
  // taking input. It follows DragStep, so the pointer's last move still counts.
  CheckRelease();
  // While the snap tween runs, rotation keeps the angle of the release and the free signs take the
  // difference as their offset. With rotation at -0.50 and the disc now at -0.52, the offset is
  // -0.02. SnapDone later moves it into the angle.
  if (cGUITransform* snap = Component(kRoom, CMP_DISK)->GetTransform(); snap && snap->IsBusy()) {
    snap->Update();
    const float now = Component(kRoom, CMP_DISK)->GetRotation();
    for (int k = 0; k < kSigns; ++k)
      if (disc.Sign(k).rod < 0) {
        signs[size_t(k)].offset = now - rotation;
        DrawSign(k);
      }
  }
  for (cVFXDoubleFlicker& light : lights) light.Update();
}

// ---------------------------------------------------------------- the disc

void cScene72::DrawSign(int k) {
  // The angle is the sign's settled place and the offset the passing part of a snap; outside a
  // snap the offset is 0.
  cScene72Sign& sign = signs[size_t(k)];
  if (sign.component) sign.component->SetRotationAbout(sign.angle + sign.offset, kCentre);
}

void cScene72::PressDisk() {
  if (dragging) return;
  // A rod on its way has its result decided by the model in RodOut. Turning the disc meanwhile
  // could bring another stop in front of it.
  for (const cScene72Rod& rod : rods)
    if (rod.busy) return;
  Sound().StopSoundNow(SND_TURNING);
  Sound().PlaySound(SND_TURNING, 1.0f, 0.0f, 0.0f, 0, true);
  BlockBackZone(kDragBlock);
  pointerFree = false;
  dragging = true;
  // The first DragStep measures from this point, so the disc does not jump to the pointer when it
  // is pressed.
  GetMouseWorldPos(&lastPointer);
  lastPointerAngle = PointerAngle(lastPointer);
  // The hit picture stays off until Settle, and PointerFree reads that as a sign that the disc is
  // still under way.
  Component(kRoom, CMP_DISK_HIT)->SetEnabled(false);
  Component(kRoom, CMP_RESET)->SetEnabled(false);
}

void cScene72::DragStep() {
  Vec2 p;
  GetMouseWorldPos(&p);
  // The law of cosines in the triangle of centre, last and present pointer gives the size of the
  // turn at the centre, not its direction. With b and c 0.2 and a move of 0.1, k is 0.07 / 0.08 =
  // 0.875, a turn of about 0.505 radians.
  const float a = Length(p - lastPointer), b = Length(kCentre - lastPointer), c = Length(kCentre - p);
  const float k = (b * b + c * c - a * a) / (2.0f * b * c);
  // A pointer at rest gives k = 1 and no turn. On the centre itself b or c is 0, the division
  // gives no usable number, and the disc stays put.
  float turn = (k > -1.0f && k < 1.0f) ? std::acos(k) : 0.0f;  // NaN fails both tests
  // The loudness follows the turn made in this frame: 0.002 radians gives 0.4, and 0.005 or more
  // gives full volume. The envelope jumps up to a louder level but sinks only through UpdateDown,
  // so short pauses do not chop the sound.
  const float level = std::min(1.0f, std::fabs(turn) / 0.005f);
  if (turnEnvelope.GetTime() < 0.0f) turnEnvelope.SetTime(0.0f);
  if (turnEnvelope.GetTime() < level) turnEnvelope.SetTime(level);
  Sound().SetSoundVolume(SND_TURNING, std::min(std::max(turnEnvelope.GetTime(), 0.0f), 1.0f));
  const float angle = PointerAngle(p);
  if (lastPointerAngle <= angle) turn = -turn;
  lastPointer = p;
  lastPointerAngle = angle;
  rotation += turn;
  Component(kRoom, CMP_DISK)->SetRotation(rotation);
  // Signs held by a rod stay with the rod; only those standing on the disc turn with it.
  for (int s = 0; s < kSigns; ++s)
    if (disc.Sign(s).rod < 0) {
      signs[size_t(s)].angle += turn;
      DrawSign(s);
    }
}

void cScene72::CheckRelease() {
  if (!dragging) return;
  cGUIManager* gui = Gui();
  Vec2 p;
  GetMouseWorldPos(&p);
  // The drag ends when the menu loses input, when the pointer leaves dragRect, or when it comes
  // over a rod's hit box. The event may be posted again before it is handled; ReleaseDisk ignores
  // it once dragging is off.
  bool release = !gui || !gui->MenuReceivesInput(kRoom) || !PointInRect(&p, &dragRect);
  for (int k = 0; k < kRods && !release; ++k) release = rods[size_t(k)].component && rods[size_t(k)].component->HitTest(p.x, p.y);
  if (release) Post(EV_SCENE_72_DISK_RELEASE);
}

// Reached from the mouse button and from CheckRelease. It leaves pointerFree alone, because after
// a release by CheckRelease the button may still be down.
void cScene72::ReleaseDisk() {
  if (!dragging) return;
  Sound().StopSoundNow(SND_TURNING);
  dragging = false;
  SnapDisk();
}

void cScene72::SnapDisk() {
  const float before = rotation;
  // Wrapping changes the angle by whole turns, so nothing moves on the screen: 1.0 becomes about
  // -5.283. The free signs take the same difference and keep their places relative to the disc.
  rotation = WrapAngle(rotation);
  Component(kRoom, CMP_DISK)->SetRotation(rotation);
  for (int k = 0; k < kSigns; ++k)
    if (disc.Sign(k).rod < 0) {
      signs[size_t(k)].angle += rotation - before;
      DrawSign(k);
    }
  // The search includes k = kStops, which is a full turn. A disc just short of -2 * kPi then goes
  // on to it and does not run all the way back to 0. On a tie the first stop found wins.
  float target = 0.0f, best = 1e9f;
  for (int k = 0; k <= kStops; ++k)
    if (const float d = std::fabs(-float(k) * kStep - rotation); d < best) {
      best = d;
      target = -float(k) * kStep;
    }
  // Bars PushRod until Settle has given the model the new turn; a rod pushed earlier would meet
  // the old one.
  snapping = true;
  cGUITransform* snap = Component(kRoom, CMP_DISK)->GetTransform();
  // A release exactly on a stop settles at once (a tween of no length never ends by itself).
  if (!snap || best <= 0.0f) {
    Post(EV_SCENE_72_SNAP_DONE);
    return;
  }
  // The distance to the stop is also the tween's time, so a snap twice as far takes twice as long.
  snap->RotateTo(rotation, target, best, EV_SCENE_72_SNAP_DONE);
}

void cScene72::SnapDone() {
  const float now = Component(kRoom, CMP_DISK)->GetRotation();
  for (int k = 0; k < kSigns; ++k)
    if (disc.Sign(k).rod < 0) {
      // The turn made by the tween goes into the angle in the same step that clears the offset, so
      // the sum stays the same and the sign does not jump. When the disc was released on a stop,
      // the difference is 0.
      signs[size_t(k)].angle += now - rotation;
      signs[size_t(k)].offset = 0.0f;
      DrawSign(k);
    }
  rotation = now;
  Post(EV_SCENE_72_SETTLE).NextPass();
}

// The stops are counted clockwise from 0 to kStops - 1. A rotation of -3 * kStep gives turn 3; a
// full turn gives kStops, which the modulo makes 0, and the rotation then becomes 0 too.
void cScene72::Settle() {
  // The disc stands on a stop: the model takes the turn, and every free
  // sign sits exactly on its stop's angle.
  const int turn = ((int(std::lround(-rotation / kStep)) % kStops) + kStops) % kStops;
  disc.SetTurn(turn);
  rotation = -float(turn) * kStep;
  Component(kRoom, CMP_DISK)->SetRotation(rotation);
  for (int k = 0; k < kSigns; ++k)
    if (disc.Sign(k).rod < 0) {
      // A sign's stop is counted on the disc itself, so the turn is added to get its place on the
      // ring: stop 2 at turn 3 stands 5 places on, wrapped at kStops.
      signs[size_t(k)].angle = -float((disc.Sign(k).stop + turn) % kStops) * kStep;
      DrawSign(k);
    }
  Component(kRoom, CMP_DISK_HIT)->SetEnabled(true);
  BlockBackZone(kRestBlock);
  // If the mouse button is still down after the drag, the reset button waits for PointerFree.
  if (pointerFree) Component(kRoom, CMP_RESET)->SetEnabled(true);
  snapping = false;
}

// ---------------------------------------------------------------- the rods

int cScene72::FindRod(const iGUIComponent* component) const {
  for (int k = 0; k < kRods; ++k)
    if (rods[size_t(k)].component == component) return k;
  // A component that is no rod gives the same answer as rod 0, so callers must pass a component
  // that belongs to a rod.
  return 0;
}

// Both points lie on the upright line at the top of the ring, and the sign's rotation turns the
// path towards its rod. The move posts no event; the rod's own tween sets the pace.
void cScene72::MoveSign(int sign, Vec2 from, Vec2 to) {
  if (cGUITransform* move = signs[size_t(sign)].component->GetTransform()) move->MoveTo(from, to, kRodTime, -1, 0, true);
}

void cScene72::RodClicked(const cEvent& e) { PushRod(e.Sender(), e.desc); }

// Pushes one rod and, when called with a group's channel, the rest of its group. The model is only
// asked here what faces the rod, to choose the distances; it changes in RodOut.
void cScene72::PushRod(iGUIComponent* component, int channel) {
  if (snapping) return;
  // Lights the group in answer to the push. Highlight reads the channel from the rod itself, so
  // the -1 passed for the others of a group does no harm.
  Post(EV_SCENE_72_ROD_HOVER).Data(component).Desc(channel);
  const int k = FindRod(component);
  cScene72Rod& rod = rods[size_t(k)];
  if (!rod.component) return;
  const bool holding = rod.sign >= 0;
  const bool blank = disc.MarkFacing(k) == kBlank;
  // The rod takes no further clicks until RodBack switches it on again.
  rod.component->SetEnabled(false);
  rod.busy = true;
  if (cGUITransform* move = rod.component->GetTransform())
    move->MoveTo(rod.home, rod.home + rod.direction * (disc.IsShortPush(k) ? kShortPush : kLongPush), kRodTime,
                 EV_SCENE_72_ROD_OUT, 0, true);
  if (holding) {
    const cScene72Sign& sign = signs[size_t(rod.sign)];
    // On a blank stop the held sign goes all the way to the ring, 0.14 outward; otherwise it halts
    // at the touch point after 0.075.
    MoveSign(rod.sign, sign.held, blank ? sign.ring : sign.touch);
  }
  RestartSound(SND_ROD);
  Component(kRoom, CMP_RESET)->SetEnabled(false);
  // The other rods are pushed with channel -1, which fails this test, so the recursion stops after
  // one level.
  if (channel > 7000)
    for (int other = 0; other < kRods; ++other)
      if (other != k && rods[size_t(other)].component && rods[size_t(other)].component->GetInputChannel() == channel)
        PushRod(rods[size_t(other)].component, -1);
}

void cScene72::MoveRodHome(int k) {
  cScene72Rod& rod = rods[size_t(k)];
  Vec2 now;
  // The way home starts where the rod now is, so it fits a short and a long push alike.
  rod.component->GetCenter(&now);
  if (cGUITransform* move = rod.component->GetTransform()) move->MoveTo(now, rod.home, kRodTime, EV_SCENE_72_ROD_BACK, 0, true);
}

void cScene72::RodOut(const cEvent& e) {
  auto* tween = e.Data<cGUITransform>();
  if (!tween || !tween->GetComponent()) {
    LogErrorWithEvents(kSource, tween ? kLineOutNoRod : kLineOutNoTween);
    return;
  }
  const int k = FindRod(tween->GetComponent());
  cScene72Rod& rod = rods[size_t(k)];
  // The held sign and the facing mark are read before the push, because the push changes the model
  // and the cases below need the state from before it.
  const int held = rod.sign;
  const int mark = disc.MarkFacing(k);
  switch (disc.PushRod(k)) {
    case eRod::PutDown: {
      RestartSound(SND_PUT_DOWN);
      cScene72Sign& sign = signs[size_t(held)];
      // The sign's own move to the ring may still be running. It is stopped first, so that it
      // cannot shift the sign after the exact place is set.
      if (cGUITransform* move = sign.component->GetTransform()) move->StopAll();
      sign.component->SetCenter(sign.ring);
      sign.angle = RodAngle(k);
      rod.sign = -1;
      break;
    }
    case eRod::Recoloured: {
      RestartSound(SND_RECOLOURED);
      // The mark is the number in the picture's name, where BuildSigns starts with 0: mark 3 loads
      // the prefix followed by 3.png. The name is widened character by character, which needs
      // plain ASCII prefixes.
      const std::string name = std::string(kPrefixes[size_t(held)]) + std::to_string(mark) + ".png";
      if (auto* w = signs[size_t(held)].component->AsWindow())
        w->SetTexture(Tex(std::wstring(name.begin(), name.end()).c_str()));
      // The mark also picks the spark picture, so it must lie between 0 and 4.
      Sparks(k, mark);
      Squash(held);
      break;
    }
    case eRod::Refused:
      RestartSound(SND_REFUSED);
      Squash(held);
      break;
    case eRod::Took: {
      RestartSound(SND_TAKEN);
      // The rod learns its sign only here, from the model, so rod.sign and HeldBy agree.
      rod.sign = disc.HeldBy(k);
      MoveSign(rod.sign, signs[size_t(rod.sign)].ring, signs[size_t(rod.sign)].held);
      break;
    }
    case eRod::Idle:
      break;
  }
  // Whatever the outcome, the rod goes home, and its arrival in RodBack is what frees it.
  MoveRodHome(k);
}

// The sign pressed against the stop comes back to the rod with a squash.
void cScene72::Squash(int sign) {
  const cScene72Sign& s = signs[size_t(sign)];
  MoveSign(sign, s.touch, s.held);
  if (cGUITransform* squash = s.component->GetTransform())
    squash->ScaleFromTo(Vec2(1.0f, 1.0f), Vec2(1.6f, 0.4f), kRodTime, -1, kEaseThereAndBack, 0.01f);
}

void cScene72::Sparks(int rod, int picture) {
  for (int set = 0; set < 3; ++set) {
    iGUIComponent* spark = Component(kRoom, CMP_FIRST_SPARK + 100 * set + picture);
    // The input channel serves as a mark here: negative is free, 1 is in use. Three sets let three
    // rods throw the same sparks at once; a fourth request finds no free set and shows nothing.
    if (spark->GetInputChannel() >= 0) continue;
    if (cEmitter* e = spark->AsEmitter()) {
      e->SetCenter(kCentre + Direction(rod) * kRingRadius);
      e->Start();
    }
    spark->SetInputChannel(1);
    return;
  }
}

void cScene72::StopSparks() {
  for (int set = 0; set < 3; ++set)
    for (int p = 0; p < 5; ++p) {
      iGUIComponent* spark = Component(kRoom, CMP_FIRST_SPARK + 100 * set + p);
      if (iParticleEmitter* e = spark->AsParticleEmitter()) e->Stop();
      // Frees the set for the next call of Sparks.
      spark->SetInputChannel(-1);
    }
}

void cScene72::RodBack(const cEvent& e) {
  auto* tween = e.Data<cGUITransform>();
  if (!tween || !tween->GetComponent()) {
    LogErrorWithEvents(kSource, tween ? kLineBackNoRod : kLineBackNoTween);
    return;
  }
  cScene72Rod& rod = rods[size_t(FindRod(tween->GetComponent()))];
  rod.component->SetEnabled(true);
  rod.busy = false;
  // The test stands here and not in RodOut, so a win waits until a rod is back home.
  if (disc.IsSolved()) Post(EV_SCENE_72_SOLVED);
  StopSparks();
  if (pointerFree) Component(kRoom, CMP_RESET)->SetEnabled(true);
}

// Puts the model, the signs and the rods back to the start but stops no tween. It counts on the
// reset button being off during a drag or push, which PressDisk and PushRod see to.
void cScene72::ResetPuzzle() {
  dragging = false;
  rotation = 0.0f;
  disc.Reset();
  // One index runs over signs and rods alike, which relies on kSigns and kRods being equal.
  for (int k = 0; k < kSigns; ++k) {
    cScene72Sign& sign = signs[size_t(k)];
    sign.angle = sign.startAngle;
    sign.offset = 0.0f;
    sign.component->SetCenter(sign.ring);
    DrawSign(k);
    const std::string name = std::string(kPrefixes[size_t(k)]) + "0.png";
    if (auto* w = sign.component->AsWindow()) w->SetTexture(Tex(std::wstring(name.begin(), name.end()).c_str()));
    cScene72Rod& rod = rods[size_t(k)];
    rod.sign = -1;
    rod.busy = false;
    if (rod.component) rod.component->SetCenter(rod.home);
  }
  Component(kRoom, CMP_DISK)->SetRotation(0.0f);
}

void cScene72::ResetClicked() {
  if (!pointerFree) return;
  RestartSound(SND_RESET);
  ResetPuzzle();
}

void cScene72::Highlight(const cEvent& e) {
  const iGUIComponent* rod = e.Sender();
  Post(EV_CURSOR_FINGER);
  if (!rod) {
    LogErrorWithEvents(kSource, kLineRodHover);
    return;
  }
  if (rod->GetInputChannel() < CMP_FIRST_HIGHLIGHT) {
    LogErrorWithEvents(kSource, kLineRodChannel);
    return;
  }
  // The rod's channel is the id of its highlight.
  Component(kRoom, rod->GetInputChannel())->SetVisible(true);
}

// ---------------------------------------------------------------- the end

// The win test runs at each rod's return: a group's last push passes it
// three times, and a skip may follow; the solve runs once a visit.
void cScene72::Solved() {
  if (solved) return;
  solved = true;
  Sound().PlaySound(SND_SOLVED, 1.0f, 0.0f, 0.0f, 0, false);
  PuzzleSolved();
  SetOwnBit(BIT_SOLVED);
  // Takes back the mark that ActivateScene set on entry.
  RecordOf(LOCATION_39)->ClearMapPuzzle(0);
  Start(kSolve);
}

void cScene72::SolveStart() {
  Screen().Shake(kSolveShake);
  iGUIComponent* glow = Component(kRoom, CMP_SUN_GLOW);
  if (cGUITransform* tween = glow->GetTransform()) {
    Vec2 g;
    glow->GetCenter(&g);
    // The glow swings between two points 4 pixels to either side of its centre on each axis, and
    // the first swing hands over to SunSwing.
    const Vec2 d = PixelsToWorldSize(4, -4);
    tween->Fade(0.0f, 1.0f, 1.0f, -1);
    tween->MoveTo(g - d, g + d, 1.5f, EV_SCENE_72_SUN_SWING, kEaseFlicker, true);
  }
}

// The sun's glow swings on for as long as the shake lasts.
void cScene72::SunSwing() {
  iGUIComponent* glow = Component(kRoom, CMP_SUN_GLOW);
  Vec2 g;
  glow->GetCenter(&g);
  const Vec2 d = PixelsToWorldSize(4, -4);
  // The swings last 1.5 and 2.0, together 3.5, which is longer than the shake's 3.0. No third
  // swing is needed, and ShakeEnd cuts this one short.
  if (cGUITransform* tween = glow->GetTransform()) tween->MoveTo(g - d, g + d, 2.0f, -1, kEaseFlicker, true);
}

void cScene72::ShakeEnd() {
  if (cGUITransform* tween = Component(kRoom, CMP_SUN_GLOW)->GetTransform()) tween->StopAll();
  Screen().ResetDrawRange();
  Post(EV_GOTO_SCENE_39);
}

// ---------------------------------------------------------------- the pointer

void cScene72::PointerUp() {
  // pointerFree turns true one pass later, so a reset click handled in the same pass as this
  // release is still refused by ResetClicked.
  Post(EV_SCENE_72_POINTER_FREE).NextPass();
  ReleaseDisk();
}

void cScene72::PointerFree() {
  pointerFree = true;
  // If the disc is still snapping, its hit picture is off and the reset button is left to Settle,
  // which by then finds pointerFree true.
  if (Component(kRoom, CMP_DISK_HIT)->IsEnabled()) Component(kRoom, CMP_RESET)->SetEnabled(true);
}

REGISTER_CARTRIDGE(cScene72, cScene72::CART_SCENE_72)
