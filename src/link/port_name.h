// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_PORT_NAME_H_
#define TRIMWELL_LINK_PORT_NAME_H_

#include <string>
#include <string_view>

namespace trimwell::link {

// The file a POSIX port name stands for: a path as it is, a bare name ("ttyUSB0") in /dev, as Qt
// SerialPort resolves it.
[[nodiscard]] std::string PosixDevicePath(std::string_view name);

// "COM3", "com12" or "\\.\COM3": a name Windows gives a serial port.
[[nodiscard]] bool IsWindowsSerialName(std::string_view name);

// Whether a name typed or configured as the cable's port may be opened at all: on POSIX a
// character device (a serial device or a pseudo-terminal), on Windows a COM name. Anything else,
// such as a model file's path typed into the port box, is never opened, so nothing can be
// written into it.
[[nodiscard]] bool IsSerialDeviceName(std::string_view name);

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_PORT_NAME_H_
