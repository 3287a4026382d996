// Scene 62's pipe tiles: a place is selected, the tiles round it move one
// place round their ring with each arrow (a tile beside a gap at the grid's
// edge jumps it in two half-slides), the flow from the cross lights what it
// reaches, and the four corners leading it to their outlets solve the panel.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene62Ids.h"
#include "game/scenes/floor2_west/cScene62.h"

using namespace scene62;

namespace {

constexpr int kPanel = cScene62::MENU_SCENE_62_PANEL;

// The outlets of each corner (in the order of scene62::kCorners): the two
// outlet pictures and the corner's lamp.
struct cOutletIds {
  // The order in the pair matters: entry o of corner c follows outlets.shown[c * 2 + o], so corner
  // 2 reads elements 4 and 5 for the ids 1005 and 1006.
  int outlet[2];
  int lamp;
  Vec2 outletCentre[2];
  Vec2 lampCentre;
  const wchar_t* outletPicture[2];
};
// ShowOutlets uses one index for this table and for the model's results, so swapping two rows
// would light the lamp of the wrong corner.
constexpr cOutletIds kOutletIds[4] = {
    {{1001, 1002}, 1012, {{-0.0083f, -0.0834f}, {0.0278f, -0.1210f}}, {-0.0263f, -0.1361f}, {L"p_1.png", L"p_2.png"}},
    {{1003, 1004}, 1034, {{0.3661f, 0.2864f}, {0.3992f, 0.2488f}}, {0.4172f, 0.3030f}, {L"p_3.png", L"p_4.png"}},
    {{1005, 1006}, 1056, {{-0.0083f, 0.2533f}, {0.0353f, 0.2834f}}, {-0.0233f, 0.3060f}, {L"p_5.png", L"p_6.png"}},
    {{1007, 1008}, 1078, {{0.3616f, -0.1165f}, {0.3977f, -0.0865f}}, {0.4157f, -0.1391f}, {L"p_7.png", L"p_8.png"}},
};

// Directions of travel (y up) into and out of each ring position, in the
// ring's own order (scene62::RingSteps).
struct cDirs {
  Vec2 in;
  Vec2 out;
};
// Starts at the place left of the centre and goes down. The way out of one entry is the way into
// the next: at position 1, the lower left corner, a tile arrives moving down and leaves moving
// right.
constexpr cDirs kCounterClockwise[8] = {
    {{0, -1}, {0, -1}}, {{0, -1}, {1, 0}}, {{1, 0}, {1, 0}},  {{1, 0}, {0, 1}},
    {{0, 1}, {0, 1}},   {{0, 1}, {-1, 0}}, {{-1, 0}, {-1, 0}}, {{-1, 0}, {0, -1}},
};
// Starts at the same place but goes up, so position 1 is the upper left corner. If RingSteps
// listed its steps in another order, jumps over the edge would slide the wrong way.
constexpr cDirs kClockwise[8] = {
    {{0, 1}, {0, 1}},   {{0, 1}, {1, 0}},   {{1, 0}, {1, 0}},   {{1, 0}, {0, -1}},
    {{0, -1}, {0, -1}}, {{0, -1}, {-1, 0}}, {{-1, 0}, {-1, 0}}, {{-1, 0}, {0, 1}},
};

constexpr float kSelectRadius = 0.034f;

cGUIMenu* Menu(int id) {
  cGUIManager* gui = Gui();
  return gui ? gui->GetMenu(id) : nullptr;
}

// Kind 3 gives type3_b.png when lit and type3_a.png when not.
std::wstring KindPicture(int kind, bool lit) {
  return L"type" + std::to_wstring(kind) + (lit ? L"_b.png" : L"_a.png");
}

// Multiplies component by component: a step of 51 by 51 times the direction (0, -1) leaves 51 down
// and nothing sideways.
Vec2 Times(Vec2 a, Vec2 b) { return Vec2(a.x * b.x, a.y * b.y); }

}  // namespace

// Leaves centre, inDir and outDir as they are: BuildTiles writes the centre afterwards, and
// RotateRing sets the directions before a jump reads them.
void cPipeTile::Clear() {
  window = nextWindow = nullptr;
  kind = nextKind = 0;
  texLit = texUnlit = nextTexLit = nextTexUnlit = nullptr;
  lit = 0;
  selectButton = nullptr;
  left = right = up = down = upLeft = upRight = downLeft = downRight = nullptr;
}

scene62::cLayout cScene62::GetLayout() const {
  cLayout layout{};
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) layout[size_t(Place(i, j))] = tiles[size_t(i)][size_t(j)].kind;
  return layout;
}

