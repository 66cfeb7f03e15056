// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_MODEL_RECORD_H_
#define TRIMWELL_CORE_MODEL_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace trimwell {

// One model of the transmitter: a fixed image, little-endian, kept byte for byte in memory, in
// model files and on the wire.
inline constexpr std::size_t kRecordSize = 792;
using ModelRecord = std::array<std::uint8_t, kRecordSize>;

// The four places a record is addressed by offset rather than through a descriptor walk.
inline constexpr std::uint16_t kMagicOffset = 0;
inline constexpr std::uint16_t kNameOffset = 4;
inline constexpr std::uint16_t kModelTypeOffset = 10;
inline constexpr std::uint16_t kChecksumOffset = 788;

inline constexpr std::uint16_t kNameSize = 5;

// Model type of a record, and of a descriptor, which may apply to both.
enum class ModelType : std::int32_t { Heli = 0, Aero = 1, Both = 2 };

}  // namespace trimwell

#endif  // TRIMWELL_CORE_MODEL_RECORD_H_
