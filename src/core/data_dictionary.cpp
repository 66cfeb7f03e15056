// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/data_dictionary.h"

#include <cmath>
#include <cstdio>

#include "core/dictionary_descriptors.h"

namespace trimwell {
namespace {

// Control bytes and DEL show as '?', and ASCII shows as is. Bytes from 0x80 up are taken as code
// points and written as two-byte UTF-8, so 0xE9 becomes 0xC3 0xA9.
void AppendDisplayChar(std::string& text, unsigned char byte) {
  if (byte < 0x20 || byte == 0x7F) {
    text += '?';
  } else if (byte < 0x80) {
    text += static_cast<char>(byte);
  } else {
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

}  // namespace

std::span<const FieldDescriptor> DataDictionary() { return kDictionaryDescriptors; }

// Offsets past the record, and offsets the table marks negative, have no descriptor.
const FieldDescriptor* SizedDescriptorAt(std::uint16_t offset) {
  if (offset >= kRecordSize) return nullptr;
  const std::int16_t index = kFirstSizedDescriptorAt[offset];
  return index < 0 ? nullptr : &kDictionaryDescriptors[index];
}

// Reads with the descriptor's own offset, size and type, not with the offset asked for. An
// unmapped offset reads as 0.
FieldValue GetValueAt(const ModelRecord& record, std::uint16_t offset) {
  const FieldDescriptor* descriptor = SizedDescriptorAt(offset);
  if (descriptor == nullptr) return 0;
  return GetFieldValue(record, descriptor->offset, descriptor->size, descriptor->value_type);
}

// A write to an unmapped offset is ignored.
void SetValueAt(ModelRecord& record, std::uint16_t offset, const FieldValue& value) {
  const FieldDescriptor* descriptor = SizedDescriptorAt(offset);
  if (descriptor == nullptr) return;
  SetFieldValue(record, descriptor->offset, descriptor->size, descriptor->value_type, value);
}

// Shows the offset in hex and in decimal: 788 gives "0x0314 0788".
std::string OffsetText(std::uint16_t offset) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X %04u", static_cast<unsigned>(offset),
                static_cast<unsigned>(offset));
  return text;
}

// Only an integer 0 means Heli; any other value, including text, means Aero.
ModelType ModelTypeOf(const ModelRecord& record) {
  const FieldValue type = GetValueAt(record, kModelTypeOffset);
  return type.IsInteger() && type.AsInteger() == 0 ? ModelType::Heli : ModelType::Aero;
}

// Returns empty when there is no list, when the text does not parse, or when the index lies past
// the list. For example, 2.5 rounds half-even to 2, and 258 also indexes entry 2.
std::string ValueListText(const FieldDescriptor& descriptor, const FieldValue& value) {
  const std::span<const std::string_view> entries = ValueListEntries(descriptor.value_list);
  if (entries.empty()) return {};
  const std::optional<double> number =
      value.IsText() ? ParseDecimal(value.AsText()) : std::optional(value.ToNumber());
  if (!number) return {};
  // The low 8 bits of the rounded value, as the transmitter would index with a byte: negative
  // values land far beyond every list.
  const double rounded = RoundHalfEven(*number);
  const auto index = static_cast<std::size_t>(
      static_cast<std::uint8_t>(static_cast<std::int64_t>(std::fmod(rounded, 256.0)) & 0xFF));
  return index < entries.size() ? std::string(entries[index]) : std::string();
}

// Text from a value list wins. Other text stops at its first NUL byte.
std::string DisplayText(const FieldDescriptor& descriptor, const FieldValue& value,
                        char decimal_separator) {
  std::string text = ValueListText(descriptor, value);
  if (!text.empty()) return text;
  if (!value.IsText()) return ValueText(value, decimal_separator);
  for (const char c : value.AsText()) {
    if (c == '\0') break;
    AppendDisplayChar(text, static_cast<unsigned char>(c));
  }
  return text;
}

}  // namespace trimwell
