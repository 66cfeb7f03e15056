// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_DATA_DICTIONARY_H_
#define TRIMWELL_CORE_DATA_DICTIONARY_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/field_value.h"
#include "core/model_record.h"
#include "core/value_codec.h"
#include "core/value_lists.h"

namespace trimwell {

// Flag bits of a descriptor; only the low byte is examined.
inline constexpr std::int32_t kFlagOtherModelType = 1;  // bytes owned by the other model type
inline constexpr std::int32_t kFlagUnknown = 2;         // meaning of the bytes unknown

// One row of the data dictionary. A size of 0 marks a section header, whose control name is the
// tab page that shows the section. Nothing here refers to a widget: the window binds controls in
// an array of its own, indexed like the dictionary. Plain constant data: the texts are views of
// string literals, so the table needs no start-up work and no clean-up at exit.
struct FieldDescriptor {
  std::uint16_t offset;
  std::uint16_t size;
  std::uint32_t id;
  std::string_view name;
  ValueType value_type;
  ModelType model_type;
  std::int32_t flags;
  float default_value;  // in decoded units
  ValueList value_list;
  std::string_view control_name;

  [[nodiscard]] bool IsHeader() const { return size == 0; }
  [[nodiscard]] bool AppliesTo(ModelType record_type) const {
    return model_type == record_type || model_type == ModelType::Both;
  }
  [[nodiscard]] bool HasFlag(std::int32_t flag) const { return (flags & 0xFF & flag) != 0; }
};

inline constexpr std::size_t kDescriptorCount = 1359;

// All descriptors in table order, a constant table.
[[nodiscard]] std::span<const FieldDescriptor> DataDictionary();

// The first descriptor in table order at this offset with a size above 0, whatever its model
// type; nullptr when there is none.
[[nodiscard]] const FieldDescriptor* SizedDescriptorAt(std::uint16_t offset);

// By-offset access through SizedDescriptorAt: GetValueAt yields the integer 0 and SetValueAt does
// nothing when no sized descriptor starts at the offset.
[[nodiscard]] FieldValue GetValueAt(const ModelRecord& record, std::uint16_t offset);
void SetValueAt(ModelRecord& record, std::uint16_t offset, const FieldValue& value);

// How lists and listings name an offset: "0x" and four hex digits, a space, and the decimal
// offset with at least four digits (offset 10 gives "0x000A 0010").
[[nodiscard]] std::string OffsetText(std::uint16_t offset);

// Heli when the model type byte decodes to 0, Aero for any other value.
[[nodiscard]] ModelType ModelTypeOf(const ModelRecord& record);

// The value list entry that value selects (rounded half to even, low 8 bits as index), or empty
// text when the descriptor has no list or the index lies beyond it.
[[nodiscard]] std::string ValueListText(const FieldDescriptor& descriptor, const FieldValue& value);

// The list entry when there is one, otherwise the value's text. Texts are shown as the
// transmitter shows a name: up to the first zero byte, bytes above 0x7F as Latin-1, control
// bytes as "?", so a damaged name can never break a line of output.
[[nodiscard]] std::string DisplayText(const FieldDescriptor& descriptor, const FieldValue& value,
                                      char decimal_separator = '.');

}  // namespace trimwell

#endif  // TRIMWELL_CORE_DATA_DICTIONARY_H_
