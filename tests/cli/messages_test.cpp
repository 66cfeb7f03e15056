// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using ::testing::HasSubstr;
using trimwell::testing::TempDir;

// The column, in characters, at which `text` starts on the line that holds `key`.
std::size_t ColumnOf(const std::string& out, std::string_view key, std::string_view text) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(key) == std::string::npos) continue;
    const std::string before = line.substr(0, line.find(text));
    std::size_t characters = 0;
    for (const char c : before) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
  }
  ADD_FAILURE() << "no line holds " << key;
  return 0;
}

TEST(ShowLayoutTest, ColumnsStayAlignedAfterCharactersOfSeveralBytes) {
  TempDir dir;
  const std::string file = (dir / "s.dv7").string();
  ASSERT_EQ(Cli({"new", "heli", file, "--swash", "2-180"}).code, kExitOk);
  const CliResult run = Cli({"show", file, "--ranges"});
  ASSERT_EQ(run.code, kExitOk);
  // "2 Servos 180°" is the widest value; the ranges after it start where every other one does.
  EXPECT_EQ(ColumnOf(run.out, "Swash Type", "1 Servo, 2 Servos 180°"),
            ColumnOf(run.out, "Model Type", "Heli, Aero"));
  EXPECT_EQ(ColumnOf(run.out, "Swash Type", "2 Servos 180°"),
            ColumnOf(run.out, "Model Type", "Heli  "));
}

TEST(ModelTextMessagesTest, AModelTextGivenForAModelFilePointsToImport) {
  TempDir dir;
  const std::string model = (dir / "m.dv7").string();
  ASSERT_EQ(Cli({"new", "aero", model}).code, kExitOk);
  for (const char* name : {"m.yaml", "M.YML"}) {
    const std::string text = (dir / name).string();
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
      EXPECT_EQ(run.err, text + ": a model text, not a model file; 'trimwell-cli import " + text +
                             " -o FILE' makes a model file of it\n");
    }
  }
  // The name decides: the same text under another name is a damaged model file.
  const std::string other = (dir / "m.txt").string();
  ASSERT_EQ(Cli({"export", model, "-o", other}).code, kExitOk);
  EXPECT_EQ(Cli({"check", other}).err, other + ": File size error\n");
}

}  // namespace
}  // namespace trimwell::cli
