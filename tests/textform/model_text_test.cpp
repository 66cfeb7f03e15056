// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "textform/model_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/field_ranges.h"
#include "core/model_file.h"

namespace trimwell {
namespace {

using ::testing::HasSubstr;

// Returns the default record of the type, as InitRecord fills it.
ModelRecord NewRecord(ModelType type) {
  ModelRecord record;
  InitRecord(record, type);
  return record;
}

// Writes the checksum of the record's current bytes into its checksum field. It has to run after
// every other change to the record, or the stored sum no longer matches the bytes.
void Seal(ModelRecord& record) { SetValueAt(record, kChecksumOffset, ComputeChecksum(record)); }

// A record that loads: the magic, a type byte of its type and a right checksum, anything else.
ModelRecord RandomBytes(std::mt19937& random, ModelType type) {
  // Starts from random bytes, so most fields hold values no control offers.
  ModelRecord record;
  for (std::uint8_t& byte : record) byte = static_cast<std::uint8_t>(random());
  // The magic is copied straight into the first four bytes.
  for (std::size_t i = 0; i < 4; ++i) record[i] = static_cast<std::uint8_t>("DV07"[i]);
  if (type == ModelType::Heli) record[kModelTypeOffset] = 0;
  // A Heli's type byte is zero. An Aero keeps any nonzero random type byte and only a zero is
  // raised to 1, so Aero records carry type bytes 1..255 that the text must bring back unchanged.
  if (type == ModelType::Aero && record[kModelTypeOffset] == 0) record[kModelTypeOffset] = 1;
  Seal(record);
  return record;
}

// A record whose every named field holds a value the editor offers, so the text names them all.
ModelRecord RandomInRange(std::mt19937& random, ModelType type) {
  ModelRecord record = NewRecord(type);
  for (const FieldDescriptor& field : DataDictionary()) {
    // Only plain numeric fields of this type are drawn. Headers, fields of the other type, fields
    // with any flag set, the name, the checksum and the type byte are skipped.
    if (field.IsHeader() || !field.AppliesTo(type) || field.flags != 0 ||
        field.value_type == ValueType::Text || field.offset == kChecksumOffset ||
        field.offset == kModelTypeOffset) {
      continue;
    }
    // Dereferences the optional range, so every field that reaches this line must have an input
    // range.
    const FieldRange range = *InputRange(field);
    // Counts the whole steps in the range, truncating. For example, 0..150 with step 0.5 gives 300
    // steps.
    const auto steps = static_cast<unsigned>((range.maximum - range.minimum) / range.step);
    // Picks k in 0..steps and returns minimum + step*k, so the value sits on the step grid and
    // within both ends. In the example above, k = 191 gives 95.5.
    const double value = range.minimum + range.step * static_cast<double>(random() % (steps + 1));
    SetFieldValue(record, field.offset, field.size, field.value_type, value);
  }
  Seal(record);
  return record;
}

// Exports to text and imports it back. A failed import is reported with its error text, and a
// zero-filled record is returned so the caller's comparison fails instead of dereferencing an
// empty optional.
ModelRecord RoundTrip(const ModelRecord& record) {
  const ModelTextImport imported = ImportModelText(ExportModelText(record));
  EXPECT_TRUE(imported.record.has_value()) << imported.error.Text();
  return imported.record.value_or(ModelRecord{});
}

// The fixed seed makes the run repeat exactly. Each type gets 20 random-byte records, which mostly
// fall back to raw byte lines, and 20 in-range records, whose named fields all become lines: 80
// records in all.
TEST(ModelTextTest, EveryRecordThatLoadsSurvivesExportAndImportByteForByte) {
  std::mt19937 random(20261213);
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    for (int i = 0; i < 20; ++i) {
      const ModelRecord bytes = RandomBytes(random, type);
      // On a failure the exported text is printed, which shows the line that lost or changed a
      // byte.
      ASSERT_EQ(RoundTrip(bytes), bytes) << ExportModelText(bytes);
      const ModelRecord in_range = RandomInRange(random, type);
      ASSERT_EQ(RoundTrip(in_range), in_range) << ExportModelText(in_range);
    }
  }
}

TEST(ModelTextTest, OddRecordsSurviveToo) {
  struct Case {
    const char* what;
    ModelType type;
    // The fill covers the bytes from the name up to, but not including, the checksum.
    std::uint8_t fill;  // every byte but the magic, type and checksum
    std::string name;   // five bytes
  };
  const Case cases[] = {
      {"zero bytes inside the name", ModelType::Heli, 0x00, std::string("A\0B\0\0", 5)},
      {"high bytes in the name", ModelType::Aero, 0x00, "\xE9T\xFF\x80Z"},
      {"lower case and control bytes", ModelType::Heli, 0x00, std::string("ab\n\"\\", 5)},
      {"a full name", ModelType::Aero, 0x00, "AB-+9"},
      {"every byte 0xFF", ModelType::Aero, 0xFF, "NEW"},
      {"every byte 0x80", ModelType::Heli, 0x80, "NEW"},
      {"every byte 0x7F", ModelType::Aero, 0x7F, "NEW"},
  };
  for (const Case& c : cases) {
    ModelRecord record = NewRecord(c.type);
    // The bytes before kNameOffset keep the values InitRecord gave them, the magic among them.
    for (std::size_t i = kNameOffset; i < kChecksumOffset; ++i) record[i] = c.fill;
    // The type byte is set after the fill, which may have overwritten it. An Aero gets 0xFF, an
    // unusual nonzero type byte that must survive the round trip.
    record[kModelTypeOffset] = c.type == ModelType::Heli ? 0 : 0xFF;
    // The name is written last, so its five bytes replace the fill.
    SetFieldValue(record, kNameOffset, kNameSize, ValueType::Text, c.name);
    Seal(record);
    EXPECT_EQ(RoundTrip(record), record) << c.what << "\n" << ExportModelText(record);
  }
}

// Replaces every line feed with line_end. This builds the CRLF and lone-CR versions of an exported
// text.
std::string WithLineEnds(const std::string& text, const std::string& line_end) {
  std::string changed;
  for (const char c : text) changed += c == '\n' ? line_end : std::string(1, c);
  return changed;
}

TEST(ModelTextTest, AnyLineEndsReadAlike) {
  std::mt19937 random(31);
  const ModelRecord record = RandomBytes(random, ModelType::Aero);
  // Both the CRLF and the lone-CR text must import to exactly the record the LF text came from.
  for (const char* line_end : {"\r\n", "\r"}) {
    const ModelTextImport imported =
        ImportModelText(WithLineEnds(ExportModelText(record), line_end));
    ASSERT_TRUE(imported.record.has_value()) << imported.error.Text();
    EXPECT_EQ(*imported.record, record);
  }
}

// The number of the line a cut text would need next, counting a last line without its line feed.
int LineAfterTheLast(std::string_view text) {
  // Worked numbers: "a\nb" has one break and no final line feed, so the result is 1 + 2 = 3. "a\n"
  // gives 1 + 1 = 2, and an empty text gives 1.
  const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return breaks + (text.empty() || text.back() == '\n' ? 1 : 2);
}

TEST(ModelTextTest, ATextCutAnywhereNeverImports) {
  std::mt19937 random(99);
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    for (const ModelRecord& record : {RandomBytes(random, type), RandomInRange(random, type)}) {
      const std::string text = ExportModelText(record);
      // The cut logic below relies on the export always ending with the end line "..." and its
      // line feed.
      ASSERT_TRUE(text.ends_with("\n...\n"));
      // Every cut that leaves the end line incomplete: at each line break, on either side of it,
      // and at a sample of places inside lines.
      std::vector<std::size_t> cuts;
      // Cuts are taken just before and just after each line feed, so both a line without its line
      // feed and an empty next line are tried.
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
          cuts.push_back(i);
          cuts.push_back(i + 1);
        }
      }
      // Random cuts fall in 0..size-2. The modulo has a small bias, which does not matter for a
      // sample.
      for (int i = 0; i < 300; ++i) cuts.push_back(random() % (text.size() - 1));
      for (const std::size_t cut : cuts) {
        // A cut at size-1 loses only the final line feed, and the "..." line still counts as
        // complete. Such a cut, or anything longer, is skipped.
        if (cut + 1 >= text.size()) continue;  // the end line whole, only its line feed lost
        // The part is the first cut bytes of the text, so a cut of 0 gives an empty text.
        const std::string_view part = std::string_view(text).substr(0, cut);
        const ModelTextImport imported = ImportModelText(part);
        ASSERT_FALSE(imported.record.has_value()) << "cut at byte " << cut;
        // When the cut leaves only the leading comments, the text counts as empty rather than cut
        // off. That can happen only at or before the start of the "format version" line.
        if (imported.error.message.starts_with("the text is empty")) {
          // Only the leading comments arrived.
          EXPECT_LE(cut, text.find("format version")) << cut;
          continue;
        }
        EXPECT_EQ(imported.error.message,
                  "the text ends early; was it cut off? (a model text ends with the line \"...\")")
            << "cut at byte " << cut;
        // The error points at the line the cut text would need next, as LineAfterTheLast counts
        // it.
        EXPECT_EQ(imported.error.line, LineAfterTheLast(part)) << "cut at byte " << cut;
      }
    }
  }
}

