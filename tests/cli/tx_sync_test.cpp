// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// tx status, push and pull against trimwell-txsim: a library folder brought in step with the
// transmitter's slots, slot by slot, keeping what every write replaces.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "library/slot_folder.h"
#include "link/simulator_process.h"
#include "support/distinct_record.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

namespace fs = std::filesystem;
using library::SlotFileName;
using ::testing::HasSubstr;
using ::testing::Not;
using trimwell::testing::Bytes;
using trimwell::testing::Damaged;
using trimwell::testing::DistinctName;
using trimwell::testing::DistinctRecord;
using trimwell::testing::ReadBytes;
using trimwell::testing::SimulatorProcess;
using trimwell::testing::TempDir;
using trimwell::testing::WriteBytes;

// The slots a run of the simulator stored, in order, from its log.
std::vector<int> StoredSlots(SimulatorProcess& simulator) {
  std::vector<int> slots;
  const std::string& log = simulator.Log();
  for (std::size_t at = log.find("stored slot "); at != std::string::npos;
       at = log.find("stored slot ", at + 1)) {
    // 12 is the length of "stored slot ", so the substring starts at the number, and std::stoi
    // reads its leading digits only; a log line "stored slot 9" gives 9. Searching again from at +
    // 1 finds the next occurrence, so the result keeps the log's order and its repeats.
    slots.push_back(std::stoi(log.substr(at + 12)));
  }
  return slots;
}

// Every file kept under the folder's history, as "slotNN.bin" with its bytes.
std::map<std::string, std::vector<std::uint8_t>> Kept(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> kept;
  // A folder with no history yet gives an empty map; a directory_iterator over a missing path
  // would throw instead.
  if (!fs::exists(dir / "history")) return kept;
  // Each entry under history is a folder for one change, holding the files that change replaced.
  for (const auto& change : fs::directory_iterator(dir / "history")) {
    for (const auto& file : fs::directory_iterator(change.path())) {
      // The map is keyed by file name alone, and emplace keeps the first entry for a name. Two
      // changes that kept the same slot therefore count once in the tests' size checks.
      kept.emplace(file.path().filename().string(), ReadBytes(file.path()));
    }
  }
  return kept;
}

// The transmitter holds DistinctRecord(100 + slot) in every slot, the folder the same except
// where a test changes it.
class TxSyncTest : public ::testing::Test {
 protected:
  // Both sides start identical for slots 1 to 15, so every difference a test sees is one it made
  // itself.
  void SetUp() override {
    for (int slot = 1; slot <= 15; ++slot) {
      WriteBytes(transmitter_ / SlotFileName(slot), DistinctRecord(100 + slot));
      WriteBytes(folder_ / SlotFileName(slot), DistinctRecord(100 + slot));
    }
  }
  std::string Folder() const { return folder_.path().string(); }
  std::vector<std::uint8_t> OnTransmitter(int slot) const {
    return ReadBytes(transmitter_ / SlotFileName(slot));
  }
  std::vector<std::uint8_t> InFolder(int slot) const {
    return ReadBytes(folder_ / SlotFileName(slot));
  }

  // transmitter_ is the folder handed to the simulator with --dir, so reading it shows what the
  // simulator holds in each slot.
  TempDir transmitter_, folder_;
};

