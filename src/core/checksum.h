// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_CHECKSUM_H_
#define TRIMWELL_CORE_CHECKSUM_H_

#include <cstdint>
#include <span>

#include "core/model_record.h"

namespace trimwell {

// CRC-32/MPEG-2 over bytes 0..787 taken as little-endian 32-bit words, each fed most significant
// byte first.
[[nodiscard]] std::uint32_t ComputeChecksum(const ModelRecord& record);

// The same word-wise CRC over any whole number of words (size a multiple of 4).
[[nodiscard]] std::uint32_t WordwiseCrc32Mpeg2(std::span<const std::uint8_t> words);

// True when the stored checksum at offset 788 matches ComputeChecksum.
[[nodiscard]] bool ChecksumValid(const ModelRecord& record);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_CHECKSUM_H_
