#include "core/field_value.h"

#include <charconv>
#include <cmath>

namespace trimwell {

std::optional<double> ParseDecimal(std::string_view text) {
  // from_chars takes no leading "+", which people type for positive offsets and rates.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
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
