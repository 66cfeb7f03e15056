#include "core/model_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/named_texts.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailReading(const fs::path& path, const std::string& reason) {
  throw FileError("Unable to read \"" + PathText(path) + "\": " + reason);
}

#ifndef _WIN32
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};
#endif

}  // namespace

LoadResult LoadModelBytes(ModelRecord& record, std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kRecordSize) return LoadResult::SizeError;
  ModelRecord loaded;
  std::copy(bytes.begin(), bytes.end(), loaded.begin());
  if (GetValueAt(loaded, kMagicOffset) != FieldValue("DV07")) return LoadResult::MagicError;
  if (!ChecksumValid(loaded)) return LoadResult::ChecksumError;
  record = loaded;
  return LoadResult::Loaded;
}

LoadResult LoadModelFile(ModelRecord& record, const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return LoadResult::NotFound;
  if (error) FailReading(path, error.message());
  if (fs::is_directory(status)) {
    FailReading(path, std::make_error_code(std::errc::is_a_directory).message());
  }
  // A FIFO or a device has no size to check and reading it could wait for ever.
  if (!fs::is_regular_file(status)) return LoadResult::SizeError;

  std::uint8_t buffer[kRecordSize + 1];
  std::size_t read = 0;
#ifdef _WIN32
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path.c_str(), L"rb"),
                                                             &std::fclose);
  if (!file) FailReading(path, std::strerror(errno));
  // One byte more than a record tells a longer file from a record without trusting its size.
  read = std::fread(buffer, 1, sizeof buffer, file.get());
  if (std::ferror(file.get())) FailReading(path, std::strerror(errno));
#else
  // Not blocking: the name may have become a FIFO since it was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) FailReading(path, std::strerror(errno));
  const ClosedAtEnd closer{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) FailReading(path, std::strerror(errno));
  if (!S_ISREG(opened.st_mode) || opened.st_size != static_cast<off_t>(kRecordSize)) {
    return LoadResult::SizeError;
  }
  // One byte more than a record tells a file that grew since from a record.
  while (read < sizeof buffer) {
    const ssize_t got = ::read(fd, buffer + read, sizeof buffer - read);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailReading(path, std::strerror(errno));
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
  }
#endif
  return LoadModelBytes(record, std::span(buffer, read));
}

std::string LoadResultText(LoadResult result, std::string_view file_name) {
  switch (result) {
    case LoadResult::Loaded:
      return {};
    case LoadResult::NotFound:
      return FormatText(Text(TextId::kFileNotFound), {file_name});
    case LoadResult::SizeError:
      return Text(TextId::kFileSizeError);
    case LoadResult::MagicError:
      return Text(TextId::kFileMagicError);
    case LoadResult::ChecksumError:
      return Text(TextId::kFileChecksumError);
  }
  return {};
}

void SaveModelFile(const ModelRecord& record, const fs::path& path) {
  WriteFileAtomically(path, std::span<const std::uint8_t>(record));
}

void InitRecord(ModelRecord& record, ModelType model_type) {
  record.fill(0x55);
  for (const FieldDescriptor& descriptor : DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(model_type)) continue;
    SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type,
                  static_cast<double>(descriptor.default_value));
  }
  SetValueAt(record, kMagicOffset, "DV07");
  SetValueAt(record, kNameOffset, "NEW");
  SetValueAt(record, kChecksumOffset, ComputeChecksum(record));
}

bool RecordsEqual(const ModelRecord& a, const ModelRecord& b) {
  return std::equal(a.begin(), a.end(), b.begin());
}

std::string ModelNameOf(const ModelRecord& record) {
  return GetValueAt(record, kNameOffset).AsText();
}

}  // namespace trimwell