// ---------------------------------------------------------------- Load

void cScene62::SetTexturesOf(cPipeTile& tile) {
  tile.texUnlit = Tex(KindPicture(tile.kind, false).c_str());
  tile.texLit = Tex(KindPicture(tile.kind, true).c_str());
}

// Sets kinds and pictures but touches no window. BuildTiles calls it before making the windows,
// ResetPuzzle before bringing them home and redrawing them.
void cScene62::WriteStartLayout() {
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) {
      cPipeTile& place = tiles[size_t(i)][size_t(j)];
      place.kind = kStartLayout[size_t(Place(i, j))];
      SetTexturesOf(place);
    }
}

void cScene62::BuildTiles() {
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  // Gives null outside the grid, so the neighbour pointers of a place at the edge can be null and
  // have to be tested.
  auto at = [&](int i, int j) -> cPipeTile* {
    return i >= 0 && i < kSize && j >= 0 && j < kSize ? &tiles[size_t(i)][size_t(j)] : nullptr;
  };
  // Has to come before the layout is written and the neighbours are linked, because Clear wipes
  // both.
  for (auto& row : tiles)
    for (cPipeTile& place : row) place.Clear();
  WriteStartLayout();
  cGUIManager* gui = Gui();
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) {
      cPipeTile& place = *at(i, j);
      // Columns go right and rows go down in steps of 51 design pixels. Row 2, column 3 lies 540 +
      // 153 = 693 across and -227 - 102 = -329 up from the virtual origin.
      place.centre = origin + PixelsToWorldSize(540, -227) + PixelsToWorldSize(51, 0) * float(j) -
                     PixelsToWorldSize(0, 51) * float(i);
      place.left = at(i, j - 1);
      place.right = at(i, j + 1);
      place.up = at(i - 1, j);
      place.down = at(i + 1, j);
      place.upLeft = at(i - 1, j - 1);
      place.upRight = at(i - 1, j + 1);
      place.downLeft = at(i + 1, j - 1);
      place.downRight = at(i + 1, j + 1);
      cWindow* w = gui ? gui->AddWindow(kPanel) : nullptr;
      if (!w) continue;
      // Windows of 64 pixels on a pitch of 51 overlap their neighbours by 13. The id keeps the
      // place where the window was built, which is how ResetPuzzle finds it again after any number
      // of moves.
      w->Create(0, CMP_FIRST_TILE + Place(i, j), place.texUnlit, Vec2(0.0f, 0.0f), PixelsToWorldSize(64, 64));
      w->SetCenter(place.centre);
      place.window = w;
    }
}

// The buttons belong to the places and stay put while the tile windows slide, so a button names a
// grid position and not a tile.
void cScene62::BuildSelectButtons() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  cTexture* normal = Tex(L"p_select0.png");
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) {
      cPipeTile& place = tiles[size_t(i)][size_t(j)];
      cButton* button = gui->AddButton(kPanel);
      if (!button) continue;
      button->Create(GROUP_SELECT, CMP_FIRST_SELECT + Place(i, j), normal, Tex(L"p_select1.png"),
                     Tex(L"p_select2.png"), Vec2(0.0f, 0.0f), GetTextureWorldSize(normal));
      button->SetCenter(place.centre);
      button->SetHitCircle(place.centre, kSelectRadius, true);
      button->SetClickEvent(EV_SCENE_62_TILE_SELECTED);
      place.selectButton = button;
    }
  // Off until the switch is on: SwitchClicked enables the group, and OpenPanel does so on later
  // openings.
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetGroupEnabled(GROUP_SELECT, false);
}

void cScene62::BuildOutlets() {
  for (const cOutletIds& corner : kOutletIds) {
    for (int o = 0; o < 2; ++o)
      AddPictureCentred(kPanel, corner.outlet[o], corner.outletPicture[o], corner.outletCentre[o])->SetVisible(false);
    AddPictureCentred(kPanel, corner.lamp, L"p_12.png", corner.lampCentre)->SetVisible(false);
  }
}

