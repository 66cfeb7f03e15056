// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/record_lists.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "core/data_dictionary.h"
#include "listview/csv_export.h"
#include "listview/list_fixtures.h"

namespace trimwell {
namespace {

using testing::Cell;
using testing::FakeHost;
using testing::NewRecord;
using testing::RowWithContent;

constexpr int kFmSwitchOffset = 58;  // read with a different value list by each model type

// Each test starts from a detailed list built for the Heli type and filled from heli_, plus a raw
// list, with no comparisons. The host holds copies of both records under their paths, so later
// rebuilds can load them again.
class RecordListsTest : public ::testing::Test {
 protected:
  RecordListsTest() {
    heli_ = NewRecord(ModelType::Heli);
    aero_ = NewRecord(ModelType::Aero);
    // Both records get byte 1 at the switch offset, so one equal byte can still be read
    // differently by each model type.
    heli_[kFmSwitchOffset] = 1;
    aero_[kFmSwitchOffset] = 1;
    // The map keeps its own copies: a test that edits host_.files changes only what a later load
    // returns, not aero_ or heli_.
    host_.files["/models/aero.dv7"] = aero_;
    host_.files["/models/heli copy.dv7"] = heli_;
    lists_.RebuildRawList();
    lists_.RebuildDetailedList(ModelType::Heli);
    lists_.FillListValues(heli_);
  }

  [[nodiscard]] const DetailedListModel& detailed() const { return lists_.detailed(); }
  [[nodiscard]] std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const ListColumn& column : detailed().columns()) captions.push_back(column.caption);
    return captions;
  }

  ModelRecord heli_;
  ModelRecord aero_;
  FakeHost host_;
  // Declared after host_ because members are built in declaration order, and the lists call the
  // host they are given on later rebuilds.
  RecordLists lists_{host_};
};

// One comparison adds two columns after the six main ones, both captioned with the file name only.
// Column 6 holds the raw byte and column 7 the value. The value is read with the comparison
// record's own model type, so byte 1 shows as "FMD" there, while the same byte in the Heli working
// record shows as "MIX".
TEST_F(RecordListsTest, ComparisonOfTheOtherModelTypeIsReadWithItsOwnDescriptors) {
  lists_.AddComparison("/models/aero.dv7", aero_);
  ASSERT_EQ(detailed().columnCount(), 8);
  EXPECT_EQ(detailed().columns()[6].caption, "aero.dv7");
  EXPECT_EQ(detailed().columns()[7].caption, "aero.dv7");

  const int switch_row = RowWithContent(detailed(), "Input FMD Switch");
  ASSERT_GE(switch_row, 0);
  EXPECT_EQ(Cell(detailed(), switch_row, kValueColumn), "MIX");
  EXPECT_EQ(Cell(detailed(), switch_row, 7), "FMD");
  EXPECT_EQ(Cell(detailed(), switch_row, 6), "0x01");

  // Both model types describe every byte, so every field row is filled, and no header row.
  for (int r = 0; r < detailed().rowCount(); ++r) {
    // Header rows carry a negative offset and get no comparison value; every other row must have
    // one.
    const bool header = detailed().rows()[r].offset < 0;
    EXPECT_EQ(Cell(detailed(), r, 7).empty(), header) << Cell(detailed(), r, kContentColumn);
  }
}

