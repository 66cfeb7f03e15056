// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TEXTFORM_MODEL_TEXT_FILE_H_
#define TRIMWELL_TEXTFORM_MODEL_TEXT_FILE_H_

#include <filesystem>

#include "core/model_record.h"
#include "textform/model_text.h"

namespace trimwell {

// Whether a file is taken for a model text: its name ends in ".yaml" or ".yml", any case.
[[nodiscard]] bool IsModelTextFile(const std::filesystem::path& path);

// Reads and imports a model text file. Reads at most one byte more than a model text may hold,
// so a huge file costs no memory. Errors of the file system (missing file, a folder, no
// permission) are thrown as FileError with the system's message.
[[nodiscard]] ModelTextImport ImportModelTextFile(const std::filesystem::path& path);

// Writes the record's text, replacing the file atomically. Throws FileError.
void ExportModelTextFile(const ModelRecord& record, const std::filesystem::path& path);

}  // namespace trimwell

#endif  // TRIMWELL_TEXTFORM_MODEL_TEXT_FILE_H_
