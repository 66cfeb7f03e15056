// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/checksum.h"
#include "core/model_file.h"
#include "link/simulator_process.h"
#include "support/distinct_record.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using trimwell::testing::Bytes;
using trimwell::testing::Damaged;
using trimwell::testing::DistinctRecord;
using trimwell::testing::ReadBytes;
using trimwell::testing::SimulatorProcess;
using trimwell::testing::TempDir;
using trimwell::testing::WriteBytes;

// Formats the slot's file name with a two-digit, zero-padded number, as 7 gives "slot07.bin"; the
// 16-character buffer holds any slot from 1 to 15.
std::string SlotFile(int slot) {
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "slot%02d.bin", slot);
  return name.data();
}

// A simulator whose slot folder holds DistinctRecord(seed_base + slot) in every slot.
void FillSlots(const TempDir& dir, int seed_base) {
  // Each slot gets its own seed, so with a base of 100 slot 4 holds DistinctRecord(104) and every
  // slot's bytes can be told apart.
  for (int slot = 1; slot <= 15; ++slot) {
    WriteBytes(dir / SlotFile(slot), DistinctRecord(seed_base + slot));
  }
}

// One malformed command line; name labels the case both in printed parameters and in the generated
// test name.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  // Prints only the case name, so a failure names the case rather than dumping the argument
  // vector.
  friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class TxUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(TxUsageTest, MalformedCommandLinesAreRefusedBeforeAnyPortIsOpened) {
  const CliResult result = Cli(GetParam().args);
  EXPECT_EQ(result.code, kExitUsage);
  EXPECT_THAT(result.err, ::testing::EndsWith("\nTry 'trimwell-cli tx --help'.\n"));
  // Cases with a port name /nonexistent; had the tool tried to open it, this message would appear.
  EXPECT_THAT(result.err, Not(HasSubstr("Cannot open port")));
}

