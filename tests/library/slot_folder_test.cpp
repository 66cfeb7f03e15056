// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "library/slot_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "support/distinct_record.h"
#include "support/temp_dir.h"

namespace trimwell::library {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using trimwell::testing::Bytes;
using trimwell::testing::Damaged;
using trimwell::testing::DistinctName;
using trimwell::testing::DistinctRecord;
using trimwell::testing::ReadBytes;
using trimwell::testing::TempDir;
using trimwell::testing::WriteBytes;

// A clock that stands still, so every change of a test falls into the same second.
SlotFolder::Clock FixedClock() {
  // Every call returns the same instant, so two changes in one test share a second and the later
  // one gets a suffixed stamp.
  return [] { return std::chrono::system_clock::from_time_t(1'765'000'000); };
}

std::string Text(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  // The file's bytes are turned into characters one for one, with no decoding.
  return {bytes.begin(), bytes.end()};
}

// What the folder holds now: slot -> seed of its DistinctRecord, from the names.
std::map<int, std::string> NamesIn(const SlotFolder& folder) {
  std::map<int, std::string> names;
  for (const SlotFile& file : folder.ReadAll()) {
    // Missing slots are left out, and a slot with a file that is not sound is shown as "!".
    if (file.state != SlotFile::State::kMissing)
      names[file.slot] = file.IsSound() ? file.name : "!";
  }
  return names;
}

// Every file kept under history/, as "STAMP/slotNN.bin NAME".
std::vector<std::string> KeptFiles(const SlotFolder& folder) {
  std::vector<std::string> kept;
  for (const HistoryEntry& entry : folder.History()) {
    // The first 19 characters are the stamp's date and time, as the format checked in
    // HistoryListsNewestChangeFirstWithNames shows. What is left is empty, or a suffix such as
    // "-2" for a later change within the same second.
    kept.push_back(entry.stamp.substr(19) + "/" + SlotFileName(entry.slot) + " " + entry.name);
  }
  return kept;
}

struct ChangeCase {
  const char* name;
  std::function<void(SlotFolder&)> change;
  std::map<int, std::string> names_after;
  std::vector<std::string> kept;  // stamp suffix after the second, file, name
};

class SlotFolderChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Slots 1, 2 and 3 hold R0001..R0003; 4 has no file.
TEST_P(SlotFolderChangeTest, KeepsWhatItReplacesAndTheIndexInStep) {
  TempDir dir;
  // DistinctRecord(n) carries the name "R000n", which the expected maps and kept lists use.
  for (int slot = 1; slot <= 3; ++slot) WriteBytes(dir / SlotFileName(slot), DistinctRecord(slot));
  SlotFolder folder(dir.path(), FixedClock());
  GetParam().change(folder);
  EXPECT_EQ(NamesIn(folder), GetParam().names_after);
  EXPECT_EQ(KeptFiles(folder), GetParam().kept);
  std::string index;
  // The index must list every slot holding a file as "N : NAME" on its own line, in ascending slot
  // order, as the ordered map gives them.
  for (const auto& [slot, name] : GetParam().names_after) {
    index += std::to_string(slot) + " : " + name + "\n";
  }
  EXPECT_EQ(Text(dir / "slots.txt"), index);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SlotFolderChangeTest,
    ::testing::Values(ChangeCase{"PutIntoAnEmptySlotKeepsNothing",
                                 [](SlotFolder& f) { f.Put(4, DistinctRecord(9)); },
                                 {{1, "R0001"}, {2, "R0002"}, {3, "R0003"}, {4, "R0009"}},
                                 {}},
                      ChangeCase{"PutOverASlotKeepsItsRecord",
                                 [](SlotFolder& f) { f.Put(2, DistinctRecord(9)); },
                                 {{1, "R0001"}, {2, "R0009"}, {3, "R0003"}},
                                 {"/slot02.bin R0002"}},
                      ChangeCase{"PutOfTheSameRecordKeepsNothing",
                                 [](SlotFolder& f) { f.Put(2, DistinctRecord(2)); },
                                 {{1, "R0001"}, {2, "R0002"}, {3, "R0003"}},
                                 {}},
                      ChangeCase{"SwapKeepsBothInOneChange",
                                 [](SlotFolder& f) { f.Swap(1, 3); },
                                 {{1, "R0003"}, {2, "R0002"}, {3, "R0001"}},
                                 {"/slot01.bin R0001", "/slot03.bin R0003"}},
                      ChangeCase{"SwapWithAnEmptySlotMovesTheRecord",
                                 [](SlotFolder& f) { f.Swap(2, 4); },
                                 {{1, "R0001"}, {3, "R0003"}, {4, "R0002"}},
                                 {"/slot02.bin R0002"}},
                      ChangeCase{"CopyKeepsTheTarget",
                                 [](SlotFolder& f) { f.Copy(1, 3); },
                                 {{1, "R0001"}, {2, "R0002"}, {3, "R0001"}},
                                 {"/slot03.bin R0003"}},
                      ChangeCase{"TwoChangesInOneSecondKeepTheirOwnCopies",
                                 [](SlotFolder& f) {
                                   // Both puts fall in one second: the first keeps R0002 under the
                                   // plain stamp, and the second keeps R0008 under the "-2" stamp,
                                   // which History lists first.
                                   f.Put(2, DistinctRecord(8));
                                   f.Put(2, DistinctRecord(9));
                                 },
                                 {{1, "R0001"}, {2, "R0009"}, {3, "R0003"}},
                                 {"-2/slot02.bin R0008", "/slot02.bin R0002"}},
                      ChangeCase{"RestoreBringsBackAKeptRecordAndKeepsTheOneItReplaces",
                                 [](SlotFolder& f) {
                                   f.Put(2, DistinctRecord(9));
                                   // The front entry is the newest change, as
                                   // HistoryListsNewestChangeFirstWithNames checks, so this
                                   // restores the kept R0002 and keeps the R0009 it replaces.
                                   f.Restore(f.History().front());
                                 },
                                 {{1, "R0001"}, {2, "R0002"}, {3, "R0003"}},
                                 {"-2/slot02.bin R0009", "/slot02.bin R0002"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotFolderTest, ADamagedSlotIsShownAsSuchAndNeverCopiedOrMoved) {
  TempDir dir;
  WriteBytes(dir / SlotFileName(1), DistinctRecord(1));
  WriteBytes(dir / SlotFileName(5), Damaged(DistinctRecord(5)));
  SlotFolder folder(dir.path(), FixedClock());

  // A damaged slot file gives no record, and its fault text names the file.
  const SlotFile damaged = folder.Read(5);
  EXPECT_EQ(damaged.state, SlotFile::State::kDamaged);
  EXPECT_FALSE(damaged.record);
  EXPECT_THAT(damaged.fault, HasSubstr("slot05.bin"));
  EXPECT_EQ(folder.Read(6).state, SlotFile::State::kMissing);

  // A damaged or missing source is refused before anything is written, so no history folder is
  // ever created.
  EXPECT_THROW(folder.Copy(5, 2), std::invalid_argument);
  EXPECT_THROW(folder.Swap(1, 5), std::invalid_argument);
  EXPECT_THROW(folder.Copy(6, 2), std::invalid_argument);
  EXPECT_EQ(NamesIn(folder), (std::map<int, std::string>{{1, "R0001"}, {5, "!"}}));
  EXPECT_FALSE(fs::exists(dir / "history"));

  // Putting a sound record over it keeps the damaged bytes: what the folder held is never lost.
  folder.Put(5, DistinctRecord(7));
  ASSERT_EQ(folder.History().size(), 1u);
  // The kept copy holds the damaged bytes unchanged, with an empty name, since no sound record
  // could be read from them.
  EXPECT_EQ(ReadBytes(folder.History()[0].file), Bytes(Damaged(DistinctRecord(5))));
  EXPECT_EQ(folder.History()[0].name, "");
}

TEST(SlotFolderTest, AFailedChangeLeavesEverySlotFileAsItWas) {
  for (const bool disk_full : {true, false}) {
    // Two kinds of failure are tried: a write fault after 100 bytes, and a plain file named
    // "history" that blocks the history folder.
    SCOPED_TRACE(disk_full ? "the disk fills up" : "no history folder can be made");
    TempDir dir;
    for (int slot = 1; slot <= 3; ++slot) {
      WriteBytes(dir / SlotFileName(slot), DistinctRecord(slot));
    }
    SlotFolder folder(dir.path(), FixedClock());
    if (disk_full) {
      // Within the first file the change writes: the kept copy.
      SetWriteFaultsForTesting(WriteFaults{.fail_after = 100});
    } else {
      WriteBytes(dir / "history", std::vector<std::uint8_t>{1});
    }
    // Both changes must throw FileError, each leaving the slot files unchanged.
    EXPECT_THROW(folder.Swap(1, 2), FileError);
    EXPECT_THROW(folder.Put(3, DistinctRecord(9)), FileError);
    // Write faults are switched off again before the files are read back.
    SetWriteFaultsForTesting(std::nullopt);
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_EQ(ReadBytes(dir / SlotFileName(slot)), Bytes(DistinctRecord(slot))) << slot;
    }
    // A change that kept nothing leaves no folder behind in the history.
    EXPECT_TRUE(folder.History().empty());
    // Only in the disk-full case does the history folder exist, and the failed change must leave
    // it empty.
    if (disk_full) EXPECT_TRUE(fs::is_empty(dir / "history"));
  }
}

TEST(SlotFolderTest, HistoryListsNewestChangeFirstWithNames) {
  TempDir dir;
  WriteBytes(dir / SlotFileName(3), DistinctRecord(3));
  auto now = std::chrono::system_clock::from_time_t(1'765'000'000);
  // The clock reads now by reference, so moving now forward also moves the folder's clock.
  SlotFolder folder(dir.path(), [&now] { return now; });
  folder.Put(3, DistinctRecord(4));
  // Thirty hours later the second change gets a stamp that compares greater as a string, since
  // every field is zero-padded.
  now += std::chrono::hours(30);
  folder.Put(3, DistinctRecord(5));
  const std::vector<HistoryEntry> history = folder.History();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_GT(history[0].stamp, history[1].stamp);
  // The time part uses dashes, not colons.
  EXPECT_THAT(history[0].stamp, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}"));
  // The newest entry holds R0004, the record the second put replaced.
  EXPECT_EQ(history[0].name, DistinctName(4));
  EXPECT_EQ(history[1].name, DistinctName(3));
  // Each kept file lies at history/STAMP/slotNN.bin inside the folder.
  EXPECT_EQ(history[0].file, dir / "history" / history[0].stamp / "slot03.bin");
}

}  // namespace
}  // namespace trimwell::library
