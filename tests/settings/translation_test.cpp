// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/translation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/named_texts.h"
#include "settings/language_choice.h"
#include "settings/mo_builder.h"
#include "settings/mo_catalogue.h"
#include "settings/po_catalogue.h"
#include "support/temp_dir.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;
using testing::MoBytes;
using testing::PutWord;
using testing::TempDir;

// Creates the parent folders first because the stream opens no file in a folder that does not
// exist yet; the text is written byte for byte, so the UTF-8 in the catalogues reaches the file
// unchanged.
void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Used for MO catalogues, which are binary, just as WriteText is used for PO text.
void WriteMo(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  testing::WriteBytes(path, bytes);
}

// One PO entry for each case the parser must tell apart: the header entry, entries keyed by a "#:"
// reference, a plain entry, a msgctxt entry, a fuzzy entry and an entry with an empty msgstr.
constexpr std::string_view kGermanPo = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION
msgid "Read model names"
msgstr "Modellnamen lesen"

#: frmmodel.stat_modified
msgid "modified"
msgstr "geändert"

msgid "Upload"
msgstr "Hochladen"

msgctxt "TFRMDEVO7MODEL.TSMODEL.CAPTION"
msgid "Model"
msgstr "Modell"

#, fuzzy
msgid "Download"
msgstr "Runterladen"

msgid "Port"
msgstr ""
)";

// The expected results give this order: the last "--lang", "-l" or "--LANG" switch that has a
// value, then the configured code, then LANG, then the system's language. A switch with no value
// after it is ignored. A switch word right after a switch is taken as the value. "--Lang" and "-L"
// are not switches.
TEST(LanguageChoiceTest, ConfigurationThenSwitchesThenEnvironmentThenSystem) {
  struct Case {
    const char* name;
    const char* configured;
    std::vector<std::string> arguments;
    const char* environment;
    const char* expected;
  };
  const Case cases[] = {
      {"configured", "de", {"a.bin"}, "fr_FR", "de"},
      {"switch overrides", "de", {"--lang", "en", "a.bin"}, "", "en"},
      {"last switch wins", "en", {"-l", "fr", "--LANG", "de", "x"}, "", "de"},
      {"trailing switch ignored", "de", {"a.bin", "--lang"}, "", "de"},
      {"switch as value of a switch", "en", {"--lang", "--lang"}, "", "--lang"},
      {"other spellings are files", "de", {"--Lang", "en", "-L", "en"}, "", "de"},
      {"empty configuration takes LANG", "", {}, "de_DE.UTF-8", "de_DE.UTF-8"},
      {"empty LANG takes the system's", "", {}, "", "pt_BR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLanguage(
                  c.configured, c.arguments, [&c] { return std::string(c.environment); },
                  [] { return std::string("pt_BR"); }),
              c.expected)
        << c.name;
  }
}

// Codes that could name a folder other than their own are refused: empty, dot-only, with a
// separator, a space, a line break, or ".." anywhere.
TEST(LanguageChoiceTest, OnlyPlainCodesArePartOfAPath) {
  for (const char* plain : {"de", "de_DE.UTF-8", "sr@latin", "zh-Hans", "x", "C"}) {
    EXPECT_TRUE(IsPlainLanguageCode(plain)) << plain;
  }
  for (const char* unsafe :
       {"", "..", ".", "../de", "de/..", "de/DE", "de\\DE", "/etc", "de DE", "de\nx", "a..b"}) {
    EXPECT_FALSE(IsPlainLanguageCode(unsafe)) << unsafe;
  }
}

