// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_SERIAL_PORT_H_
#define TRIMWELL_LINK_SERIAL_PORT_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trimwell::link {

struct PortSettings {
  int baud_rate = 38400;
  int data_bits = 8;
  char parity = 'N';  // 'N', 'E', 'O', 'M' or 'S'
  int stop_bits = 1;
  bool software_flow_control = false;
  bool hardware_flow_control = false;
};

// The few operations the link needs of a serial port. The protocol code talks only to this, so
// it runs unchanged over Qt SerialPort, and fuzzers can feed it bytes from memory.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Both report success. A port is used only when both succeeded and IsOpen holds.
  virtual bool Open(std::string_view name) = 0;
  virtual bool Configure(const PortSettings& settings) = 0;

  // True while the port is open and usable; false again once the device went away (a cable
  // pulled, the far end of a pseudo-terminal closed), so waiting on it would be pointless.
  [[nodiscard]] virtual bool IsOpen() const = 0;

  // Returns how many bytes were handed to the device.
  virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;

  // Nothing when no byte came within the time-out.
  [[nodiscard]] virtual std::optional<std::uint8_t> ReadByte(std::chrono::milliseconds timeout) = 0;

  // Fills as much of bytes as arrives within the time-out (for the whole read, not per byte) and
  // returns how many bytes that was.
  [[nodiscard]] virtual std::size_t Read(std::span<std::uint8_t> bytes,
                                         std::chrono::milliseconds timeout) = 0;

  virtual void Close() = 0;

  // Names of the serial ports present, as Open accepts them.
  [[nodiscard]] virtual std::vector<std::string> ListPorts() const = 0;
};

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_SERIAL_PORT_H_
