// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_REPORT_COMMAND_H_
#define TRIMWELL_CLI_REPORT_COMMAND_H_

#include <span>
#include <string>
#include <string_view>

#include "cli/cli.h"

namespace trimwell::cli {

// The report draws with Qt GUI, which no other command needs. trimwell-cli lists the command
// with these texts and hands its run to trimwell-cli-report, a program of its own that runs the
// command in-process (report_launcher.cpp), so the other commands never load Qt GUI. The
// library the tests link runs it in-process (report_command.cpp).
inline constexpr std::string_view kReportSummary =
    "write a printable report of a model file as HTML or PDF";

inline constexpr std::string_view kReportHelp =
    "Usage: trimwell-cli report FILE -o OUT.html|OUT.pdf [--force]\n"
    "\n"
    "Writes the model as a person reads it: the pages the model uses with their captions, each\n"
    "value as the window shows it, and every curve and D/R pair as a small chart; the same report\n"
    "as the window's File > Export report. OUT ending in .pdf gets a PDF, any other name HTML.\n"
    "Needs no display.\n"
    "\n"
    "  -o OUT     a new file, or an existing one with --force (replaced atomically); a FIFO or\n"
    "             device is written as it is; never FILE itself. \"-\" is standard output (HTML)\n"
    "  --force    replace OUT when it exists\n"
    "  --         end of options: a following name starting with \"-\" is a file\n"
    "\n"
    "FILE \"-\" is read from standard input.\n";

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_REPORT_COMMAND_H_
