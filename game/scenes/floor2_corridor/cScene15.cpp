/*
 * Builds a greenhouse room and its close-up puzzle, in which a ring of flower leaves is put in
 * order by dragging. BuildMenus makes the windows, the rules in kRules then restore either an
 * unsolved or a solved ring, and UpdateScene moves the puzzle by calling Hover or Drag each frame.
 * Hover, Drag, PressLeaf and Release share the ring, which knows which leaf sits in which slot,
 * and draggedLeaf, which is set only during a drag. A finished drag goes through EndDrag to
 * CheckSolved, which posts either the solved event or the one that lets leaves be pressed again.
 * Rain, falling leaves and the swaying plant run beside this on their own events.
 */
#include "game/scenes/floor2_corridor/cScene15.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene15;

namespace {

constexpr int kRoom = cScene15::MENU_SCENE_15;
constexpr int kPuzzle = cScene15::MENU_SCENE_15_PUZZLE;
constexpr int kSlots = cFlowerRing::kSlots;
// The pivot of every leaf rotation here and the origin of the vectors Drag compares, so pictures
// and pointer angles agree only while both use this one point.
const Vec2 kCentre = cScene15::kRingCentre;

constexpr wchar_t kSource[] = L"cScene15";
constexpr int kMapQueryLine = 2441;
constexpr cLogLine kLeafNotOnRing{kSource, 2519};
constexpr cLogLine kNoFreeSlot{kSource, 2567};

// A release ends a drag over the flower only inside this box (strictly).
constexpr float kDropLeft = -0.4849f, kDropRight = 0.4819f, kDropBottom = -0.2864f, kDropTop = 0.4804f;

// The room is built from three lists because BuildMenus sets up the rain between the first and the
// second, and the falling leaves between the second and the third.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.3796f, 0.3045f, 0.6849f, -0.3045f}, .click = EV_GOTO_SCENE_16,
                .hover = EV_CURSOR_NORTHEAST},
    cPictureRow{.id = CMP_SKY, .picture = L"sky.jpg", .at = AtOrigin(), .flags = kLinear},
    cScrollRow{.id = CMP_SKY, .by = {250.0f, 0.0f}},
};

constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_WALLS, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_PLANT, .picture = L"plant.png", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_BACK, .picture = L"back1.jpg", .at = AtOrigin(256)},
    cPictureRow{.id = CMP_PUZZLE_LEAF, .picture = L"puzzleLeaf.png", .at = CentreAt(-0.1722f, -0.0278f)},
    cPictureRow{.id = CMP_CLOSED_FLOWER, .picture = L"puzzleClosed.png", .at = At(-0.3661f, 0.2052f)},
    // Taken within its hit area (BuildMenus), not by its pixels.
    cPictureRow{.id = ITEM_FRAGMENT, .picture = L"puzzleFragment.png", .at = At(-0.0308f, -0.3511f),
                .flags = kLinear, .click = EV_TAKE_ITEM, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_FRAGMENT, .target = ITEM_FRAGMENT, .at = {0.0173f, -0.3796f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenLight.png", .at = CentreAt(0.2654f, 0.3691f),
                .flags = kAdditive | kLinear | kHidden},
};

constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_FLOWER_HOTSPOT, .hit = {-0.3405f, 0.1706f, -0.0008f, -0.1466f},
                .click = EV_SCENE_15_OPEN_PUZZLE, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_FLOWER, .target = CMP_FLOWER_HOTSPOT, .at = {-0.1676f, 0.0143f}},
};

// The ticket starts disabled and its sparkle is not posted at build time; Solved or RestoreSolved
// turns both on through EnableWithSparkle.
constexpr cBuildRow kPuzzleFront[] = {
    cInMenuRow{kPuzzle},
    cPickupRow{.item = ITEM_TICKET, .picture = L"nr17.png", .at = At(-0.0459f, 0.0564f), .flags = kDisabled,
               .click = EV_SCENE_15_TAKE_TICKET, .takenBit = BIT_TICKET_TAKEN, .closeCloseUp = true},
    cSparkleRow{.window = CMP_TICKET_SPARKLE, .target = ITEM_TICKET, .at = {0.0038f, 0.0248f}, .postNow = false},
};

