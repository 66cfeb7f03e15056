// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using trimwell::testing::TempDir;

// Only "--sort" and "-o" are marked as taking a value; "--all" is a flag. The cases below rest on
// this: "--all=yes" is refused, and "-o=x" is unknown because "=" splits only a long option.
constexpr OptionSpec kOptions[] = {{"--all"}, {"--sort", true}, {"-o", true}};

TEST(ParseArgumentsTest, TakesOptionsAndOperandsInAnyOrder) {
  // One command line and the options, in the order given and each with its value ("" for a flag),
  // and operands the parser must return for it.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
  };
  // The "--" case has a second "--" after the first: once options end, even "--" and "--sort" are
  // plain operands. "-o" takes the next argument whatever it looks like, even "-x" or "-".
  const Case cases[] = {
      {"options around operands",
       {"--all", "a.dv7", "-o", "out.csv", "b.dv7"},
       {{"--all", ""}, {"-o", "out.csv"}},
       {"a.dv7", "b.dv7"}},
      {"value after \"=\"", {"--sort=offset", "a"}, {{"--sort", "offset"}}, {"a"}},
      {"empty value after \"=\"", {"--sort=", "a"}, {{"--sort", ""}}, {"a"}},
      {"value that looks like an option", {"-o", "-x", "a"}, {{"-o", "-x"}}, {"a"}},
      {"\"-\" is an operand", {"-", "-o", "-"}, {{"-o", "-"}}, {"-"}},
      {"\"--\" ends the options",
       {"--all", "--", "-dash.dv7", "--sort", "--"},
       {{"--all", ""}},
       {"-dash.dv7", "--sort", "--"}},
      {"short option keeps \"=\" in its value", {"-o", "=x"}, {{"-o", "=x"}}, {}},
  };
  for (const Case& c : cases) {
    // Names the failing case, since every case runs in one test.
    SCOPED_TRACE(c.name);
    const ParsedArguments parsed = ParseArguments(c.args, kOptions);
    EXPECT_EQ(parsed.options, c.options);
    EXPECT_EQ(parsed.operands, c.operands);
  }
}

// Each case must throw a UsageError whose message equals the text exactly, not merely contains it.
TEST(ParseArgumentsTest, NamesWhatItRefuses) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"a", "-x"}, "unknown option \"-x\""},    {{"--alls"}, "unknown option \"--alls\""},
      {{"-o=x"}, "unknown option \"-o=x\""},     {{"--all=yes"}, "--all takes no value"},
      {{"a", "--sort"}, "--sort needs a value"}, {{"a", "-o"}, "-o needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The lambda discards the parsed result so that only the throw is matched.
    EXPECT_THAT([&] { static_cast<void>(ParseArguments(c.args, kOptions)); },
                ::testing::ThrowsMessage<UsageError>(::testing::StrEq(c.message)));
  }
}

// A repeated option is kept every time: Value("--sort") gives the last one, "offset", and Values
// gives both in the order written. An option not given has no value and Has is false.
TEST(ParseArgumentsTest, TheLastValueCountsAndEveryValueIsKept) {
  const std::vector<std::string> args = {"--sort", "content", "a", "--sort=offset"};
  const ParsedArguments parsed = ParseArguments(args, kOptions);
  EXPECT_EQ(parsed.Value("--sort"), "offset");
  EXPECT_THAT(parsed.Values("--sort"), ElementsAre("content", "offset"));
  EXPECT_FALSE(parsed.Value("-o").has_value());
  EXPECT_FALSE(parsed.Has("--all"));
}

