// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TXSIM_WIRE_H_
#define TRIMWELL_TXSIM_WIRE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace trimwell::txsim {

// The simulator's side of the cable. When paced, every byte in either direction holds the line
// for the time it takes at 38400 baud (10 bits a byte), so transfers last as long as with a real
// transmitter.
class Wire {
 public:
  Wire(int fd, bool paced) : fd_(fd), paced_(paced) {}

  // Nothing when no byte came within the time-out or the line dropped.
  [[nodiscard]] std::optional<std::uint8_t> ReadByte(std::chrono::milliseconds timeout);
  // Fills bytes with what arrives within the time-out for the whole read; returns the count.
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout);
  void Write(std::span<const std::uint8_t> bytes);
  void WriteByte(std::uint8_t byte) { Write(std::span(&byte, 1)); }

  // True when bytes are already waiting, so a caller polling other inputs knows not to block.
  [[nodiscard]] bool HasBuffered() const { return read_at_ < buffer_.size(); }
  // Reads what the line holds now into the buffer; false when the line dropped.
  bool Fill();

  [[nodiscard]] bool dropped() const { return dropped_; }
  [[nodiscard]] int fd() const { return fd_; }

 private:
  enum class Direction { None, In, Out };

  bool WaitReadable(std::chrono::milliseconds timeout);
  // continues_burst: the byte follows the previous one in the same direction without a gap.
  void HoldLine(Direction direction, bool continues_burst);

  int fd_;
  bool paced_;
  bool dropped_ = false;
  std::vector<std::uint8_t> buffer_;
  std::size_t read_at_ = 0;
  std::chrono::steady_clock::time_point line_free_at_{};
  Direction last_direction_ = Direction::None;
};

}  // namespace trimwell::txsim

#endif  // TRIMWELL_TXSIM_WIRE_H_
