#include <cstddef>
#include <cstdint>
#include <span>

#include "core/data_dictionary.h"
#include "core/model_file.h"

// Loads arbitrary bytes as a model file and, when they pass, decodes and shows every field of
// the record's model type, as the list and the CLI would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  trimwell::ModelRecord record{};
  if (size == trimwell::kRecordSize) {
    // Most inputs fail the checksum; decode them anyway so every field sees hostile bytes.
    std::copy(data, data + size, record.begin());
  } else if (trimwell::LoadModelBytes(record, std::span(data, size)) !=
             trimwell::LoadResult::Loaded) {
    return 0;
  }
  (void)trimwell::LoadModelBytes(record, std::span(data, size));
  const trimwell::ModelType type = trimwell::ModelTypeOf(record);
  for (const trimwell::FieldDescriptor& descriptor : trimwell::DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(type)) continue;
    const trimwell::FieldValue value =
        trimwell::GetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type);
    (void)trimwell::DisplayText(descriptor, value);
    (void)trimwell::FormatRawBytes(record, descriptor.offset, descriptor.size,
                                   descriptor.value_type);
  }
  return 0;
}
