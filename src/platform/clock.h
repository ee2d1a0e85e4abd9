// SPDX-License-Identifier: MIT
#pragma once
// Today's date, timed waits and random numbers. The system clock is the real one; the tests
// have a fake one (tests/support/fake_clock.h).
#include <cstdint>
#include <random>
#include <string>

namespace gv {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date as "MM-DD-YYYY".
  virtual std::string Today() = 0;
  // The time of day as "HH:MM" (the machine's local time).
  virtual std::string TimeOfDay();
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

}  // namespace gv
