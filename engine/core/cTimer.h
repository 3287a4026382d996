#pragma once

#include <cstdint>

// A stopwatch on the clock of the platform layer (plat::GetClock()). It adds
// up elapsed seconds each time its owner calls Update, remembers what the last
// update added, and can be paused, sped up or slowed down, and frozen.
//
// Every timer registers itself in one global registry so that the framework
// can act on all of them at once: freeze kind 0 while the game is paused,
// resynchronise all after a stall (device reset, long loading) so that the
// stall is not counted. Timers never advance behind their owner's back.
//
// Kind 0 (the default) is frozen while the game is paused; kind 1 keeps
// running (the framework's frame timer, the film grain).
class cTimer {
 public:
  // Slots of the registry; the last one is never used, so at most
  // kMaxRegistered timers are registered at once.
  static constexpr int kRegistrySlots = 10000;
  static constexpr int kMaxRegistered = kRegistrySlots - 1;

  cTimer();
  explicit cTimer(int kind);
  // A copy takes the values of the original and registers itself in a slot
  // of its own, so that destroying either never gives up the other's slot.
  cTimer(const cTimer& other);
  // Assignment copies the values; each timer keeps its own registration.
  cTimer& operator=(const cTimer& other);
  ~cTimer();

  // Registers the timer in the next free slot (logged and left unregistered
  // when the registry is full).
  void Register();
  // Registers again when the timer's slot does not hold it.
  void EnsureRegistered();

  // Adds the time since the previous update, times speed and freeze factor,
  // to the elapsed time (nothing while paused). UpdateDown subtracts it.
  void Update();
  void UpdateDown();

  cTimer& Reset();  // elapsed and delta 0, counting from now
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  void SetFrozen(bool frozen);
  bool IsFrozen() const { return freezeFactor <= 0.00001f; }
  cTimer& SetSpeed(float newSpeed);
  float GetSpeed() const { return speed; }
  cTimer& SetTime(float seconds);
  float GetTime() const { return static_cast<float>(elapsed); }
  float GetDelta() const { return lastDelta; }
  // Whether the clock still reads what it read at the last update, reset
  // or resync: an update now would add a delta of 0 (for a finite speed).
  bool ClockUnmoved() const;
  int GetKind() const { return kind; }
  int GetRegistryIndex() const { return registryIndex; }

  // Registry-wide operations.
  static void ClearRegistry();
  static void ResyncAll();
  static void SetFrozenKinds(bool frozen, int minKind, int maxKind);
  static bool IsMostlyFrozen();  // more than 90 % of the registered timers frozen
  static int GetRegisteredCount();

 private:
  float Step();  // reads the clock, returns the scaled seconds since lastCount

  int kind = 0;
  int registryIndex = -1;
  // Summed in double so that n frames of 1/60 s reach n/60 s in the frame
  // they should, not one frame late through single-precision rounding.
  double elapsed = 0.0;
  float lastDelta = 0.0f;
  int64_t lastCount = 0;
  int64_t currentCount = 0;
  bool paused = false;
  float speed = 1.0f;
  float freezeFactor = 1.0f;
};
