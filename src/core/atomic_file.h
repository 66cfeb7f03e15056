// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_ATOMIC_FILE_H_
#define TRIMWELL_CORE_ATOMIC_FILE_H_

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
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
// old file as it was. On Linux the temporary file has no name (O_TMPFILE) until it is complete,
// so a write killed part-way leaves nothing behind; where the file system refuses such files, and
// elsewhere, it is a hidden ".NAME.tmp-..." beside the target. A symbolic link is followed and its target replaced; an existing target's
// permissions, and where allowed its owner and group, are kept (hard links to it are not: the
// target becomes a new file). A target the user may not write is refused and left alone, as a
// plain write would be. Where no temporary file can be made beside the target (a folder the user
// may not write to), the file is written in place instead. A target that is not a regular file (a
// FIFO, a device such as /dev/null, a socket) is opened and written as a plain write would write
// it, never replaced; a folder is refused. Throws FileError with the system's message.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// A seam for tests: faults the writer meets as if the system had made them, so a full disk, short
// writes and a write killed part-way are tested without root and without filling a disk. Set, it
// holds for every write of every thread until it is set to nothing.
struct WriteFaults {
  // Each write call hands at most this many bytes to the system, as a signal or a pipe may cut a
  // write short; the writer must go on with the rest.
  std::size_t most_per_call = std::numeric_limits<std::size_t>::max();
  // After this many bytes of a file the write is cut short there, and the next write fails with
  // `error` (a full disk: ENOSPC), as the system does when a disk fills up.
  std::optional<std::size_t> fail_after;
  int error = ENOSPC;
  // Runs where the failing write would fail, before it does: a test may end the process there to
  // see what a killed write leaves behind.
  std::function<void()> at_failure;
  // As a file system without unnamed temporary files (O_TMPFILE) would: the named way is taken.
  bool refuse_unnamed_temporary = false;
};
void SetWriteFaultsForTesting(std::optional<WriteFaults> faults);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_ATOMIC_FILE_H_