// Each comparison pair is compared with the pair to its left. aero.dv7 (columns 6 and 7) is
// compared with the main Raw and Value, and changed.dv7 (columns 8 and 9) with aero.dv7. Raw and
// value cells are judged apart, so an equal byte can still have a value text that differs.
TEST_F(RecordListsTest, ComparisonCellsAreRedWhereTheyDifferFromThePairToTheLeft) {
  ModelRecord changed = heli_;
  changed[kFmSwitchOffset] = 0;
  lists_.AddComparison("/models/aero.dv7", aero_);
  lists_.AddComparison("/models/changed.dv7", changed);
  // Looks the row up by its Content text and reads the highlight role of one cell.
  const auto highlight = [&](std::string_view content, int column) {
    const int row = RowWithContent(detailed(), content);
    return detailed().index(row, column).data(kHighlightRole).toInt();
  };
  // aero.dv7 against the working record.
  EXPECT_EQ(highlight("Model Type", 7), kHighlightDiffers);
  EXPECT_EQ(highlight("Model Type", 6), kHighlightDiffers);
  EXPECT_EQ(highlight("Input FMD Switch", 6), kHighlightNone);     // same byte
  EXPECT_EQ(highlight("Input FMD Switch", 7), kHighlightDiffers);  // read differently
  EXPECT_EQ(highlight("Travel Adjust Elevator Up", 7), kHighlightNone);
  // changed.dv7 against aero.dv7, not against the working record.
  EXPECT_EQ(highlight("Model Type", 9), kHighlightDiffers);
  EXPECT_EQ(highlight("Input FMD Switch", 8), kHighlightDiffers);
  EXPECT_EQ(highlight("Input FMD Switch", 9), kHighlightNone);  // "FMD" both
  EXPECT_EQ(highlight("Travel Adjust Elevator Up", 9), kHighlightNone);
  // The main columns are never compared.
  EXPECT_EQ(highlight("Model Type", kValueColumn), kHighlightNone);
}

// There is one raw row per record byte, 792 in all. The last offset, 791, is 0x317, which gives
// "0x0317 0791". Byte 9 is zero in a new Heli record, and the switch byte holds the 1 set by the
// fixture.
TEST_F(RecordListsTest, RawListShowsEveryByteAndMarksDifferencesToTheLeft) {
  const RawListModel& raw = lists_.raw();
  ASSERT_EQ(raw.rowCount(), 792);
  EXPECT_EQ(raw.Cell(791, kRawOffsetColumn), "0x0317 0791");
  EXPECT_EQ(raw.Cell(9, kRawValueColumn), "0x00 00");
  EXPECT_EQ(raw.Cell(kFmSwitchOffset, kRawValueColumn), "0x01 01");
  EXPECT_EQ(raw.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Offset"));
  EXPECT_EQ(raw.headerData(1, Qt::Horizontal, kColumnWidthRole).toInt(), 100);

  lists_.AddComparison("/models/aero.dv7", aero_);
  ASSERT_EQ(raw.columnCount(), 3);
  EXPECT_EQ(raw.columns()[2].caption, "aero.dv7");
  // aero's model type byte differs from heli's, so its cell is marked. The switch byte is 1 in
  // both, so it is not marked, and the main value column is never marked.
  EXPECT_EQ(raw.Cell(kModelTypeOffset, 2), "0x01 01");
  EXPECT_EQ(raw.index(kModelTypeOffset, 2).data(kHighlightRole).toInt(), kHighlightDiffers);
  EXPECT_EQ(raw.index(kFmSwitchOffset, 2).data(kHighlightRole).toInt(), kHighlightNone);
  EXPECT_EQ(raw.index(kModelTypeOffset, 1).data(kHighlightRole).toInt(), kHighlightNone);

  // Rebuilding the raw list empties the working record's byte texts until values are filled again,
  // while the comparison column and its texts stay.
  lists_.RebuildRawList();
  EXPECT_EQ(raw.Cell(0, kRawValueColumn), "");
  EXPECT_EQ(raw.Cell(kModelTypeOffset, 2), "0x01 01");  // the comparison keeps its column
}

// RebuildDetailedList loads every comparison again through the host by path: two entries give two
// loads. It thus picks up the byte changed in host_.files after the comparison was added.
TEST_F(RecordListsTest, RebuildReadsTheComparisonsAgain) {
  lists_.AddComparison("/models/aero.dv7", aero_);
  lists_.AddComparison("/models/heli copy.dv7", heli_);
  host_.files["/models/aero.dv7"][kFmSwitchOffset] = 2;  // the file changed on disk

  lists_.RebuildDetailedList(ModelType::Heli);
  EXPECT_EQ(host_.loads.size(), 2u);
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{"Offset", "Control", "Len", "Content", "Raw", "Value",
                                      "aero.dv7", "aero.dv7", "heli copy.dv7", "heli copy.dv7"}));
  const int switch_row = RowWithContent(detailed(), "Input FMD Switch");
  EXPECT_EQ(Cell(detailed(), switch_row, 7), "MIX");
  EXPECT_EQ(Cell(detailed(), switch_row, 9), "MIX");
  // The main values wait for the list page to be shown.
  EXPECT_EQ(Cell(detailed(), switch_row, kValueColumn), "");
  // The raw list gains one column per comparison: 2 + 2 = 4.
  EXPECT_EQ(lists_.raw().columnCount(), 4);
}

