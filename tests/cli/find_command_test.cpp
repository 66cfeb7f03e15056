// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli find: the fields matching some words, with the way to them in the window and, for
// a file, their values as show prints them.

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
#include "core/value_codec.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using trimwell::testing::TempDir;

// Splits text at each newline with getline, so a final newline adds no empty entry: "a\nb\n" gives
// two lines, which is what the line count at 119 relies on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The line of text that holds name, or empty.
std::string LineWith(const std::string& text, const std::string& name) {
  // Matches by substring and returns the first line that holds name, so a short name such as
  // "Elevator Up" can also match inside a longer field name that comes earlier.
  for (const std::string& line : Lines(text)) {
    if (line.find(name) != std::string::npos) return line;
  }
  return {};
}

// The checksum is computed over the record and stored in it before saving, so the saved file
// carries that stored value; the record is taken by value, so the caller's copy keeps its old
// checksum field.
void SaveWithChecksum(ModelRecord record, const std::string& path) {
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  SaveModelFile(record, path);
}

// Writes value into the first non-header dictionary field with that exact name that applies to
// type; header entries of the same name are skipped.
void SetField(ModelRecord& record, const std::string& name, ModelType type, double value) {
  for (const FieldDescriptor& d : DataDictionary()) {
    if (d.name == name && d.AppliesTo(type) && !d.IsHeader()) {
      SetFieldValue(record, d.offset, d.size, d.value_type, FieldValue{value});
      return;
    }
  }
  // The failure is not fatal: the record stays as it was and the test runs on, so later value
  // checks report the missing field too.
  ADD_FAILURE() << "no field " << name;
}

// One run of find with words and no file; field and path are checked in each section whose flag is
// true, and each field must be absent where its flag is false.
struct WithoutFileCase {
  const char* label;
  const char* words;
  const char* field;  // a field found
  const char* path;   // its way in the window
  bool heli;          // found in the heli section
  bool aero;          // found in the aero section
};

class FindWithoutFileTest : public ::testing::TestWithParam<WithoutFileCase> {};

TEST_P(FindWithoutFileTest, ListsTheMatchingFieldsOfEachModelType) {
  const WithoutFileCase& c = GetParam();
  const CliResult result = Cli({"find", c.words});
  ASSERT_EQ(result.code, kExitOk) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string out = result.out;
  // A Heli section must open the output at position 0 (rfind from 0 tests the start), while an
  // Aero section may follow anywhere.
  const std::size_t aero_at = out.find("Aero:\n");
  EXPECT_EQ(out.rfind("Heli:\n", 0) == 0, c.heli) << out;
  EXPECT_EQ(aero_at != std::string::npos, c.aero) << out;
  // Without an Aero section substr(0, npos) takes the whole output; when Aero comes first the Heli
  // part is empty.
  const std::string heli_part = out.substr(0, aero_at);
  const std::string aero_part = aero_at == std::string::npos ? "" : out.substr(aero_at);
  for (const auto& [part, expected] :
       {std::pair{heli_part, c.heli}, std::pair{aero_part, c.aero}}) {
    const std::string line = LineWith(part, c.field);
    EXPECT_EQ(!line.empty(), expected) << out;
    // The way in the window must follow two spaces on the field's line.
    if (expected) EXPECT_THAT(line, HasSubstr(std::string("  ") + c.path)) << out;
  }
}

// The cases show that matching ignores letter case and word order ("elevator TRAVEL up" finds
// "Travel Adjust Elevator Up"); for the flap field only the start of its path is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindWithoutFileTest,
    ::testing::Values(WithoutFileCase{"BothTypes", "elevator TRAVEL up",
                                      "Travel Adjust Elevator Up",
                                      "Function > Travel Adjust > Elevator > Up", true, true},
                      WithoutFileCase{"HeliOnly", "swash type", "Swash Type",
                                      "Model > Swash > Swash Type", true, false},
                      WithoutFileCase{"AeroOnly", "wing v-tail", "Wing V-Tail",
                                      "Model > Wing > V-Tail", false, true},
                      WithoutFileCase{"AeroNameOfASharedControl", "travel flap up",
                                      "Travel Adjust Flap Up", "Function > Travel Adjust", false,
                                      true}),
    [](const ::testing::TestParamInfo<WithoutFileCase>& info) { return info.param.label; });