TEST(ModelTextTest, TheTextReadsAsTheListShowsTheModel) {
  ModelRecord record = NewRecord(ModelType::Heli);
  SetFieldValue(record, 80, 2, ValueType::HalfWord, 95.5);
  // Writes a HalfWord at offset 82, the second field after 80. The value 200 lies outside its
  // range of 0..150.
  SetFieldValue(record, 81 + 1, 2, ValueType::HalfWord, 200.0);  // outside 0..150
  SetFieldValue(record, kNameOffset, kNameSize, ValueType::Text, "AB C");
  Seal(record);
  const std::string text = ExportModelText(record);
  EXPECT_THAT(text, HasSubstr("format version: 1\nmodel type: Heli\nname: \"AB C\"\n"));
  EXPECT_THAT(text, HasSubstr("\nName,Type & Power:\n  Amplifier Power: +20 dB\n"));
  EXPECT_THAT(text, HasSubstr("\nTravel Adjust:\n  Travel Adjust Elevator Up: 95.5\n"));
  // A field whose value is out of range is not written as a named line. It is left as a comment
  // giving the reason, and its bytes go under raw bytes.
  EXPECT_THAT(text, HasSubstr("  # Travel Adjust Elevator Down: under raw bytes (200 is outside "
                              "0..150 for Travel Adjust Elevator Down)\n"));
  // The bytes 90 01 are 0x0190 = 400, little-endian: 200 stored as 400 half-steps.
  EXPECT_THAT(text, HasSubstr("  0x0052: 90 01  # Travel Adjust Elevator Down\n"));
  EXPECT_THAT(text, HasSubstr("  0x0009: 00  # ???\n"));
  // The checksum field gets no line of its own.
  EXPECT_THAT(text, ::testing::Not(HasSubstr("CheckSum")));
  // Exporting the same record twice gives the same text.
  EXPECT_EQ(ExportModelText(record), text);
}

