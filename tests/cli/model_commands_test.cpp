// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using trimwell::testing::ReadBytes;
using trimwell::testing::TempDir;
using trimwell::testing::WriteBytes;

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

ModelRecord Load(const std::filesystem::path& path) {
  ModelRecord record{};
  EXPECT_EQ(LoadModelFile(record, path), LoadResult::Loaded) << path;
  return record;
}

TEST(NewCommandTest, WritesTheDefaultRecordOfEachType) {
  TempDir dir;
  EXPECT_EQ(Cli({"new", "heli", (dir / "h.dv7").string()}).code, kExitOk);
  EXPECT_EQ(Cli({"new", "AERO", (dir / "a.bin").string()}).code, kExitOk);
  EXPECT_EQ(ComputeChecksum(Load(dir / "h.dv7")), 0x7C9CE4B1u);
  EXPECT_EQ(ComputeChecksum(Load(dir / "a.bin")), 0xF4D3C243u);
}

TEST(NewCommandTest, RefusesWhatItCannotDo) {
  TempDir dir;
  EXPECT_EQ(Cli({"new", "glider", (dir / "g.dv7").string()}).code, kExitUsage);
  EXPECT_EQ(Cli({"new", "heli"}).code, kExitUsage);
  const CliResult unwritable = Cli({"new", "heli", (dir / "missing" / "h.dv7").string()});
  EXPECT_EQ(unwritable.code, kExitFailed);
  EXPECT_THAT(unwritable.err, HasSubstr("No such file or directory"));
}

TEST(CheckCommandTest, ReportsEveryFileInTheWindowsWords) {
  TempDir dir;
  ModelRecord good;
  InitRecord(good, ModelType::Aero);
  SaveModelFile(good, dir / "good.dv7");
  ModelRecord bad_sum = good;
  bad_sum[300] ^= 1;
  SaveModelFile(bad_sum, dir / "sum.dv7");
  WriteBytes(dir / "short.dv7", std::vector<std::uint8_t>(791, 0));
  WriteBytes(dir / "magic.dv7", std::vector<std::uint8_t>(792, 0));

  const auto path = [&](const char* name) { return (dir / name).string(); };
  const CliResult run = Cli({"check", path("good.dv7"), path("sum.dv7"), path("short.dv7"),
                             path("magic.dv7"), path("none.dv7")});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_EQ(run.out, path("good.dv7") + ": OK (Aero, \"NEW\")\n");
  EXPECT_EQ(run.err, path("sum.dv7") + ": File checksum error\n" + path("short.dv7") +
                         ": File size error\n" + path("magic.dv7") + ": File magic error\n" +
                         path("none.dv7") + ": File not found: \"" + path("none.dv7") + "\"\n");
  EXPECT_EQ(Cli({"check", path("good.dv7")}).code, kExitOk);
}

