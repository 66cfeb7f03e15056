// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_ATOMIC_FILE_H_
#define TRIMWELL_CORE_ATOMIC_FILE_H_

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trimwell {

// A failure of the file system, carrying the system's own message.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A path as UTF-8 text for messages, and back: on Windows the wide native name is converted, so
// any name shows as it is, whatever the system's 8-bit code page.
[[nodiscard]] std::string PathText(const std::filesystem::path& path);
[[nodiscard]] std::filesystem::path PathFromText(std::string_view utf8);

// Replaces the file's content all at once: the bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the target, so an interrupted or failed write leaves the
// old file as it was. A symbolic link is followed and its target replaced; an existing target's
// permissions, and where allowed its owner and group, are kept (hard links to it are not: the
// target becomes a new file). A target the user may not write is refused and left alone, as a
// plain write would be. Where no temporary file can be made beside the target (a folder the user
// may not write to), the file is written in place instead. A target that is not a regular file (a
// FIFO, a device such as /dev/null, a socket) is opened and written as a plain write would write
// it, never replaced; a folder is refused. Throws FileError with the system's message.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_ATOMIC_FILE_H_
