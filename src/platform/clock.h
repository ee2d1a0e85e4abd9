#pragma once
// Today's date, timed waits and random numbers. The system clock is the real one; tests use
// FakeClock, which makes waits instant and randomness seeded.
#include <cstdint>
#include <random>
#include <string>

namespace gv {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date as "MM-DD-YYYY".
  virtual std::string Today() = 0;
  // A random number in [0, 1).
  virtual double Random() = 0;
  // True when timed pauses should be skipped (benchmarks, tests).
  virtual bool InstantPauses() const { return false; }
};

class SystemClock : public Clock {
 public:
  SystemClock();
  std::string Today() override;
  double Random() override;

 private:
  std::mt19937 rng_;
};

class FakeClock : public Clock {
 public:
  explicit FakeClock(std::string today = "09-01-1991", unsigned seed = 1)
      : today_(std::move(today)), rng_(seed) {}
  std::string Today() override { return today_; }
  double Random() override { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  bool InstantPauses() const override { return true; }
  void SetToday(std::string today) { today_ = std::move(today); }

 private:
  std::string today_;
  std::mt19937 rng_;
};

}  // namespace gv
