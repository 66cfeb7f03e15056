// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Golden transcripts of the UP02 link: every byte the program sends and the transmitter answers
// in a download, an upload and the information request, written out here from the protocol's
// description and not from the program's constants (nothing below uses link::kSoh, BlockCountFor
// or TUP02Tool::Crc16). A port replays the transmitter's turns, each only once the program has
// sent every byte before it, and records what the program writes and the pauses it makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/serial_port.h"
#include "link/steady_clock.h"
#include "link/tup02_tool.h"

namespace trimwell::link {
namespace {

using std::chrono::milliseconds;

// The protocol's bytes, as XMODEM-CRC names them.
constexpr std::uint8_t SOH = 0x01;  // start of a 128-byte block
constexpr std::uint8_t EOT = 0x04;  // end of transmission
constexpr std::uint8_t ACK = 0x06;  // block (or EOT) received
constexpr std::uint8_t C = 0x43;    // 'C': the receiver is ready for blocks with a CRC

// The model record of the transfers: 792 bytes, each block's bytes unlike any other block's.
std::vector<std::uint8_t> Record() {
  std::vector<std::uint8_t> record(792);
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(i * 7 + (i >> 7));
  }
  return record;
}

// One block on the wire: its number, the number's complement, the CRC of its data. 792 bytes
// travel in 7 blocks: six full ones, then 24 bytes and 104 zero bytes of padding. The CRCs are
// CRC-16/XMODEM (polynomial 0x1021, initial 0), computed apart from either end of the link with
// Python's binascii.crc_hqx(data, 0), and sent high byte first.
struct Block {
  std::uint8_t number;
  std::uint8_t complement;
  std::uint8_t crc_high;
  std::uint8_t crc_low;
};
constexpr Block kRecordBlocks[] = {
    {0x01, 0xFE, 0x79, 0x78}, {0x02, 0xFD, 0x2E, 0x9A}, {0x03, 0xFC, 0xE3, 0x3C},
    {0x04, 0xFB, 0x95, 0x06}, {0x05, 0xFA, 0xD8, 0xD6}, {0x06, 0xF9, 0xCC, 0x47},
    {0x07, 0xF8, 0xAC, 0xD3},
};

// SOH, number, complement, the 128 data bytes from `data` (zero past its end), CRC high, low.
std::vector<std::uint8_t> BlockBytes(const Block& block, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> bytes{SOH, block.number, block.complement};
  const std::size_t from = (block.number - 1u) * 128u;
  for (std::size_t i = from; i < from + 128; ++i) bytes.push_back(i < data.size() ? data[i] : 0);
  bytes.push_back(block.crc_high);
  bytes.push_back(block.crc_low);
  return bytes;
}

std::vector<std::uint8_t> Ascii(std::string_view text) { return {text.begin(), text.end()}; }

// A transcript: the program's bytes, its pauses and the transmitter's bytes, in order.
struct Turn {
  enum class Side { Program, Pause, Transmitter } side;
  std::vector<std::uint8_t> bytes;
  milliseconds pause{0};
};

class Transcript {
 public:
  Transcript& Program(std::vector<std::uint8_t> bytes) {
    return Add({Turn::Side::Program, std::move(bytes)});
  }
  Transcript& Pause(milliseconds duration) { return Add({Turn::Side::Pause, {}, duration}); }
  Transcript& Transmitter(std::vector<std::uint8_t> bytes) {
    return Add({Turn::Side::Transmitter, std::move(bytes)});
  }

  [[nodiscard]] const std::vector<Turn>& turns() const { return turns_; }

  // One line a turn; bytes in hex, a command or a reply as quoted text.
  [[nodiscard]] std::string Render() const {
    std::string text;
    for (const Turn& turn : turns_) {
      static const char* const kSides[] = {"program    ", "pause      ", "transmitter"};
      text += kSides[static_cast<int>(turn.side)];
      if (turn.side == Turn::Side::Pause) {
        text += " " + std::to_string(turn.pause.count()) + " ms";
      } else if (turn.bytes.size() > 1 && std::all_of(turn.bytes.begin(), turn.bytes.end(),
                                                      [](auto b) { return b >= 32 && b < 127; })) {
        text += " \"" + std::string(turn.bytes.begin(), turn.bytes.end()) + "\"";
      } else {
        for (const std::uint8_t byte : turn.bytes) {
          static const char kHex[] = "0123456789ABCDEF";
          text += {' ', kHex[byte >> 4], kHex[byte & 15]};
        }
      }
      text += '\n';
    }
    return text;
  }

