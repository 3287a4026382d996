#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The half-round table of location 47 as a plain model: five slots on an
// arc, five animal figures, and the arrangement that opens the table. The
// dog stands on the table from the start; the other four come from the
// inventory. A figure item dropped on a slot takes it, and a figure that
// stood there moves to the nearest empty slot; a figure picked up from a slot
// is held in memory only until it is put down, so the layout to keep is
// always the one of the last placement.
//
// Figure codes are the close-up's component ids: 149 empty, 150 to 154 the
// camel, dolphin, dog, eagle and bear.
class cFigureTable {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kEmpty = 149;
  enum : int { kCamel = 150, kDolphin = 151, kDog = 152, kEagle = 153, kBear = 154 };
  static constexpr int kFirstFigure = kCamel;
  static constexpr int kFigures = 5;

  using cLayout = std::array<int, kSlots>;  // a figure code per slot
  static constexpr cLayout kStartLayout = {kEmpty, kEmpty, kDog, kEmpty, kEmpty};
  // The arrangement that opens the table, slot 0 to slot 4.
  static constexpr cLayout kTarget = {kCamel, kEagle, kDolphin, kDog, kBear};

  // Bits of the location's record: slot k's value (code - 149) in bits 3k
  // (most significant) to 3k + 2, a layout saved, the table solved.
  static constexpr int kBitSaved = 16;
  static constexpr int kBitSolved = 17;

  // The figure an inventory item brings (-1: none) and back (-1: the dog).
  static int FigureOfItem(int item);
  static int ItemOfFigure(int figure);

  // The layout kept in the record's bits: the start layout while none was
  // saved; none when the bits hold a value outside 0..5, a figure twice or
  // no dog (a hand-edited or damaged profile).
  static std::optional<cLayout> Decode(int bits);
  // The bits with the layout written in and the saved bit set; the others kept.
  static int Encode(const cLayout& layout, int bits);
  // The start layout with every figure of `onTable` (indexed by code - 150)
  // set down in the first empty slots: what a damaged layout is replaced
  // with, so that no figure the player has put down is lost.
  static cLayout Recovered(const std::array<bool, kFigures>& onTable);

  explicit cFigureTable(const cLayout& saved = kStartLayout);

  // What a click on a slot did.
  enum class eClick {
    NotAFigure,    // the selected item brings no figure: nothing changed
    EmptyClicked,  // nothing held, nothing in the slot
    PickedUp,      // the slot's figure is now held (the layout is not saved)
    PutDown,       // the held figure was put down and the layout saved
    ItemPlaced,    // the item's figure was put down and the layout saved
  };
  // A click on slot k with the inventory item `item` selected (-1: none).
  eClick Click(int slot, int item = -1);
  // The held figure goes back where the last placement left it.
  void Drop();

  int NearestEmptySlot(int slot) const;
  bool IsSolved() const { return slots == kTarget; }

  // The figure hint: the first slot (0 to 4) not holding its target figure
  // while that figure is available (the dog always; the others once their
  // item is found, `found` indexed by code - 150). With none, a full table
  // is in the wrong order.
  struct cHint {
    int slot = -1;
    bool wrongOrder = false;
    bool Any() const { return slot >= 0 || wrongOrder; }
  };
  cHint NextFigureHint(const std::array<bool, kFigures>& found) const;

  const cLayout& Slots() const { return slots; }
  const cLayout& Saved() const { return saved; }
  int Held() const { return held; }
  int Slot(int k) const { return slots[size_t(k)]; }

 private:
  void SetDown(int slot, int figure);  // a displaced figure moves to the nearest empty slot
  void Save() { saved = slots; }

  cLayout slots;  // as shown: a held figure's slot is empty
  cLayout saved;  // as the record keeps it
  int held = kEmpty;
};
