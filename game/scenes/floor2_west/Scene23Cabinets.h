#pragma once

#include <array>
#include <vector>

// The six book cabinets of location 23's close-up as a small model: which
// cabinet a button turn brings to the front, the order the pictures lie in
// (the front one on top, then front - 1, front - 2, ... cyclically), which
// cabinet holds a book, and the turns that bring a cabinet to the front.
namespace scene23 {

inline constexpr int kCabinetCount = 6;
inline constexpr int kStartCabinet = 5;  // in front at every visit's start
inline constexpr int kFirstCabinetPicture = 11;  // cabinet c is component 11 + c
inline constexpr int kFirstBook = 25;            // books 25 to 42, three per cabinet
inline constexpr int kLastBook = kFirstBook + 3 * kCabinetCount - 1;
inline constexpr int kBroochBook = 32;  // hides item 223
inline constexpr int kCrossBook = 37;   // hides item 295

enum eTurn : int { TURN_LEFT = 0, TURN_RIGHT = 1 };

// The cabinet a turn in `direction` brings to the front: left counts up,
// right counts down, both round the six.
constexpr int NextCabinet(int current, int direction) {
  return direction == TURN_LEFT ? (current + 1) % kCabinetCount : (current + kCabinetCount - 1) % kCabinetCount;
}

constexpr int CabinetOfBook(int book) { return (book - kFirstBook) / 3; }
// The picture a book shows, bookN.png.
constexpr int BookPicture(int book) { return (book - kFirstBook) % 8; }

// The cabinets from the top of the stack down while `front` is in front.
constexpr std::array<int, kCabinetCount> StackFromTop(int front) {
  std::array<int, kCabinetCount> order{};
  for (int i = 0; i < kCabinetCount; ++i) order[size_t(i)] = (front - i + kCabinetCount) % kCabinetCount;
  return order;
}

// The fewest button turns that bring `to` to the front from `from` (left on
// a tie).
inline std::vector<int> TurnsTo(int from, int to) {
  const int left = (to - from + kCabinetCount) % kCabinetCount;
  const int right = (from - to + kCabinetCount) % kCabinetCount;
  return left <= right ? std::vector<int>(size_t(left), TURN_LEFT) : std::vector<int>(size_t(right), TURN_RIGHT);
}

}  // namespace scene23
