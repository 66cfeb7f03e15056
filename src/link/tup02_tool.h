// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_TUP02_TOOL_H_
#define TRIMWELL_LINK_TUP02_TOOL_H_

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/named_texts.h"
#include "link/serial_port.h"
#include "link/steady_clock.h"

namespace trimwell::link {

// Control bytes on the wire, as in XMODEM.
inline constexpr std::uint8_t kSoh = 0x01;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kCrcReady = 'C';

inline constexpr std::size_t kBlockDataSize = 128;
// Number, complement, data and the two CRC bytes: what follows SOH.
inline constexpr std::size_t kBlockBodySize = kBlockDataSize + 4;
inline constexpr std::uint16_t kCrc16Polynomial = 0x1021;
inline constexpr int kSlotCount = 15;

inline constexpr std::string_view kHandshakeRequest = "TOOL is UP02";
inline constexpr std::string_view kHandshakeReply = "devention";
inline constexpr char kHandshakeTerminator = '>';

// Waits and budgets of the protocol. The defaults are what the transmitter expects; tests shorten
// them to keep fault cases quick.
struct Up02Timing {
  std::chrono::milliseconds handshake{1000};
  std::chrono::milliseconds command_pause{250};
  std::chrono::milliseconds byte_wait{1000};
  std::chrono::milliseconds block_body{1000};
  // The whole transfer of n blocks may take n times this, however the blocks are retried.
  std::chrono::milliseconds budget_per_block{1000};
};

// Number of blocks a buffer of size bytes travels in: always one more than whole blocks fill,
// so a size that is a multiple of 128 still gets an all-padding block.
[[nodiscard]] constexpr std::size_t BlockCountFor(std::size_t size) {
  return size / kBlockDataSize + 1;
}

// The program's end of the UP02 cable to a Devo 7: a handshake, one text command per operation,
// then 128-byte blocks in the manner of XMODEM-CRC. Every operation blocks until it ends and
// reports failure only through its result and LastError.
class TUP02Tool {
 public:
  // Called after each block stored or acknowledged, with the blocks done and the total.
  using ProgressHandler = std::function<void(int blocks_done, int block_count)>;
  // Asked while blocks are received; true stops the transfer once the block in flight is in.
  using CancelCheck = std::function<bool()>;

  explicit TUP02Tool(std::unique_ptr<SerialPort> port,
                     const SteadyClock& clock = RealSteadyClock::Instance(),
                     Up02Timing timing = {});
  ~TUP02Tool();
  TUP02Tool(const TUP02Tool&) = delete;
  TUP02Tool& operator=(const TUP02Tool&) = delete;

  // Opens and configures the port (38400 8N1, no flow control) and checks that a deVention
  // transmitter answers. Always starts with Disconnect.
  bool Connect(std::string_view port_name);
  [[nodiscard]] bool IsConnected() const { return connected_; }

  // The transmitter's information text: the block's bytes up to the first zero byte. Empty on
  // failure.
  bool GetInformation(std::string& info);

  // Reads model slot 1..15 into buffer; the buffer is written only on success.
  bool ReadModel(int slot, std::span<std::uint8_t> buffer);
  // Writes buffer to model slot 1..15, padded with zero bytes to whole blocks.
  bool WriteModel(int slot, std::span<const std::uint8_t> buffer);

  void Disconnect();

  // The most recent failure; a later success does not clear it.
  [[nodiscard]] const std::string& LastError() const { return last_error_; }

  void SetProgressHandler(ProgressHandler handler) { progress_ = std::move(handler); }
  // Reads (information and models) stop early when the check says so, with kErrCancelled as the
  // last error. A write always runs to its end: a slot left half-written on the transmitter
  // would be worse than the short wait for the rest of the record.
  void SetCancelCheck(CancelCheck check) { cancel_ = std::move(check); }

  // CRC-16 with the given polynomial and initial value, most significant bit first, no
  // reflection, no final XOR. The link always uses 0x1021 and 0 (CRC-16/XMODEM).
  [[nodiscard]] static std::uint16_t Crc16(std::span<const std::uint8_t> bytes,
                                           std::uint16_t polynomial, std::uint16_t initial);

  // How many tools this process has made so far: tests check with it that an action the user
  // declined made none.
  [[nodiscard]] static int MadeSoFar();

 private:
  void SendCommand(std::string_view text);
  bool ReceiveBlocks(std::span<std::uint8_t> destination, std::size_t block_count);
  bool SendBlocks(std::span<const std::uint8_t> source, std::size_t block_count);
  bool ReceiveBlock(std::uint8_t& number, std::span<std::uint8_t, kBlockDataSize> data);
  bool SendBlock(std::uint8_t number, std::span<const std::uint8_t, kBlockDataSize> data);

  [[nodiscard]] std::optional<std::string> ReceiveText(char terminator,
                                                       std::chrono::milliseconds timeout);
  void SendByte(std::uint8_t byte);
  // Reads until the line has been quiet for a moment (at most one block's time).
  void DiscardInput();
  // The block count of a model transfer, or nothing (and the reason as last error) when the slot
  // or the size would address memory outside the transmitter's model slots.
  [[nodiscard]] std::optional<std::size_t> CheckTransfer(int slot, std::size_t size);
  void ReportProgress(int blocks_done, std::size_t block_count) const;

  std::unique_ptr<SerialPort> port_;
  bool connected_ = false;
  std::string last_error_;
  const SteadyClock& clock_;
  Up02Timing timing_;
  ProgressHandler progress_;
  CancelCheck cancel_;
};

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_TUP02_TOOL_H_
