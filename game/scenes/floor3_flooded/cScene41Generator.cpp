// The generator's close-up of location 41: the full can poured into the
// tank, the starter pulled, the shake, and the cold machine fading away to
// show the running one while the room lights up.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene41Ids.h"
#include "game/scenes/floor3_flooded/Scene41Layout.h"
#include "game/scenes/floor3_flooded/cScene41.h"

using namespace scene41;

namespace {

constexpr int kRoom = MENU_SCENE_41;
constexpr int kZoom = MENU_SCENE_41_GENERATOR_ZOOM;
constexpr int kStreamGrid = 16;

constexpr cPlace At(const cGeneratorPart& part) { return CentreAt(part.centre.x, part.centre.y); }

// Three sprite layers: the running machine (1000) under the cold one
// (1001), which the start fades away, and the can with its stream (1002),
// which the shake leaves alone.
constexpr cBuildRow kRunning[] = {
    cMenuRow{kZoom, GROUP_RUNNING},
    cPictureRow{.id = CMP_GEN_BACK, .picture = L"generatorback.jpg", .at = OnPixel(512, 330), .flags = kDisabled,
                .textureRect = {170, 0, 853, 512}},
    cPictureRow{.id = 1, .picture = L"r0light.png", .at = At(kParts[0]), .flags = kLinear},
    cPictureRow{.id = 3, .picture = L"r1light.png", .at = At(kParts[1]), .flags = kLinear},
    cPictureRow{.id = 5, .picture = L"r2light.png", .at = At(kParts[2]), .flags = kLinear},
    cPictureRow{.id = 7, .picture = L"r3light.png", .at = At(kParts[3]), .flags = kLinear},
    cPictureRow{.id = 9, .picture = L"r4light.png", .at = At(kParts[4]), .flags = kLinear},
    cPictureRow{.id = 11, .picture = L"r5light.png", .at = At(kParts[5]), .flags = kLinear},
    cPictureRow{.id = 13, .picture = L"r6light.png", .at = At(kParts[6])},
    cPictureRow{.id = 15, .picture = L"r7light.png", .at = At(kParts[7])},
    cPictureRow{.id = 17, .picture = L"r8light.png", .at = At(kParts[8])},
    cInMenuRow{kZoom, GROUP_COLD},
    cPictureRow{.id = CMP_GEN_COLD_BACK, .picture = L"generatorbackdark.jpg", .at = OnPixel(512, 330),
                .textureRect = {170, 0, 853, 512}},
    cPictureRow{.id = 2, .picture = L"r0dark.png", .at = At(kParts[0]), .flags = kLinear},
    cPictureRow{.id = 4, .picture = L"r1dark.png", .at = At(kParts[1]), .flags = kLinear},
    cPictureRow{.id = 6, .picture = L"r2dark.png", .at = At(kParts[2]), .flags = kLinear},
    cPictureRow{.id = CMP_GEN_GAUGE, .picture = L"r3dark.png", .at = At(kParts[3]), .flags = kLinear},
    cPictureRow{.id = 10, .picture = L"r4dark.png", .at = At(kParts[4]), .flags = kLinear},
    cPictureRow{.id = 12, .picture = L"r5dark.png", .at = At(kParts[5]), .flags = kLinear},
    cPictureRow{.id = CMP_GEN_CHAIN, .picture = L"chain.png", .at = CentreAt(kChainSpot.x, kChainSpot.y)},
    cPictureRow{.id = 24, .picture = L"over1.png", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_GEN_HANDLE, .picture = L"r6dark.png", .at = At(kParts[6]),
                .click = EV_SCENE_41_HANDLE_CLICK, .hover = EV_CURSOR_HAND, .hit = kHandleHit},
    cInMenuRow{kZoom, GROUP_RUNNING},
    cSparkleRow{.window = CMP_GEN_HANDLE_SPARKLE, .target = CMP_GEN_HANDLE, .at = kHandleSpot},
    cInMenuRow{kZoom, GROUP_COLD},
    cPictureRow{.id = 16, .picture = L"r7dark.png", .at = At(kParts[7])},
    cPictureRow{.id = 18, .picture = L"r8dark.png", .at = At(kParts[8])},
    cInMenuRow{kZoom, GROUP_RUNNING},
    cGridFlipbookRow{.id = CMP_GEN_MOVING, .picture = L"generatoranim0.png", .count = 4, .cellWidth = 256,
                     .cellHeight = 256, .duration = 0.2f, .at = CentreAt(kMovingPartSpot.x, kMovingPartSpot.y)},
    cInMenuRow{kZoom, GROUP_COLD},
    cPictureRow{.id = 22, .picture = L"generatoranim0Shadow.png", .at = CentreAt(kMovingPartSpot.x, kMovingPartSpot.y)},
    cInMenuRow{kZoom, GROUP_RUNNING},
    cHotspotRow{.id = CMP_GEN_TANK_CAP, .hit = kTankCapHit, .click = EV_SCENE_41_TANK_CLICK, .hover = EV_CURSOR_GEARS,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = CMP_GEN_TANK_CAP_SPARKLE, .target = CMP_GEN_TANK_CAP, .at = kTankCapSpot},
    cSlotRow{.id = CMP_GEN_FUEL_OPENING, .hit = kFuelOpeningHit, .click = EV_SCENE_41_FUEL_DROP, .hover = -1,
             .item = ITEM_FULL_CAN, .bit = BIT_FUELLED, .use = eItemUse::Used, .returnItem = ITEM_CAN,
             .returnHint = L"tip3"},
    cInMenuRow{kZoom, GROUP_CAN},
    cMeshRow{.id = CMP_GEN_STREAM, .picture = L"diesel.png", .grid = kStreamGrid,
             .at = CentreAt(kStreamSpot.x, kStreamSpot.y), .size = Scaled(0.925f), .flags = kLinear},
    cInMenuRow{kZoom, GROUP_RUNNING},
    cPictureRow{.id = 3200, .picture = L"over20.png", .at = OnPixel(512, 330)},
    cInMenuRow{kZoom, GROUP_COLD},
    cPictureRow{.id = 32, .picture = L"over2.png", .at = OnPixel(512, 330)},
    cInMenuRow{kZoom, GROUP_CAN},
    cPictureRow{.id = CMP_GEN_CAN, .picture = L"can.png", .at = CentreAt(kCanSpot.x, kCanSpot.y), .flags = kLinear,
                .alpha = 0.0f},
    cFrameRow{.width = 700, .height = 520},
};

// The cold parts stand turned; part 8 is the fuel gauge's needle.
constexpr struct {
  int id;
  int part;
  float angle;
} kColdAngles[] = {{2, 0, 1.4f}, {4, 1, 2.5f}, {6, 2, 1.5f}, {CMP_GEN_GAUGE, 3, 0.85f}, {10, 4, 0.85f}, {12, 5, 0.85f}};
constexpr float kGaugeFull = -0.1f;
constexpr float kPourSeconds = 7.0f;

// The running parts rock for as long as the visit lasts.
constexpr struct {
  int id;
  int part;
  float from, to;
  int curve;
} kSwings[] = {{1, 0, -0.1f, 0.1f, kEaseWaveFast}, {3, 1, -0.05f, 0.05f, kEaseWave},
               {5, 2, -0.1f, 0.1f, kEaseWaveFast}, {7, 3, -0.075f, 0.075f, kEaseWaveFast},
               {9, 4, -0.1f, 0.1f, kEaseWave}};

// The pull shakes the machine, not the can.
constexpr cShake kShake{.layer = GROUP_RUNNING, .lastLayer = GROUP_COLD, .duration = 1.2f, .interval = 0.04f,
                        .offset = 0.005f, .scale = 0.01f, .least = 0.0025f, .tickEvent = EV_SCENE_41_SHAKE_STEP};

}  // namespace

