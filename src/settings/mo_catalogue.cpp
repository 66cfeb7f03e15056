// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/mo_catalogue.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace trimwell {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kDescriptorSize = 8;  // length and offset of one string

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  // The 32-bit word at `at`; the caller has checked that it lies inside the file.
  [[nodiscard]] std::uint32_t Word(std::size_t at) const {
    const std::uint32_t little = static_cast<std::uint32_t>(bytes_[at]) |
                                 static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
                                 static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
                                 static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    if (!swapped_) return little;
    return (little >> 24) | ((little >> 8) & 0xff00) | ((little << 8) & 0xff0000) | (little << 24);
  }

  // The string described at `descriptor` (length, then offset), or nothing when it lies outside.
  [[nodiscard]] std::optional<std::string_view> String(std::size_t descriptor) const {
    const std::uint64_t length = Word(descriptor);
    const std::uint64_t offset = Word(descriptor + 4);
    if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset,
                            static_cast<std::size_t>(length));
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool swapped_;
};

// A table of `count` descriptors from `offset` must lie inside the file.
bool TableFits(std::uint64_t offset, std::uint64_t count, std::size_t file_size) {
  return offset <= file_size && count <= (file_size - offset) / kDescriptorSize;
}

// Plural entries hold their forms separated by zero bytes; the first form is the one used.
std::string_view FirstForm(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::optional<MoCatalogue> MoCatalogue::Parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const std::uint32_t magic = Reader(bytes, false).Word(0);
  if (magic != kMagic && magic != kSwappedMagic) return std::nullopt;
  const Reader reader(bytes, magic == kSwappedMagic);
  // Only the major revision 0 has this layout; minor revisions add nothing we read.
  if ((reader.Word(4) >> 16) != 0) return std::nullopt;
  const std::uint32_t count = reader.Word(8);
  const std::uint32_t originals = reader.Word(12);
  const std::uint32_t translations = reader.Word(16);
  if (!TableFits(originals, count, bytes.size()) || !TableFits(translations, count, bytes.size())) {
    return std::nullopt;
  }
  MoCatalogue catalogue;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original =
        reader.String(originals + std::size_t{i} * kDescriptorSize);
    const std::optional<std::string_view> translation =
        reader.String(translations + std::size_t{i} * kDescriptorSize);
    if (!original || !translation) return std::nullopt;
    const std::string_view key = FirstForm(*original);
    if (key.empty()) continue;  // the header entry
    catalogue.translations_.emplace(key, FirstForm(*translation));
  }
  return catalogue;
}

std::optional<MoCatalogue> MoCatalogue::Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return Parse(bytes);
}

std::string MoCatalogue::Lookup(std::string_view key) const {
  const auto found = translations_.find(std::string(key));
  return found == translations_.end() ? std::string() : found->second;
}

std::optional<std::string> MoCatalogue::Find(std::string_view identifier,
                                             std::string_view source) const {
  std::string key(identifier);
  key += '\x04';
  key += source;
  std::string text = Lookup(key);
  if (text.empty()) text = Lookup(source);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace trimwell
