// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/field_value.h"

#include <charconv>
#include <cmath>

namespace trimwell {

namespace {

// One optional sign, then digits with at most one "." among them: no space, no second sign,
// no exponent, no hexadecimal, no inf or nan, which the library reader would take.
bool IsPlainDecimal(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsPlainDecimal(text)) return std::nullopt;
  // from_chars takes no leading "+", which people type for positive offsets and rates.
  if (text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

double FieldValue::ToNumber() const {
  if (IsInteger()) return static_cast<double>(AsInteger());
  if (IsReal()) return AsReal();
  const std::optional<double> number = ParseDecimal(AsText());
  if (!number) throw ValueConversionError("\"" + AsText() + "\" is not a valid number");
  return *number;
}

}  // namespace trimwell
