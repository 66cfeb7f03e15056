// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "txsim/transmitter_simulator.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

#include "txsim/protocol.h"

namespace trimwell::txsim {

// The protocol as the simulator knows it, never the program's constants (see txsim/protocol.h).
using up02::kAck;
using up02::kCrcReady;
using up02::kEot;
using up02::kHandshakeCommand;
using up02::kInformationCommand;
using up02::kNak;
using up02::kReadCommand;
using up02::kSoh;
using up02::kWriteCommand;
constexpr std::size_t kBlockDataSize = up02::kDataSize;
constexpr std::size_t kBlockBodySize = up02::kBodySize;

namespace {

// Covers the slots 0..14 the program sends; a number from 15 to 99 still parses and is then
// refused by Execute.
constexpr std::size_t kMaxDigits = 2;

// The program pauses 250 ms after every command; a shorter silence is enough to end one.
constexpr std::chrono::milliseconds kCommandPause{60};
// How long the simulator waits for the program's next byte within a transfer before it gives
// the transfer up (longer than the program's own one-second waits).
constexpr std::chrono::milliseconds kReplyWait{2000};
// Time allowed for the 132 bytes after an uploaded block's SOH before the block counts as short.
constexpr std::chrono::milliseconds kBodyWait{1000};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsPrefixOf(std::string_view text, std::string_view whole) {
  return text.size() <= whole.size() && StartsWith(whole, text);
}

// "ReadE2p 3" and the like: the command word followed by one or two digits.
std::optional<int> NumberAfter(std::string_view text, std::string_view word) {
  // A command word with nothing after it, or with more than two characters after it, is no
  // command. "ReadE2p 14" gives 14; "ReadE2p ", "ReadE2p 1a" and "ReadE2p 140" give nothing.
  if (!StartsWith(text, word) || text.size() == word.size() ||
      text.size() > word.size() + kMaxDigits) {
    return std::nullopt;
  }
  int number = 0;
  for (const char c : text.substr(word.size())) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    number = number * 10 + (c - '0');
  }
  return number;
}

// True while the text already is a command or could still become one. Accept drops leading bytes
// until this holds, so "InfoE" shrinks to "E", which may begin "E2prom ".
bool CouldBeCommand(std::string_view text) {
  return IsPrefixOf(text, kHandshakeCommand) || IsPrefixOf(text, kInformationCommand) ||
         IsPrefixOf(text, kReadCommand) || IsPrefixOf(text, kWriteCommand) ||
         NumberAfter(text, kReadCommand) || NumberAfter(text, kWriteCommand);
}

std::string BlockCountText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " block" : " blocks");
}

}  // namespace

// number is the slot counted from 0, as the program sends it; text is only logged.
struct TransmitterSimulator::Command {
  enum class Kind { Handshake, Information, Read, Write } kind;
  int number = 0;
  bool ready_seen = false;  // the program's 'C' already arrived as the command's end
  std::string text;
};

TransmitterSimulator::TransmitterSimulator(Wire& wire, SlotStore& slots, SimulatorOptions options,
                                           std::ostream& log)
    : wire_(wire), slots_(slots), options_(std::move(options)), log_(log) {}

// Each round handles one byte. A byte handed back by the last transfer comes first, then what the
// wire already holds, and only then does the loop wait in poll on the wire and standard input.
void TransmitterSimulator::Run(int input_fd) {
  for (;;) {
    std::optional<std::uint8_t> byte;
    if (handed_back_) {
      byte = std::exchange(handed_back_, std::nullopt);
    } else if (wire_.HasBuffered()) {
      byte = wire_.ReadByte(std::chrono::milliseconds::zero());
    } else {
      std::array<pollfd, 2> entries{pollfd{wire_.fd(), POLLIN, 0}, pollfd{input_fd, POLLIN, 0}};
      // With nothing pending, poll waits with no timeout. A partial command ends after 60 ms of
      // silence, so "ReadE2p 1" is executed only once no "4" follows it.
      const int timeout = pending_.empty() ? -1 : static_cast<int>(kCommandPause.count());
      const int ready = poll(entries.data(), entries.size(), timeout);
      if (ready < 0 && errno == EINTR) {
        continue;
      }
      if (ready < 0) {
        return;
      }
      if (entries[1].revents != 0) {
        std::array<char, 256> discard{};
        // Standard input is read only to notice its end or an error; its bytes are discarded.
        if (read(input_fd, discard.data(), discard.size()) <= 0) {
          return;
        }
      }
      if (ready == 0) {
        // On a timeout, only a pending read or write command is completed; any other pending text
        // is thrown away.
        if (const std::optional<Command> command = FinishOnPause()) {
          if (Execute(*command) == Outcome::HangUp) {
            return;
          }
        }
        continue;
      }
      if (entries[0].revents == 0) {
        continue;
      }
      if (!wire_.Fill()) {
        return;
      }
      byte = wire_.ReadByte(std::chrono::milliseconds::zero());
    }
    if (!byte) {
      if (wire_.dropped()) {
        return;
      }
      continue;
    }
    // An Abandoned outcome keeps the loop going; only HangUp or a dropped line ends it.
    if (const std::optional<Command> command = Accept(*byte)) {
      if (Execute(*command) == Outcome::HangUp) {
        return;
      }
    }
    if (wire_.dropped()) {
      return;
    }
  }
}

