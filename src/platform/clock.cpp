// SPDX-License-Identifier: MIT
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace gv {

// Turns the system's local time into fixed-width text and draws random numbers from a generator
// seeded once, at construction.
std::string Clock::TimeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour % 100, local.tm_min % 100);
  return text;
}

SystemClock::SystemClock() : rng_(static_cast<unsigned>(std::time(nullptr))) {}

std::string SystemClock::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 print as 03 and 2024.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", (local.tm_mon + 1) % 100, local.tm_mday % 100,
                (local.tm_year + 1900) % 10000);
  return text;
}

double SystemClock::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

}  // namespace gv
