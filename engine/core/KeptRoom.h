// A list a function fills afresh on every call, whose room is kept from call
// to call. The function may be entered again from within itself (a handler
// of what it delivers calls it): the outer call holds the kept room, and a
// call made inside it gets a list of its own.
#pragma once

#include <vector>

template <class T>
struct cKeptRoom {
  std::vector<T> list;
  bool inUse = false;
};

// Borrows the kept room for one call, cleared, or a list of its own when an
// outer call holds it; gives the room back when the call ends.
template <class T>
class cBorrowedRoom {
 public:
  explicit cBorrowedRoom(cKeptRoom<T>& kept) : kept_(kept.inUse ? nullptr : &kept) {
    if (kept_ != nullptr) {
      kept_->inUse = true;
      kept_->list.clear();
    }
  }
  ~cBorrowedRoom() {
    if (kept_ != nullptr) kept_->inUse = false;
  }
  cBorrowedRoom(const cBorrowedRoom&) = delete;
  cBorrowedRoom& operator=(const cBorrowedRoom&) = delete;

  std::vector<T>& List() { return kept_ != nullptr ? kept_->list : own_; }

 private:
  cKeptRoom<T>* kept_;
  std::vector<T> own_;
};