TEST(ModelTextTest, ChangingOneFieldChangesOneLine) {
  std::mt19937 random(7);
  const ModelRecord before = RandomInRange(random, ModelType::Aero);
  ModelRecord after = before;
  SetFieldValue(after, 222, 2, ValueType::TenthWord, 125.0);  // Timer Time
  Seal(after);
  // The two texts are compared line by line. Setting Timer Time to 125 and resealing must change
  // only that line; the new checksum leaves no trace in the text.
  std::istringstream a(ExportModelText(before)), b(ExportModelText(after));
  std::vector<std::string> changed;
  // The loop ends at the shorter text. Any line that is added or removed would shift every later
  // line and show up as many changes.
  for (std::string line_a, line_b; std::getline(a, line_a) && std::getline(b, line_b);) {
    if (line_a != line_b) changed.push_back(line_b);
  }
  EXPECT_THAT(changed, ::testing::ElementsAre("  Timer Time: 125"));
}

// Field names match regardless of letter case, the model type may be written in lower case, and
// comments may follow a value or the end line. "Delta" is the list value of Wing Type and stores
// byte 2 at offset 63. Fields the text leaves out keep the new Aero defaults.
TEST(ModelTextTest, AHandWrittenTextOfAFewFieldsIsAModel) {
  const ModelTextImport imported = ImportModelText(
      "# my glider\n"
      "format version: 1\n"
      "model type: aero\n"
      "name: glid1   # lower case is raised, as the name edit does\n"
      "Travel Adjust:\n"
      "  travel adjust elevator up: 120\n"
      "Wing I:\n"
      "  Wing Type: Delta\n"
      "...   # the end\n"
      "# comments and blank lines may follow\n"
      "\n");
  ASSERT_TRUE(imported.record.has_value()) << imported.error.Text();
  ModelRecord expected = NewRecord(ModelType::Aero);
  SetFieldValue(expected, kNameOffset, kNameSize, ValueType::Text, "GLID1");
  SetFieldValue(expected, 80, 2, ValueType::HalfWord, 120.0);
  SetFieldValue(expected, 63, 1, ValueType::Byte, 2);
  Seal(expected);
  EXPECT_EQ(*imported.record, expected);
}

