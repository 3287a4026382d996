// The figure table of location 47: five slots on the arc of a half-round
// table, the figures that stand in them or follow the pointer, the record's
// layout, and the sliders that swing open when the order is right.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_first/cScene47.h"

using namespace scene47;

namespace {

constexpr int kRoom = MENU_SCENE_47;
constexpr int kTable = MENU_SCENE_47_TABLE_ZOOM;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kBarTop = -0.3345f;  // a figure carried below it goes back to its slot

// A slot: where its figure stands and how it leans, and the area that takes clicks.
struct cFigureSlot {
  float x, y, degrees;
  Vec2 area[4];
};
constexpr cFigureSlot kSlots[cFigureTable::kSlots] = {
    {-0.2609f, -0.0504f, 78, {{-0.2263f, -0.1316f}, {-0.1827f, -0.0008f}, {-0.4473f, 0.1917f}, {-0.5555f, -0.1286f}}},
    {-0.1616f, 0.0895f, 35, {{-0.1857f, 0.0023f}, {-0.0714f, 0.0819f}, {-0.1722f, 0.3932f}, {-0.4488f, 0.1977f}}},
    {-0.0023f, 0.1391f, 0, {{-0.0714f, 0.0819f}, {0.0669f, 0.0804f}, {0.1722f, 0.3962f}, {-0.1706f, 0.3977f}}},
    {0.1601f, 0.0880f, -35, {{0.0684f, 0.0819f}, {0.1782f, -0.0008f}, {0.4458f, 0.1902f}, {0.1767f, 0.3962f}}},
    {0.2579f, -0.0534f, -78, {{0.1812f, -0.0038f}, {0.2203f, -0.1301f}, {0.5495f, -0.1301f}, {0.4488f, 0.1857f}}},
};

constexpr Vec2 kSliderPivot{-0.0008f, -0.1316f};
// The sliders in the order they start, each with its end angle in degrees.
constexpr struct {
  int id;
  float degrees;
} kSliders[] = {{CMP_FIRST_SLIDER + 2, 93},  {CMP_FIRST_SLIDER + 3, -93}, {CMP_FIRST_SLIDER + 1, 62},
                 {CMP_FIRST_SLIDER + 4, -62}, {CMP_FIRST_SLIDER, 31},      {CMP_FIRST_SLIDER + 5, -31}};
// The part of the close-up's picture that shows, in its pixels.

// A figure's glow, drawn over it while the pointer rests on its slot.
constexpr int Highlight(int figure) { return figure - CMP_FIRST_FIGURE + CMP_FIRST_HIGHLIGHT; }
static_assert(cFigureTable::kFirstFigure == CMP_FIRST_FIGURE);

constexpr Vec2 kCableSpot{0.0008f, 0.0143f};
// Where the cable lying on the open table takes its click.
constexpr Vec2 kCableOutline[] = {{-0.2067f, -0.1286f}, {0.2067f, -0.124f},  {0.1797f, -0.0293f}, {0.0714f, 0.0624f},
                                  {-0.0594f, 0.0654f},  {-0.1511f, 0.0113f}, {-0.1977f, -0.0609f}};

constexpr const wchar_t* kFigurePictures[cFigureTable::kFigures] = {L"camel.png", L"dolphin.png", L"dog.png",
                                                                    L"eagle.png", L"bear.png"};

constexpr cPictureRow Slider(int id, const wchar_t* picture) {
  return {.id = id, .picture = picture, .at = OnPixel(512, 400), .flags = kLinear | kNoHit};
}
// Every slot takes any figure from the bar (the dog never leaves the table),
// and answers an empty hand: a figure picked up or put down.
constexpr cSlotItem kFigureItems[] = {{ITEM_CAMEL}, {ITEM_DOLPHIN}, {ITEM_EAGLE}, {ITEM_BEAR}};
constexpr cSlotRow Area(int k) {
  return {.id = CMP_FIRST_AREA + k, .click = EV_SCENE_47_SLOT_CLICK, .hover = EV_SCENE_47_SLOT_HOVER,
          .items = kFigureItems, .sound = SND_FIGURE_DOWN, .use = eItemUse::Used, .keepEnabled = true,
          .actEmpty = true, .polygon = kSlots[k].area, .held = EV_SCENE_47_SLOT_HOVER};
}
constexpr cHotspotRow Marker(int k) { return {.id = CMP_FIRST_MARKER + k, .hit = {0.0f, 0.0f, 0.0f, 0.0f}}; }
constexpr cSparkleRow MarkerSparkle(int k) {
  return {.window = SPARKLE_FIRST_MARKER + k, .target = CMP_FIRST_MARKER + k, .at = {kSlots[k].x, kSlots[k].y},
          .postNow = false};
}

constexpr cBuildRow kTableBack[] = {
    cMenuRow{kTable},
    cPictureRow{.id = CMP_TABLE_BACK, .picture = L"table_bg.png", .at = OnPixel(512, 310),
                .textureRect = {56, 0, 968, 512}},
    // The cable is taken inside its outline, not wherever its picture is opaque.
    cPickupRow{.item = ITEM_CABLE, .picture = L"towing_cable_scene.png", .at = CentreAt(0.0008f, -0.0323f),
               .flags = kDisabled, .click = EV_SCENE_47_TAKE_CABLE, .polygon = kCableOutline,
               .takenBit = BIT_CABLE_TAKEN, .clearMinigame = 0},
    Slider(CMP_FIRST_SLIDER, L"slider_1.png"),     Slider(CMP_FIRST_SLIDER + 1, L"slider_2.png"),
    Slider(CMP_FIRST_SLIDER + 2, L"slider_3.png"), Slider(CMP_FIRST_SLIDER + 3, L"slider_4.png"),
    Slider(CMP_FIRST_SLIDER + 4, L"slider_5.png"), Slider(CMP_FIRST_SLIDER + 5, L"slider_6.png"),
    cPictureRow{.id = CMP_MASK, .picture = L"mask.png", .at = AtPixel(258, 454), .flags = kNoHit},
};
constexpr cBuildRow kTableFront[] = {
    cFrameRow{.width = 941, .height = 532, .firstId = 112000, .centreY = 310},
    Area(0), Area(1), Area(2), Area(3), Area(4),
    cSparkleRow{.window = SPARKLE_CABLE, .target = CMP_CABLE, .at = kCableSpot, .postNow = false},
    Marker(0), Marker(1), Marker(2), Marker(3), Marker(4),
    MarkerSparkle(0), MarkerSparkle(1), MarkerSparkle(2), MarkerSparkle(3), MarkerSparkle(4),
};

cGUIMenu* TableMenu() {
  cGUIManager* gui = Gui();
  return gui ? gui->GetMenu(kTable) : nullptr;
}

bool TableHasInput() {
  cGUIManager* gui = Gui();
  return gui && gui->MenuReceivesInput(kTable);
}

// The slot area's slot; -1 for another component.
int SlotOf(const iGUIComponent* area) {
  const int slot = area ? area->GetId() - CMP_FIRST_AREA : -1;
  return slot >= 0 && slot < cFigureTable::kSlots ? slot : -1;
}

}  // namespace