constexpr cBuildRow kPuzzleShadows[] = {
    cInMenuRow{kPuzzle},
    cPictureRow{.id = CMP_SHADOW_LEFT, .picture = L"shadow0.png", .at = At(-0.5781f, 0.4819f)},
    cPictureRow{.id = CMP_SHADOW_RIGHT, .picture = L"shadow1.png", .at = At(-0.1932f, 0.4819f)},
};
constexpr cFrameLook kPuzzleFrame{.firstComponentId = 512, .decorUpper = false, .decorTopLeft = false,
                                  .decorTopRight = true, .decorBottomLeft = false, .decorBottomRight = false};

// An unsolved ring starts from its start layout on every visit; a solved
// one shows the open flower, and the ticket once taken is gone with the
// close-up's opener.
constexpr cEffect kUnsolved[] = {Posts(EV_SCENE_15_INIT_RING).OnRestore()};
constexpr cEffect kSolved[] = {SceneStep(STEP_SOLVED).OnRestore()};
constexpr cEffect kTicketTaken[] = {Hide(kRoom, CMP_PUZZLE_LEAF),
                                    Disable(kRoom, CMP_FLOWER_HOTSPOT)};
// The first two rules exclude each other, so a visit gets either InitRing or RestoreSolved. The
// third comes on top of them and takes away the way into the close-up.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_SOLVED), {}, kUnsolved},
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsSet(BIT_TICKET_TAKEN), {}, kTicketTaken},
};

// The ticket has two rows, one for each menu: in the room the spot lies on the flower that opens
// the close-up, in the close-up on the ticket itself.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_FRAGMENT, .menu = kRoom, .spot = {0.0128f, -0.3736f}},
    {.notFound = ITEM_TICKET, .menu = kRoom, .spot = {-0.1691f, 0.0158f}, .free = true},
    {.notFound = ITEM_TICKET, .menu = kPuzzle, .spot = {0.0083f, 0.0293f}},
};

// DropLeaves queues its own next run each time, so its event has to be listed here as well as the
// sway's events.
constexpr int kCancelOnUnload[] = {116473, 116474, 116475, 116476, 116477, 116478, 116479, 116480,
                                   EV_SCENE_15_LEAVES, EV_SCENE_15_START_PLANT_SWAY, EV_SCENE_15_PLANT_SWAY_TICK};

constexpr cIdRange kOwnIds[] = {{108373, 108374}, {116472, 116482}, {1164830, 1164830}};

constexpr cRainLook kRain{.emitterId = 12220,
                          .dropsPerSecond = 290,
                          .drop = L"data/ui/drop1.png",
                          .splashScale = 0.6f,
                          .firstSplashId = 12260,
                          .splashTime = 0.25f,
                          .splashLife = 0.3f,
                          .dropAlpha = 1.0f,
                          .splashAlpha = 0.6f};
constexpr cLeavesLook kLeaves{.firstLeafId = 7777, .scale = 0.85f, .jitter = {1.5f, 0.75f}, .fallDuration = 7.0f};

constexpr cSceneValues kValues{
    .scene = 15,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_14,
    .ambience = SND_AMBIENCE_19_GREENHOUSE2,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .folder = L"data/scene15/",
    .mapQueryLine = kMapQueryLine,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    // Opened by the scene itself (a held item goes back to the inventory);
    // the row keeps the skip to the unsolved ring in front of the player.
    .puzzle = {.menu = kPuzzle, .helpKey = L"help", .helpAt = {-0.4593f, 0.4593f},
               .solvedBit = BIT_SOLVED, .skipEvent = EV_SCENE_15_SOLVED},
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};

void Play(int sound) { RestartSound(sound); }

}  // namespace

// EV_MOUSE_LEFT_UP arrives whether or not a leaf is held, so Release has to sort that out itself.
// STEP_SOLVED is the step that the solved rule in kRules runs on restore.
const cHandlerRow cScene15::kHandlers[] = {
    On(EV_SCENE_15_OPEN_PUZZLE, &cScene15::OpenPuzzle15),
    On(EV_SCENE_15_INIT_RING, &cScene15::InitRing),
    On(EV_SCENE_15_LEAF_PRESSED, &cScene15::PressLeafEvent),
    On(EV_MOUSE_LEFT_UP, &cScene15::Release),
    On(EV_SCENE_15_ENABLE_LEAVES, &cScene15::EnableLeavesNow),
    On(EV_SCENE_15_CHECK_SOLVED, &cScene15::CheckSolved),
    On(EV_SCENE_15_SOLVED, &cScene15::Solved),
    On(EV_GAME_PAUSED, &cScene15::Pause),
    On(EV_GAME_RESUMED, &cScene15::Resume),
    On(EV_CLOSE_CLOSEUP, &cScene15::CloseUpClosed),
    On(EV_RAIN_START, &cScene15::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_15_RAIN_OFF),
    On(EV_SCENE_15_RAIN_ON, &cScene15::RainOn),
    On(EV_SCENE_15_RAIN_OFF, &cScene15::RainOff),
    On(EV_SCENE_15_LEAVES, &cScene15::DropLeaves),
    On(EV_SCENE_15_START_PLANT_SWAY, &cScene15::StartPlantSway),
    On(EV_SCENE_15_PLANT_SWAY_TICK, &cScene15::SwayPlant),
    OnStep(STEP_SOLVED, &cScene15::RestoreSolved),
};

