#include "textform/model_text_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/atomic_file.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailReading(const fs::path& path, const std::string& reason) {
  throw FileError("Unable to read \"" + path.string() + "\": " + reason);
}

}  // namespace

bool IsModelTextFile(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".yaml" || extension == ".yml";
}

ModelTextImport ImportModelTextFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    FailReading(path, std::make_error_code(std::errc::no_such_file_or_directory).message());
  }
  if (error) FailReading(path, error.message());
  if (fs::is_directory(status)) {
    FailReading(path, std::make_error_code(std::errc::is_a_directory).message());
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(path.string().c_str(), "rb"), &std::fclose);
  if (!file) FailReading(path, std::strerror(errno));
  std::string text(kMaxModelTextSize + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  if (std::ferror(file.get())) FailReading(path, std::strerror(errno));
  return ImportModelText(text);
}

void ExportModelTextFile(const ModelRecord& record, const fs::path& path) {
  WriteFileAtomically(path, ExportModelText(record));
}

}  // namespace trimwell
