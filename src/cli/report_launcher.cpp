// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli report, as the program runs it: the command is handed to trimwell-cli-report, which
// draws with Qt GUI, so that no other command loads Qt GUI and the libraries it brings (fonts,
// X11, EGL, ...). The help is answered here, without the other program.

#include <unistd.h>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "cli/report_command.h"

namespace trimwell::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReportProgram = "trimwell-cli-report";

// Installed, trimwell-cli-report lives in a folder of its own beside the programs'
// (TRIMWELL_CLI_REPORT_DIRECTORY, relative to the folder of trimwell-cli); in the build tree it
// lies beside trimwell-cli.
// This program's own file: Linux names it in /proc, macOS through dyld.
fs::path OwnProgram() {
#ifdef __APPLE__
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string path(size, '\0');
  if (_NSGetExecutablePath(path.data(), &size) != 0) return {};
  std::error_code error;
  const fs::path resolved = fs::canonical(path.c_str(), error);
  return error ? fs::path() : resolved;
#else
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self;
#endif
}

std::vector<fs::path> ReportProgramCandidates() {
  const fs::path self = OwnProgram();
  if (self.empty()) return {};
  const fs::path folder = self.parent_path();
  return {(folder / TRIMWELL_CLI_REPORT_DIRECTORY / kReportProgram).lexically_normal(),
          folder / kReportProgram};
}

int LaunchReport(std::span<const std::string> args, Output& output) {
  // Nothing has been written yet; whatever a stream holds must not be lost with this process.
  output.out.flush();
  output.err.flush();
  const std::vector<fs::path> candidates = ReportProgramCandidates();
  int reason = ENOENT;
  for (const fs::path& program : candidates) {
    const std::string path = program.string();
    std::vector<std::string> arguments = {path, "report"};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Only a program that is not there sends us on to the next place.
    if (errno != ENOENT) {
      reason = errno;
      output.err << "trimwell-cli report: cannot run " << path << ": " << std::strerror(reason)
                 << '\n';
      return kExitFailed;
    }
  }
  output.err << "trimwell-cli report: " << kReportProgram
             << ", which writes reports, is not installed";
  if (!candidates.empty()) output.err << " (looked for " << candidates.front().string() << ")";
  output.err << '\n';
  return kExitFailed;
}

constexpr std::array kReportCommands{
    Command{"report", kReportSummary, kReportHelp, LaunchReport},
};

}  // namespace

std::span<const Command> ReportCommands() { return kReportCommands; }

}  // namespace trimwell::cli