// The cases cover a missing or unknown subcommand, a missing port, slot or file, slots 0 and 16
// outside 1 to 15, a descending range 5-3 and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Lines, TxUsageTest,
    ::testing::Values(
        UsageCase{"NoSubCommand", {"tx"}},
        UsageCase{"UnknownSubCommand", {"tx", "erase", "--port", "/nonexistent"}},
        UsageCase{"NoPort", {"tx", "info"}},
        UsageCase{"NoSlot", {"tx", "read", "--port", "/nonexistent", "f.bin"}},
        UsageCase{"SlotZero", {"tx", "read", "--port", "/nonexistent", "--slot", "0", "f.bin"}},
        UsageCase{"Slot16", {"tx", "write", "--port", "/nonexistent", "--slot", "16", "f.bin"}},
        UsageCase{"NoFile", {"tx", "read", "--port", "/nonexistent", "--slot", "1"}},
        UsageCase{"EmptyRange", {"tx", "restore", "--port", "/nonexistent", "d", "--slots", "5-3"}},
        UsageCase{"UnknownOption", {"tx", "info", "--port", "/nonexistent", "--baud", "9600"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TxConnectTest, LinkFailuresPrintTheToolsError) {
  // A port that cannot be opened gives exactly the tool's message on standard error and the failed
  // code.
  const CliResult no_port = Cli({"tx", "info", "--port", "/nonexistent/ttyTrimwell"});
  EXPECT_EQ(no_port.code, kExitFailed);
  EXPECT_EQ(no_port.err, "Cannot open port /nonexistent/ttyTrimwell\n");

  // The simulator answers the handshake with a different reply, which the tool rejects as not
  // connected, printing nothing on standard output.
  SimulatorProcess simulator({"--handshake-reply", "Devention>"});
  const CliResult wrong_reply = Cli({"tx", "names", "--port", simulator.port()});
  EXPECT_EQ(wrong_reply.code, kExitFailed);
  EXPECT_EQ(wrong_reply.err, "Not connected to deVention\n");
  EXPECT_EQ(wrong_reply.out, "");
}

TEST(TxInfoTest, PrintsTheInformationText) {
  SimulatorProcess simulator({"--info", "Devo 7 v2"});
  const CliResult result = Cli({"tx", "info", "--port", simulator.port()});
  EXPECT_EQ(result.code, kExitOk) << result.err;
  EXPECT_EQ(result.out, "Devo 7 v2\n");
}

// With no --dir the simulator names its slots SIM01 to SIM15; each row is "slot : name" with the
// slot unpadded, as "7 : SIM07".
TEST(TxNamesTest, ListsEverySlot) {
  SimulatorProcess simulator({});
  const CliResult result = Cli({"tx", "names", "--port", simulator.port()});
  EXPECT_EQ(result.code, kExitOk) << result.err;
  std::string expected;
  for (int slot = 1; slot <= 15; ++slot) {
    char line[32];
    std::snprintf(line, sizeof line, "%d : SIM%02d\n", slot, slot);
    expected += line;
  }
  EXPECT_EQ(result.out, expected);
}

TEST(TxNamesTest, StopsAtTheFirstRecordWithAWrongChecksum) {
  TempDir slots;
  FillSlots(slots, 0);
  // Slot 6 fails its checksum, so names 1 to 5 are printed, the error goes to standard error and
  // no later slot is listed.
  WriteBytes(slots / SlotFile(6), Damaged(DistinctRecord(6)));
  SimulatorProcess simulator({"--dir", slots.path().string()});
  const CliResult result = Cli({"tx", "names", "--port", simulator.port()});
  EXPECT_EQ(result.code, kExitFailed);
  EXPECT_EQ(result.out, "1 : R0001\n2 : R0002\n3 : R0003\n4 : R0004\n5 : R0005\n");
  EXPECT_EQ(result.err, "Data checksum error\n");
  EXPECT_THAT(simulator.Log(), Not(HasSubstr("ReadE2p 6")));
}

TEST(TxReadTest, WritesTheFileOnlyForAValidRecord) {
  TempDir slots, out;
  FillSlots(slots, 0);
  WriteBytes(slots / SlotFile(9), Damaged(DistinctRecord(9)));
  SimulatorProcess simulator({"--dir", slots.path().string()});

  const std::string good = (out / "good.dv7").string();
  const CliResult read = Cli({"tx", "read", "--port", simulator.port(), "--slot", "4", good});
  EXPECT_EQ(read.code, kExitOk) << read.err;
  EXPECT_EQ(ReadBytes(good), Bytes(DistinctRecord(4)));

  const std::string bad = (out / "bad.dv7").string();
  // The damaged slot 9 must not leave even a partial output file behind.
  const CliResult damaged = Cli({"tx", "read", "--port", simulator.port(), "--slot", "9", bad});
  EXPECT_EQ(damaged.code, kExitFailed);
  EXPECT_EQ(damaged.err, "Data checksum error\n");
  EXPECT_FALSE(std::filesystem::exists(bad));
}

TEST(TxReadTest, ARecordWithAForeignMagicIsNotWritten) {
  TempDir slots, out;
  ModelRecord foreign = DistinctRecord(5);
  // Only the first byte changes; the checksum is then recomputed so the record fails on its magic
  // alone, not on its checksum.
  foreign[0] = 'X';
  const std::uint32_t checksum = ComputeChecksum(foreign);
  // The checksum is stored little-endian in four bytes from kChecksumOffset: 0x11223344 becomes 44
  // 33 22 11.
  for (int i = 0; i < 4; ++i) {
    foreign[kChecksumOffset + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
  WriteBytes(slots / SlotFile(5), foreign);
  SimulatorProcess simulator({"--dir", slots.path().string()});
  const std::string file = (out / "foreign.dv7").string();
  const CliResult read = Cli({"tx", "read", "--port", simulator.port(), "--slot", "5", file});
  EXPECT_EQ(read.code, kExitFailed);
  EXPECT_EQ(read.err, "Data magic error\n");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(TxWriteTest, UploadsACheckedFileAndNeverADamagedOne) {
  TempDir slots, files;
  SimulatorProcess simulator({"--dir", slots.path().string()});

  const std::string damaged = (files / "damaged.dv7").string();
  WriteBytes(damaged, Damaged(DistinctRecord(7)));
  const CliResult refused =
      Cli({"tx", "write", "--port", simulator.port(), "--slot", "7", damaged});
  EXPECT_EQ(refused.code, kExitFailed);
  // The refusal names the damaged file, and the simulator's log must not show the TOOL is UP02
  // line, so the refusal comes before that exchange.
  EXPECT_THAT(refused.err, HasSubstr(damaged));
  EXPECT_THAT(simulator.Log(), Not(HasSubstr("TOOL is UP02")));

  const std::string good = (files / "good.dv7").string();
  WriteBytes(good, DistinctRecord(7));
  const CliResult written = Cli({"tx", "write", "--port", simulator.port(), "--slot", "7", good});
  EXPECT_EQ(written.code, kExitOk) << written.err;
  // The slot file is read only after the simulator logs that it stored slot 7, so the check does
  // not race the simulator's own write.
  ASSERT_TRUE(simulator.WaitForLog("stored slot 7"));
  EXPECT_EQ(ReadBytes(slots / SlotFile(7)), Bytes(DistinctRecord(7)));
}

// The transmitter is unplugged part-way through a read and a write: the local file and the
// transmitter's slot each keep their old record.
TEST(TxFaultTest, ALineThatDropsMidTransferLeavesEveryRecordAsItWas) {
  // Runs once as a read and once as a write; the simulator drops the line after the count given by
  // --hang-up-after, a different one for each direction.
  for (const bool reading : {true, false}) {
    SCOPED_TRACE(reading ? "read" : "write");
    TempDir slots, files;
    // Slot 4 starts as DistinctRecord(104) and the local file as DistinctRecord(300); both must
    // still hold those bytes after the failed transfer.
    FillSlots(slots, 100);
    const std::string file = (files / "model.dv7").string();
    WriteBytes(file, DistinctRecord(300));
    SimulatorProcess simulator(
        {"--dir", slots.path().string(), "--hang-up-after", reading ? "3" : "2"});
    // --force: the file exists, and a read may replace it only when the record came whole.
    std::vector<std::string> args = {
        "tx", reading ? "read" : "write", "--port", simulator.port(), "--slot", "4", file};
    if (reading) args.push_back("--force");
    const CliResult run = Cli(args);
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_THAT(run.err, HasSubstr("Timeout"));
    EXPECT_EQ(ReadBytes(file), Bytes(DistinctRecord(300)));
    EXPECT_EQ(ReadBytes(slots / SlotFile(4)), Bytes(DistinctRecord(104)));
    EXPECT_THAT(simulator.Log(), Not(HasSubstr("stored slot")));
  }
}

TEST(TxBackupRestoreTest, AllFifteenSlotsRoundTripByteForByte) {
  TempDir source_slots, target_slots, backup;
  FillSlots(source_slots, 100);
  FillSlots(target_slots, 200);
  {
    // The block ends the source simulator before the target is started.
    SimulatorProcess source({"--dir", source_slots.path().string()});
    const CliResult saved = Cli({"tx", "backup", "--port", source.port(), backup.path().string()});
    ASSERT_EQ(saved.code, kExitOk) << saved.err;
  }
  std::string index;
  for (int slot = 1; slot <= 15; ++slot) {
    EXPECT_EQ(ReadBytes(backup / SlotFile(slot)), Bytes(DistinctRecord(100 + slot))) << slot;
    // Each index line is "slot : R" and the seed as four digits: for slot 5 the seed 105 plus
    // 10000 is 10105, and dropping the first character gives "5 : R0105".
    index += std::to_string(slot) + " : R" + std::to_string(100 + slot + 10000).substr(1) + "\n";
  }
  const std::vector<std::uint8_t> index_bytes = ReadBytes(backup / "slots.txt");
  EXPECT_EQ(std::string(index_bytes.begin(), index_bytes.end()), index);

  SimulatorProcess target({"--dir", target_slots.path().string()});
  const CliResult restored =
      Cli({"tx", "restore", "--port", target.port(), backup.path().string()});
  ASSERT_EQ(restored.code, kExitOk) << restored.err;
  // Waits for the simulator to log the store of slot 15 before the target files are compared.
  ASSERT_TRUE(target.WaitForLog("stored slot 15"));
  for (int slot = 1; slot <= 15; ++slot) {
    EXPECT_EQ(ReadBytes(target_slots / SlotFile(slot)), Bytes(DistinctRecord(100 + slot))) << slot;
  }
}

// A damaged slot 9 at the source fails alone: the other fourteen are saved, and slot 9 is left out
// of standard output, the folder and the index.
TEST(TxBackupRestoreTest, OneFailingSlotDoesNotStopTheOthers) {
  TempDir source_slots, target_slots, backup;
  FillSlots(source_slots, 100);
  WriteBytes(source_slots / SlotFile(9), Damaged(DistinctRecord(109)));
  FillSlots(target_slots, 200);
  {
    SimulatorProcess source({"--dir", source_slots.path().string()});
    const CliResult saved = Cli({"tx", "backup", "--port", source.port(), backup.path().string()});
    EXPECT_EQ(saved.code, kExitFailed);
    // Standard error names each failing slot with its error, then a count of failed slots out of
    // those tried.
    EXPECT_EQ(saved.err, "slot 9: Data checksum error\n1 of 15 slots failed\n");
    EXPECT_THAT(saved.out, Not(HasSubstr("9 : ")));
    EXPECT_THAT(saved.out, HasSubstr("15 : R0115\n"));
  }
  EXPECT_FALSE(std::filesystem::exists(backup / SlotFile(9)));
  const std::vector<std::uint8_t> index = ReadBytes(backup / "slots.txt");
  EXPECT_THAT(std::string(index.begin(), index.end()), Not(HasSubstr("9 : ")));

  // A damaged file in the folder is reported and skipped; the rest still go out.
  WriteBytes(backup / SlotFile(3), std::vector<std::uint8_t>(100, 0x55));
  // The backup now has fourteen slot files, slot 3's replaced by 100 bytes that are no record;
  // restore reports it, counts 1 of 14 failed, and sends the rest.
  SimulatorProcess target({"--dir", target_slots.path().string()});
  const CliResult restored =
      Cli({"tx", "restore", "--port", target.port(), backup.path().string()});
  EXPECT_EQ(restored.code, kExitFailed);
  EXPECT_THAT(restored.err, HasSubstr(SlotFile(3)));
  EXPECT_THAT(restored.err, HasSubstr("1 of 14 slots failed"));
  ASSERT_TRUE(target.WaitForLog("stored slot 15"));
  for (int slot = 1; slot <= 15; ++slot) {
    // Slots 3 and 9 keep the target's own records, so slot 3 expects seed 203; every other slot
    // gets the backup's, as slot 4 expects 104.
    const int seed = (slot == 3 || slot == 9) ? 200 + slot : 100 + slot;
    EXPECT_EQ(ReadBytes(target_slots / SlotFile(slot)), Bytes(DistinctRecord(seed))) << slot;
  }
  EXPECT_THAT(target.Log(), Not(HasSubstr("E2prom 2\n")));
}

// With no --dir and the line dropped, backup still tries each slot: all fifteen fail with a
// timeout, nothing is printed and no slot file is written.
TEST(TxBackupRestoreTest, ALineThatDropsFailsEverySlotCleanly) {
  TempDir backup;
  SimulatorProcess source({"--hang-up-after", "3"});
  const CliResult saved = Cli({"tx", "backup", "--port", source.port(), backup.path().string()});
  EXPECT_EQ(saved.code, kExitFailed);
  EXPECT_THAT(saved.err, HasSubstr("slot 1: Timeout reading data\n"));
  EXPECT_THAT(saved.err, HasSubstr("slot 15: Timeout reading data\n15 of 15 slots failed\n"));
  EXPECT_EQ(saved.out, "");
  for (int slot = 1; slot <= 15; ++slot) {
    EXPECT_FALSE(std::filesystem::exists(backup / SlotFile(slot))) << slot;
  }
}

TEST(TxBackupRestoreTest, RestoresOnlyTheListedSlots) {
  TempDir backup, target_slots;
  FillSlots(backup, 100);
  FillSlots(target_slots, 200);
  SimulatorProcess target({"--dir", target_slots.path().string()});
  // "2,4-5" selects slots 2, 4 and 5; every other slot keeps the target's record, seed 200 plus
  // the slot.
  const CliResult restored =
      Cli({"tx", "restore", "--port", target.port(), backup.path().string(), "--slots", "2,4-5"});
  ASSERT_EQ(restored.code, kExitOk) << restored.err;
  // Slot 5 is the highest listed slot, so its store is awaited before the files are compared.
  ASSERT_TRUE(target.WaitForLog("stored slot 5"));
  for (int slot = 1; slot <= 15; ++slot) {
    const bool listed = slot == 2 || slot == 4 || slot == 5;
    EXPECT_EQ(ReadBytes(target_slots / SlotFile(slot)),
              Bytes(DistinctRecord((listed ? 100 : 200) + slot)))
        << slot;
  }
}

// An existing output is refused before the port is opened, as every other command refuses one,
// and --force replaces it.
TEST(TxReadTest, AnExistingFileIsReplacedOnlyWithForce) {
  TempDir slots, out;
  FillSlots(slots, 0);
  SimulatorProcess simulator({"--dir", slots.path().string()});
  const std::string file = (out / "g.bin").string();
  WriteBytes(file, DistinctRecord(300));

  // Without --force the existing file is refused with this exact message, nothing is printed, and
  // the simulator's log has no ReadE2p at all.
  const CliResult refused = Cli({"tx", "read", "--port", simulator.port(), "--slot", "3", file});
  EXPECT_EQ(refused.code, kExitFailed);
  EXPECT_EQ(refused.err, file + ": the file exists; --force replaces it\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(ReadBytes(file), Bytes(DistinctRecord(300)));
  EXPECT_THAT(simulator.Log(), Not(HasSubstr("ReadE2p")));

  const CliResult forced =
      Cli({"tx", "read", "--port", simulator.port(), "--slot", "3", file, "--force"});
  EXPECT_EQ(forced.code, kExitOk) << forced.err;
  EXPECT_EQ(ReadBytes(file), Bytes(DistinctRecord(3)));
  // Standard output is never an existing file.
  const CliResult piped = Cli({"tx", "read", "--port", simulator.port(), "--slot", "3", "-"});
  EXPECT_EQ(piped.code, kExitOk) << piped.err;
}

TEST(TxBackupRestoreTest, ABackupOverAnotherIsRefusedNamingItsFilesUnlessForced) {
  TempDir slots, backup;
  FillSlots(slots, 100);
  // Two slot files already in the folder make it count as an earlier backup.
  WriteBytes(backup / SlotFile(3), DistinctRecord(3));
  WriteBytes(backup / SlotFile(12), DistinctRecord(12));
  SimulatorProcess simulator({"--dir", slots.path().string()});

  const CliResult refused =
      Cli({"tx", "backup", "--port", simulator.port(), backup.path().string()});
  EXPECT_EQ(refused.code, kExitFailed);
  // The message names the clashing files in slot order, joined by "and", with the plural verb.
  EXPECT_EQ(refused.err,
            backup.path().string() + ": slot03.bin and slot12.bin exist; --force replaces them\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(ReadBytes(backup / SlotFile(3)), Bytes(DistinctRecord(3)));
  // Nothing is written on refusal: slot 1's file and the index are not created.
  EXPECT_FALSE(std::filesystem::exists(backup / SlotFile(1)));
  EXPECT_FALSE(std::filesystem::exists(backup / "slots.txt"));
  EXPECT_THAT(simulator.Log(), Not(HasSubstr("ReadE2p")));

  // The index alone is a backup's file too.
  TempDir index_only;
  WriteBytes(index_only / "slots.txt", std::vector<std::uint8_t>{'1', '\n'});
  const CliResult index =
      Cli({"tx", "backup", "--port", simulator.port(), index_only.path().string()});
  EXPECT_EQ(index.code, kExitFailed);
  // A lone slots.txt is refused too, with the singular verb.
  EXPECT_EQ(index.err, index_only.path().string() + ": slots.txt exists; --force replaces it\n");

  const CliResult forced =
      Cli({"tx", "backup", "--port", simulator.port(), backup.path().string(), "--force"});
  // With --force every slot file is written, including the two that were already there.
  ASSERT_EQ(forced.code, kExitOk) << forced.err;
  for (int slot = 1; slot <= 15; ++slot) {
    EXPECT_EQ(ReadBytes(backup / SlotFile(slot)), Bytes(DistinctRecord(100 + slot))) << slot;
  }
}

// Cli's second argument says whether the output is a terminal; only then does standard error carry
// progress, updated in place with a carriage return up to "block 7/7".
TEST(TxProgressTest, ShownOnlyOnATerminal) {
  SimulatorProcess simulator({});
  TempDir out;
  for (const bool terminal : {false, true}) {
    const std::string file = (out / (terminal ? "t.dv7" : "f.dv7")).string();
    const CliResult result =
        Cli({"tx", "read", "--port", simulator.port(), "--slot", "2", file}, terminal);
    EXPECT_EQ(result.code, kExitOk) << result.err;
    if (terminal) {
      EXPECT_THAT(result.err, HasSubstr("\rslot 2: block 7/7"));
    } else {
      EXPECT_EQ(result.err, "");
    }
  }
}

}  // namespace
}  // namespace trimwell::cli
