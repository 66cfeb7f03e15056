// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// A long randomized run of the real window: actions a user could take, drawn from a seed and
// made through the widgets, with the document's invariants checked after every step. A failing
// run prints its seed, the step and the shortest list of actions found that still fails.
//
// TRIMWELL_MONKEY_STEPS sets the steps per seed of the fixed list; TRIMWELL_MONKEY_MINUTES runs
// fresh seeds for that long instead (scripts/monkey.sh), TRIMWELL_MONKEY_SEED runs that one seed
// again, and TRIMWELL_MONKEY_SHRINK_SECONDS bounds the search for a shorter failing list.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWizard>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "monkey/monkey_run.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// The offscreen platform warns of every popup it cannot grab for; thousands of steps would bury
// the report under them.
void QuietPlatformWarnings() {
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg &&
            message.startsWith(QLatin1String("This plugin does not support"))) {
          return;
        }
        previous(type, context, message);
      });
}

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// One seed's actions: the kinds weighted so that most steps edit values, as a user's do.
std::vector<MonkeyAction> ActionsOfSeed(unsigned seed, int steps) {
  std::mt19937 random(seed);
  std::vector<int> weights(kMonkeyActKindCount, 2);
  for (MonkeyAct edit : {MonkeyAct::kTypeValue, MonkeyAct::kStepValue, MonkeyAct::kChooseItem,
                         MonkeyAct::kClickBox, MonkeyAct::kClickRadio}) {
    weights[static_cast<std::size_t>(edit)] = 10;
  }
  weights[static_cast<std::size_t>(MonkeyAct::kUndo)] = 5;
  weights[static_cast<std::size_t>(MonkeyAct::kRedo)] = 4;
  weights[static_cast<std::size_t>(MonkeyAct::kShowTab)] = 5;
  weights[static_cast<std::size_t>(MonkeyAct::kChooseLanguage)] = 1;
  std::discrete_distribution<int> kind(weights.begin(), weights.end());
  std::vector<MonkeyAction> actions;
  actions.push_back({MonkeyAct::kLoadRandomModel, static_cast<std::uint32_t>(random())});
  for (int i = 1; i < steps; ++i) {
    actions.push_back({static_cast<MonkeyAct>(kind(random)), static_cast<std::uint32_t>(random())});
  }
  return actions;
}

// Half the seeds run a German window, so its translated lists and captions meet every action
// too; half of each a window that builds its pages when they are first shown.
MonkeyWindow WindowOfSeed(unsigned seed) {
  return {seed % 2 == 1 ? MonkeyLanguage::kGerman : MonkeyLanguage::kEnglish,
          (seed / 2) % 2 == 1 ? PageBuilding::kWhenShown : PageBuilding::kAll};
}

QString Describe(const std::vector<MonkeyAction>& actions, const std::vector<QString>& log) {
  QString text;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    text += QStringLiteral("  {MonkeyAct::%1, 0x%2},  // %3\n")
                .arg(QLatin1String(MonkeyActName(actions[i].act)))
                .arg(actions[i].param, 8, 16, QLatin1Char('0'))
                .arg(i < log.size() ? log[i] : QString());
  }
  return text;
}

// Drops steps while the run still fails: halves first, then smaller pieces down to single
// steps, within a time budget so a slow build still reports.
std::vector<MonkeyAction> Shrink(std::vector<MonkeyAction> actions, int check_every,
                                 MonkeyWindow window, std::chrono::seconds budget) {
  QElapsedTimer timer;
  timer.start();
  for (std::size_t chunk = std::max<std::size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
    // The first action loads the starting model: every replay keeps it.
    for (std::size_t start = 1; start < actions.size();) {
      if (timer.elapsed() > std::chrono::milliseconds(budget).count()) return actions;
      std::vector<MonkeyAction> fewer = actions;
      fewer.erase(
          fewer.begin() + static_cast<std::ptrdiff_t>(start),
          fewer.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, fewer.size())));
      MonkeyRun run(check_every, window);
      const std::optional<MonkeyFailure> failure = run.Run(fewer);
      if (failure) {
        fewer.resize(failure->step + 1);
        actions = std::move(fewer);
      } else {
        start += chunk;
      }
    }
    if (chunk == 1) break;
  }
  return actions;
}

}  // namespace

class WindowMonkeyTest : public QObject {
  Q_OBJECT

