#include "cli/model_io.h"

#include "core/atomic_file.h"
#include "core/model_file.h"

namespace trimwell::cli {

std::optional<ModelRecord> LoadOrReport(const std::filesystem::path& file, Output& output) {
  ModelRecord record;
  try {
    const LoadResult result = LoadModelFile(record, file);
    if (result == LoadResult::Loaded) return record;
    output.err << PathText(file) << ": " << LoadResultText(result, PathText(file)) << '\n';
  } catch (const FileError& error) {
    output.err << error.what() << '\n';  // the message names the file
  }
  return std::nullopt;
}

bool SaveOrReport(const ModelRecord& record, const std::filesystem::path& file, Output& output) {
  try {
    SaveModelFile(record, file);
    return true;
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return false;
  }
}

std::optional<ModelRecord> LoadOrReport(const std::string& file, Output& output) {
  return LoadOrReport(PathFromText(file), output);
}

bool SaveOrReport(const ModelRecord& record, const std::string& file, Output& output) {
  return SaveOrReport(record, PathFromText(file), output);
}

}  // namespace trimwell::cli
