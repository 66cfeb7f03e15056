// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/model_file.h"

#include <algorithm>

#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/file_reading.h"
#include "core/named_texts.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;

}  // namespace

// The checks run in the order of LoadResult: size first, because the magic and checksum reads need
// a whole image, then the magic, then the checksum. The bytes go into a local copy, so record is
// assigned only when all three checks pass.
LoadResult LoadModelBytes(ModelRecord& record, std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kRecordSize) return LoadResult::SizeError;
  ModelRecord loaded;
  std::copy(bytes.begin(), bytes.end(), loaded.begin());
  // GetValueAt decodes the field at the magic offset, and any value other than the text "DV07" is
  // refused before the checksum is looked at.
  if (GetValueAt(loaded, kMagicOffset) != FieldValue("DV07")) return LoadResult::MagicError;
  if (!ChecksumValid(loaded)) return LoadResult::ChecksumError;
  record = loaded;
  return LoadResult::Loaded;
}

LoadResult LoadModelFile(ModelRecord& record, const fs::path& path) {
  // A FIFO or a device has no size to check, and reading it could wait for ever.
  const FileContent content = ReadRegularFile(path, kRecordSize);
  // The limit is the record size, so a shorter file comes back as Read and then fails the size
  // check in LoadModelBytes, while a longer one comes back as TooLarge.
  switch (content.outcome) {
    case ReadOutcome::Read:
      return LoadModelBytes(record, content.bytes);
    case ReadOutcome::NotFound:
      return LoadResult::NotFound;
    case ReadOutcome::NotRegular:
    case ReadOutcome::TooLarge:
      break;
  }
  // NotRegular and TooLarge leave the switch and are both reported as SizeError.
  return LoadResult::SizeError;
}

// Only the not-found message names the file. All of the messages come from Text, so they follow
// any translation in use.
std::string LoadResultText(LoadResult result, std::string_view file_name) {
  switch (result) {
    case LoadResult::Loaded:
      return {};
    case LoadResult::NotFound:
      return FormatText(Text(TextId::kFileNotFound), {file_name});
    case LoadResult::SizeError:
      return Text(TextId::kFileSizeError);
    case LoadResult::MagicError:
      return Text(TextId::kFileMagicError);
    case LoadResult::ChecksumError:
      return Text(TextId::kFileChecksumError);
  }
  return {};
}

void SaveModelFile(const ModelRecord& record, const fs::path& path) {
  WriteFileAtomically(path, std::span<const std::uint8_t>(record));
}

void InitRecord(ModelRecord& record, ModelType model_type) {
  // Bytes that no applicable descriptor writes keep the filler 0x55.
  record.fill(0x55);
  for (const FieldDescriptor& descriptor : DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(model_type)) continue;
    SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type,
                  static_cast<double>(descriptor.default_value));
  }
  SetValueAt(record, kMagicOffset, "DV07");
  SetValueAt(record, kNameOffset, "NEW");
  // The checksum is computed last, over a record that already holds the magic and the name;
  // writing either of them after it would leave the checksum stale.
  SetValueAt(record, kChecksumOffset, ComputeChecksum(record));
}

bool RecordsEqual(const ModelRecord& a, const ModelRecord& b) {
  return std::equal(a.begin(), a.end(), b.begin());
}

std::string ModelNameOf(const ModelRecord& record) {
  return GetValueAt(record, kNameOffset).AsText();
}

}  // namespace trimwell
