// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/csv_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/atomic_file.h"
#include "listview/list_fixtures.h"
#include "support/temp_dir.h"

namespace trimwell {
namespace {

using testing::FakeHost;
using testing::NewRecord;

// Splits at '\n' with getline, which drops the '\n' but keeps a '\r' left by a CRLF break; a final
// line break adds no empty line, so a 454-break text gives 454 lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Finds the first line holding `content` as a whole field between two semicolons, so "Name"
// matches ";Name;" but not the header "----- Name,Type & Power -----". With no match it returns an
// empty string, which fails the caller's comparison instead of throwing.
std::string LineWithContent(const std::string& text, std::string_view content) {
  for (const std::string& line : Lines(text)) {
    if (line.find(";" + std::string(content) + ";") != std::string::npos) return line;
  }
  return {};
}

// Lists for a helicopter record with no values filled yet, so Raw and Value cells start empty
// until a test calls FillListValues.
class CsvExportTest : public ::testing::Test {
 protected:
  CsvExportTest() {
    lists_.RebuildRawList();
    lists_.RebuildDetailedList(ModelType::Heli);
  }

  // Declared before lists_ so it is constructed first; lists_ is built from it in its initializer.
  FakeHost host_;
  RecordLists lists_{host_};
};

// One column setup: the offset and raw-data switches, how many comparison records are added, and
// the expected caption line and elevator-up travel line.
struct CaptionCase {
  const char* name;
  bool show_offset;
  bool show_raw_data;
  int comparisons;
  const char* caption_line;
  const char* travel_line;

  friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
};

class CsvCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CsvCaptionTest, WritesColumnZeroAndTheVisibleColumns) {
  const CaptionCase& c = GetParam();
  FakeHost host;
  RecordLists lists(host);
  lists.SetShowOffset(c.show_offset, false);
  lists.SetShowRawData(c.show_raw_data, false);
  lists.RebuildDetailedList(ModelType::Heli);
  // The comparison record has 0x64 at byte 80, so its raw word reads 0x0064 and its value 50,
  // against 0x00C8 and 100 in the fresh record filled below.
  ModelRecord other = NewRecord(ModelType::Heli);
  other[80] = 0x64;  // travel adjust elevator up 50
  // The first comparison comes from first.dv7, later ones from second.bin; captions show the file
  // name without its directory.
  for (int i = 0; i < c.comparisons; ++i) {
    lists.AddComparison(i == 0 ? "/x/first.dv7" : "/y/second.bin", other);
  }
  lists.FillListValues(NewRecord(ModelType::Heli));

