// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/terminal.h"

#ifdef _WIN32
#include <io.h>
#define TRIMWELL_ISATTY _isatty
#define TRIMWELL_STDERR 2
#else
#include <unistd.h>
#define TRIMWELL_ISATTY isatty
#define TRIMWELL_STDERR STDERR_FILENO
#endif

namespace trimwell::cli {

bool StderrIsTerminal() { return TRIMWELL_ISATTY(TRIMWELL_STDERR) != 0; }

}  // namespace trimwell::cli
