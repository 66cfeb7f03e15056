// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trimwell {
namespace {

namespace fs = std::filesystem;

// Enough of the target's name to tell whose temporary file it is, short enough that the
// temporary name stays within the system's limit when the target's name is near it.
constexpr std::size_t kKeptNameLength = 64;

[[noreturn]] void Fail(const fs::path& path, const std::error_code& error) {
  throw FileError("Unable to write \"" + PathText(path) + "\": " + error.message());
}

[[noreturn]] void Fail(const fs::path& path, int error) {
  Fail(path, std::error_code(error, std::generic_category()));
}

// The file a path finally names: a link is replaced through, never replaced by a plain file.
fs::path FollowLinks(fs::path path) {
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  Fail(path, ELOOP);
}

// Cuts a native name to at most `length` units without splitting a character.
fs::path::string_type Shortened(fs::path::string_type name, std::size_t length) {
  if (name.size() <= length) return name;
#ifdef _WIN32
  // A low surrogate continues the pair begun before it.
  while (length > 0 && name[length] >= 0xDC00 && name[length] <= 0xDFFF) --length;
#else
  // A UTF-8 continuation byte (10xxxxxx) continues the character begun before it.
  while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
#endif
  name.resize(length);
  return name;
}

// The test seam (see WriteFaults): nothing is locked while no test set it.
std::atomic<bool> faults_set{false};
std::mutex faults_mutex;
std::shared_ptr<const WriteFaults> faults;

std::shared_ptr<const WriteFaults> CurrentFaults() {
  if (!faults_set.load(std::memory_order_acquire)) return nullptr;
  const std::lock_guard lock(faults_mutex);
  return faults;
}

// How many of the `wanted` bytes the next write call may hand to the system when `done` bytes of
// the file are written; or the error the seam makes that call fail with.
struct Allowance {
  std::size_t count;
  int error;
};

Allowance AllowedWrite(std::size_t wanted, std::size_t done) {
  const std::shared_ptr<const WriteFaults> current = CurrentFaults();
  if (!current) return {wanted, 0};
  std::size_t count = std::min(wanted, std::max<std::size_t>(current->most_per_call, 1));
  if (current->fail_after) {
    if (done >= *current->fail_after) {
      if (current->at_failure) current->at_failure();
      return {0, current->error};
    }
    count = std::min(count, *current->fail_after - done);
  }
  return {count, 0};
}

fs::path TemporaryPath(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const std::string suffix = ".tmp-" + std::to_string(random()) + "-" + std::to_string(counter++);
  fs::path::string_type name(1, '.');
  name += Shortened(target.filename().native(), kKeptNameLength);
  name.append(suffix.begin(), suffix.end());
  return target.parent_path() / fs::path(name);
}

#ifdef _WIN32

[[noreturn]] void FailWithLastError(const fs::path& path) {
  Fail(path, std::error_code(static_cast<int>(GetLastError()), std::system_category()));
}

bool CannotMakeTemporaryHere(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_FILENAME_EXCED_RANGE ||
         error == ERROR_WRITE_PROTECT;
}

// Returns 0, or the system's error of the first step that failed.
DWORD WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const Allowance allowed =
        AllowedWrite(std::min<std::size_t>(bytes.size() - done, 1u << 30), done);
    if (allowed.error != 0) return allowed.error == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(allowed.count), &written,
                   nullptr)) {
      return GetLastError();
    }
    done += written;
  }
  return FlushFileBuffers(file) ? 0 : GetLastError();
}

void WriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailWithLastError(target);
  DWORD error = WriteAll(file, bytes);
  if (error == 0 && !SetEndOfFile(file)) error = GetLastError();
  CloseHandle(file);
  if (error != 0) Fail(target, std::error_code(static_cast<int>(error), std::system_category()));
}

void WriteAndReplace(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Fail(target, EISDIR);
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    Fail(target, EACCES);
  }
  const fs::path temporary = TemporaryPath(target);
  const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (CannotMakeTemporaryHere(GetLastError())) return WriteInPlace(target, bytes);
    FailWithLastError(target);
  }
  DWORD error = WriteAll(file, bytes);
  CloseHandle(file);
  if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != 0) {
    DeleteFileW(temporary.c_str());
    Fail(target, std::error_code(static_cast<int>(error), std::system_category()));
  }
}

#else

fs::path Folder(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The temporary file cannot be made, yet writing the target itself may well work: a folder the
// user may not write to, a name that leaves no room for the temporary's longer one.
bool CannotMakeTemporaryHere(int error) {
  return error == EACCES || error == EPERM || error == ENAMETOOLONG;
}

// Writes every byte, going on after short writes; returns 0 or the error of the write that failed.
int WriteBytes(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const Allowance allowed = AllowedWrite(bytes.size() - done, done);
    if (allowed.error != 0) return allowed.error;
    const ssize_t written = ::write(fd, bytes.data() + done, allowed.count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

// Returns 0, or the error of the first step that failed.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  if (const int error = WriteBytes(fd, bytes)) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Returns 0, or the error of the first step that failed.
int FillTemporary(int fd, const struct stat* existing, std::span<const std::uint8_t> bytes) {
  if (existing != nullptr) {
    // Only the owner's own groups or root may give the file away; a refusal leaves it the
    // saving user's, as any new file would be. The mode follows, since a change of owner clears
    // the set-user and set-group bits.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), existing->st_gid));
    }
    if (::fchmod(fd, existing->st_mode & 07777) != 0) return errno;
  }
  return WriteAll(fd, bytes);
}

// Not truncated first: a file of the same size (every model file) is overwritten in blocks it
// already has, so a full disk cannot leave it half written.
void WriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) Fail(target, errno);
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) Fail(target, error);
}

