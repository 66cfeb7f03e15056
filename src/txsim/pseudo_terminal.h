// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TXSIM_PSEUDO_TERMINAL_H_
#define TRIMWELL_TXSIM_PSEUDO_TERMINAL_H_

#include <string>

namespace trimwell::txsim {

// A pseudo-terminal pair: the simulator talks on the controller side, programs open the port
// side by its path as they would a serial device.
class PseudoTerminal {
 public:
  // Throws std::system_error when the system has no pseudo-terminal to give.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  [[nodiscard]] int controller_fd() const { return controller_fd_; }
  [[nodiscard]] const std::string& port_path() const { return port_path_; }

  // Closes both sides, so the program on the port side sees the line drop.
  void HangUp();

 private:
  int controller_fd_ = -1;
  // Held open so the controller side keeps working while no program has the port open, as a
  // transmitter stays on between transfers.
  int port_fd_ = -1;
  std::string port_path_;
};

}  // namespace trimwell::txsim

#endif  // TRIMWELL_TXSIM_PSEUDO_TERMINAL_H_