// Each case makes the listed files under a fresh "bin" folder. It expects the path of the first
// one the search accepts, or none at all.
TEST(CatalogueSearchTest, FindsTheFirstPlaceThatHoldsACatalogue) {
  struct Case {
    const char* name;
    const char* language;
    std::vector<std::string> files;  // made beside the executable
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"full code folder", "de_DE", {"de_DE/trimwell.po", "de/trimwell.po"}, "de_DE/trimwell.po"},
      {"languages folder", "de", {"languages/de/trimwell.po"}, "languages/de/trimwell.po"},
      {"LC_MESSAGES",
       "de",
       {"locale/de/LC_MESSAGES/trimwell.po"},
       "locale/de/LC_MESSAGES/trimwell.po"},
      {"two-letter form after the full code",
       "de_DE.UTF-8",
       {"languages/de/trimwell.po", "trimwell.de_DE.UTF-8.po"},
       "languages/de/trimwell.po"},
      {"folders before names",
       "de",
       {"trimwell.de.po", "locale/de/trimwell.po"},
       "locale/de/trimwell.po"},
      {"N.L name", "de", {"locale/trimwell.de.po"}, "locale/trimwell.de.po"},
      {"N.S name", "de_AT", {"languages/trimwell.de.po"}, "languages/trimwell.de.po"},
      {"fallback to the executable's name", "fr", {"trimwell.po", "de/trimwell.po"}, "trimwell.po"},
      {"one-letter code", "x", {"x/trimwell.po"}, "x/trimwell.po"},
      {"other extension is not taken", "de", {"de/trimwell.mo"}, std::nullopt},
      {"a folder is not a catalogue", "de", {"trimwell.po/"}, std::nullopt},
      {"nothing found", "de", {"fr/trimwell.po"}, std::nullopt},
      {"code leaving the folder", "../outside", {"../outside/trimwell.po"}, std::nullopt},
      {"installed data folder",
       "de",
       {"../share/trimwell/languages/de/trimwell.po"},
       "../share/trimwell/languages/de/trimwell.po"},
      {"two-letter form in the installed data folder",
       "de_CH.UTF-8",
       {"../share/trimwell/languages/de/trimwell.po"},
       "../share/trimwell/languages/de/trimwell.po"},
      {"full code before the two-letter form in the data folder",
       "de_AT",
       {"../share/trimwell/languages/de/trimwell.po",
        "../share/trimwell/languages/de_AT/trimwell.po"},
       "../share/trimwell/languages/de_AT/trimwell.po"},
      {"beside the program before the data folder",
       "de",
       {"../share/trimwell/languages/de/trimwell.po", "trimwell.de.po"},
       "trimwell.de.po"},
      {"own name beside the program before the data folder",
       "de",
       {"../share/trimwell/languages/de/trimwell.po", "trimwell.po"},
       "trimwell.po"},
      {"data folder named after another program",
       "de",
       {"../share/other/languages/de/trimwell.po", "../share/languages/de/trimwell.po"},
       std::nullopt},
      {"unsafe code reaches no data folder",
       "../languages/de",
       {"../share/trimwell/languages/de/trimwell.po"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path bin = dir / "bin";
    for (const std::string& file : c.files) {
      // A trailing slash marks a folder. This lets the test check that a folder named like a
      // catalogue is not taken.
      if (file.ends_with('/')) {
        fs::create_directories(bin / file);
      } else {
        WriteText(bin / file, "");
      }
    }
    // The expected path is compared in lexically normal form, because the data folder cases reach
    // it through "..".
    const std::optional<fs::path> found = FindCatalogue(bin / "trimwell", c.language, ".po");
    if (c.expected) {
      ASSERT_TRUE(found.has_value()) << c.name;
      EXPECT_EQ(*found, (bin / *c.expected).lexically_normal()) << c.name;
    } else {
      EXPECT_FALSE(found.has_value()) << c.name << ": " << found.value_or("");
    }
  }
}

// The test comment explains why the count for "x" is smaller. For "de_DE" the expectation is 17
// places; for "x" it is 9.
TEST(CatalogueSearchTest, ShortAndUnsafeCodesAddNoPlaces) {
  const fs::path exe = "/opt/tw/trimwell";
  EXPECT_EQ(CataloguePlaces(exe, "de_DE", ".po").size(), 8u + 6u + 1u + 2u);
  // A single letter has no two-letter form to try again.
  EXPECT_EQ(CataloguePlaces(exe, "x", ".po").size(), 4u + 3u + 1u + 1u);
  // An empty or unsafe code adds no language places at all. Only the executable's own name with
  // the extension is left.
  for (const char* language : {"", "../..", "de/../../etc"}) {
    EXPECT_EQ(CataloguePlaces(exe, language, ".mo"), std::vector<fs::path>{"/opt/tw/trimwell.mo"})
        << language;
  }
}

// Identifiers match in any letter case and win even when the source text differs. An entry without
// a reference is found by its msgid under any identifier. A msgctxt entry answers only its own
// identifier. Fuzzy and empty translations give no result.
TEST(PoCatalogueTest, FindsByIdentifierInAnyCaseThenByMsgid) {
  const std::optional<PoCatalogue> po = PoCatalogue::Parse(kGermanPo);
  ASSERT_TRUE(po.has_value());
  struct Case {
    const char* identifier;
    const char* source;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION", "Read model names", "Modellnamen lesen"},
      {"tfrmdevo7transfer.btngetmodels.caption", "changed in the layout", "Modellnamen lesen"},
      {"FRMMODEL.STAT_MODIFIED", "modified", "geändert"},
      {"TFRMDEVO7TRANSFER.BTNUPLOAD.CAPTION", "Upload", "Hochladen"},
      {"TFRMDEVO7MODEL.TSMODEL.CAPTION", "Model", "Modell"},
      {"TFRMOTHER.LBLMODEL.CAPTION", "Model", std::nullopt},  // a context entry is its own
      {"TFRMDEVO7TRANSFER.BTNDOWNLOAD.CAPTION", "Download", std::nullopt},  // fuzzy
      {"TFRMDEVO7TRANSFER.LABEL1.CAPTION", "Port", std::nullopt},           // untranslated
      {"TFRMDEVO7TRANSFER.LABEL2.CAPTION", "Info", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(po->Find(c.identifier, c.source), c.expected) << c.identifier;
  }
}

TEST(PoCatalogueTest, RefusesWhatIsNotAPoFile) {
  // In order: an unterminated string, the same msgid twice, binary bytes, and a msgstr with no
  // msgid before it.
  for (const char* text : {"msgid \"a\"\nmsgstr \"b\" \"",
                           "msgid \"a\"\nmsgstr \"b\"\n"
                           "msgid \"a\"\nmsgstr \"c\"\n",
                           "\x89PNG\r\n\x1a\n garbage", "msgstr \"b\"\n"}) {
    EXPECT_FALSE(PoCatalogue::Parse(text).has_value()) << text;
  }
  EXPECT_FALSE(PoCatalogue::Read("/nonexistent/trimwell.po").has_value());
  TempDir dir;
  // Reading a folder fails just like reading a missing file.
  EXPECT_FALSE(PoCatalogue::Read(dir.path()).has_value());
}

TEST(MoCatalogueTest, LooksUpPlainAndContextKeys) {
  // The context entry joins identifier and source with the separator byte gettext uses. The last
  // entry holds two NUL-separated forms, and Lookup of the first form gives the first translated
  // form.
  const std::vector<std::uint8_t> bytes =
      MoBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
               {"Read model names", "Modellnamen lesen"},
               {std::string("TFRMDEVO7MODEL.TSMODEL.CAPTION\x04Model"), "Modell"},
               {std::string("%d file\0%d files", 15), std::string("%d Datei\0%d Dateien", 18)}});
  const std::optional<MoCatalogue> mo = MoCatalogue::Parse(bytes);
  ASSERT_TRUE(mo.has_value());
  EXPECT_EQ(mo->Lookup("Read model names"), "Modellnamen lesen");
  // Only the context key holds "Model", so a plain lookup finds nothing and yields an empty
  // string.
  EXPECT_EQ(mo->Lookup("Model"), "");
  EXPECT_EQ(mo->Lookup("%d file"), "%d Datei");
  EXPECT_EQ(mo->Find("TFRMDEVO7MODEL.TSMODEL.CAPTION", "Model"), "Modell");
  EXPECT_EQ(mo->Find("TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION", "Read model names"),
            "Modellnamen lesen");
  // An identifier with no entry whose source is also absent gives no result, not the source text.
  EXPECT_EQ(mo->Find("TFRMDEVO7TRANSFER.LABEL1.CAPTION", "Port"), std::nullopt);

  // The same catalogue written by a big-endian machine.
  std::vector<std::uint8_t> swapped = bytes;
  // Four entries give two tables of 4 × 8 bytes, so the header and descriptors end at 28 + 64 =
  // 92. Reversing every word up to there leaves the string bytes as they were.
  for (std::size_t at = 0; at + 4 <= 28 + 16 * 4; at += 4) {
    std::swap(swapped[at], swapped[at + 3]);
    std::swap(swapped[at + 1], swapped[at + 2]);
  }
  const std::optional<MoCatalogue> big = MoCatalogue::Parse(swapped);
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(big->Lookup("Read model names"), "Modellnamen lesen");
}