cScene15::cScene15() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene15::BuildMenus() {
  Build(kRoomBack);
  Component(kRoom, CMP_SKY)->SetRenderStates(kRenderWrapBlend);  // wrapped: the sky scrolls endlessly
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kRoomMiddle);
  // The area is 0.1097 wide and 0.0602 high; the fragment's sparkle and its hint spot both lie
  // inside it, so move the three together.
  Component(kRoom, ITEM_FRAGMENT)->SetClipRect(Rect4f{-0.0413f, -0.3420f, 0.0684f, -0.4022f}, false);
  SetupSceneLeaves(leaves, kRoom, kLeaves, Path(L""));
  Build(kRoomFront);
  BuildPuzzle();
}

void cScene15::BuildPuzzle() {
  cGUIManager* gui = Gui();
  CreateSceneMenu(kPuzzle);
  Vec2 middle;
  VirtualToWorld(&middle, 512, 320);
  if (cWindow* back = AddPictureCentred(kPuzzle, CMP_PUZZLE_BACK, L"z_back.jpg", middle)) {
    constexpr int kRect[4] = {190, 0, 835, 512};
    SetTextureRect(back, kRect);
    back->SetCenter(middle);
    back->SetClickEvent(EV_SCENE_15_BACKGROUND_CLICKED);
  }
  for (int j = 0; j < kSlots; ++j) BuildLeaf(j);
  // Done only after all leaves exist, so that no grip lies under a picture of a leaf built later.
  // Within a pair the glow is raised second and ends up over its own grip.
  if (cGUIMenu* menu = gui ? gui->GetMenu(kPuzzle) : nullptr)
    for (int k = 0; k < kSlots; ++k) {
      menu->BringToFront(GRIP + k);
      menu->BringToFront(GLOW + k);
    }
  Build(kPuzzleFront);
  if (cAnimatedWindowUV2* flower = AddAtlasStrip(kPuzzle, 0, CMP_FLOWER, Tex(L"openFlower.png"), Vec2(-0.1932f, 0.2894f), 1.0f)) {
    flower->AddFrame(9, 1);
    flower->SetLoop(false);
    flower->SetReverse(true);
  }
  Build(kPuzzleShadows);
  PostDialogFrame(kPuzzle, 660, 526, kPuzzleFrame);
}

