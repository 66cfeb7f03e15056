// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TXSIM_PROTOCOL_H_
#define TRIMWELL_TXSIM_PROTOCOL_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The transmitter's end of the UP02 protocol, written from the protocol's description and apart
// from the program's end (src/link): the simulator shares no constant and no checksum code with
// the tool it tests, so a wrong control byte, block count or CRC on one side is not mirrored by
// the other and shows as a failed transfer.
namespace trimwell::txsim::up02 {

// The program's greeting; the transmitter answers "devention>".
inline constexpr std::string_view kHandshakeCommand = "TOOL is UP02";
inline constexpr std::string_view kInformationCommand = "Information";
// Followed by the slot counted from 0, without a terminator: "ReadE2p 0" .. "ReadE2p 14".
inline constexpr std::string_view kReadCommand = "ReadE2p ";
inline constexpr std::string_view kWriteCommand = "E2prom ";

// XMODEM's control bytes (start of header, end of transmission, acknowledge, negative
// acknowledge) and the receiver's 'C' that asks for blocks with a CRC.
inline constexpr std::uint8_t kSoh = 0x01;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kCrcReady = 0x43;

// A block: SOH, its number (from 1), the number's complement (255 - number), 128 data bytes and
// the CRC of the data, high byte first.
inline constexpr std::size_t kDataSize = 128;
// What follows SOH: number, complement, data, CRC.
inline constexpr std::size_t kBodySize = 1 + 1 + kDataSize + 2;

// A transfer of `size` bytes sends every block the bytes fill and one block more, padded with
// zero bytes: 792 bytes (a model) in 7 blocks, 128 bytes in 2.
[[nodiscard]] constexpr std::size_t BlocksFor(std::size_t size) { return size / kDataSize + 1; }

// CRC-16/XMODEM: polynomial 0x1021, starting at 0, most significant bit first, no reflection and
// no final XOR ("123456789" gives 0x31C3).
[[nodiscard]] std::uint16_t Crc16(std::span<const std::uint8_t> bytes);

}  // namespace trimwell::txsim::up02

#endif  // TRIMWELL_TXSIM_PROTOCOL_H_
