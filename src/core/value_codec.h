// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_VALUE_CODEC_H_
#define TRIMWELL_CORE_VALUE_CODEC_H_

#include <cstdint>
#include <string>

#include "core/field_value.h"
#include "core/model_record.h"

namespace trimwell {

// How the bytes of a field become a value and back. The codes are those stored in the data
// dictionary.
enum class ValueType : std::int32_t {
  Byte = 0,
  HalfWord = 1,
  SignedByte = 2,
  Word = 3,
  HalfByte = 4,
  StickByte = 5,
  SignedWord = 6,
  CurveByte = 7,
  Text = 8,
  PowerByte = 9,
  TenthWord = 10,
  DWord = 11,
};

inline constexpr int kValueTypeCount = 12;

// Bytes a numeric value type occupies (Text: 0, its width is the field's size).
[[nodiscard]] int ValueTypeWidth(ValueType type);

// The decoded range of a numeric value type and the step between neighbouring values.
struct ValueRange {
  double minimum;
  double maximum;
  double step;
};
[[nodiscard]] ValueRange DecodedRange(ValueType type);

// Decodes bytes offset..offset+size-1. Throws std::out_of_range when they lie outside the record.
[[nodiscard]] FieldValue GetFieldValue(const ModelRecord& record, std::uint16_t offset,
                                       std::uint16_t size, ValueType type);

// Encodes value into bytes offset..offset+size-1. Out-of-range numbers wrap, they are never
// clamped. Throws ValueConversionError (field unchanged) for a non-numeric text or a number that
// is not finite, std::out_of_range for bytes outside the record.
void SetFieldValue(ModelRecord& record, std::uint16_t offset, std::uint16_t size, ValueType type,
                   const FieldValue& value);

// The raw bytes as hexadecimal text: Text fields byte by byte, numbers as one little-endian
// quantity of 1, 2 or 4 bytes; other sizes give empty text.
[[nodiscard]] std::string FormatRawBytes(const ModelRecord& record, std::uint16_t offset,
                                         std::uint16_t size, ValueType type);

// The text form of a value. Reals use decimal_separator, so the window can pass the user's
// locale while files and the CLI keep ".".
[[nodiscard]] std::string ValueText(const FieldValue& value, char decimal_separator = '.');

// Rounds to the nearest integer, halves to the even neighbour.
[[nodiscard]] double RoundHalfEven(double x);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_VALUE_CODEC_H_