// The arrows' centre is provisional, as SelectTile sets them beside the chosen tile. The reset
// button waits for SwitchClicked to enable it.
void cScene62::BuildArrowsAndReset() {
  const cBuildRow rows[] = {
      cInMenuRow{kPanel},
      cButtonRow{.id = CMP_ARROW_CCW, .normal = L"arrow0.png", .hovered = L"arrow1.png", .pressed = L"arrow2.png",
                 .at = CentreAt(0.0f, 0.0f), .flags = kDisabled | kHidden | kPixelHit,
                 .click = EV_SCENE_62_ARROW_CLICKED},
      cButtonRow{.id = CMP_ARROW_CW, .normal = L"arrow3.png", .hovered = L"arrow4.png", .pressed = L"arrow5.png",
                 .at = CentreAt(0.0f, 0.0f), .flags = kDisabled | kHidden | kPixelHit,
                 .click = EV_SCENE_62_ARROW_CLICKED},
      cButtonRow{.id = CMP_RESET, .normal = L"reset0.png", .hovered = L"reset1.png", .pressed = L"reset2.png",
                 .at = CentreAt(-0.4744f, -0.1526f), .flags = kDisabled, .click = EV_SCENE_62_RESET_CLICKED},
  };
  Build(rows);
}

// ---------------------------------------------------------------- events

void cScene62::TileSelected(const cEvent& e) {
  cPipeTile* place = PlaceOf(e.Sender());
  if (!place || !place->selectButton) {
    LogErrorWithEvents(kSource, kLineNoButton);
    return;
  }
  SelectTile(place->selectButton);
}

void cScene62::ArrowClicked(const cEvent& e) {
  const iGUIComponent* arrow = e.Sender();
  if (!arrow) {
    LogErrorWithEvents(kSource, kLineNoButton);
    return;
  }
  // The selection outlives a move, so further arrow clicks turn the ring round the same place.
  // With nothing selected PlaceOf gives null and the click ends in the log.
  cPipeTile* place = PlaceOf(selected);
  if (!place) {
    LogErrorWithEvents(kSource, kLineNoSelection);
    return;
  }
  RestartSound(SND_RING);
  RotateRing(arrow->GetId() == CMP_ARROW_CCW, place);
}

void cScene62::WrapHalfDone(const cEvent& e) { WrapSecondHalf(e.data); }

cPipeTile* cScene62::PlaceOf(const iGUIComponent* button) {
  if (!button) return nullptr;
  for (auto& row : tiles)
    for (cPipeTile& place : row)
      if (place.selectButton && place.selectButton == button) return &place;
  return nullptr;
}

// ---------------------------------------------------------------- selection

void cScene62::SelectTile(cButton* button) {
  cPipeTile* place = PlaceOf(button);
  if (!place) return;
  RestartSound(SND_TILE_SELECTED);
  // Keeps a second tile from being selected over the first; ClearSelection turns the group on
  // again.
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetGroupEnabled(GROUP_SELECT, false);
  Vec2 centre;
  button->GetCenter(&centre);
  Component(kPanel, CMP_ARROW_CCW)->SetEnabled(true)->SetVisible(true);
  Component(kPanel, CMP_ARROW_CCW)->SetCenter(centre + PixelsToWorldSize(-84, 0));
  Component(kPanel, CMP_ARROW_CW)->SetEnabled(true)->SetVisible(true);
  Component(kPanel, CMP_ARROW_CW)->SetCenter(centre + PixelsToWorldSize(84, 0));
  cTexture* chosen = Tex(L"p_select2.png");
  button->SetTextures(chosen, chosen, chosen);
  selected = button;
  cTexture* marked = Tex(L"p_select1.png");
  // Marks the tiles the arrows will move. For row 0, column 0 these are just the right, lower and
  // lower right ones; the other five pointers are null.
  for (cPipeTile* n : {place->left, place->right, place->up, place->down, place->upLeft, place->downLeft,
                       place->upRight, place->downRight})
    if (n && n->selectButton) n->selectButton->SetTextures(marked, marked, marked);
}

// Resets the buttons of the whole grid instead of the marked ones, so it also works with nothing
// selected, as ResetPuzzle may call it. Clearing the alpha modifiers undoes what
// UpdateSelectionFade last set.
void cScene62::ClearSelection() {
  selected = nullptr;
  cTexture* normal = Tex(L"p_select0.png");
  cTexture* hovered = Tex(L"p_select1.png");
  cTexture* pressed = Tex(L"p_select2.png");
  for (auto& row : tiles)
    for (cPipeTile& place : row)
      if (place.selectButton) {
        place.selectButton->SetTextures(normal, hovered, pressed);
        place.selectButton->ClearAlphaModifiers();
      }
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetGroupEnabled(GROUP_SELECT, true);
  for (int id : {int(CMP_ARROW_CCW), int(CMP_ARROW_CW)}) {
    iGUIComponent* arrow = Component(kPanel, id);
    arrow->SetEnabled(false)->SetVisible(false);
    arrow->ClearAlphaModifiers();
  }
}

