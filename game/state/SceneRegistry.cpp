/*
 * Holds the fixed table of scenes and cutscenes, and the list of cartridges that register
 * themselves at start-up. Lookups by go-to, load or start event search three sorted indexes built
 * from the table at compile time, while lookups by cartridge or scene number walk the table. The
 * lookups return pointers into the table, or null when nothing matches. Registered joins the two
 * halves by ranking each registration by its cartridge's row.
 */
#include "game/state/SceneRegistry.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/iFrameworkCartridge.h"

namespace {

using enum eSceneStart;

// Scene N of the regular ranges. The ranges are written out as formulas so
// that the table below holds only the rows that break them.
constexpr cSceneRow Regular(int n, const char* name) {
  // Go-to and load events alternate, hence the step of 2. Scene 12 gets cartridge 110012, go-to
  // 110084, load 110085 and start 116416.
  if (n <= 59) return {name, n, 110000 + n, 110060 + 2 * n, 110061 + 2 * n, 116404 + n, n, n == 55 ? NoInterface : Full};
  if (n <= 63) return {name, n, 119059 + (n - 60), 119176 + 2 * (n - 60), 119177 + 2 * (n - 60), 116404 + n, n, Full};
  // Three consecutive events per scene: scene 81 gets 108769, 108770 and 108771, with cartridge
  // 102111. Scene 80 is written out in the table because its go-to and load events, 108765 and
  // 108766, do not fit this formula. Numbers 64 to 80 must not come through here.
  return {name, n, 102110 + (n - 80), 108769 + 3 * (n - 81), 108770 + 3 * (n - 81), 108771 + 3 * (n - 81), n, Full};
}

#define SCENE(n) Regular(n, "cScene" #n)

// The order of the rows matters: IndexOf reports it and Registered sorts by it. A row added or
// removed needs kRowCount changed too: too many rows do not compile, and too few leave zero-filled
// rows at the end that would pass for scene 0.
constexpr std::array<cSceneRow, scenes::kRowCount> kRows = {{
    SCENE(0), SCENE(1), SCENE(2), SCENE(3), SCENE(4), SCENE(5), SCENE(6), SCENE(7), SCENE(8), SCENE(9),
    SCENE(10), SCENE(11), SCENE(12), SCENE(13), SCENE(14), SCENE(15), SCENE(16), SCENE(17), SCENE(18), SCENE(19),
    SCENE(20), SCENE(21), SCENE(22), SCENE(23), SCENE(24), SCENE(25), SCENE(26), SCENE(27), SCENE(28), SCENE(29),
    SCENE(30), SCENE(31), SCENE(32), SCENE(33), SCENE(34), SCENE(35), SCENE(36), SCENE(37), SCENE(38), SCENE(39),
    SCENE(40), SCENE(41), SCENE(42), SCENE(43), SCENE(44), SCENE(45), SCENE(46), SCENE(47), SCENE(48), SCENE(49),
    SCENE(50), SCENE(51), SCENE(52), SCENE(53), SCENE(54), SCENE(55), SCENE(56), SCENE(57), SCENE(58), SCENE(59),
    SCENE(60), SCENE(61), SCENE(62), SCENE(63),
    {"cScene64", 64, 1190620, 1191820, 1191830, 1164670, 64, Full},
    {"cScene65", 65, 119064, 1101740, 1101750, 1164680, 65, Full},
    {"cScene66", 66, 119065, 1101741, 1101752, 1164681, 66, Full},
    {"cScene67", 67, 1190650, 11017410, 11017520, 11646810, 67, Full},
    {"cScene68", 68, 102105, 108606, 108607, 108608, 68, Full},
    {"cScene69", 69, 102106, 108642, 108643, 108644, 69, Full},
    {"cScene70", 70, 102107, 108669, 108670, 108671, 70, Full},
    {"cScene71", 71, 1190651, 11017411, 11017521, 11646811, 71, Full},
    {"cScene72", 72, 102127, 108834, 108835, 108836, 72, Full},
    {"cScene73", 73, 1190652, 11017412, 11017522, 11646812, 73, Full},
    {"cScene80", 80, 102110, 108765, 108766, 108768, 80, Full},
    SCENE(81), SCENE(82), SCENE(83), SCENE(84), SCENE(85), SCENE(86), SCENE(87), SCENE(88),
    SCENE(89), SCENE(90), SCENE(91), SCENE(92), SCENE(93), SCENE(94), SCENE(95), SCENE(96),
    {"cHalvickSewerage", -1, 102128, 108876, 108877, 108878, 80, NoInterface},
    {"cHalvickPark", -1, 102129, 108879, 108880, 108881, 80, NoInterface},
    {"cCENewspaper", -1, 102130, 108882, 108883, 108884, 80, NoInterface},
    {"cEndingTitres", -1, 102131, 108885, 108886, 108887, 80, NoInterface},
    {"cIntroMovie", -1, 110180, 110182, 110183, 116468, 0, Movie},
    {"cCEIntroMovie", -1, 102108, 108759, 108760, 108761, 80, Movie},
    {"cSEOutroMovie", -1, 102109, 108762, 108763, 108764, 80, Movie},
}};

#undef SCENE

// Walks the table and returns the first match, so the earlier row wins if several fit.
template <typename Pred>
const cSceneRow* FindRow(Pred pred) {
  for (const cSceneRow& row : kRows) {
    if (pred(row)) return &row;
  }
  return nullptr;
}

// The rows by one of their events, sorted by event id (rows sharing an id in
// table order), so that the lookups that run for every event posted search
// rather than walk the table three times.
struct cEventEntry {
  int id;
  int row;
};
using EventIndex = std::array<cEventEntry, scenes::kRowCount>;

// The member pointer chooses which event column is indexed. Ties on the id are broken by row,
// which fixes the result when rows share an event.
constexpr EventIndex MakeIndex(int cSceneRow::*event) {
  EventIndex index{};
  for (size_t i = 0; i < kRows.size(); ++i) index[i] = {kRows[i].*event, static_cast<int>(i)};
  std::sort(index.begin(), index.end(), [](const cEventEntry& a, const cEventEntry& b) {
    return a.id != b.id ? a.id < b.id : a.row < b.row;
  });
  return index;
}

constexpr EventIndex kByGoto = MakeIndex(&cSceneRow::gotoEvent);
constexpr EventIndex kByLoad = MakeIndex(&cSceneRow::loadEvent);
constexpr EventIndex kByStart = MakeIndex(&cSceneRow::startEvent);

// Stops at the first entry whose id is not below the one sought, so a shared id gives its earliest
// row. Go-to id 110061 stops at 110062, differs from it and gives null.
const cSceneRow* FindIn(const EventIndex& index, int id) {
  const auto it = std::lower_bound(index.begin(), index.end(), id,
                                   [](const cEventEntry& e, int value) { return e.id < value; });
  return it != index.end() && it->id == id ? &kRows[static_cast<size_t>(it->row)] : nullptr;
}

// Filled during static initialisation, before main: made on first use so
// that it exists whichever registration runs first.
std::vector<cCartridgeRegistration>& Registrations() {
  static std::vector<cCartridgeRegistration> registrations;
  return registrations;
}

}  // namespace

