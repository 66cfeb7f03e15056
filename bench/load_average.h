// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BENCH_LOAD_AVERAGE_H_
#define TRIMWELL_BENCH_LOAD_AVERAGE_H_

#include <cstdio>
#include <cstdlib>
#include <string>

// The machine's load averages over 1, 5 and 15 minutes, printed beside whole-process figures:
// they swing with whatever else runs.
inline std::string LoadAverage() {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) != 3) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
  return text;
}

#endif  // TRIMWELL_BENCH_LOAD_AVERAGE_H_
