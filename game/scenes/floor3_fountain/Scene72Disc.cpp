#include "game/scenes/floor3_fountain/Scene72Disc.h"

#include "game/scenes/common/SceneKit.h"

namespace scene72 {

// clang-format off
const std::array<int, kStops> kMarks = {
    5, 5, 1, 5, 0, 5, 3, 5, 5, 5,   // stops 0-9
    0, 4, 5, 5, 5, 5, 2, 5, 5, 0,   // 10-19
    4, 5, 0, 5, 1, 5, 5, 3, 5, 5,   // 20-29
    0, 5, 2, 5, 5, 0,               // 30-35
};
// clang-format on
const std::array<int, kSigns> kStartStops = {0, 3, 7, 9, 12, 14, 17, 21, 25, 29, 31, 33};
const std::array<const char*, kSigns> kPrefixes = {"leo",     "cancer", "libra", "scorpio", "sagittarius", "gemini",
                                                   "capricorn", "aquarius", "virgo", "aries", "taurus", "pisces"};
const std::array<cRodTarget, kRods> kTargets = {{
    {9, 1}, {10, 4}, {5, 2}, {1, 3}, {0, 1}, {8, 4}, {2, 2}, {3, 3}, {4, 1}, {6, 4}, {7, 2}, {11, 3},
}};

namespace {

int Wrap(int stop) { return ((stop % kStops) + kStops) % kStops; }

}  // namespace

void cZodiacDisc::Reset() {
  turn = 0;
  held.fill(-1);
  for (int k = 0; k < kSigns; ++k) signs[size_t(k)] = {kStartStops[size_t(k)], -1, 0};
}

void cZodiacDisc::Turn(int stops) { turn = Wrap(turn + stops); }

int cZodiacDisc::StopFacing(int rod) const { return Wrap(3 * rod - turn); }

int cZodiacDisc::FreeSignFacing(int rod) const {
  const int stop = StopFacing(rod);
  for (int k = 0; k < kSigns; ++k)
    if (signs[size_t(k)].rod < 0 && signs[size_t(k)].stop == stop) return k;
  return -1;
}

int cZodiacDisc::MarkFacing(int rod) const {
  const int mark = kMarks[size_t(StopFacing(rod))];
  return mark == kBlank && FreeSignFacing(rod) >= 0 ? kTaken : mark;
}

eRod cZodiacDisc::PushRod(int rod) {
  const int sign = held[size_t(rod)];
  if (sign < 0) {
    const int facing = FreeSignFacing(rod);
    if (facing < 0) return eRod::Idle;
    held[size_t(rod)] = facing;
    signs[size_t(facing)].rod = rod;
    signs[size_t(facing)].stop = -1;
    return eRod::Took;
  }
  const int mark = MarkFacing(rod);
  if (mark == kBlank) {
    held[size_t(rod)] = -1;
    signs[size_t(sign)].rod = -1;
    signs[size_t(sign)].stop = StopFacing(rod);
    return eRod::PutDown;
  }
  if (mark == kBarrier || mark == kTaken) return eRod::Refused;
  signs[size_t(sign)].picture = mark;
  return eRod::Recoloured;
}

std::array<eRod, 3> cZodiacDisc::PushGroup(int group) {
  std::array<eRod, 3> results{};
  for (int i = 0; i < 3; ++i) results[size_t(i)] = PushRod(group + i * kGroups);
  return results;
}

bool cZodiacDisc::IsRodDone(int rod) const {
  const int sign = held[size_t(rod)];
  const cRodTarget& target = kTargets[size_t(rod)];
  return sign == target.sign && signs[size_t(sign)].picture == target.picture;
}

bool cZodiacDisc::IsSolved() const {
  for (int rod = 0; rod < kRods; ++rod)
    if (!IsRodDone(rod)) return false;
  return true;
}

// ---------------------------------------------------------------- the solver

// The solver keeps each state as its signs' places and pictures (the turn is
// chosen afresh by every push) and rebuilds the disc from them.
struct cDiscCode {
  unsigned long long low = 0, high = 0;
  bool operator==(const cDiscCode&) const = default;

  static cDiscCode Of(const cZodiacDisc& disc) {
    cDiscCode code;
    for (int k = 0; k < kSigns; ++k) {
      const cSign& s = disc.signs[size_t(k)];
      const unsigned long long place = s.rod >= 0 ? unsigned(kStops + s.rod) : unsigned(s.stop);
      const unsigned long long bits = place * 8 + unsigned(s.picture);  // 9 bits a sign
      if (k < 7) code.low |= bits << (9 * k);
      else code.high |= bits << (9 * (k - 7));
    }
    return code;
  }
  cZodiacDisc Disc() const {
    cZodiacDisc disc;
    disc.held.fill(-1);
    for (int k = 0; k < kSigns; ++k) {
      const unsigned bits = unsigned((k < 7 ? low >> (9 * k) : high >> (9 * (k - 7))) & 511u);
      const int place = int(bits / 8);
      cSign& s = disc.signs[size_t(k)];
      s.picture = int(bits % 8);
      s.stop = place < kStops ? place : -1;
      s.rod = place < kStops ? -1 : place - kStops;
      if (s.rod >= 0) disc.held[size_t(s.rod)] = k;
    }
    return disc;
  }
};

namespace {

struct cCodeHash {
  size_t operator()(const cDiscCode& c) const { return size_t(c.low * 0x9E3779B97F4A7C15ULL ^ c.high); }
};

// The solver works in moves of one sign at a time: every rod of a group
// still playing is empty before and after a move, the rods of finished
// groups hold their signs and are never pushed again.
class cPlanner {
 public:
  explicit cPlanner(const cZodiacDisc& start) : disc(start) {}