// Leaf j's five pictures, each on the leaf's home slot, the grip and its
// glow and resting picture drawn in by the rest inset.
void cScene15::BuildLeaf(int j) {
  // All five pictures start from this one position, and rotation about kCentre spreads them round
  // the ring. Only the two placed pictures are turned here, to the home angle they keep; the other
  // three get their angle from TurnLeaf, as it changes with the slot the leaf is in.
  const Vec2 topLeft(-0.0504f, 0.3586f);
  const std::wstring name = L"flower" + std::to_wstring(j) + L".png";
  const float home = cFlowerRing::HomeAngle(j);
  auto add = [&](int id) { return AddPicture(kPuzzle, id, name.c_str(), topLeft); };
  if (cWindow* placed = add(PLACED + j)) {
    placed->SetRotationAbout(home, kCentre);
    placed->SetTextureFilter(kFilterLinear);
    placed->SetVisible(false);
  }
  if (cWindow* glow = add(PLACED_GLOW + j)) {
    glow->SetRotationAbout(home, kCentre);
    glow->SetRenderStates(kRenderAdditive);
    glow->SetTextureFilter(kFilterLinear);
    glow->SetVisible(false);
  }
  // The grip is the picture that takes the press, and it counts only on the leaf's own pixels. It
  // starts hidden, with the resting picture in view, until Hover swaps the two.
  if (cWindow* grip = add(GRIP + j)) {
    grip->SetPressEvent(EV_SCENE_15_LEAF_PRESSED);
    grip->SetTextureFilter(kFilterLinear);
    grip->SetPixelHitTest(true, 0.0f);
    grip->SetVisible(false);
  }
  if (cWindow* glow = add(GLOW + j)) {
    glow->SetRenderStates(kRenderAdditive);
    glow->SetTextureFilter(kFilterLinear);
    glow->SetVisible(false);
  }
  if (cWindow* resting = add(RESTING + j)) {
    resting->SetTextureFilter(kFilterLinear);
    resting->SetPixelHitTest(true, 0.0f);
  }
  Vec2 centre;
  Component(kPuzzle, GRIP + j)->GetCenter(&centre);
  // The unit vector points from the ring's centre out to the leaf, although it is kept in inward;
  // subtracting a multiple of it is what pulls a leaf in. A leaf 0.20 from the centre with an
  // inset of 0.01 ends up at 0.19. It is taken from the unrotated centre, so the same inset holds
  // at whatever angle the leaf is later turned to.
  Vec2 out = centre - kCentre;
  Vec2Normalize(&out, &out);
  restingCentre[j] = centre;
  inward[j] = out;
  for (int id : {GRIP + j, GLOW + j, RESTING + j}) Component(kPuzzle, id)->SetCenter(centre - out * restInset);
}

// ---------------------------------------------------------------- Activate

void cScene15::ResetVisitState() {
  draggedLeaf = nullptr;
  leafVector = Vec2(0.0f, 0.0f);
  paused = false;
  dropVoid = false;
  pressedIn = false;
  ring.Clear();
  // Slot i starts with leaf i, not locked and not held. An unsolved ring gets its real start
  // layout afterwards from InitRing; a solved one keeps these entries, so its slots are not marked
  // as placed.
  for (int i = 0; i < kSlots; ++i) ring.Slots()[size_t(i)] = {GRIP + i, 0.0f, false, false};
}

void cScene15::ActivateScene() {
  // Only the first fall waits 5 seconds; DropLeaves sets the pace from then on.
  Post(EV_SCENE_15_LEAVES).Desc(0).After(5.0f);
  Post(EV_SCENE_15_START_PLANT_SWAY);
  cSoundEngine& sound = Sound();
  // Stopped first so that the loop is not layered over one still playing. Its 0.7 is also the
  // level CloseUpClosed goes back to.
  sound.StopSound(SND_ROOM, 0.0f);
  sound.PlaySound(SND_ROOM, 0.7f, 0.5f, 0.0f, 0, true);
  RequestRain();
}

// The open flower at its end at once, and the ticket until it is taken.
void cScene15::RestoreSolved() {
  ShowSolved();
  if (cAnimatedWindowUV2* flower = Component(kPuzzle, CMP_FLOWER)->AsAnimatedWindowUV2()) {
    // With next to no duration the restart runs straight to the end, so a returning player does
    // not see the flower open again.
    flower->SetDuration(0.0001f);
    flower->Restart();
  }
  EnableWithSparkle(kPuzzle, ITEM_TICKET, CMP_TICKET_SPARKLE);
}

// Every leaf on its placed picture, nothing to drag: the ring as solved.
void cScene15::ShowSolved() {
  // Needed as well as hiding the pictures: Hover skips a leaf whose grip is disabled, but would
  // bring the resting picture of an enabled, unplaced leaf back into view.
  EnableLeaves(false);
  for (int j = 0; j < kSlots; ++j) {
    for (int hidden : {GRIP + j, GLOW + j, RESTING + j}) Component(kPuzzle, hidden)->SetVisible(false);
    Component(kPuzzle, PLACED + j)->SetVisible(true);
    Component(kPuzzle, PLACED_GLOW + j)->SetVisible(false);
  }
  Component(kRoom, CMP_CLOSED_FLOWER)->SetVisible(false);
}

void cScene15::InitRing() {
  ring.InitRing();
  // Goes by slot, since the leaf in slot i need not be leaf i once the start layout is set.
  for (int i = 0; i < kSlots; ++i) TurnLeaf(ring.Slot(i).componentId, ring.Slot(i).angle);
}