void cScene62::DeselectOnRelease() {
  cGUIManager* gui = Gui();
  if (!gui || !gui->IsMenuShown(kPanel) || !selected) return;
  iGUIComponent* ccw = Component(kPanel, CMP_ARROW_CCW);
  iGUIComponent* cw = Component(kPanel, CMP_ARROW_CW);
  if (!ccw->IsVisible()) return;
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  // A release over an arrow belongs to a turn of the ring, so the selection must survive it.
  if (ccw->HitTest(pointer.x, pointer.y) || cw->HitTest(pointer.x, pointer.y)) return;
  Post(EV_SCENE_62_DESELECT).NextPass();
}

void cScene62::UpdateSelectionFade() {
  cGUIManager* gui = Gui();
  if (!selected || !gui || !gui->IsMenuShown(kPanel) || !Component(kPanel, CMP_ARROW_CCW)->IsVisible()) return;
  Vec2 centre, pointer;
  selected->GetCenter(&centre);
  GetMouseWorldPos(&pointer);
  const float d = Vec2Distance(&centre, &pointer);
  float g = 1.0f;
  // Full strength up to a distance of 0.025, then a straight fall to zero at 0.115. At 0.07 the
  // factor is (0.09 - 0.045) / 0.09 = 0.5.
  if (d >= 0.025f) g = std::max(0.0f, (0.09f - (d - 0.025f)) / 0.09f);
  for (auto& row : tiles)
    for (cPipeTile& place : row) {
      if (!place.selectButton) continue;
      // Cleared first so that the factors do not pile up from frame to frame. The chosen button
      // gets none and stays at full strength.
      place.selectButton->ClearAlphaModifiers();
      if (place.selectButton != selected) place.selectButton->PushAlphaModifier(g);
    }
}

// ---------------------------------------------------------------- the ring move

void cScene62::RotateRing(bool counterClockwise, cPipeTile* centre) {
  if (!centre) {
    LogErrorWithEvents(kSource, kLineNoCentre);
    return;
  }
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetEnabled(false);  // until the tiles are committed
  moves.clear();
  ring.clear();
  // CommitRing takes nextTexUnlit as the mark of a place that receives a tile, so leftovers of the
  // previous move must go first.
  for (auto& row : tiles)
    for (cPipeTile& place : row) place.nextWindow = nullptr, place.nextTexLit = place.nextTexUnlit = nullptr;

  // The centre's grid position.
  const int index = int(centre - &tiles[0][0]);
  const int row = index / kSize, column = index % kSize;
  const std::array<cRingStep, 8> steps = RingSteps(counterClockwise);
  const cDirs* dirs = counterClockwise ? kCounterClockwise : kClockwise;
  std::array<int, 8> places;
  for (size_t k = 0; k < 8; ++k) {
    const int r = row + steps[k].row, c = column + steps[k].column;
    const bool inside = r >= 0 && r < kSize && c >= 0 && c < kSize;
    // Positions off the grid become -1 for RingMoves and null in ring. Round row 0, column 0 that
    // is five of the eight.
    places[k] = inside ? Place(r, c) : -1;
    cPipeTile* place = inside ? &tiles[size_t(r)][size_t(c)] : nullptr;
    ring.push_back(place);
    if (place) {
      place->inDir = dirs[k].in;
      place->outDir = dirs[k].out;
    }
  }
  auto tileAt = [this](int p) { return &tiles[size_t(p / kSize)][size_t(p % kSize)]; };
  for (const cMove& m : RingMoves(places)) moves.push_back({tileAt(m.from), tileAt(m.to), m.adjacent});

  const Vec2 halfPlace = PixelsToWorldSize(51, 51);
  for (size_t k = 0; k < moves.size(); ++k) {
    cPipeTile& from = *moves[k].from;
    cPipeTile& to = *moves[k].to;
    if (from.window) {
      cGUITransform* slide = from.window->GetTransform();
      if (moves[k].adjacent) {
        // Wipes the move index that an earlier jump may have left in the channel.
        from.window->SetInputChannel(-1);
        if (slide) slide->MoveTo(from.centre, to.centre, rotateDuration, -1, 0, true, 0.0f);
      } else {
        // A jump over the edge: out one place beyond the ring, then in from
        // one place before the target (the window carries its move's index).
        from.window->SetInputChannel(int(k));
        if (slide)
          slide->MoveTo(from.centre, from.centre + Times(halfPlace, from.outDir), rotateDuration / 2.0f,
                        EV_SCENE_62_WRAP_HALF_DONE, 0, true, 0.0f);
      }
    }
    // A place can give one tile and receive another, so arrivals wait in the next fields. Writing
    // them straight into the target would overwrite a tile that a later move has yet to read.
    to.nextTexUnlit = from.texUnlit;
    to.nextTexLit = from.texLit;
    to.nextWindow = from.window;
    to.nextKind = from.kind;
  }
  // A slide takes 0.24 seconds and a jump 0.12 out plus 0.12 in, so one event serves the whole
  // ring.
  Post(EV_SCENE_62_RING_DONE).Desc(0).After(rotateDuration);
}

