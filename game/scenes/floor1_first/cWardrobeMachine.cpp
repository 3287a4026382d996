/*
 * Steps a ticket machine through its states and keeps its lasting progress in two bits per ticket.
 * A round runs Open, Ready, HandIn, Delivered, Take and Returned, which leads back to the
 * start-up. A ticket with neither bit set still has its thing inside.
 */
#include "game/scenes/floor1_first/cWardrobeMachine.h"

#include "game/scenes/common/SceneKit.h"

cWardrobeMachine::cWardrobeMachine(int b) : bits(b) {
  if (AllTaken()) state = eState::Finished;
}

const cWardrobeMachine::cTicket* cWardrobeMachine::Waiting() const {
  for (const cTicket& t : kTickets)
    if (TestBit(bits, t.waitingBit)) return &t;
  return nullptr;
}

bool cWardrobeMachine::AllTaken() const {
  for (const cTicket& t : kTickets)
    if (!TestBit(bits, t.takenBit)) return false;
  return true;
}

bool cWardrobeMachine::IsDeposited(int ticket) const {
  for (const cTicket& t : kTickets)
    if (t.ticket == ticket) return !TestBit(bits, t.waitingBit) && !TestBit(bits, t.takenBit);
  return false;
}

cWardrobeMachine::eState cWardrobeMachine::Open() {
  if (state == eState::Finished) return state;
  state = Waiting() != nullptr ? eState::Waiting : eState::Starting;
  return state;
}

void cWardrobeMachine::Ready() {
  if (state == eState::Starting) state = eState::Ready;
}

const cWardrobeMachine::cTicket* cWardrobeMachine::HandIn(int item) {
  if (state != eState::Ready || Waiting() != nullptr) return nullptr;
  for (const cTicket& t : kTickets) {
    if (t.ticket != item || !IsDeposited(item)) continue;
    // The bit is set before the carrier arrives, so a machine rebuilt from these bits in
    // mid-delivery opens with the thing in the tray.
    SetBit(&bits, t.waitingBit, true);
    state = eState::Delivering;
    return &t;
  }
  return nullptr;
}

void cWardrobeMachine::Delivered() {
  if (Waiting() != nullptr) state = eState::Waiting;
}

const cWardrobeMachine::cTicket* cWardrobeMachine::Take(int item) {
  const cTicket* t = Waiting();
  if (t == nullptr || t->item != item) return nullptr;
  SetBit(&bits, t->takenBit, true);
  SetBit(&bits, t->waitingBit, false);
  // The last thing taken skips Returning, so a later Returned() leaves Finished alone.
  state = AllTaken() ? eState::Finished : eState::Returning;
  return t;
}

void cWardrobeMachine::Returned() {
  if (state == eState::Returning) state = eState::Starting;
}
