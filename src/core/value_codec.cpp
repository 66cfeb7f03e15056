// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/value_codec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace trimwell {
namespace {

// How each value type stores its raw integer and turns it into a value: value = (raw + addend)
// / divisor on the way in, raw = value * divisor - addend rounded on the way out.
struct TypeTraits {
  int width;  // bytes of the raw integer; 0 for Text
  bool is_signed;
  bool decodes_to_real;
  double divisor;
  double addend;  // added to the raw value before dividing
};

constexpr std::array<TypeTraits, kValueTypeCount> kTraits = {{
    {1, false, false, 1, 0},   // Byte
    {2, true, true, 2, 0},     // HalfWord
    {1, true, false, 1, 0},    // SignedByte
    {2, false, false, 1, 0},   // Word
    {1, true, true, 2, 0},     // HalfByte
    {1, true, true, 2, -1},    // StickByte: (raw - 1) / 2
    {2, true, false, 1, 0},    // SignedWord
    {1, true, true, 2, 100},   // CurveByte: (raw + 100) / 2
    {0, false, false, 1, 0},   // Text
    {1, false, false, 1, -2},  // PowerByte: raw - 2
    {2, false, true, 10, 0},   // TenthWord
    {4, false, false, 1, 0},   // DWord
}};

const TypeTraits& TraitsOf(ValueType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= kTraits.size()) throw std::out_of_range("unknown value type");
  return kTraits[index];
}

void CheckBounds(std::uint16_t offset, std::size_t width) {
  if (static_cast<std::size_t>(offset) + width > kRecordSize) {
    throw std::out_of_range("field at offset " + std::to_string(offset) + " with " +
                            std::to_string(width) + " bytes lies outside the record");
  }
}

std::uint32_t ReadUnsigned(const ModelRecord& record, std::uint16_t offset, int width) {
  std::uint32_t raw = 0;
  for (int i = width - 1; i >= 0; --i) raw = (raw << 8) | record[offset + i];
  return raw;
}

std::int64_t SignExtend(std::uint32_t raw, int width) {
  const int bits = width * 8;
  const std::int64_t sign_bit = std::int64_t{1} << (bits - 1);
  const auto value = static_cast<std::int64_t>(raw);
  return (value & sign_bit) ? value - (sign_bit << 1) : value;
}

// The low 32 bits of the two's complement of an integral double of any size; fmod is exact for
// integral doubles, so even 1e20 wraps as an integer would.
std::uint32_t LowBits(double integral) {
  constexpr double kTwoTo32 = 4294967296.0;
  double wrapped = std::fmod(integral, kTwoTo32);
  if (wrapped < 0) wrapped += kTwoTo32;
  return static_cast<std::uint32_t>(wrapped);
}

std::string HexDigits(std::uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

}  // namespace

int ValueTypeWidth(ValueType type) { return TraitsOf(type).width; }

ValueRange DecodedRange(ValueType type) {
  const TypeTraits& traits = TraitsOf(type);
  if (traits.width == 0) return {0, 0, 0};
  const int bits = traits.width * 8;
  const double raw_min = traits.is_signed ? -std::ldexp(1.0, bits - 1) : 0.0;
  const double raw_max =
      traits.is_signed ? std::ldexp(1.0, bits - 1) - 1 : std::ldexp(1.0, bits) - 1;
  return {(raw_min + traits.addend) / traits.divisor, (raw_max + traits.addend) / traits.divisor,
          1.0 / traits.divisor};
}

double RoundHalfEven(double x) {
  const double rounded = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return rounded;
}

FieldValue GetFieldValue(const ModelRecord& record, std::uint16_t offset, std::uint16_t size,
                         ValueType type) {
  const TypeTraits& traits = TraitsOf(type);
  if (type == ValueType::Text) {
    CheckBounds(offset, size);
    return std::string(reinterpret_cast<const char*>(record.data()) + offset, size);
  }
  CheckBounds(offset, traits.width);
  const std::uint32_t raw = ReadUnsigned(record, offset, traits.width);
  const std::int64_t raw_value = traits.is_signed ? SignExtend(raw, traits.width) : raw;
  if (traits.decodes_to_real) {
    return (static_cast<double>(raw_value) + traits.addend) / traits.divisor;
  }
  return static_cast<std::int64_t>(raw_value + static_cast<std::int64_t>(traits.addend));
}

void SetFieldValue(ModelRecord& record, std::uint16_t offset, std::uint16_t size, ValueType type,
                   const FieldValue& value) {
  const TypeTraits& traits = TraitsOf(type);
  if (type == ValueType::Text) {
    CheckBounds(offset, size);
    const std::string text = ValueText(value);
    for (std::size_t i = 0; i < size; ++i) {
      record[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    }
    return;
  }
  CheckBounds(offset, traits.width);
  const double number = value.ToNumber();
  if (!std::isfinite(number)) throw ValueConversionError("the value is not a finite number");
  const std::uint32_t raw = LowBits(RoundHalfEven(number * traits.divisor - traits.addend));
  for (int i = 0; i < traits.width; ++i) {
    record[offset + i] = static_cast<std::uint8_t>(raw >> (8 * i));
  }
}

std::string FormatRawBytes(const ModelRecord& record, std::uint16_t offset, std::uint16_t size,
                           ValueType type) {
  CheckBounds(offset, size);
  if (type == ValueType::Text) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
      if (i > 0) text += ' ';
      text += HexDigits(record[offset + i], 2);
    }
    return text;
  }
  if (size != 1 && size != 2 && size != 4) return {};
  return HexDigits(ReadUnsigned(record, offset, size), 2 * size);
}

std::string ValueText(const FieldValue& value, char decimal_separator) {
  if (value.IsText()) return value.AsText();
  if (value.IsInteger()) return std::to_string(value.AsInteger());
  // to_chars is locale-independent, unlike printf, which the GUI's locale would change.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value.AsReal(), std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  if (text == "-0") text = "0";
  for (char& c : text) {
    if (c == '.') c = decimal_separator;
  }
  return text;
}

}  // namespace trimwell