 private:
  // Bytes of one side that follow each other make one turn, as on the wire.
  Transcript& Add(Turn turn) {
    if (turn.side != Turn::Side::Pause && !turns_.empty() && turns_.back().side == turn.side) {
      turns_.back().bytes.insert(turns_.back().bytes.end(), turn.bytes.begin(), turn.bytes.end());
    } else {
      turns_.push_back(std::move(turn));
    }
    return *this;
  }

  std::vector<Turn> turns_;
};

// The transmitter of a golden transcript. It answers only what it was sent: each of its bytes
// can be read once the program has written exactly the program's bytes that come before it in
// the transcript, and never before. What happened is recorded as a transcript of its own.
class ScriptedPort final : public SerialPort {
 public:
  explicit ScriptedPort(const Transcript& golden, Transcript& seen) : seen_(seen) {
    for (const Turn& turn : golden.turns()) {
      if (turn.side == Turn::Side::Program) {
        expected_.insert(expected_.end(), turn.bytes.begin(), turn.bytes.end());
      } else if (turn.side == Turn::Side::Transmitter) {
        for (const std::uint8_t byte : turn.bytes) replies_.push_back({byte, expected_.size()});
      }
    }
  }

  bool Open(std::string_view name) override {
    opened_ = std::string(name);
    return open_ = true;
  }
  bool Configure(const PortSettings& settings) override {
    settings_ = settings;
    return true;
  }
  [[nodiscard]] bool IsOpen() const override { return open_; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override {
    written_.insert(written_.end(), bytes.begin(), bytes.end());
    seen_.Program({bytes.begin(), bytes.end()});
    return bytes.size();
  }
  [[nodiscard]] std::optional<std::uint8_t> ReadByte(milliseconds) override {
    if (!Ready()) return std::nullopt;
    seen_.Transmitter({replies_[next_].byte});
    return replies_[next_++].byte;
  }
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t> bytes, milliseconds) override {
    std::size_t count = 0;
    while (count < bytes.size() && Ready()) bytes[count++] = replies_[next_++].byte;
    if (count > 0) seen_.Transmitter({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)});
    return count;
  }
  void Close() override { open_ = false; }
  [[nodiscard]] std::vector<std::string> ListPorts() const override { return {}; }

  // The transmitter's bytes the program never read, as if read at the end (the ACK of the last
  // EOT needs no reading), so the recorded transcript shows everything the transmitter said.
  void RecordUnread() {
    std::vector<std::uint8_t> unread;
    for (std::size_t i = next_; i < replies_.size(); ++i) unread.push_back(replies_[i].byte);
    if (!unread.empty()) seen_.Transmitter(unread);
  }

  [[nodiscard]] const std::string& opened() const { return opened_; }
  [[nodiscard]] const std::optional<PortSettings>& settings() const { return settings_; }

 private:
  struct Reply {
    std::uint8_t byte;
    std::size_t after;  // the program's bytes that come before it
  };

  [[nodiscard]] bool Ready() const {
    if (next_ >= replies_.size()) return false;
    const std::size_t after = replies_[next_].after;
    return written_.size() == after && std::equal(written_.begin(), written_.end(),
                                                  expected_.begin());
  }

  Transcript& seen_;
  std::vector<std::uint8_t> expected_;
  std::vector<Reply> replies_;
  std::size_t next_ = 0;
  std::vector<std::uint8_t> written_;
  std::string opened_;
  std::optional<PortSettings> settings_;
  bool open_ = false;
};

// Virtual time: every reading moves it on a little, so a program stuck waiting for an answer
// runs out of its budget at once; pauses pass without waiting and are recorded.
class RecordingClock final : public SteadyClock {
 public:
  explicit RecordingClock(Transcript& seen) : seen_(seen) {}
  [[nodiscard]] TimePoint Now() const override { return now_ += milliseconds(1); }
  void SleepFor(milliseconds duration) const override {
    now_ += duration;
    seen_.Pause(duration);
  }

 private:
  Transcript& seen_;
  mutable TimePoint now_{};
};

