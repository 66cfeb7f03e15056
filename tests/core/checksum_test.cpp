// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/checksum.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string_view>

#include "core/model_file.h"

namespace trimwell {
namespace {

// Checks the library's CRC against two reference walks written out here: a bit-at-a-time CRC over
// plain bytes, and a nibble-table walk over a model record's words. The bitwise walk is first tied
// to the standard check value, and then used to show in what order the word-wise CRC feeds bytes.
// The nibble walk is compared with ComputeChecksum on random records. Single-bit flips then show
// which record bytes the checksum covers.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The four-bits-at-a-time register walk the transmitter uses, written out independently of the
// library so the two can be checked against each other.
std::uint32_t NibbleTableChecksum(const ModelRecord& record) {
  std::array<std::uint32_t, 16> table{};
  for (std::uint32_t i = 0; i < 16; ++i) {
    // Each entry is the register after nibble i, placed in the top four bits, goes through four
    // polynomial steps, so one lookup advances the register by four bits.
    std::uint32_t reg = i << 28;
    for (int step = 0; step < 4; ++step)
      reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : reg << 1;
    table[i] = reg;
  }
  std::uint32_t crc = 0xFFFFFFFF;
  // 197 words of four bytes are bytes 0 to 787, everything before the stored checksum at 788.
  for (std::size_t i = 0; i < 197; ++i) {
    // Bytes are joined little-endian, so record[4i+3] lands in the top byte; that byte is cast
    // first so its shift by 24 is done unsigned.
    const std::uint32_t word = record[4 * i] | record[4 * i + 1] << 8 | record[4 * i + 2] << 16 |
                               static_cast<std::uint32_t>(record[4 * i + 3]) << 24;
    crc ^= word;
    // Eight four-bit steps consume the word from its top nibble down, so each group's last byte in
    // the record enters the CRC first.
    for (int step = 0; step < 8; ++step) crc = (crc << 4) ^ table[crc >> 28];
  }
  return crc;
}

// CRC-32/MPEG-2 of a plain byte stream, one bit at a time.
std::uint32_t BitwiseCrc(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const std::uint8_t byte : bytes) {
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

TEST(ChecksumTest, WordwiseCrcFeedsEachWordMostSignificantByteFirst) {
  ASSERT_EQ(BitwiseCrc(AsBytes("123456789")), 0x0376E6E7u);  // the standard check value
  EXPECT_EQ(WordwiseCrc32Mpeg2(AsBytes("12345678")), 0xFEFC54F9u);
  // Reversing each four-byte group, 1234 to 4321 and 5678 to 8765, gives the byte order in which
  // the word-wise CRC feeds the input.
  EXPECT_EQ(WordwiseCrc32Mpeg2(AsBytes("12345678")), BitwiseCrc(AsBytes("43218765")));
}

TEST(ChecksumTest, MatchesTheNibbleTableWalkOnRandomRecords) {
  // A fixed seed makes every run check the same 200 records; each draw is cut to its low byte.
  std::mt19937 random(7);
  ModelRecord record;
  for (int round = 0; round < 200; ++round) {
    for (auto& byte : record) byte = static_cast<std::uint8_t>(random());
    ASSERT_EQ(ComputeChecksum(record), NibbleTableChecksum(record)) << "round " << round;
  }
}

TEST(ChecksumTest, CoversEveryByteBeforeTheChecksumAndNoneAfter) {
  ModelRecord record;
  InitRecord(record, ModelType::Heli);
  ASSERT_TRUE(ChecksumValid(record));
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    ModelRecord changed = record;
    changed[i] ^= 0x01;
    // Only a flip before kChecksumOffset changes the computed checksum; a flip in the stored
    // checksum leaves it equal but no longer matching, so every flip must fail ChecksumValid.
    EXPECT_EQ(ComputeChecksum(changed) != ComputeChecksum(record), i < kChecksumOffset) << i;
    EXPECT_FALSE(ChecksumValid(changed)) << i;
  }
}

}  // namespace
}  // namespace trimwell
