// The deactivator panel of location 93: four parts fill its corners, then
// its colour gate is dealt; two cells picked swap their elements, a light
// burns at both ends of every complete row and column, and a grid complete
// in all twelve lines opens the gates over the main deactivator.
#include "game/scenes/bonus_second/Scene93Rows.h"
#include "game/scenes/bonus_second/cScene93.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene93;
using namespace scene93rows;

namespace {

constexpr int kCells = cColourGate::kCells;
constexpr int kSize = cColourGate::kSize;
constexpr float kGateSlide = 1.0f;

int GlowOf(int element) { return element + CMP_GLOW_OFFSET; }


}  // namespace

// ---------------------------------------------------------------- building

// Faces, cells, sockets, elements and glows, the panel's front, the reset
// button and the lights, in the panel's drawing order.
void cScene93::BuildGrid() {
  BuildFrameStrips(kFace, kCells);
  std::vector<cBuildRow> rows{cInMenuRow{kPanel}};
  for (int k = 0; k < kCells; ++k) {
    const Vec2 c = CellCentre(k);
    rows.push_back(cHotspotRow{.id = CMP_FIRST_CELL + k,
                               .hit = {c.x - kCellHalf.x, c.y + kCellHalf.y, c.x + kCellHalf.x, c.y - kCellHalf.y},
                               .click = EV_SCENE_93_CELL_CLICK, .hover = EV_CURSOR_FINGER,
                               .held = EV_CURSOR_FINGER, .flags = kDisabled});
  }
  for (int k = 0; k < kCells; ++k)
    rows.push_back(cPictureRow{.id = CMP_FIRST_SOCKET + k, .picture = L"elementOff.png",
                               .at = CentreAt(CellCentre(k).x, CellCentre(k).y)});
  for (unsigned flags : {unsigned(kHidden), unsigned(kHidden | kAdditive)})
    for (int k = 0; k < kCells; ++k) {
      const int element = CMP_FIRST_ELEMENT + k;
      rows.push_back(cPictureRow{.id = flags & kAdditive ? GlowOf(element) : element,
                                 .picture = kElementPictures[size_t(cColourGate::ColourOf(element))],
                                 .at = CentreAt(CellCentre(k).x, CellCentre(k).y), .flags = flags});
    }
  Build(rows);
  Build(kPanelB);
  rows.assign(1, cInMenuRow{kPanel});
  for (const cLedLine& line : kLeds)
    for (int k = 0; k < kSize; ++k)
      rows.push_back(cPictureRow{.id = line.first + k, .picture = line.picture,
                                 .at = CentreAt(line.at.x + line.step.x * float(k), line.at.y + line.step.y * float(k)),
                                 .flags = kHidden});
  Build(rows);
}

// ---------------------------------------------------------------- opening and closing

void cScene93::OpenPanel() {
  SetRoomVolumes(0.2f);
  OpenCloseUp(kPanel);
  EntryRemark(BIT_PANEL_OPENED, 1.15f);
  Record()->SetMapPuzzle(0);
  const cPuzzleRow& puzzle = GetValues().puzzle;
  if (Bit(BIT_ALL_PARTS) && !Bit(BIT_SOLVED))
    EnterPuzzleMode(puzzle.helpKey, puzzle.helpAt);
  else
    PostHintMode();
}

void cScene93::ClosePanel() { SetRoomVolumes(1.0f); }

void cScene93::SetRoomVolumes(float volume) {
  cSoundEngine& sound = Sound();
  for (int id : {int(SND_HUM), int(SND_SPARK), int(SND_ENERGY)})
    if (sound.IsSoundPlaying(id)) sound.SetSoundVolume(id, volume);
}

// The kit took the part into the next free corner (its bit shows it); the
// fourth lights the room's gates and deals the grid.
void cScene93::PartPlaced(const cEvent& /*e*/) {
  if (!Bit(BIT_FIRST_PART + 3) || Bit(BIT_ALL_PARTS)) return;
  SetOwnBitWithSound(BIT_ALL_PARTS, SND_LAST_PART);
  const cPuzzleRow& puzzle = GetValues().puzzle;
  EnterPuzzleMode(puzzle.helpKey, puzzle.helpAt);
}

