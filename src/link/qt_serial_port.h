// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_QT_SERIAL_PORT_H_
#define TRIMWELL_LINK_QT_SERIAL_PORT_H_

#include <memory>

#include "link/serial_port.h"

class QCoreApplication;
class QSerialPort;

namespace trimwell::link {

// The production port: Qt SerialPort in blocking mode. Opens real serial devices and
// pseudo-terminals alike (a name starting with "/" is taken as a path).
class QtSerialPort final : public SerialPort {
 public:
  QtSerialPort();
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  bool Open(std::string_view name) override;
  bool Configure(const PortSettings& settings) override;
  [[nodiscard]] bool IsOpen() const override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] std::optional<std::uint8_t> ReadByte(std::chrono::milliseconds timeout) override;
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t> bytes,
                                 std::chrono::milliseconds timeout) override;
  void Close() override;
  [[nodiscard]] std::vector<std::string> ListPorts() const override;

  // How many times this process has tried to open a port of this kind, whether it opened or not:
  // tests check with it that an action the user declined opened nothing.
  [[nodiscard]] static int OpenAttempts();

 private:
  // Waits for more input; false on time-out, and marks the port lost on a device error.
  bool WaitForInput(std::chrono::milliseconds timeout);

  // Owned only when no application object existed: Qt's socket notifiers inside QSerialPort
  // need one, and the command-line tool has none of its own.
  std::unique_ptr<QCoreApplication> application_;
  std::unique_ptr<QSerialPort> port_;
  bool lost_ = false;
};

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_QT_SERIAL_PORT_H_
