// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using trimwell::testing::ReadBytes;
using trimwell::testing::TempDir;

// Binary mode writes the text with no newline translation; the temporary stream flushes and closes
// at the end of the statement.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class TextCommandsTest : public ::testing::Test {
 protected:
  // Every test starts from a heli model renamed ABC with Travel Adjust Elevator Up at 95.5; the
  // exit codes of these two calls are not checked.
  void SetUp() override {
    Cli({"new", "heli", Path("model.dv7")});
    Cli({"set", Path("model.dv7"), "Name=ABC", "Travel Adjust Elevator Up=95.5"});
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  TempDir dir_;
};

TEST_F(TextCommandsTest, ExportThenImportGivesTheSameFile) {
  const CliResult exported = Cli({"export", Path("model.dv7")});
  ASSERT_EQ(exported.code, kExitOk) << exported.err;
  EXPECT_THAT(exported.out, HasSubstr("name: \"ABC\"\n"));
  ASSERT_EQ(Cli({"export", Path("model.dv7"), "-o", Path("model.yaml")}).code, kExitOk);
  ASSERT_EQ(Cli({"import", Path("model.yaml"), "-o", Path("copy.dv7")}).code, kExitOk);
  // The imported file must match byte for byte, so the round trip keeps every value and every
  // stored byte of the record.
  EXPECT_EQ(ReadBytes(Path("copy.dv7")), ReadBytes(Path("model.dv7")));
}

TEST_F(TextCommandsTest, ImportReplacesAFileOnlyWithForce) {
  Cli({"export", Path("model.dv7"), "-o", Path("model.yaml")});
  Cli({"new", "aero", Path("other.dv7")});
  const auto other = ReadBytes(Path("other.dv7"));
  // other.dv7 holds an aero model, so an unforced import must leave its bytes untouched, while
  // --force makes it a copy of model.dv7.
  const CliResult refused = Cli({"import", Path("model.yaml"), "-o", Path("other.dv7")});
  EXPECT_EQ(refused.code, kExitFailed);
  EXPECT_THAT(refused.err, HasSubstr("the file exists; --force replaces it"));
  EXPECT_EQ(ReadBytes(Path("other.dv7")), other);
  EXPECT_EQ(Cli({"import", Path("model.yaml"), "-o", Path("other.dv7"), "--force"}).code, kExitOk);
  EXPECT_EQ(ReadBytes(Path("other.dv7")), ReadBytes(Path("model.dv7")));
}

TEST_F(TextCommandsTest, AFaultyTextIsReportedWithItsLineAndNothingIsWritten) {
  WriteText(dir_ / "bad.yaml",
            "format version: 1\nmodel type: Heli\nTravel Adjust:\n"
            "  Travel Adjust Elevator Up: 200\n...\n");
  const CliResult run = Cli({"import", Path("bad.yaml"), "-o", Path("new.dv7")});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_EQ(run.err, Path("bad.yaml") +
                         ":4: 200 is outside 0..150 for Travel Adjust Elevator Up\n"
                         "nothing was written\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "new.dv7"));
  // A missing input fails with the failed code; leaving out -o is a usage error.
  EXPECT_EQ(Cli({"import", Path("missing.yaml"), "-o", Path("new.dv7")}).code, kExitFailed);
  EXPECT_EQ(Cli({"import", Path("bad.yaml")}).code, kExitUsage);
}

TEST_F(TextCommandsTest, DiffComparesFilesOfEitherKind) {
  Cli({"export", Path("model.dv7"), "-o", Path("model.yaml")});
  Cli({"new", "heli", Path("new.dv7")});
  // A model and its exported text count as the same: exit ok and no output.
  const CliResult same = Cli({"diff", Path("model.dv7"), Path("model.yaml")});
  EXPECT_EQ(same.code, kExitOk);
  EXPECT_EQ(same.out, "");
  const CliResult different = Cli({"diff", Path("new.dv7"), Path("model.yaml")});
  EXPECT_EQ(different.code, kExitFailed);
  // Each differing field is a line "name: first -> second", with the first file's value on the
  // left.
  EXPECT_EQ(different.out,
            "Name: NEW -> ABC\n"
            "Travel Adjust Elevator Up: 100 -> 95.5\n");
  EXPECT_EQ(Cli({"diff", Path("new.dv7"), Path("missing.dv7")}).code, 2);
  EXPECT_EQ(Cli({"diff", Path("new.dv7")}).code, kExitUsage);
}

}  // namespace
}  // namespace trimwell::cli