TEST(ShowCommandTest, ListsTheRowsOfTheRecordsModelType) {
  TempDir dir;
  Cli({"new", "heli", (dir / "h.dv7").string()});
  Cli({"new", "aero", (dir / "a.dv7").string()});
  struct Case {
    const char* file;
    std::vector<std::string> options;
    int lines;
  };
  for (const Case& c :
       {Case{"h.dv7", {}, 453}, Case{"h.dv7", {"--all"}, 739}, Case{"h.dv7", {"--unknown"}, 499},
        Case{"h.dv7", {"--all", "--unknown"}, 757}, Case{"a.dv7", {}, 618},
        Case{"a.dv7", {"--all"}, 711}, Case{"a.dv7", {"--unknown"}, 664},
        Case{"a.dv7", {"--unknown", "--all"}, 757}}) {
    std::vector<std::string> args = {"show", (dir / c.file).string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult run = Cli(args);
    EXPECT_EQ(run.code, kExitOk);
    EXPECT_EQ(LineCount(run.out), c.lines) << c.file << " " << ::testing::PrintToString(c.options);
  }
  const CliResult heli = Cli({"show", (dir / "h.dv7").string()});
  EXPECT_THAT(heli.out, ::testing::StartsWith("0x0000 0000       ----- Name,Type & Power -----\n"));
  EXPECT_THAT(heli.out, ::testing::ContainsRegex("\n0x0050 0080    2  Travel Adjust Elevator Up +"
                                                 "0x00C8 +100\n"));
  EXPECT_THAT(heli.out,
              ::testing::ContainsRegex("\n0x0314 0788    4  CheckSum +0x7C9CE4B1 +2090656945\n$"));
}

TEST(ShowCommandTest, RefusesBadArguments) {
  EXPECT_EQ(Cli({"show"}).code, kExitUsage);
  EXPECT_EQ(Cli({"show", "a", "--everything"}).code, kExitUsage);
  EXPECT_EQ(Cli({"show", "/nonexistent/x.dv7"}).code, kExitFailed);
}

class SetCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Cli({"new", "heli", file_});
    before_ = ReadBytes(file_);
  }
  CliResult Set(std::vector<std::string> assignments) {
    assignments.insert(assignments.begin(), {"set", file_});
    return Cli(assignments);
  }

  TempDir dir_;
  std::string file_ = (dir_ / "model.dv7").string();
  std::vector<std::uint8_t> before_;
};

