// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/dr_expo_response.h"

#include <algorithm>
#include <cmath>

namespace trimwell {
namespace {

constexpr double kStickRange = 100;

}  // namespace

double ExpoShape(double k, double u) { return (k * u * u * u / 10000 + (125 - k) * u) / 125; }

double DrExpoResponse(double x, double dual_rate, double expo) {
  const double sign = x < 0 ? -1 : (x > 0 ? 1 : 0);
  const double travel = std::abs(x);
  const double y = expo >= 0 ? ExpoShape(expo, travel) * sign
                             : (kStickRange - ExpoShape(-expo, kStickRange - travel)) * sign;
  return dual_rate * y / 100;
}

std::vector<PlotPoint> DrExpoSamples(double dual_rate, double expo, int sample_count) {
  sample_count = std::max(sample_count, 2);
  std::vector<PlotPoint> samples;
  samples.reserve(static_cast<std::size_t>(sample_count));
  for (int s = 0; s < sample_count; ++s) {
    // From both ends inward, so the ends and the centre are hit exactly.
    const double x = -kStickRange + 2 * kStickRange * s / (sample_count - 1);
    samples.push_back({x, DrExpoResponse(x, dual_rate, expo)});
  }
  return samples;
}

}  // namespace trimwell
