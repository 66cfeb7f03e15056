// The window's figures on the offscreen platform: one change event, a full refresh with both
// list rebuilds, and start to window shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSpinBox>
#include <QTabWidget>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/model_file.h"
#include "settings/devo7_config.h"
#include "window/tfrm_devo7_model.h"
#include "window/user_dialogs.h"

namespace trimwell {
namespace {

// Answers every question with No and every file dialog with Cancel.
class SilentDialogs : public UserDialogs {
 public:
  bool Confirm(const QString&, const QString&) override { return false; }
  void ShowError(const QString&, const QString&) override {}
  void ShowInformation(const QString&, const QString&) override {}
  std::optional<QString> ChooseFileToOpen(const FileDialogSetup&) override { return {}; }
  std::optional<QString> ChooseFileToSave(const FileDialogSetup&) override { return {}; }
  std::optional<QString> ChooseFolder(const QString&, const QString&) override { return {}; }
  std::optional<std::vector<int>> ChooseItems(const QString&, const QString&,
                                              const QStringList&) override {
    return {};
  }
};

struct ShownWindow {
  ShownWindow() : config({}, {}), window(config, dialogs, {}) { window.show(); }
  TDevo7Config config;
  SilentDialogs dialogs;
  TfrmDevo7Model window;
};

// A keystroke in a spin edit: the window stores every control into a scratch record and
// compares it with the working record.
void BM_ChangeEvent(benchmark::State& state) {
  ShownWindow shown;
  auto* trim = qobject_cast<QSpinBox*>(
      shown.window.FindControl(QStringLiteral("edModelTrimElevatorNormal")));
  int value = 0;
  for (auto _ : state) {
    value = value == 0 ? 1 : 0;
    trim->setValue(value);
  }
  benchmark::DoNotOptimize(shown.window.Modified());
}
BENCHMARK(BM_ChangeEvent)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_RefreshControls(benchmark::State& state) {
  ShownWindow shown;
  ModelRecord heli{};
  ModelRecord aero{};
  InitRecord(heli, ModelType::Heli);
  InitRecord(aero, ModelType::Aero);
  bool use_heli = false;
  for (auto _ : state) {
    use_heli = !use_heli;
    shown.window.RefreshControls(use_heli ? heli : aero);
  }
}
BENCHMARK(BM_RefreshControls)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The heaviest refresh: every row listed, three comparisons read again from their files after
// the rebuild, and the List view page showing, so its values are filled from the controls.
void BM_RefreshControlsOnListPageWithComparisons(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("trimwell-bench-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  {
    ShownWindow shown;
    ModelRecord heli{};
    ModelRecord aero{};
    InitRecord(heli, ModelType::Heli);
    InitRecord(aero, ModelType::Aero);
    shown.window.Lists().SetShowAllData(true, false);
    shown.window.Lists().SetShowUnknownData(true, false);
    for (int i = 0; i < 3; ++i) {
      const std::filesystem::path path = folder / ("compare" + std::to_string(i) + ".bin");
      SaveModelFile(i == 1 ? aero : heli, path);
      shown.window.Lists().AddComparison(path, i == 1 ? aero : heli);
    }
    auto* pages = shown.window.findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
    pages->setCurrentWidget(shown.window.findChild<QWidget*>(QStringLiteral("tsDetailedList")));
    bool use_heli = false;
    for (auto _ : state) {
      use_heli = !use_heli;
      shown.window.RefreshControls(use_heli ? heli : aero);
    }
    state.counters["rows"] = shown.window.Lists().detailed().rowCount();
    state.counters["columns"] = shown.window.Lists().detailed().columnCount();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RefreshControlsOnListPageWithComparisons)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_StartToWindowShown(benchmark::State& state) {
  TDevo7Config config({}, {});
  SilentDialogs dialogs;
  for (auto _ : state) {
    auto window = std::make_unique<TfrmDevo7Model>(config, dialogs, QStringList{});
    window->show();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToWindowShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace trimwell

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