// gone.dv7 is not in host_.files, so its reload in RebuildDetailedList fails. Its entry stays with
// an empty record and no columns, and heli copy.dv7's pair moves up to columns 6 and 7.
TEST_F(RecordListsTest, ComparisonThatNoLongerLoadsKeepsItsEntryButNoColumns) {
  lists_.AddComparison("/models/gone.dv7", aero_);
  lists_.AddComparison("/models/heli copy.dv7", heli_);
  lists_.RebuildDetailedList(ModelType::Heli);
  ASSERT_EQ(lists_.comparisons().size(), 2u);
  EXPECT_FALSE(lists_.comparisons()[0].record.has_value());
  EXPECT_EQ(detailed().columnCount(), 8);
  EXPECT_EQ(detailed().columns()[6].caption, "heli copy.dv7");
  EXPECT_EQ(lists_.raw().columnCount(), 3);

  // Removing the entry without columns must leave the other comparison's columns alone.
  lists_.RemoveComparison(0);
  EXPECT_EQ(detailed().columnCount(), 8);
  EXPECT_EQ(detailed().columns()[6].caption, "heli copy.dv7");
  EXPECT_EQ(lists_.raw().columnCount(), 3);
  ASSERT_EQ(lists_.comparisons().size(), 1u);
  // Removing the last entry leaves the six main detailed columns and the two main raw ones.
  lists_.RemoveComparison(0);
  EXPECT_EQ(detailed().columnCount(), 6);
  EXPECT_EQ(lists_.raw().columnCount(), 2);
  EXPECT_TRUE(lists_.comparisons().empty());
}

// Indexes outside the list, past the end or negative, are ignored, so both pairs stay: 6 + 4 = 10
// columns. Removing entry 0 then takes aero.dv7's pair from both lists and shifts the next pair
// left.
TEST_F(RecordListsTest, RemoveComparisonTakesItsOwnColumnsFromBothLists) {
  lists_.AddComparison("/models/aero.dv7", aero_);
  lists_.AddComparison("/models/heli copy.dv7", heli_);
  lists_.RemoveComparison(5);
  lists_.RemoveComparison(-1);
  EXPECT_EQ(detailed().columnCount(), 10);
  lists_.RemoveComparison(0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Offset", "Control", "Len", "Content", "Raw",
                                                  "Value", "heli copy.dv7", "heli copy.dv7"}));
  ASSERT_EQ(lists_.raw().columnCount(), 3);
  EXPECT_EQ(lists_.raw().columns()[2].caption, "heli copy.dv7");
  ASSERT_EQ(lists_.comparisons().size(), 1u);
  EXPECT_EQ(lists_.comparisons()[0].path, "/models/heli copy.dv7");
}

// With both row options on, the list has 757 rows. Turning Show all data off drops every row with
// flag bit 0 set, rows flagged 3 included, and loads no file. Only a call whose second argument is
// true is stored, so the two setup calls store nothing.
TEST_F(RecordListsTest, SwitchingShowAllDataOffRemovesRowsWithBothBits) {
  lists_.SetShowUnknownData(true, false);
  lists_.SetShowAllData(true, false);
  ASSERT_EQ(detailed().rowCount(), 757);
  host_.loads.clear();

  lists_.SetShowAllData(false, true);
  EXPECT_TRUE(std::none_of(detailed().rows().begin(), detailed().rows().end(),
                           [](const DetailedRow& row) { return (row.flags & 1) != 0; }));
  // 499 is the row count with only unknown data on, as the next test finds.
  EXPECT_LT(detailed().rowCount(), 499);  // the flags-3 balance rows went as well
  EXPECT_TRUE(host_.loads.empty());
  EXPECT_EQ(host_.stored, (std::vector<std::pair<ListOption, int>>{{ListOption::ShowAllData, 0}}));
}

