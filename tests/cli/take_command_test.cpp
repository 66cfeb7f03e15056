// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli take: the values of named fields and sections from one model file into another,
// checked as set checks them, written all at once or not at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "pages/rules/take_values.h"
#include "support/temp_dir.h"
#include "textform/model_diff.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using trimwell::testing::TempDir;

ModelRecord Load(const std::filesystem::path& path) {
  ModelRecord record{};
  EXPECT_EQ(LoadModelFile(record, path), LoadResult::Loaded) << path;
  return record;
}

// A working heli with the gyro on Aux2 and a tuned sister with the gyro on Gear, other travels
// and trim steps, and one value beyond the editor's range.
struct Models {
  Models() {
    EXPECT_EQ(Cli({"new", "heli", Path("working.dv7")}).code, kExitOk);
    EXPECT_EQ(Cli({"new", "heli", Path("tuned.dv7"), "--gyro", "gear"}).code, kExitOk);
    EXPECT_EQ(Cli({"set", Path("tuned.dv7"), "Travel Adjust Elevator Up=95.5",
                   "Travel Adjust Aileron Left=80", "Trim Step Elevator=6"})
                  .code,
              kExitOk);
    EXPECT_EQ(Cli({"new", "heli", Path("wild.dv7")}).code, kExitOk);
    EXPECT_EQ(Cli({"set", Path("wild.dv7"), "Travel Adjust Aileron Left=80"}).code, kExitOk);
    ModelRecord wild = Load(dir / "wild.dv7");
    SetValueAt(wild, 80, FieldValue{200.0});  // Travel Adjust Elevator Up, beyond 0..150
    SetValueAt(wild, kChecksumOffset, ComputeChecksum(wild));
    SaveModelFile(wild, dir / "wild.dv7");
    EXPECT_EQ(Cli({"new", "aero", Path("aero.dv7")}).code, kExitOk);
  }
  [[nodiscard]] std::string Path(const char* name) const { return (dir / name).string(); }

  TempDir dir;
};

std::string DiffText(const ModelRecord& before, const ModelRecord& after) {
  std::string text;
  for (const FieldDifference& d : DiffRecords(before, after)) {
    text += d.name + ": " + d.first + " -> " + d.second + "\n";
  }
  return text;
}

struct TakeCase {
  const char* name;
  const char* from;
  std::vector<std::string> selection;  // --field and --section options
  std::vector<std::string> fields;     // what the options name, as the List view's rows
};

// Each gives TO the bytes the shared take logic gives for the same rows.
const TakeCase kTakeCases[] = {
    {"fields by name and by offset",
     "tuned.dv7",
     {"--field", "travel adjust elevator up", "--field", "12"},
     {"Travel Adjust Elevator Up", "Trim Step Elevator"}},
    {"a section", "tuned.dv7", {"--section", "Travel Adjust"}, {"----- Travel Adjust -----"}},
    {"the gyro moving with its section",
     "tuned.dv7",
     {"--section", "output", "--field", "Trim Step Elevator"},
     {"----- Output -----", "Trim Step Elevator"}},
};

std::vector<std::size_t> Rows(const std::vector<std::string>& contents) {
  std::vector<std::size_t> rows;
  const auto dictionary = DataDictionary();
  for (const std::string& content : contents) {
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      const FieldDescriptor& d = dictionary[i];
      const std::string shown =
          d.IsHeader() ? "----- " + std::string(d.name) + " -----" : std::string(d.name);
      if (d.AppliesTo(ModelType::Heli) && !d.HasFlag(kFlagOtherModelType) && shown == content) {
        rows.push_back(i);
      }
    }
  }
  return rows;
}

