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
      Set({"amplifier power=+10 dB", "80=95.5", "Name=abc", "Timer Time=0.3", "Model Type=Aero"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out,
            "Amplifier Power: +20 dB -> +10 dB\n"
            "Travel Adjust Elevator Up: 100 -> 95.5\n"
            "Name: NEW -> ABC\n"
            "Timer Time: 0 -> 0.3\n"
            "Model Type: Heli -> Aero\n");
  const ModelRecord record = Load(file_);
  EXPECT_EQ(record[11], 5);    // power index 3 stored as 3 + 2
  EXPECT_EQ(record[80], 191);  // 95.5 in half steps
  EXPECT_EQ(record[222], 3);   // tenths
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
      {{"Trim Step Elevator=256"}, "256 is outside the range of \"Trim Step Elevator\" (0..255)"},
      {{"Trim Step Elevator=-1"}, "outside the range"},
      {{"Travel Adjust Elevator Up=95.25"}, "moves in steps of 0.5"},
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
  for (const char* command : {"new", "check", "show", "set"}) {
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
