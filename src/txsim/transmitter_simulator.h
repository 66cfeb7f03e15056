// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TXSIM_TRANSMITTER_SIMULATOR_H_
#define TRIMWELL_TXSIM_TRANSMITTER_SIMULATOR_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "txsim/slot_store.h"
#include "txsim/wire.h"

namespace trimwell::txsim {

// Deliberate faults. Each block fault fires once, the first time its block number comes up in
// any transfer; the others hold for the simulator's whole life.
struct SimulatorOptions {
  std::string handshake_reply = "devention>";  // sent whole; empty: stay silent
  std::string information = "DEVO-7 simulator";
  std::optional<int> bad_crc_block;         // sent with a wrong CRC
  std::optional<int> bad_complement_block;  // sent with a wrong complement byte
  std::optional<int> zero_number_block;     // sent numbered 0 (complement and CRC right)
  bool extra_block = false;                 // one surplus block after the last one
  std::optional<int> skip_block;            // never sent; the transfer still ends with EOT
  std::optional<int> nak_block;             // received block answered with NAK
  std::optional<int> restart_after_block;   // received block answered with 'C'
  std::optional<int> hang_up_after_block;   // the line drops after this block
  std::optional<int> hang_up_in_upload;     // the line drops after the first block of this
                                            // upload of the run (1 for the first)
  bool never_answer = false;                // no blocks after 'C', no 'C' for an upload
};

// Plays the transmitter's end of the UP02 link. Commands have no terminator: each is recognised
// by its text, by the 'C' that follows it, or by the pause the program makes after sending it.
class TransmitterSimulator {
 public:
  TransmitterSimulator(Wire& wire, SlotStore& slots, SimulatorOptions options, std::ostream& log);

  // Answers the program until the line drops, a hang-up fault fires or input_fd (the
  // simulator's standard input) reaches its end.
  void Run(int input_fd);

 private:
  enum class Outcome { Done, Abandoned, HangUp };
  struct Command;

  // Feeds one byte to the command reader; returns the finished command, if any.
  std::optional<Command> Accept(std::uint8_t byte);
  std::optional<Command> FinishOnPause();
  Outcome Execute(const Command& command);
  Outcome SendBlocks(std::span<const std::uint8_t> area);
  Outcome FinishSending();
  Outcome ReceiveBlocks(int slot);
  void SendBlock(int number, std::span<const std::uint8_t> data);
  // A byte that does not belong to the transfer starts the next command.
  void HandBack(std::uint8_t byte);

  bool TakeFault(std::optional<int>& fault, int block);

  Wire& wire_;
  SlotStore& slots_;
  SimulatorOptions options_;
  int uploads_ = 0;  // begun so far in this run
  std::ostream& log_;
  std::string pending_;
  std::optional<std::uint8_t> handed_back_;
};

}  // namespace trimwell::txsim

#endif  // TRIMWELL_TXSIM_TRANSMITTER_SIMULATOR_H_
