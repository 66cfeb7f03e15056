// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The detailed list is rebuilt on every load, New and change of model type, and refilled every
// time its page is shown; both must stay well inside a frame.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/model_file.h"
#include "listview/csv_export.h"
#include "listview/record_lists.h"

namespace trimwell {
namespace {

// Comparison files served from memory, so the figure is the list's own work.
class MemoryHost : public RecordListsHost {
 public:
  bool LoadFile(const std::filesystem::path& path, ModelRecord& record) override {
    const auto file = files.find(path);
    if (file == files.end()) return false;
    record = file->second;
    return true;
  }
  void StoreOption(ListOption, int) override {}
  void RefreshActivePage() override {}

  std::map<std::filesystem::path, ModelRecord> files;
};

ModelRecord NewRecord(ModelType model_type) {
  ModelRecord record{};
  InitRecord(record, model_type);
  return record;
}

// Every row option on (757 rows) and three comparisons, one of the other model type.
struct FullList {
  FullList() : lists(host) {
    lists.SetRowOptions({true, true});
    lists.SetShowRawData(true, false);
    const ModelType types[] = {ModelType::Heli, ModelType::Aero, ModelType::Heli};
    for (int i = 0; i < 3; ++i) {
      const std::filesystem::path path = "/models/compare" + std::to_string(i) + ".dv7";
      host.files[path] = NewRecord(types[i]);
      host.files[path][80] = static_cast<std::uint8_t>(i);
      lists.AddComparison(path, host.files[path]);
    }
    lists.RebuildRawList();
    lists.RebuildDetailedList(ModelType::Heli);
  }
  MemoryHost host;
  RecordLists lists;
};

void BM_RebuildDetailedList(benchmark::State& state) {
  FullList full;
  const auto sort_column = static_cast<int>(state.range(0));
  full.lists.SetSortColumn(sort_column, false);
  for (auto _ : state) {
    full.lists.RebuildDetailedList(ModelType::Heli);
  }
  state.counters["rows"] = full.lists.detailed().rowCount();
  state.counters["columns"] = full.lists.detailed().columnCount();
}
BENCHMARK(BM_RebuildDetailedList)->Arg(3)->Arg(0)->ArgName("sort")->Unit(benchmark::kMillisecond);

void BM_FillListValues(benchmark::State& state) {
  FullList full;
  const ModelRecord record = NewRecord(ModelType::Heli);
  for (auto _ : state) {
    full.lists.FillListValues(record);
  }
}
BENCHMARK(BM_FillListValues)->Unit(benchmark::kMillisecond);

void BM_DetailedListCsv(benchmark::State& state) {
  FullList full;
  full.lists.FillListValues(NewRecord(ModelType::Heli));
  for (auto _ : state) {
    benchmark::DoNotOptimize(DetailedListCsv(full.lists.detailed()));
  }
}
BENCHMARK(BM_DetailedListCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimwell

BENCHMARK_MAIN();
