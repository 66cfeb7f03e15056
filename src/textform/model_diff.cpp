// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "textform/model_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/data_dictionary.h"
#include "textform/text_layout.h"

namespace trimwell {
namespace {

std::string ValueOf(const ModelRecord& record, const FieldDescriptor& field) {
  return DisplayText(field, GetFieldValue(record, field.offset, field.size, field.value_type));
}

// Every stored byte of a text field, trailing zeros left out: "AB\0CD", "A\xE9".
std::string EscapedBytes(const ModelRecord& record, const FieldDescriptor& field) {
  std::size_t end = field.offset + field.size;
  while (end > field.offset && record[end - 1] == 0) --end;
  std::string text;
  for (std::size_t i = field.offset; i < end; ++i) {
    const std::uint8_t byte = record[i];
    if (byte == 0) {
      text += "\\0";
    } else if (byte == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return text;
}

// The values as the list shows them, unless the list shows both alike (a name differing only
// after a zero byte, which the list stops at): then the bytes, so the line shows what differs.
FieldDifference Difference(const ModelRecord& first, const FieldDescriptor& first_field,
                           const ModelRecord& second, const FieldDescriptor& second_field) {
  FieldDifference difference{std::string(first_field.name), ValueOf(first, first_field),
                             ValueOf(second, second_field)};
  if (difference.first == difference.second && first_field.value_type == ValueType::Text &&
      second_field.value_type == ValueType::Text) {
    difference.first = EscapedBytes(first, first_field);
    difference.second = EscapedBytes(second, second_field);
  }
  return difference;
}

}  // namespace

std::vector<FieldDifference> DiffRecords(const ModelRecord& first, const ModelRecord& second) {
  const ModelType first_type = ModelTypeOf(first);
  const ModelType second_type = ModelTypeOf(second);
  std::vector<FieldDifference> differences;
  for (const FieldDescriptor* field : ContentOrder(first_type)) {
    if (field->IsHeader() || field->offset == kChecksumOffset) continue;
    if (std::equal(first.begin() + field->offset, first.begin() + field->offset + field->size,
                   second.begin() + field->offset)) {
      continue;
    }
    // The other model type may read these bytes as a field of another kind.
    const FieldDescriptor& other = FieldAtByte(second_type, field->offset);
    const FieldDescriptor& reading =
        other.offset == field->offset && other.size == field->size ? other : *field;
    differences.push_back(Difference(first, *field, second, reading));
  }
  return differences;
}

}  // namespace trimwell
