// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/steady_clock.h"

#include <thread>

namespace trimwell::link {

SteadyClock::TimePoint RealSteadyClock::Now() const { return std::chrono::steady_clock::now(); }

void RealSteadyClock::SleepFor(std::chrono::milliseconds duration) const {
  std::this_thread::sleep_for(duration);
}

const RealSteadyClock& RealSteadyClock::Instance() {
  // A function-local static is built once on first use, with thread-safe initialisation, and lives
  // until the program ends, so the returned reference stays valid.
  static const RealSteadyClock clock;
  return clock;
}

}  // namespace trimwell::link