void cScene47::BuildTable() {
  Build(kTableBack);
  for (int f = 0; f < cFigureTable::kFigures; ++f) {
    const int figure = cFigureTable::kFirstFigure + f;
    for (int id : {figure, Highlight(figure)}) {
      iGUIComponent* w = AddPictureOnPixel(kTable, id, kFigurePictures[f], 512, 384);
      if (!w) continue;
      w->SetVisible(false);
      w->SetEnabled(false);
      w->SetTextureFilter(kFilterLinear);
      if (id != figure) w->SetRenderStates(kRenderAdditive);  // the glow
    }
  }
  Build(kTableFront);
  if (cGUIMenu* menu = TableMenu()) menu->SaveOrder();
}

void cScene47::AddTableHints() {
  for (int k = 0; k < cFigureTable::kSlots; ++k)
    hints.Add([this, k] { return !Bit(cFigureTable::kBitSolved) && table.NextFigureHint(FoundFigures()).slot == k; },
              kTable, Vec2(kSlots[k].x, kSlots[k].y));
  hints.Add({.notFound = ITEM_CABLE, .bitSet = cFigureTable::kBitSolved, .menu = kTable, .spot = kCableSpot}, 47);
}

void cScene47::AnswerHintRequest(void* /*extraData*/, int /*extraDesc*/) {
  // A full table in the wrong order: the hint says so instead of pointing.
  if (TableHasInput() && !Bit(cFigureTable::kBitSolved) && table.NextFigureHint(FoundFigures()).wrongOrder) {
    ShowMessage(L"wrong_order");
    return;
  }
  hints.Answer();
}

