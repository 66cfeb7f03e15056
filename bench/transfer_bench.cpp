// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// "Read model names" in the transfer dialog against trimwell-txsim pacing every byte at 38400
// baud, on the offscreen platform. The figures: "floor_ratio", the time from the click to the end
// of the transfer against the wire floor (goal: at most 1.05); "max_late_ms", how late a
// repeating 5 ms timer on the dialog's thread fired at worst while the names were read, and
// "max_event_ms", the longest the dialog's thread spent on any one event meanwhile (goal for
// both: under 16 ms, one frame). On a busy machine both also count the waits for a free core;
// "max_event_cpu_ms" is the longest event in the thread's own CPU time, which does not.

#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>

#include "binding/user_dialogs.h"
#include "link/simulator_process.h"
#include "link/tup02_tool.h"
#include "qt_bench.h"
#include "settings/devo7_config.h"
#include "support/temp_dir.h"
#include "transfer/transfer_dialog.h"

namespace trimwell {
namespace {

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times every event the GUI thread handles, outermost dispatch only.
class TimingApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    // The transfer thread's events (the whole transfer is one) are not the GUI thread's.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    if (depth_++ > 0) {
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    QElapsedTimer timer;
    timer.start();
    const double cpu_start = ThreadCpuMs();
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    if (measuring) {
      longest_ms = std::max(longest_ms, static_cast<double>(timer.nsecsElapsed()) / 1e6);
      longest_cpu_ms = std::max(longest_cpu_ms, ThreadCpuMs() - cpu_start);
    }
    return handled;
  }

  bool measuring = false;
  double longest_ms = 0;
  // The same in the thread's own CPU time: what the event cost, without the waits for a free
  // core that a loaded machine adds to the wall time.
  double longest_cpu_ms = 0;

 private:
  int depth_ = 0;
};

constexpr double kBytesPerSecond = 3840.0;
constexpr double kCommandPauseSeconds = 0.25;
constexpr int kTimerIntervalMs = 5;

// Bytes one exchange of n blocks puts on the line after its command: the 'C', every block with
// its SOH and its ACK, the EOT and its ACK.
std::size_t BlockExchangeBytes(std::size_t blocks) {
  return 1 + blocks * (1 + link::kBlockBodySize + 1) + 2;
}

// The handshake, the information block and the fifteen records, with the pause after each of
// the sixteen commands.
double WireFloorSeconds() {
  std::size_t bytes = link::kHandshakeRequest.size() + link::kHandshakeReply.size() + 1;
  bytes += std::string("Information").size() + BlockExchangeBytes(1);
  for (int slot = 1; slot <= link::kSlotCount; ++slot) {
    bytes += ("ReadE2p " + std::to_string(slot - 1)).size() +
             BlockExchangeBytes(link::BlockCountFor(kRecordSize));
  }
  return static_cast<double>(bytes) / kBytesPerSecond +
         (link::kSlotCount + 1) * kCommandPauseSeconds;
}

void BM_ReadModelNamesInTheDialog(benchmark::State& state) {
  testing::SimulatorProcess simulator({"--paced"}, /*keep_log=*/false);
  testing::TempDir folder;
  const double floor = WireFloorSeconds();
  double measured = 0;
  double max_late_ms = 0;
  for (auto _ : state) {
    TDevo7Config config(folder / "trimwell.cfg", {});
    // An error ends the benchmark.
    SilentDialogs dialogs;
    TfrmDevo7Transfer dialog(config, dialogs, false, ModelRecord{});
    dialog.show();
    // The user sees the dialog laid out and painted before clicking.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    dialog.grab();
    dialog.findChild<QComboBox*>(QStringLiteral("cbPort"))
        ->setEditText(QString::fromStdString(simulator.port()));

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(kTimerIntervalMs);
    QElapsedTimer since_tick;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const double late = static_cast<double>(since_tick.nsecsElapsed()) / 1e6 - kTimerIntervalMs;
      max_late_ms = std::max(max_late_ms, late);
      since_tick.restart();
    });
    QEventLoop loop;
    QObject::connect(&dialog, &TfrmDevo7Transfer::transferEnded, &loop, &QEventLoop::quit);

    const auto start = std::chrono::steady_clock::now();
    dialog.findChild<QAbstractButton*>(QStringLiteral("btnGetModels"))->click();
    auto* application = static_cast<TimingApplication*>(QCoreApplication::instance());
    since_tick.start();
    ticker.start();
    application->measuring = true;
    loop.exec();
    application->measuring = false;
    measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ticker.stop();
    if (!dialogs.error.empty()) {
      state.SkipWithError(dialogs.error.c_str());
      return;
    }
    dialog.reject();
  }
  state.counters["wire_floor_s"] = floor;
  state.counters["floor_ratio"] = measured / static_cast<double>(state.iterations()) / floor;
  state.counters["max_late_ms"] = max_late_ms;
  const auto* application = static_cast<TimingApplication*>(QCoreApplication::instance());
  state.counters["max_event_ms"] = application->longest_ms;
  state.counters["max_event_cpu_ms"] = application->longest_cpu_ms;
}
BENCHMARK(BM_ReadModelNamesInTheDialog)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace trimwell

int main(int argc, char** argv) {
  return trimwell::RunQtBenchmarks<trimwell::TimingApplication>(argc, argv);
}