// Takes a grip's id and turns the glow and resting picture with it. The id blocks run in parallel,
// so GRIP + 3 plus RESTING - GRIP gives RESTING + 3. The angle is the slot's own, not a step added
// to the present one.
void cScene15::TurnLeaf(int componentId, float angle) {
  for (int offset : {0, GLOW - GRIP, RESTING - GRIP})
    Component(kPuzzle, componentId + offset)->SetRotationAbout(angle, kCentre);
}

// Locked leaves are passed over in both directions. Their grips were already switched off by the
// press that began the drag, so skipping them when the others are enabled again is what keeps them
// off.
void cScene15::EnableLeaves(bool enable) {
  for (int id = GRIP; id < GRIP + kSlots; ++id) {
    const int slot = ring.LeafIndex(id);
    if (slot >= 0 && ring.Slot(slot).placed) continue;
    Component(kPuzzle, id)->SetEnabled(enable);
  }
}

// ---------------------------------------------------------------- Update

void cScene15::UpdateScene(float /*t*/) {
  // Rain and falling leaves go on behind the close-up and during a pause; only the puzzle below
  // stops.
  rain.Update();
  leaves.Update();
  cGUIManager* gui = Gui();
  if (paused || !gui || !gui->IsMenuShown(kPuzzle) || !gui->MenuReceivesInput(kPuzzle)) return;
  if (draggedLeaf)
    Drag();
  else
    Hover();
}

void cScene15::Hover() {
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  // While an inventory item is held no leaf lights up, but the loop still runs to put out one that
  // was lit.
  const bool holding = HeldItem() >= 0;
  bool highlighted = false;
  for (int g = GRIP; g < GRIP + kSlots; ++g) {
    const int slot = ring.LeafIndex(g);
    iGUIComponent* grip = Component(kPuzzle, g);
    if (slot < 0 || ring.Slot(slot).placed || !grip->IsEnabled()) continue;
    // At most one leaf is lit: where several are under the pointer, the one with the lowest grip
    // id wins.
    const bool lit = !highlighted && !holding && grip->HitTest(pointer.x, pointer.y);
    if (lit) {
      Component(kPuzzle, g + GLOW - GRIP)->SetVisible(true)->SetAlpha(0.75f);
      highlighted = true;
    } else {
      Component(kPuzzle, g + GLOW - GRIP)->SetVisible(false);
    }
    grip->SetVisible(lit);
    Component(kPuzzle, g + RESTING - GRIP)->SetVisible(!lit);
  }
}

// A held leaf does not follow the pointer smoothly; it hops from slot to slot by trading places,
// at most once a frame. The trade comes when the pointer's angle is nearer to the neighbour than
// to the held leaf. With the neighbour 60 degrees away, a pointer 25 degrees along leaves 35 to go
// and nothing happens; at 40 degrees only 20 are left and the two trade.
void cScene15::Drag() {
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  const Vec2 m = pointer - kCentre;
  Vec2 leaf;
  draggedLeaf->GetRotatedCenter(&leaf);
  leafVector = leaf - kCentre;
  const float distance = Vec2Length(&m);
  // Only a pointer within this band round the centre moves the leaf. Close to the centre a tiny
  // movement would swing the angle widely; outside the band the drag goes on, but the leaf stays
  // where it is.
  if (!(distance > 0.12f && distance < 0.25f)) return;
  const float s = cFlowerRing::SignedAngle(m, leafVector);
  const int c = ring.NextFreeSlot(draggedLeaf->GetId(), s);
  if (c < 0) {
    LogErrorWithEvents(kNoFreeSlot);
    return;
  }
  Vec2 other;
  Component(kPuzzle, ring.Slot(c).componentId)->GetRotatedCenter(&other);
  const float t = cFlowerRing::SignedAngle(m, other - kCentre);
  if (!(std::fabs(s) > std::fabs(t))) return;
  // The slot is looked up afresh because each trade moves the held leaf to another one.
  const int o = ring.LeafIndex(draggedLeaf->GetId());
  if (o < 0) {
    LogErrorWithEvents(kLeafNotOnRing);
    return;
  }
  ring.Trade(c, o);
  // The ring holds the new order but moves no pictures, so both leaves that changed slots must be
  // turned here.
  TurnLeaf(ring.Slot(c).componentId, ring.Slot(c).angle);
  TurnLeaf(ring.Slot(o).componentId, ring.Slot(o).angle);
  Play(SND_TRADE);
}