// Every command reads its command line the same way: a file whose name starts with "-" is given
// after "--", and an unknown option is named in the usage error.
TEST(CommandLineTest, EveryCommandTakesADashNameAfterTheEndOfOptions) {
  TempDir dir;
  // Names that start with "-" are relative ones: the folder is the current one meanwhile.
  struct InFolder {
    // The default member initializer runs before the constructor body, so the folder saved is the
    // one before the change.
    std::filesystem::path old = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& folder) {
      std::filesystem::current_path(folder);
    }
    // Restoring in the destructor also holds when an ASSERT below leaves the test early, so later
    // tests do not run in a removed temp folder.
    ~InFolder() { std::filesystem::current_path(old); }
  } in_folder(dir.path());
  // Creates "-dash.dv7" in the temp folder. Every case below reads it.
  ASSERT_EQ(Cli({"new", "heli", "--", "-dash.dv7"}).code, kExitOk);
  // After "--", "-o" and "-dash.yaml" are two more operands, which export does not take, so the
  // line is a usage error.
  ASSERT_EQ(Cli({"export", "--", "-dash.dv7", "-o", "-dash.yaml"}).code, kExitUsage)
      << "after \"--\" even -o is an operand";
  // With "-o" given before "--", this writes "-dash.yaml", which the diff and import cases below
  // read.
  ASSERT_EQ(Cli({"export", "-o", "-dash.yaml", "--", "-dash.dv7"}).code, kExitOk);
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // In the last case "--help" comes after "--", so it is a second file operand and not a request
  // for help; "new" refuses the extra operand.
  const Case cases[] = {
      {{"check", "--", "-dash.dv7"}, kExitOk},
      {{"show", "--", "-dash.dv7"}, kExitOk},
      {{"channels", "--", "-dash.dv7"}, kExitOk},
      {{"list", "--offset", "--", "-dash.dv7"}, kExitOk},
      {{"export", "--", "-dash.dv7"}, kExitOk},
      {{"diff", "--", "-dash.dv7", "-dash.yaml"}, kExitOk},
      {{"import", "-o", "-copy.dv7", "--", "-dash.yaml"}, kExitOk},
      {{"set", "--", "-dash.dv7", "Timer Time=35"}, kExitOk},
      {{"report", "-o", "r.html", "--", "-dash.dv7"}, kExitOk},
      {{"new", "aero", "--", "-dash.dv7", "--help"}, kExitUsage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliResult run = Cli(c.args);
    EXPECT_EQ(run.code, c.code) << run.err;
  }
  for (const char* command :
       {"check", "show", "channels", "list", "export", "diff", "import", "set", "report", "new"}) {
    SCOPED_TRACE(command);
    // Without "--", "-dash.dv7" is read as an option. The error must name it, the first unknown
    // option, rather than "-x".
    const CliResult run = Cli({command, "-dash.dv7", "-x"});
    EXPECT_EQ(run.code, kExitUsage);
    EXPECT_THAT(run.err, HasSubstr("unknown option \"-dash.dv7\""));
  }
  // The message starts with the program and the command. Refusing the line must also leave no file
  // behind, even though "n.dv7" was a valid operand.
  const CliResult named = Cli({"new", "heli", "n.dv7", "-x"});
  EXPECT_THAT(named.err, HasSubstr("trimwell-cli new: unknown option \"-x\""));
  EXPECT_FALSE(std::filesystem::exists("n.dv7"));
}

// The help of every command, "tx" included, must explain "-" and the end of options. The commands
// that write files must also mention --force.
TEST(CommandLineTest, EveryCommandsHelpTellsOfTheNewOptions) {
  for (const char* command : {"check", "show", "channels", "list", "export", "diff", "import",
                              "set", "report", "new", "tx"}) {
    SCOPED_TRACE(command);
    const CliResult help = Cli({command, "--help"});
    EXPECT_THAT(help.out, HasSubstr("\"-\""));
    EXPECT_THAT(help.out, ::testing::AnyOf(HasSubstr("\"--\""), HasSubstr("end of options")));
  }
  for (const char* command : {"list", "export", "import", "report", "new"}) {
    SCOPED_TRACE(command);
    EXPECT_THAT(Cli({command, "--help"}).out, HasSubstr("--force"));
  }
}

}  // namespace
}  // namespace trimwell::cli
