// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/slot_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/checksum.h"
#include "core/model_file.h"
#include "link/qt_serial_port.h"
#include "link/simulator_process.h"
#include "support/temp_dir.h"

namespace trimwell::link {
namespace {

using testing::ReadBytes;
using testing::SimulatorProcess;
using testing::TempDir;
using testing::WriteBytes;

// Stores the checksum low byte first in the four bytes at kChecksumOffset; for example, 0x11223344
// becomes 44 33 22 11. Callers seal after their last edit. A byte changed afterwards, as in the
// damaged case, leaves the stored checksum stale.
void Seal(ModelRecord& record) {
  const std::uint32_t checksum = ComputeChecksum(record);
  for (int i = 0; i < 4; ++i) {
    record[kChecksumOffset + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
}

// A sound record whose name field holds exactly the given five bytes.
ModelRecord Named(std::string_view name_bytes) {
  ModelRecord record{};
  InitRecord(record, ModelType::Aero);
  // copy_n takes exactly kNameSize bytes, so name_bytes must hold at least that many. Zero bytes
  // inside it are copied as they are.
  std::copy_n(name_bytes.begin(), kNameSize, record.begin() + kNameOffset);
  Seal(record);
  return record;
}

std::vector<std::uint8_t> Bytes(const ModelRecord& record) {
  return {record.begin(), record.end()};
}

std::unique_ptr<TUP02Tool> Connected(const SimulatorProcess& simulator) {
  auto tool = std::make_unique<TUP02Tool>(std::make_unique<QtSerialPort>());
  if (!tool->Connect(simulator.port())) {
    ADD_FAILURE() << tool->LastError();
  }
  return tool;
}

// The damaged record is not resealed, so both checks fail on the checksum. The foreign record is
// resealed, so only the check that includes the magic refuses it. The all-zero record has a wrong
// magic too, yet reports the checksum, which shows the checksum is checked first.
TEST(ReceivedRecordTest, ChecksumFirstThenMagicWhereAsked) {
  const ModelRecord sound = Named("ABCDE");
  ModelRecord damaged = sound;
  damaged[300] ^= 0x01;
  ModelRecord foreign = sound;
  foreign[kMagicOffset] = 'X';
  Seal(foreign);
  const ModelRecord empty{};
  struct Case {
    const char* name;
    const ModelRecord& record;
    std::optional<std::string_view> checksum_only;
    std::optional<std::string_view> full;
  };
  for (const Case& c : {Case{"sound", sound, std::nullopt, std::nullopt},
                        Case{"damaged", damaged, Text(kErrDataChecksum), Text(kErrDataChecksum)},
                        Case{"foreign magic", foreign, std::nullopt, Text(kErrDataMagic)},
                        Case{"all zero", empty, Text(kErrDataChecksum), Text(kErrDataChecksum)}}) {
    EXPECT_EQ(ReceivedRecordFault(c.record, RecordCheck::kChecksum), c.checksum_only) << c.name;
    EXPECT_EQ(ReceivedRecordFault(c.record, RecordCheck::kChecksumAndMagic), c.full) << c.name;
  }
}

TEST(SlotNameTest, EndsAtTheFirstZeroByteWithControlBytesReplaced) {
  EXPECT_EQ(SlotNameOf(Named("HELI1")), "HELI1");
  // The name stops at the embedded zero, even though bytes follow it in the field.
  EXPECT_EQ(SlotNameOf(Named(std::string_view("AB\0CD", 5))), "AB");
  // Control bytes become '?', while printable punctuation such as '=' is kept.
  EXPECT_EQ(SlotNameOf(Named("A\nB=C")), "A?B=C");
  EXPECT_EQ(SlotNameOf(Named("\r[X]\t")), "?[X]?");
}

// A record the link reports as received, but with a block that never came, is never passed on.
class MissingBlockTest : public ::testing::TestWithParam<int> {};

// The simulator leaves the given block out. The read must end with a checksum error, and must not
// be reported as cancelled. WaitForLog confirms the fault really happened.
TEST_P(MissingBlockTest, IsRefused) {
  const int block = GetParam();
  SimulatorProcess simulator({"--skip-block", std::to_string(block)});
  const auto tool = Connected(simulator);
  SlotObserver observer;
  const SlotRead read = ReadSlot(*tool, 3, RecordCheck::kChecksumAndMagic, observer);
  EXPECT_TRUE(simulator.WaitForLog("fault: block " + std::to_string(block) + " left out"));
  EXPECT_FALSE(read.record.has_value());
  EXPECT_EQ(read.error, Text(kErrDataChecksum));
  EXPECT_FALSE(read.cancelled);
}

// The three values put the missing block at different places in the record.
INSTANTIATE_TEST_SUITE_P(Blocks, MissingBlockTest, ::testing::Values(1, 4, 7));

// Both reads go to the same slot over one connection. The magic is enforced only under
// kChecksumAndMagic, so the second read returns the record.
TEST(ReadSlotTest, AForeignMagicIsRefusedOnlyWhereTheRecordIsUsed) {
  TempDir slots;
  ModelRecord foreign = Named("ABCDE");
  foreign[kMagicOffset] = 'X';
  Seal(foreign);
  WriteBytes(slots / SlotFileName(2), foreign);
  SimulatorProcess simulator({"--dir", slots.path().string()});
  const auto tool = Connected(simulator);
  SlotObserver observer;
  const SlotRead used = ReadSlot(*tool, 2, RecordCheck::kChecksumAndMagic, observer);
  EXPECT_FALSE(used.record.has_value());
  EXPECT_EQ(used.error, Text(kErrDataMagic));
  const SlotRead named = ReadSlot(*tool, 2, RecordCheck::kChecksum, observer);
  ASSERT_TRUE(named.record.has_value()) << named.error;
  EXPECT_EQ(SlotNameOf(*named.record), "ABCDE");
}

// Cancels once the given slot's second block is in.
class CancelAtSlot final : public SlotObserver {
 public:
  explicit CancelAtSlot(int slot) : slot_(slot) {}
  // The block total is ignored. Cancel is set once this slot reports two finished blocks, and
  // other slots never set it.
  void BlocksDone(int slot, int done, int) override {
    if (slot == slot_ && done >= 2) cancel_ = true;
  }
  void SlotSucceeded(int slot, const std::string&) override { succeeded.push_back(slot); }
  [[nodiscard]] bool CancelRequested() const override { return cancel_; }
  std::vector<int> succeeded;

 private:
  int slot_;
  // Being atomic, the flag can be read from a thread other than the one that sets it.
  std::atomic<bool> cancel_{false};
};

// The cancel comes partway through slot 3. The checks require that no slot was reported saved or
// succeeded, and that the existing backup file still holds its old bytes.
TEST(BackupTest, ACancelledBackupLeavesTheFolderAsItWas) {
  TempDir folder;
  const ModelRecord old_backup = Named("OLD01");
  WriteBytes(folder / SlotFileName(1), old_backup);
  SimulatorProcess simulator({"--paced"});
  const auto tool = Connected(simulator);
  CancelAtSlot observer(3);
  const BackupOutcome outcome = BackupSlots(*tool, folder.path(), observer);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_TRUE(outcome.saved.empty());
  EXPECT_TRUE(observer.succeeded.empty());
  EXPECT_EQ(ReadBytes(folder / SlotFileName(1)), Bytes(old_backup));
  // Counting the folder's entries shows that no new or temporary file was left beside the old
  // backup.
  const auto entries = std::distance(std::filesystem::directory_iterator(folder.path()),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace trimwell::link
