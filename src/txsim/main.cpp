// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-txsim: a Devo 7 on the far end of a pseudo-terminal, for trying transfers without a
// transmitter and for the link tests.

#include <unistd.h>

#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "txsim/pseudo_terminal.h"
#include "txsim/slot_store.h"
#include "txsim/transmitter_simulator.h"
#include "txsim/wire.h"

namespace {

// The usage text, printed on standard output for --help and on standard error after a usage error.
// The option names it lists must match the strings ParseArguments compares.
constexpr std::string_view kUsage =
    "Usage: trimwell-txsim [OPTIONS]\n"
    "\n"
    "Plays a Devo 7 transmitter on a pseudo-terminal. Prints the port to open as the first line\n"
    "of its output, then answers until it is stopped or its standard input ends. Every command\n"
    "and fault is logged on standard error.\n"
    "\n"
    "Options:\n"
    "  --dir DIR                keep the 15 slots as DIR/slot01.bin .. slot15.bin (missing ones\n"
    "                           are created with default records)\n"
    "  --info TEXT              the information text (default \"DEVO-7 simulator\"; 128 bytes\n"
    "                           or more leave no zero byte in the block)\n"
    "  --paced                  hold the line 1/3840 s for every byte, as at 38400 baud\n"
    "  --handshake-reply TEXT   answer \"TOOL is UP02\" with TEXT instead of \"devention>\"\n"
    "                           (an empty TEXT answers nothing)\n"
    "  --never-answer           never answer the program's 'C', never send 'C' for an upload\n"
    "Faults that fire once, the first time the block number comes up:\n"
    "  --bad-crc N              send block N with a wrong CRC\n"
    "  --bad-complement N       send block N with a wrong complement byte\n"
    "  --zero-number N          send block N numbered 0\n"
    "  --extra-block            send one surplus block after the last block\n"
    "  --skip-block N           leave block N out and end the transfer with EOT all the same\n"
    "  --nak-block N            answer received block N with NAK\n"
    "  --restart-after N        answer received block N with 'C'\n"
    "  --hang-up-after N        drop the line after sending or receiving block N and exit\n"
    "  --hang-up-in-upload N    drop the line after the first block of the Nth upload and exit\n";

// Thrown only for bad command lines. This lets main answer them with the usage text and exit code
// 2, keeping exit code 1 for failures while running.
class UsageError : public std::exception {
 public:
  explicit UsageError(std::string message) : message_(std::move(message)) {}
  [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Accepts only decimal digits that fill the whole text and give 0..255, the range of a block
// number byte. "7" gives 7; "7x", "+7", "" and "300" throw; "-1" parses but fails the range check.
int ParseBlockNumber(std::string_view option, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 255) {
    throw UsageError(std::string(option) + " needs a block number 0..255, not \"" +
                     std::string(text) + "\"");
  }
  return value;
}

// Everything the command line sets. options goes to the simulator unchanged, folder to the slot
// store and paced to the wire.
struct Arguments {
  trimwell::txsim::SimulatorOptions options;
  // Empty without --dir, which keeps every slot in memory only.
  std::optional<std::filesystem::path> folder;
  bool paced = false;
  bool help = false;
};

// Options may come in any order, and a repeated option keeps its last value. --help only sets a
// flag, so an unknown option or a missing value later on the line still ends in a usage error.
Arguments ParseArguments(const std::vector<std::string_view>& args) {
  Arguments parsed;
  auto& options = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // Moves i past the value so the loop does not read it as an option. An option at the end of
    // the line, with no value after it, throws.
    const auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) {
        throw UsageError(std::string(option) + " needs a value");
      }
      return args[++i];
    };
    if (option == "--help" || option == "-h") {
      parsed.help = true;
    } else if (option == "--dir") {
      parsed.folder = std::filesystem::path(value());
    } else if (option == "--info") {
      options.information = std::string(value());
    } else if (option == "--paced") {
      parsed.paced = true;
    } else if (option == "--handshake-reply") {
      options.handshake_reply = std::string(value());
    } else if (option == "--never-answer") {
      options.never_answer = true;
    } else if (option == "--bad-crc") {
      options.bad_crc_block = ParseBlockNumber(option, value());
    } else if (option == "--bad-complement") {
      options.bad_complement_block = ParseBlockNumber(option, value());
    } else if (option == "--zero-number") {
      options.zero_number_block = ParseBlockNumber(option, value());
    } else if (option == "--skip-block") {
      options.skip_block = ParseBlockNumber(option, value());
    } else if (option == "--extra-block") {
      options.extra_block = true;
    } else if (option == "--nak-block") {
      options.nak_block = ParseBlockNumber(option, value());
    } else if (option == "--restart-after") {
      options.restart_after_block = ParseBlockNumber(option, value());
    } else if (option == "--hang-up-in-upload") {
      options.hang_up_in_upload = ParseBlockNumber(option, value());
    } else if (option == "--hang-up-after") {
      options.hang_up_after_block = ParseBlockNumber(option, value());
    } else {
      throw UsageError("unknown option \"" + std::string(option) + "\"");
    }
  }
  return parsed;
}

}  // namespace

// Exits with 2 after a usage error, 0 after --help or when Run returns, and 1 when setting up or
// running throws.
int main(int argc, char** argv) {
  Arguments arguments;
  try {
    arguments = ParseArguments(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "trimwell-txsim: " << error.what() << "\n\n" << kUsage;
    return 2;
  }
  if (arguments.help) {
    std::cout << kUsage;
    return 0;
  }
  try {
    // The slot store is built first, so a folder that cannot be created or written fails before
    // any port path is printed.
    trimwell::txsim::SlotStore slots(arguments.folder, std::cerr);
    trimwell::txsim::PseudoTerminal terminal;
    // std::endl flushes the port path as the first output line, so a reader of standard output can
    // open the port before the simulator answers anything.
    std::cout << terminal.port_path() << std::endl;
    // Built after the terminal and so destroyed before it; the terminal's destructor closes the
    // controller side only once nothing uses it any more.
    trimwell::txsim::Wire wire(terminal.controller_fd(), arguments.paced);
    trimwell::txsim::TransmitterSimulator simulator(wire, slots, arguments.options, std::cerr);
    simulator.Run(STDIN_FILENO);
  } catch (const std::exception& error) {
    std::cerr << "trimwell-txsim: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
