// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "listview/csv_export.h"
#include "listview/record_lists.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using trimwell::testing::ReadBytes;
using trimwell::testing::TempDir;
using trimwell::testing::WriteBytes;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Each test gets a fresh temporary directory holding one Heli file and one Aero file.
class ListCommandTest : public ::testing::Test {
 protected:
  ListCommandTest() {
    InitRecord(heli_, ModelType::Heli);
    InitRecord(aero_, ModelType::Aero);
    // The byte is written straight into the record, so the checksum is recomputed next for the
    // saved file to carry a value computed after this change.
    heli_[80] = 0x64;  // travel adjust elevator up 50
    SetValueAt(heli_, kChecksumOffset, ComputeChecksum(heli_));
    SaveModelFile(heli_, heli_path_);
    SaveModelFile(aero_, aero_path_);
  }

  TempDir dir_;
  ModelRecord heli_{};
  ModelRecord aero_{};
  // The paths are built from dir_ while the members are constructed, so dir_ must stay declared
  // above them; members are initialised in declaration order.
  std::string heli_path_ = (dir_ / "heli.dv7").string();
  // The ".bin" name is kept because comparison columns are captioned with this file name.
  std::string aero_path_ = (dir_ / "aero.bin").string();
};

// Without options the list has a caption line plus 453 rows. Header rows show a section name with
// an empty value, the offset is shown in hex and in decimal (0x0050 and 0080 for byte 80 written
// at 202), and the checksum row comes last.
TEST_F(ListCommandTest, DefaultsListTheFileByContent) {
  const CliResult result = Cli({"list", heli_path_});
  ASSERT_EQ(result.code, kExitOk) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 454u);
  EXPECT_EQ(lines[0], "Offset;Content;Value");
  EXPECT_EQ(lines[1], "0x0000 0000;----- Name,Type & Power -----;");
  EXPECT_THAT(lines, ::testing::Contains("0x0050 0080;Travel Adjust Elevator Up;50"));
  EXPECT_THAT(lines.back(), StartsWith("0x0314 0788;CheckSum;"));
  EXPECT_TRUE(result.err.empty());
}

// lines is the expected line count, caption_line the first line and line_2 the third; PrintTo lets
// gtest name a failing case by name alone.
struct OptionCase {
  const char* name;
  std::vector<std::string> options;
  std::size_t lines;
  const char* caption_line;
  const char* line_2;

  friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

class ListOptionTest : public ListCommandTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ListOptionTest, OptionsShapeColumnsRowsAndOrder) {
  std::vector<std::string> args{"list", heli_path_};
  // "AERO" stands for the fixture's Aero path, which exists only once a test object is built, so
  // the static case table cannot hold it.
  for (std::string option : GetParam().options) {
    args.push_back(option == "AERO" ? aero_path_ : option);
  }
  const CliResult result = Cli(args);
  ASSERT_EQ(result.code, kExitOk) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), GetParam().lines);
  EXPECT_EQ(lines[0], GetParam().caption_line);
  EXPECT_EQ(lines[2], GetParam().line_2);
}

// The cases show that --offset adds a Len column, --all with --unknown gives 758 lines and
// --unknown alone 500, and each --compare adds a column captioned with the file name. With --raw
// each comparison adds a Raw and a Value column, so giving the same file twice yields four
// aero.bin columns.
INSTANTIATE_TEST_SUITE_P(
    Options, ListOptionTest,
    ::testing::Values(OptionCase{"OffsetAndRaw",
                                 {"--offset", "--raw"},
                                 454,
                                 "Offset;Len;Content;Raw;Value",
                                 "0x0000 0000;4;Magic;0x44 0x56 0x30 0x37;DV07"},
                      OptionCase{"AllRows",
                                 {"--all", "--unknown"},
                                 758,
                                 "Offset;Content;Value",
                                 "0x0000 0000;Magic;DV07"},
                      OptionCase{"UnknownRows",
                                 {"--unknown", "--sort", "offset"},
                                 500,
                                 "Offset;Content;Value",
                                 "0x0000 0000;Magic;DV07"},
                      OptionCase{"SortByOffset",
                                 {"--sort", "offset"},
                                 454,
                                 "Offset;Content;Value",
                                 "0x0000 0000;Magic;DV07"},
                      OptionCase{"Comparison",
                                 {"--compare", "AERO"},
                                 454,
                                 "Offset;Content;Value;aero.bin",
                                 "0x0000 0000;Magic;DV07;DV07"},
                      OptionCase{
                          "ComparisonWithRaw",
                          {"--raw", "--compare", "AERO", "--compare", "AERO"},
                          454,
                          "Offset;Content;Raw;Value;aero.bin;aero.bin;aero.bin;aero.bin",
                          "0x0000 0000;Magic;0x44 0x56 0x30 0x37;DV07;0x44 0x56 0x30 0x37;DV07;"
                          "0x44 0x56 0x30 0x37;DV07"}),
    [](const auto& info) { return std::string(info.param.name); });

