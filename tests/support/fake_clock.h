// SPDX-License-Identifier: MIT
#pragma once
// A clock for tests: a fixed date, instant timed pauses, seeded randomness.
#include <random>
#include <string>
#include <utility>

#include "platform/clock.h"

namespace gv {

class FakeClock : public Clock {
 public:
  explicit FakeClock(std::string today = "09-01-1991", unsigned seed = 1)
      : today_(std::move(today)), rng_(seed) {}
  std::string Today() override { return today_; }
  double Random() override { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  bool InstantPauses() const override { return true; }
  void SetToday(std::string today) { today_ = std::move(today); }
  std::string TimeOfDay() override { return time_; }
  void SetTimeOfDay(std::string time) { time_ = std::move(time); }

 private:
  std::string today_;
  std::string time_ = "21:05";
  std::mt19937 rng_;
};

}  // namespace gv