  bool Run() {
    for (int group = 0; group < kGroups; ++group)
      if (!FinishGroup(group)) return false;
    return disc.IsSolved();
  }
  std::vector<cPush> pushes;

 private:
  static constexpr std::array<int, 3> kTriples[] = {{9, 21, 33}, {5, 17, 29}, {1, 13, 25}};  // blank, 12 apart

  int SignOn(int stop) const {
    for (int k = 0; k < kSigns; ++k)
      if (disc.Sign(k).rod < 0 && disc.Sign(k).stop == stop) return k;
    return -1;
  }
  bool Free(int stop) const { return kMarks[size_t(stop)] == kBlank && SignOn(stop) < 0; }

  // The group's three target signs laid on a triple of blank stops 12
  // apart, in their pictures; then one push takes all three.
  bool FinishGroup(int group) {
    if ((frozen | (1u << group)) == (1u << kGroups) - 1) return FinishLast(group);
    for (const auto& triple : kTriples) {
      const cZodiacDisc before = disc;
      const size_t count = pushes.size();
      if (LayTriple(group, triple)) {
        disc.SetTurn(((3 * group - triple[0]) % kStops + kStops) % kStops);
        pushes.push_back({disc.GetTurn(), group});
        disc.PushGroup(group);
        if (disc.IsRodDone(group) && disc.IsRodDone(group + 4) && disc.IsRodDone(group + 8)) {
          frozen |= 1u << group;
          return true;
        }
      }
      disc = before;
      pushes.resize(count);
    }
    return false;
  }

  bool LayTriple(int group, const std::array<int, 3>& triple) {
    unsigned laid = 0;
    for (int i = 0; i < 3; ++i) {
      const cRodTarget& target = kTargets[size_t(group + 4 * i)];
      if (!MoveSign(target.sign, triple[size_t(i)], target.picture, laid)) return false;
      laid |= 1u << target.sign;
    }
    return true;
  }

  // Pushes of playing groups that bring `sign` onto `stop` in `picture`,
  // with every playing rod empty and the signs of `kept` where they were;
  // the other signs may move and change their pictures.
  bool MoveSign(int sign, int stop, int picture, unsigned kept) {
    const cZodiacDisc start = disc;
    return Search([&](const cZodiacDisc& d) {
      for (int k = 0; k < kSigns; ++k)
        if ((kept & (1u << k)) && (d.Sign(k).stop != start.Sign(k).stop || d.Sign(k).picture != start.Sign(k).picture))
          return -1;
      const cSign& s = d.Sign(sign);
      int needed = s.picture != picture;
      if (s.rod >= 0) needed += 1;
      else if (s.stop != stop) needed += 2;
      int holding = 0;
      for (int rod = 0; rod < kRods; ++rod)
        holding += d.HeldBy(rod) >= 0 && d.HeldBy(rod) != sign && !(frozen & (1u << GroupOf(rod)));
      return needed + (holding + 2) / 3;
    });
  }

  // The last group, alone on the disc with its three signs: straight to the end.
  bool FinishLast(int group) {
    return Search([&](const cZodiacDisc& d) {
      int needed = 0;
      for (int i = 0; i < 3; ++i) needed += d.IsRodDone(group + 4 * i) ? 0 : 2;
      return needed;
    });
  }

  // A best-first search over pushes of the playing groups, guided by
  // `needed`: the pushes still needed at least (0 at the goal, -1 for a
  // state to avoid).
  template <class Needed>
  bool Search(Needed needed) {
    constexpr size_t kCap = 150000;
    struct cNode {
      cDiscCode code;
      int parent;
      cPush push;
    };
    std::vector<cNode> nodes{{cDiscCode::Of(disc), -1, {0, 0}}};
    std::unordered_map<cDiscCode, int, cCodeHash> seen{{nodes[0].code, 0}};
    using cOpen = std::tuple<int, int, int>;  // estimate, depth, node
    std::priority_queue<cOpen, std::vector<cOpen>, std::greater<>> open;
    open.emplace(needed(disc), 0, 0);
    while (!open.empty() && nodes.size() < kCap) {
      const auto [estimate, depth, index] = open.top();
      open.pop();
      const cZodiacDisc from = nodes[size_t(index)].code.Disc();
      if (needed(from) == 0) {
        std::vector<cPush> way;
        for (int n = index; n > 0; n = nodes[size_t(n)].parent) way.push_back(nodes[size_t(n)].push);
        pushes.insert(pushes.end(), way.rbegin(), way.rend());
        disc = from;
        return true;
      }
      for (int group = 0; group < kGroups; ++group) {
        if (frozen & (1u << group)) continue;
        for (int turn = 0; turn < kStops; ++turn) {
          cZodiacDisc next = from;
          next.SetTurn(turn);
          next.PushGroup(group);
          const int left = needed(next);
          if (left < 0) continue;
          const cDiscCode code = cDiscCode::Of(next);
          if (!seen.emplace(code, int(nodes.size())).second) continue;
          nodes.push_back({code, index, {turn, group}});
          open.emplace(depth + 1 + 2 * left, depth + 1, int(nodes.size()) - 1);
        }
      }
    }
    return false;
  }

  cZodiacDisc disc;
  unsigned frozen = 0;
};

}  // namespace

std::vector<cPush> Solve(const cZodiacDisc& start) {
  cPlanner planner(start);
  return planner.Run() ? planner.pushes : std::vector<cPush>{};
}

}  // namespace scene72
