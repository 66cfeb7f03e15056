// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/field_input.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "core/field_ranges.h"

namespace trimwell {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator std::equal is false for texts of different lengths. Case is folded byte by
  // byte through std::tolower, so it follows the current C locale.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

FieldInput Refused(std::string refusal) { return {std::nullopt, std::move(refusal)}; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

FieldInput ModelNameInput(const FieldDescriptor& field, std::string_view text) {
  // Length is counted in bytes against the field size. An empty text is accepted as an empty name.
  if (text.size() > field.size) {
    return Refused(Quoted(field.name) + " holds at most " + std::to_string(field.size) +
                   " characters");
  }
  std::string name(text);
  for (char& c : name) {
    // Each byte is raised to upper case before the check, so "ab-1" is accepted as "AB-1".
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!std::isupper(static_cast<unsigned char>(c)) &&
        !std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != ' ') {
      return Refused(Quoted(field.name) + " takes only the characters 0..9, A..Z, +, - and space");
    }
  }
  return {FieldValue(std::move(name)), {}};
}

std::string OfferedEntries(std::span<const std::string_view> entries, const FieldRange& range) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only entries whose index lies in the range are named. A range 0..3 over a list of five
    // leaves out the fifth.
    if (!range.Contains(static_cast<double>(i))) continue;
    text += (text.empty() ? "" : ", ") + std::string(entries[i]);
  }
  return text;
}

}  // namespace

FieldInput ParseFieldInput(const FieldDescriptor& field, std::string_view text) {
  if (field.value_type == ValueType::Text) return ModelNameInput(field, text);
  // InputRange is empty only for Text fields, which returned above, so dereferencing it here is
  // safe. List names are tried before numbers, so a name that reads like a number still selects
  // its entry by index.
  const FieldRange range = *InputRange(field);
  const std::span<const std::string_view> entries = ValueListEntries(field.value_list);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!EqualsIgnoringCase(text, entries[i])) continue;
    if (!range.Contains(static_cast<double>(i))) {
      return Refused(Quoted(text) + " is not offered for " + std::string(field.name) + " (" +
                     OfferedEntries(entries, range) + ")");
    }
    return {FieldValue(static_cast<std::int64_t>(i)), {}};
  }
  const std::optional<double> number = ParseDecimal(text);
  if (!number) {
    return Refused(Quoted(text) + " is neither a number nor a value of " + Quoted(field.name) +
                   (entries.empty() ? std::string() : " (" + OfferedEntries(entries, range) + ")"));
  }
  if (!range.Contains(*number)) {
    return Refused(std::string(text) + " is outside " + RangeText(range) + " for " +
                   std::string(field.name));
  }
  // The codec would round a value between the steps; it is refused rather than changed.
  ModelRecord scratch{};
  // Encodes into a zeroed scratch record and decodes again. Any value the codec would store
  // differently comes back as a different number and is refused; an accepted value is returned
  // exactly as given.
  SetFieldValue(scratch, field.offset, field.size, field.value_type, *number);
  const bool exact =
      GetFieldValue(scratch, field.offset, field.size, field.value_type).ToNumber() == *number;
  if (!range.OnStep(*number) || !exact) {
    return Refused(std::string(text) + " is between the steps of " + std::string(field.name) +
                   " (" + RangeText(range) + " in steps of " + ValueText(range.step) + ")");
  }
  return {FieldValue(*number), {}};
}

}  // namespace trimwell
