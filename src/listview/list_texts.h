// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LISTVIEW_LIST_TEXTS_H_
#define TRIMWELL_LISTVIEW_LIST_TEXTS_H_

#include <cstdint>
#include <filesystem>
#include <string>

namespace trimwell {

// "0x000A 0010": four hexadecimal digits, then the decimal offset with at least four digits.
// The width is fixed, so comparing these texts orders rows by offset.
[[nodiscard]] std::string OffsetText(int offset);

// "0x05 05", "0xC8 200": one byte of the raw list.
[[nodiscard]] std::string ByteText(std::uint8_t byte);

// The file name without its folder, as UTF-8, for column captions.
[[nodiscard]] std::string FileNameWithoutFolder(const std::filesystem::path& path);

}  // namespace trimwell

#endif  // TRIMWELL_LISTVIEW_LIST_TEXTS_H_
