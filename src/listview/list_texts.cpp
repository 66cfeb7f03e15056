// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/list_texts.h"

#include <cstdio>

namespace trimwell {

// snprintf returns the length without the terminator, so the string holds exactly the formatted
// text; 300 gives "0x012C 0300".
std::string OffsetText(int offset) {
  char text[24];
  const int length = std::snprintf(text, sizeof text, "0x%04X %04d", offset, offset);
  return std::string(text, static_cast<std::size_t>(length));
}

// %02d pads only to two digits, so 5 gives "0x05 05" and 200 gives "0x05 200"-wide "0xC8 200".
std::string ByteText(std::uint8_t byte) {
  char text[12];
  const int length = std::snprintf(text, sizeof text, "0x%02X %02d", byte, byte);
  return std::string(text, static_cast<std::size_t>(length));
}

// u8string holds char8_t, so its bytes are copied one by one into a std::string, keeping the UTF-8
// encoding.
std::string FileNameWithoutFolder(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace trimwell
