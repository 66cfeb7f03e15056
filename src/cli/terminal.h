// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_TERMINAL_H_
#define TRIMWELL_CLI_TERMINAL_H_

namespace trimwell::cli {

[[nodiscard]] bool StderrIsTerminal();

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_TERMINAL_H_