// A row option change rebuilds the rows and adds the comparison's two columns back inside one
// model reset. It also asks the host once to refresh the active page and stores the option.
TEST_F(RecordListsTest, SwitchingARowOptionOnRebuildsAndReaddsComparisons) {
  lists_.AddComparison("/models/aero.dv7", aero_);
  QSignalSpy resets(&lists_.detailed(), &QAbstractItemModel::modelReset);

  lists_.SetShowUnknownData(true, true);
  EXPECT_EQ(detailed().rowCount(), 499);
  EXPECT_EQ(resets.count(), 1);  // rebuild and comparisons in one batch
  EXPECT_EQ(detailed().columnCount(), 8);
  EXPECT_EQ(host_.refreshes, 1);
  EXPECT_EQ(host_.stored,
            (std::vector<std::pair<ListOption, int>>{{ListOption::ShowUnknownData, 1}}));

  // The same value again changes and stores nothing.
  lists_.SetShowUnknownData(true, true);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(host_.refreshes, 1);
  EXPECT_EQ(host_.stored.size(), 1u);
}

// A row option rebuild uses the model type of the last RebuildDetailedList, Aero here, not that of
// the record whose values were filled.
TEST_F(RecordListsTest, RowOptionRebuildKeepsTheModelTypeOfTheRows) {
  lists_.RebuildDetailedList(ModelType::Aero);  // the model type control changed
  lists_.SetShowAllData(true, false);
  EXPECT_EQ(detailed().rowCount(), 711);
  EXPECT_EQ(detailed().model_type(), ModelType::Aero);
}

// Only Offset and Content are sort columns. Asking for Raw or Len keeps Content, leaves the rows
// in order and stores nothing. Sorting by offset puts "Magic" in row 1; the final call passes
// false, so only the offset choice is stored.
TEST_F(RecordListsTest, SortColumnAcceptsOnlyOffsetAndContent) {
  const std::string first_content = Cell(detailed(), 0, kContentColumn);
  lists_.SetSortColumn(kRawColumn, true);
  lists_.SetSortColumn(kLenColumn, true);
  EXPECT_EQ(lists_.sort_column(), kContentColumn);
  EXPECT_EQ(Cell(detailed(), 0, kContentColumn), first_content);
  EXPECT_TRUE(host_.stored.empty());

  lists_.SetSortColumn(kOffsetColumn, true);
  EXPECT_EQ(lists_.sort_column(), kOffsetColumn);
  EXPECT_EQ(Cell(detailed(), 1, kContentColumn), "Magic");
  lists_.SetSortColumn(kContentColumn, false);
  EXPECT_EQ(host_.stored, (std::vector<std::pair<ListOption, int>>{{ListOption::SortColumn, 0}}));
}

// Each column option change emits one headerDataChanged. Len follows the offset option, every Raw
// column follows the raw data option (comparison ones too), and Control stays hidden. A comparison
// added later takes the visibility in force at that time.
TEST_F(RecordListsTest, ColumnOptionsSetVisibilityAndLaterComparisonsFollow) {
  QSignalSpy header_changes(&lists_.detailed(), &QAbstractItemModel::headerDataChanged);
  lists_.SetShowOffset(true, true);
  lists_.SetShowRawData(true, false);
  EXPECT_EQ(header_changes.count(), 2);
  lists_.AddComparison("/models/aero.dv7", aero_);
  const auto visible = [&] {
    std::vector<bool> flags;
    for (const ListColumn& column : detailed().columns()) flags.push_back(column.visible);
    return flags;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, true, true, true, true, true, true}));
  EXPECT_TRUE(lists_.show_offset());
  EXPECT_TRUE(lists_.show_raw_data());

  // A false second argument still applies the option but stores nothing, so only ShowOffset 1 and
  // ShowRawData 0 are recorded.
  lists_.SetShowRawData(false, true);
  lists_.SetShowOffset(false, false);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, true, false, true, false, true}));
  EXPECT_EQ(host_.stored, (std::vector<std::pair<ListOption, int>>{{ListOption::ShowOffset, 1},
                                                                   {ListOption::ShowRawData, 0}}));
}

