#ifndef TRIMWELL_CLI_MODEL_IO_H_
#define TRIMWELL_CLI_MODEL_IO_H_

#include <filesystem>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "core/model_record.h"

namespace trimwell::cli {

// Loads a model file for a command. When it fails, says why on the error stream ("FILE: File
// size error", or the system's message) and returns nothing.
[[nodiscard]] std::optional<ModelRecord> LoadOrReport(const std::filesystem::path& file,
                                                      Output& output);
// The same for a file named on the command line, as UTF-8 text.
[[nodiscard]] std::optional<ModelRecord> LoadOrReport(const std::string& file, Output& output);

// Saves a record, replacing the file atomically; when that fails, prints the system's message
// and returns false.
[[nodiscard]] bool SaveOrReport(const ModelRecord& record, const std::filesystem::path& file,
                                Output& output);
[[nodiscard]] bool SaveOrReport(const ModelRecord& record, const std::string& file, Output& output);

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_MODEL_IO_H_
