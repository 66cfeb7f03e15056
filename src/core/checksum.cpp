// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/checksum.h"

#include <boost/crc.hpp>

#include "core/data_dictionary.h"

namespace trimwell {

std::uint32_t WordwiseCrc32Mpeg2(std::span<const std::uint8_t> words) {
  boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0, false, false> crc;
  for (std::size_t i = 0; i + 4 <= words.size(); i += 4) {
    // Each little-endian word enters the CRC most significant byte first.
    const std::uint8_t reversed[4] = {words[i + 3], words[i + 2], words[i + 1], words[i]};
    crc.process_bytes(reversed, sizeof reversed);
  }
  return crc.checksum();
}

std::uint32_t ComputeChecksum(const ModelRecord& record) {
  return WordwiseCrc32Mpeg2(std::span(record).first(kChecksumOffset));
}

bool ChecksumValid(const ModelRecord& record) {
  const FieldValue stored = GetValueAt(record, kChecksumOffset);
  return stored.IsInteger() &&
         static_cast<std::uint32_t>(stored.AsInteger()) == ComputeChecksum(record);
}

}  // namespace trimwell