TEST(MoCatalogueTest, RefusesDamagedFiles) {
  // Two entries: the originals table runs from 28 to 43, and the translations table starts at 44.
  const std::vector<std::uint8_t> sound = MoBytes({{"Upload", "Hochladen"}, {"Port", "Port"}});
  ASSERT_TRUE(MoCatalogue::Parse(sound).has_value());
  struct Case {
    const char* name;
    std::size_t at;  // the header or descriptor word changed, or the new size when truncating
    std::uint32_t value;
    bool truncate;
  };
  // 44 is the length word of the first translation. A length near the top of the 32-bit range
  // makes offset plus length wrap around.
  const Case cases[] = {
      {"empty", 0, 0, true},
      {"header cut short", 27, 0, true},
      {"strings cut short", 0, 0, true},  // size set below from the file
      {"wrong magic", 0, 0x12345678, false},
      {"unknown major revision", 4, 0x00010000, false},
      {"huge count", 8, 0xffffffff, false},
      {"originals table outside", 12, 0xfffffff0, false},
      {"translations table outside", 16, static_cast<std::uint32_t>(sound.size()), false},
      {"string length past the end", 28, 0x7fffffff, false},
      {"string offset past the end", 32, 0xffffffff, false},
      {"length and offset overflow together", 36 + 8, 0xfffffffe, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = sound;
    if (c.truncate) {
      // For "strings cut short" the last 4 string bytes are dropped. The other truncating cases
      // cut to `at`: 0 bytes, or 27, one short of the 28-byte header.
      bytes.resize(std::string_view(c.name) == "strings cut short" ? sound.size() - 4 : c.at);
    } else {
      PutWord(bytes, c.at, c.value);
    }
    EXPECT_FALSE(MoCatalogue::Parse(bytes).has_value()) << c.name;
  }
  EXPECT_FALSE(MoCatalogue::Read("/nonexistent/trimwell.mo").has_value());
}

// SetUpTranslation and TranslateNamedTexts change the shared named texts, so TearDown restores
// them before the next test. The MO gives other German words than the PO, so each test can tell
// which catalogue was loaded.
class SetUpTranslationTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetNamedTexts(); }
  TempDir dir_;
  fs::path exe_ = dir_ / "trimwell";
  std::vector<std::uint8_t> mo_ = MoBytes({{"modified", "verändert"}, {"Upload", "Senden"}});
};

