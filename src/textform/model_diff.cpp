#include "textform/model_diff.h"

#include <algorithm>

#include "core/data_dictionary.h"
#include "textform/text_layout.h"

namespace trimwell {
namespace {

std::string ValueOf(const ModelRecord& record, const FieldDescriptor& field) {
  return DisplayText(field, GetFieldValue(record, field.offset, field.size, field.value_type));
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
    differences.push_back({field->name, ValueOf(first, *field), ValueOf(second, reading)});
  }
  return differences;
}

}  // namespace trimwell