std::optional<TransmitterSimulator::Command> TransmitterSimulator::Accept(std::uint8_t byte) {
  // A 'C' right after "ReadE2p N" ends that command at once and counts as the program's ready
  // byte, so Execute does not wait for another.
  if (byte == kCrcReady) {
    if (const std::optional<int> number = NumberAfter(pending_, kReadCommand)) {
      Command command{Command::Kind::Read, *number, true, pending_};
      pending_.clear();
      return command;
    }
  }
  pending_.push_back(static_cast<char>(byte));
  // Stray bytes (acknowledgements of an abandoned transfer, line noise) are dropped until what
  // is left could start a command again.
  while (!pending_.empty() && !CouldBeCommand(pending_)) {
    pending_.erase(0, 1);
  }
  // Handshake and information have fixed text and are complete on an exact match. Read and write
  // commands need the 'C' or a pause, because one more digit may follow.
  if (pending_ == kHandshakeCommand) {
    pending_.clear();
    return Command{Command::Kind::Handshake, 0, false, std::string(kHandshakeCommand)};
  }
  if (pending_ == kInformationCommand) {
    pending_.clear();
    return Command{Command::Kind::Information, 0, false, std::string(kInformationCommand)};
  }
  return std::nullopt;
}

std::optional<TransmitterSimulator::Command> TransmitterSimulator::FinishOnPause() {
  const std::string text = std::exchange(pending_, std::string());
  if (const std::optional<int> number = NumberAfter(text, kReadCommand)) {
    return Command{Command::Kind::Read, *number, false, text};
  }
  if (const std::optional<int> number = NumberAfter(text, kWriteCommand)) {
    return Command{Command::Kind::Write, *number, false, text};
  }
  return std::nullopt;
}

// Every command is logged first. The handshake reply needs no answer, and a write goes to
// ReceiveBlocks. Reads and the information request wait for the program's 'C' unless it came with
// the command.
TransmitterSimulator::Outcome TransmitterSimulator::Execute(const Command& command) {
  log_ << "command: " << command.text << '\n' << std::flush;
  if (command.kind == Command::Kind::Handshake) {
    wire_.Write(std::span(reinterpret_cast<const std::uint8_t*>(options_.handshake_reply.data()),
                          options_.handshake_reply.size()));
    return Outcome::Done;
  }
  // The program counts slots from 0, so 14 is the last one; "ReadE2p 15" is logged as slot 16 and
  // refused.
  if ((command.kind == Command::Kind::Read || command.kind == Command::Kind::Write) &&
      command.number >= kSlotCount) {
    log_ << "ignored: there is no slot " << command.number + 1 << '\n' << std::flush;
    return Outcome::Abandoned;
  }
  if (command.kind == Command::Kind::Write) {
    return ReceiveBlocks(command.number + 1);
  }
  if (!command.ready_seen) {
    const std::optional<std::uint8_t> ready = wire_.ReadByte(kReplyWait);
    // Any other byte is handed back, so it starts the next command instead of being lost.
    if (ready != kCrcReady) {
      if (ready) {
        HandBack(*ready);
      }
      log_ << "abandoned: no 'C' after the command\n" << std::flush;
      return Outcome::Abandoned;
    }
  }
  std::vector<std::uint8_t> area;
  // The information text fills one zero-padded block and is cut at 128 bytes.
  if (command.kind == Command::Kind::Information) {
    area.assign(kBlockDataSize, 0);
    std::copy_n(options_.information.begin(), std::min(options_.information.size(), kBlockDataSize),
                area.begin());
  } else {
    const ModelRecord& record = slots_.Get(command.number + 1);
    // A 792-byte record goes out in 7 blocks, the last holding 24 record bytes and 104 zeros.
    area.assign(up02::BlocksFor(record.size()) * kBlockDataSize, 0);
    std::copy(record.begin(), record.end(), area.begin());
  }
  // The 'C' has already been taken off the line, so the program is left waiting for a block.
  if (options_.never_answer) {
    log_ << "fault: not answering 'C'\n" << std::flush;
    return Outcome::Abandoned;
  }
  const Outcome outcome = SendBlocks(area);
  if (outcome == Outcome::Done && command.kind == Command::Kind::Read) {
    log_ << "sent slot " << command.number + 1 << '\n' << std::flush;
  }
  return outcome;
}