void cScene41::BuildGenerator() {
  Build(kRunning);
  for (const auto& p : kSwings)
    Component(kZoom, p.id)->GetTransform()->RotateAbout(kParts[p.part].pivot, p.from, p.to, 100000.0f, -1, p.curve);
  for (const auto& c : kColdAngles) Component(kZoom, c.id)->SetRotationAbout(c.angle, kParts[c.part].pivot);
  cAnimatedWindowUV2* moving = GridFlipbook(kZoom, CMP_GEN_MOVING);
  moving->ClearFrames();
  moving->AddFrame(0, 1);
  moving->SetLoop(true);
  iGUIComponent* stream = Component(kZoom, CMP_GEN_STREAM);
  stream->SetBlendMode(true, false, false, false);
  stream->SetAlpha(0.0f);
  streamMesh = Mesh(kZoom, CMP_GEN_STREAM);
}

void cScene41::GaugeFullLook() { Component(kZoom, CMP_GEN_GAUGE)->SetRotationAbout(kGaugeFull, kParts[3].pivot); }

void cScene41::PourEnds() {
  for (int c : {CMP_GEN_CAN, CMP_GEN_STREAM}) Component(kZoom, c)->GetTransform()->Fade(1.0f, 0.0f, 0.5f, -1);
}

// The handle comes back whenever the machine has not started: fuel poured
// while a dry pull was still swinging back leaves it ready for the real one.
void cScene41::HandleBack() {
  if (Bit(BIT_GENERATOR_RUNS)) return;
  EnableWithSparkle(kZoom, CMP_GEN_HANDLE, CMP_GEN_HANDLE_SPARKLE);
}

// The empty can is known here and handed back with a word; the cap
// explains itself otherwise.
void cScene41::TankClicked() {
  if (CheckHeldItem(ITEM_CAN) == eHeldItem::Accepted) {
    ReturnHeldItem();
    ShowMessage(L"tip3");
    return;
  }
  ShowMessage(L"tip1");
}

