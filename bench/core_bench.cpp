// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The model core's hot paths: every change event decodes or encodes a whole record, and every
// load, save and transfer computes its checksum.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"

namespace trimwell {
namespace {

// Walks the data dictionary in order and keeps every entry that is not a header and applies to the
// given type, so the decode, encode and display benchmarks below all cover exactly the same
// fields.
std::vector<const FieldDescriptor*> FieldsOf(ModelType type) {
  std::vector<const FieldDescriptor*> fields;
  for (const FieldDescriptor& d : DataDictionary()) {
    if (!d.IsHeader() && d.AppliesTo(type)) fields.push_back(&d);
  }
  return fields;
}

void BM_DecodeEveryField(benchmark::State& state) {
  ModelRecord record;
  InitRecord(record, ModelType::Aero);
  const auto fields = FieldsOf(ModelType::Aero);
  // Each iteration decodes every Aero field once from a record that is initialised once, outside
  // the timed loop.
  for (auto _ : state) {
    for (const FieldDescriptor* d : fields) {
      benchmark::DoNotOptimize(GetFieldValue(record, d->offset, d->size, d->value_type));
    }
  }
  // Lets a reader divide the per-iteration time by the number of fields decoded in it.
  state.counters["fields"] = static_cast<double>(fields.size());
}
BENCHMARK(BM_DecodeEveryField);

void BM_EncodeEveryField(benchmark::State& state) {
  ModelRecord record;
  InitRecord(record, ModelType::Aero);
  const auto fields = FieldsOf(ModelType::Aero);
  std::vector<FieldValue> values;
  // The values are read before timing starts, so each timed pass writes every field back with the
  // value it already holds and the record stays the same from pass to pass.
  for (const FieldDescriptor* d : fields) {
    values.push_back(GetFieldValue(record, d->offset, d->size, d->value_type));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      SetFieldValue(record, fields[i]->offset, fields[i]->size, fields[i]->value_type, values[i]);
    }
    // Marking the record's bytes as used and memory as clobbered keeps the writes from being
    // treated as dead stores.
    benchmark::DoNotOptimize(record.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EncodeEveryField);

void BM_DisplayEveryField(benchmark::State& state) {
  ModelRecord record;
  InitRecord(record, ModelType::Aero);
  const auto fields = FieldsOf(ModelType::Aero);
  for (auto _ : state) {
    for (const FieldDescriptor* d : fields) {
      benchmark::DoNotOptimize(
          DisplayText(*d, GetFieldValue(record, d->offset, d->size, d->value_type)));
    }
  }
}
BENCHMARK(BM_DisplayEveryField);

void BM_InitRecord(benchmark::State& state) {
  ModelRecord record;
  for (auto _ : state) {
    // The same record is initialised again on every pass, so this times initialisation alone, with
    // no allocation.
    InitRecord(record, ModelType::Heli);
    benchmark::DoNotOptimize(record.data());
  }
}
BENCHMARK(BM_InitRecord);

void BM_ComputeChecksum(benchmark::State& state) {
  ModelRecord record;
  InitRecord(record, ModelType::Heli);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeChecksum(record));
}
BENCHMARK(BM_ComputeChecksum);

void BM_RecordsEqual(benchmark::State& state) {
  ModelRecord a, b;
  InitRecord(a, ModelType::Heli);
  // b is a copy of a, so every timed call compares two equal records.
  b = a;
  for (auto _ : state) benchmark::DoNotOptimize(RecordsEqual(a, b));
}
BENCHMARK(BM_RecordsEqual);

}  // namespace
}  // namespace trimwell

BENCHMARK_MAIN();
