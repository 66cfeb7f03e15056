// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_MODEL_FILE_H_
#define TRIMWELL_CORE_MODEL_FILE_H_

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/model_record.h"

namespace trimwell {

// Result codes of loading a model file, in the order the checks are made.
enum class LoadResult : int {
  Loaded = 0,
  NotFound = 1,
  SizeError = 2,
  MagicError = 3,
  ChecksumError = 4,
};

// Loads a model file. The record is written only when the result is Loaded, so a failed load
// never disturbs what the caller holds. Errors of the file system (no permission, a folder) are
// thrown as FileError with the system's message.
[[nodiscard]] LoadResult LoadModelFile(ModelRecord& record, const std::filesystem::path& path);

// The checks of LoadModelFile after the file has been read, on bytes from anywhere.
[[nodiscard]] LoadResult LoadModelBytes(ModelRecord& record, std::span<const std::uint8_t> bytes);

// The English message for a failed load, as the window's error box shows it; empty for Loaded.
[[nodiscard]] std::string LoadResultText(LoadResult result, std::string_view file_name);

// Writes the record as it is (no checksum is computed here), replacing the file atomically.
// Throws FileError with the system's message.
void SaveModelFile(const ModelRecord& record, const std::filesystem::path& path);

// A new record of model type Heli or Aero: every byte from the defaults of the dictionary, the
// magic, the name "NEW" and a fresh checksum.
void InitRecord(ModelRecord& record, ModelType model_type);

[[nodiscard]] bool RecordsEqual(const ModelRecord& a, const ModelRecord& b);

// The model name as decoded (five chars, zero bytes kept).
[[nodiscard]] std::string ModelNameOf(const ModelRecord& record);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_MODEL_FILE_H_