// The PO in the languages folder is taken even though an MO lies in the plain "de" folder. The
// untranslated "Port" falls back to its source text.
TEST_F(SetUpTranslationTest, PoIsTakenBeforeMo) {
  WriteText(dir_ / "languages/de/trimwell.po", kGermanPo);
  WriteMo(dir_ / "de/trimwell.mo", mo_);
  const std::unique_ptr<Translator> translator = SetUpTranslation(exe_, "de");
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->kind(), CatalogueKind::kPo);
  EXPECT_EQ(Text(TextId::kStatModified), "geändert");
  EXPECT_EQ(translator->Translate("TFRMDEVO7TRANSFER.BTNUPLOAD.CAPTION", "Upload"), "Hochladen");
  EXPECT_EQ(translator->Translate("TFRMDEVO7TRANSFER.LABEL1.CAPTION", "Port"), "Port");
}

// The broken PO is skipped, not taken as empty. The search then finds the MO through the
// two-letter form of "de_DE". MO lookups go by source text, so any identifier works.
TEST_F(SetUpTranslationTest, UnreadablePoLetsTheMoSearchRun) {
  WriteText(dir_ / "de/trimwell.po", "msgid \"broken");
  WriteMo(dir_ / "locale/de/LC_MESSAGES/trimwell.mo", mo_);
  const std::unique_ptr<Translator> translator = SetUpTranslation(exe_, "de_DE");
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->kind(), CatalogueKind::kMo);
  EXPECT_EQ(Text(TextId::kStatModified), "verändert");
  EXPECT_EQ(translator->Translate("ANY.ID.CAPTION", "Upload"), "Senden");
}

// All named texts are first set to "x". This shows that a failed setup puts English back instead
// of leaving earlier texts. A code with no catalogue at all also yields no translator.
TEST_F(SetUpTranslationTest, NoReadableCatalogueKeepsEnglish) {
  TranslateNamedTexts([](std::string_view, std::string_view) { return "x"; });
  std::vector<std::uint8_t> damaged = mo_;
  damaged.resize(damaged.size() / 2);
  WriteMo(dir_ / "de/trimwell.mo", damaged);
  EXPECT_EQ(SetUpTranslation(exe_, "de"), nullptr);
  EXPECT_EQ(Text(TextId::kStatModified), "modified");
  EXPECT_EQ(SetUpTranslation(exe_, "en"), nullptr);
}

// A translation is kept only when its format specifiers match the source's. A changed specifier,
// or "%s" added where the source has none, keeps the English text.
TEST_F(SetUpTranslationTest, TranslationWithOtherSpecifiersKeepsEnglish) {
  WriteText(dir_ / "de/trimwell.po", R"(#: frmup02.dlg_upload_message
msgid "Upload and overwrite model data #%d?"
msgstr "Modell %s hochladen?"

#: TFRMDEVO7MODEL.EDRANGE.HINT
msgid "Range: %s"
msgstr "Bereich: %s"

#: TFRMDEVO7MODEL.LBLSHARE.CAPTION
msgid "100%"
msgstr "%s Prozent"
)");
  const std::unique_ptr<Translator> translator = SetUpTranslation(exe_, "de");
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(Text(TextId::kUploadMessage), "Upload and overwrite model data #%d?");
  EXPECT_EQ(translator->Translate("TFRMDEVO7MODEL.EDRANGE.HINT", "Range: %s"), "Bereich: %s");
  EXPECT_EQ(translator->Translate("TFRMDEVO7MODEL.LBLSHARE.CAPTION", "100%"), "100%");
}

}  // namespace
}  // namespace trimwell
