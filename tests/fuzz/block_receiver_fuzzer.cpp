// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "link/tup02_tool.h"

namespace {

using trimwell::link::PortSettings;

// A port whose far end says the fuzzer's bytes and then nothing more.
class ScriptedPort final : public trimwell::link::SerialPort {
 public:
  explicit ScriptedPort(std::span<const std::uint8_t> input) : input_(input) {}

  bool Open(std::string_view) override { return open_ = true; }
  bool Configure(const PortSettings&) override { return open_; }
  [[nodiscard]] bool IsOpen() const override { return open_; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override { return bytes.size(); }
  [[nodiscard]] std::optional<std::uint8_t> ReadByte(std::chrono::milliseconds) override {
    if (input_.empty()) {
      return std::nullopt;
    }
    const std::uint8_t byte = input_.front();
    input_ = input_.subspan(1);
    return byte;
  }
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t> bytes,
                                 std::chrono::milliseconds) override {
    const std::size_t count = std::min(bytes.size(), input_.size());
    std::copy_n(input_.begin(), count, bytes.begin());
    input_ = input_.subspan(count);
    return count;
  }
  void Close() override { open_ = false; }
  [[nodiscard]] std::vector<std::string> ListPorts() const override { return {}; }

 private:
  std::span<const std::uint8_t> input_;
  bool open_ = true;
};

// Every reading moves time on, so each budget runs out after a bounded number of loop turns.
class RushingClock final : public trimwell::link::SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override { return now_ += std::chrono::milliseconds(10); }
  void SleepFor(std::chrono::milliseconds duration) const override { now_ += duration; }

 private:
  mutable TimePoint now_{};
};

// A random CRC almost never matches, which would keep the fuzzer out of everything behind the
// check. When asked, every SOH with a whole body behind it gets that body's CRC put right.
std::vector<std::uint8_t> WithValidCrcs(std::span<const std::uint8_t> input) {
  using trimwell::link::kBlockBodySize;
  using trimwell::link::kBlockDataSize;
  std::vector<std::uint8_t> bytes(input.begin(), input.end());
  for (std::size_t at = 0; at + kBlockBodySize < bytes.size(); ++at) {
    if (bytes[at] != trimwell::link::kSoh) {
      continue;
    }
    std::uint8_t* body = bytes.data() + at + 1;
    const std::uint16_t crc = trimwell::link::TUP02Tool::Crc16(std::span(body + 2, kBlockDataSize),
                                                               trimwell::link::kCrc16Polynomial, 0);
    body[130] = static_cast<std::uint8_t>(crc >> 8);
    body[131] = static_cast<std::uint8_t>(crc & 0xFF);
    at += kBlockBodySize;
  }
  return bytes;
}

}  // namespace

// The first three bytes choose the operation (and whether CRCs are put right), the slot and the
// buffer size; the rest is what the transmitter sends. The receiver must never write outside the
// buffer it was given, whatever block numbers, lengths and CRCs arrive.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const std::uint8_t operation = data[0] % 4;
  const bool fix_crcs = (data[0] & 0x80) != 0;
  const int slot = data[1] % 17;  // 0 and 16 are refused
  const std::size_t buffer_size = static_cast<std::size_t>(data[2]) * 8;
  const std::span<const std::uint8_t> script(data + 3, size - 3);
  const std::vector<std::uint8_t> peer =
      fix_crcs ? WithValidCrcs(script) : std::vector<std::uint8_t>(script.begin(), script.end());
  RushingClock clock;
  trimwell::link::TUP02Tool tool(std::make_unique<ScriptedPort>(peer), clock);
  std::vector<std::uint8_t> buffer(buffer_size, 0xA5);
  switch (operation) {
    case 0: {
      std::string info;
      tool.GetInformation(info);
      break;
    }
    case 1:
      tool.ReadModel(slot, buffer);
      break;
    case 2:
      tool.WriteModel(slot, buffer);
      break;
    default:
      tool.Connect("fuzz");
      break;
  }
  return 0;
}
