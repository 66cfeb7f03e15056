// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/tx_support.h"

#include <algorithm>
#include <charconv>

#include "link/qt_serial_port.h"

namespace trimwell::cli {

// from_chars refuses empty text, a leading "+" or space, and the end check refuses trailing text
// such as "3x"; "-1" parses but fails the range test.
int ParseSlot(std::string_view text) {
  int slot = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
  if (error != std::errc() || end != text.data() + text.size() || slot < 1 ||
      slot > link::kSlotCount) {
    throw UsageError("\"" + std::string(text) + "\" is not a slot number 1..15");
  }
  return slot;
}

std::set<int> ParseSlotList(std::string_view list) {
  std::set<int> slots;
  std::size_t start = 0;
  // "<=" lets the last item, after the final comma or the whole list when there is none, be
  // parsed; so an empty list or a trailing comma gives an empty item, which ParseSlot refuses.
  while (start <= list.size()) {
    // find returns npos for the last item; the clamp makes it end at the list's end.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view item = list.substr(start, comma - start);
    // "5-7" inserts 5, 6 and 7; "7-5" is refused, and "-3" has an empty first part, which is
    // refused.
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      slots.insert(ParseSlot(item));
    } else {
      const int first = ParseSlot(item.substr(0, dash));
      const int last = ParseSlot(item.substr(dash + 1));
      if (first > last) {
        throw UsageError("\"" + std::string(item) + "\" is an empty range of slots");
      }
      for (int slot = first; slot <= last; ++slot) {
        slots.insert(slot);
      }
    }
    // After the last item the comma equals the size, so start goes one past it and the loop ends.
    start = comma + 1;
  }
  return slots;
}

TxArguments ParseTxArguments(std::span<const std::string> args,
                             std::span<const OptionSpec> options) {
  // --port is always accepted, ahead of the sub-command's own options.
  std::vector<OptionSpec> accepted{{"--port", true}};
  accepted.insert(accepted.end(), options.begin(), options.end());
  const ParsedArguments given = ParseArguments(args, accepted);
  TxArguments parsed;
  parsed.port = given.Value("--port").value_or("");
  if (const std::optional<std::string> slot = given.Value("--slot")) {
    parsed.slot = ParseSlot(*slot);
  }
  parsed.slots = given.Value("--slots");
  // Checked here so a bad --slots fails as a usage error before anything connects; the result is
  // dropped and the caller parses the list again.
  if (parsed.slots) static_cast<void>(ParseSlotList(*parsed.slots));
  parsed.force = given.Has("--force");
  parsed.dry_run = given.Has("--dry-run");
  parsed.diff = given.Has("--diff");
  parsed.operands = given.operands;
  // Checked after parsing, so unknown options are refused first.
  if (parsed.port.empty()) {
    throw UsageError("--port PORT is required");
  }
  return parsed;
}

std::string Printable(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return text;
}

std::string PaddedName(const std::string& name, std::size_t width) {
  const auto characters =
      static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Café" is five bytes
        // and four characters, so width 8 adds four spaces.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
  // Names as wide as the column or wider are returned whole, never cut.
  return characters >= width ? name : name + std::string(width - characters, ' ');
}

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With three names: "a", then ", b", then " and c".
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

void Reporter::SlotStarted(int slot) {
  // Progress starts at block 0 of the blocks one record takes.
  Show(slot, 0, static_cast<int>(link::BlockCountFor(kRecordSize)));
}

void Reporter::SlotFailed(int slot, link::SlotStage stage, const std::string& message) {
  // Clearing first puts the message at the start of a clean line.
  Clear();
  // File failures carry the file's name already; link failures need the slot's.
  if (stage == link::SlotStage::kRead || stage == link::SlotStage::kWrite) {
    output_.err << "slot " << slot << ": ";
  }
  output_.err << message << '\n';
}

void Reporter::Clear() {
  if (shown_) {
    // Carriage return, spaces and carriage return blank the progress line in place.
    output_.err << '\r' << std::string(kWidth, ' ') << '\r' << std::flush;
    shown_ = false;
  }
}

void Reporter::Show(int slot, int done, int count) {
  // Off a terminal nothing is shown and shown_ stays false, so Clear writes nothing either.
  if (!output_.err_is_terminal) {
    return;
  }
  std::string line = "slot " + std::to_string(slot) + ": block " + std::to_string(done) + "/" +
                     std::to_string(count);
  // Padded to kWidth so a shorter line fully covers the one it replaces.
  line.resize(std::max(line.size(), kWidth), ' ');
  output_.err << '\r' << line << std::flush;
  shown_ = true;
}

void SlotLister::SlotSucceeded(int slot, const std::string& name) {
  Clear();
  // Flushed so each slot's line appears as the slot completes, even when stdout is a pipe.
  output().out << slot << " : " << name << suffix_ << '\n' << std::flush;
}

std::unique_ptr<link::TUP02Tool> ConnectOrReport(const std::string& port, Output& output) {
  // The tool owns its QtSerialPort; a failed Connect leaves the reason in LastError.
  auto tool = std::make_unique<link::TUP02Tool>(std::make_unique<link::QtSerialPort>());
  if (!tool->Connect(port)) {
    output.err << tool->LastError() << '\n';
    return nullptr;
  }
  return tool;
}

void ExpectOperands(const TxArguments& args, std::size_t count, const char* what) {
  if (args.operands.size() != count) {
    // For example "expected one folder".
    throw UsageError(std::string("expected ") + what);
  }
}

}  // namespace trimwell::cli
