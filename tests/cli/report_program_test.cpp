// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The built trimwell-cli hands `report` to trimwell-cli-report, the only one of the two that
// loads Qt GUI: the report must come out as the in-process command writes it, through the same
// files and standard streams, and a missing report program must be said in words.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_dir.h"

extern char** environ;

namespace trimwell::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct ProgramRun {
  int code;
  std::string err;
};

// Runs a program to its end; standard input and output from the given files (-1: /dev/null).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      int stdin_fd = -1, int stdout_fd = -1) {
  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int err_pipe[2];
  EXPECT_EQ(::pipe(err_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_fd < 0) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
  }
  if (stdout_fd < 0) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  }
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(err_pipe[1]);
  ProgramRun run{-1, {}};
  char buffer[4096];
  for (ssize_t got; (got = ::read(err_pipe[0], buffer, sizeof buffer)) > 0;) {
    run.err.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Two reports made a moment apart differ in their date alone.
std::string WithoutDate(const std::string& html) {
  static const std::regex kDate("<tr><td><b>Date</b></td><td>[^<]*</td></tr>");
  return std::regex_replace(html, kDate, "");
}

class ReportProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Cli({"new", "heli", model_.string()}).code, kExitOk);
    in_process_ = Cli({"report", model_.string(), "-o", "-"}).out;
    ASSERT_THAT(in_process_, HasSubstr("<html"));
  }

  trimwell::testing::TempDir dir_;
  const fs::path model_ = dir_.path() / "m.dv7";
  std::string in_process_;
};

TEST_F(ReportProgramTest, WritesTheReportOfTheInProcessCommand) {
  const fs::path html = dir_.path() / "r.html";
  const ProgramRun run = RunProgram(TRIMWELL_CLI_PATH, {"report", model_.string(), "-o", html});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(WithoutDate(ReadAll(html)), WithoutDate(in_process_));

  const fs::path pdf = dir_.path() / "r.pdf";
  ASSERT_EQ(RunProgram(TRIMWELL_CLI_PATH, {"report", model_.string(), "-o", pdf}).code, kExitOk);
  EXPECT_EQ(ReadAll(pdf).substr(0, 5), "%PDF-");
}

// The report program reads and writes the standard streams trimwell-cli was given.
TEST_F(ReportProgramTest, ReadsAndWritesTheStandardStreamsItWasGiven) {
  const fs::path html = dir_.path() / "piped.html";
  const int in = ::open(model_.c_str(), O_RDONLY);
  const int out = ::open(html.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const ProgramRun run = RunProgram(TRIMWELL_CLI_PATH, {"report", "-", "-o", "-"}, in, out);
  ::close(in);
  ::close(out);
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string from_file = WithoutDate(in_process_);
  const std::string piped = WithoutDate(ReadAll(html));
  // The report names the file it was made from; standard input is "-".
  EXPECT_EQ(piped, std::regex_replace(from_file, std::regex("m\\.dv7"), "-"));
}

// Usage errors and refusals read as the in-process command's, exit codes included.
TEST_F(ReportProgramTest, SaysWhatTheInProcessCommandSays) {
  const std::vector<std::vector<std::string>> cases = {
      {"report"},
      {"report", model_.string()},
      {"report", (dir_.path() / "none.dv7").string(), "-o", (dir_.path() / "x.html").string()},
      {"report", model_.string(), "-o", model_.string()},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliResult expected = Cli(args);
    const ProgramRun run = RunProgram(TRIMWELL_CLI_PATH, args);
    EXPECT_NE(expected.code, kExitOk);
    EXPECT_EQ(run.code, expected.code);
    EXPECT_EQ(run.err, expected.err);
  }
}

// Without its report program trimwell-cli still answers every other command and the report's
// help, and says what is missing instead of failing silently.
TEST_F(ReportProgramTest, AMissingReportProgramIsNamed) {
  const fs::path alone = dir_.path() / "bin" / "trimwell-cli";
  fs::create_directories(alone.parent_path());
  fs::copy_file(TRIMWELL_CLI_PATH, alone);

  const ProgramRun report =
      RunProgram(alone, {"report", model_.string(), "-o", (dir_.path() / "r.html").string()});
  EXPECT_EQ(report.code, kExitFailed);
  EXPECT_THAT(report.err, HasSubstr("trimwell-cli report: trimwell-cli-report, which writes "
                                    "reports, is not installed"));
  EXPECT_FALSE(fs::exists(dir_.path() / "r.html"));

  EXPECT_EQ(RunProgram(alone, {"report", "--help"}).code, kExitOk);
  EXPECT_EQ(RunProgram(alone, {"check", model_.string()}).code, kExitOk);
}

}  // namespace
}  // namespace trimwell::cli
