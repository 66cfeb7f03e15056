// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TEXTFORM_TEXT_LAYOUT_H_
#define TRIMWELL_TEXTFORM_TEXT_LAYOUT_H_

#include <span>
#include <vector>

#include "core/data_dictionary.h"

namespace trimwell {

// One section of a model text: a header row of the detailed list and the fields the list shows
// under it, in the list's order by content.
struct TextSection {
  const FieldDescriptor* header;
  std::vector<const FieldDescriptor*> fields;
};

// Where each byte of a record of one model type goes in its text. The magic, the model type,
// the name and the checksum have places of their own (the header, or nowhere for the constant
// magic and the computed checksum); every other byte belongs to one named field or to one
// descriptor kept as raw bytes.
struct TextLayout {
  std::vector<TextSection> sections;
  std::vector<const FieldDescriptor*> raw;  // other model type's and unknown bytes, by offset
};

[[nodiscard]] const TextLayout& TextLayoutFor(ModelType type);

// Descriptors of one model type in the detailed list's order by content: by id, and in table
// order where ids are equal.
[[nodiscard]] std::vector<const FieldDescriptor*> ContentOrder(ModelType type);

// The sized descriptor of the model type that covers the byte.
[[nodiscard]] const FieldDescriptor& FieldAtByte(ModelType type, std::size_t offset);

}  // namespace trimwell

#endif  // TRIMWELL_TEXTFORM_TEXT_LAYOUT_H_
