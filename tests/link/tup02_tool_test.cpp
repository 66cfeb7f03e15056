// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/tup02_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model_record.h"
#include "link/qt_serial_port.h"
#include "link/simulator_process.h"
#include "support/temp_dir.h"

namespace trimwell::link {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::ReadBytes;
using testing::SimulatorProcess;
using testing::TempDir;

// Virtual time: frozen until Start, then every reading moves it on by one step, and pauses pass
// without waiting. The real waits on the port stay short, so a seven-second budget runs out in a
// fraction of a second.
class StepClock final : public SteadyClock {
 public:
  // The clock is created frozen, so readings during Connect do not move it or count toward
  // Measured.
  explicit StepClock(milliseconds step) : step_(step) {}

  void Start() { stepping_ = true; }

  // Each reading after Start moves time on by one step, so elapsed virtual time grows with the
  // number of readings. With a one-second step, a transfer that reads the clock nine times
  // measures eight seconds between its first and last reading.
  TimePoint Now() const override {
    if (stepping_) {
      now_ += step_;
      if (!first_reading_) {
        first_reading_ = now_;
      }
      last_reading_ = now_;
    }
    return now_;
  }
  // A pause adds its length at once and blocks nothing. It shows up in Measured only when a later
  // reading follows it.
  void SleepFor(milliseconds duration) const override { now_ += duration; }

  // From the first reading after Start to the last one.
  [[nodiscard]] milliseconds Measured() const {
    return std::chrono::duration_cast<milliseconds>(last_reading_ - first_reading_.value_or(now_));
  }

 private:
  milliseconds step_;
  bool stepping_ = false;
  // These are mutable because the SteadyClock interface declares Now and SleepFor const.
  mutable TimePoint now_{};
  mutable std::optional<TimePoint> first_reading_;
  mutable TimePoint last_reading_{};
};

std::unique_ptr<TUP02Tool> MakeTool(const SteadyClock& clock = RealSteadyClock::Instance(),
                                    Up02Timing timing = {}) {
  return std::make_unique<TUP02Tool>(std::make_unique<QtSerialPort>(), clock, timing);
}

// Byte i is i*37+seed, cut to eight bits; for example, index 7 with seed 3 gives 262, stored as 6.
// Two different seeds differ at every index, so a block written to the wrong slot or put in the
// wrong place shows up.
ModelRecord Pattern(std::uint8_t seed) {
  ModelRecord record{};
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(i * 37 + seed);
  }
  return record;
}

std::vector<std::uint8_t> Bytes(const ModelRecord& record) {
  return {record.begin(), record.end()};
}

// The simulator stores slots as files in the given directory, named like slot04.bin, which the
// tests read back.
std::vector<std::string> WithDir(std::vector<std::string> options, const TempDir& dir) {
  options.insert(options.end(), {"--dir", dir.path().string()});
  return options;
}

// Each case runs the usual nine-digit check string under one polynomial and initial value. The
// last check requires an empty input to return the initial value unchanged.
TEST(Crc16Test, MatchesPublishedCheckValues) {
  const std::string_view check = "123456789";
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
  struct Case {
    std::uint16_t polynomial;
    std::uint16_t initial;
    std::uint16_t expected;
  };
  for (const Case& c : {Case{0x1021, 0x0000, 0x31C3},     // CRC-16/XMODEM
                        Case{0x1021, 0xFFFF, 0x29B1},     // CRC-16/IBM-3740
                        Case{0x8005, 0x0000, 0xFEE8}}) {  // CRC-16/UMTS
    EXPECT_EQ(TUP02Tool::Crc16(bytes, c.polynomial, c.initial), c.expected)
        << std::hex << "polynomial " << c.polynomial << " initial " << c.initial;
  }
  EXPECT_EQ(TUP02Tool::Crc16({}, 0x1021, 0x1234), 0x1234);
}