// The golden transcript's start: the port opened at 38400 baud, 8 data bits, no parity, one stop
// bit, no flow control, and the greeting answered.
Transcript Greeting() {
  Transcript golden;
  golden.Program(Ascii("TOOL is UP02")).Transmitter(Ascii("devention>"));
  return golden;
}

class WireTranscriptTest : public ::testing::Test {
 protected:
  // Connects a tool to a port that plays `golden`.
  TUP02Tool& Connect(const Transcript& golden) {
    auto port = std::make_unique<ScriptedPort>(golden, seen_);
    port_ = port.get();
    tool_ = std::make_unique<TUP02Tool>(std::move(port), clock_);
    EXPECT_TRUE(tool_->Connect("/dev/ttyUSB0")) << tool_->LastError();
    EXPECT_EQ(port_->opened(), "/dev/ttyUSB0");
    EXPECT_TRUE(port_->settings().has_value());
    if (port_->settings()) {
      const PortSettings& settings = *port_->settings();
      EXPECT_EQ(settings.baud_rate, 38400);
      EXPECT_EQ(settings.data_bits, 8);
      EXPECT_EQ(settings.parity, 'N');
      EXPECT_EQ(settings.stop_bits, 1);
      EXPECT_FALSE(settings.software_flow_control);
      EXPECT_FALSE(settings.hardware_flow_control);
    }
    return *tool_;
  }
  std::string Seen() {
    port_->RecordUnread();
    return seen_.Render();
  }

  Transcript seen_;
  RecordingClock clock_{seen_};
  ScriptedPort* port_ = nullptr;
  std::unique_ptr<TUP02Tool> tool_;
};

// ReadModel(12): the command names the slot counted from 0 and has no terminator; the program
// pauses so the transmitter sees where the command ends, then asks with 'C'. The transmitter
// sends the seven blocks, each acknowledged, and EOT, which is acknowledged too.
TEST_F(WireTranscriptTest, ADownloadByteByByte) {
  const std::vector<std::uint8_t> record = Record();
  Transcript golden = Greeting();
  golden.Program(Ascii("ReadE2p 11")).Pause(milliseconds(250)).Program({C});
  for (const Block& block : kRecordBlocks) {
    golden.Transmitter(BlockBytes(block, record)).Program({ACK});
  }
  golden.Transmitter({EOT}).Program({ACK});

  TUP02Tool& tool = Connect(golden);
  std::vector<std::uint8_t> read(792, 0xEE);
  EXPECT_TRUE(tool.ReadModel(12, read)) << tool.LastError();
  EXPECT_EQ(Seen(), golden.Render());
  EXPECT_EQ(read, record);
  EXPECT_EQ(tool.LastError(), "");
}

// WriteModel(3): after the command and its pause the transmitter asks with 'C'; the program
// sends the seven blocks (the last one padded with zero bytes), each acknowledged, then EOT.
TEST_F(WireTranscriptTest, AnUploadByteByByte) {
  const std::vector<std::uint8_t> record = Record();
  Transcript golden = Greeting();
  golden.Program(Ascii("E2prom 2")).Pause(milliseconds(250)).Transmitter({C});
  for (const Block& block : kRecordBlocks) {
    golden.Program(BlockBytes(block, record)).Transmitter({ACK});
  }
  golden.Program({EOT}).Transmitter({ACK});

  TUP02Tool& tool = Connect(golden);
  EXPECT_TRUE(tool.WriteModel(3, record)) << tool.LastError();
  EXPECT_EQ(Seen(), golden.Render());
  EXPECT_EQ(tool.LastError(), "");
}

// The information text travels in one block of its own: the text, then zero bytes.
TEST_F(WireTranscriptTest, TheInformationRequestByteByByte) {
  Transcript golden = Greeting();
  golden.Program(Ascii("Information")).Pause(milliseconds(250)).Program({C});
  golden.Transmitter(BlockBytes({0x01, 0xFE, 0x26, 0x3C}, Ascii("DEVO-7 v2.1"))).Program({ACK});
  golden.Transmitter({EOT}).Program({ACK});

  TUP02Tool& tool = Connect(golden);
  std::string info;
  EXPECT_TRUE(tool.GetInformation(info)) << tool.LastError();
  EXPECT_EQ(Seen(), golden.Render());
  EXPECT_EQ(info, "DEVO-7 v2.1");
}

}  // namespace
}  // namespace trimwell::link
