// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/atomic_file.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailReading(const fs::path& path, const std::string& reason) {
  throw FileError("Unable to read \"" + PathText(path) + "\": " + reason);
}

#ifdef _WIN32
using ReadSize = int;
int ReadSome(int fd, std::uint8_t* buffer, std::size_t size) {
  return ::_read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
int CloseFd(int fd) { return ::_close(fd); }
#else
using ReadSize = ssize_t;
ssize_t ReadSome(int fd, std::uint8_t* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}
int CloseFd(int fd) { return ::close(fd); }
#endif

struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { CloseFd(fd); }
};

// Reads an open descriptor to its end, or to one byte past the limit, which tells a stream too
// long without reading all of it.
FileContent ReadToEnd(int fd, std::size_t limit, const std::string& name) {
  FileContent content{ReadOutcome::Read, std::vector<std::uint8_t>(limit + 1)};
  std::size_t read = 0;
  while (read < content.bytes.size()) {
    const ReadSize got = ReadSome(fd, content.bytes.data() + read, content.bytes.size() - read);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError("Unable to read " + name + ": " + std::strerror(errno));
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
  }
  if (read > limit) return {ReadOutcome::TooLarge, {}};
  content.bytes.resize(read);
  return content;
}

}  // namespace

FileContent ReadRegularFile(const fs::path& path, std::size_t limit) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return {ReadOutcome::NotFound, {}};
  if (error) FailReading(path, error.message());
  if (fs::is_directory(status)) {
    FailReading(path, std::make_error_code(std::errc::is_a_directory).message());
  }
  if (!fs::is_regular_file(status)) return {ReadOutcome::NotRegular, {}};

  FileContent content{ReadOutcome::Read, {}};
  // One byte more than the limit tells a file that grew since it was looked at.
  content.bytes.resize(limit + 1);
  std::size_t read = 0;
#ifdef _WIN32
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path.c_str(), L"rb"),
                                                             &std::fclose);
  if (!file) FailReading(path, std::strerror(errno));
  read = std::fread(content.bytes.data(), 1, content.bytes.size(), file.get());
  if (std::ferror(file.get())) FailReading(path, std::strerror(errno));
#else
  // Not blocking: the name may have become a FIFO since it was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) FailReading(path, std::strerror(errno));
  const ClosedAtEnd closer{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) FailReading(path, std::strerror(errno));
  if (!S_ISREG(opened.st_mode)) return {ReadOutcome::NotRegular, {}};
  if (static_cast<std::uintmax_t>(opened.st_size) > limit) return {ReadOutcome::TooLarge, {}};
  while (read < content.bytes.size()) {
    const ssize_t got = ::read(fd, content.bytes.data() + read, content.bytes.size() - read);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailReading(path, std::strerror(errno));
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
  }
#endif
  if (read > limit) return {ReadOutcome::TooLarge, {}};
  content.bytes.resize(read);
  return content;
}

FileContent ReadFileOrStream(const fs::path& path, std::size_t limit) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return {ReadOutcome::NotFound, {}};
  if (error) FailReading(path, error.message());
  if (fs::is_regular_file(status) || fs::is_directory(status)) {
    return ReadRegularFile(path, limit);
  }
#ifdef _WIN32
  const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) FailReading(path, std::strerror(errno));
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) FailReading(path, std::strerror(errno));
#endif
  const ClosedAtEnd closer{fd};
  // Built in steps: GCC 12 warns falsely about "\"" + std::string.
  std::string name(1, '"');
  name += PathText(path);
  name += '"';
  return ReadToEnd(fd, limit, name);
}

FileContent ReadStandardInput(std::size_t limit) {
#ifdef _WIN32
  // A text-mode standard input would drop the "\r" of every line end and stop at a Ctrl+Z byte.
  ::_setmode(0, _O_BINARY);
#endif
  return ReadToEnd(0, limit, "standard input");
}

}  // namespace trimwell
