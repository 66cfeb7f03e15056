// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/model_file.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using trimwell::testing::TempDir;

// The column, in characters, at which `text` starts on the line that holds `key`.
std::size_t ColumnOf(const std::string& out, std::string_view key, std::string_view text) {
  // Only the first line that holds key is measured; if text is not on it, find gives npos and the
  // whole line is counted.
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(key) == std::string::npos) continue;
    const std::string before = line.substr(0, line.find(text));
    std::size_t characters = 0;
    // UTF-8 continuation bytes (top bits 10) are not counted, so "°", which takes two bytes,
    // counts as one character.
    for (const char c : before) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
  }
  // Not fatal: it returns 0 and the test goes on.
  ADD_FAILURE() << "no line holds " << key;
  return 0;
}

// The 2-180 swash type makes show print "2 Servos 180°", a value with a character of several
// bytes, so its alignment can be checked.
TEST(ShowLayoutTest, ColumnsStayAlignedAfterCharactersOfSeveralBytes) {
  TempDir dir;
  const std::string file = (dir / "s.dv7").string();
  ASSERT_EQ(Cli({"new", "heli", file, "--swash", "2-180"}).code, kExitOk);
  const CliResult run = Cli({"show", file, "--ranges"});
  ASSERT_EQ(run.code, kExitOk);
  // "2 Servos 180°" is the widest value; the ranges after it start where every other one does.
  EXPECT_EQ(ColumnOf(run.out, "Swash Type", "1 Servo, 2 Servos 180°"),
            ColumnOf(run.out, "Model Type", "Heli, Aero"));
  // Both lines' values must start in the same column too.
  EXPECT_EQ(ColumnOf(run.out, "Swash Type", "2 Servos 180°"),
            ColumnOf(run.out, "Model Type", "Heli  "));
}

TEST(ModelTextMessagesTest, AModelTextGivenForAModelFilePointsToImport) {
  TempDir dir;
  const std::string model = (dir / "m.dv7").string();
  ASSERT_EQ(Cli({"new", "aero", model}).code, kExitOk);
  // Both names are taken as model texts, so the extension check ignores letter case.
  for (const char* name : {"m.yaml", "M.YML"}) {
    const std::string text = (dir / name).string();
    // export writes the model as text to the given path, replacing the name's text from the
    // previous round.
    ASSERT_EQ(Cli({"export", model, "-o", text}).code, kExitOk);
    const std::vector<std::vector<std::string>> commands = {
        {"check", text},
        {"show", text},
        {"list", text},
        {"channels", text},
        {"report", text, "-o", (dir / "r.html").string()}};
    for (const auto& args : commands) {
      SCOPED_TRACE(args[0] + " " + name);
      const CliResult run = Cli(args);
      EXPECT_EQ(run.code, kExitFailed);
      // Each command fails with exit 1 and names the import command line that would turn the text
      // into a model file.
      EXPECT_EQ(run.err, text + ": a model text, not a model file; 'trimwell-cli import " + text +
                             " -o FILE' makes a model file of it\n");
    }
  }
  // The name decides: the same text under another name is a damaged model file.
  const std::string other = (dir / "m.txt").string();
  ASSERT_EQ(Cli({"export", model, "-o", other}).code, kExitOk);
  // With a .txt name the same bytes are read as a model file, whose size does not fit, so the size
  // error is reported.
  EXPECT_EQ(Cli({"check", other}).err, other + ": File size error\n");
}

