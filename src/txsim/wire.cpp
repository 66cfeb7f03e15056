// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "txsim/wire.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <thread>

namespace trimwell::txsim {
namespace {

using Clock = std::chrono::steady_clock;

// One start bit, eight data bits, one stop bit at 38400 baud.
constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 38400);
// How late a byte of a burst may be read or written and still count as on the burst's schedule.
constexpr auto kScheduleSlack = std::chrono::milliseconds(2);

}  // namespace

std::optional<std::uint8_t> Wire::ReadByte(std::chrono::milliseconds timeout) {
  const bool arrived_with_previous = HasBuffered();
  if (!arrived_with_previous && !(WaitReadable(timeout) && Fill())) {
    return std::nullopt;
  }
  HoldLine(Direction::In, arrived_with_previous);
  return buffer_[read_at_++];
}

std::size_t Wire::Read(std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const std::optional<std::uint8_t> byte =
        ReadByte(std::max(left, std::chrono::milliseconds::zero()));
    if (!byte) {
      break;
    }
    bytes[filled++] = *byte;
  }
  return filled;
}

void Wire::Write(std::span<const std::uint8_t> bytes) {
  if (!paced_) {
    std::size_t written = 0;
    while (written < bytes.size() && !dropped_) {
      const ssize_t n = write(fd_, bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        dropped_ = true;
        break;
      }
      written += static_cast<std::size_t>(n);
    }
    return;
  }
  for (const std::uint8_t byte : bytes) {
    HoldLine(Direction::Out, last_direction_ == Direction::Out);
    if (write(fd_, &byte, 1) != 1) {
      dropped_ = true;
      return;
    }
  }
}

bool Wire::Fill() {
  if (HasBuffered()) {
    return true;
  }
  std::array<std::uint8_t, 512> chunk{};
  ssize_t n = 0;
  do {
    n = read(fd_, chunk.data(), chunk.size());
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    dropped_ = true;
    return false;
  }
  buffer_.assign(chunk.begin(), chunk.begin() + n);
  read_at_ = 0;
  return true;
}

bool Wire::WaitReadable(std::chrono::milliseconds timeout) {
  if (dropped_) {
    return false;
  }
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd entry{fd_, POLLIN, 0};
    const int ready = poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    if ((entry.revents & POLLIN) != 0) {
      return true;
    }
    dropped_ = true;  // POLLHUP or POLLERR without data
    return false;
  }
}

void Wire::HoldLine(Direction direction, bool continues_burst) {
  if (!paced_) {
    return;
  }
  // A byte that starts an exchange cannot have been on the line before it was sent (or read),
  // so it starts now at the earliest; one inside a burst keeps to the burst's schedule, or the
  // sleeps' overshoot would add up over a block.
  const Clock::time_point now = Clock::now();
  const bool on_schedule = continues_burst && line_free_at_ + kScheduleSlack >= now;
  if (!on_schedule && line_free_at_ < now) {
    line_free_at_ = now;
  }
  line_free_at_ += kByteTime;
  last_direction_ = direction;
  std::this_thread::sleep_until(line_free_at_);
}

}  // namespace trimwell::txsim