// What the list shows with differences only, as export writes it: the Content cells of the shown
// rows, headers included.
std::vector<std::string> ShownContents(const DetailedListModel& list) {
  std::vector<std::string> contents;
  // ShownRows gives one flag per row, in row order.
  const std::vector<bool> shown = list.ShownRows();
  for (std::size_t r = 0; r < shown.size(); ++r) {
    if (shown[r]) contents.push_back(list.rows()[r].cells[kContentColumn]);
  }
  return contents;
}

// Runs each case once sorted by offset and once by content, so the shown rows must come out the
// same in either order.
class DifferencesOnlyTest : public RecordListsTest, public ::testing::WithParamInterface<int> {};

TEST_P(DifferencesOnlyTest, ShowsTheRowsSomeComparisonChangesUnderTheirHeaders) {
  constexpr int kTrimStepElevatorOffset = 12;
  // Passing false sets the sort without storing it, which leaves host_.stored holding only the
  // option checked below.
  lists_.SetSortColumn(GetParam(), false);
  const std::string everything = DetailedListCsv(detailed());
  lists_.SetDifferencesOnly(true, true);
  EXPECT_EQ(host_.stored,
            (std::vector<std::pair<ListOption, int>>{{ListOption::DifferencesOnly, 1}}));
  // Without comparisons the option changes nothing.
  EXPECT_EQ(DetailedListCsv(detailed()), everything);

  // A comparison equal to the working record leaves nothing but the caption line.
  lists_.AddComparison("/models/heli copy.dv7", heli_);
  // With the only comparison equal to the working record, no row is shown, not even a header.
  EXPECT_TRUE(ShownContents(detailed()).empty());
  // The caption line lists the visible columns Offset, Content and Value, then one value column
  // per comparison, separated by semicolons.
  EXPECT_EQ(DetailedListCsv(detailed(), "\n"), "Offset;Content;Value;heli copy.dv7\n");

  // Any comparison that differs shows the row, with the header of its section.
  ModelRecord changed = heli_;
  changed[kTrimStepElevatorOffset] = 9;
  lists_.AddComparison("/models/changed.dv7", changed);
  const int row = RowWithContent(detailed(), "Trim Step Elevator");
  // The first row above the field row with a negative offset is taken as its section header.
  int header = row;
  while (header >= 0 && detailed().rows()[static_cast<std::size_t>(header)].offset >= 0) --header;
  ASSERT_GE(header, 0);
  EXPECT_EQ(
      ShownContents(detailed()),
      (std::vector<std::string>{Cell(detailed(), header, kContentColumn), "Trim Step Elevator"}));
  const std::string& value = Cell(detailed(), row, kValueColumn);
  // The header line leaves Value and both comparison cells empty. The field line shows the working
  // value twice, since heli copy.dv7 equals it, then 9 for changed.dv7.
  EXPECT_EQ(DetailedListCsv(detailed(), "\n"),
            "Offset;Content;Value;heli copy.dv7;changed.dv7\n" + Cell(detailed(), header, 0) + ";" +
                Cell(detailed(), header, kContentColumn) + ";;;\n" + Cell(detailed(), row, 0) +
                ";Trim Step Elevator;" + value + ";" + value + ";9\n");

  // The working record taking the comparison's value hides the row again.
  lists_.FillListValues(changed);
  EXPECT_EQ(
      ShownContents(detailed()),
      (std::vector<std::string>{Cell(detailed(), header, kContentColumn), "Trim Step Elevator"}));
  lists_.RemoveComparison(0);
  EXPECT_TRUE(ShownContents(detailed()).empty());

  lists_.SetDifferencesOnly(false, false);
  // With the option off, every row is shown again.
  EXPECT_EQ(ShownContents(detailed()).size(), detailed().rows().size());
}

// Names the two instances ByOffset and ByContent after their sort column.
INSTANTIATE_TEST_SUITE_P(BothOrders, DifferencesOnlyTest,
                         ::testing::Values(kOffsetColumn, kContentColumn), [](const auto& info) {
                           return std::string(info.param == kOffsetColumn ? "ByOffset"
                                                                          : "ByContent");
                         });

}  // namespace
}  // namespace trimwell
