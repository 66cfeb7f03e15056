// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "textform/model_text.h"

namespace {

// Enough records to skip most repeats; cleared when full, so memory stays small in long runs.
constexpr std::size_t kRememberedRecords = 1 << 14;

}  // namespace

// Imports arbitrary text as a model text. Whatever the importer accepts must export and import
// again to the very same record, so the fuzzer checks the round trip as well as the parser.
//
// That round trip reads a whole model text (some 25 KB) and depends on the record alone, while
// most accepted inputs give a record met before (a comment, a key's letter case or a quote
// changed), so each record goes round once. An input that fails replays alone and still fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto& round_tripped = *new std::set<trimwell::ModelRecord>;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const trimwell::ModelTextImport imported = trimwell::ImportModelText(text);
  if (!imported.record) {
    if (imported.error.line < 1 || imported.error.message.empty()) std::abort();
    return 0;
  }
  if (round_tripped.size() >= kRememberedRecords) round_tripped.clear();
  if (!round_tripped.insert(*imported.record).second) return 0;
  const trimwell::ModelTextImport again =
      trimwell::ImportModelText(trimwell::ExportModelText(*imported.record));
  if (!again.record || *again.record != *imported.record) std::abort();
  return 0;
}
