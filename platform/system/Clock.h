#pragma once

#include <cstdint>

namespace plat {

// The performance counter, sleeping and the wall clock. Every timer of the
// program reads time through GetClock(), which is what makes headless runs
// repeat exactly: there the clock is virtual and only moves when told to.
class iClock {
 public:
  virtual ~iClock() = default;
  virtual int64_t Counter() = 0;    // monotonic ticks
  virtual int64_t Frequency() = 0;  // ticks per second
  virtual void Sleep(int milliseconds) = 0;
  virtual int64_t WallSeconds() = 0;  // seconds since 1970, for seeding
  // Called once per pass of the main loop; the virtual clock steps here.
  virtual void Tick() {}
};

// The real clock: steady_clock in nanoseconds, real sleeps.
class cRealClock : public iClock {
 public:
  int64_t Counter() override;
  int64_t Frequency() override;
  void Sleep(int milliseconds) override;
  int64_t WallSeconds() override;
};

// A clock that advances by a fixed step per Tick (1/60 s unless told
// otherwise) and by the requested time on Sleep, without waiting.
class cVirtualClock : public iClock {
 public:
  static constexpr int64_t kFrequency = 1000000000;  // nanoseconds

  explicit cVirtualClock(double stepSeconds = 1.0 / 60.0);
  int64_t Counter() override { return now_; }
  int64_t Frequency() override { return kFrequency; }
  void Sleep(int milliseconds) override;
  int64_t WallSeconds() override { return wallStart_ + now_ / kFrequency; }
  void Tick() override { now_ += step_; }

  void SetStep(double stepSeconds);
  void Advance(double seconds);
  void SetWallStart(int64_t seconds) { wallStart_ = seconds; }

 private:
  int64_t now_ = 0;
  int64_t step_;
  int64_t wallStart_ = 1700000000;
};

// The clock in use: a cVirtualClock on the headless backend, else the real
// one. SetClock installs another (not owned); nullptr restores the default.
iClock& GetClock();
void SetClock(iClock* clock);

}  // namespace plat