// Given a file, find keeps to that file's model type, drops the section headers, and prints each
// value as show does.
TEST(FindCommandTest, WithAFileGivesItsTypesFieldsWithTheValuesShowPrints) {
  TempDir dir;
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    ModelRecord record{};
    InitRecord(record, type);
    SetField(record, "Travel Adjust Elevator Up", type, 87);
    SetField(record, "Travel Adjust Elevator Down", type, 64);
    // Each type gets its own file name, so both saved records sit side by side in the directory.
    const std::string file = (dir / (type == ModelType::Heli ? "h.dv7" : "a.dv7")).string();
    SaveWithChecksum(record, file);

    const CliResult found = Cli({"find", "travel elevator", file});
    ASSERT_EQ(found.code, kExitOk) << found.err;
    EXPECT_THAT(found.out, Not(HasSubstr("Heli:")));
    EXPECT_THAT(found.out, Not(HasSubstr("Aero:")));
    // Exactly two lines: for both types only the Up and Down fields match both words.
    EXPECT_EQ(Lines(found.out).size(), 2u) << found.out;
    const CliResult shown = Cli({"show", file});
    ASSERT_EQ(shown.code, kExitOk);
    for (const char* name : {"Travel Adjust Elevator Up", "Travel Adjust Elevator Down"}) {
      // The value is the last word of both lines.
      const std::string line = LineWith(found.out, name);
      const std::string show_line = LineWith(shown.out, name);
      ASSERT_FALSE(line.empty()) << found.out;
      // If show printed no such line, show_line is empty and rfind gives npos, so npos + 1 wraps
      // to 0 and substr yields "", which fails the comparison.
      EXPECT_EQ(line.substr(line.rfind(' ') + 1), show_line.substr(show_line.rfind(' ') + 1));
    }
    // The 87 written at 110 must reach the output.
    EXPECT_THAT(LineWith(found.out, "Elevator Up"), HasSubstr("87"));
  }
}

TEST(FindCommandTest, SaysSoWhenNothingMatchesOrTheCommandIsWrong) {
  TempDir dir;
  ModelRecord heli{};
  InitRecord(heli, ModelType::Heli);
  const std::string file = (dir / "h.dv7").string();
  SaveWithChecksum(heli, file);

  // With no file, a word that matches nothing fails with exit 1, empty output, and the words
  // quoted on standard error.
  const CliResult none = Cli({"find", "travel xyzzy"});
  EXPECT_EQ(none.code, kExitFailed);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "no field matches \"travel xyzzy\"\n");
  // A field of the other model type is no match for the file.
  const CliResult other_type = Cli({"find", "wing v-tail", file});
  EXPECT_EQ(other_type.code, kExitFailed);
  EXPECT_EQ(other_type.out, "");

  EXPECT_EQ(Cli({"find", "travel", (dir / "missing.dv7").string()}).code, kExitFailed);
  // No words, blank words, a second file, and an option find does not take are all usage errors
  // that point to find's help.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"find"}, {"find", "  "}, {"find", "travel", file, file}, {"find", "--all", "travel"}}) {
    const CliResult usage = Cli(args);
    // The argument count tells the four cases apart, since each has a different size.
    EXPECT_EQ(usage.code, kExitUsage) << args.size();
    EXPECT_THAT(usage.err, ::testing::EndsWith("\nTry 'trimwell-cli find --help'.\n"));
  }
}

}  // namespace
}  // namespace trimwell::cli