// The resting pictures at their rest inset, or further in while a leaf is held.
void cScene15::PlaceRestingPictures() {
  const float inset = pressedIn ? pressInset : restInset;
  // Worked out from the stored centre, never from the present one, so repeated calls do not creep
  // inwards.
  for (int j = 0; j < kSlots; ++j) Component(kPuzzle, RESTING + j)->SetCenter(restingCentre[j] - inward[j] * inset);
}

void cScene15::PressLeaf(iGUIComponent* grip) {
  // One drag at a time: a press while a leaf is held starts nothing.
  if (!grip || draggedLeaf) return;
  const int slot = ring.LeafIndex(grip->GetId());
  if (slot < 0) {
    LogErrorWithEvents(kLeafNotOnRing);
    return;
  }
  if (ring.Slot(slot).placed) return;  // a locked leaf stays (its grip is off anyway)
  Play(SND_PRESS);
  draggedLeaf = grip;
  ring.Slots()[size_t(slot)].held = true;
  // Turns off all unlocked grips, the held one included, for the whole drag. Drag needs only the
  // pointer and the leaf centres; CheckSolved gets the grips enabled again.
  EnableLeaves(false);
  pressedIn = true;
  PlaceRestingPictures();
}

// The one way out of a drag during play. The grips are still off when it returns, so the check it
// posts has to run before another leaf can be pressed. A negative slot, for a leaf not found on
// the ring, only skips clearing the held mark.
void cScene15::EndDrag(int slot) {
  dropVoid = false;
  draggedLeaf = nullptr;
  if (slot >= 0) ring.Slots()[size_t(slot)].held = false;
  pressedIn = false;
  PlaceRestingPictures();
  Post(EV_SCENE_15_CHECK_SOLVED);
}

// Only a release that ends the drag counts: over the flower it locks every
// leaf at home; the first release outside keeps the leaf on the pointer
// (nothing else happens), and the next release anywhere drops it.
void cScene15::Release() {
  if (!draggedLeaf) return;
  const int o = ring.LeafIndex(draggedLeaf->GetId());
  // Such a drop locks nothing, even if leaves are at home, and it stays that way wherever the
  // pointer is.
  if (dropVoid) {
    Play(SND_DROP);
    EndDrag(o);
    return;
  }
  Vec2 p;
  GetMouseWorldPos(&p);
  const bool over = p.x > kDropLeft && p.x < kDropRight && p.y > kDropBottom && p.y < kDropTop;
  if (!over) {
    dropVoid = true;
    return;
  }
  // If the close-up is being closed in this same frame, the drag still ends below, but no leaf is
  // locked and no sound is played.
  if (!Events().WasPostedThisFrame(EV_CLOSE_CLOSEUP)) {
    // Checks the whole ring, not just the held leaf, because a trade can also have brought the
    // other leaf home.
    const bool any = ring.LockHomes();
    for (int i = 0; i < kSlots; ++i)
      if (ring.Slot(i).placed) ShowPlaced(ring.Slot(i).componentId - GRIP);
    Play(any ? SND_LOCK : SND_DROP);
  }
  EndDrag(o);
}

// Takes the leaf's number, not its slot or component id; Release gets it by subtracting GRIP from
// the id in the slot.
void cScene15::ShowPlaced(int leaf) {
  Component(kPuzzle, PLACED + leaf)->SetVisible(true);
  Component(kPuzzle, PLACED_GLOW + leaf)->SetVisible(true);
  for (int hidden : {RESTING + leaf, GLOW + leaf, GRIP + leaf}) Component(kPuzzle, hidden)->SetVisible(false);
}

// ---------------------------------------------------------------- OnEvent

void cScene15::OpenPuzzle15() {
  EntryRemark(BIT_OPENED, 0.5f);
  // Entry 0 stays set until OnPickedUp clears it when the ticket is taken.
  Record()->SetMapPuzzle(0);
  // The held item is not kept: the interface takes it back with its refusal.
  cIntPair request{kPuzzle, -1};
  Post(EV_OPEN_CLOSEUP).Data(&request);
  // The room's sound is turned down while the close-up is open; CloseUpClosed brings it back to
  // 0.7.
  Sound().SetSoundVolume(SND_ROOM, 0.15f);
  if (!Bit(BIT_SOLVED))
    EnterPuzzleMode(L"help", Vec2(-0.4593f, 0.4593f));
  else
    PostHintMode();
}