// Each block is sent only after the previous one is acknowledged. NAK resends the same block and
// 'C' restarts from block 1; silence or any other byte abandons the transfer. Faults that already
// fired stay spent after a restart.
TransmitterSimulator::Outcome TransmitterSimulator::SendBlocks(std::span<const std::uint8_t> area) {
  const int count = static_cast<int>(area.size() / kBlockDataSize);
  const std::array<std::uint8_t, kBlockDataSize> surplus{};
  int current = 1;
  for (;;) {
    // A skipped middle block moves straight on to the next number. A skipped last block ends the
    // transfer with EOT at once.
    if (current <= count && TakeFault(options_.skip_block, current)) {
      log_ << "fault: block " << current << " left out\n" << std::flush;
      if (current < count) {
        ++current;
        continue;
      }
      return FinishSending();
    }
    if (current <= count) {
      SendBlock(current, area.subspan((current - 1) * kBlockDataSize, kBlockDataSize));
    } else {
      log_ << "fault: surplus block " << current << '\n' << std::flush;
      SendBlock(current, surplus);
    }
    // Fires as soon as the block is written, before any answer is awaited.
    if (TakeFault(options_.hang_up_after_block, current)) {
      log_ << "fault: hanging up after block " << current << '\n' << std::flush;
      return Outcome::HangUp;
    }
    const std::optional<std::uint8_t> reply = wire_.ReadByte(kReplyWait);
    if (!reply) {
      log_ << "abandoned: no answer to block " << current << '\n' << std::flush;
      return Outcome::Abandoned;
    }
    if (*reply == kNak) {
      log_ << "block " << current << " answered with NAK\n" << std::flush;
      continue;
    }
    if (*reply == kCrcReady) {
      current = 1;
      continue;
    }
    if (*reply != kAck) {
      HandBack(*reply);
      log_ << "abandoned: unexpected byte after block " << current << '\n' << std::flush;
      return Outcome::Abandoned;
    }
    // exchange clears the flag, so one surplus block numbered count + 1 follows. After its ACK,
    // current is past count and the transfer ends.
    if (current == count && std::exchange(options_.extra_block, false)) {
      ++current;
      continue;
    }
    if (current < count) {
      ++current;
      continue;
    }
    return FinishSending();
  }
}

// After EOT, an ACK and silence both count as done. Any other byte is handed back as the possible
// start of a command.
TransmitterSimulator::Outcome TransmitterSimulator::FinishSending() {
  wire_.WriteByte(kEot);
  const std::optional<std::uint8_t> ack = wire_.ReadByte(kReplyWait);
  if (ack && *ack != kAck) {
    HandBack(*ack);
  }
  return Outcome::Done;
}

