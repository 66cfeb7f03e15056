// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Reading all 15 slots from trimwell-txsim pacing every byte at 38400 baud, against the wire
// floor: the bytes both ends put on the line at 3840 bytes/s plus the 250 ms pause after each
// command. The "floor_ratio" counter is the figure that matters (goal: at most 1.05).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/model_record.h"
#include "link/qt_serial_port.h"
#include "link/simulator_process.h"
#include "link/tup02_tool.h"

namespace trimwell::link {
namespace {

constexpr double kBytesPerSecond = 3840.0;

// What one ReadModel of a record puts on the line, in both directions.
std::size_t WireBytesOfRead(int slot) {
  const std::size_t command = ("ReadE2p " + std::to_string(slot - 1)).size();
  const std::size_t blocks = BlockCountFor(kRecordSize);
  const std::size_t ready = 1;                             // 'C'
  const std::size_t data = blocks * (1 + kBlockBodySize);  // SOH and body
  const std::size_t acks = blocks + 1;                     // each block and the EOT
  const std::size_t eot = 1;
  return command + ready + data + acks + eot;
}

double WireFloorSeconds(const Up02Timing& timing) {
  double seconds = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    seconds += static_cast<double>(WireBytesOfRead(slot)) / kBytesPerSecond +
               std::chrono::duration<double>(timing.command_pause).count();
  }
  return seconds;
}

void BM_ReadAllSlotsPaced(benchmark::State& state) {
  testing::SimulatorProcess simulator({"--paced"}, /*keep_log=*/false);
  TUP02Tool tool(std::make_unique<QtSerialPort>());
  if (!tool.Connect(simulator.port())) {
    state.SkipWithError(tool.LastError().c_str());
    return;
  }
  const double floor = WireFloorSeconds(Up02Timing{});
  double measured = 0;
  ModelRecord record{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (!tool.ReadModel(slot, record)) {
        state.SkipWithError(tool.LastError().c_str());
        return;
      }
    }
    measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(record);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["wire_floor_s"] = floor;
  state.counters["floor_ratio"] = measured / iterations / floor;
}
BENCHMARK(BM_ReadAllSlotsPaced)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace trimwell::link

BENCHMARK_MAIN();
