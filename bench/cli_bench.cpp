// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Whole processes of trimwell-cli against a bare Qt program that reads one file (bare_reader):
// wall time from spawn to exit, CPU time and the largest resident set, each command and the bare
// program run in turns. Scripts and backups run the command line over many files, and what a
// single run costs is mostly loading libraries, which no in-process benchmark sees.
//
//   ./build/bench/cli_bench [--runs N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "load_average.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 15;

struct Sample {
  double wall_ms = 0;
  double cpu_ms = 0;
  double resident_mb = 0;
};

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// Runs the program to its end with its output thrown away; nothing when it cannot be started
// or does not exit with 0 (1 for diff, which says the models differ).
std::optional<Sample> Run(const std::vector<std::string>& arguments, int expected_status) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "cli_bench: cannot start %s: %s\n", argv[0], std::strerror(spawned));
    return std::nullopt;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  const Clock::time_point end = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expected_status) {
    std::fprintf(stderr, "cli_bench: %s %s ended with status %d\n", argv[0],
                 arguments.size() > 1 ? arguments[1].c_str() : "", status);
    return std::nullopt;
  }
  return Sample{std::chrono::duration<double, std::milli>(end - start).count(),
                Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime),
                static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians {
  double wall_ms;
  double cpu_ms;
  double resident_mb;
};

Medians MediansOf(const std::vector<Sample>& samples) {
  std::vector<double> wall;
  std::vector<double> cpu;
  std::vector<double> resident;
  for (const Sample& sample : samples) {
    wall.push_back(sample.wall_ms);
    cpu.push_back(sample.cpu_ms);
    resident.push_back(sample.resident_mb);
  }
  return {Median(wall), Median(cpu), Median(resident)};
}

struct Command {
  const char* name;
  std::vector<std::string> arguments;
  int expected_status;
};

}  // namespace

int main(int argc, char* argv[]) {
  int runs = kDefaultRuns;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));
  if (argc != 1 && argc != 3) {
    std::fprintf(stderr, "usage: cli_bench [--runs N]\n");
    return 2;
  }
  const std::string cli = TRIMWELL_CLI_PATH;
  const std::string bare = BARE_READER_PATH;
  std::string folder_pattern = (fs::temp_directory_path() / "cli-bench-XXXXXX").string();
  if (mkdtemp(folder_pattern.data()) == nullptr) return 2;
  const fs::path folder = folder_pattern;
  const std::string heli = (folder / "heli.dv7").string();
  const std::string aero = (folder / "aero.dv7").string();
  if (!Run({cli, "new", "heli", heli, "--governor", "gear"}, 0) ||
      !Run({cli, "new", "aero", aero, "--vtail"}, 0)) {
    return 1;
  }

  const std::vector<Command> commands{{"check", {cli, "check", heli}, 0},
                                      {"show", {cli, "show", heli}, 0},
                                      {"diff", {cli, "diff", heli, aero}, 1}};
  std::printf("whole processes, %d runs each, interleaved with the bare program\n", runs);
  std::printf("load average before: %s\n", LoadAverage().c_str());
  std::printf("%-8s %10s %10s %10s %12s %12s\n", "", "wall ms", "CPU ms", "MB", "wall ratio",
              "CPU ratio");
  bool failed = false;
  for (const Command& command : commands) {
    std::vector<Sample> program;
    std::vector<Sample> floor;
    // The first run of each reads its libraries from disk; that is not what is compared.
    for (int run = -1; run < runs && !failed; ++run) {
      const std::optional<Sample> measured = Run(command.arguments, command.expected_status);
      const std::optional<Sample> bare_run = Run({bare, heli}, 0);
      if (!measured || !bare_run) {
        failed = true;
      } else if (run >= 0) {
        program.push_back(*measured);
        floor.push_back(*bare_run);
      }
    }
    if (failed) break;
    const Medians mine = MediansOf(program);
    const Medians base = MediansOf(floor);
    std::printf("%-8s %10.2f %10.2f %10.1f %12.2f %12.2f\n", command.name, mine.wall_ms,
                mine.cpu_ms, mine.resident_mb, mine.wall_ms / base.wall_ms,
                base.cpu_ms > 0 ? mine.cpu_ms / base.cpu_ms : 0.0);
    std::printf("%-8s %10.2f %10.2f %10.1f\n", "bare", base.wall_ms, base.cpu_ms, base.resident_mb);
    std::fflush(stdout);
  }
  std::printf("load average after: %s\n", LoadAverage().c_str());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return failed ? 1 : 0;
}
