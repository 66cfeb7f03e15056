// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_CONFIG_PATH_H_
#define TRIMWELL_SETTINGS_CONFIG_PATH_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace trimwell {

enum class ConfigPlatform { kLinux, kWindows, kMacOS };

// The platform this program was built for.
[[nodiscard]] ConfigPlatform CurrentConfigPlatform();

// The environment values that name the per-user folders, as UTF-8 text. An empty value means
// "not set".
struct ConfigEnvironment {
  std::string xdg_config_home{};  // $XDG_CONFIG_HOME
  std::string home{};             // $HOME
  std::string local_app_data{};   // %LOCALAPPDATA%
};

// Reads the values above from the process environment.
[[nodiscard]] ConfigEnvironment CurrentConfigEnvironment();

// The running executable's full path; `argv0` is the answer when the system cannot tell.
[[nodiscard]] std::filesystem::path CurrentExecutablePath(std::string_view argv0);

// Where the configuration file of the executable at `executable` lives: N/N.cfg inside the
// per-user configuration folder, N being the executable's name without folder and extension.
//   Linux:   $XDG_CONFIG_HOME, else $HOME/.config
//   Windows: %LOCALAPPDATA%
//   macOS:   $HOME/Library/Application Support
// When no per-user folder can be named, N.cfg beside the executable. Only absolute folders count
// on Linux and macOS, as the XDG rules ask: a relative value would move with the working folder.
// Depends on nothing but its arguments.
[[nodiscard]] std::filesystem::path ConfigFilePath(const std::filesystem::path& executable,
                                                   const ConfigEnvironment& environment,
                                                   ConfigPlatform platform);

// ConfigFilePath for this process: its executable, its environment, its platform.
[[nodiscard]] std::filesystem::path DefaultConfigFilePath(std::string_view argv0);

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_CONFIG_PATH_H_