TEST(ConnectTest, UnknownPortIsReportedWithItsName) {
  auto tool = MakeTool();
  EXPECT_FALSE(tool->Connect("/nonexistent/ttyTrimwell"));
  EXPECT_FALSE(tool->IsConnected());
  // The error text carries the port name exactly as the caller passed it.
  EXPECT_EQ(tool->LastError(), "Cannot open port /nonexistent/ttyTrimwell");
}

struct HandshakeCase {
  const char* name;
  std::optional<std::string> reply;  // nothing: the simulator's usual "devention>"
  bool connected;
  friend void PrintTo(const HandshakeCase& c, std::ostream* os) { *os << c.name; }
};

class HandshakeTest : public ::testing::TestWithParam<HandshakeCase> {};

// The simulator logs the TOOL command even when it then sends a refused reply, so each case proves
// the command was sent. Disconnect after either outcome leaves the tool not connected.
TEST_P(HandshakeTest, OnlyTheExactReplyConnects) {
  const HandshakeCase& c = GetParam();
  std::vector<std::string> options;
  if (c.reply) {
    options = {"--handshake-reply", *c.reply};
  }
  SimulatorProcess simulator(options);
  auto tool = MakeTool();
  EXPECT_EQ(tool->Connect(simulator.port()), c.connected);
  EXPECT_EQ(tool->IsConnected(), c.connected);
  EXPECT_EQ(tool->LastError(), c.connected ? "" : "Not connected to deVention");
  EXPECT_TRUE(simulator.WaitForLog("command: TOOL is UP02"));
  tool->Disconnect();
  EXPECT_FALSE(tool->IsConnected());
}

