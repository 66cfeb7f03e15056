// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SETTINGS_MO_BUILDER_H_
#define TRIMWELL_TESTS_SETTINGS_MO_BUILDER_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace trimwell::testing {

// The bytes of a little-endian MO file with these (original, translation) pairs, laid out as
// msgfmt does: header, table of originals, table of translations, then the strings.
inline std::vector<std::uint8_t> MoBytes(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::uint8_t> bytes;
  auto word = [&bytes](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  std::uint32_t strings = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);  // no hash table
  word(strings);
  std::string pool;
  std::vector<std::uint32_t> descriptors;
  for (int side = 0; side < 2; ++side) {
    for (const auto& [original, translation] : entries) {
      const std::string& text = side == 0 ? original : translation;
      descriptors.push_back(static_cast<std::uint32_t>(text.size()));
      descriptors.push_back(strings + static_cast<std::uint32_t>(pool.size()));
      pool += text;
      pool += '\0';
    }
  }
  for (const std::uint32_t d : descriptors) word(d);
  bytes.insert(bytes.end(), pool.begin(), pool.end());
  return bytes;
}

// Overwrites the little-endian word at `at`.
inline void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SETTINGS_MO_BUILDER_H_