TEST(TakeCommandTest, WritesWhatTheListViewsTakeWouldGive) {
  for (const TakeCase& c : kTakeCases) {
    SCOPED_TRACE(c.name);
    Models models;
    const ModelRecord working = Load(models.dir / "working.dv7");
    const ModelRecord from = Load(models.dir / c.from);
    const ModelRecord expected =
        rules::TakeValues(working, from, rules::FieldsToTake(Rows(c.fields), ModelType::Heli))
            .record;
    ASSERT_NE(expected, working);

    std::vector<std::string> args = {"take", models.Path(c.from), models.Path("working.dv7")};
    args.insert(args.end(), c.selection.begin(), c.selection.end());
    std::vector<std::string> dry_run = args;
    dry_run.push_back("--dry-run");

    const CliResult dry = Cli(dry_run);
    EXPECT_EQ(dry.code, kExitOk) << dry.err;
    EXPECT_EQ(dry.out, DiffText(working, expected));
    EXPECT_EQ(Load(models.dir / "working.dv7"), working);

    const CliResult taken = Cli(args);
    EXPECT_EQ(taken.code, kExitOk) << taken.err;
    EXPECT_EQ(taken.out, dry.out);
    EXPECT_EQ(Load(models.dir / "working.dv7"), expected);
  }
}

// Refused values are named as set names them, and nothing is written, dry run or not.
TEST(TakeCommandTest, RefusesWithSetsReasonsAndWritesNothing) {
  Models models;
  const std::string working = models.Path("working.dv7");
  const ModelRecord before = Load(working);
  const CliResult set = Cli({"set", working, "Travel Adjust Elevator Up=200"});
  ASSERT_EQ(set.code, kExitFailed);
  const std::string range_reason = set.err.substr(0, set.err.find(';'));

  for (const bool dry_run : {false, true}) {
    std::vector<std::string> args = {"take", models.Path("wild.dv7"), working, "--section",
                                     "Travel Adjust"};
    if (dry_run) args.push_back("--dry-run");
    const CliResult range = Cli(args);
    EXPECT_EQ(range.code, kExitFailed);
    EXPECT_THAT(range.err, HasSubstr(range_reason));
    EXPECT_THAT(range.err, HasSubstr(working + ": nothing was changed"));
    EXPECT_EQ(range.out, "");
  }

  const CliResult plan =
      Cli({"take", models.Path("tuned.dv7"), working, "--field", "Output Gear Channel"});
  EXPECT_EQ(plan.code, kExitFailed);
  EXPECT_THAT(plan.err, HasSubstr("Output Gear Channel: Gear and Aux2 both carry the gyro"));

  const CliResult types = Cli({"take", models.Path("aero.dv7"), working, "--section", "Output"});
  EXPECT_EQ(types.code, kExitFailed);
  EXPECT_THAT(types.err, HasSubstr("is an Aero model and " + working + " a Heli model"));
  EXPECT_EQ(Load(working), before);
}

TEST(TakeCommandTest, NamesWhatTheCommandLineGetsWrong) {
  Models models;
  const std::string from = models.Path("tuned.dv7");
  const std::string to = models.Path("working.dv7");
  const ModelRecord before = Load(to);
  // A command line that cannot be read is a usage error (2); one that names what the model
  // does not have is refused as set refuses an unknown field (1).
  const struct {
    std::vector<std::string> args;
    const char* named;
    int code;
  } kCases[] = {
      {{"take", from, to}, "--field or --section", kExitUsage},
      {{"take", from, to, "--dry-run"}, "--field or --section", kExitUsage},
      {{"take", from, "--field", "Trim Step Elevator"}, "FROM and TO", kExitUsage},
      {{"take", from, to, "--field", "Trim Step Sideways"}, "\"Trim Step Sideways\"", kExitFailed},
      {{"take", from, to, "--field", "9999"}, "offset 9999", kExitFailed},
      {{"take", from, to, "--field", "CheckSum"}, "\"CheckSum\"", kExitFailed},
      {{"take", from, to, "--section", "Wing I"},
       "no section named \"Wing I\" in a Heli model",
       kExitFailed},
      {{"take", from, "-", "--section", "Output"}, "\"-\"", kExitUsage},
      {{"take", from, to, "--fields", "Trim Step Elevator"}, "--fields", kExitUsage},
  };
  for (const auto& c : kCases) {
    const CliResult result = Cli(c.args);
    EXPECT_EQ(result.code, c.code) << c.named;
    EXPECT_THAT(result.err, HasSubstr(c.named));
  }
  EXPECT_EQ(Load(to), before);
}

}  // namespace
}  // namespace trimwell::cli
