// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "textform/model_text.h"

// Imports arbitrary text as a model text. Whatever the importer accepts must export and import
// again to the very same record, so the fuzzer checks the round trip as well as the parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const trimwell::ModelTextImport imported = trimwell::ImportModelText(text);
  if (!imported.record) {
    if (imported.error.line < 1 || imported.error.message.empty()) std::abort();
    return 0;
  }
  const trimwell::ModelTextImport again =
      trimwell::ImportModelText(trimwell::ExportModelText(*imported.record));
  if (!again.record || *again.record != *imported.record) std::abort();
  return 0;
}
