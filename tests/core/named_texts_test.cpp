// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/named_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trimwell {
namespace {

class NamedTextsTest : public ::testing::Test {
 protected:
  // Restoring the English texts after every test keeps the translation installed by
  // TranslationIsTakenOnlyWithTheSameSpecifiers from leaking into tests that run later.
  void TearDown() override { ResetNamedTexts(); }
};

TEST_F(NamedTextsTest, IdentifiersAreUniqueLowerCaseUnitDotName) {
  std::set<std::string_view> seen;
  for (const NamedTextEntry& entry : NamedTextTable()) {
    // A repeated identifier makes the insert return false, so the duplicate itself is printed.
    EXPECT_TRUE(seen.insert(entry.identifier).second) << entry.identifier;
    const std::size_t dot = entry.identifier.find('.');
    EXPECT_NE(dot, std::string_view::npos) << entry.identifier;
    for (const char c : entry.identifier) {
      // Only ASCII capitals are refused; digits, underscores and other bytes pass this check.
      EXPECT_FALSE(c >= 'A' && c <= 'Z') << entry.identifier;
    }
    // With no translation installed, each text id must give the English text from its own table
    // row.
    EXPECT_EQ(Text(entry.text_id), entry.english);
  }
}

TEST_F(NamedTextsTest, FormatFillsSpecifiersInOrder) {
  struct Case {
    const char* name;
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  };
  // The inserted text is never scanned again: "50%s" stays literal. A specifier with no argument
  // left, a lone trailing percent and an unsupported specifier such as %x all stay as written, and
  // %x uses up no argument, so "%x %s" with {"7"} gives "%x 7".
  const Case cases[] = {
      {"text", "File not found: \"%s\"", {"a.bin"}, "File not found: \"a.bin\""},
      {"number then text", "%d : %s", {"7", "ALPHA"}, "7 : ALPHA"},
      {"argument is never a format", "%s and %s", {"50%s", "x"}, "50%s and x"},
      {"percent sign", "100%% of %s", {"7"}, "100% of 7"},
      {"missing argument", "%s %s", {"7"}, "7 %s"},
      {"trailing percent", "50%", {"7"}, "50%"},
      {"other specifier kept", "%x %s", {"7"}, "%x 7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatText(c.format, std::span<const std::string>(c.args)), c.expected) << c.name;
  }
  // The braced list mixes an integer and a string, so this overload converts each argument to
  // text.
  EXPECT_EQ(FormatText("slot %d: %s", {3, "Timeout"}), "slot 3: Timeout");
}

TEST_F(NamedTextsTest, FormatSpecifiersCompareKindAndOrder) {
  EXPECT_TRUE(SameFormatSpecifiers("Datei nicht gefunden: \"%s\"", "File not found: \"%s\""));
  // Doubled percent signs are not specifiers, so only the single %d is compared on each side.
  EXPECT_TRUE(SameFormatSpecifiers("100%% %d", "%d of 100%%"));
  EXPECT_FALSE(SameFormatSpecifiers("%s : %d", "%d : %s"));
  EXPECT_FALSE(SameFormatSpecifiers("Modell", "MOD %d"));
  // The count matters as well as the kind and order of the specifiers.
  EXPECT_FALSE(SameFormatSpecifiers("%s %s", "%s"));
}

TEST_F(NamedTextsTest, TranslationIsTakenOnlyWithTheSameSpecifiers) {
  // The callback returns nullopt to keep the English text; a returned text is used only if its
  // specifiers match the English ones.
  TranslateNamedTexts(
      [](std::string_view identifier, std::string_view) -> std::optional<std::string> {
        if (identifier == "frmmodel.stat_modified") return "geändert";
        if (identifier == "frmmodel.dlg_loaderror_filenotfounderror_message") {
          return "Datei nicht gefunden: %d";  // would read a number that is never passed
        }
        if (identifier == "frmup02.dlg_upload_message") return "Modell #%d überschreiben?";
        if (identifier == "frmmodel.dlg_exit_caption") return "";
        return std::nullopt;
      });
  EXPECT_EQ(Text(TextId::kStatModified), "geändert");
  // The %d in the translation matches the English specifier, so this translation is taken.
  EXPECT_EQ(Text(TextId::kUploadMessage), "Modell #%d überschreiben?");
  // The translation has %d where the English has %s, so the English text is kept.
  EXPECT_EQ(Text(TextId::kFileNotFound), "File not found: \"%s\"");
  // An empty translation is not taken, although it has no specifiers.
  EXPECT_EQ(Text(TextId::kExitCaption), "Exit Program");
  // This identifier got nullopt from the callback, so it stays English.
  EXPECT_EQ(Text(TextId::kSaveCaption), "Save");

  // Resetting drops every translation taken above.
  ResetNamedTexts();
  EXPECT_EQ(Text(TextId::kStatModified), "modified");
}

TEST_F(NamedTextsTest, VersionIsTheProjectsAndFillsTheTitle) {
  EXPECT_FALSE(ProgramVersion().empty());
  // The title's single specifier is filled with the version string.
  EXPECT_EQ(FormatText(Text(TextId::kPgmCaption), {ProgramVersion()}),
            "Trimwell V " + std::string(ProgramVersion()));
}

}  // namespace
}  // namespace trimwell