// A FIFO, a device or a socket is no file to replace: it is opened and written as a plain write
// would (so a FIFO waits for its reader), never truncated and never synced, since most of them
// refuse both.
void WriteThrough(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(target, errno);
  int error = WriteBytes(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) Fail(target, error);
}

// A rename succeeds over a file whatever its permissions, so the right to write the file itself
// is tested the way a plain write would meet it: by opening it for writing (without truncating;
// no data changes).
void RefuseUnwritable(const fs::path& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(target, errno);
  ::close(fd);
}

// Renames the complete temporary file over the target; on failure it is removed.
void RenameOver(const fs::path& temporary, const fs::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(target, error);
  }
}

#ifdef O_TMPFILE
// Linux: the bytes go to a file without a name in the target's folder (O_TMPFILE), which gets a
// name only once it is complete and on disk, so a write killed part-way leaves nothing behind;
// a write that fails leaves nothing either, since closing an unnamed file removes it. A new
// target is named at once. An existing one cannot be replaced by a link, so the finished file
// gets a temporary name and is renamed over it; only a kill in the instant between the two calls
// leaves that name behind. Returns false, having named nothing, where the system or the file
// system makes no unnamed files, or cannot name one (no /proc, a refused link): the caller then
// takes the named way, which meets any fault of the folder itself on its own and reports it.
bool ReplaceThroughUnnamed(const fs::path& target, const struct stat* existing,
                           std::span<const std::uint8_t> bytes) {
  if (const auto current = CurrentFaults(); current && current->refuse_unnamed_temporary) {
    return false;
  }
  const int fd = ::open(Folder(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (const int error = FillTemporary(fd, existing, bytes)) {
    ::close(fd);
    Fail(target, error);
  }
  // Linked by its name in /proc, which needs no privilege (linking the descriptor itself, with
  // AT_EMPTY_PATH, needs CAP_DAC_READ_SEARCH). The data is already synced, so closing afterwards
  // has nothing left to report.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const auto link_as = [&](const fs::path& name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  };
  if (existing == nullptr) {
    const bool named = link_as(target);
    const int error = errno;
    if (named || error != EEXIST) {
      ::close(fd);
      return named;
    }
    // The target appeared meanwhile: it is replaced, as a rename would replace it.
  }
  const fs::path temporary = TemporaryPath(target);
  const bool named = link_as(temporary);
  ::close(fd);
  if (!named) return false;
  RenameOver(temporary, target);
  return true;
}
#endif

// Where unnamed files are not to be had: a hidden temporary file beside the target, renamed
// over it when complete.
void ReplaceThroughNamed(const fs::path& target, const struct stat* existing,
                         std::span<const std::uint8_t> bytes) {
  const fs::path temporary = TemporaryPath(target);
  // Created with 0666 so the umask gives a new file the usual permissions.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (CannotMakeTemporaryHere(errno)) return WriteInPlace(target, bytes);
    Fail(target, errno);
  }
  int error = FillTemporary(fd, existing, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail(target, error);
  }
  RenameOver(temporary, target);
}

void WriteAndReplace(const fs::path& target, std::span<const std::uint8_t> bytes) {
  struct stat existing {};
  const bool target_exists = ::stat(target.c_str(), &existing) == 0;
  if (target_exists) {
    if (S_ISDIR(existing.st_mode)) Fail(target, EISDIR);
    if (!S_ISREG(existing.st_mode)) return WriteThrough(target, bytes);
    RefuseUnwritable(target);
  }
  const struct stat* const kept = target_exists ? &existing : nullptr;
#ifdef O_TMPFILE
  if (!ReplaceThroughUnnamed(target, kept, bytes)) ReplaceThroughNamed(target, kept, bytes);
#else
  ReplaceThroughNamed(target, kept, bytes);
#endif
  // Make the new name durable; a folder that cannot be synced costs nothing but that.
  const int folder_fd = ::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

#endif

}  // namespace

std::string PathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path PathFromText(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
#ifndef _WIN32
  // Asked of the system before any link is followed by name: /dev/fd/N of a pipe leads to a
  // "pipe:[...]" that no name reaches, yet the name itself opens the pipe.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISDIR(existing.st_mode)) {
    return WriteThrough(path, bytes);
  }
#endif
  WriteAndReplace(FollowLinks(path), bytes);
}

void SetWriteFaultsForTesting(std::optional<WriteFaults> set) {
  const std::lock_guard lock(faults_mutex);
  faults = set ? std::make_shared<const WriteFaults>(std::move(*set)) : nullptr;
  faults_set.store(faults != nullptr, std::memory_order_release);
}

void WriteFileAtomically(const fs::path& path, std::string_view text) {
  WriteFileAtomically(path,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace trimwell