 private:
  // Runs one seed; on a failure shrinks its actions and gives the seed, the step and them.
  static std::optional<QString> RunSeed(unsigned seed, int steps, int check_every,
                                        long long& steps_done) {
    const std::vector<MonkeyAction> actions = ActionsOfSeed(seed, steps);
    const MonkeyWindow window = WindowOfSeed(seed);
    std::optional<MonkeyFailure> failure;
    {
      MonkeyRun run(check_every, window);
      failure = run.Run(actions);
      steps_done += failure ? static_cast<long long>(failure->step) + 1 : steps;
    }
    if (!failure) return std::nullopt;
    std::vector<MonkeyAction> failing(
        actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(failure->step) + 1);
    const std::vector<MonkeyAction> shrunk =
        Shrink(failing, check_every, window,
               std::chrono::seconds(EnvironmentNumber("TRIMWELL_MONKEY_SHRINK_SECONDS", 120)));
    MonkeyRun replay(check_every, window);
    const std::optional<MonkeyFailure> last = replay.Run(shrunk);
    return QStringLiteral(
               "seed %1 (%6 window) failed at step %2: %3\nshortest failing actions found "
               "(%4):\n%5")
        .arg(seed)
        .arg(failure->step)
        .arg(failure->message)
        .arg(last ? last->message : QStringLiteral("did not fail again"))
        .arg(Describe(shrunk, replay.Log()))
        .arg(QLatin1String(window.language == MonkeyLanguage::kGerman ? "German" : "English") +
             QLatin1String(window.pages == PageBuilding::kAll ? "" : ", pages built when shown"));
  }

 private slots:
  void initTestCase() {
    QuietPlatformWarnings();
    // Fresh seeds print before they run, so a crash under the sanitizers still names its seed.
    qInfo("steps per seed %d, undo checked every %d steps and at the end",
          EnvironmentNumber("TRIMWELL_MONKEY_STEPS", kFixedSeedSteps), kCheckEvery);
  }

  void fixedSeedsKeepTheInvariants_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 17u, 4242u, 31337u}) {
      QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
  }

  void fixedSeedsKeepTheInvariants() {
    QFETCH(unsigned, seed);
    long long steps_done = 0;
    if (const std::optional<QString> failure =
            RunSeed(seed, EnvironmentNumber("TRIMWELL_MONKEY_STEPS", kFixedSeedSteps), kCheckEvery,
                    steps_done)) {
      QFAIL(qPrintable(*failure));
    }
  }

  void oneSeedAgain() {
    const char* seed = std::getenv("TRIMWELL_MONKEY_SEED");
    if (seed == nullptr || *seed == '\0') QSKIP("TRIMWELL_MONKEY_SEED not set");
    long long steps_done = 0;
    if (const std::optional<QString> failure =
            RunSeed(static_cast<unsigned>(std::strtoul(seed, nullptr, 10)),
                    EnvironmentNumber("TRIMWELL_MONKEY_STEPS", 400), kCheckEvery, steps_done)) {
      QFAIL(qPrintable(*failure));
    }
  }

  void freshSeedsForMinutes() {
    const int minutes = EnvironmentNumber("TRIMWELL_MONKEY_MINUTES", 0);
    if (minutes <= 0) QSKIP("TRIMWELL_MONKEY_MINUTES not set");
    const int steps = EnvironmentNumber("TRIMWELL_MONKEY_STEPS", 400);
    std::random_device device;
    QElapsedTimer timer;
    timer.start();
    long long steps_done = 0;
    int seeds = 0;
    int failed = 0;
    // A failing seed is reported and the run goes on, so one fault does not hide the next.
    while (timer.elapsed() < minutes * 60'000LL) {
      const unsigned seed = device();
      qInfo("seed %u", seed);
      if (const std::optional<QString> failure = RunSeed(seed, steps, kCheckEvery, steps_done)) {
        qWarning("%s", qPrintable(*failure));
        ++failed;
      }
      ++seeds;
      qInfo("%d seeds, %d failed, %lld steps in %.1f s, %.0f steps per minute", seeds, failed,
            steps_done, timer.elapsed() / 1000.0,
            steps_done * 60'000.0 / std::max<qint64>(timer.elapsed(), 1));
    }
    if (failed > 0)
      QFAIL(qPrintable(QStringLiteral("%1 of %2 seeds failed").arg(failed).arg(seeds)));
  }

 private:
  static constexpr int kCheckEvery = 20;
  // A few seconds in the normal build; about a minute in the sanitizer build, which runs the
  // steps some three times slower and is where a longer run finds memory faults.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr int kFixedSeedSteps = 300;
#else
  static constexpr int kFixedSeedSteps = 60;
#endif
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::WindowMonkeyTest)
#include "window_monkey_test.moc"