// ---------------------------------------------------------------- dealing and checking

void cScene93::StartGrid() {
  if (Bit(BIT_SOLVED)) return;
  Post(EV_SCENE_93_DEAL_GRID);
  for (int k = 0; k < kCells; ++k) {
    Component(kPanel, CMP_FIRST_CELL + k)->SetEnabled(true);
    Component(kPanel, CMP_FIRST_ELEMENT + k)->SetVisible(true);
  }
}

// A deal that would come out complete is dealt again inside the model, so
// the check after a deal never has to start another one.
void cScene93::DealGrid() {
  if (Bit(BIT_SOLVED)) return;
  gate.Deal([](int n) { return RandomInt(0, n); });
  PlaceElements();
  Post(EV_SCENE_93_CHECK_GRID).Desc(0);
}

void cScene93::PlaceElements() {
  for (int k = 0; k < kCells; ++k) {
    const int element = gate.Element(k);
    Component(kPanel, element)->SetCenter(CellCentre(k));
    Component(kPanel, GlowOf(element))->SetCenter(CellCentre(k));
  }
}

// Only a player's swap (desc -1) solves the grid; a deal or a reset never
// stands complete.
void cScene93::CheckGrid(const cEvent& e) {
  if (Bit(BIT_SOLVED)) return;
  ShowLights();
  if (gate.IsSolved() && e.desc != 0)
    Post(EV_SCENE_93_GRID_SOLVED);
  else
    SetPuzzleEnabled(true);
}

void cScene93::ShowLights() {
  for (int k = 0; k < kSize; ++k) {
    const bool row = gate.RowComplete(k);
    const bool column = gate.ColumnComplete(k);
    Component(kPanel, CMP_FIRST_LED_LEFT + k)->SetVisible(row);
    Component(kPanel, CMP_FIRST_LED_RIGHT + k)->SetVisible(row);
    Component(kPanel, CMP_FIRST_LED_BOTTOM + k)->SetVisible(column);
    Component(kPanel, CMP_FIRST_LED_TOP + k)->SetVisible(column);
  }
}

// ---------------------------------------------------------------- picking and swapping

void cScene93::CellClick(const cEvent& e) {
  iGUIComponent* cell = e.Sender();
  if (!cell) return;
  Post(EV_CURSOR_FINGER);
  const int id = cell->GetId();
  if (id < CMP_FIRST_CELL || id >= CMP_FIRST_CELL + kCells) return;
  iGUIComponent* glow = Component(kPanel, GlowOf(gate.Element(id - CMP_FIRST_CELL)));
  if (firstPick < 0) {
    RestartSound(SND_FIRST_PICK);
    firstPick = id;
    glow->SetVisible(true);
    glow->SetAlpha(1.0f);
  } else if (id == firstPick) {
    firstPick = -1;
    glow->SetVisible(false);
  } else if (secondPick < 0) {
    RestartSound(SND_SECOND_PICK);
    SetPuzzleEnabled(false);
    secondPick = id;
    Events().QueueEvent(EV_SCENE_93_SWAP_CELLS);
  }
}

void cScene93::SwapCells() {
  if (firstPick >= 0 && secondPick >= 0) {
    gate.Swap(firstPick - CMP_FIRST_CELL, secondPick - CMP_FIRST_CELL);
    PlaceElements();
  }
  firstPick = secondPick = -1;
  Post(EV_SCENE_93_CHECK_GRID).Desc(-1);
}

void cScene93::ResetGrid() {
  RestartSound(SND_RESET);
  gate.ResetToDeal();
  PlaceElements();
  Post(EV_SCENE_93_CHECK_GRID).Desc(0);
}

