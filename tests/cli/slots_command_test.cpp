// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "library/slot_folder.h"
#include "support/distinct_record.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

namespace fs = std::filesystem;
using library::SlotFileName;
using ::testing::HasSubstr;
using trimwell::testing::Bytes;
using trimwell::testing::Damaged;
using trimwell::testing::DistinctRecord;
using trimwell::testing::ReadBytes;
using trimwell::testing::TempDir;
using trimwell::testing::WriteBytes;

// Reads the file as raw bytes and builds the string from them one to one, so the index text is
// compared exactly, newlines included.
std::string Text(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

// Every slot file kept under history/, whatever the change's folder is called.
std::vector<std::string> Kept(const fs::path& dir) {
  std::vector<std::string> kept;
  if (!fs::exists(dir / "history")) return kept;
  // Only file names are kept, not the change folder, so the result shows which slot files were set
  // aside but not by which change.
  for (const auto& change : fs::directory_iterator(dir / "history")) {
    for (const auto& file : fs::directory_iterator(change.path())) {
      kept.push_back(file.path().filename().string());
    }
  }
  // directory_iterator visits entries in no set order, so the names are sorted before being
  // compared with an ascending expected list.
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Each test gets a fresh folder with valid records in slots 1 and 2, a damaged one in slot 4, and
// slots 3 and 5 to 15 empty.
class SlotsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / SlotFileName(1), DistinctRecord(2));  // Heli
    WriteBytes(dir_ / SlotFileName(2), DistinctRecord(3));  // Aero
    // The file stays present but fails its checksum, so the listing shows it as damaged rather
    // than empty.
    WriteBytes(dir_ / SlotFileName(4), Damaged(DistinctRecord(4)));
  }
  std::string Dir() const { return dir_.path().string(); }

  TempDir dir_;
};

TEST_F(SlotsCommandTest, ListsEverySlotWithNameAndType) {
  const CliResult listed = Cli({"slots", Dir()});
  EXPECT_EQ(listed.code, kExitOk) << listed.err;
  // Each row is the slot number padded to two characters, then the record name and type; an empty
  // slot shows a lone -, a damaged one its path and error.
  std::string expected = " 1  R0002  Heli\n 2  R0003  Aero\n 3  -\n 4  damaged  " +
                         (dir_ / "slot04.bin").string() + ": File checksum error\n";
  for (int slot = 5; slot <= 15; ++slot) {
    // Numbers below 10 get a leading space, as 5 gives " 5  -" and 12 gives "12  -".
    expected += (slot < 10 ? " " : "") + std::to_string(slot) + "  -\n";
  }
  EXPECT_EQ(listed.out, expected);
}

TEST_F(SlotsCommandTest, ChangesKeepTheIndexAndHistoryInStep) {
  // Swapping with the empty slot 3 moves slot 1's record there and leaves slot 1 with no file; the
  // index then has rows only for slots 2 and 3, none for empty slot 1 or damaged slot 4.
  ASSERT_EQ(Cli({"slots", "swap", Dir(), "1", "3"}).code, kExitOk);
  EXPECT_EQ(Text(dir_ / "slots.txt"), "2 : R0003\n3 : R0002\n");
  EXPECT_FALSE(fs::exists(dir_ / SlotFileName(1)));

  // The copy replaces slot 3's R0002 with slot 2's R0003, so both rows now name R0003.
  ASSERT_EQ(Cli({"slots", "copy", Dir(), "2", "3"}).code, kExitOk);
  EXPECT_EQ(Text(dir_ / "slots.txt"), "2 : R0003\n3 : R0003\n");

  const std::string model = (dir_ / "model.dv7").string();
  WriteBytes(model, DistinctRecord(20));
  const CliResult put = Cli({"slots", "put", Dir(), "15", model});
  ASSERT_EQ(put.code, kExitOk) << put.err;
  EXPECT_EQ(put.out, model + ": put into slot 15 (\"R0020\")\n");
  EXPECT_EQ(Text(dir_ / "slots.txt"), "2 : R0003\n3 : R0003\n15 : R0020\n");

  // What the swap moved out of slot 1 and what the copy replaced in slot 3.
  EXPECT_EQ(Kept(dir_.path()), (std::vector<std::string>{"slot01.bin", "slot03.bin"}));

  const std::string out = (dir_ / "out.dv7").string();
  ASSERT_EQ(Cli({"slots", "get", Dir(), "15", out}).code, kExitOk);
  EXPECT_EQ(ReadBytes(out), Bytes(DistinctRecord(20)));
  // get never replaces a file without --force.
  const CliResult again = Cli({"slots", "get", Dir(), "2", out});
  EXPECT_EQ(again.code, kExitFailed);
  EXPECT_EQ(ReadBytes(out), Bytes(DistinctRecord(20)));
  ASSERT_EQ(Cli({"slots", "get", Dir(), "2", out, "--force"}).code, kExitOk);
  EXPECT_EQ(ReadBytes(out), Bytes(DistinctRecord(3)));
}

// Every command below takes its source from the damaged slot 4, the empty slot 3 or a damaged
// model file; none may touch slot 1, create the output or start a history/ folder.
TEST_F(SlotsCommandTest, ADamagedOrMissingSourceIsRefusedAndNothingChanges) {
  const std::string out = (dir_ / "out.dv7").string();
  const std::string damaged_model = (dir_ / "damaged.dv7").string();
  WriteBytes(damaged_model, Damaged(DistinctRecord(9)));
  const std::vector<std::vector<std::string>> refused = {
      {"slots", "copy", Dir(), "4", "1"}, {"slots", "swap", Dir(), "1", "4"},
      {"slots", "copy", Dir(), "3", "1"}, {"slots", "get", Dir(), "4", out},
      {"slots", "get", Dir(), "3", out},  {"slots", "put", Dir(), "1", damaged_model},
  };
  for (const std::vector<std::string>& args : refused) {
    const CliResult result = Cli(args);
    EXPECT_EQ(result.code, kExitFailed) << args[1] << " " << args[3];
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_EQ(ReadBytes(dir_ / SlotFileName(1)), Bytes(DistinctRecord(2)));
  EXPECT_EQ(ReadBytes(dir_ / SlotFileName(4)), Bytes(Damaged(DistinctRecord(4))));
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(fs::exists(dir_ / "history"));
  EXPECT_THAT(Cli({"slots", "copy", Dir(), "3", "1"}).err, HasSubstr("slot 3 has no file"));
}

// The folder "d" is not created here; each line must fail as a usage error ending with the help
// hint: a missing operand, an unknown subcommand, slots 0 and 16 outside 1 to 15, a slot that is
// not a number, and --force on swap.
TEST(SlotsUsageTest, MalformedCommandLinesAreRefused) {
  const std::vector<std::vector<std::string>> lines = {
      {"slots"},
      {"slots", "a", "b"},
      {"slots", "swap", "d", "1"},
      {"slots", "swap", "d", "1", "16"},
      {"slots", "copy", "d", "0", "2"},
      {"slots", "put", "d", "x", "f"},
      {"slots", "swap", "d", "1", "2", "--force"},
  };
  for (const std::vector<std::string>& args : lines) {
    const CliResult result = Cli(args);
    EXPECT_EQ(result.code, kExitUsage) << ::testing::PrintToString(args);
    EXPECT_THAT(result.err, ::testing::EndsWith("Try 'trimwell-cli slots --help'.\n"));
  }
}

}  // namespace
}  // namespace trimwell::cli