TEST_F(TxSyncTest, StatusNamesExactlyTheChangedSlots) {
  // Seeds 203 and 211 give slots 3 and 11 records unlike the transmitter's 103 and 111.
  WriteBytes(folder_ / SlotFileName(3), DistinctRecord(203));
  WriteBytes(folder_ / SlotFileName(11), DistinctRecord(211));
  fs::remove(folder_ / SlotFileName(14));
  WriteBytes(folder_ / SlotFileName(15), Damaged(DistinctRecord(115)));
  SimulatorProcess simulator({"--dir", transmitter_.path().string()});

  const CliResult status = Cli({"tx", "status", "--port", simulator.port(), Folder()});
  ASSERT_EQ(status.code, kExitOk) << status.err;
  std::string expected;
  for (int slot = 1; slot <= 15; ++slot) {
    const std::string tx = DistinctName(100 + slot);
    std::string folder = tx, word = "same";
    if (slot == 3 || slot == 11) folder = DistinctName(200 + slot), word = "differs";
    if (slot == 14) folder = "-", word = "missing";
    if (slot == 15) folder = "damaged", word = "differs";
    // The folder column is padded, or cut, to 7 characters. "-" becomes "-" followed by six
    // spaces, and "damaged" fills it exactly.
    folder.resize(7, ' ');
    // Numbers below 10 get a leading space so the column is two wide; slot 3's row starts " 3  "
    // and slot 14's starts "14  ".
    expected += (slot < 10 ? " " : "") + std::to_string(slot) + "  " + folder + "  " + tx + "    " +
                word + "\n";
  }
  EXPECT_EQ(status.out, expected);

  const CliResult diff =
      Cli({"tx", "status", "--port", simulator.port(), "--slots", "3", "--diff", Folder()});
  ASSERT_EQ(diff.code, kExitOk) << diff.err;
  // The diff shows the folder's name before the transmitter's: R0203 in the folder against R0103
  // on the transmitter.
  EXPECT_THAT(diff.out, HasSubstr("\n    Name: R0203 -> R0103\n"));
  // With --slots 3, no row for slot 4 may appear.
  EXPECT_THAT(diff.out, Not(HasSubstr(" 4  ")));
}

TEST_F(TxSyncTest, PushWritesOnlyWhatDiffersAndKeepsWhatItReplaced) {
  WriteBytes(folder_ / SlotFileName(2), DistinctRecord(202));
  WriteBytes(folder_ / SlotFileName(9), DistinctRecord(209));
  WriteBytes(folder_ / SlotFileName(12), DistinctRecord(212));
  SimulatorProcess simulator({"--dir", transmitter_.path().string()});

  // A dry run lists every differing slot in slot order but stores nothing, which the later check
  // of stored slots {2, 9} bears out.
  const CliResult dry = Cli({"tx", "push", "--port", simulator.port(), "--dry-run", Folder()});
  ASSERT_EQ(dry.code, kExitOk) << dry.err;
  EXPECT_EQ(
      dry.out,
      "2 : R0202 would be written\n9 : R0209 would be written\n12 : R0212 would be written\n");
  const CliResult only =
      Cli({"tx", "push", "--port", simulator.port(), "--slots", "1-9", Folder()});
  ASSERT_EQ(only.code, kExitOk) << only.err;
  EXPECT_THAT(only.out, HasSubstr("2 : R0202 written\n9 : R0209 written\n"));
  EXPECT_THAT(only.out, Not(HasSubstr("R0212")));
  // The log is read only after it names slot 9, so StoredSlots cannot run before the simulator has
  // written its last line.
  ASSERT_TRUE(simulator.WaitForLog("stored slot 9"));
  EXPECT_EQ(StoredSlots(simulator), (std::vector<int>{2, 9}));
  EXPECT_EQ(OnTransmitter(2), Bytes(DistinctRecord(202)));
  EXPECT_EQ(OnTransmitter(12), Bytes(DistinctRecord(112)));
  // The history holds the transmitter's bytes that each write replaced, 102 and 109, not the
  // folder's new ones.
  const auto kept = Kept(folder_.path());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.at("slot02.bin"), Bytes(DistinctRecord(102)));
  EXPECT_EQ(kept.at("slot09.bin"), Bytes(DistinctRecord(109)));

  ASSERT_EQ(Cli({"tx", "push", "--port", simulator.port(), Folder()}).code, kExitOk);
  const CliResult again = Cli({"tx", "push", "--port", simulator.port(), Folder()});
  ASSERT_EQ(again.code, kExitOk) << again.err;
  EXPECT_EQ(again.out, "nothing to write\n");
  // The second push stored nothing, so the list ends at the 12 from the first full push.
  EXPECT_EQ(StoredSlots(simulator), (std::vector<int>{2, 9, 12}));
}

