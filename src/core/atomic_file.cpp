#include "core/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trimwell {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, int error) {
  throw FileError("Unable to write \"" + path.string() + "\": " + std::strerror(error));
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

std::string TemporaryName(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  return "." + target.filename().string() + ".tmp-" + std::to_string(random()) + "-" +
         std::to_string(counter++);
}

#ifdef _WIN32

void WriteAndReplace(const fs::path& target, const fs::path& temporary,
                     std::span<const std::uint8_t> bytes) {
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    if (!stream) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      Fail(target, errno ? errno : EIO);
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw FileError("Unable to write \"" + target.string() + "\": " + error.message());
  }
}

#else

// Returns 0, or the error of the first step that failed.
int FillTemporary(int fd, const struct stat* existing, std::span<const std::uint8_t> bytes) {
  if (existing != nullptr && ::fchmod(fd, existing->st_mode & 07777) != 0) return errno;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

void WriteAndReplace(const fs::path& target, const fs::path& temporary,
                     std::span<const std::uint8_t> bytes) {
  struct stat existing {};
  const bool target_exists = ::stat(target.c_str(), &existing) == 0;

  // Created with 0666 so the umask gives a new file the usual permissions.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) Fail(target, errno);
  int error = FillTemporary(fd, target_exists ? &existing : nullptr, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail(target, error);
  }
  // Make the rename itself durable; a folder that cannot be synced costs nothing but that.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

#endif

}  // namespace

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const fs::path target = FollowLinks(path);
  WriteAndReplace(target, target.parent_path() / TemporaryName(target), bytes);
}

void WriteFileAtomically(const fs::path& path, std::string_view text) {
  WriteFileAtomically(path,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace trimwell
