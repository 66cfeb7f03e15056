// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Find field, one typed character at a time: matching every field of the model type, and the
// whole keystroke of the popup (matching, values read from the controls, the result list
// rebuilt). In English, and in German, where each field also carries its translated texts.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QString>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/shown_captions.h"
#include "binding/window_text_walk.h"
#include "core/model_file.h"
#include "pages/field_finder.h"
#include "qt_bench.h"
#include "window/find_field_popup.h"

namespace trimwell {
namespace {

// What a pilot types, each prefix being one keystroke's search.
const QString kTyped = QStringLiteral("travel adjust elevator up");

// A page set as the window has it: indexed in English, then shown in the language of the run.
struct FindSetUp {
  explicit FindSetUp(bool german) {
    if (german) translation = std::make_unique<ProgramTranslation>(TRIMWELL_PROGRAM_PATH, "de");
    pages = std::make_unique<PageSet>();
    finder = std::make_unique<FieldFinder>(ShownCaptions(pages->binder()));
    (void)pages->Bind([] {}, nullptr);
    ModelRecord record{};
    InitRecord(record, ModelType::Heli);
    pages->Fill(record, RecordOrigin::kOtherModel);
    if (german) TranslatePageTree(*pages->root(), QStringLiteral("TFRMDEVO7MODEL"));
    finder->Refresh();
  }
  [[nodiscard]] bool Ready(bool german) const {
    return !german || (translation && translation->translator() != nullptr);
  }

  std::unique_ptr<ProgramTranslation> translation;
  std::unique_ptr<PageSet> pages;
  std::unique_ptr<FieldFinder> finder;
};

// Per typed character, not per whole word typed.
void CountPerCharacter(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kTyped.size());
  state.counters["s_per_char"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kTyped.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FindMatchPerCharacter(benchmark::State& state) {
  const bool german = state.range(0) != 0;
  FindSetUp set_up(german);
  if (!set_up.Ready(german)) {
    state.SkipWithError("no German catalogue beside the program");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) {
    for (qsizetype length = 1; length <= kTyped.size(); ++length) {
      found += static_cast<std::size_t>(
          set_up.finder->Match(QStringView(kTyped).left(length), ModelType::Heli).size());
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["fields"] = static_cast<double>(set_up.finder->fields().size());
  CountPerCharacter(state);
}
BENCHMARK(BM_FindMatchPerCharacter)
    ->ArgName("german")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_FindPopupPerCharacter(benchmark::State& state) {
  const bool german = state.range(0) != 0;
  FindSetUp set_up(german);
  if (!set_up.Ready(german)) {
    state.SkipWithError("no German catalogue beside the program");
    return;
  }
  FindFieldPopup popup(*set_up.finder, set_up.pages->binder(), '.', nullptr);
  for (auto _ : state) {
    for (qsizetype length = 1; length <= kTyped.size(); ++length) {
      popup.box()->setText(kTyped.left(length));
    }
  }
  CountPerCharacter(state);
}
BENCHMARK(BM_FindPopupPerCharacter)
    ->ArgName("german")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace trimwell

int main(int argc, char** argv) { return trimwell::RunQtBenchmarks(argc, argv); }