TEST_F(TxSyncTest, PullTakesExactlyTheSlotChangedOnTheTransmitter) {
  SimulatorProcess simulator({"--dir", transmitter_.path().string()});
  // The changed record goes onto slot 7 through tx write, then its file is removed so the folder
  // again holds only slot files.
  const std::string changed = (folder_ / "changed.dv7").string();
  WriteBytes(changed, DistinctRecord(307));
  ASSERT_EQ(Cli({"tx", "write", "--port", simulator.port(), "--slot", "7", changed}).code, kExitOk);
  fs::remove(changed);
  // Slot 10 is now missing from the folder, so pull must take it as well.
  fs::remove(folder_ / SlotFileName(10));

  const CliResult pulled = Cli({"tx", "pull", "--port", simulator.port(), Folder()});
  ASSERT_EQ(pulled.code, kExitOk) << pulled.err;
  EXPECT_THAT(pulled.out, ::testing::StartsWith("7 : R0307 taken\n10 : R0110 taken\n"));
  EXPECT_EQ(InFolder(7), Bytes(DistinctRecord(307)));
  EXPECT_EQ(InFolder(10), Bytes(DistinctRecord(110)));
  const auto kept = Kept(folder_.path());
  // Only slot 7 is kept: slot 10 had no folder file to replace.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.at("slot07.bin"), Bytes(DistinctRecord(107)));
  const std::vector<std::uint8_t> index = ReadBytes(folder_ / "slots.txt");
  EXPECT_THAT(std::string(index.begin(), index.end()), HasSubstr("\n7 : R0307\n"));

  // A second pull finds both sides equal.
  EXPECT_EQ(Cli({"tx", "pull", "--port", simulator.port(), Folder()}).out, "nothing to take\n");
}

// The line drops in the middle of the second slot's upload: the first stays written, the rest
// are named as not written, and the folder is untouched.
TEST_F(TxSyncTest, APushCutShortSaysWhatWasWrittenAndLosesNothing) {
  for (const int slot : {4, 6, 8})
    WriteBytes(folder_ / SlotFileName(slot), DistinctRecord(200 + slot));
  // The simulator drops the line during its second upload, which here is slot 6.
  SimulatorProcess simulator({"--dir", transmitter_.path().string(), "--hang-up-in-upload", "2"});

  const CliResult push = Cli({"tx", "push", "--port", simulator.port(), Folder()});
  EXPECT_EQ(push.code, kExitFailed);
  EXPECT_THAT(push.out, HasSubstr("4 : R0204 written\n"));
  EXPECT_THAT(push.err, HasSubstr("slot 6: "));
  EXPECT_THAT(push.err, HasSubstr("push stopped: slot 4 written, slots 6 and 8 not written\n"));
  EXPECT_EQ(StoredSlots(simulator), (std::vector<int>{4}));
  // Slot 6 on the transmitter still holds its old record 106, so the cut-off upload stored
  // nothing.
  EXPECT_EQ(OnTransmitter(6), Bytes(DistinctRecord(106)));
  for (int slot = 1; slot <= 15; ++slot) {
    // Slots 4, 6 and 8 keep the seeds the test wrote; the rest keep the fixture's 100 + slot.
    const int seed = slot == 4 || slot == 6 || slot == 8 ? 200 + slot : 100 + slot;
    EXPECT_EQ(InFolder(slot), Bytes(DistinctRecord(seed))) << slot;
  }
  // Three kept names appear even though only slot 4 reached the transmitter.
  EXPECT_EQ(Kept(folder_.path()).size(), 3u);
}

}  // namespace
}  // namespace trimwell::cli
