// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_FIELD_VALUE_H_
#define TRIMWELL_CORE_FIELD_VALUE_H_

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace trimwell {

// Raised when a text that is not a decimal number is given for a numeric field.
class ValueConversionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// What the codec exchanges with its callers: an integer, a real number or a text. A decoded text
// holds exactly one char per record byte, zero bytes included, so it encodes back unchanged.
class FieldValue {
 public:
  FieldValue() : storage_(std::int64_t{0}) {}
  template <std::integral T>
  FieldValue(T value) : storage_(static_cast<std::int64_t>(value)) {}   // NOLINT(runtime/explicit)
  FieldValue(double value) : storage_(value) {}                         // NOLINT(runtime/explicit)
  FieldValue(std::string value) : storage_(std::move(value)) {}         // NOLINT(runtime/explicit)
  FieldValue(std::string_view value) : storage_(std::string(value)) {}  // NOLINT(runtime/explicit)
  FieldValue(const char* value) : storage_(std::string(value)) {}       // NOLINT(runtime/explicit)

  [[nodiscard]] bool IsInteger() const { return std::holds_alternative<std::int64_t>(storage_); }
  [[nodiscard]] bool IsReal() const { return std::holds_alternative<double>(storage_); }
  [[nodiscard]] bool IsText() const { return std::holds_alternative<std::string>(storage_); }

  // Precondition: the value holds that kind.
  [[nodiscard]] std::int64_t AsInteger() const { return std::get<std::int64_t>(storage_); }
  [[nodiscard]] double AsReal() const { return std::get<double>(storage_); }
  [[nodiscard]] const std::string& AsText() const { return std::get<std::string>(storage_); }

  // The number the value stands for: numbers as they are, a text read as a decimal number with
  // "." as separator. Throws ValueConversionError for a text that is not one.
  [[nodiscard]] double ToNumber() const;

  friend bool operator==(const FieldValue&, const FieldValue&) = default;

 private:
  std::variant<std::int64_t, double, std::string> storage_;
};

// Reads a whole text as a finite decimal number ("12", "-0.5", "+3", ".5"), "." as separator;
// nothing else is a number: no spaces, one sign at most, no exponent.
[[nodiscard]] std::optional<double> ParseDecimal(std::string_view text);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_FIELD_VALUE_H_
