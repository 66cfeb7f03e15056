// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/devo7_config.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

// Reads every key of arbitrary text as a settings file, then writes a few keys and checks that
// the text written back, whatever junk it carries along, reads those values again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  trimwell::TDevo7Config config({}, text);

  (void)config.Language();
  (void)config.DefaultType();
  (void)config.SortColumn();
  (void)config.ShowOffset();
  (void)config.ShowRawData();
  (void)config.ShowUnknownData();
  (void)config.ShowAllData();
  (void)config.Left();
  (void)config.Top();
  (void)config.Width();
  (void)config.Height();
  (void)config.ShowToolbar();
  (void)config.Port();
  for (int slot = 1; slot <= 15; ++slot) (void)config.ModelName(slot);
  (void)config.LoadHistory();

  config.WriteLanguage("de");
  config.WriteLeft(-8);
  config.WriteShowToolbar(false);
  config.WriteModelName(3, "A\nB");
  config.WriteLoadHistory({"x.dv7"});

  const trimwell::TDevo7Config reread({}, config.Text());
  Require(reread.Language() == "de");
  Require(reread.Left() == -8);
  Require(!reread.ShowToolbar());
  Require(reread.ModelName(3) == "A B");
  Require(!reread.LoadHistory().empty());
  return 0;
}
