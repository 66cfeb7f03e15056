// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_TX_SUPPORT_H_
#define TRIMWELL_CLI_TX_SUPPORT_H_

// What the transmitter and slot commands share: their arguments, the progress they show while
// slots go by, and the connection to the cable.

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "link/slot_transfer.h"
#include "link/tup02_tool.h"

namespace trimwell::cli {

struct TxArguments {
  std::string port;
  std::optional<int> slot;
  std::optional<std::string> slots;
  bool force = false;
  bool dry_run = false;
  bool diff = false;
  std::vector<std::string> operands;
};

// A slot number 1..15, or a UsageError.
[[nodiscard]] int ParseSlot(std::string_view text);
// "1,3,5-7" as a sorted set of slots.
[[nodiscard]] std::set<int> ParseSlotList(std::string_view list);

// --port and the sub-command's own options (besides --port).
[[nodiscard]] TxArguments ParseTxArguments(std::span<const std::string> args,
                                           std::span<const OptionSpec> options);

// Control bytes from the cable would upset the terminal; show them as "?".
[[nodiscard]] std::string Printable(std::string text);

// A model name padded to a column of `width` characters; names may hold Latin-1 letters, shown
// as two UTF-8 bytes, so characters are counted, not bytes.
[[nodiscard]] std::string PaddedName(const std::string& name, std::size_t width);

// "a", "a and b", "a, b and c".
[[nodiscard]] std::string Listed(const std::vector<std::string>& names);

// What the commands say while slots go by: one progress line on stderr that shows the slot and
// block being moved, rewritten in place (only on a terminal, so redirected output stays clean),
// and each slot's failure as soon as it is known.
class Reporter : public link::SlotObserver {
 public:
  explicit Reporter(Output& output) : output_(output) {}
  ~Reporter() override { Clear(); }
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

  void SlotStarted(int slot) override;
  void BlocksDone(int slot, int done, int count) override { Show(slot, done, count); }
  void SlotFailed(int slot, link::SlotStage stage, const std::string& message) override;

  void Clear();
  Output& output() { return output_; }

 private:
  static constexpr std::size_t kWidth = 24;

  void Show(int slot, int done, int count);

  Output& output_;
  bool shown_ = false;
};

// Lines on stdout for each slot that went through.
class SlotLister final : public Reporter {
 public:
  SlotLister(Output& output, std::string_view suffix) : Reporter(output), suffix_(suffix) {}
  void SlotSucceeded(int slot, const std::string& name) override;

 private:
  std::string_view suffix_;
};

// A tool connected to the port, or nothing after the failure has been reported.
[[nodiscard]] std::unique_ptr<link::TUP02Tool> ConnectOrReport(const std::string& port,
                                                               Output& output);

void ExpectOperands(const TxArguments& args, std::size_t count, const char* what);

// The sub-commands that bring a library folder in step with the transmitter: status, push, pull.
struct TxSubCommand {
  std::string_view name;
  int (*run)(std::span<const std::string> args, Output& output);
};
[[nodiscard]] std::span<const TxSubCommand> TxSyncSubCommands();

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_TX_SUPPORT_H_