// Receives the transform whose first half has ended and finds its move by the index in the
// window's channel. The panel is disabled meanwhile, so no arrow click can refill moves under that
// index.
void cScene62::WrapSecondHalf(void* data) {
  auto* transform = static_cast<cGUITransform*>(data);
  iGUIComponent* window = transform ? transform->GetComponent() : nullptr;
  const int k = window ? window->GetInputChannel() : -1;
  if (!window || k < 0 || size_t(k) >= moves.size() || moves[size_t(k)].adjacent) {
    LogErrorWithEvents(kSource, kLineBadJump);
    return;
  }
  const cPipeTile& to = *moves[size_t(k)].to;
  const Vec2 halfPlace = PixelsToWorldSize(51, 51);
  // The tile reappears one place before its target. Arriving below the centre in a
  // counterclockwise turn, where inDir is (1, 0), it starts 51 pixels to the left and slides
  // right.
  transform->MoveTo(to.centre - Times(halfPlace, to.inDir), to.centre, rotateDuration / 2.0f, -1, 0, true, 0.0f);
}

void cScene62::CommitRing() {
  for (cPipeTile* place : ring) {
    if (!place || !place->nextTexUnlit) continue;
    place->texUnlit = place->nextTexUnlit;
    place->texLit = place->nextTexLit;
    place->window = place->nextWindow;
    place->kind = place->nextKind;
  }
  // The recheck waits for the next pass, when the panel is enabled again. Traced at once, a
  // solving layout would have Solved disable the panel and the next line enable it.
  Post(EV_SCENE_62_RECHECK_FLOW).NextPass();
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetEnabled(true);
}

// ---------------------------------------------------------------- the flow

// The flow and the outlets are the model's; the panel shows them.
void cScene62::RecheckFlow() {
  // Works from the kinds alone and not from earlier lit values, so it fits a ring move, a reset,
  // the switch or a fresh opening alike.
  const cLayout layout = GetLayout();
  const std::array<bool, kPlaces> lit = Flow(layout);
  for (int p = 0; p < kPlaces; ++p) {
    cPipeTile& place = tiles[size_t(p / kSize)][size_t(p % kSize)];
    place.lit = lit[size_t(p)] ? 1 : 0;
    if (place.window) place.window->SetTexture(place.lit ? place.texLit : place.texUnlit);
  }
  ShowOutlets(Outlets(layout, lit));
}

void cScene62::ShowOutlets(const cOutlets& outlets) {
  for (size_t c = 0; c < kCorners.size(); ++c) {
    const cOutletIds& corner = kOutletIds[c];
    iGUIComponent* lamp = Component(kPanel, corner.lamp);
    // Tested before the lamp is changed, so the sound marks a newly connected corner and a
    // repeated trace stays silent.
    if (outlets.connected[c] && !lamp->IsVisible()) RestartSound(SND_OUTLET);
    lamp->SetVisible(outlets.connected[c]);
    for (size_t o = 0; o < 2; ++o) Component(kPanel, corner.outlet[o])->SetVisible(outlets.shown[c * 2 + o]);
  }
  if (outlets.solved) Solved();
}

void cScene62::ResetPuzzle() {
  RestartSound(SND_RESET);
  // Before the switch is on, a reset gives its sound and changes nothing.
  if (!Bit(BIT_SWITCH_ON)) return;
  ClearSelection();
  WriteStartLayout();
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) {
      cPipeTile& place = tiles[size_t(i)][size_t(j)];
      // Ring moves have passed the window pointers from place to place. Looking them up by id
      // gives each place the window built for it, which then returns to its centre without a
      // slide.
      place.window = Component(kPanel, CMP_FIRST_TILE + Place(i, j))->AsWindow();
      if (place.window) place.window->SetCenter(place.centre);
    }
  // Also needed for the pictures: WriteStartLayout changed the textures held by the places, while
  // the windows still show the old ones.
  RecheckFlow();
}
