// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_FILE_READING_H_
#define TRIMWELL_CORE_FILE_READING_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace trimwell {

// What reading a whole file found. Anything else (no permission, a folder, a failed read) is
// thrown as FileError "Unable to read "NAME": REASON" with the system's message.
enum class ReadOutcome {
  Read,
  NotFound,
  NotRegular,  // a FIFO, a device or a socket: nothing is read from it
  TooLarge,    // more than the caller's limit: nothing is read
};

struct FileContent {
  ReadOutcome outcome = ReadOutcome::NotFound;
  std::vector<std::uint8_t> bytes;  // the whole file, when outcome is Read
};

// Reads a regular file of at most `limit` bytes. The type and size are checked before any byte is
// read and again on the opened file, so a name that is or becomes a FIFO never makes the caller
// wait, and a file too large is never read. Names in any script work on every system.
[[nodiscard]] FileContent ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

// Reads at most `limit` bytes as a plain read would: a regular file as ReadRegularFile reads it, a
// pipe, a FIFO or a device (/dev/stdin, /dev/fd/N) to its end, waiting for its writer. More than
// `limit` bytes give TooLarge, and no more than one byte past the limit is ever read.
[[nodiscard]] FileContent ReadFileOrStream(const std::filesystem::path& path, std::size_t limit);

// The same for the process's standard input; failures name it "standard input".
[[nodiscard]] FileContent ReadStandardInput(std::size_t limit);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_FILE_READING_H_