void cScene15::PressLeafEvent(const cEvent& e) { PressLeaf(e.Sender()); }
void cScene15::EnableLeavesNow() { EnableLeaves(true); }

void cScene15::CheckSolved() {
  if (ring.AllPlaced())
    Post(EV_SCENE_15_SOLVED);
  else
    Post(EV_SCENE_15_ENABLE_LEAVES).NextPass();
}

// The flower opens and offers the ticket.
void cScene15::Solved() {
  // The puzzle's skip event leads here too, so no leaf can be assumed locked: the grips are
  // disabled and every leaf's pictures are set outright. The bit makes later visits restore the
  // solved state.
  SetOwnBit(BIT_SOLVED);
  EnableLeaves(false);
  for (int j = 0; j < kSlots; ++j) {
    for (int hidden : {GRIP + j, GLOW + j, RESTING + j}) Component(kPuzzle, hidden)->SetVisible(false);
    Component(kPuzzle, PLACED + j)->SetVisible(true);
    iGUIComponent* glow = Component(kPuzzle, PLACED_GLOW + j);
    glow->SetVisible(true);
    // The glow is shown and faded out here, where ShowSolved hides it at once.
    glow->GetTransform()->Fade(-1.0f, 0.0f, 0.5f, -1, 0, 0.0f);
  }
  Component(kRoom, CMP_CLOSED_FLOWER)->SetVisible(false);
  if (cAnimatedWindowUV2* flower = Component(kPuzzle, CMP_FLOWER)->AsAnimatedWindowUV2()) flower->Restart();
  EnableWithSparkle(kPuzzle, ITEM_TICKET, CMP_TICKET_SPARKLE);
  Play(SND_OPEN);
}

void cScene15::Pause() {
  paused = true;
  // A pause in mid-drag counts as a release outside the flower: the next release drops the leaf
  // without locking any.
  if (draggedLeaf) dropVoid = true;
}

void cScene15::Resume() { paused = false; }

// The kit brings the hint button back; the room's sound comes up again.
void cScene15::CloseUpClosed() { Sound().SetSoundVolume(SND_ROOM, 0.7f); }

void cScene15::RainStart() { AnswerRainStart(EV_SCENE_15_RAIN_ON, 1, -1); }
void cScene15::RainOn() { rain.Start(); }
void cScene15::RainOff() { rain.Stop(); }

void cScene15::DropLeaves() {
  leaves.Start();
  // Each fall queues the next, so from activation they come at about 5, 20 and 35 seconds, and so
  // on until the scene unloads.
  Post(EV_SCENE_15_LEAVES).Desc(0).After(15.0f);
}

// SwayPlant passes the same 100000.0f to Ease, so change the two together.
void cScene15::StartPlantSway() { plantSway.Start(100000.0f, 0.01f, EV_SCENE_15_PLANT_SWAY_TICK, nullptr, -1, -1); }

void cScene15::SwayPlant() {
  const float e = Ease(plantSway.GetProgress(), kEaseWobble, 100000.0f);
  // The offset runs from -0.0025 to 0.005 as e goes from 0 to 1; an e of 0.5 gives 0.00125.
  const float u = Lerp(-0.0025f, 0.005f, e);
  iGUIComponent* plant = Component(kRoom, CMP_PLANT);
  // Only the two corners with u near 0 are moved. The other two keep their coordinates, so the
  // plant stretches slightly sideways and does not slide as a whole.
  plant->SetTexCoord(1, Vec2(u, 0.0f));
  plant->SetTexCoord(0, Vec2(u, 1.0f));
}

void cScene15::OnPickedUp(const cPickupRow& pickup, iGUIComponent* /*item*/) {
  // Does at once what the kTicketTaken rule does on later visits, so a change to one belongs in
  // the other too.
  if (pickup.item != ITEM_TICKET) return;
  Component(kRoom, CMP_PUZZLE_LEAF)->SetVisible(false);
  Component(kRoom, CMP_FLOWER_HOTSPOT)->SetEnabled(false);
  Record()->ClearMapPuzzle(0);
}

void cScene15::UnloadScene() {
  // The sway's ticks would go on reaching no one until the next visit.
  plantSway.Stop();
  // The grip belongs to the puzzle menu, so the pointer to it must not outlast the visit.
  draggedLeaf = nullptr;
}

REGISTER_CARTRIDGE(cScene15, cScene15::CART_SCENE_15)