// The kit took the full can, set the bit and closed the cap: it pours.
void cScene41::Fuel() {
  RestartSound(SND_FUEL);
  cGUITransform* can = Component(kZoom, CMP_GEN_CAN)->GetTransform();
  can->Fade(0.0f, 1.0f, 0.25f, -1);
  can->RotateTo(1.0f, 0.0f, 0.75f, -1, kEaseQuadInOut);
  Post(EV_SCENE_41_POUR_START).Desc(0).After(0.75f);
}

void cScene41::PourStarts() {
  pourClock.Reset();
  pourClock.SetTime(kPourSeconds);
  cGUITransform* stream = Component(kZoom, CMP_GEN_STREAM)->GetTransform();
  stream->Fade(0.0f, 1.0f, 0.15f, -1);
  stream->ScrollTexCoords(Vec2(0.0f, -12.0f), 10.0f, -1);
  Post(EV_SCENE_41_POUR_END).Desc(0).After(3.0f);
  Component(kZoom, CMP_GEN_GAUGE)->GetTransform()->RotateAbout(kParts[3].pivot, 0.85f, kGaugeFull, 5.0f, -1);
}

// With fuel the pull starts the machine for good; without, it only shakes it.
void cScene41::PullHandle() {
  iGUIComponent* handle = Component(kZoom, CMP_GEN_HANDLE)->SetEnabled(false);
  if (Bit(BIT_FUELLED)) {
    Record()->ClearMapMinigame(0);
    SetOwnBit(BIT_GENERATOR_RUNS);
    KeepState(kZoom, CMP_GEN_HANDLE, false, false, 0.0f);
    KeepState(kZoom, CMP_GEN_CHAIN, false, false, 0.0f);
    RestartSound(SND_START);
    Post(EV_CLOSE_CLOSEUP).Data(&kGeneratorClose).Desc(0).After(3.0f);
  } else {
    RestartSound(SND_PULL_DRY);
  }
  for (iGUIComponent* c : {handle, Component(kZoom, CMP_GEN_CHAIN)}) {
    Vec2 from;
    c->GetCenter(&from);
    const Vec2 pull = PixelsToWorldSize(32, 64);
    c->GetTransform()->MoveTo(from, Vec2(from.x + pull.x, from.y + pull.y), 1.0f,
                              c == handle ? EV_SCENE_41_HANDLE_PULLED : -1, kEaseCubicThereAndBack, true);
  }
  Post(EV_SCENE_41_START_ATTEMPT).Desc(0).After(0.35f);
  cRemarkDesc remark;
  remark.soundIds[0] = RandomInt(58, 60);
  Post(EV_PLAY_REMARK).Data(&remark);
}

void cScene41::StartAttempt() {
  Screen().Shake(kShake);
  if (!Bit(BIT_FUELLED)) {
    ShowMessage(L"tip0");
    return;
  }
  Component(kRoom, CMP_NOTE_LIT)->GetTransform()->Fade(-1.0f, 1.0f, 1.0f, -1);
  Component(kRoom, CMP_NOTE)->GetTransform()->Fade(-1.0f, 0.0f, 2.0f, -1);
  darkClock.Reset();
  darkClock.SetTime(2.0f);
  cAnimatedWindowUV2* moving = GridFlipbook(kZoom, CMP_GEN_MOVING);
  moving->ClearFrames();
  for (int f : {0, 1, 2, 3}) moving->AddFrame(f, 1);
  moving->SetLoop(true);
  moving->Restart();
  LightUpRoom();
  Sound().StopSound(SND_RUNNING, 0.0f);
  Sound().PlaySound(SND_RUNNING, 1.0f, 1.0f, 0.0f, 0, true);
}

// The stream ripples in depth for the seven seconds of the pour.
void cScene41::FlowFuel() {
  if (pourClock.GetTime() < 0.0f) return;
  pourClock.UpdateDown();
  if (!streamMesh) return;
  const float t = pourClock.GetTime();
  for (int r = 0; r < kStreamGrid; ++r) {
    const float z = (std::sin(7.5f * t + 2.0f * float(r)) + 1.0f) * 0.025f;  // the row's depth
    for (int c = 0; c < kStreamGrid; ++c) streamMesh->SetVertexDepth(r, c, z);
  }
}

// The cold machine stays opaque while t (1 + B) / 2 is 1 or more, then
// flickers away with the wires as the count runs out.
void cScene41::FadeColdMachine() {
  if (darkClock.GetTime() < 0.0f) return;
  darkClock.UpdateDown();
  const float t = std::max(darkClock.GetTime(), 0.0f);
  SetGeneratorAlpha(std::min(t / 2.0f + wireB * t / 2.0f, 1.0f));
}

void cScene41::SetGeneratorAlpha(float alpha) {
  cGUIManager* gui = Gui();
  cGUIMenu* menu = gui ? gui->GetMenu(kZoom) : nullptr;
  if (!menu) return;
  for (int i = 0; i < menu->GetComponentCount(); ++i)
    if (iGUIComponent* c = menu->GetComponentAt(i); c && c->GetGroup() == GROUP_COLD) c->SetAlpha(alpha);
}