// The CLI output must equal, byte for byte, the CSV export of a RecordLists built through the same
// calls the window makes.
TEST_F(ListCommandTest, PrintsWhatTheListExportWritesAfterThePageWasShown) {
  const CliResult result = Cli({"list", heli_path_, "--compare", aero_path_, "--all", "--offset",
                                "--raw", "--sort", "offset"});
  ASSERT_EQ(result.code, kExitOk) << result.err;

  // The window's order of events: options applied at start, the load's rebuild, Compare, then
  // the list page filling the main values.
  struct NoFiles : RecordListsHost {
    bool LoadFile(const std::filesystem::path&, ModelRecord&) override { return false; }
    void StoreOption(ListOption, int) override {}
    void RefreshActivePage() override {}
  } host;
  RecordLists lists(host);
  lists.SetSortColumn(kOffsetColumn, false);
  lists.SetShowOffset(true, false);
  lists.SetShowRawData(true, false);
  lists.SetRowOptions({true, false});
  lists.RebuildRawList();
  lists.RebuildDetailedList(ModelType::Heli);
  // The comparison is added before FillListValues, matching the order the comment above gives for
  // the window.
  lists.AddComparison(aero_path_, aero_);
  lists.FillListValues(heli_);
  EXPECT_EQ(result.out, DetailedListCsv(lists.detailed()));
}

// The output file already holds ten 'x' bytes; with --force it must end up equal to plain standard
// output, so any leftover bytes from the old content would fail the comparison. Nothing goes to
// standard output when -o is given.
TEST_F(ListCommandTest, OutputFileGetsTheSameBytes) {
  const std::string out_path = (dir_ / "list.csv").string();
  WriteBytes(out_path, std::vector<std::uint8_t>(10, 'x'));
  const CliResult to_file =
      Cli({"list", heli_path_, "--compare", aero_path_, "-o", out_path, "--force"});
  ASSERT_EQ(to_file.code, kExitOk) << to_file.err;
  EXPECT_TRUE(to_file.out.empty());
  const std::vector<std::uint8_t> bytes = ReadBytes(out_path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            Cli({"list", heli_path_, "--compare", aero_path_}).out);

  // The directory "no" does not exist, so the write fails with exit 1 and the system's error text
  // appears on standard error.
  const CliResult unwritable = Cli({"list", heli_path_, "-o", (dir_ / "no" / "x.csv").string()});
  EXPECT_EQ(unwritable.code, kExitFailed);
  EXPECT_THAT(unwritable.err, HasSubstr("No such file or directory"));
}

TEST_F(ListCommandTest, LoadFailuresPrintTheLoadErrorAndFail) {
  const std::string missing = (dir_ / "missing.dv7").string();
  const std::string short_file = (dir_ / "short.dv7").string();
  // A file of 100 zero bytes has the wrong size and must give the size error, not the not-found
  // one.
  WriteBytes(short_file, std::vector<std::uint8_t>(100, 0));
  const struct {
    std::vector<std::string> args;
    LoadResult result;
    std::string file;
  } cases[] = {
      {{"list", missing}, LoadResult::NotFound, missing},
      {{"list", short_file}, LoadResult::SizeError, short_file},
      {{"list", heli_path_, "--compare", missing}, LoadResult::NotFound, missing},
  };
  for (const auto& c : cases) {
    const CliResult result = Cli(c.args);
    EXPECT_EQ(result.code, kExitFailed) << c.file;
    // The error is the failing file's path, then the loader's text for that result, on one line; a
    // missing comparison file is named the same way as a missing main file.
    EXPECT_EQ(result.err, c.file + ": " + LoadResultText(c.result, c.file) + "\n");
    EXPECT_TRUE(result.out.empty());
  }
}

TEST_F(ListCommandTest, MalformedCommandLinesAreUsageErrors) {
  // The cases are: no file, two files, an unknown sort word, --sort, --compare and -o each lacking
  // a value, and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {"list"},
      {"list", heli_path_, aero_path_},
      {"list", heli_path_, "--sort", "size"},
      {"list", heli_path_, "--sort"},
      {"list", heli_path_, "--compare"},
      {"list", heli_path_, "-o"},
      {"list", heli_path_, "--verbose"},
  };
  for (const auto& args : cases) {
    const CliResult result = Cli(args);
    // The last argument identifies the failing case in the message.
    EXPECT_EQ(result.code, kExitUsage) << args.back();
    EXPECT_THAT(result.err, ::testing::EndsWith("\nTry 'trimwell-cli list --help'.\n"))
        << args.back();
    EXPECT_TRUE(result.out.empty());
  }
}

}  // namespace
}  // namespace trimwell::cli
