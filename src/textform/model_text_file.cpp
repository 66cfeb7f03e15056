// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "textform/model_text_file.h"

#include <cctype>
#include <string>
#include <system_error>

#include "core/atomic_file.h"
#include "core/file_reading.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;

// Being [[noreturn]], this ends its switch cases in ImportModelTextFile without a break.
[[noreturn]] void FailReading(const fs::path& path, const std::string& reason) {
  throw FileError("Unable to read \"" + PathText(path) + "\": " + reason);
}

}  // namespace

bool IsModelTextFile(const fs::path& path) {
  std::string extension = path.extension().string();
  // The extension is compared in lower case, so "Model.YML" and "a.Yaml" both count as model
  // texts.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".yaml" || extension == ".yml";
}

ModelTextImport ImportModelTextFile(const fs::path& path) {
  // The size limit is given to the read itself, so an oversized file is refused before its bytes
  // are parsed.
  const FileContent content = ReadRegularFile(path, kMaxModelTextSize);
  switch (content.outcome) {
    case ReadOutcome::Read:
      return ImportModelText(std::string_view(reinterpret_cast<const char*>(content.bytes.data()),
                                              content.bytes.size()));
    case ReadOutcome::NotFound:
      FailReading(path, std::make_error_code(std::errc::no_such_file_or_directory).message());
    case ReadOutcome::NotRegular:
      // A FIFO or a device could make the reader wait for ever.
      FailReading(path, "not a regular file");
    case ReadOutcome::TooLarge:
      break;
  }
  return {std::nullopt, TextTooLargeError()};
}

void ExportModelTextFile(const ModelRecord& record, const fs::path& path) {
  WriteFileAtomically(path, ExportModelText(record));
}

}  // namespace trimwell
