// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/tup02_tool.h"

#include <algorithm>
#include <atomic>
#include <boost/crc.hpp>
#include <vector>

namespace trimwell::link {
namespace {

// One byte is the block number, so no transfer can address more blocks than that.
constexpr std::size_t kMaxBlockCount = 255;

std::atomic<int> tools_made{0};

std::chrono::milliseconds Remaining(SteadyClock::TimePoint deadline, SteadyClock::TimePoint now) {
  return std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
}

}  // namespace

TUP02Tool::TUP02Tool(std::unique_ptr<SerialPort> port, const SteadyClock& clock, Up02Timing timing)
    : port_(std::move(port)), clock_(clock), timing_(timing) {
  ++tools_made;
}

int TUP02Tool::MadeSoFar() { return tools_made.load(); }

TUP02Tool::~TUP02Tool() { Disconnect(); }

bool TUP02Tool::Connect(std::string_view port_name) {
  Disconnect();
  // The handshake goes out only over a port that took the serial settings: bytes sent at some
  // other speed, or into something that is no serial device, reach no transmitter.
  const bool configured = port_->Open(port_name) && port_->Configure(PortSettings{});
  if (!configured || !port_->IsOpen()) {
    port_->Close();
    connected_ = false;
    last_error_ = FormatText(Text(TextId::kErrCannotOpenPort), {port_name});
    return false;
  }
  port_->Write(std::span(reinterpret_cast<const std::uint8_t*>(kHandshakeRequest.data()),
                         kHandshakeRequest.size()));
  const std::optional<std::string> reply = ReceiveText(kHandshakeTerminator, timing_.handshake);
  connected_ = reply.has_value() && *reply == kHandshakeReply;
  if (!connected_) {
    last_error_ = Text(TextId::kErrNoDevoHardware);
  }
  return connected_;
}

void TUP02Tool::Disconnect() {
  port_->Close();
  connected_ = false;
}

bool TUP02Tool::GetInformation(std::string& info) {
  info.clear();
  SendCommand("Information");
  std::array<std::uint8_t, kBlockDataSize> block{};
  if (!ReceiveBlocks(block, 1)) {
    return false;
  }
  const auto end = std::find(block.begin(), block.end(), std::uint8_t{0});
  info.assign(block.begin(), end);
  return true;
}

bool TUP02Tool::ReadModel(int slot, std::span<std::uint8_t> buffer) {
  const std::optional<std::size_t> block_count = CheckTransfer(slot, buffer.size());
  if (!block_count) {
    return false;
  }
  // Blocks land here first, so a transfer that fails half-way leaves the caller's data whole.
  std::vector<std::uint8_t> area(*block_count * kBlockDataSize);
  SendCommand("ReadE2p " + std::to_string(slot - 1));
  if (!ReceiveBlocks(area, *block_count)) {
    return false;
  }
  std::copy_n(area.begin(), buffer.size(), buffer.begin());
  return true;
}

bool TUP02Tool::WriteModel(int slot, std::span<const std::uint8_t> buffer) {
  const std::optional<std::size_t> block_count = CheckTransfer(slot, buffer.size());
  if (!block_count) {
    return false;
  }
  std::vector<std::uint8_t> area(*block_count * kBlockDataSize, 0x00);
  std::copy(buffer.begin(), buffer.end(), area.begin());
  SendCommand("E2prom " + std::to_string(slot - 1));
  return SendBlocks(area, *block_count);
}

std::uint16_t TUP02Tool::Crc16(std::span<const std::uint8_t> bytes, std::uint16_t polynomial,
                               std::uint16_t initial) {
  boost::crc_basic<16> crc(polynomial, initial, 0, false, false);
  crc.process_bytes(bytes.data(), bytes.size());
  return static_cast<std::uint16_t>(crc.checksum());
}

void TUP02Tool::SendCommand(std::string_view text) {
  port_->Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  clock_.SleepFor(timing_.command_pause);
}

bool TUP02Tool::ReceiveBlocks(std::span<std::uint8_t> destination, std::size_t block_count) {
  SendByte(kCrcReady);
  const SteadyClock::TimePoint deadline =
      clock_.Now() + static_cast<long>(block_count) * timing_.budget_per_block;
  bool overflow = false;
  bool done = false;
  bool timed_out = false;
  do {
    const std::optional<std::uint8_t> byte = port_->ReadByte(timing_.byte_wait);
    if (byte == kSoh) {
      std::uint8_t number = 0;
      std::array<std::uint8_t, kBlockDataSize> data{};
      if (!ReceiveBlock(number, data)) {
        SendByte(kNak);
      } else if (number == 0) {
        // Block 0 would land before the destination; refusing it makes a confused sender retry
        // instead of moving on as if it had been stored.
        last_error_ = Text(TextId::kErrPacketId);
        SendByte(kNak);
      } else {
        SendByte(kAck);
        if (number > block_count) {
          overflow = true;
        } else {
          std::copy(
              data.begin(), data.end(),
              destination.begin() + static_cast<std::ptrdiff_t>((number - 1) * kBlockDataSize));
          ReportProgress(number, block_count);
        }
      }
    } else if (byte == kEot) {
      SendByte(kAck);
      done = true;
    }
    // A vanished port will never deliver the rest; waiting out the budget would only hang the
    // caller for seconds.
    timed_out = clock_.Now() > deadline || !port_->IsOpen();
    if (!done && cancel_ && cancel_()) {
      DiscardInput();
      last_error_ = Text(TextId::kErrCancelled);
      return false;
    }
  } while (!done && !timed_out);
  if (overflow) {
    last_error_ = Text(TextId::kErrBufferTooSmall);
  } else if (!done) {
    last_error_ = Text(TextId::kErrTimeout);
  }
  return done;
}

bool TUP02Tool::SendBlocks(std::span<const std::uint8_t> source, std::size_t block_count) {
  const auto block_at = [&](std::size_t number) {
    return source.subspan((number - 1) * kBlockDataSize).first<kBlockDataSize>();
  };
  std::size_t current = 1;
  // Until the receiver's first 'C' nothing has been sent, so an ACK or NAK can only be left over
  // from an earlier exchange (the ACK of the last EOT is never read). Counting it would skip
  // blocks, and a few uploads on one connection would end in an EOT without any block sent.
  bool started = false;
  const SteadyClock::TimePoint deadline =
      clock_.Now() + static_cast<long>(block_count) * timing_.budget_per_block;
  bool done = false;
  bool timed_out = false;
  do {
    const std::optional<std::uint8_t> byte = port_->ReadByte(timing_.byte_wait);
    if (byte == kCrcReady) {
      started = true;
      current = 1;
      SendBlock(1, block_at(1));
    } else if (started && byte == kAck) {
      ReportProgress(static_cast<int>(current), block_count);
      ++current;
      if (current > block_count) {
        SendByte(kEot);
        done = true;
      } else {
        SendBlock(static_cast<std::uint8_t>(current), block_at(current));
      }
    } else if (started && byte == kNak) {
      SendBlock(static_cast<std::uint8_t>(current), block_at(current));
    }
    timed_out = clock_.Now() > deadline || !port_->IsOpen();
  } while (!done && !timed_out);
  if (!done) {
    last_error_ = Text(TextId::kErrTimeout);
  }
  return done;
}

bool TUP02Tool::ReceiveBlock(std::uint8_t& number, std::span<std::uint8_t, kBlockDataSize> data) {
  std::array<std::uint8_t, kBlockBodySize> body{};
  if (port_->Read(body, timing_.block_body) < body.size()) {
    return false;
  }
  if ((body[0] ^ body[1]) != 0xFF) {
    last_error_ = Text(TextId::kErrPacketId);
    return false;
  }
  const auto payload = std::span(body).subspan(2, kBlockDataSize);
  const std::uint16_t received = static_cast<std::uint16_t>(body[130] << 8 | body[131]);
  if (Crc16(payload, kCrc16Polynomial, 0) != received) {
    last_error_ = Text(TextId::kErrPacketCrc);
    return false;
  }
  number = body[0];
  std::copy(payload.begin(), payload.end(), data.begin());
  return true;
}

bool TUP02Tool::SendBlock(std::uint8_t number, std::span<const std::uint8_t, kBlockDataSize> data) {
  std::array<std::uint8_t, kBlockBodySize> body{};
  body[0] = number;
  body[1] = static_cast<std::uint8_t>(255 - number);
  std::copy(data.begin(), data.end(), body.begin() + 2);
  const std::uint16_t crc = Crc16(data, kCrc16Polynomial, 0);
  body[130] = static_cast<std::uint8_t>(crc >> 8);
  body[131] = static_cast<std::uint8_t>(crc & 0xFF);
  SendByte(kSoh);
  return port_->Write(body) == body.size();
}

std::optional<std::string> TUP02Tool::ReceiveText(char terminator,
                                                  std::chrono::milliseconds timeout) {
  const SteadyClock::TimePoint deadline = clock_.Now() + timeout;
  std::string text;
  for (;;) {
    const std::chrono::milliseconds remaining = Remaining(deadline, clock_.Now());
    if (remaining <= std::chrono::milliseconds::zero() || !port_->IsOpen()) {
      return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = port_->ReadByte(remaining);
    if (!byte) {
      return std::nullopt;  // the wait took all the time that was left
    }
    if (*byte == static_cast<std::uint8_t>(terminator)) {
      return text;
    }
    text.push_back(static_cast<char>(*byte));
  }
}

void TUP02Tool::DiscardInput() {
  // The transmitter still sends the block after the last one acknowledged, then waits for an
  // answer that never comes. Its bytes must not be taken for the reply to the next command.
  constexpr std::chrono::milliseconds kQuiet{100};
  const SteadyClock::TimePoint deadline = clock_.Now() + timing_.block_body;
  while (port_->IsOpen() && clock_.Now() < deadline && port_->ReadByte(kQuiet)) {
  }
}

void TUP02Tool::SendByte(std::uint8_t byte) { port_->Write(std::span(&byte, 1)); }

std::optional<std::size_t> TUP02Tool::CheckTransfer(int slot, std::size_t size) {
  if (slot < 1 || slot > kSlotCount) {
    last_error_ = FormatText(Text(TextId::kErrInvalidSlot), {slot});
    return std::nullopt;
  }
  const std::size_t block_count = BlockCountFor(size);
  if (block_count > kMaxBlockCount) {
    last_error_ = FormatText(Text(TextId::kErrInvalidSize), {size});
    return std::nullopt;
  }
  return block_count;
}

void TUP02Tool::ReportProgress(int blocks_done, std::size_t block_count) const {
  if (progress_) {
    progress_(blocks_done, static_cast<int>(block_count));
  }
}

}  // namespace trimwell::link