std::array<bool, cFigureTable::kFigures> cScene47::FoundFigures() const {
  std::array<bool, cFigureTable::kFigures> found{};
  for (int f = 0; f < cFigureTable::kFigures; ++f) {
    const int item = cFigureTable::ItemOfFigure(cFigureTable::kFirstFigure + f);
    found[size_t(f)] = item >= 0 && Found(item);
  }
  return found;
}

// The record's layout; a damaged one is logged and replaced by the start
// layout with every figure the player has set down, and kept so.
void cScene47::LoadSlots() {
  if (std::optional<cFigureTable::cLayout> saved = cFigureTable::Decode(Record()->bits)) {
    table = cFigureTable(*saved);
    return;
  }
  LogError("cScene47", LINE_BAD_LAYOUT);
  LogDetail("--->Figure table bits of record 47: " + std::to_string(Record()->bits));
  std::array<bool, cFigureTable::kFigures> onTable{};
  for (int f = 0; f < cFigureTable::kFigures; ++f) {
    const int item = cFigureTable::ItemOfFigure(cFigureTable::kFirstFigure + f);
    onTable[size_t(f)] = item < 0 || Used(item);
  }
  table = cFigureTable(cFigureTable::Recovered(onTable));
  SaveSlots();
}

void cScene47::SaveSlots() { Record()->bits = cFigureTable::Encode(table.Saved(), Record()->bits); }

void cScene47::MarkEmptySlots() {
  for (int k = 0; k < cFigureTable::kSlots; ++k) {
    iGUIComponent* marker = Component(kTable, CMP_FIRST_MARKER + k);
    if (table.Slot(k) != cFigureTable::kEmpty) {
      // Disabling the marker ends its sparkle; it comes back a moment later.
      marker->SetEnabled(false);
      Post(EV_SCENE_47_ENABLE_MARKER).Desc(k).After(0.01f);
    } else if (!marked[size_t(k)]) {
      PostSparkleOf(kTable, SPARKLE_FIRST_MARKER + k);
      marked[size_t(k)] = true;
    }
  }
}

void cScene47::PickUp(int figure) {
  RestartSound(SND_FIGURE_UP);
  for (int id : {figure, Highlight(figure)}) Component(kTable, id)->SetRotation(0.0f);
  if (cGUIMenu* menu = TableMenu()) {
    menu->BringToFront(figure);
    menu->BringToFront(Highlight(figure));
  }
  MarkEmptySlots();
}

