#include "game/scenes/floor1_first/cFigureTable.h"

#include "game/scenes/common/SceneKit.h"

namespace {

// The figure items and what they bring, by figure (code - 150); the dog is no item.
constexpr int kItems[cFigureTable::kFigures] = {458, 450, -1, 456, 912};

int ValueAt(int bits, int firstBit) {
  return (TestBit(bits, firstBit) ? 4 : 0) + (TestBit(bits, firstBit + 1) ? 2 : 0) + (TestBit(bits, firstBit + 2) ? 1 : 0);
}

bool OnTable(const cFigureTable::cLayout& layout, int figure) {
  return std::find(layout.begin(), layout.end(), figure) != layout.end();
}

}  // namespace

int cFigureTable::FigureOfItem(int item) {
  for (int f = 0; f < kFigures; ++f)
    if (kItems[f] == item && item >= 0) return kFirstFigure + f;
  return -1;
}

int cFigureTable::ItemOfFigure(int figure) {
  const int f = figure - kFirstFigure;
  return f >= 0 && f < kFigures ? kItems[f] : -1;
}

std::optional<cFigureTable::cLayout> cFigureTable::Decode(int bits) {
  if (!TestBit(bits, kBitSaved)) return kStartLayout;
  cLayout layout{};
  std::array<bool, kFigures> seen{};
  for (int k = 0; k < kSlots; ++k) {
    const int value = ValueAt(bits, 3 * k);
    if (value > kFigures) return std::nullopt;
    layout[size_t(k)] = kEmpty + value;
    if (value == 0) continue;
    if (seen[size_t(value - 1)]) return std::nullopt;
    seen[size_t(value - 1)] = true;
  }
  // The dog never leaves the table but in the player's hand, and a held
  // figure is never saved: a layout without it cannot come from play.
  if (!OnTable(layout, kDog)) return std::nullopt;
  return layout;
}

int cFigureTable::Encode(const cLayout& layout, int bits) {
  SetBit(&bits, kBitSaved, true);
  for (int k = 0; k < kSlots; ++k) {
    const int value = layout[size_t(k)] - kEmpty;
    SetBit(&bits, 3 * k, (value & 4) != 0);
    SetBit(&bits, 3 * k + 1, (value & 2) != 0);
    SetBit(&bits, 3 * k + 2, (value & 1) != 0);
  }
  return bits;
}

cFigureTable::cLayout cFigureTable::Recovered(const std::array<bool, kFigures>& onTable) {
  cLayout layout = kStartLayout;
  for (int f = 0; f < kFigures; ++f) {
    const int figure = kFirstFigure + f;
    if (!onTable[size_t(f)] || OnTable(layout, figure)) continue;
    const auto free = std::find(layout.begin(), layout.end(), kEmpty);
    if (free != layout.end()) *free = figure;
  }
  return layout;
}

cFigureTable::cFigureTable(const cLayout& start) : slots(start), saved(start) {}

int cFigureTable::NearestEmptySlot(int slot) const {
  // Left before right at each distance.
  for (int d = 1; d < kSlots; ++d)
    for (int k : {slot - d, slot + d})
      if (k >= 0 && k < kSlots && slots[size_t(k)] == kEmpty) return k;
  return -1;
}

void cFigureTable::SetDown(int slot, int figure) {
  int& place = slots[size_t(slot)];
  if (place != kEmpty) slots[size_t(NearestEmptySlot(slot))] = place;
  place = figure;
}

cFigureTable::eClick cFigureTable::Click(int slot, int item) {
  if (slot < 0 || slot >= kSlots) return eClick::NotAFigure;
  if (item >= 0) {
    const int figure = FigureOfItem(item);
    if (figure < 0 || OnTable(saved, figure)) return eClick::NotAFigure;
    // A figure held meanwhile goes back first: the layout saved below must
    // still hold it.
    if (held != kEmpty) Drop();
    SetDown(slot, figure);
    Save();
    return eClick::ItemPlaced;
  }
  if (held != kEmpty) {
    SetDown(slot, held);
    held = kEmpty;
    Save();
    return eClick::PutDown;
  }
  int& place = slots[size_t(slot)];
  if (place == kEmpty) return eClick::EmptyClicked;
  held = place;
  place = kEmpty;
  return eClick::PickedUp;
}

void cFigureTable::Drop() {
  slots = saved;
  held = kEmpty;
}

cFigureTable::cHint cFigureTable::NextFigureHint(const std::array<bool, kFigures>& found) const {
  cHint hint;
  for (int k = 0; k < kSlots; ++k) {
    const int wanted = kTarget[size_t(k)];
    const bool available = wanted == kDog || found[size_t(wanted - kFirstFigure)];
    if (slots[size_t(k)] != wanted && available) {
      hint.slot = k;
      return hint;
    }
  }
  hint.wrongOrder = std::find(slots.begin(), slots.end(), kEmpty) == slots.end();
  return hint;
}