// Valid blocks are kept by their number, and a repeated block overwrites the earlier copy. The
// slot is written only if every block from 1 to count arrived before EOT.
TransmitterSimulator::Outcome TransmitterSimulator::ReceiveBlocks(int slot) {
  if (options_.never_answer) {
    log_ << "fault: not sending 'C'\n" << std::flush;
    return Outcome::Abandoned;
  }
  // Counted before the first 'C' is sent, so hang_up_in_upload can name the Nth upload of the run.
  ++uploads_;
  const std::size_t count = up02::BlocksFor(kRecordSize);
  // Storing needs every block received, so each of these bytes is overwritten before a record is
  // built.
  std::vector<std::uint8_t> area(count * kBlockDataSize, 0xFF);
  std::vector<bool> received(count, false);
  wire_.WriteByte(kCrcReady);
  for (;;) {
    const std::optional<std::uint8_t> byte = wire_.ReadByte(kReplyWait);
    if (!byte) {
      log_ << "abandoned: the upload stopped\n" << std::flush;
      return Outcome::Abandoned;
    }
    if (*byte == kEot) {
      wire_.WriteByte(kAck);
      break;
    }
    if (*byte != kSoh) {
      HandBack(*byte);
      log_ << "abandoned: unexpected byte in the upload\n" << std::flush;
      return Outcome::Abandoned;
    }
    std::array<std::uint8_t, kBlockBodySize> body{};
    // A short block gets a NAK, and the loop waits for the next SOH or EOT.
    if (wire_.Read(body, kBodyWait) < body.size()) {
      log_ << "rejected: short block\n" << std::flush;
      wire_.WriteByte(kNak);
      continue;
    }
    const auto data = std::span(body).subspan(2, kBlockDataSize);
    const auto crc = static_cast<std::uint16_t>(body[130] << 8 | body[131]);
    // Number and complement must sum to 255, so their XOR is 0xFF: block 3 comes with 252, and
    // 0x03 ^ 0xFC = 0xFF. The CRC covers only the 128 data bytes.
    if ((body[0] ^ body[1]) != 0xFF || up02::Crc16(data) != crc) {
      log_ << "rejected: damaged block\n" << std::flush;
      wire_.WriteByte(kNak);
      continue;
    }
    const int number = body[0];
    log_ << "received block " << number << '\n' << std::flush;
    // Checked before the block is kept, so a block NAKed here is not marked received.
    if (TakeFault(options_.nak_block, number)) {
      log_ << "fault: NAK for block " << number << '\n' << std::flush;
      wire_.WriteByte(kNak);
      continue;
    }
    // Blocks numbered outside 1..count, block 0 included, are acknowledged but not kept.
    if (number >= 1 && static_cast<std::size_t>(number) <= count) {
      std::copy(data.begin(), data.end(), area.begin() + (number - 1) * kBlockDataSize);
      received[number - 1] = true;
    }
    // The block is already kept, but the slot is not written. The second fault matches uploads_
    // only on block 1.
    if (TakeFault(options_.hang_up_after_block, number) ||
        (number == 1 && TakeFault(options_.hang_up_in_upload, uploads_))) {
      log_ << "fault: hanging up after block " << number << '\n' << std::flush;
      return Outcome::HangUp;
    }
    // The block stays kept and marked received even though it is answered with 'C'.
    if (TakeFault(options_.restart_after_block, number)) {
      log_ << "fault: restart after block " << number << '\n' << std::flush;
      wire_.WriteByte(kCrcReady);
      continue;
    }
    wire_.WriteByte(kAck);
  }
  // EOT was already acknowledged, so the program sees a finished transfer while the slot keeps its
  // old record.
  if (std::find(received.begin(), received.end(), false) != received.end()) {
    log_ << "not stored: the upload missed blocks\n" << std::flush;
    return Outcome::Done;
  }
  ModelRecord record{};
  std::copy_n(area.begin(), kRecordSize, record.begin());
  // The bytes after the record in the last block; the log counts those that are not zero.
  const auto padding = std::span(area).subspan(kRecordSize);
  const auto non_zero =
      std::count_if(padding.begin(), padding.end(), [](std::uint8_t b) { return b != 0; });
  slots_.Put(slot, record);
  log_ << "stored slot " << slot << " from " << BlockCountText(count) << ", padding "
       << padding.size() << " bytes, " << non_zero << " not zero\n"
       << std::flush;
  return Outcome::Done;
}

// The frame is SOH, number, complement, 128 data bytes and the CRC high byte first, 133 bytes in
// one write.
void TransmitterSimulator::SendBlock(int number, std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, kBlockBodySize + 1> block{};
  block[0] = kSoh;
  // Block 0 goes out with complement 255 and a correct CRC, so only its number is wrong.
  if (TakeFault(options_.zero_number_block, number)) {
    log_ << "fault: block " << number << " numbered 0\n" << std::flush;
    number = 0;
  }
  block[1] = static_cast<std::uint8_t>(number);
  block[2] = static_cast<std::uint8_t>(255 - number);
  std::copy(data.begin(), data.end(), block.begin() + 3);
  std::uint16_t crc = up02::Crc16(data);
  // Flipping the lowest bit keeps the block's length and layout but fails the CRC check.
  if (TakeFault(options_.bad_crc_block, number)) {
    log_ << "fault: bad CRC in block " << number << '\n' << std::flush;
    crc ^= 0x0001;
  }
  // Flipping bit 0x10 breaks the rule that number and complement sum to 255.
  if (TakeFault(options_.bad_complement_block, number)) {
    log_ << "fault: bad complement in block " << number << '\n' << std::flush;
    block[2] ^= 0x10;
  }
  block[131] = static_cast<std::uint8_t>(crc >> 8);
  block[132] = static_cast<std::uint8_t>(crc & 0xFF);
  wire_.Write(block);
}

// Holds a single byte, which Run feeds to Accept before reading the wire again.
void TransmitterSimulator::HandBack(std::uint8_t byte) { handed_back_ = byte; }

// An empty fault never matches. A matching one is reset, so it fires once across all the transfers
// of the run.
bool TransmitterSimulator::TakeFault(std::optional<int>& fault, int block) {
  if (fault == block) {
    fault.reset();
    return true;
  }
  return false;
}

}  // namespace trimwell::txsim
