// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/detailed_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <algorithm>

#include "core/data_dictionary.h"
#include "listview/list_fixtures.h"

namespace trimwell {
namespace {

using testing::Cell;
using testing::NewRecord;
using testing::RowWithContent;

// One Rebuild case. With both row options on, either model type lists 757 rows.
struct RowCountCase {
  const char* name;
  ModelType model_type;
  RowOptions options;
  int rows;

  friend void PrintTo(const RowCountCase& c, std::ostream* os) { *os << c.name; }
};

class RowCountTest : public ::testing::TestWithParam<RowCountCase> {};

TEST_P(RowCountTest, RebuildListsHeadersAndTheChosenFlags) {
  DetailedListModel list;
  list.Rebuild(GetParam().model_type, GetParam().options);
  EXPECT_EQ(list.rowCount(), GetParam().rows);
  // With no comparisons added the list has only its six designed columns.
  EXPECT_EQ(list.columnCount(), kFirstComparisonColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RowCountTest,
    ::testing::Values(RowCountCase{"HeliPlain", ModelType::Heli, {false, false}, 453},
                      RowCountCase{"HeliAll", ModelType::Heli, {true, false}, 739},
                      RowCountCase{"HeliUnknown", ModelType::Heli, {false, true}, 499},
                      RowCountCase{"HeliBoth", ModelType::Heli, {true, true}, 757},
                      RowCountCase{"AeroPlain", ModelType::Aero, {false, false}, 618},
                      RowCountCase{"AeroAll", ModelType::Aero, {true, false}, 711},
                      RowCountCase{"AeroUnknown", ModelType::Aero, {false, true}, 664},
                      RowCountCase{"AeroBoth", ModelType::Aero, {true, true}, 757}),
    [](const auto& info) { return std::string(info.param.name); });

// A header row has offset role -1 and an empty Len, yet its Offset cell shows its first field's
// offset: 0x0050 is 80 in decimal, the elevator-up field's offset. The header's id, 109000, sorts
// just before its field's 109001.
TEST(DetailedListModelTest, RowsCarryCaptionCellsAndRoles) {
  DetailedListModel list;
  list.Rebuild(ModelType::Heli, {});
  const int header = RowWithContent(list, "----- Travel Adjust -----");
  const int field = RowWithContent(list, "Travel Adjust Elevator Up");
  ASSERT_GE(header, 0);
  ASSERT_GE(field, 0);

  EXPECT_EQ(Cell(list, header, kOffsetColumn), "0x0050 0080");
  EXPECT_EQ(Cell(list, header, kControlColumn), "tsFunctionTravel");
  EXPECT_EQ(Cell(list, header, kLenColumn), "");
  EXPECT_EQ(list.index(header, kOffsetColumn).data(kOffsetRole).toInt(), -1);
  EXPECT_EQ(list.index(header, kContentColumn).data(kIdRole).toUInt(), 109000u);

  EXPECT_EQ(Cell(list, field, kControlColumn), "edFunctionTrvAdjElevatorUp");
  EXPECT_EQ(Cell(list, field, kLenColumn), "2");
  EXPECT_EQ(Cell(list, field, kRawColumn), "");
  // Raw and Value stay empty until FillValues runs.
  EXPECT_EQ(Cell(list, field, kValueColumn), "");
  EXPECT_EQ(list.index(field, kOffsetColumn).data(kOffsetRole).toInt(), 80);
  EXPECT_EQ(list.index(field, kControlColumn).data(kFlagsRole).toInt(), 0);
  EXPECT_EQ(list.index(field, kContentColumn).data(kIdRole).toUInt(), 109001u);
  EXPECT_EQ(list.index(field, kContentColumn).data().toString(),
            QStringLiteral("Travel Adjust Elevator Up"));
}

// Offset, Control, Len and Raw are hidden by design; only Raw carries tag 1.
TEST(DetailedListModelTest, DesignedColumns) {
  const DetailedListModel list;
  const struct {
    const char* caption;
    int width;
    bool visible;
    int tag;
  } designed[] = {{"Offset", 80, false, 0},
                  {"Control", kDefaultColumnWidth, false, 0},
                  {"Len", 30, false, 0},
                  {"Content", 150, true, 0},
                  {"Raw", kDefaultColumnWidth, false, 1},
                  {"Value", 80, true, 0}};
  ASSERT_EQ(list.columnCount(), 6);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(list.headerData(c, Qt::Horizontal).toString().toStdString(), designed[c].caption);
    EXPECT_EQ(list.headerData(c, Qt::Horizontal, kColumnWidthRole).toInt(), designed[c].width);
    EXPECT_EQ(list.headerData(c, Qt::Horizontal, kColumnVisibleRole).toBool(), designed[c].visible);
    EXPECT_EQ(list.headerData(c, Qt::Horizontal, kColumnTagRole).toInt(), designed[c].tag);
  }
}

// A header shares its offset text with its first field, so offset order must break that tie with
// the header first. The final loop compares cell texts, which follow numeric order because the
// text has a fixed width, e.g. "0x0004 0004" < "0x0050 0080".
TEST(DetailedListModelTest, OffsetOrderPutsHeadersBeforeTheirFirstField) {
  for (const ModelType model_type : {ModelType::Heli, ModelType::Aero}) {
    DetailedListModel list;
    // Chosen before Rebuild; the rebuilt rows come out already in that order.
    ASSERT_TRUE(list.SetSortColumn(kOffsetColumn));
    list.Rebuild(model_type, {true, true});
    ASSERT_GE(list.rowCount(), 3);
    EXPECT_EQ(Cell(list, 0, kContentColumn), "----- Name,Type & Power -----");
    EXPECT_EQ(Cell(list, 0, kOffsetColumn), "0x0000 0000");
    EXPECT_EQ(Cell(list, 0, kLenColumn), "");
    EXPECT_EQ(Cell(list, 1, kContentColumn), "Magic");
    EXPECT_EQ(Cell(list, 1, kLenColumn), "4");
    EXPECT_EQ(Cell(list, 2, kContentColumn), "Name");
    EXPECT_EQ(Cell(list, 2, kOffsetColumn), "0x0004 0004");
    EXPECT_EQ(Cell(list, list.rowCount() - 1, kContentColumn), "CheckSum");
    EXPECT_EQ(Cell(list, list.rowCount() - 1, kOffsetColumn), "0x0314 0788");
    for (int r = 1; r < list.rowCount(); ++r) {
      EXPECT_LE(list.rows()[r - 1].cells[kOffsetColumn], list.rows()[r].cells[kOffsetColumn])
          << "row " << r;
    }
  }
}

// Rows with equal ids keep table order, so the two Aux2 travel fields stay in their offsets'
// order, More then Less.
TEST(DetailedListModelTest, ContentOrderFollowsIdsAndKeepsTableOrderForEqualIds) {
  for (const ModelType model_type : {ModelType::Heli, ModelType::Aero}) {
    DetailedListModel list;
    list.Rebuild(model_type, {true, true});
    EXPECT_EQ(Cell(list, 0, kContentColumn), "----- Name,Type & Power -----");
    EXPECT_EQ(Cell(list, list.rowCount() - 1, kContentColumn), "CheckSum");
    for (int r = 1; r < list.rowCount(); ++r) {
      EXPECT_LE(static_cast<std::int32_t>(list.rows()[r - 1].id),
                static_cast<std::int32_t>(list.rows()[r].id))
          << "row " << r;
    }
    // The two AUX2 travel adjust fields share an id; they keep their offsets' order.
    const int more = RowWithContent(list, "Travel Adjust Aux2/Gyro/Governor More");
    const int less = RowWithContent(list, "Travel Adjust Aux2/Gyro/Governor Less");
    ASSERT_GE(more, 0);
    EXPECT_EQ(less, more + 1);
  }
}

// One comparison adds columns 6 and 7, so 6, 7 and the absent 8 are all refused along with -1. A
// refusal keeps Content as the sort column, emits no layoutChanged and leaves every row in place.
TEST(DetailedListModelTest, OnlyOffsetAndContentColumnsSort) {
  DetailedListModel list;
  list.Rebuild(ModelType::Heli, {});
  list.AppendComparisonColumns("other.dv7");
  const std::vector<DetailedRow> before = list.rows();
  QSignalSpy layout_changes(&list, &QAbstractItemModel::layoutChanged);
  for (const int column : {-1, kControlColumn, kLenColumn, kRawColumn, kValueColumn, 6, 7, 8}) {
    EXPECT_FALSE(list.SetSortColumn(column)) << column;
    EXPECT_EQ(list.sort_column(), kContentColumn);
  }
  EXPECT_EQ(layout_changes.count(), 0);
  ASSERT_EQ(list.rows().size(), before.size());
  for (std::size_t r = 0; r < before.size(); ++r) {
    EXPECT_EQ(list.rows()[r].cells[kOffsetColumn], before[r].cells[kOffsetColumn]);
    EXPECT_EQ(list.rows()[r].id, before[r].id);
  }
}

// Rebuild drops the comparison columns inside one modelReset instead of emitting columnsRemoved,
// so a view re-reads everything; RemoveRowsWithFlags resets once more.
TEST(DetailedListModelTest, RebuildIsOneResetWithoutRowSignals) {
  DetailedListModel list;
  list.AppendComparisonColumns("other.dv7");
  QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  QSignalSpy layouts(&list, &QAbstractItemModel::layoutChanged);
  QSignalSpy removed_columns(&list, &QAbstractItemModel::columnsRemoved);
  list.Rebuild(ModelType::Aero, {true, true});
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(layouts.count(), 0);
  EXPECT_EQ(removed_columns.count(), 0);
  EXPECT_EQ(list.columnCount(), kFirstComparisonColumn);

  list.RemoveRowsWithFlags(kFlagOtherModelType);
  EXPECT_EQ(resets.count(), 2);
}

// Worked from the row counts: 739 + 499 − 453 = 785, 28 more than the 757 rows listed here, and
// removing the 739 − 453 = 286 rows with the other-type bit leaves 471 = 499 − 28, matching the
// last check when 28 rows carry both bits.
TEST(DetailedListModelTest, RemovingRowsWithABitTakesEveryRowThatHasIt) {
  DetailedListModel list;
  list.Rebuild(ModelType::Heli, {true, true});
  const auto has_bit = [&](std::int32_t bit) {
    return std::any_of(list.rows().begin(), list.rows().end(),
                       [bit](const DetailedRow& row) { return (row.flags & bit) != 0; });
  };
  const int flags_three =
      static_cast<int>(std::count_if(list.rows().begin(), list.rows().end(),
                                     [](const DetailedRow& row) { return (row.flags & 3) == 3; }));
  ASSERT_GT(flags_three, 0);
  list.RemoveRowsWithFlags(kFlagOtherModelType);
  EXPECT_FALSE(has_bit(kFlagOtherModelType));
  EXPECT_TRUE(has_bit(kFlagUnknown));
  // Rows with both bits went too, though the unknown-data option alone would list them.
  EXPECT_EQ(list.rowCount(), 499 - flags_three);
}

// Columns run Offset, Control, Len, Content, Raw, Value, so an other-type row is highlighted from
// Len (2) through Value (5) only.
TEST(DetailedListModelTest, OtherModelTypeRowsAreBlueBoldFromTheLenColumn) {
  DetailedListModel list;
  list.Rebuild(ModelType::Heli, {true, false});
  const int other = RowWithContent(list, "----- Balance (AERO) -----");
  const int own = RowWithContent(list, "Travel Adjust Elevator Up");
  ASSERT_GE(other, 0);
  ASSERT_GE(own, 0);
  for (int column = 0; column < kFirstComparisonColumn; ++column) {
    const int expected = column >= kLenColumn ? kHighlightOtherModelType : kHighlightNone;
    EXPECT_EQ(list.index(other, column).data(kHighlightRole).toInt(), expected) << column;
    EXPECT_EQ(list.index(own, column).data(kHighlightRole).toInt(), kHighlightNone) << column;
  }
  EXPECT_TRUE(HighlightBold(kHighlightOtherModelType));
  // A differing cell of such a row stays bold; its colour is the view's choice.
  EXPECT_TRUE(HighlightBold(kHighlightOtherModelType | kHighlightDiffers));
  EXPECT_FALSE(HighlightBold(kHighlightNone));
  EXPECT_FALSE(HighlightBold(kHighlightDiffers));
}

// 95.5 is stored as raw 0x00BF, 191, half of which is the value shown. The separator changes only
// real values: "+20 dB" and "4" keep their text.
TEST(DetailedListModelTest, RealValuesTakeTheChosenDecimalSeparator) {
  ModelRecord record = NewRecord(ModelType::Heli);
  SetValueAt(record, 80, 95.5);
  DetailedListModel list;
  list.Rebuild(ModelType::Heli, {});
  const int travel = RowWithContent(list, "Travel Adjust Elevator Up");
  const int power = RowWithContent(list, "Amplifier Power");
  const int steps = RowWithContent(list, "Trim Step Elevator");
  list.FillValues(record, kRawColumn, kValueColumn);
  EXPECT_EQ(Cell(list, travel, kValueColumn), "95.5");
  list.SetDecimalSeparator(',');
  list.FillValues(record, kRawColumn, kValueColumn);
  EXPECT_EQ(Cell(list, travel, kValueColumn), "95,5");
  EXPECT_EQ(Cell(list, travel, kRawColumn), "0x00BF");
  EXPECT_EQ(Cell(list, power, kValueColumn), "+20 dB");
  EXPECT_EQ(Cell(list, steps, kValueColumn), "4");
}

// The match is exact and case-sensitive; an empty name finds nothing and gives -1.
TEST(DetailedListModelTest, RowOfControlMatchesTheExactName) {
  DetailedListModel list;
  list.Rebuild(ModelType::Heli, {});
  const int row = list.RowOfControl("edFunctionTrvAdjElevatorUp");
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(list, row, kContentColumn), "Travel Adjust Elevator Up");
  EXPECT_EQ(list.RowOfControl("edfunctiontrvadjelevatorup"), -1);
  EXPECT_EQ(list.RowOfControl(""), -1);
}

// Fatal mode aborts the test at the first call that breaks the item model contract.
TEST(DetailedListModelTest, KeepsTheItemModelContractThroughEveryOperation) {
  DetailedListModel list;
  QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  list.Rebuild(ModelType::Heli, {true, true});
  // In content order the elevator's limit comes right after its step, in offset order after all
  // four steps, so a selection on it must move.
  const int limit_row = RowWithContent(list, "Trim Step Elevator Limit");
  // A persistent index must follow its row through the re-sort below: in offset order three more
  // trim steps precede the limit than in content order, hence limit_row + 3.
  const QPersistentModelIndex limit(list.index(limit_row, kContentColumn));
  // Returns the first of the two columns appended, raw then value, which the Aero record fills
  // next.
  const int first = list.AppendComparisonColumns("a.dv7");
  list.FillValues(NewRecord(ModelType::Heli), kRawColumn, kValueColumn);
  list.FillValues(NewRecord(ModelType::Aero), first, first + 1);
  list.AppendComparisonColumns("b.dv7");
  list.SetRawColumnsVisible(true);
  ASSERT_TRUE(list.SetSortColumn(kOffsetColumn));
  EXPECT_EQ(limit.data().toString(), QStringLiteral("Trim Step Elevator Limit"));
  EXPECT_EQ(limit.row(), limit_row + 3);
  // Removing the pair at `first` shifts b.dv7's pair into `first` and `first + 1`, so `first + 2`
  // no longer exists.
  list.RemoveComparisonColumns(first);
  list.RemoveComparisonColumns(first + 2);  // not there: nothing happens
  EXPECT_EQ(list.columnCount(), first + 2);
  EXPECT_EQ(list.headerData(first, Qt::Horizontal).toString(), QStringLiteral("b.dv7"));
  list.RemoveRowsWithFlags(kFlagUnknown);
  list.DropComparisonColumns();
  EXPECT_EQ(list.columnCount(), kFirstComparisonColumn);
}

}  // namespace
}  // namespace trimwell