// Each refused reply differs from the accepted one in a single way: letter case, a line end inside
// it, a leading byte, a missing terminator, or silence. So the match must be exact.
INSTANTIATE_TEST_SUITE_P(Replies, HandshakeTest,
                         ::testing::Values(HandshakeCase{"Devention", std::nullopt, true},
                                           HandshakeCase{"CapitalD", "Devention>", false},
                                           HandshakeCase{"LineEndBeforeTerminator",
                                                         "devention\r\n>", false},
                                           HandshakeCase{"LeadingByte", "xdevention>", false},
                                           HandshakeCase{"NoTerminator", "devention", false},
                                           HandshakeCase{"Silence", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A port that only pretends: it records what was written and refuses the serial settings.
class RefusingSettingsPort final : public SerialPort {
 public:
  // written_ is a reference, so the test can still inspect the bytes after the tool has taken
  // ownership of the port.
  explicit RefusingSettingsPort(std::string& written) : written_(written) {}
  // Open always succeeds and Configure always fails, so any failure here can only come from the
  // settings step.
  bool Open(std::string_view) override { return open_ = true; }
  bool Configure(const PortSettings&) override { return false; }
  [[nodiscard]] bool IsOpen() const override { return open_; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override {
    written_.append(bytes.begin(), bytes.end());
    return bytes.size();
  }
  [[nodiscard]] std::optional<std::uint8_t> ReadByte(milliseconds) override { return std::nullopt; }
  [[nodiscard]] std::size_t Read(std::span<std::uint8_t>, milliseconds) override { return 0; }
  void Close() override { open_ = false; }
  [[nodiscard]] std::vector<std::string> ListPorts() const override { return {}; }

 private:
  std::string& written_;
  bool open_ = false;
};

// A refused Configure must give the same open error, and not a single handshake byte may be
// written.
TEST(ConnectTest, NoHandshakeOverAPortThatRefusedItsSettings) {
  std::string written;
  TUP02Tool tool(std::make_unique<RefusingSettingsPort>(written));
  EXPECT_FALSE(tool.Connect("COM7"));
  EXPECT_EQ(tool.LastError(), "Cannot open port COM7");
  EXPECT_EQ(written, "");
}

// A regular file, a directory and a character device that is no terminal are each refused. The
// model file is compared at the end, so any write into it would show.
TEST(ConnectTest, WhatIsNoSerialDeviceIsNeverOpened) {
  TempDir dir;
  const std::filesystem::path model = dir / "model.dv7";
  const ModelRecord record = Pattern(9);
  testing::WriteBytes(model, record);
  // /dev/null is a character device, but no terminal: it takes no serial settings.
  for (const std::string& name : {model.string(), dir.path().string(), std::string("/dev/null")}) {
    auto tool = MakeTool();
    EXPECT_FALSE(tool->Connect(name)) << name;
    EXPECT_EQ(tool->LastError(), "Cannot open port " + name);
  }
  EXPECT_EQ(ReadBytes(model), Bytes(record));
}

// A failed Connect does not block a later Connect on the same tool object.
TEST(ConnectTest, ConnectAgainAfterAFailedHandshake) {
  SimulatorProcess simulator({});
  auto tool = MakeTool();
  EXPECT_FALSE(tool->Connect("/nonexistent/ttyTrimwell"));
  EXPECT_TRUE(tool->Connect(simulator.port()));
  // A success does not clear the earlier failure.
  EXPECT_EQ(tool->LastError(), "Cannot open port /nonexistent/ttyTrimwell");
}

struct SlotCase {
  int slot;
  const char* read_command;
  const char* write_command;
  friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << "slot " << c.slot; }
};

class SlotNumberingTest : public ::testing::TestWithParam<SlotCase> {};

// Slots go on the wire one lower than they are numbered: slot 1 is sent as 0, and slot 15 as 14.
// The record is written, checked in the simulator's file, then read back through the same
// connection.
TEST_P(SlotNumberingTest, WrittenRecordReadsBackByteForByte) {
  const SlotCase& c = GetParam();
  TempDir dir;
  SimulatorProcess simulator(WithDir({}, dir));
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  const ModelRecord written = Pattern(static_cast<std::uint8_t>(c.slot));

  ASSERT_TRUE(tool->WriteModel(c.slot, written)) << tool->LastError();
  ASSERT_TRUE(simulator.WaitForLog(std::string("command: ") + c.write_command + "\n"));
  ASSERT_TRUE(simulator.WaitForLog("stored slot " + std::to_string(c.slot) +
                                   " from 7 blocks, padding 104 bytes, 0 not zero"));
  // %02d pads single digits, so slot 1 becomes slot01.bin, and sixteen bytes hold any name here.
  char file_name[16];
  std::snprintf(file_name, sizeof file_name, "slot%02d.bin", c.slot);
  EXPECT_EQ(ReadBytes(dir / file_name), Bytes(written));

  std::vector<std::pair<int, int>> progress;
  // The handler is set after the write, so only the read's progress is recorded. The last pair
  // must report all seven blocks done out of seven.
  tool->SetProgressHandler([&](int done, int count) { progress.emplace_back(done, count); });
  ModelRecord read{};
  ASSERT_TRUE(tool->ReadModel(c.slot, read)) << tool->LastError();
  EXPECT_TRUE(simulator.WaitForLog(std::string("command: ") + c.read_command + "\n"));
  EXPECT_EQ(read, written);
  EXPECT_EQ(tool->LastError(), "");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), std::make_pair(7, 7));
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotNumberingTest,
                         ::testing::Values(SlotCase{1, "ReadE2p 0", "E2prom 0"},
                                           SlotCase{10, "ReadE2p 9", "E2prom 9"},
                                           SlotCase{15, "ReadE2p 14", "E2prom 14"}),
                         [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

// The transmitter acknowledges every EOT, and that ACK is never read; neither the next upload
// nor the next handshake may take it for an answer of its own.
TEST(SessionTest, BackToBackUploadsAllArriveAndTheLinkReconnects) {
  TempDir dir;
  SimulatorProcess simulator(WithDir({}, dir));
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  constexpr int kUploads = 9;
  // Nine uploads run back to back on one connection, and none of them reads the ACK that follows
  // its EOT.
  for (int slot = 1; slot <= kUploads; ++slot) {
    ASSERT_TRUE(tool->WriteModel(slot, Pattern(static_cast<std::uint8_t>(slot)))) << slot;
  }
  // The trailing space stops this text from also matching a longer slot number that begins with
  // the same digits.
  ASSERT_TRUE(simulator.WaitForLog("stored slot " + std::to_string(kUploads) + " "));
  for (int slot = 1; slot <= kUploads; ++slot) {
    char file_name[16];
    std::snprintf(file_name, sizeof file_name, "slot%02d.bin", slot);
    EXPECT_EQ(ReadBytes(dir / file_name), Bytes(Pattern(static_cast<std::uint8_t>(slot)))) << slot;
  }

  // A fresh tool on the same port must not take the ACK still waiting from the last upload for its
  // handshake reply.
  tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port())) << tool->LastError();
  ModelRecord read{};
  ASSERT_TRUE(tool->ReadModel(kUploads, read));
  EXPECT_EQ(read, Pattern(kUploads));
}

struct ReadFaultCase {
  const char* name;
  std::vector<std::string> options;
  const char* last_error;
  const char* log_text;
  friend void PrintTo(const ReadFaultCase& c, std::ostream* os) { *os << c.name; }
};

class ReadFaultTest : public ::testing::TestWithParam<ReadFaultCase> {};

// Every fault is one the tool recovers from, so the read succeeds and matches the stored file.
// LastError still holds the error that was recovered from, even though ReadModel returned true.
TEST_P(ReadFaultTest, RecoversWithTheRecordIntact) {
  const ReadFaultCase& c = GetParam();
  TempDir dir;
  SimulatorProcess simulator(WithDir(c.options, dir));
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  ModelRecord read{};
  ASSERT_TRUE(tool->ReadModel(4, read)) << tool->LastError();
  EXPECT_EQ(Bytes(read), ReadBytes(dir / "slot04.bin"));
  EXPECT_EQ(tool->LastError(), c.last_error);
  EXPECT_TRUE(simulator.WaitForLog(c.log_text)) << simulator.Log();
}

// Apart from the clean and paced runs, each case damages one block once, or sends an eighth block.
// The tool then has to NAK the block, or report that the buffer is too small, and still finish.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadFaultTest,
    ::testing::Values(
        ReadFaultCase{"Clean", {}, "", "sent slot 4"},
        ReadFaultCase{"PacedAt38400Baud", {"--paced"}, "", "sent slot 4"},
        ReadFaultCase{
            "BadCrc", {"--bad-crc", "3"}, "Packet CRC error", "block 3 answered with NAK"},
        ReadFaultCase{"BadCrcInLastBlock",
                      {"--bad-crc", "7"},
                      "Packet CRC error",
                      "block 7 answered with NAK"},
        ReadFaultCase{"BadComplement",
                      {"--bad-complement", "5"},
                      "Invalid packet id",
                      "block 5 answered with NAK"},
        ReadFaultCase{"BlockNumberedZero",
                      {"--zero-number", "2"},
                      "Invalid packet id",
                      "block 2 answered with NAK"},
        ReadFaultCase{
            "SurplusBlock8", {"--extra-block"}, "Buffer too small", "fault: surplus block 8"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteFaultCase {
  const char* name;
  std::vector<std::string> options;
  const char* log_text;
  friend void PrintTo(const WriteFaultCase& c, std::ostream* os) { *os << c.name; }
};

class WriteFaultTest : public ::testing::TestWithParam<WriteFaultCase> {};

// The log text fixes the order of events: after a NAK, block 3 is sent again, and after a restart,
// the upload begins again from block 1. Either way the stored file must equal what was written.
TEST_P(WriteFaultTest, ResendsUntilTheRecordIsStored) {
  const WriteFaultCase& c = GetParam();
  TempDir dir;
  SimulatorProcess simulator(WithDir(c.options, dir));
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  const ModelRecord written = Pattern(3);
  ASSERT_TRUE(tool->WriteModel(3, written)) << tool->LastError();
  ASSERT_TRUE(simulator.WaitForLog("stored slot 3 from 7 blocks")) << simulator.Log();
  EXPECT_TRUE(simulator.WaitForLog(c.log_text)) << simulator.Log();
  EXPECT_EQ(ReadBytes(dir / "slot03.bin"), Bytes(written));
  EXPECT_EQ(tool->LastError(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaultTest,
    ::testing::Values(
        WriteFaultCase{"NakAfterBlock3",
                       {"--nak-block", "3"},
                       "fault: NAK for block 3\nreceived block 3\nreceived block 4\n"},
        WriteFaultCase{"RestartAfterBlock3",
                       {"--restart-after", "3"},
                       "fault: restart after block 3\nreceived block 1\nreceived block 2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InformationCase {
  const char* name;
  std::vector<std::string> options;
  std::string expected;
  const char* last_error;
  friend void PrintTo(const InformationCase& c, std::ostream* os) { *os << c.name; }
};

class InformationTest : public ::testing::TestWithParam<InformationCase> {};

// The string starts as "stale" to show it is replaced and not appended to. A text longer than a
// block is cut to 128 bytes. A full block with no zero is kept whole.
TEST_P(InformationTest, TextEndsAtTheFirstZeroByte) {
  const InformationCase& c = GetParam();
  SimulatorProcess simulator(c.options);
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  std::string info = "stale";
  ASSERT_TRUE(tool->GetInformation(info)) << tool->LastError();
  EXPECT_EQ(info, c.expected);
  EXPECT_EQ(tool->LastError(), c.last_error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InformationTest,
    ::testing::Values(
        InformationCase{"Default", {}, "DEVO-7 simulator", ""},
        InformationCase{"ShortText", {"--info", "Hi"}, "Hi", ""},
        InformationCase{
            "FullBlockNoZero", {"--info", std::string(128, 'x')}, std::string(128, 'x'), ""},
        InformationCase{
            "LongerThanBlock", {"--info", std::string(200, 'y')}, std::string(128, 'y'), ""},
        InformationCase{
            "RetriedAfterBadCrc", {"--bad-crc", "1"}, "DEVO-7 simulator", "Packet CRC error"}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Operation { Read, Write, Information };

struct FailureCase {
  const char* name;
  std::vector<std::string> options;
  Operation operation;
  seconds budget;
  bool budget_runs_out;  // otherwise the operation must give up before the budget is spent
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

// Port waits are cut to 50 ms while each clock reading counts one second, so a seven-second budget
// runs out after a handful of real waits. The clock starts only after Connect.
TEST_P(FailureTest, TimesOutWithTheCallersDataUnchanged) {
  const FailureCase& c = GetParam();
  SimulatorProcess simulator(c.options);
  StepClock clock(seconds(1));
  Up02Timing timing;
  timing.byte_wait = milliseconds(50);
  timing.block_body = milliseconds(50);
  auto tool = MakeTool(clock, timing);
  ASSERT_TRUE(tool->Connect(simulator.port()));
  clock.Start();

  ModelRecord buffer = Pattern(0xA5);
  std::string info = "stale";
  bool ok = true;
  switch (c.operation) {
    case Operation::Read:
      ok = tool->ReadModel(2, buffer);
      break;
    case Operation::Write:
      ok = tool->WriteModel(2, buffer);
      break;
    case Operation::Information:
      ok = tool->GetInformation(info);
      break;
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(tool->LastError(), "Timeout reading data");
  EXPECT_EQ(buffer, Pattern(0xA5));
  // When GetInformation fails, it leaves the text empty. The other operations never touch it, and
  // the record buffer is never changed by a failed transfer.
  EXPECT_EQ(info, c.operation == Operation::Information ? "" : "stale");
  if (c.budget_runs_out) {
    // The transfer ends at the first check after the budget has passed: not before, and not a
    // step later.
    EXPECT_GT(clock.Measured(), c.budget);
    EXPECT_LE(clock.Measured(), c.budget + seconds(1));
  } else {
    // When the simulator hangs up partway through, the tool must notice the dead line and give up
    // before the budget is spent.
    EXPECT_LT(clock.Measured(), c.budget);
  }
}

// The information transfer gets a one-second budget, while reads and writes get seven seconds.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailureTest,
    ::testing::Values(
        FailureCase{"ReadFromSilentPeer", {"--never-answer"}, Operation::Read, seconds(7), true},
        FailureCase{"WriteWithoutReady", {"--never-answer"}, Operation::Write, seconds(7), true},
        FailureCase{"InformationFromSilentPeer",
                    {"--never-answer"},
                    Operation::Information,
                    seconds(1),
                    true},
        FailureCase{"ReadLineDropsAfterBlock3",
                    {"--hang-up-after", "3"},
                    Operation::Read,
                    seconds(7),
                    false},
        FailureCase{"WriteLineDropsAfterBlock2",
                    {"--hang-up-after", "2"},
                    Operation::Write,
                    seconds(7),
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The cancel check turns true once progress reports block 2. The read must stop there with the
// buffer untouched, and a second Connect and read on the same line must then succeed.
TEST(CancelTest, AReadStopsAfterTheBlockInFlightAndTheLineStaysUsable) {
  TempDir dir;
  SimulatorProcess simulator(WithDir({"--paced"}, dir));
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  int last_block = 0;
  tool->SetProgressHandler([&](int done, int) { last_block = done; });
  tool->SetCancelCheck([&] { return last_block >= 2; });
  ModelRecord buffer = Pattern(0x5A);
  EXPECT_FALSE(tool->ReadModel(6, buffer));
  EXPECT_EQ(tool->LastError(), "Transfer cancelled");
  EXPECT_EQ(last_block, 2);
  EXPECT_EQ(buffer, Pattern(0x5A));

  // The rest of the block the transmitter was sending is not taken for the next reply.
  tool->SetCancelCheck({});
  ASSERT_TRUE(tool->Connect(simulator.port())) << tool->LastError();
  ASSERT_TRUE(tool->ReadModel(6, buffer)) << tool->LastError();
  EXPECT_EQ(Bytes(buffer), ReadBytes(dir / "slot06.bin"));
}

// The cancel check is true from the start, yet the upload still runs to the end and the slot is
// stored whole.
TEST(CancelTest, AWriteRunsToItsEnd) {
  TempDir dir;
  SimulatorProcess simulator(WithDir({}, dir));
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  tool->SetCancelCheck([] { return true; });
  ASSERT_TRUE(tool->WriteModel(2, Pattern(2))) << tool->LastError();
  ASSERT_TRUE(simulator.WaitForLog("stored slot 2 from 7 blocks"));
  EXPECT_EQ(ReadBytes(dir / "slot02.bin"), Bytes(Pattern(2)));
}

class SlotRangeTest : public ::testing::TestWithParam<int> {};

// Each value is refused before any command is sent, and with the slot number in the error text.
// The buffer stays as it was after both the read and the write attempt.
TEST_P(SlotRangeTest, SlotsOutsideOneToFifteenNeverReachTheWire) {
  const int slot = GetParam();
  SimulatorProcess simulator({});
  auto tool = MakeTool();
  ASSERT_TRUE(tool->Connect(simulator.port()));
  ModelRecord buffer = Pattern(1);
  const std::string expected = "Invalid model slot " + std::to_string(slot);
  EXPECT_FALSE(tool->ReadModel(slot, buffer));
  EXPECT_EQ(tool->LastError(), expected);
  EXPECT_FALSE(tool->WriteModel(slot, buffer));
  EXPECT_EQ(tool->LastError(), expected);
  EXPECT_EQ(buffer, Pattern(1));
  // A later command proves the log is current; nothing before it may be a slot command.
  std::string info;
  ASSERT_TRUE(tool->GetInformation(info));
  ASSERT_TRUE(simulator.WaitForLog("command: Information"));
  EXPECT_EQ(simulator.Log().find("ReadE2p"), std::string::npos);
  EXPECT_EQ(simulator.Log().find("E2prom"), std::string::npos);
}

// The values lie just outside each end of the range, and far above it.
INSTANTIATE_TEST_SUITE_P(Slots, SlotRangeTest, ::testing::Values(-1, 0, 16, 256));

}  // namespace
}  // namespace trimwell::link
