// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "textform/text_layout.h"

#include <algorithm>
#include <array>

namespace trimwell {
namespace {

// Fields the text header holds, or that it leaves out because they follow from the rest.
bool HasPlaceOfItsOwn(const FieldDescriptor& field) {
  // These four fields never join a section. The name and model type are top-level keys of the
  // text, and the checksum is computed on import.
  return field.offset == kMagicOffset || field.offset == kNameOffset ||
         field.offset == kModelTypeOffset || field.offset == kChecksumOffset;
}

// Walks the descriptors in content order. A header opens a new section, and each later plain field
// joins the last section opened. Fields that come before the first header are dropped. A
// descriptor with any of its low eight flag bits set goes to raw, unless it is a header, in which
// case it is dropped.
TextLayout BuildLayout(ModelType type) {
  TextLayout layout;
  for (const FieldDescriptor* field : ContentOrder(type)) {
    if ((field->flags & 0xFF) != 0) {
      if (!field->IsHeader()) layout.raw.push_back(field);
      continue;
    }
    if (field->IsHeader()) {
      layout.sections.push_back({field, {}});
    } else if (!HasPlaceOfItsOwn(*field) && !layout.sections.empty()) {
      layout.sections.back().fields.push_back(field);
    }
  }
  // Sorted by offset so the writer's "raw bytes" lines come out in record order.
  std::stable_sort(
      layout.raw.begin(), layout.raw.end(),
      [](const FieldDescriptor* a, const FieldDescriptor* b) { return a->offset < b->offset; });
  return layout;
}

}  // namespace

// The stable sort keeps the dictionary's table order among descriptors with equal ids.
std::vector<const FieldDescriptor*> ContentOrder(ModelType type) {
  std::vector<const FieldDescriptor*> order;
  for (const FieldDescriptor& field : DataDictionary()) {
    if (field.AppliesTo(type)) order.push_back(&field);
  }
  std::stable_sort(
      order.begin(), order.end(),
      [](const FieldDescriptor* a, const FieldDescriptor* b) { return a->id < b->id; });
  return order;
}

// Both layouts are built once, on the first call, and live as long as the program, so the returned
// references stay valid.
const TextLayout& TextLayoutFor(ModelType type) {
  static const std::array<TextLayout, 2> layouts = {BuildLayout(ModelType::Heli),
                                                    BuildLayout(ModelType::Aero)};
  return layouts[type == ModelType::Heli ? 0 : 1];
}

const FieldDescriptor& FieldAtByte(ModelType type, std::size_t offset) {
  // For each model type and byte, the table holds the last non-header descriptor in dictionary
  // order that covers that byte. Uncovered bytes stay null. at() throws std::out_of_range for an
  // offset of kRecordSize or more.
  static const auto owners = [] {
    std::array<std::array<const FieldDescriptor*, kRecordSize>, 2> table{};
    for (const FieldDescriptor& field : DataDictionary()) {
      if (field.IsHeader()) continue;
      for (int t = 0; t < 2; ++t) {
        if (!field.AppliesTo(static_cast<ModelType>(t))) continue;
        for (std::size_t i = field.offset; i < field.offset + field.size; ++i) table[t][i] = &field;
      }
    }
    return table;
  }();
  return *owners.at(type == ModelType::Heli ? 0 : 1).at(offset);
}

}  // namespace trimwell
