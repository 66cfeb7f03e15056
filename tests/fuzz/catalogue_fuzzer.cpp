// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/mo_catalogue.h"
#include "settings/po_catalogue.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

// libgettextpo leaks a little of each file it reads; run with
//   LSAN_OPTIONS=suppressions=scripts/lsan-suppressions.txt
// Reads arbitrary bytes as an MO catalogue and as a PO catalogue, and looks a few texts up in
// whatever was accepted. No text found in an MO file can be longer than the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kIdentifier = "TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION";
  constexpr std::string_view kSource = "Read model names";

  if (const std::optional<trimwell::MoCatalogue> mo = trimwell::MoCatalogue::Parse(bytes)) {
    Require(mo->size() <= size);
    const std::optional<std::string> found = mo->Find(kIdentifier, kSource);
    Require(!found || found->size() <= size);
    Require(mo->Lookup(text.substr(0, 16)).size() <= size);
  }
  if (const std::optional<trimwell::PoCatalogue> po = trimwell::PoCatalogue::Parse(text)) {
    (void)po->Find(kIdentifier, kSource);
    (void)po->FindIdentifier(text.substr(0, 40));
  }
  return 0;
}
