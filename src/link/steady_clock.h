// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_STEADY_CLOCK_H_
#define TRIMWELL_LINK_STEADY_CLOCK_H_

#include <chrono>

namespace trimwell::link {

// The time source of the link's budgets and pauses. Tests pass a clock of their own so that a
// seven-second budget runs out without waiting seven seconds.
class SteadyClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~SteadyClock() = default;
  [[nodiscard]] virtual TimePoint Now() const = 0;
  virtual void SleepFor(std::chrono::milliseconds duration) const = 0;
};

class RealSteadyClock final : public SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override;
  void SleepFor(std::chrono::milliseconds duration) const override;

  // The clock every tool uses unless it is given another.
  [[nodiscard]] static const RealSteadyClock& Instance();
};

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_STEADY_CLOCK_H_