namespace scenes {

// Only appends, with no check for a repeated id. The name is kept as a pointer, so it must outlive
// the list; the macro passes a literal.
bool RegisterCartridge(int cartridgeId, const char* name, CartridgeFactory make) {
  Registrations().push_back({cartridgeId, name, make});
  return true;
}

std::vector<cCartridgeRegistration> Registered() {
  // Sorts a copy, leaving the registrations themselves in the order they arrived.
  std::vector<cCartridgeRegistration> list = Registrations();
  // A cartridge without a row makes FindByCartridge return null and IndexOf -1, which becomes
  // INT_MAX and sorts last. Cartridge 110012 ranks as (12, 110012).
  auto rank = [](const cCartridgeRegistration& r) {
    const int index = IndexOf(FindByCartridge(r.cartridgeId));
    return std::pair(index < 0 ? INT_MAX : index, r.cartridgeId);
  };
  std::stable_sort(list.begin(), list.end(),
                   [&rank](const cCartridgeRegistration& a, const cCartridgeRegistration& b) { return rank(a) < rank(b); });
  return list;
}


std::span<const cSceneRow> Registry() { return kRows; }

const cSceneRow* FindByGoto(int id) { return FindIn(kByGoto, id); }
const cSceneRow* FindByLoad(int id) { return FindIn(kByLoad, id); }
const cSceneRow* FindByStart(int id) { return FindIn(kByStart, id); }
const cSceneRow* FindByCartridge(int id) {
  return FindRow([id](const cSceneRow& r) { return r.cartridgeId == id; });
}
const cSceneRow* FindByScene(int n) {
  // Cutscenes carry scene -1; without the second test, asking for -1 would return the first of
  // them. Numbers 74 to 79 have no row and give null.
  return FindRow([n](const cSceneRow& r) { return r.scene == n && r.scene >= 0; });
}
// Takes null as well, so the result of a failed lookup can be passed straight in.
int IndexOf(const cSceneRow* row) {
  if (row < kRows.data() || row >= kRows.data() + kRows.size()) return -1;
  return static_cast<int>(row - kRows.data());
}

}  // namespace scenes