  // 454 lines: the caption plus one per row of the default heli list (453 rows, as RowCountTest's
  // HeliPlain counts); the column switches change fields, never the number of lines.
  const std::string csv = DetailedListCsv(lists.detailed());
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_EQ(lines.size(), 454u);
  EXPECT_EQ(lines[0], c.caption_line);
  EXPECT_EQ(LineWithContent(csv, "Travel Adjust Elevator Up"), c.travel_line);
  // Counting separators instead of splitting keeps empty fields, such as a header's empty Value,
  // in the count; every line must have as many fields as the caption.
  const auto fields = [](const std::string& line) {
    return std::count(line.begin(), line.end(), ';');
  };
  for (const std::string& line : lines) EXPECT_EQ(fields(line), fields(lines[0])) << line;
}

// Offset, column zero, is written in every case though hidden by design, while hidden Control
// never is. With raw data shown each comparison adds a raw and a value field, both captioned with
// its file name, so "first.dv7" appears twice.
INSTANTIATE_TEST_SUITE_P(
    Options, CsvCaptionTest,
    ::testing::Values(CaptionCase{"Defaults", false, false, 0, "Offset;Content;Value",
                                  "0x0050 0080;Travel Adjust Elevator Up;100"},
                      CaptionCase{"Offset", true, false, 0, "Offset;Len;Content;Value",
                                  "0x0050 0080;2;Travel Adjust Elevator Up;100"},
                      CaptionCase{"OffsetAndRaw", true, true, 0, "Offset;Len;Content;Raw;Value",
                                  "0x0050 0080;2;Travel Adjust Elevator Up;0x00C8;100"},
                      CaptionCase{"Raw", false, true, 0, "Offset;Content;Raw;Value",
                                  "0x0050 0080;Travel Adjust Elevator Up;0x00C8;100"},
                      CaptionCase{"ComparisonValueOnly", false, false, 1,
                                  "Offset;Content;Value;first.dv7",
                                  "0x0050 0080;Travel Adjust Elevator Up;100;50"},
                      CaptionCase{"ComparisonWithRaw", false, true, 1,
                                  "Offset;Content;Raw;Value;first.dv7;first.dv7",
                                  "0x0050 0080;Travel Adjust Elevator Up;0x00C8;100;0x0064;50"},
                      CaptionCase{"TwoComparisons", true, false, 2,
                                  "Offset;Len;Content;Value;first.dv7;second.bin",
                                  "0x0050 0080;2;Travel Adjust Elevator Up;100;50;50"}),
    [](const auto& info) { return std::string(info.param.name); });

// The unfilled Raw and Value fields are still written, hence the trailing ";;"; rebuilding the
// list empties them again.
TEST_F(CsvExportTest, MainCellsStayEmptyUntilValuesAreFilled) {
  lists_.SetShowRawData(true, false);
  EXPECT_EQ(LineWithContent(DetailedListCsv(lists_.detailed()), "Travel Adjust Elevator Up"),
            "0x0050 0080;Travel Adjust Elevator Up;;");
  lists_.FillListValues(NewRecord(ModelType::Heli));
  EXPECT_EQ(LineWithContent(DetailedListCsv(lists_.detailed()), "Travel Adjust Elevator Up"),
            "0x0050 0080;Travel Adjust Elevator Up;0x00C8;100");
  lists_.RebuildDetailedList(ModelType::Heli);
  EXPECT_EQ(LineWithContent(DetailedListCsv(lists_.detailed()), "Travel Adjust Elevator Up"),
            "0x0050 0080;Travel Adjust Elevator Up;;");
}

// lines[0] is the caption. In the default content order the first header leads and CheckSum ends
// the file; after sorting by offset, Magic at 0 and Name at 4 follow that header.
TEST_F(CsvExportTest, LinesFollowTheSortOrder) {
  lists_.FillListValues(NewRecord(ModelType::Heli));
  std::vector<std::string> lines = Lines(DetailedListCsv(lists_.detailed()));
  EXPECT_EQ(lines[1], "0x0000 0000;----- Name,Type & Power -----;");
  EXPECT_EQ(lines.back().rfind("0x0314 0788;CheckSum;", 0), 0u) << lines.back();
  lists_.SetSortColumn(kOffsetColumn, false);
  lines = Lines(DetailedListCsv(lists_.detailed()));
  EXPECT_EQ(lines[2], "0x0000 0000;Magic;DV07");
  EXPECT_EQ(lines[3], "0x0004 0004;Name;NEW");
}

// Raw shows all five bytes, even those after the zero; Value stops at the first zero byte, giving
// "AB".
TEST_F(CsvExportTest, ModelNameEndsAtItsFirstZeroByte) {
  ModelRecord record = NewRecord(ModelType::Heli);
  const std::uint8_t name[] = {'A', 'B', 0, 'C', 'D'};
  std::copy(std::begin(name), std::end(name), record.begin() + kNameOffset);
  lists_.SetShowRawData(true, false);
  lists_.FillListValues(record);
  EXPECT_EQ(LineWithContent(DetailedListCsv(lists_.detailed()), "Name"),
            "0x0004 0004;Name;0x41 0x42 0x00 0x43 0x44;AB");
}

// Every line, the last included, ends with a break, so CRLF text has 454 of each character. The
// text starts straight with "Offset", with no byte order mark before it.
TEST_F(CsvExportTest, LineBreakIsThePlatformsWithoutByteOrderMark) {
  const std::string lf = DetailedListCsv(lists_.detailed(), "\n");
  const std::string crlf = DetailedListCsv(lists_.detailed(), "\r\n");
  EXPECT_EQ(crlf.rfind("Offset;Content;Value\r\n0x0000 0000;", 0), 0u);
  EXPECT_EQ(std::count(crlf.begin(), crlf.end(), '\n'), 454);
  EXPECT_EQ(std::count(crlf.begin(), crlf.end(), '\r'), 454);
  EXPECT_EQ(std::count(lf.begin(), lf.end(), '\r'), 0);
#ifdef _WIN32
  EXPECT_EQ(DetailedListCsv(lists_.detailed()), crlf);
#else
  EXPECT_EQ(DetailedListCsv(lists_.detailed()), lf);
#endif
}

// The 5000 'x' bytes already in the file must not survive: afterwards it holds exactly the CSV
// text.
TEST_F(CsvExportTest, ExportReplacesTheFileAndReportsFailures) {
  const trimwell::testing::TempDir dir;
  const auto path = dir / "model.csv";
  trimwell::testing::WriteBytes(path, std::vector<std::uint8_t>(5000, 'x'));
  ExportToCsv(lists_.detailed(), path);
  const std::vector<std::uint8_t> bytes = trimwell::testing::ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), DetailedListCsv(lists_.detailed()));

  // A missing parent directory makes the export throw FileError without creating that directory.
  EXPECT_THROW(ExportToCsv(lists_.detailed(), dir / "missing" / "model.csv"), FileError);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace trimwell
