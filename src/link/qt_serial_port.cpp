// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/qt_serial_port.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>

#include "link/port_name.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace trimwell::link {
namespace {

// Counts every call to Open in the process, across all instances, including calls refused by the
// name check.
std::atomic<int> open_attempts{0};

using Clock = std::chrono::steady_clock;

int ToQtTimeout(std::chrono::milliseconds timeout) {
  // Qt takes an int of milliseconds; a negative time-out becomes 0, and anything above 2^30 ms is
  // cut so the cast cannot overflow.
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, 1 << 30));
}

QSerialPort::Parity ToQtParity(char parity) {
  switch (parity) {
    case 'E':
      return QSerialPort::EvenParity;
    case 'O':
      return QSerialPort::OddParity;
    case 'M':
      return QSerialPort::MarkParity;
    case 'S':
      return QSerialPort::SpaceParity;
    default:
      return QSerialPort::NoParity;
  }
}

QSerialPort::FlowControl ToQtFlowControl(const PortSettings& settings) {
  // Hardware flow control wins when both kinds are set.
  if (settings.hardware_flow_control) {
    return QSerialPort::HardwareControl;
  }
  return settings.software_flow_control ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl;
}

}  // namespace

QtSerialPort::QtSerialPort() {
  if (QCoreApplication::instance() == nullptr) {
    // QCoreApplication keeps the argc reference and argv pointer for its whole life, so both are
    // static and outlive application_.
    static int argc = 1;
    static char name[] = "trimwell";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QCoreApplication>(argc, argv);
  }
  port_ = std::make_unique<QSerialPort>();
}

QtSerialPort::~QtSerialPort() {
  Close();
  port_.reset();
}

int QtSerialPort::OpenAttempts() { return open_attempts.load(); }

bool QtSerialPort::Open(std::string_view name) {
  // Counted before any check, so a name refused below still counts as an attempt.
  ++open_attempts;
  // Close also clears lost_ and the last error, so a reopened port starts usable.
  Close();
  if (!IsSerialDeviceName(name)) {
    return false;
  }
  port_->setPortName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  if (!port_->open(QIODevice::ReadWrite)) {
    return false;
  }
#ifndef Q_OS_WIN
  // The name was checked before opening; the device opened is checked too, in case the path was
  // replaced in between.
  struct stat status {};
  // fstat examines the descriptor actually opened, not the path, so a name swapped for a regular
  // file after IsSerialDeviceName still fails here.
  if (fstat(port_->handle(), &status) != 0 || !S_ISCHR(status.st_mode)) {
    port_->close();
    return false;
  }
#endif
  // Bytes that reached the device while nobody had it open (such as the transmitter's ACK of
  // the last EOT) belong to no exchange of ours and would spoil the handshake reply.
  port_->clear(QSerialPort::Input);
  return true;
}

bool QtSerialPort::Configure(const PortSettings& settings) {
  if (!port_->isOpen()) {
    return false;
  }
  bool ok = port_->setBaudRate(settings.baud_rate);
  // Each setter stands before "&& ok", so every setting is still applied after an earlier one
  // fails; the result is false if any failed.
  ok = port_->setDataBits(static_cast<QSerialPort::DataBits>(settings.data_bits)) && ok;
  ok = port_->setParity(ToQtParity(settings.parity)) && ok;
  ok = port_->setStopBits(settings.stop_bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
       ok;
  ok = port_->setFlowControl(ToQtFlowControl(settings)) && ok;
  return ok;
}

bool QtSerialPort::IsOpen() const { return port_->isOpen() && !lost_; }

std::size_t QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (!IsOpen() || bytes.empty()) {
    return 0;
  }
  const qint64 queued =
      port_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  if (queued < 0) {
    return 0;
  }
  // Enough for the bytes at 38400 baud with a wide margin; a stuck device must not hang us.
  const auto limit = std::chrono::milliseconds(1000 + bytes.size());
  const Clock::time_point deadline = Clock::now() + limit;
  while (port_->bytesToWrite() > 0) {
    // Rounding up keeps a sub-millisecond remainder from becoming a zero wait that ends the loop
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= std::chrono::milliseconds::zero() ||
        !port_->waitForBytesWritten(ToQtTimeout(left))) {
      break;
    }
  }
  // The result is what was queued less what is still pending when the loop ends: 100 queued with
  // 20 stuck at the deadline returns 80.
  return static_cast<std::size_t>(std::max<qint64>(0, queued - port_->bytesToWrite()));
}

std::optional<std::uint8_t> QtSerialPort::ReadByte(std::chrono::milliseconds timeout) {
  if (!IsOpen()) {
    return std::nullopt;
  }
  // Bytes already buffered are returned without waiting; only an empty buffer starts a wait, and
  // that wait can mark the port lost.
  if (port_->bytesAvailable() == 0 && !WaitForInput(timeout)) {
    return std::nullopt;
  }
  char byte = 0;
  if (!port_->getChar(&byte)) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(byte);
}

std::size_t QtSerialPort::Read(std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  std::size_t filled = 0;
  const Clock::time_point deadline = Clock::now() + timeout;
  // IsOpen turns false once WaitForInput marks the port lost, which ends the loop with whatever
  // was gathered so far.
  while (filled < bytes.size() && IsOpen()) {
    if (port_->bytesAvailable() == 0) {
      // The deadline covers the whole read, so each wait gets only the time still left.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left <= std::chrono::milliseconds::zero() || !WaitForInput(left)) {
        break;
      }
    }
    const qint64 got = port_->read(reinterpret_cast<char*>(bytes.data() + filled),
                                   static_cast<qint64>(bytes.size() - filled));
    if (got <= 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

void QtSerialPort::Close() {
  if (port_->isOpen()) {
    port_->close();
  }
  port_->clearError();
  lost_ = false;
}

std::vector<std::string> QtSerialPort::ListPorts() const {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    names.push_back(info.portName().toStdString());  // "COM3", as users know it
#else
    // systemLocation is the full path, such as "/dev/ttyUSB0", which PosixDevicePath keeps as it
    // is when Open is given it.
    names.push_back(info.systemLocation().toStdString());
#endif
  }
  return names;
}

bool QtSerialPort::WaitForInput(std::chrono::milliseconds timeout) {
  // Clearing first makes the error read below belong to this wait, not to an earlier call.
  port_->clearError();
  if (port_->waitForReadyRead(ToQtTimeout(timeout))) {
    return true;
  }
  const QSerialPort::SerialPortError error = port_->error();
  // A plain time-out leaves the port usable; any other error, such as a removed device, marks it
  // lost.
  if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
    lost_ = true;
  }
  return false;
}

}  // namespace trimwell::link