// The element under the pointer glows softly; the first pick keeps its own.
void cScene93::HoverGlow() {
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  const bool held = HeldItem() >= 0;
  bool glowing = false;
  for (int k = 0; k < kCells; ++k) {
    const int id = CMP_FIRST_CELL + k;
    if (id == firstPick) continue;
    iGUIComponent* cell = Component(kPanel, id);
    iGUIComponent* glow = Component(kPanel, GlowOf(gate.Element(k)));
    const bool on = !glowing && !held && cell->IsEnabled() && cell->HitTest(pointer.x, pointer.y);
    glow->SetVisible(on);
    if (on) glow->SetAlpha(0.75f);
    glowing = glowing || on;
  }
}

void cScene93::SetPuzzleEnabled(bool on) {
  for (int k = 0; k < kCells; ++k) Component(kPanel, CMP_FIRST_CELL + k)->SetEnabled(on);
  Component(kPanel, CMP_RESET)->SetEnabled(on);
}

// ---------------------------------------------------------------- solving and the gates

void cScene93::SolvePuzzle() {
  if (!Bit(BIT_ALL_PARTS)) return;
  for (int id = CMP_FIRST_LED_BOTTOM; id <= CMP_LAST_LED; ++id) Component(kPanel, id)->SetVisible(true);
  Post(EV_SCENE_93_GRID_SOLVED);
}

void cScene93::GridSolved() {
  if (Bit(BIT_SOLVED)) return;
  RestartSound(SND_SOLVED);
  PuzzleSolved();
  PostHintMode();
  SetPuzzleEnabled(false);
  Post(EV_SCENE_93_OPEN_GATES).Desc(-1);
}

// The grid goes; the lower gate's layers slide down and the upper ones up,
// the outermost furthest.
void cScene93::OpenGates(const cEvent& e) {
  for (int id = CMP_FIRST_FACE; id < CMP_FIRST_FACE + kCells; ++id) Component(kPanel, id)->SetVisible(false);
  for (int k = 0; k < kCells; ++k) {
    Component(kPanel, CMP_FIRST_SOCKET + k)->SetVisible(false);
    Component(kPanel, CMP_FIRST_ELEMENT + k)->SetVisible(false);
    Component(kPanel, GlowOf(CMP_FIRST_ELEMENT + k))->SetVisible(false);
  }
  const float seconds = e.desc != 0 ? kGateSlide : 0.0f;
  for (int k = 0; k < 3; ++k) {
    const float by = float(3 - k) * 0.05f;
    for (auto [id, dy] : {std::pair{CMP_GATE_LOWER + k, -by}, std::pair{CMP_GATE_UPPER + k, by}}) {
      iGUIComponent* layer = Component(kPanel, id);
      layer->SetVisible(true);
      const Vec2 from = *layer->GetPosition();
      const Vec2 to{from.x, from.y + dy};
      cGUITransform* t = layer->GetTransform();
      if (seconds > 0.0f && t)
        t->MoveTo(from, to, seconds, -1, kEaseCubicInOut);
      else
        layer->SetPosition(to);
    }
  }
  Post(EV_SCENE_93_GATES_OPEN).After(seconds);
}

void cScene93::GatesOpen() {
  if (Bit(BIT_DEACTIVATOR_TAKEN)) return;
  EnableWithSparkle(kPanel, CMP_DEACTIVATOR, SPARKLE_DEACTIVATOR);
}

// The kit set the taken bit, closed the panel and handed the item on.
void cScene93::TakeDeactivator() { Record()->ClearMapPuzzle(0); }

// Solved on an earlier visit: the gates stand open at once, every light on.
void cScene93::GatesStandOpen() {
  SetPuzzleEnabled(false);
  for (int id = CMP_FIRST_LED_BOTTOM; id <= CMP_LAST_LED; ++id) Component(kPanel, id)->SetVisible(true);
  const cEvent instant{.id = EV_SCENE_93_OPEN_GATES, .desc = 0};
  OpenGates(instant);
  Events().CancelQueued(EV_SCENE_93_GATES_OPEN);
  GatesOpen();
}