// The commands the tool's help lists, so a command added later is checked too.
std::vector<std::string> ListedCommands() {
  const CliResult help = Cli({"--help"});
  // The list starts after "Commands:\n", which is 10 characters long.
  std::istringstream lines(help.out.substr(help.out.find("Commands:\n") + 10));
  std::vector<std::string> commands;
  for (std::string line; std::getline(lines, line);) {
    // Only lines indented by two spaces are entries; the name runs from column 2 to the next
    // space, so "  find  ..." yields "find".
    if (line.starts_with("  ")) commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return commands;
}

// A usage error as common tools give one: the mistake on one line, then where the help is.
std::string UsageLines(const std::string& command, const std::string& mistake) {
  // With an empty command the tool name stands alone: UsageLines("", "x") gives "trimwell-cli:
  // x\nTry 'trimwell-cli --help'.\n".
  const std::string tool = "trimwell-cli" + (command.empty() ? "" : " " + command);
  return tool + ": " + mistake + "\nTry '" + tool + " --help'.\n";
}

TEST(UsageErrorTest, EveryCommandNamesTheMistakeOnOneLineAndPointsToItsHelp) {
  const std::vector<std::string> commands = ListedCommands();
  // The lower bound keeps the loop from passing vacuously when the help text parses to no
  // commands.
  ASSERT_GE(commands.size(), 13u);
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // The transmitter's commands take their options after the sub-command.
    std::vector<std::string> unknown_option = {command, "--no-such-option"};
    // tx needs a sub-command first, so the unknown option follows "info".
    if (command == "tx") unknown_option = {"tx", "info", "--no-such-option"};
    const CliResult option = Cli(unknown_option);
    EXPECT_EQ(option.code, kExitUsage);
    EXPECT_EQ(option.err, UsageLines(command, "unknown option \"--no-such-option\""));
    EXPECT_EQ(option.out, "");

    // Nothing after the command: every command needs an operand.
    const CliResult bare = Cli({command});
    EXPECT_EQ(bare.code, kExitUsage);
    // Exactly two newlines: the mistake on one line, then the pointer to help on the next.
    EXPECT_EQ(std::count(bare.err.begin(), bare.err.end(), '\n'), 2) << bare.err;
    EXPECT_THAT(bare.err, StartsWith("trimwell-cli " + command + ": "));
    EXPECT_THAT(bare.err, ::testing::EndsWith("\nTry 'trimwell-cli " + command + " --help'.\n"));
    EXPECT_EQ(bare.out, "");

    // Asked for, the help goes to standard output.
    for (const char* asked : {"--help", "-h"}) {
      const CliResult help = Cli({command, asked});
      EXPECT_EQ(help.code, kExitOk);
      EXPECT_THAT(help.out, StartsWith("Usage: trimwell-cli " + command));
      EXPECT_EQ(help.err, "");
    }
  }
}

