// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_MODEL_IO_H_
#define TRIMWELL_CLI_MODEL_IO_H_

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "core/model_record.h"

namespace trimwell::cli {

// "-": standard input where a file is read, standard output where one is written.
[[nodiscard]] bool IsStandardStream(std::string_view name);
// An input name that is the command's own standard input: "-", /dev/stdin, /dev/fd/0 or
// /proc/self/fd/0. Read from the descriptor the command has, as a plain read would.
[[nodiscard]] bool NamesStandardInput(std::string_view name);
// An output name that is the command's own standard output: "-", /dev/stdout, /dev/fd/1 or
// /proc/self/fd/1. Written through the command's output stream, so the shell's redirection
// (">>" appends) holds rather than the file behind it being replaced.
[[nodiscard]] bool NamesStandardOutput(std::string_view name);

// Loads a model file for a command: "-" is standard input, and pipes and devices are read as a
// plain read would. When it fails, says why on the error stream ("FILE: File size error", the
// system's message, or that a .yaml file is a model text for 'import') and returns nothing.
[[nodiscard]] std::optional<ModelRecord> LoadOrReport(const std::string& file, Output& output);
[[nodiscard]] std::optional<ModelRecord> LoadOrReport(const std::filesystem::path& file,
                                                      Output& output);

// Imports a model text ("-" is standard input); reports "FILE:LINE: why" when it fails.
[[nodiscard]] std::optional<ModelRecord> ImportOrReport(const std::string& file, Output& output);

// A model file or a model text. A named file is a text when its name ends in .yaml or .yml;
// standard input (any of its names) is a model file when it is exactly one record starting with the
// magic, and a text otherwise.
[[nodiscard]] std::optional<ModelRecord> ReadEitherOrReport(const std::string& file,
                                                            Output& output);

// Whether a command may write `out`, said before anything is read or written. Refused: a folder;
// any of the command's `inputs`, whatever the spelling (the same file by device and inode); an
// existing regular file unless `force`. A FIFO or device is written, never replaced, so it needs
// no --force. Standard output is always allowed.
[[nodiscard]] bool MayWriteOrReport(const std::string& out, std::span<const std::string> inputs,
                                    bool force, Output& output);

// Writes bytes to a named output: the command's standard output stream (NamesStandardOutput), or
// the file, replaced atomically. When that fails, prints the system's message and returns false.
[[nodiscard]] bool WriteOrReport(const std::string& out, std::string_view bytes, Output& output);
// The same with a record.
[[nodiscard]] bool SaveOrReport(const ModelRecord& record, const std::string& file, Output& output);

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_MODEL_IO_H_
