// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/axis_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace trimwell {
namespace {

// The expected labels of one value on each axis; an empty string means no label there.
struct TextCase {
  double value;
  std::string left;
  std::string bottom;
};

class AxisTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AxisTextTest, MarksAreNamedAsTheAxesShowThem) {
  EXPECT_EQ(LeftAxisMarkText(GetParam().value), GetParam().left);
  EXPECT_EQ(BottomAxisMarkText(GetParam().value), GetParam().bottom);
}

// The bottom axis labels 0 to 6 as L, 1, 2, M, 3, 4, H, and the left axis labels multiples of ten.
// For example, -0.4 cuts to 0 and gives "0" and "L", while 6.9 cuts to 6 and gives "H". NaN and
// 1e300 label nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTextTest,
    ::testing::Values(TextCase{0, "0", "L"}, TextCase{1, "", "1"}, TextCase{2, "", "2"},
                      TextCase{3, "", "M"}, TextCase{4, "", "3"}, TextCase{5, "", "4"},
                      TextCase{6, "", "H"},
                      // Values are cut toward zero before either test.
                      TextCase{6.9, "", "H"}, TextCase{10.7, "10", ""}, TextCase{-10.7, "-10", ""},
                      TextCase{-0.4, "0", "L"}, TextCase{-1, "", ""}, TextCase{7, "", ""},
                      TextCase{25, "", ""}, TextCase{-100, "-100", ""},
                      TextCase{std::numeric_limits<double>::quiet_NaN(), "", ""},
                      TextCase{1e300, "", ""}));

// Strips the texts so mark lists compare by position alone.
std::vector<double> Values(const std::vector<AxisMark>& marks) {
  std::vector<double> values;
  for (const AxisMark& mark : marks) values.push_back(mark.value);
  return values;
}

// The step widens with the range: 10 over 0 to 100, 20 over -100 to 100 and 50 over -125 to 125.
// Marks stay inside the range, so ±62.5 ends at ±60.
TEST(LeftAxisMarksTest, EveryMarkIsAMultipleOfTenAndLabelled) {
  EXPECT_EQ(Values(LeftAxisMarks(0, 100)),
            (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(Values(LeftAxisMarks(-100, 100)),
            (std::vector<double>{-100, -80, -60, -40, -20, 0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(Values(LeftAxisMarks(-62.5, 62.5)),
            (std::vector<double>{-60, -40, -20, 0, 20, 40, 60}));
  EXPECT_EQ(Values(LeftAxisMarks(-125, 125)), (std::vector<double>{-100, -50, 0, 50, 100}));
  for (const AxisMark& mark : LeftAxisMarks(-125, 125)) {
    EXPECT_EQ(mark.text, std::to_string(static_cast<int>(mark.value)));
  }
}

// A reversed range, an infinite end, or a range with no multiple of ten inside (1 to 9) gives no
// marks.
TEST(LeftAxisMarksTest, NoMarksForARangeThatIsNone) {
  EXPECT_TRUE(LeftAxisMarks(10, -10).empty());
  EXPECT_TRUE(LeftAxisMarks(0, std::numeric_limits<double>::infinity()).empty());
  EXPECT_EQ(LeftAxisMarks(1, 9).size(), 0u);
}

TEST(BottomAxisMarksTest, SevenPointsFromLowToHigh) {
  std::string texts;
  for (const AxisMark& mark : BottomAxisMarks()) texts += mark.text;
  EXPECT_EQ(texts, "L12M34H");
  EXPECT_EQ(Values(BottomAxisMarks()), (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace trimwell