TEST(UsageErrorTest, TheToolItselfSaysTheSame) {
  // An empty argument list is a usage error of the tool itself, with no command in the messages.
  const CliResult none = Cli({});
  EXPECT_EQ(none.code, kExitUsage);
  EXPECT_EQ(none.err, UsageLines("", "no command given"));
  EXPECT_EQ(none.out, "");
  const CliResult unknown = Cli({"frobnicate"});
  EXPECT_EQ(unknown.code, kExitUsage);
  EXPECT_EQ(unknown.err, UsageLines("", "unknown command \"frobnicate\""));
  const CliResult help = Cli({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_THAT(help.out, StartsWith("Usage: trimwell-cli COMMAND"));
  EXPECT_EQ(help.err, "");
}

// One kind of mistake, one exit status, whichever command meets it: a command line that
// cannot be read exits 2, one that reads well but asks for what cannot be done exits 1.
TEST(ExitStatusTest, TheSameKindOfMistakeExitsAlikeInEveryCommand) {
  TempDir dir;
  const std::string heli = (dir / "heli.dv7").string();
  const std::string aero = (dir / "aero.dv7").string();
  const std::string other_heli = (dir / "other.dv7").string();
  const std::string text = (dir / "heli.yaml").string();
  ASSERT_EQ(Cli({"new", "heli", heli}).code, kExitOk);
  // The gear gyro makes this Heli file differ from the other one, so take has something to copy
  // from it.
  ASSERT_EQ(Cli({"new", "heli", other_heli, "--gyro", "gear"}).code, kExitOk);
  ASSERT_EQ(Cli({"new", "aero", aero}).code, kExitOk);
  ASSERT_EQ(Cli({"export", heli, "-o", text}).code, kExitOk);
  const std::string missing = (dir / "missing.dv7").string();
  struct Case {
    const char* kind;
    std::vector<std::string> args;
    int code;
  };
  // All cases run one after another on the same files, and each is expected to fail. A command
  // line that cannot be read exits 2 and one that reads but cannot be done exits 1: with --force,
  // new still fails on a bad name or plan, and tx read with slot 16 is a usage error even though
  // the port does not exist.
  const Case cases[] = {
      {"a field the model type lacks", {"set", aero, "Gyro=1"}, kExitFailed},
      {"a field the model type lacks",
       {"take", heli, other_heli, "--field", "Wing Type"},
       kExitFailed},
      {"a section the model type lacks",
       {"take", heli, other_heli, "--section", "Wing I"},
       kExitFailed},
      {"a field that is never written", {"set", heli, "CheckSum=0"}, kExitFailed},
      {"a field that is never written",
       {"take", heli, other_heli, "--field", "CheckSum"},
       kExitFailed},
      {"a plan the pages would not keep",
       {"new", "heli", "--force", heli, "--governor", "aux2"},
       kExitFailed},
      {"a plan the pages would not keep", {"set", heli, "Output Gear Channel=Gyro"}, kExitFailed},
      {"a plan the pages would not keep",
       {"take", other_heli, heli, "--field", "Output Gear Channel"},
       kExitFailed},
      {"a name the transmitter cannot hold",
       {"new", "heli", "--force", heli, "--name", "a_b"},
       kExitFailed},
      {"a name the transmitter cannot hold", {"set", heli, "Name=a_b"}, kExitFailed},
      {"an existing output", {"new", "heli", heli}, kExitFailed},
      {"an existing output", {"export", heli, "-o", text}, kExitFailed},
      {"an existing output", {"import", text, "-o", heli}, kExitFailed},
      {"an existing output", {"list", heli, "-o", text}, kExitFailed},
      {"an existing output", {"report", heli, "-o", text}, kExitFailed},
      {"an input that cannot be read", {"check", missing}, kExitFailed},
      {"an input that cannot be read", {"show", missing}, kExitFailed},
      {"an input that cannot be read", {"set", missing, "Name=A"}, kExitFailed},
      {"an input that cannot be read", {"take", missing, heli, "--section", "Output"}, kExitFailed},
      {"an input that cannot be read", {"list", missing}, kExitFailed},
      {"an input that cannot be read", {"export", missing}, kExitFailed},
      {"an input that cannot be read", {"channels", missing}, kExitFailed},
      {"an input that cannot be read", {"find", "travel", missing}, kExitFailed},
      {"an input that cannot be read",
       {"report", missing, "-o", (dir / "r.html").string()},
       kExitFailed},
      {"an option's value that is not one of its words",
       {"new", "heli", heli, "--swash", "4"},
       kExitUsage},
      {"an option's value that is not one of its words",
       {"list", heli, "--sort", "size"},
       kExitUsage},
      {"an option's value that is not one of its words",
       {"tx", "read", "--port", "/nonexistent", "--slot", "16", heli},
       kExitUsage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + ::testing::PrintToString(c.args));
    const CliResult run = Cli(c.args);
    EXPECT_EQ(run.code, c.code) << run.err;
    // Exit 1 means the command line was read correctly, so the message must not point to help; the
    // exit 2 cases are checked for their status only.
    if (c.code == kExitFailed) {
      EXPECT_THAT(run.err, Not(HasSubstr("Try 'trimwell-cli")));
    }
  }
}

TEST(WordingTest, AnAeroModelIsAnAeroModel) {
  TempDir dir;
  const std::string aero = (dir / "aero.dv7").string();
  const std::string heli = (dir / "heli.dv7").string();
  ASSERT_EQ(Cli({"new", "aero", aero}).code, kExitOk);
  ASSERT_EQ(Cli({"new", "heli", heli}).code, kExitOk);
  // The wording names the model as "an Aero model" or "a Heli model", says nothing was changed,
  // and gives an offset as the number written.
  EXPECT_EQ(Cli({"set", aero, "Gyro=1"}).err,
            aero + ": no field named \"Gyro\" in an Aero model; nothing was changed\n");
  EXPECT_EQ(Cli({"set", aero, "9999=1"}).err,
            aero + ": no field of an Aero model starts at offset 9999; nothing was changed\n");
  EXPECT_EQ(Cli({"set", heli, "Wing Type=1"}).err,
            heli + ": no field named \"Wing Type\" in a Heli model; nothing was changed\n");
  const std::string swash = (dir / "swash.yaml").string();
  std::ofstream(swash) << "format version: 1\nmodel type: Aero\nSwash:\n  Swash Type: 1\n...\n";
  EXPECT_EQ(Cli({"import", swash, "-o", (dir / "s.dv7").string()}).err,
            swash + ":3: no section named \"Swash\" in an Aero model\nnothing was written\n");
}

// Some other text given for a model text is called what it is, not a text cut short.
TEST(WordingTest, ATextThatIsNoModelTextIsCalledSo) {
  TempDir dir;
  const std::string notes = (dir / "notes.yaml").string();
  std::ofstream(notes) << "# my notes\nshopping: eggs\nmore: milk\n";
  const CliResult run = Cli({"import", notes, "-o", (dir / "m.dv7").string()});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_EQ(run.err, notes +
                         ":2: not a model text: a model text starts with the line \"format "
                         "version: 1\" (comment lines may come before it)\nnothing was written\n");
  // A model text cut short is still told as one.
  const std::string model = (dir / "m.dv7").string();
  ASSERT_EQ(Cli({"new", "heli", model}).code, kExitOk);
  std::string whole = Cli({"export", model}).out;
  const std::string cut = (dir / "cut.yaml").string();
  // Half of the exported bytes make a model text that ends early, which must be reported as cut
  // off, not as some other text.
  std::ofstream(cut) << whole.substr(0, whole.size() / 2);
  EXPECT_THAT(Cli({"import", cut, "-o", (dir / "c.dv7").string()}).err,
              HasSubstr("the text ends early; was it cut off?"));
}

}  // namespace
}  // namespace trimwell::cli
