#pragma once

#include <array>

#include "engine/core/Vec2.h"

// One emitter of an entrance cloud: cEmitter::Create's values (world units;
// the area's centre is the entrance spot moved by `offset`), and the
// settings applied right after it is made.
struct cEntranceEmitter {
  const wchar_t* texture = nullptr;  // found by name among the loaded pictures (the main menu keeps them)
  Vec2 area{};
  Vec2 offset{};
  Vec2 life{};
  Vec2 startSize{};
  Vec2 endSize{};
  Vec2 speedMin{};
  Vec2 speedMax{};
  Vec2 fade{};
  float burstPeriod = 0.0f;
  int rate = 0;
  int burst = 0;
  int copies = 0;
  int sizeEase = -1;     // -1: not set (linear)
  bool multiply = false;  // drawn multiplied with what lies below (the smoke)
  float alpha = -1.0f;   // -1: not set
};

// The five emitters of one host location, and the record whose map_ho
// marker 0 shows the entrance on the map.
struct cEntranceSparkleValues {
  int hostScene = -1;
  std::array<cEntranceEmitter, 5> emitters{};
};

// The glittering cloud over the entrance of a hidden-object scene: smoke,
// micro particles and three layers of rising sparks, in the host location's
// main menu. While it runs, the map shows the host's hidden-object marker.
// Every host uses the same five emitter ids and the same steps, with its own
// values (Standard() gives the set most hosts start from; each host changes
// the values it needs otherwise).
class cEntranceSparkles {
 public:
  enum : int {
    EMIT_HO_ENTRANCE_SMOKE = 1008000,
    EMIT_HO_ENTRANCE_MICROPARTICLES = 1008001,
    EMIT_HO_ENTRANCE_SPARKS_A = 1008002,
    EMIT_HO_ENTRANCE_SPARKS_B = 1008003,
    EMIT_HO_ENTRANCE_SPARKS_C = 1008004,
  };

  // The reference set: the smoke "data/ui/vane_ho_smoke1.png" in bursts of
  // 15 every second, 32 to 256 px puffs 32 px above the spot; the micro
  // particles at 25 a second; the sparks at 4, 8 and 3 a second, the last
  // drawn twice.
  static cEntranceSparkleValues Standard(int hostScene);
  // The reference set drawn close about the spot, as most rooms of the house
  // have it: the darker smoke "data/ui/vane_ho_smoke0.png" over a 0.1 x 0.15
  // area on the spot itself, growing to 128 x 256 px; micro particles living
  // 0.1 to 0.15 s; the sparks over 0.2 x 0.3. Rates and bursts stay the
  // reference's.
  static cEntranceSparkleValues Compact(int hostScene);
  // The compact set with a faint smoke: 20 px puffs in bursts of four, three
  // a second, and the micro particles twice as many (50 a second).
  static cEntranceSparkleValues Faint(int hostScene);

  explicit cEntranceSparkles(const cEntranceSparkleValues& values) : values(values) {}

  // The five emitters in `menuId`, stopped, in id order, each followed by
  // its settings.
  void CreateEntranceSparkles(int menuId, Vec2 position) const;
  // The host's marker set, then the emitters started in id order. Starting
  // running emitters changes nothing; the marker is written every time.
  void StartEntranceSparkles(int menuId) const;
  // The host's marker cleared, then the emitters stopped in id order.
  void StopEntranceSparkles(int menuId) const;

 private:
  cEntranceSparkleValues values;
};