void cScene47::ClickSlot(const cEvent& e) {
  const int slot = SlotOf(e.Sender());
  if (slot < 0) return;
  // This click's own release must not put back what it does.
  cEventManager& events = Events();
  events.ConsumeFromLog(EV_SCENE_47_DROP_FIGURE);
  events.CancelQueued(EV_SCENE_47_DROP_FIGURE);
  const bool wasHolding = table.Held() != cFigureTable::kEmpty;
  // The kit took a figure from the bar (its sound played, its use reported),
  // or the hand is empty (item -1).
  switch (table.Click(slot, e.item)) {
    case cFigureTable::eClick::NotAFigure:
      return;
    case cFigureTable::eClick::EmptyClicked:
      ShowMessage(L"clicked_empty_slot");
      break;
    case cFigureTable::eClick::PickedUp:
      PickUp(table.Held());
      break;
    case cFigureTable::eClick::ItemPlaced:
      SaveSlots();
      MarkEmptySlots();
      if (wasHolding)
        if (cGUIMenu* menu = TableMenu()) menu->RestoreOrder();
      break;
    case cFigureTable::eClick::PutDown:
      SaveSlots();
      MarkEmptySlots();
      if (cGUIMenu* menu = TableMenu()) menu->RestoreOrder();
      RestartSound(SND_FIGURE_DOWN);
      break;
  }
  TestSolution();
}

// The order is right: the table opens (the bit's rules), its sliders swing
// away half a second later.
void cScene47::TestSolution() {
  if (!table.IsSolved() || Bit(cFigureTable::kBitSolved)) return;
  SetOwnBitWithSound(cFigureTable::kBitSolved, SND_SOLVED);
  Post(EV_SCENE_47_OPEN_SLIDERS).After(0.5f);
}

void cScene47::OpenSliders() {
  for (const auto& slider : kSliders)
    if (cGUITransform* swing = Component(kTable, slider.id)->GetTransform())
      swing->RotateAbout(kSliderPivot, 0.0f, slider.degrees * kDegrees, 1.0f, -1, kEaseLinear);
}

void cScene47::HoverSlot(const cEvent& e) {
  const int slot = SlotOf(e.Sender());
  if (slot < 0 || table.Held() != cFigureTable::kEmpty) return;
  if (table.Slot(slot) == cFigureTable::kEmpty) {
    Post(EV_CURSOR_GEARS);
    return;
  }
  hovered = {};
  hovered[size_t(slot)] = true;
  hoverClock.Reset();
  Post(EV_CURSOR_HAND);
}

void cScene47::ShowFigures() {
  const int held = table.Held();
  if (held != cFigureTable::kEmpty) {
    Vec2 pointer;
    GetMouseWorldPos(&pointer);
    for (int id : {held, Highlight(held)}) Component(kTable, id)->SetCenter(pointer);
    if (pointer.y < kBarTop) table.Drop();  // taken towards the bar: it goes home
  }
  const bool shown = TableHasInput();
  if (shown) {
    for (int figure = cFigureTable::kFirstFigure; figure < cFigureTable::kFirstFigure + cFigureTable::kFigures; ++figure)
      for (int id : {figure, Highlight(figure)}) Component(kTable, id)->SetVisible(figure == table.Held());
    for (int k = 0; k < cFigureTable::kSlots; ++k) {
      const int figure = table.Slot(k);
      if (figure == cFigureTable::kEmpty) continue;
      for (int id : {figure, Highlight(figure)}) {
        iGUIComponent* w = Component(kTable, id);
        w->SetRotation(kSlots[k].degrees * kDegrees);
        w->SetCenter(Vec2(kSlots[k].x, kSlots[k].y));
      }
      Component(kTable, figure)->SetVisible(true);
      Component(kTable, Highlight(figure))->SetVisible(hovered[size_t(k)]);
    }
  }
  hoverClock.Update();
  if (shown && hoverClock.GetTime() > 0.01f) hovered = {};
}

void cScene47::DropFigure() {
  LoadSlots();
  MarkEmptySlots();
}

void cScene47::EnableMarker(const cEvent& e) {
  if (e.desc < 0 || e.desc >= cFigureTable::kSlots) return;
  Component(kTable, CMP_FIRST_MARKER + e.desc)->SetEnabled(true);
  marked[size_t(e.desc)] = false;
}
