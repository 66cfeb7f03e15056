// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/devo7_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"
#include "support/temp_dir.h"
#include "support/unicode_names.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace trimwell {
namespace {

using testing::TempDir;
using ::testing::TestWithParam;
using ::testing::ValuesIn;

// Builds a config straight from text, with an empty first argument, so the reader tests need no
// file on disk.
TDevo7Config Parse(std::string_view text) { return TDevo7Config({}, text); }

void WriteText(const std::filesystem::path& path, std::string_view text) {
  // Binary mode writes "\n" unchanged on Windows too, so each test controls the exact bytes the
  // reader sees.
  std::ofstream(path, std::ios::binary) << text;
}

// The text with Windows line ends (which the file has there) as "\n", so one expectation serves.
std::string Lf(std::string text) {
  // Removes every '\r', so "a\r\nb" becomes "a\nb".
  std::erase(text, '\r');
  return text;
}

std::string ReadText(const std::filesystem::path& path) {
  // Compares what is on disk after the same line-end folding, so one expected string serves both
  // platforms.
  const auto bytes = testing::ReadBytes(path);
  return Lf(std::string(bytes.begin(), bytes.end()));
}

// One row per key: where it lives, its default, and a value that differs from the default. The
// stored text is what the write must put in the file, which pins the section and key names.
struct KeyCase {
  std::string name;
  std::string stored;  // "[Section]\nKey=value\n" as the write must leave it
  // Turns the getter's result into text, so one table can cover text, integer and boolean keys
  // alike.
  std::function<std::string(const TDevo7Config&)> read;
  // Returns what the write method reports, which is true only when the file was written.
  std::function<bool(TDevo7Config&)> write;
  std::string default_value;
  std::string written_value;
};

std::vector<KeyCase> AllKeys() {
  // Each adaptor takes a pointer-to-member getter. The boolean one gives "true" or "false", which
  // is why the boolean rows use those words for values while their stored text holds 1 or 0.
  auto text = [](auto getter) {
    return [getter](const TDevo7Config& config) { return std::string((config.*getter)()); };
  };
  auto integer = [](auto getter) {
    return [getter](const TDevo7Config& config) { return std::to_string((config.*getter)()); };
  };
  auto boolean = [](auto getter) {
    return [getter](const TDevo7Config& config) {
      return std::string((config.*getter)() ? "true" : "false");
    };
  };
  using C = TDevo7Config;
  // Every written value differs from its default, for example SortColumn goes from 3 to 0 and Left
  // from -1 to -8, so a read that ignored the file would fail. The model name rows cover slots 1,
  // 7 and 15, whose default is "MOD " followed by the slot number.
  return {
      {"Language", "[Config]\nLanguage=de\n", text(&C::Language),
       [](C& c) { return c.WriteLanguage("de"); }, "en", "de"},
      {"DefaultType", "[Config]\nDefaultType=1\n", integer(&C::DefaultType),
       [](C& c) { return c.WriteDefaultType(1); }, "0", "1"},
      {"SortColumn", "[ListView]\nSortColumn=0\n", integer(&C::SortColumn),
       [](C& c) { return c.WriteSortColumn(0); }, "3", "0"},
      {"ShowOffset", "[ListView]\nShowOffset=1\n", boolean(&C::ShowOffset),
       [](C& c) { return c.WriteShowOffset(true); }, "false", "true"},
      {"ShowRawData", "[ListView]\nShowRawData=1\n", boolean(&C::ShowRawData),
       [](C& c) { return c.WriteShowRawData(true); }, "false", "true"},
      {"ShowUnknownData", "[ListView]\nShowUnknownData=1\n", boolean(&C::ShowUnknownData),
       [](C& c) { return c.WriteShowUnknownData(true); }, "false", "true"},
      {"ShowAllData", "[ListView]\nShowAllData=1\n", boolean(&C::ShowAllData),
       [](C& c) { return c.WriteShowAllData(true); }, "false", "true"},
      {"Left", "[Window]\nLeft=-8\n", integer(&C::Left), [](C& c) { return c.WriteLeft(-8); }, "-1",
       "-8"},
      {"Top", "[Window]\nTop=0\n", integer(&C::Top), [](C& c) { return c.WriteTop(0); }, "-1", "0"},
      {"Width", "[Window]\nWidth=800\n", integer(&C::Width), [](C& c) { return c.WriteWidth(800); },
       "-1", "800"},
      {"Height", "[Window]\nHeight=600\n", integer(&C::Height),
       [](C& c) { return c.WriteHeight(600); }, "-1", "600"},
      {"ShowToolbar", "[Window]\nShowToolbar=0\n", boolean(&C::ShowToolbar),
       [](C& c) { return c.WriteShowToolbar(false); }, "true", "false"},
      {"Port", "[Interface]\nPort=/dev/ttyUSB0\n", text(&C::Port),
       [](C& c) { return c.WritePort("/dev/ttyUSB0"); }, "", "/dev/ttyUSB0"},
      {"ModelName1", "[Interface]\nModelName1=HELI\n", [](const C& c) { return c.ModelName(1); },
       [](C& c) { return c.WriteModelName(1, "HELI"); }, "MOD 1", "HELI"},
      {"ModelName7", "[Interface]\nModelName7=CUB\n", [](const C& c) { return c.ModelName(7); },
       [](C& c) { return c.WriteModelName(7, "CUB"); }, "MOD 7", "CUB"},
      {"ModelName15", "[Interface]\nModelName15=X\n", [](const C& c) { return c.ModelName(15); },
       [](C& c) { return c.WriteModelName(15, "X"); }, "MOD 15", "X"},
  };
}

class KeyTest : public TestWithParam<KeyCase> {};

TEST_P(KeyTest, MissingKeyReadsDefault) {
  // Both an empty text and a text holding only some other section must give the default.
  EXPECT_EQ(GetParam().read(Parse("")), GetParam().default_value);
  EXPECT_EQ(GetParam().read(Parse("[Other]\nx=1\n")), GetParam().default_value);
}

TEST_P(KeyTest, StoredKeyReadsItsValue) {
  EXPECT_EQ(GetParam().read(Parse(GetParam().stored)), GetParam().written_value);
}

// After one write, the file must hold exactly the stored text. Both the same object and a freshly
// opened one must then read the new value, so a write updates memory and disk together.
TEST_P(KeyTest, WriteGoesToDiskAtOnce) {
  TempDir dir;
  const auto path = dir / "trimwell.cfg";
  auto config = TDevo7Config::Open(path);
  ASSERT_TRUE(GetParam().write(config));

  EXPECT_EQ(ReadText(path), GetParam().stored);
  EXPECT_EQ(GetParam().read(config), GetParam().written_value);
  EXPECT_EQ(GetParam().read(TDevo7Config::Open(path)), GetParam().written_value);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, KeyTest, ValuesIn(AllKeys()),
                         [](const auto& info) { return info.param.name; });

// Open creates every missing parent folder but not the file itself, so reading defaults alone
// leaves nothing on disk.
TEST(TDevo7ConfigTest, FirstStartCreatesFolderAndReadsDefaultsWithoutWriting) {
  TempDir dir;
  const auto path = dir / "missing" / "parents" / "trimwell" / "trimwell.cfg";
  const auto config = TDevo7Config::Open(path);

  EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(config.Language(), "en");
  EXPECT_EQ(config.DefaultType(), 0);
  EXPECT_EQ(config.SortColumn(), 3);
  EXPECT_TRUE(config.ShowToolbar());
  EXPECT_EQ(config.Left(), -1);
  EXPECT_TRUE(config.LoadHistory().empty());
  for (int slot = 1; slot <= 15; ++slot) {
    EXPECT_EQ(config.ModelName(slot), "MOD " + std::to_string(slot));
  }
}

// Values that the caller interprets are returned as stored, not narrowed to what it accepts.
TEST(TDevo7ConfigTest, OutOfMenuValuesAreReturnedAsStored) {
  const auto config = Parse("[Config]\nDefaultType=2\n[ListView]\nSortColumn=1\n");
  EXPECT_EQ(config.DefaultType(), 2);
  EXPECT_EQ(config.SortColumn(), 1);
}

TEST(TDevo7ConfigTest, IntegerForms) {
  struct Case {
    std::string value;
    int expected;
  };
  // An integer is an optional sign followed by decimal digits, with outer spaces and a matching
  // pair of quotes stripped. Any other form reads as Left's default of -1, and so does a value
  // outside 32 bits such as 2147483648. The lowest value is written as -2147483647 - 1 because the
  // literal 2147483648 does not fit in an int.
  const Case cases[] = {
      {"800", 800},
      {"-8", -8},
      {"+5", 5},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -1},
      {"99999999999", -1},
      {"\"800\"", 800},
      {"'12'", 12},
      {"  7  ", 7},
      {"", -1},
      {"0x10", -1},
      {"$10", -1},
      {"12abc", -1},
      {"1.5", -1},
      {"- 5", -1},
      {"+", -1},
      {"-", -1},
      {"+-5", -1},
      {"\"7", -1},
      {"1e3", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Left=" + c.value);
    EXPECT_EQ(Parse("[Window]\nLeft=" + c.value + "\n").Left(), c.expected);
  }
}

TEST(TDevo7ConfigTest, BooleanFormsReadByFirstCharacter) {
  struct Case {
    std::string value;
    bool show_toolbar;  // default true
    bool show_offset;   // default false
  };
  // Only the first character counts, after quotes are stripped: '1' means true and any other
  // character means false. So "true" and "yes" read false, while "10" and "'1'" read true. An
  // empty value, even one left empty after stripping quotes, gives each key's own default, so
  // ShowToolbar stays true and ShowOffset stays false.
  const Case cases[] = {
      {"1", true, true},       {"0", false, false},   {"true", false, false},
      {"True", false, false},  {"yes", false, false}, {"10", true, true},
      {"1abc", true, true},    {"01", false, false},  {"'1'", true, true},
      {"\"0\"", false, false}, {"", true, false},     {"\"\"", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value " + c.value);
    const auto config =
        Parse("[Window]\nShowToolbar=" + c.value + "\n[ListView]\nShowOffset=" + c.value + "\n");
    EXPECT_EQ(config.ShowToolbar(), c.show_toolbar);
    EXPECT_EQ(config.ShowOffset(), c.show_offset);
  }
}

TEST(TDevo7ConfigTest, TextInMatchingQuotesIsReadWithoutThem) {
  struct Case {
    std::string value;
    std::string expected;
  };
  // Quotes are removed only when the first and last characters are the same quote sign. A lone
  // quote is kept as it is, so a pair needs at least two characters. Spaces outside the quotes are
  // trimmed, but those inside stay, so "\" de \"" reads " de ". Inner quotes and any '=' after the
  // first one are kept.
  const Case cases[] = {
      {"\"de\"", "de"},   {"'de'", "de"}, {"\" de \"", " de "}, {"\"de'", "\"de'"},
      {"'de\"", "'de\""}, {"\"", "\""},   {"''", ""},           {"\"a\"b\"", "a\"b"},
      {"de\"", "de\""},   {"", ""},       {"  de  ", "de"},     {"x = y", "x = y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Language=" + c.value);
    EXPECT_EQ(Parse("[Config]\nLanguage=" + c.value + "\n").Language(), c.expected);
  }
}

TEST(TDevo7ConfigTest, NamesMatchWithoutRegardToCase) {
  // Section names and key names are looked up without regard to case.
  auto config = Parse(
      "[config]\nLANGUAGE=de\n[WINDOW]\nwidth=800\nShowToolBar=0\n"
      "[interface]\nmodelname3=ACRO\n[loadhistory]\nfile0=a.dv7\n");
  EXPECT_EQ(config.Language(), "de");
  EXPECT_EQ(config.Width(), 800);
  EXPECT_FALSE(config.ShowToolbar());
  EXPECT_EQ(config.ModelName(3), "ACRO");

  // A write updates the key where it stands, in the file's spelling, instead of adding a twin.
  config.WriteLanguage("fr");
  config.WriteLoadHistory({"b.dv7"});
  // Sections come back separated by two empty lines, whatever spacing they had before, while each
  // key keeps its own spelling and position.
  EXPECT_EQ(Lf(config.Text()),
            "[config]\nLANGUAGE=fr\n\n\n[WINDOW]\nwidth=800\nShowToolBar=0\n\n\n"
            "[interface]\nmodelname3=ACRO\n\n\n[loadhistory]\nfile0=b.dv7\n");
}

TEST(TDevo7ConfigTest, WriteKeepsOrderCommentsAndUnknownKeys) {
  TempDir dir;
  const auto path = dir / "trimwell.cfg";
  // Left is updated where it stands. DefaultType is added at the end of the existing [Config]
  // section, after the unknown key Extra. The comment line and the quoted 'de' are kept as they
  // were.
  WriteText(path,
            "[Window]\nTop=5\nLeft=4\n\n; chosen by hand\n[Config]\nLanguage='de'\n"
            "Extra=kept\n");
  auto config = TDevo7Config::Open(path);
  ASSERT_TRUE(config.WriteLeft(10));
  ASSERT_TRUE(config.WriteDefaultType(1));

  EXPECT_EQ(ReadText(path),
            "[Window]\nTop=5\nLeft=10\n\n\n; chosen by hand\n[Config]\nLanguage='de'\n"
            "Extra=kept\nDefaultType=1\n");
}

TEST(TDevo7ConfigTest, ReadsWindowsAndSignedFiles) {
  // The cases are CRLF line ends, a UTF-8 byte order mark, a last line with no line end, and
  // spaces around the brackets, the names and '='.
  const std::string_view texts[] = {
      "[Config]\r\nLanguage=de\r\n",
      "\xEF\xBB\xBF[Config]\nLanguage=de\n",
      "[Config]\nLanguage=de",
      "  [ Config ]  \n  Language  =  de  \n",
  };
  for (const auto text : texts) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(Parse(text).Language(), "de");
  }
}

TEST(TDevo7ConfigTest, LoadHistoryReadsEveryKeyInFileOrder) {
  // Every value in every [LoadHistory] section is taken in file order, whatever its key is named.
  // Other sections are skipped, quotes are stripped, and an empty value stays as "".
  const auto config = Parse(
      "[LoadHistory]\nA=x.dv7\nFile0=y.dv7\n[Other]\nFile9=no.dv7\n"
      "[LoadHistory]\nZ=\"/with space/z.bin\"\nEmpty=\n");
  EXPECT_EQ(config.LoadHistory(),
            (std::vector<std::string>{"x.dv7", "y.dv7", "/with space/z.bin", ""}));
}

TEST(TDevo7ConfigTest, ShorterLoadHistoryLeavesHigherKeysInPlace) {
  TempDir dir;
  const auto path = dir / "trimwell.cfg";
  WriteText(path, "[LoadHistory]\nFile0=a\nFile1=b\nFile2=c\nFile3=d\nFile4=e\n");
  auto config = TDevo7Config::Open(path);
  // Three entries overwrite File0 to File2 and leave File3 and File4 in place, so the list read
  // back has five entries.
  ASSERT_TRUE(config.WriteLoadHistory({"x", "y", "z"}));

  EXPECT_EQ(ReadText(path), "[LoadHistory]\nFile0=x\nFile1=y\nFile2=z\nFile3=d\nFile4=e\n");
  EXPECT_EQ(TDevo7Config::Open(path).LoadHistory(),
            (std::vector<std::string>{"x", "y", "z", "d", "e"}));
}

TEST(TDevo7ConfigTest, LoadHistoryWrittenIntoEmptyFileReadsBack) {
  auto config = Parse("");
  const std::vector<std::string> files = {"/models/heli.dv7", "aero.bin", ""};
  // Into empty text, the write creates the section with keys numbered from File0, and an empty
  // entry survives the round trip.
  config.WriteLoadHistory(files);
  EXPECT_EQ(Lf(config.Text()), "[LoadHistory]\nFile0=/models/heli.dv7\nFile1=aero.bin\nFile2=\n");
  EXPECT_EQ(Parse(config.Text()).LoadHistory(), files);
}

// A name read from a transmitter is arbitrary bytes; a line break in it must not become a key or
// a section of its own in the file.
TEST(TDevo7ConfigTest, LineBreakInValueCannotInjectKeys) {
  auto config = Parse("");
  config.WriteModelName(2, "AB\n[Config]\r\nLanguage=xx");
  config.WriteLoadHistory({"a\nDefaultType=1"});

  const auto reread = Parse(config.Text());
  // Each '\r' and '\n' becomes one space, so "\n" leaves one space and "\r\n" leaves two. No new
  // section or key appears, and Language and DefaultType keep their defaults.
  EXPECT_EQ(reread.ModelName(2), "AB [Config]  Language=xx");
  EXPECT_EQ(reread.Language(), "en");
  EXPECT_EQ(reread.DefaultType(), 0);
  EXPECT_EQ(reread.LoadHistory(), std::vector<std::string>{"a DefaultType=1"});
}

TEST(TDevo7ConfigTest, EmptyValueIsStoredAndReadAsEmpty) {
  auto config = Parse("[Interface]\nModelName4=OLD\n");
  // An empty value is written as "ModelName4=" and reads back as "", not as the default "MOD 4".
  config.WriteModelName(4, "");
  EXPECT_EQ(Lf(config.Text()), "[Interface]\nModelName4=\n");
  EXPECT_EQ(config.ModelName(4), "");
}

TEST(TDevo7ConfigTest, ReadOnlyFileIsLeftAloneAndValueKeptInMemory) {
  TempDir dir;
  const auto path = dir / "trimwell.cfg";
  WriteText(path, "[Config]\nLanguage=de\n");
  // Replaces the permissions with read-only for everyone, which removes the owner's write bit.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  auto config = TDevo7Config::Open(path);

  // The failed write returns false and records an error, but the value is still changed in memory
  // while the file stays as it was.
  EXPECT_FALSE(config.WriteLanguage("fr"));
  EXPECT_FALSE(config.LastWriteError().empty());
  EXPECT_EQ(config.Language(), "fr");
  EXPECT_EQ(ReadText(path), "[Config]\nLanguage=de\n");

  // Once the file may be written again, the next write carries the earlier change too.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  // A successful write clears the last error.
  EXPECT_TRUE(config.WriteDefaultType(1));
  EXPECT_TRUE(config.LastWriteError().empty());
  EXPECT_EQ(ReadText(path), "[Config]\nLanguage=fr\nDefaultType=1\n");
}

TEST(TDevo7ConfigTest, UnwritableLocationFailsWithoutThrowing) {
  TempDir dir;
  WriteText(dir / "plain-file", "not a folder");
  // The parent path runs through a regular file, so the folder cannot be created.
  auto config = TDevo7Config::Open(dir / "plain-file" / "trimwell" / "trimwell.cfg");

  bool written = true;
  EXPECT_NO_THROW(written = config.WriteWidth(640));
  EXPECT_FALSE(written);
  EXPECT_FALSE(config.LastWriteError().empty());
  // The value is kept in memory even though the write failed.
  EXPECT_EQ(config.Width(), 640);
}

TEST(TDevo7ConfigTest, UnreadableFileGivesDefaults) {
  TempDir dir;
  // Opening a folder as the file gives a failed read, and every key falls back to its default.
  const auto config = TDevo7Config::Open(dir.path());  // a folder, not a file
  EXPECT_EQ(config.Language(), "en");
  EXPECT_TRUE(config.LoadHistory().empty());
}

TEST(TDevo7ConfigTest, AFolderOfAnyNameHoldsTheFile) {
  TempDir dir;
  // Each name from kUnicodeNames is used for both the folder and the file, and the config is
  // written twice and then reopened.
  for (const char* name : testing::kUnicodeNames) {
    const auto path = dir.path() / PathFromText(name) / PathFromText(std::string(name) + ".cfg");
    auto config = TDevo7Config::Open(path);
    EXPECT_TRUE(config.WriteLanguage("de")) << name << ": " << config.LastWriteError();
    EXPECT_TRUE(config.WriteDefaultType(1)) << name << ": " << config.LastWriteError();
    const auto reopened = TDevo7Config::Open(path);
    EXPECT_EQ(reopened.Language(), "de") << name;
    EXPECT_EQ(reopened.DefaultType(), 1) << name;
    // Exactly one entry is left in the folder, so the writes leave no other files beside the
    // config.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
  }
}

#ifndef _WIN32
TEST(TDevo7ConfigTest, AFifoInPlaceOfTheFileGivesDefaultsAtOnce) {
  TempDir dir;
  // Opening a FIFO for reading would block until some writer opened it. The test checks that Open
  // returns with defaults instead of waiting.
  ASSERT_EQ(::mkfifo((dir / "trimwell.cfg").c_str(), 0600), 0);
  const auto config = TDevo7Config::Open(dir / "trimwell.cfg");
  EXPECT_EQ(config.Language(), "en");
}
#endif

// Malformed files seen while fuzzing the reader; each must read without harm.
TEST(TDevo7ConfigTest, MalformedTextDegradesToDefaults) {
  using namespace std::string_literals;
  // The cases are an unclosed section header, keys with empty names, a key before any section, a
  // key without '=', embedded NULs, a comment alone, a whole and a cut-short byte order mark,
  // stray brackets, and 100000-character lines. The s suffix keeps each NUL and the text after it
  // inside the string.
  const std::string texts[] = {
      "[Config\nLanguage=de\n",
      "=de\n[Config]\n=\n",
      "Language=de\n",
      "[Config]\nLanguage\n",
      "\0[Config]\nLanguage=de\n"s,
      "[Config]\n\0Language=de\n"s,
      ";comment only",
      "\xEF\xBB\xBF",
      "\xEF\xBB",
      "[]\n[\n]\n[[]]\n",
      std::string(100000, '['),
      std::string(100000, '='),
  };
  for (const auto& text : texts) {
    // Only the first 40 characters are traced, which keeps the 100000-character cases readable,
    // and PrintToString escapes NULs and other non-printing bytes.
    SCOPED_TRACE(::testing::PrintToString(text.substr(0, 40)));
    auto config = Parse(text);
    EXPECT_EQ(config.Language(), "en");
    EXPECT_TRUE(config.LoadHistory().empty());
    // Even after malformed input, a write must still produce text that reads back the new value.
    config.WriteLanguage("de");
    EXPECT_EQ(Parse(config.Text()).Language(), "de");
  }
}

}  // namespace
}  // namespace trimwell
