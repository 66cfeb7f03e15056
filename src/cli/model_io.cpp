// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/model_io.h"

#include <algorithm>
#include <system_error>

#include "core/atomic_file.h"
#include "core/file_reading.h"
#include "core/model_file.h"
#include "textform/model_text.h"
#include "textform/model_text_file.h"

namespace trimwell::cli {
namespace {

namespace fs = std::filesystem;

// How the user named an input in messages.
std::string Shown(const std::string& name) {
  // Only "-" becomes "standard input"; other spellings such as "/dev/stdin" are shown as given.
  return IsStandardStream(name) ? "standard input" : name;
}

// The bytes of an input, or a FileError; never more than one byte past the limit is read.
FileContent ReadInput(const std::string& name, std::size_t limit) {
  // All four standard input spellings read the stream; any other name is opened as a path.
  return NamesStandardInput(name) ? ReadStandardInput(limit)
                                  : ReadFileOrStream(PathFromText(name), limit);
}

std::optional<ModelRecord> RecordOrReport(const std::string& name, const FileContent& content,
                                          Output& output) {
  // SizeError covers every read outcome other than NotFound and Read.
  LoadResult result = LoadResult::SizeError;
  ModelRecord record;
  if (content.outcome == ReadOutcome::NotFound) result = LoadResult::NotFound;
  if (content.outcome == ReadOutcome::Read) result = LoadModelBytes(record, content.bytes);
  if (result == LoadResult::Loaded) return record;
  // A named file of the wrong size that is a model text gets a hint to import it, not a size
  // error.
  if (result == LoadResult::SizeError && !IsStandardStream(name) &&
      IsModelTextFile(PathFromText(name))) {
    output.err << name << ": a model text, not a model file; 'trimwell-cli import " << name
               << " -o FILE' makes a model file of it\n";
    return std::nullopt;
  }
  output.err << Shown(name) << ": " << LoadResultText(result, Shown(name)) << '\n';
  return std::nullopt;
}

std::optional<ModelRecord> TextOrReport(const std::string& name, const FileContent& content,
                                        Output& output) {
  // The too-large error covers every outcome other than Read; NotFound throws below instead.
  ModelTextImport imported{std::nullopt, TextTooLargeError()};
  if (content.outcome == ReadOutcome::NotFound) {
    // Thrown as a FileError so the catch in the caller prints it, as it would a read error.
    throw FileError("Unable to read \"" + name +
                    "\": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
  }
  if (content.outcome == ReadOutcome::Read) {
    imported = ImportModelText(std::string_view(reinterpret_cast<const char*>(content.bytes.data()),
                                                content.bytes.size()));
  }
  if (!imported.record) {
    // The message gets the form "name:LINE: message", with the line where the import stopped.
    output.err << Shown(name) << ":" << imported.error.line << ": " << imported.error.message
               << '\n';
  }
  return imported.record;
}

bool LooksLikeModelFile(const FileContent& content) {
  constexpr std::string_view kMagic = "DV07";
  // Both the exact record size and the magic bytes at kMagicOffset must match; anything else is
  // taken as a model text.
  return content.outcome == ReadOutcome::Read && content.bytes.size() == kRecordSize &&
         std::equal(kMagic.begin(), kMagic.end(), content.bytes.begin() + kMagicOffset);
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  // An error, such as a path that does not exist, counts as "not the same file".
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

bool IsStandardStream(std::string_view name) { return name == "-"; }

bool NamesStandardInput(std::string_view name) {
  return IsStandardStream(name) || name == "/dev/stdin" || name == "/dev/fd/0" ||
         name == "/proc/self/fd/0";
}

bool NamesStandardOutput(std::string_view name) {
  return IsStandardStream(name) || name == "/dev/stdout" || name == "/dev/fd/1" ||
         name == "/proc/self/fd/1";
}

std::optional<ModelRecord> LoadOrReport(const std::string& file, Output& output) {
  try {
    // The record size is the limit; a longer file fails the size check in LoadModelBytes.
    return RecordOrReport(file, ReadInput(file, kRecordSize), output);
  } catch (const FileError& error) {
    output.err << error.what() << '\n';  // the message names the file
    return std::nullopt;
  }
}

std::optional<ModelRecord> LoadOrReport(const fs::path& file, Output& output) {
  return LoadOrReport(PathText(file), output);
}

std::optional<ModelRecord> ImportOrReport(const std::string& file, Output& output) {
  try {
    return TextOrReport(file, ReadInput(file, kMaxModelTextSize), output);
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return std::nullopt;
  }
}

std::optional<ModelRecord> ReadEitherOrReport(const std::string& file, Output& output) {
  // A named file is chosen by IsModelTextFile without reading; standard input is read once and
  // chosen by its bytes.
  if (!NamesStandardInput(file)) {
    return IsModelTextFile(PathFromText(file)) ? ImportOrReport(file, output)
                                               : LoadOrReport(file, output);
  }
  try {
    // Standard input can be read once only, so the bytes decide what it is.
    const FileContent content = ReadInput(file, kMaxModelTextSize);
    return LooksLikeModelFile(content) ? RecordOrReport(file, content, output)
                                       : TextOrReport(file, content, output);
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return std::nullopt;
  }
}

bool MayWriteOrReport(const std::string& out, std::span<const std::string> inputs, bool force,
                      Output& output) {
  // Standard output is always allowed: it cannot be replaced and is never one of the inputs.
  if (NamesStandardOutput(out)) return true;
  const fs::path path = PathFromText(out);
  std::error_code error;
  // The error_code form leaves a missing output with a not-found status instead of throwing.
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) {
    output.err << out << ": is a folder; give the name of a file to write\n";
    return false;
  }
  for (const std::string& input : inputs) {
    // Standard input redirected from the output file ("< m.dv7 -o m.dv7") is caught by its name.
    const fs::path input_path =
        NamesStandardInput(input) ? fs::path("/dev/stdin") : PathFromText(input);
    if (IsSameFile(path, input_path)) {
      output.err << out << ": is the input " << input
                 << "; write to another file, nothing was written\n";
      return false;
    }
  }
  // Only a regular file needs --force; a FIFO or device passes and is written as it is.
  if (fs::is_regular_file(status) && !force) {
    output.err << out << ": the file exists; --force replaces it\n";
    return false;
  }
  return true;
}

bool WriteOrReport(const std::string& out, std::string_view bytes, Output& output) {
  if (NamesStandardOutput(out)) {
    // Checked with everything else the command prints when it ends.
    output.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  }
  try {
    // A write failure is reported here and returns false, leaving the exit status to the caller.
    WriteFileAtomically(PathFromText(out), bytes);
    return true;
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return false;
  }
}

bool SaveOrReport(const ModelRecord& record, const std::string& file, Output& output) {
  // The record's bytes are written unchanged, so the caller sets the checksum first, as RunSet
  // does.
  return WriteOrReport(
      file, std::string_view(reinterpret_cast<const char*>(record.data()), record.size()), output);
}

}  // namespace trimwell::cli