TEST(ModelTextTest, MalformedTextsAreRefusedWithTheirLine) {
  const std::string head = "format version: 1\nmodel type: Heli\n";
  const std::string end = "...\n";
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"unknown field", head + "Travel Adjust:\n  Travel Adjust Nose Up: 100\n" + end, 4,
       "no field named \"Travel Adjust Nose Up\" in the section \"Travel Adjust\""},
      {"field of another section", head + "Sub Trim:\n  Travel Adjust Elevator Up: 100\n" + end, 4,
       "belongs to the section \"Travel Adjust\""},
      {"field of the other model type", head + "Wing I:\n  Wing Type: Delta\n" + end, 3,
       "no section named \"Wing I\" in a Heli model"},
      {"outside the range", head + "\nTravel Adjust:\n  Travel Adjust Elevator Up: 200\n" + end, 5,
       "200 is outside 0..150 for Travel Adjust Elevator Up"},
      {"between the steps", head + "Timer:\n  Timer Time: 12\n" + end, 4,
       "12 is between the steps of Timer Time"},
      {"not a value", head + "Reverse:\n  Reverse Gear: maybe\n" + end, 4,
       "\"maybe\" is neither a number nor a value"},
      {"no value", head + "Reverse:\n  Reverse Gear:\n" + end, 4, "\"Reverse Gear\" needs a value"},
      {"duplicate field",
       head + "Reverse:\n  Reverse Gear: Active\n  reverse gear: Inhibit\n" + end, 5,
       "\"reverse gear\" is given twice (first on line 4)"},
      {"duplicate section", head + "Reverse:\n  Reverse Gear: Active\nReverse:\n" + end, 5,
       "\"Reverse\" is given twice (first on line 3)"},
      {"byte by name and raw",
       head + "Reverse:\n  Reverse Gear: Active\nraw bytes:\n  0x004D: 01\n" + end, 6,
       "byte 0x004D is given twice (first on line 4)"},
      {"raw byte given twice", head + "raw bytes:\n  0x0050: 00 00 00\n  0x0052: 01\n" + end, 5,
       "byte 0x0052 is given twice (first on line 4)"},
      {"raw over the magic", head + "raw bytes:\n  0x0002: 00 00\n" + end, 4, "the fixed magic"},
      {"raw over the checksum", head + "raw bytes:\n  0x0313: 00 00\n" + end, 4,
       "past the record's last field"},
      {"raw that is not hex", head + "raw bytes:\n  0x0009: 0G\n" + end, 4, "\"0G\" is not a byte"},
      {"raw at no offset", head + "raw bytes:\n  nine: 00\n" + end, 4, "\"nine\" is not an offset"},
      {"raw type byte against the header", head + "raw bytes:\n  0x000A: 05\n" + end, 4,
       "does not say the model type of the header"},
      {"unknown version", "format version: 2\nmodel type: Heli\n" + end, 1,
       "format version \"2\" is not known; this program reads version 1"},
      {"no version", "model type: Heli\n" + end, 1, "\"format version: 1\" is missing"},
      {"no model type", "format version: 1\n" + end, 1,
       "\"model type: Heli\" or \"Aero\" is missing"},
      {"unknown model type", "format version: 1\nmodel type: Glider\n" + end, 2,
       "\"Glider\" is not a model type"},
      {"bad name", head + "name: A_B\n" + end, 3, "takes only the characters"},
      {"not YAML", head + "Reverse:\n  Reverse Gear: Active: Inhibit\n" + end, 4, "not YAML"},
      {"not a mapping", "just words\n" + end, 1, "a model text is a mapping"},
      {"empty", "# nothing\n", 1, "the text is empty"},
      {"a list", head + "Reverse:\n  - Active\n" + end, 4, "lists are not used"},
      {"an alias", head + "Reverse: &a\n  Reverse Gear: Active\nSub Trim: *a\n" + end, 3,
       "anchors are not used"},
      {"a tag", head + "Reverse:\n  Reverse Gear: !!str Active\n" + end, 4, "tags are not used"},
      {"too deep", head + "Reverse:\n  Reverse Gear:\n    deeper: 1\n" + end, 5, "nests no deeper"},
      {"two documents", head + "---\n" + head + end, 3, "one model only"},
      {"a zero byte", head + std::string("name: \"A\0\"\n", 11) + end, 3, "zero byte"},
      {"huge", head + std::string(kMaxModelTextSize, '#'), 1, "larger than 1024 KiB"},
      {"no end line", head + "Reverse:\n  Reverse Gear: Active\n", 5,
       "the text ends early; was it cut off? (a model text ends with the line \"...\")"},
      {"no end line after a last line without its line feed", head + "Reverse:", 4,
       "the text ends early; was it cut off?"},
      {"an end line of four dots", head + "....\n", 4, "the text ends early"},
      {"a field after the end line", head + end + "# fine\n\nname: ABC\n", 6,
       "the text goes on after its end line"},
      {"a second document after the end line", head + end + "---\n" + head + end, 4,
       "the text goes on after its end line"},
      {"only a comment, no end line", "# nothing\n\n", 1, "the text is empty"},
      {"CR line ends", "format version: 1\rmodel type: Heli\rTimer:\r  Timer Time: 12\r...\r", 4,
       "12 is between the steps of Timer Time"},
      {"CRLF line ends",
       "format version: 1\r\nmodel type: Heli\r\nTimer:\r\n  Timer Time: 12\r\n...\r\n", 4,
       "12 is between the steps of Timer Time"},
      {"CR line ends without the end line", "format version: 1\rmodel type: Heli\r", 3,
       "the text ends early"},
      // Some other text is called what it is, with the line a model text starts with.
      {"another text", "Dear Sir,\nthe parts arrived.\n", 1,
       "not a model text: a model text starts with the line \"format version: 1\""},
      {"another YAML file after comments", "# settings\n\nwidth: 3\nheight: 4\n", 3,
       "not a model text"},
      {"a list view export", "Offset;Len;Content;Raw;Value\n0x0000 0000;4;Magic\n", 1,
       "not a model text"},
      {"another text naming a section of an Aero",
       "model type: Aero\nSwash:\n  Swash Type: 1\n" + end, 1, "\"format version: 1\" is missing"},
      {"the keys of a model text in another order, cut off",
       "model type: Heli\nformat version: 1\nReverse:\n", 4, "the text ends early"},
      {"a section the Aero lacks", "format version: 1\nmodel type: Aero\nSwash:\n" + end, 3,
       "no section named \"Swash\" in an Aero model"},
  };
  for (const Case& c : cases) {
    // Each case is imported on its own, so one case's failure cannot affect the next.
    const ModelTextImport imported = ImportModelText(c.text);
    EXPECT_FALSE(imported.record.has_value()) << c.what;
    EXPECT_EQ(imported.error.line, c.line) << c.what << ": " << imported.error.Text();
    EXPECT_THAT(imported.error.message, HasSubstr(c.message)) << c.what;
  }
}

TEST(ModelTextTest, DeepNestingIsRefusedBeforeItBuildsUp) {
  const std::string text =
      "format version: 1\nmodel type: Heli\nReverse: " + std::string(100000, '[') +
      std::string(100000, ']') + "\n...\n";
  const ModelTextImport imported = ImportModelText(text);
  EXPECT_FALSE(imported.record.has_value());
  EXPECT_EQ(imported.error.line, 3);
}

}  // namespace
}  // namespace trimwell
