#pragma once

#include <array>

#include "game/scenes/floor1_first/Scene18Ids.h"

// The wardrobe machine of location 18 as a plain model: a scanner that
// takes one wardrobe ticket at a time, and a carrier that brings the thing
// deposited for it into a tray. While a thing waits in the tray the scanner
// takes no ticket; after it is taken the machine returns the carrier and
// starts up again, until all three things have been handed out.
//
// The record keeps, per ticket, a bit while its thing waits and a bit once
// it is taken; the machine's other states last one visit.
class cWardrobeMachine {
 public:
  struct cTicket {
    int ticket;     // the inventory item handed in
    int waitingBit;
    int plate;      // the number shown on the scanner (its component id)
    int item;       // what the carrier brings
    int takenBit;
    const wchar_t* roomPicture;  // the waiting thing as seen from the room
    int sparkle;                 // its glint in the tray
  };
  static constexpr std::array<cTicket, 3> kTickets = {{
      {scene18::ITEM_TICKET_17, scene18::BIT_BOTTLE_OPENER_WAITING, scene18::CMP_PLATE_17, scene18::ITEM_BOTTLE_OPENER,
       scene18::BIT_BOTTLE_OPENER_TAKEN, L"bottleopener.png", scene18::SPARKLE_BOTTLE_OPENER},
      {scene18::ITEM_TICKET_44, scene18::BIT_KNOB_WAITING, scene18::CMP_PLATE_44, scene18::ITEM_KNOB,
       scene18::BIT_KNOB_TAKEN, L"knob.png", scene18::SPARKLE_KNOB},
      {scene18::ITEM_TICKET_71, scene18::BIT_SWITCH_WAITING, scene18::CMP_PLATE_71, scene18::ITEM_SWITCH,
       scene18::BIT_SWITCH_TAKEN, L"handle.png", scene18::SPARKLE_SWITCH},
  }};

  enum class eState {
    Closed,      // not opened this visit
    Starting,    // the lamp blinks, then the scanner opens
    Ready,       // the scanner takes a ticket
    Delivering,  // the carrier brings the thing
    Waiting,     // the thing lies in the open tray
    Returning,   // taken: the carrier leaves, the ticket goes in, the scanner closes
    Finished,    // all three handed out
  };

  // The machine as the record's bits leave it.
  explicit cWardrobeMachine(int bits = 0);

  // The close-up opens: the start-up runs unless a thing waits (the scanner
  // shows open but takes nothing) or all are handed out.
  eState Open();
  // The start-up is over: the scanner takes tickets.
  void Ready();
  // A ticket held to the scanner: its row, the waiting bit set and the
  // carrier on its way; null (nothing changes) for any other item, or
  // while the scanner does not take tickets.
  const cTicket* HandIn(int item);
  void Delivered();
  // The waiting thing taken: its row, taken bit set and waiting bit
  // cleared; null when `item` is not the thing that waits.
  const cTicket* Take(int item);
  // The return is over: the scanner starts up again unless all are out.
  void Returned();

  eState State() const { return state; }
  int Bits() const { return bits; }
  // The row whose thing waits in the tray; null when none does.
  const cTicket* Waiting() const;
  bool AllTaken() const;
  // Whether a ticket still has its thing in the machine.
  bool IsDeposited(int ticket) const;

 private:
  int bits;
  eState state = eState::Closed;
};
