#pragma once

#include <array>
#include <cstddef>
#include <vector>

// The zodiac disc of scene 72 as plain state and moves: the disc's turn in
// whole stops, the twelve signs on the disc or held by a rod, and the push
// of a colour group of rods. The scene turns and settles the disc by the
// pointer; once it has settled, this model decides what each rod does.
namespace scene72 {

constexpr int kStops = 36;
constexpr int kRods = 12;
constexpr int kSigns = 12;
constexpr int kGroups = 4;  // rod k is of colour group k % 4

// Marks of the stops: 0 a barrier, 1 to 4 recolour to that picture, 5 blank.
constexpr int kBarrier = 0;
constexpr int kBlank = 5;
constexpr int kTaken = 6;  // a blank stop with a sign lying on it, as a rod sees it
extern const std::array<int, kStops> kMarks;
// The stop each sign starts on (sign k: leo, cancer, libra, scorpio,
// sagittarius, gemini, capricorn, aquarius, virgo, aries, taurus, pisces).
extern const std::array<int, kSigns> kStartStops;
extern const std::array<const char*, kSigns> kPrefixes;

// What rod k must hold in the end, and in which picture.
struct cRodTarget {
  int sign;
  int picture;
};
extern const std::array<cRodTarget, kRods> kTargets;

constexpr int GroupOf(int rod) { return rod % kGroups; }

// What one rod did when pushed.
enum class eRod : char {
  Idle,        // empty, and no sign in front of it
  Took,        // empty: it pulled the sign in front of it off the disc
  PutDown,     // its sign lies on the free blank stop in front of it
  Refused,     // a barrier, or a sign already lies on the blank stop
  Recoloured,  // its sign shows the picture of the mark in front of it
};

struct cSign {
  int stop = -1;  // on the disc: the stop it lies on; held: -1
  int rod = -1;   // held: the rod; on the disc: -1
  int picture = 0;
  bool operator==(const cSign&) const = default;
};

struct cDiscCode;

class cZodiacDisc {
 public:
  cZodiacDisc() { Reset(); }

  void Reset();
  // The disc turned clockwise by `stops` (negative: anticlockwise); the
  // signs on it turn with it, held signs stay.
  void Turn(int stops);
  void SetTurn(int stops) { Turn(stops - turn); }
  int GetTurn() const { return turn; }

  // The stop of the disc in front of rod k (rods stand every three stops).
  int StopFacing(int rod) const;
  // The sign lying on the disc in front of the rod; -1 none.
  int FreeSignFacing(int rod) const;
  // The mark a rod sees: kTaken for a blank stop with a sign on it.
  int MarkFacing(int rod) const;
  // Whether a push moves the rod only half way (it holds a sign that it
  // cannot put down).
  bool IsShortPush(int rod) const { return held[size_t(rod)] >= 0 && MarkFacing(rod) != kBlank; }

  eRod PushRod(int rod);
  // The three rods of the group, in index order.
  std::array<eRod, 3> PushGroup(int group);

  int HeldBy(int rod) const { return held[size_t(rod)]; }
  const cSign& Sign(int k) const { return signs[size_t(k)]; }
  bool IsRodDone(int rod) const;
  bool IsSolved() const;

  bool operator==(const cZodiacDisc&) const = default;

 private:
  friend struct cDiscCode;

  int turn = 0;
  std::array<int, kRods> held{};
  std::array<cSign, kSigns> signs{};
};

// A push of one colour group with the disc settled `turn` stops round.
struct cPush {
  int turn;
  int group;
};
// A sequence of pushes that solves the disc from `start`: group by group,
// the three target signs are recoloured and laid on blank stops twelve
// apart, one sign at a time by a breadth-first search, and taken by one
// push. Empty when that plan finds no way.
std::vector<cPush> Solve(const cZodiacDisc& start);

}  // namespace scene72
