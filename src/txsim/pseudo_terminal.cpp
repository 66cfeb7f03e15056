// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "txsim/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace trimwell::txsim {
namespace {

[[noreturn]] void ThrowSystemError(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  controller_fd_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller_fd_ < 0) {
    ThrowSystemError("posix_openpt");
  }
  if (grantpt(controller_fd_) != 0 || unlockpt(controller_fd_) != 0) {
    const int saved = errno;
    HangUp();
    errno = saved;
    ThrowSystemError("unlockpt");
  }
  const char* name = ptsname(controller_fd_);
  if (name == nullptr) {
    HangUp();
    ThrowSystemError("ptsname");
  }
  port_path_ = name;
  port_fd_ = open(port_path_.c_str(), O_RDWR | O_NOCTTY);
  if (port_fd_ < 0) {
    const int saved = errno;
    HangUp();
    errno = saved;
    ThrowSystemError("open");
  }
  // Raw from the start: a cooked line discipline would echo the simulator's blocks back to it
  // and translate line ends before the program has opened and configured the port.
  termios settings{};
  if (tcgetattr(port_fd_, &settings) == 0) {
    cfmakeraw(&settings);
    tcsetattr(port_fd_, TCSANOW, &settings);
  }
}

PseudoTerminal::~PseudoTerminal() { HangUp(); }

void PseudoTerminal::HangUp() {
  if (port_fd_ >= 0) {
    close(port_fd_);
    port_fd_ = -1;
  }
  if (controller_fd_ >= 0) {
    close(controller_fd_);
    controller_fd_ = -1;
  }
}

}  // namespace trimwell::txsim
