// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CURVES_DR_EXPO_RESPONSE_H_
#define TRIMWELL_PAGES_CURVES_DR_EXPO_RESPONSE_H_

#include <vector>

#include "pages/curves/b_spline.h"

namespace trimwell {

// The transmitter's expo shaping of a stick travel u (0..100) with the expo share k (0..125):
// (k * u^3 / 10000 + (125 - k) * u) / 125. f(k, 0) = 0, f(k, 100) = 100, f(0, u) = u.
[[nodiscard]] double ExpoShape(double k, double u);

// The output for the stick position x (-100..100) with dual rate dual_rate and expo expo
// (-125..125 each). A positive expo flattens the centre, a negative one steepens it; the ends
// always reach plus and minus the dual rate, and x = 0 gives 0.
[[nodiscard]] double DrExpoResponse(double x, double dual_rate, double expo);

// The response sampled at sample_count evenly spaced stick positions from -100 to 100 (at
// least 2).
[[nodiscard]] std::vector<PlotPoint> DrExpoSamples(double dual_rate, double expo,
                                                   int sample_count = 401);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CURVES_DR_EXPO_RESPONSE_H_
