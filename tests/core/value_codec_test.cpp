// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/value_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_dictionary.h"

namespace trimwell {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint16_t kAt = 100;  // any offset with room for four bytes

// No bounds check: the offset plus the count must stay inside the record.
Bytes BytesAt(const ModelRecord& record, std::uint16_t offset, std::size_t count) {
  return Bytes(record.begin() + offset, record.begin() + offset + count);
}

void PutBytes(ModelRecord& record, std::uint16_t offset, const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), record.begin() + offset);
}

struct EncodeCase {
  const char* label;
  ValueType type;
  std::uint16_t size;
  FieldValue value;
  Bytes stored;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, StoresTheRawBytes) {
  const EncodeCase& c = GetParam();
  ModelRecord record;
  // Every byte starts as 0xAA, so any byte the encoder leaves untouched is still 0xAA.
  record.fill(0xAA);
  SetFieldValue(record, kAt, c.size, c.type, c.value);
  EXPECT_EQ(BytesAt(record, kAt, c.stored.size()), c.stored);
  // Only the byte right after the field is checked for an overrun.
  EXPECT_EQ(record[kAt + c.stored.size()], 0xAA) << "wrote past the field";
}

// The expected bytes fix each encoding. HalfWord stores twice the value: 100 becomes 200 (0xC8
// 0x00, little endian). CurveByte stores 2v-100 as a signed byte: 0 becomes 0x9C and 50 becomes 0.
// StickByte stores 2v+1: -0.5 becomes 0. HalfByte stores 2v: -5 becomes 0xF6. PowerByte stores
// v+2: 5 becomes 7. Halves round to even: 12.25 doubles to 24.5 and stores 24, while 12.75 doubles
// to 25.5 and stores 26. Out-of-range numbers wrap to their low bits instead of clamping. Text is
// parsed as a number; "-12.5" doubles to -25, stored as 0xE7 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Codec, EncodeTest,
    ::testing::Values(
        EncodeCase{"HalfWordDefault", ValueType::HalfWord, 2, 100, {0xC8, 0x00}},
        EncodeCase{"CurveByteZero", ValueType::CurveByte, 1, 0, {0x9C}},
        EncodeCase{"CurveByteFifty", ValueType::CurveByte, 1, 50, {0x00}},
        EncodeCase{"CurveByteHundred", ValueType::CurveByte, 1, 100, {0x64}},
        EncodeCase{"StickByteMinusHalf", ValueType::StickByte, 1, -0.5, {0x00}},
        EncodeCase{"HalfByteMinusFive", ValueType::HalfByte, 1, -5, {0xF6}},
        EncodeCase{"PowerByteFive", ValueType::PowerByte, 1, 5, {0x07}},
        EncodeCase{"SignedByteMinusHundred", ValueType::SignedByte, 1, -100, {0x9C}},
        EncodeCase{"TenthWord", ValueType::TenthWord, 2, 0.3, {0x03, 0x00}},
        EncodeCase{"DWordLittleEndian", ValueType::DWord, 4, 0x04030201, {1, 2, 3, 4}},
        EncodeCase{"DWordTop", ValueType::DWord, 4, 4294967295.0, {0xFF, 0xFF, 0xFF, 0xFF}},
        EncodeCase{"SignedWord", ValueType::SignedWord, 2, -2, {0xFE, 0xFF}},
        EncodeCase{"HalvesToEvenDown", ValueType::HalfWord, 2, 12.25, {24, 0}},
        EncodeCase{"HalvesToEvenUp", ValueType::HalfWord, 2, 12.75, {26, 0}},
        EncodeCase{"NegativeHalfToEven", ValueType::Byte, 1, -2.5, {0xFE}},
        EncodeCase{"WrapsWithoutClamping", ValueType::SignedByte, 1, 200, {0xC8}},
        EncodeCase{"NegativeByteWraps", ValueType::Byte, 1, -1, {0xFF}},
        EncodeCase{
            "HugeNumberKeepsLowBits", ValueType::Word, 2, 281474976710656.0 + 0x1234, {0x34, 0x12}},
        EncodeCase{"TextIsReadAsANumber", ValueType::HalfWord, 2, "-12.5", {0xE7, 0xFF}},
        EncodeCase{"TextPadsWithZeros", ValueType::Text, 5, "NEW", {0x4E, 0x45, 0x57, 0, 0}},
        EncodeCase{
            "TextIsCutToTheField", ValueType::Text, 5, "ABCDEFG", {0x41, 0x42, 0x43, 0x44, 0x45}},
        EncodeCase{"NumberIntoText", ValueType::Text, 4, 0.0, {'0', 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

struct DecodeCase {
  const char* label;
  ValueType type;
  std::uint16_t size;
  Bytes raw;
  FieldValue value;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheValueOfItsKind) {
  const DecodeCase& c = GetParam();
  ModelRecord record{};
  PutBytes(record, kAt, c.raw);
  EXPECT_EQ(GetFieldValue(record, kAt, c.size, c.type), c.value);
}

// Decoding is the inverse of the encoding: HalfWord 0xFFFF is -1 halved, giving -0.5, and
// PowerByte 0 gives -2. Text keeps every byte, zeros included.
INSTANTIATE_TEST_SUITE_P(
    Codec, DecodeTest,
    ::testing::Values(DecodeCase{"Byte", ValueType::Byte, 1, {0xFF}, 255},
                      DecodeCase{"HalfWord", ValueType::HalfWord, 2, {25, 0}, 12.5},
                      DecodeCase{"HalfWordNegative", ValueType::HalfWord, 2, {0xFF, 0xFF}, -0.5},
                      DecodeCase{"SignedByte", ValueType::SignedByte, 1, {0xC8}, -56},
                      DecodeCase{"Word", ValueType::Word, 2, {0x01, 0x80}, 0x8001},
                      DecodeCase{"HalfByte", ValueType::HalfByte, 1, {0xF6}, -5.0},
                      DecodeCase{"StickByte", ValueType::StickByte, 1, {0x00}, -0.5},
                      DecodeCase{"SignedWord", ValueType::SignedWord, 2, {0x00, 0x80}, -32768},
                      DecodeCase{"CurveByte", ValueType::CurveByte, 1, {0x9C}, 0.0},
                      DecodeCase{"PowerByteBelowList", ValueType::PowerByte, 1, {0x00}, -2},
                      DecodeCase{"TenthWord", ValueType::TenthWord, 2, {3, 0}, 0.3},
                      DecodeCase{"DWord", ValueType::DWord, 4, {1, 2, 0, 0}, 0x0201},
                      DecodeCase{"TextKeepsZeros",
                                 ValueType::Text,
                                 5,
                                 {0x41, 0, 0x42, 0, 0},
                                 std::string("A\0B\0\0", 5)}),
    [](const auto& info) { return std::string(info.param.label); });

// Every raw pattern of every numeric type decodes to a value that encodes back to the same bytes.
TEST(CodecTest, EveryRawPatternRoundTrips) {
  for (int code = 0; code < kValueTypeCount; ++code) {
    const auto type = static_cast<ValueType>(code);
    if (type == ValueType::Text) continue;
    const int width = ValueTypeWidth(type);
    // Two-byte and one-byte types are tried exhaustively; a double word has 2^32 patterns, so 2^20
    // of them are sampled.
    const std::uint64_t patterns = width == 4 ? 1u << 20 : 1u << (8 * width);
    for (std::uint64_t i = 0; i < patterns; ++i) {
      // For double words, walk low and high halves and a spread of everything between.
      const std::uint32_t raw = width == 4 ? static_cast<std::uint32_t>(i * 4099u + (i << 22)) : i;
      ModelRecord record{};
      for (int b = 0; b < width; ++b) record[kAt + b] = static_cast<std::uint8_t>(raw >> (8 * b));
      const ModelRecord before = record;
      const FieldValue value = GetFieldValue(record, kAt, width, type);
      // Clearing the record first means the encoder has to recreate every byte of the field from
      // the decoded value alone.
      record.fill(0);
      SetFieldValue(record, kAt, width, type, value);
      ASSERT_EQ(record, before) << "type " << code << " raw " << raw;
      // The text form must read back as the same value too, or a list export would lie.
      SetFieldValue(record, kAt, width, type, ValueText(value));
      ASSERT_EQ(record, before) << "type " << code << " raw " << raw << " via text";
    }
  }
}

TEST(CodecTest, TextRoundTripsEveryByte) {
  ModelRecord record{};
  // Steps of 5 give 52 patterns from 0 to 255, each with embedded zeros and a byte with the high
  // bit set.
  for (int b = 0; b < 256; b += 5) {
    const Bytes raw = {static_cast<std::uint8_t>(b), 0, static_cast<std::uint8_t>(255 - b), 0x80,
                       0};
    PutBytes(record, kAt, raw);
    const FieldValue value = GetFieldValue(record, kAt, 5, ValueType::Text);
    // Filling with 0x11 shows that the zero bytes are written back from the value and are not just
    // left over.
    record.fill(0x11);
    SetFieldValue(record, kAt, 5, ValueType::Text, value);
    EXPECT_EQ(BytesAt(record, kAt, 5), raw);
  }
}

TEST(CodecTest, NonNumericTextIsRefusedAndLeavesTheField) {
  ModelRecord record{};
  record[kAt] = 0x42;
  // Signs in pairs, spaces at either end, a comma, hexadecimal, an exponent and nan or inf are all
  // refused. Each refusal must throw before the byte is touched, so it stays 0x42.
  for (const char* text : {"abc", "", "12x", "1,5", "nan", "inf", "+-5", "-+5", "++5", "--5", "+",
                           "-", ".", " 5", "5 ", "0x10", "1e2", "-inf", "1.2.3"}) {
    EXPECT_THROW(SetFieldValue(record, kAt, 1, ValueType::Byte, text), ValueConversionError)
        << text;
    EXPECT_EQ(record[kAt], 0x42) << text;
  }
}

TEST(CodecTest, DecimalTextsAreReadAsNumbers) {
  const std::pair<const char*, double> cases[] = {
      {"12", 12}, {"+3", 3}, {"-0.5", -0.5}, {".5", 0.5}, {"5.", 5}, {"007", 7}, {"-0", 0}};
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(ParseDecimal(text), number) << text;
    EXPECT_EQ(FieldValue(text).ToNumber(), number) << text;
  }
}

TEST(CodecTest, FieldsOutsideTheRecordAreRefused) {
  ModelRecord record{};
  // Each span runs past the record's last byte, so the call throws before reading or writing
  // anything.
  EXPECT_THROW((void)GetFieldValue(record, 790, 4, ValueType::DWord), std::out_of_range);
  EXPECT_THROW(SetFieldValue(record, 791, 2, ValueType::Word, 1), std::out_of_range);
  EXPECT_THROW((void)FormatRawBytes(record, 788, 5, ValueType::Text), std::out_of_range);
}

TEST(CodecTest, FormatsRawBytes) {
  ModelRecord record{};
  PutBytes(record, 0, {0x44, 0x56, 0x30, 0x37, 0x4E, 0x45, 0x57, 0, 0, 0, 0x0A});
  PutBytes(record, 20, {0xC8, 0x00, 0x01, 0x02, 0x00, 0x00});
  // Text fields are listed byte by byte; numeric fields are shown as a single little-endian
  // number, so C8 00 gives 0x00C8.
  EXPECT_EQ(FormatRawBytes(record, 0, 4, ValueType::Text), "0x44 0x56 0x30 0x37");
  EXPECT_EQ(FormatRawBytes(record, 4, 5, ValueType::Text), "0x4E 0x45 0x57 0x00 0x00");
  EXPECT_EQ(FormatRawBytes(record, 10, 1, ValueType::Byte), "0x0A");
  EXPECT_EQ(FormatRawBytes(record, 20, 2, ValueType::HalfWord), "0x00C8");
  EXPECT_EQ(FormatRawBytes(record, 22, 4, ValueType::DWord), "0x00000201");
  // A size of 3 does not match the four-byte width of DWord, so nothing is formatted.
  EXPECT_EQ(FormatRawBytes(record, 22, 3, ValueType::DWord), "");
}

TEST(CodecTest, ValueTextOfEachKind) {
  struct Case {
    FieldValue value;
    char separator;
    const char* text;
  };
  // Whole numbers print without a decimal point, at most 15 significant digits are kept (1/3 gives
  // fifteen threes), and the separator replaces the point only in numbers, never in text.
  for (const Case& c : {Case{-42, '.', "-42"}, Case{4294967295LL, '.', "4294967295"},
                        Case{100.0, '.', "100"}, Case{12.5, '.', "12.5"}, Case{-0.5, '.', "-0.5"},
                        Case{12.5, ',', "12,5"}, Case{0.3, '.', "0.3"}, Case{6553.5, '.', "6553.5"},
                        Case{1.0 / 3, '.', "0.333333333333333"}, Case{"NEW", ',', "NEW"}}) {
    EXPECT_EQ(ValueText(c.value, c.separator), c.text);
  }
}

TEST(CodecTest, DecodedRangesFollowTheRawStorage) {
  const ValueRange stick = DecodedRange(ValueType::StickByte);
  // StickByte runs from raw -128 at (-128-1)/2 = -64.5 to raw 127 at 63, in steps of one half.
  EXPECT_EQ(stick.minimum, -64.5);
  EXPECT_EQ(stick.maximum, 63.0);
  EXPECT_EQ(stick.step, 0.5);
  const ValueRange curve = DecodedRange(ValueType::CurveByte);
  // CurveByte runs from raw -128 at (-128+100)/2 = -14 to raw 127 at 113.5.
  EXPECT_EQ(curve.minimum, -14.0);
  EXPECT_EQ(curve.maximum, 113.5);
  EXPECT_EQ(DecodedRange(ValueType::PowerByte).minimum, -2);
  EXPECT_EQ(DecodedRange(ValueType::PowerByte).maximum, 253);
  EXPECT_EQ(DecodedRange(ValueType::TenthWord).maximum, 6553.5);
  EXPECT_EQ(DecodedRange(ValueType::DWord).maximum, 4294967295.0);
}

// An unknown name throws, so a renamed dictionary entry fails the test instead of being checked
// against the wrong field.
const FieldDescriptor& Named(std::string_view name) {
  for (const FieldDescriptor& d : DataDictionary()) {
    if (d.name == name) return d;
  }
  throw std::runtime_error("no descriptor " + std::string(name));
}

TEST(CodecTest, ListTextsAndDisplayTexts) {
  const FieldDescriptor& power = Named("Amplifier Power");
  const FieldDescriptor& swash = Named("Swash Type");
  const FieldDescriptor& travel = Named("Travel Adjust Elevator Up");
  const FieldDescriptor& name = Named("Name");
  struct Case {
    const FieldDescriptor& descriptor;
    FieldValue value;
    const char* list_text;
    const char* display_text;
  };
  for (const Case& c : {
           // A value with no list entry gives an empty list text, and its display text falls back
           // to the number. 2.5 rounds to even, giving 2, which has the same entry as +5 dB. In a
           // name, trailing zeros are dropped, a newline is shown as '?' and byte 0xB0 is shown as
           // the degree sign.
           Case{power, 3, "+10 dB", "+10 dB"},
           Case{power, -2, "", "-2"},  // raw power byte 0
           Case{power, 6, "", "6"},
           Case{power, 2.5, "+5 dB", "+5 dB"},  // halves to even
           Case{swash, 1, "2 Servos 180\u00B0", "2 Servos 180\u00B0"},
           Case{travel, 12.5, "", "12.5"},
           Case{name, std::string("NEW\0\0", 5), "", "NEW"},
           Case{name, std::string("A\nB\xB0\0", 5), "", "A?B\u00B0"},
       }) {
    EXPECT_EQ(ValueListText(c.descriptor, c.value), c.list_text);
    EXPECT_EQ(DisplayText(c.descriptor, c.value), c.display_text);
  }
}

TEST(CodecTest, ModelTypeOfAnyNonZeroByteIsAero) {
  ModelRecord record{};
  // Only a zero model-type byte means Heli; the loop shows that any non-zero byte means Aero.
  EXPECT_EQ(ModelTypeOf(record), ModelType::Heli);
  for (const std::uint8_t type : {1, 2, 0x80, 0xFF}) {
    record[kModelTypeOffset] = type;
    EXPECT_EQ(ModelTypeOf(record), ModelType::Aero) << int(type);
  }
}

TEST(CodecTest, ByOffsetAccessWithoutADescriptor) {
  ModelRecord record{};
  record.fill(0x12);
  // Offset 789 has no descriptor: it reads as 0 whatever its byte holds, and a write there changes
  // nothing.
  EXPECT_EQ(GetValueAt(record, 789), FieldValue(0));
  SetValueAt(record, 789, 7);
  EXPECT_EQ(record[789], 0x12);
  SetValueAt(record, kNameOffset, "AB");
  // The name field is five bytes wide: "AB" is written with three zero bytes after it.
  EXPECT_EQ(GetValueAt(record, kNameOffset), FieldValue(std::string("AB\0\0\0", 5)));
}

}  // namespace
}  // namespace trimwell