TEST_F(SetCommandTest, SetsByNameOrOffsetAndRenewsTheChecksum) {
  const CliResult run =
      Set({"amplifier power=+10 dB", "80=95.5", "Name=abc", "Timer Time=35", "Model Type=Aero"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out,
            "Amplifier Power: +20 dB -> +10 dB\n"
            "Travel Adjust Elevator Up: 100 -> 95.5\n"
            "Name: NEW -> ABC\n"
            "Timer Time: 0 -> 35\n"
            "Model Type: Heli -> Aero\n");
  const ModelRecord record = Load(file_);
  EXPECT_EQ(record[11], 5);    // power index 3 stored as 3 + 2
  EXPECT_EQ(record[80], 191);  // 95.5 in half steps
  EXPECT_EQ(record[222], 94);  // 350 tenths, low byte
  EXPECT_EQ(ModelNameOf(record), std::string("ABC\0\0", 5));
  EXPECT_EQ(ModelTypeOf(record), ModelType::Aero);
}

TEST_F(SetCommandTest, RefusesBadAssignmentsAndLeavesTheFileUntouched) {
  struct Case {
    std::vector<std::string> assignments;
    const char* message;
  };
  const Case cases[] = {
      {{"Amplifier Power=+10 dB", "No Such Field=1"}, "no field named \"No Such Field\""},
      {{"Wing Type=1"}, "no field named \"Wing Type\" in a Heli model"},
      {{"81=1"}, "no field of a Heli model starts at offset 81"},
      {{"792=1"}, "starts at offset 792"},
      {{"???=1"}, "\"???\" names 46 fields"},
      {{"Amplifier Power=loud"}, "\"loud\" is neither a number nor a value of \"Amplifier Power\""},
      {{"Name=TOOLONG"}, "\"Name\" holds at most 5 characters"},
      {{"Name=\xC3\xA9"}, "takes only the characters 0..9, A..Z, +, - and space"},
      {{"Name=A_B"}, "takes only the characters"},
      {{"CheckSum=1"}, "\"CheckSum\" cannot be set"},
      {{"0=DV08"}, "\"Magic\" cannot be set"},
  };
  for (const Case& c : cases) {
    const CliResult run = Set(c.assignments);
    EXPECT_EQ(run.code, kExitFailed) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_THAT(run.err, HasSubstr("nothing was changed"));
    EXPECT_EQ(ReadBytes(file_), before_) << c.message;
  }
}

// The values the editor's controls offer, at, just inside and just outside their ends and between
// their steps; the same table decides for the window (tests/window/field_ranges_test.cpp).
TEST_F(SetCommandTest, AcceptsExactlyTheValuesTheEditorOffers) {
  struct Case {
    const char* assignment;
    const char* refusal;  // nullptr when accepted
  };
  const Case cases[] = {
      {"Travel Adjust Elevator Up=150", nullptr},
      {"Travel Adjust Elevator Up=149.5", nullptr},
      {"Travel Adjust Elevator Up=0", nullptr},
      {"Travel Adjust Elevator Up=200",
       "200 is outside 0..150 for Travel Adjust Elevator Up; nothing was changed"},
      {"Travel Adjust Elevator Up=150.5", "150.5 is outside 0..150"},
      {"Travel Adjust Elevator Up=-0.5", "-0.5 is outside 0..150"},
      {"Travel Adjust Elevator Up=95.25",
       "95.25 is between the steps of Travel Adjust Elevator Up (0..150 in steps of 0.5)"},
      {"Sub Trim Aux2=-62.5", nullptr},
      {"Sub Trim Aux2=-63", "-63 is outside -62.5..62.5"},
      {"Trim Step Elevator=20", nullptr},
      {"Trim Step Elevator=21", "21 is outside 0..20 for Trim Step Elevator"},
      {"Trim Rudder Stunt 2/FM 2=-200", nullptr},
      {"Trim Rudder Stunt 2/FM 2=-201", "-201 is outside -200..200"},
      {"Timer Time=3595", nullptr},
      {"Timer Time=3590", nullptr},
      {"Timer Time=3600", "3600 is outside 0..3595"},
      {"Timer Time=12", "12 is between the steps of Timer Time (0..3595 in steps of 5)"},
      {"D/R Exp Elev Pos0 D/R=125", nullptr},
      {"D/R Exp Elev Pos0 D/R=0", nullptr},
      {"D/R Exp Elev Pos0 D/R=-1", "-1 is outside 0..125"},  // a Byte, though designed -125
      {"D/R Exp Elev Pos0 Exp=-125", nullptr},
      {"D/R Exp Elev Pos0 Exp=-126", "-126 is outside -125..125"},
      {"Throttle Hold Throttle=-20", nullptr},
      {"Throttle Hold Throttle=-20.5", "-20.5 is outside -20..50"},
      {"Throttle Curve Normal P-M Output=100", nullptr},
      {"Throttle Curve Normal P-M Output=100.5", "100.5 is outside 0..100"},
      {"Throttle Curve Normal P-M Output=50.1", "between the steps"},
      {"Gyro Pos 0=99.5", nullptr},
      {"Governor Normal=101", "101 is outside 0..100"},
      {"Program Mix Prog 8 Normal Offset=-100", nullptr},
      {"Program Mix Prog 8 Normal Offset=-101", "-101 is outside -100..100"},
      {"Program Mix Prog 3 Switch=255", nullptr},
      {"Program Mix Prog 3 Switch=256", "256 is outside 0..255"},
      {"Mix To Throttle Rudder Switch=31", nullptr},
      {"Mix To Throttle Rudder Switch=32", "32 is outside 0..31"},
      {"FixId Id=99999", nullptr},
      {"FixId Id=100000", "100000 is outside 0..99999"},
      {"Gyro Switch=gear", nullptr},
      {"Gyro Switch=4", nullptr},
      {"Gyro Switch=TRN", "\"TRN\" is not offered for Gyro Switch (FMD, MIX, D/R, HOLD, GEAR)"},
      {"Gyro Switch=5", "5 is outside 0..4 for Gyro Switch"},
      {"Output Gear Channel=Governor", nullptr},
      {"Output Gear Channel=System", "\"System\" is not offered for Output Gear Channel"},
      {"Reverse Gear=2", "2 is outside 0..1 for Reverse Gear"},
      {"Amplifier Power=-1", "-1 is outside 0..5 for Amplifier Power"},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> before = ReadBytes(file_);
    const CliResult run = Set({c.assignment});
    if (c.refusal == nullptr) {
      EXPECT_EQ(run.code, kExitOk) << c.assignment << ": " << run.err;
      continue;
    }
    EXPECT_EQ(run.code, kExitFailed) << c.assignment;
    EXPECT_THAT(run.err, HasSubstr(c.refusal)) << c.assignment;
    EXPECT_EQ(ReadBytes(file_), before) << c.assignment;
  }
}

TEST_F(SetCommandTest, AcceptsTheThrottleStickPairsDesignedMinimum) {
  Cli({"new", "aero", file_, "--force"});
  EXPECT_EQ(Set({"Throttle Curve Throttle Stick=-0.5", "Flap System Throttle Stick=63.5"}).code,
            kExitOk);
  EXPECT_THAT(Set({"Throttle Curve Throttle Stick=63.5"}).err, HasSubstr("outside -0.5..63"));
  EXPECT_THAT(Set({"Flap System Throttle Stick=-0.5"}).err, HasSubstr("outside 0..63.5"));
}

// A file may hold what the editor would not let a user enter; it still loads and shows.
TEST_F(SetCommandTest, AFieldOutsideItsRangeStillShowsAndOtherFieldsCanBeSet) {
  ModelRecord record = Load(file_);
  SetFieldValue(record, 80, 2, ValueType::HalfWord, 200.0);
  SetValueAt(record, kChecksumOffset, ComputeChecksum(record));
  SaveModelFile(record, file_);
  EXPECT_THAT(Cli({"show", file_}).out,
              ::testing::ContainsRegex("Travel Adjust Elevator Up +0x0190 +200\n"));
  ASSERT_EQ(Set({"Name=OK"}).code, kExitOk);
  EXPECT_EQ(GetFieldValue(Load(file_), 80, 2, ValueType::HalfWord), FieldValue(200.0));
}

TEST(ShowCommandTest, RangesListWhatSetAccepts) {
  TempDir dir;
  Cli({"new", "heli", (dir / "h.dv7").string()});
  const CliResult run = Cli({"show", (dir / "h.dv7").string(), "--ranges"});
  ASSERT_EQ(run.code, kExitOk);
  const auto line_of = [&](const std::string& name) {
    const std::size_t at = run.out.find(name);
    return at == std::string::npos ? std::string()
                                   : run.out.substr(at, run.out.find('\n', at) - at);
  };
  EXPECT_THAT(line_of("Travel Adjust Elevator Up"),
              ::testing::EndsWith("  0..150 in steps of 0.5"));
  EXPECT_THAT(line_of("Timer Time"), ::testing::EndsWith("  0..3595 in steps of 5"));
  EXPECT_THAT(line_of("Gyro Switch"), ::testing::EndsWith("  FMD, MIX, D/R, HOLD, GEAR"));
  EXPECT_THAT(line_of("Trim Step Elevator  "), ::testing::EndsWith("  0..20"));
  EXPECT_THAT(line_of("Name  "),
              ::testing::EndsWith("  5 characters of 0..9, A..Z, +, - and space"));
}

TEST_F(SetCommandTest, UsageErrorsAndDamagedFiles) {
  EXPECT_EQ(Set({}).code, kExitUsage);
  EXPECT_EQ(Set({"Name"}).code, kExitUsage);
  std::vector<std::uint8_t> damaged = before_;
  damaged[40] ^= 1;
  WriteBytes(file_, damaged);
  const CliResult run = Set({"Name=X"});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_THAT(run.err, HasSubstr("File checksum error"));
  EXPECT_EQ(ReadBytes(file_), damaged);
}

TEST(CliTest, HelpAndUnknownCommands) {
  const CliResult help = Cli({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  for (const char* command : {"new", "check", "show", "set", "export", "import", "diff"}) {
    EXPECT_THAT(help.out, HasSubstr(std::string("  ") + command + " ")) << command;
    const CliResult command_help = Cli({command, "--help"});
    EXPECT_EQ(command_help.code, kExitOk);
    EXPECT_THAT(command_help.out,
                ::testing::StartsWith(std::string("Usage: trimwell-cli ") + command));
  }
  EXPECT_EQ(Cli({}).code, kExitUsage);
  EXPECT_EQ(Cli({"frobnicate"}).code, kExitUsage);
}

}  // namespace
}  // namespace trimwell::cli
