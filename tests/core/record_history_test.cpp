// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/record_history.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace trimwell {
namespace {

// A record told apart from others by one byte.
ModelRecord State(int value) {
  ModelRecord record{};
  // Values above 255 wrap when cast to a byte; every other byte of the value-initialised record
  // stays zero.
  record[100] = static_cast<std::uint8_t>(value);
  return record;
}

// Two controls that make changes; merging is decided by their addresses.
const char kControlA = 'a';
// The two controls are distinct objects, so their addresses differ; their character values play no
// part.
const char kControlB = 'b';

struct HistoryCase {
  const char* name;
  // Space-separated operations: "a5" control A makes the record hold 5 ("b5" control B, "n5"
  // no control), "u" undo, "r" redo, "e" end merging, "x5" reset to 5. The history starts at 0.
  const char* operations;
  int current;
  std::size_t undo_count;
  std::size_t redo_count;
  // Only the cases that give a fifth value change the history's capacity.
  std::size_t capacity = RecordHistory::kDefaultCapacity;
};

void RunOperations(RecordHistory& history, const std::string& operations) {
  std::istringstream words(operations);
  std::string word;
  while (words >> word) {
    // Single-letter words such as "u" get 0; a non-numeric number part makes std::stoi throw.
    const int value = word.size() > 1 ? std::stoi(word.substr(1)) : 0;
    switch (word[0]) {
      case 'a':
        history.Record(State(value), &kControlA);
        break;
      case 'b':
        history.Record(State(value), &kControlB);
        break;
      case 'n':
        history.Record(State(value), nullptr);
        break;
      case 'u':
        history.Undo();
        break;
      case 'r':
        history.Redo();
        break;
      case 'e':
        history.EndMerge();
        break;
      case 'x':
        history.Reset(State(value));
        break;
      default:
        // FAIL returns from this function, so the operations after an unknown word are not run.
        FAIL() << "unknown operation " << word;
    }
  }
}

class RecordHistoryTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(RecordHistoryTest, EndsAtTheExpectedStep) {
  const HistoryCase& c = GetParam();
  RecordHistory history(c.capacity);
  // Every sequence starts from a reset to a record holding 0, which no undo can go past.
  history.Reset(State(0));
  RunOperations(history, c.operations);
  EXPECT_EQ(history.Current()[100], c.current);
  EXPECT_EQ(history.UndoCount(), c.undo_count);
  EXPECT_EQ(history.RedoCount(), c.redo_count);
  // CanUndo and CanRedo must agree with the counts in every case.
  EXPECT_EQ(history.CanUndo(), c.undo_count > 0);
  EXPECT_EQ(history.CanRedo(), c.redo_count > 0);
}

// Consecutive changes by one control merge into one step. In "a1 b2 b3 u u a4" the b2 and b3 merge
// into a single step, so two undos reach 0, and a4 then drops both redos, leaving one step. With
// capacity 2, "a1 b2 a3 b4" keeps only the steps to 3 and 4, so three undos stop at 2.
const HistoryCase kCases[] = {
    {"Fresh", "", 0, 0, 0},
    {"OneChange", "a1", 1, 1, 0},
    {"UndoOfOneChangeReturnsToTheStart", "a1 u", 0, 0, 1},
    {"RedoReturnsTheChange", "a1 u r", 1, 1, 0},
    {"UndoWithNothingToUndoStays", "u u", 0, 0, 0},
    {"RedoWithNothingToRedoStays", "a1 r r", 1, 1, 0},
    {"TypingIntoOneControlIsOneStep", "a9 a95 a95 a95", 95, 1, 0},
    {"TypingUndoneInOneStep", "a9 a95 a95 u", 0, 0, 1},
    {"ChangesOfTwoControlsAreTwoSteps", "a1 b2", 2, 2, 0},
    {"ControlsTakingTurnsAreSteps", "a1 b2 a3", 3, 3, 0},
    {"ChangesWithoutAControlNeverMerge", "n1 n2", 2, 2, 0},
    {"AChangeEqualToTheCurrentStateAddsNothing", "a1 b1", 1, 1, 0},
    {"TypingBackToThePreviousStateLeavesNoStep", "a1 a0", 0, 0, 0},
    {"EndMergeStartsANewStep", "a1 e a2", 2, 2, 0},
    {"AfterUndoTheSameControlStartsANewStep", "a1 b2 u b3", 3, 2, 0},
    {"AfterRedoTheSameControlStartsANewStep", "a1 u r a2", 2, 2, 0},
    {"AChangeDropsWhatCouldBeRedone", "a1 b2 b3 u u a4", 4, 1, 0},
    {"ResetForgetsEverything", "a1 b2 u x7", 7, 0, 0},
    {"ChangesAfterResetDoNotMergeWithOldOnes", "a1 x7 a2", 2, 1, 0},
    {"TheCapDropsTheOldestSteps", "a1 b2 a3 b4", 4, 2, 0, 2},
    {"CappedHistoryUndoesToTheOldestKept", "a1 b2 a3 b4 u u u", 2, 0, 2, 2},
    {"ACapOfZeroStillKeepsOneStep", "a1 b2 u", 1, 0, 1, 0},
};

// Each instance is named after its case, so a failure names the sequence.
INSTANTIATE_TEST_SUITE_P(Sequences, RecordHistoryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordHistory, UndoAndRedoGiveTheWholeRecords) {
  RecordHistory history;
  ModelRecord first = State(0);
  first[0] = 'D';
  history.Reset(first);
  ModelRecord second = first;
  // A byte far from byte 100 shows that undo and redo restore the whole record.
  second[791] = 0xAB;
  ASSERT_TRUE(history.Record(second, &kControlA));
  const ModelRecord* undone = history.Undo();
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(*undone, first);
  const ModelRecord* redone = history.Redo();
  ASSERT_NE(redone, nullptr);
  EXPECT_EQ(*redone, second);
  // Nothing is left to redo, so Redo returns nullptr.
  EXPECT_EQ(history.Redo(), nullptr);
  // A record equal to the current one is refused even when it comes from another control.
  EXPECT_FALSE(history.Record(second, &kControlB));
}

}  // namespace
}  // namespace trimwell
