// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The window's figures on the offscreen platform: one change event, a full refresh with both
// list rebuilds, and start to window shown, in English and in German.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "binding/page_set.h"
#include "binding/user_dialogs.h"
#include "binding/window_text_walk.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/field_ranges.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "editors/qt_editor_dialogs.h"
#include "listview/record_lists.h"
#include "pages/rules/page_rules.h"
#include "pages/rules/take_values.h"
#include "qt_bench.h"
#include "report/model_report.h"
#include "settings/devo7_config.h"
#include "window/list_page.h"
#include "window/tfrm_devo7_model.h"

namespace trimwell {
namespace {

// The window as the program makes it: each page built when it is first shown.
struct ShownWindow {
  ShownWindow()
      : config({}, {}),
        window(config, dialogs, editor_dialogs, {}, nullptr, PageBuilding::kWhenShown) {
    window.show();
  }
  TDevo7Config config;
  SilentDialogs dialogs;
  QtEditorDialogs editor_dialogs;
  TfrmDevo7Model window;
};

// A keystroke in a spin edit: the control writes its field into the record, the document
// compares the record with the working record, then, once the event is over, records the undo
// step. With one page built or all: the cost must not grow with the pages built.
void BM_ChangeEvent(benchmark::State& state) {
  ShownWindow shown;
  if (state.range(0) != 0) shown.window.Pages().BuildAll();
  // What building posted (layouts of the new pages) is done before the keystrokes, as the event
  // loop does it; left in the queue, every sendPostedEvents below would walk it.
  QCoreApplication::sendPostedEvents();
  auto* trim = qobject_cast<QSpinBox*>(
      shown.window.FindControl(QStringLiteral("edModelTrimElevatorNormal")));
  int value = 0;
  for (auto _ : state) {
    value = value == 0 ? 1 : 0;
    trim->setValue(value);
    QCoreApplication::sendPostedEvents(&shown.window.Document(), QEvent::MetaCall);
  }
  benchmark::DoNotOptimize(shown.window.Document().Modified());
}
BENCHMARK(BM_ChangeEvent)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("all_pages_built")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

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

// Taking a whole section from a comparison in the List view, the list page showing: every field
// of the largest heli section changes each time, as two comparisons alternate (all at the
// lowest value the controls offer, all at the highest). The budget is one change event and one
// refresh.
void BM_TakeSection(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("trimwell-bench-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  {
    ShownWindow shown;
    const auto dictionary = DataDictionary();
    std::size_t header = 0;
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      if (!dictionary[i].IsHeader() || !dictionary[i].AppliesTo(ModelType::Heli)) continue;
      std::vector<std::size_t> section = rules::FieldsToTake(std::vector{i}, ModelType::Heli);
      if (section.size() > fields.size()) {
        header = i;
        fields = std::move(section);
      }
    }
    for (const bool highest : {false, true}) {
      ModelRecord record{};
      InitRecord(record, ModelType::Heli);
      for (const std::size_t i : fields) {
        const FieldDescriptor& d = dictionary[i];
        const std::optional<FieldRange> range = InputRange(d);
        if (!range) continue;
        SetFieldValue(record, d.offset, d.size, d.value_type,
                      FieldValue{highest ? range->maximum : range->minimum});
      }
      SetValueAt(record, kChecksumOffset, ComputeChecksum(record));
      const std::filesystem::path path = folder / (highest ? "highest.bin" : "lowest.bin");
      SaveModelFile(record, path);
      shown.window.Lists().AddComparison(path, record);
    }
    auto* pages = shown.window.findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
    pages->setCurrentWidget(shown.window.findChild<QWidget*>(QStringLiteral("tsDetailedList")));
    auto* view = shown.window.findChild<QTreeView*>(QStringLiteral("lvDetailed"));
    const int row = shown.window.Lists().detailed().RowOfControl(dictionary[header].control_name);
    view->selectionModel()->select(view->model()->index(row, kContentColumn),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    int comparison = 0;
    for (auto _ : state) {
      comparison = 1 - comparison;
      shown.window.List().TakeValuesFrom(comparison);
      QCoreApplication::sendPostedEvents(&shown.window.Document(), QEvent::MetaCall);
    }
    state.counters["fields"] = static_cast<double>(fields.size());
    state.counters["steps"] = static_cast<double>(shown.window.Document().History().UndoCount());
    benchmark::DoNotOptimize(shown.window.Document().Modified());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TakeSection)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Shows a page and the pages above it, as clicking through the tabs would.
void ShowPage(TfrmDevo7Model& window, const char* name) {
  std::vector<std::pair<QTabWidget*, QWidget*>> path;
  for (QWidget* page = window.FindControl(QLatin1String(name)); page != nullptr;
       page = page->parentWidget()) {
    QWidget* stack = page->parentWidget();
    if (auto* pages =
            qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr)) {
      path.emplace_back(pages, page);
    }
  }
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    step->first->setCurrentWidget(step->second);
  }
}

// The heaviest page for the rules: an Aero program mixer in curve mode, both sets' controls
// refilled and the rules of the program run.
void BM_RefreshControlsOnAeroProgramPage(benchmark::State& state) {
  ShownWindow shown;
  std::array<ModelRecord, 2> records{};
  for (ModelRecord& record : records) InitRecord(record, ModelType::Aero);
  // Program 1 in curve mode with a throttle stick, the second record in normal mode.
  const auto set_field = [](ModelRecord& record, const char* control, double value) {
    for (const FieldDescriptor& descriptor : DataDictionary()) {
      if (descriptor.control_name == control && descriptor.AppliesTo(ModelType::Aero)) {
        SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type,
                      FieldValue{value});
        return;
      }
    }
  };
  set_field(records[0], "cbFunctionProgramMixProgram1Mode", 2);
  set_field(records[0], "edFunctionProgramMixAProgram1NormalThrottleStick", 20);
  set_field(records[1], "cbFunctionProgramMixProgram1Mode", 1);
  ShowPage(shown.window, "tsFunctionProgramMixProgram1");
  std::size_t next = 0;
  for (auto _ : state) {
    shown.window.RefreshControls(records[next]);
    next = 1 - next;
  }
}
BENCHMARK(BM_RefreshControlsOnAeroProgramPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A tab change with its show handlers: between two pages of the Function tab with channel rows.
void BM_TabChange(benchmark::State& state) {
  ShownWindow shown;
  ModelRecord aero{};
  InitRecord(aero, ModelType::Aero);
  shown.window.RefreshControls(aero);
  ShowPage(shown.window, "tsFunctionTravel");
  auto* pages = shown.window.findChild<QTabWidget*>(QStringLiteral("pcFunction"));
  const std::array<QWidget*, 2> targets = {
      shown.window.FindControl(QStringLiteral("tsFunctionReverse")),
      shown.window.FindControl(QStringLiteral("tsFunctionTravel"))};
  std::size_t next = 0;
  for (auto _ : state) {
    pages->setCurrentWidget(targets[next]);
    next = 1 - next;
  }
}
BENCHMARK(BM_TabChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The first time a page is shown: its controls made, bound, filled and translated, its rules
// run. Later visits are tab changes.
void BM_FirstShowOfAPage(benchmark::State& state) {
  static constexpr std::array<const char*, 3> kPages = {"tsFunctionTravel", "tsFunctionDRExp",
                                                        "tsFunctionProgramMixProgram1"};
  const char* page = kPages[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(page);
  for (auto _ : state) {
    state.PauseTiming();
    auto shown = std::make_unique<ShownWindow>();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
    ShowPage(shown->window, page);
    state.PauseTiming();
    shown.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstShowOfAPage)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// One channel query through the window's controls: the caption of every channel in turn, which
// reads the model type, wing type, outputs and mates.
void BM_ChannelQuery(benchmark::State& state) {
  ShownWindow shown;
  ModelRecord aero{};
  InitRecord(aero, ModelType::Aero);
  shown.window.RefreshControls(aero);
  const rules::ChannelModel& channels = shown.window.Pages().rules().channels();
  int channel = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(channels.ChannelCaption(channel));
    channel = (channel + 1) % rules::kChannelCount;
  }
}
BENCHMARK(BM_ChannelQuery)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_StartToWindowShown(benchmark::State& state) {
  TDevo7Config config({}, {});
  SilentDialogs dialogs;
  QtEditorDialogs editor_dialogs;
  for (auto _ : state) {
    auto window = std::make_unique<TfrmDevo7Model>(config, dialogs, editor_dialogs, QStringList{},
                                                   nullptr, PageBuilding::kWhenShown);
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

// The same start in German: the catalogue beside the program is found and read, the named texts
// and Qt's texts are translated, and the window's texts as it is shown.
void BM_StartToWindowShownInGerman(benchmark::State& state) {
  TDevo7Config config({}, {});
  SilentDialogs dialogs;
  QtEditorDialogs editor_dialogs;
  for (auto _ : state) {
    auto translation = std::make_unique<ProgramTranslation>(TRIMWELL_PROGRAM_PATH, "de");
    if (translation->translator() == nullptr) {
      state.SkipWithError("no German catalogue beside the program");
      break;
    }
    auto window = std::make_unique<TfrmDevo7Model>(config, dialogs, editor_dialogs, QStringList{},
                                                   nullptr, PageBuilding::kWhenShown);
    window->show();
    state.PauseTiming();
    window.reset();
    translation.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToWindowShownInGerman)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The German start's own share: finding and reading the catalogue, the named texts and Qt's
// catalogue.
void BM_GermanTranslationSetUp(benchmark::State& state) {
  for (auto _ : state) {
    const ProgramTranslation translation(TRIMWELL_PROGRAM_PATH, "de");
    benchmark::DoNotOptimize(translation.translator());
  }
}
BENCHMARK(BM_GermanTranslationSetUp)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Edit > Find on a window that has built only its start page: the first search indexes the
// fields and reads their places, then matches the first typed character. In English and in German,
// where the English words must keep matching beside the translated ones.
void BM_FirstFindOnAFreshWindow(benchmark::State& state) {
  const bool german = state.range(0) != 0;
  TDevo7Config config({}, {});
  SilentDialogs dialogs;
  QtEditorDialogs editor_dialogs;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ProgramTranslation> translation;
    if (german) {
      translation = std::make_unique<ProgramTranslation>(TRIMWELL_PROGRAM_PATH, "de");
      if (translation->translator() == nullptr) {
        state.SkipWithError("no German catalogue beside the program");
        break;
      }
    }
    auto window = std::make_unique<TfrmDevo7Model>(config, dialogs, editor_dialogs, QStringList{},
                                                   nullptr, PageBuilding::kWhenShown);
    window->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    window->acFindFieldExecute();
    window->findChild<QLineEdit*>(QStringLiteral("edFindField"))->setText(QStringLiteral("t"));
    state.PauseTiming();
    window.reset();
    translation.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFindOnAFreshWindow)
    ->ArgName("german")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// File > Save on a model opened from a file: the record the controls hold written atomically over
// the file. One control changed first, so there is something to save.
void BM_Save(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("trimwell-save-bench-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "heli.dv7";
  ModelRecord heli{};
  InitRecord(heli, ModelType::Heli);
  SaveModelFile(heli, file);
  {
    TDevo7Config config({}, {});
    ConfirmingDialogs dialogs;
    QtEditorDialogs editor_dialogs;
    TfrmDevo7Model window(config, dialogs, editor_dialogs,
                          QStringList{QString::fromStdString(file.string())}, nullptr,
                          PageBuilding::kWhenShown);
    window.show();
    auto* trim =
        qobject_cast<QSpinBox*>(window.FindControl(QStringLiteral("edModelTrimElevatorNormal")));
    int value = 0;
    for (auto _ : state) {
      state.PauseTiming();
      value = value == 0 ? 1 : 0;
      trim->setValue(value);
      QCoreApplication::sendPostedEvents(&window.Document(), QEvent::MetaCall);
      state.ResumeTiming();
      window.acSaveExecute();
    }
    if (!dialogs.error.empty()) state.SkipWithError(dialogs.error.c_str());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Print and export wait for this: the rules run over the record as each page comes into view, every
// page read from the page model, and every chart drawn.
void BM_BuildModelReport(benchmark::State& state) {
  ModelRecord heli{};
  InitRecord(heli, ModelType::Heli);
  for (auto _ : state) {
    const ModelReport report = BuildModelReport(heli, QStringLiteral("heli.dv7"), QDateTime());
    benchmark::DoNotOptimize(report.html.size());
    state.counters["charts"] = static_cast<double>(report.charts.size());
  }
}
BENCHMARK(BM_BuildModelReport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace trimwell

int main(int argc, char** argv) { return trimwell::RunQtBenchmarks(argc, argv); }
