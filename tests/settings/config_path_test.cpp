// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/config_path.h"

#include <gtest/gtest.h>

#include <string>

#include "core/atomic_file.h"

namespace trimwell {
namespace {

// One table row: the test's name, the executable path as text, the environment values, the
// platform to resolve for, and the path ConfigFilePath must return, written with forward slashes.
struct PathCase {
  std::string name;
  std::string executable;
  ConfigEnvironment environment;
  ConfigPlatform platform;
  std::string expected;
};

// Parameterised over kPathCases, so each row runs and fails as a test of its own.
class ConfigFilePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ConfigFilePathTest, NamesFileAfterExecutable) {
  const auto& c = GetParam();
  // generic_u8string gives forward slashes on every host, so the Windows rows compare equal even
  // when the tests run on Linux or macOS.
  const std::u8string path =
      ConfigFilePath(PathFromText(c.executable), c.environment, c.platform).generic_u8string();
  // Copying the u8string into std::string byte for byte keeps the UTF-8 bytes, so rows with
  // non-ASCII names compare exactly.
  EXPECT_EQ(std::string(path.begin(), path.end()), c.expected);
}

// The rows pin these rules. Linux uses an absolute xdg_config_home, then home plus ".config", and
// otherwise the executable's own folder, and it ignores local_app_data. Windows uses only
// local_app_data. macOS uses home plus "Library/Application Support". The folder and the file take
// the executable's stem, which drops only the last extension, so "my.tool.bin" gives "my.tool". An
// empty executable falls back to "trimwell".
const PathCase kPathCases[] = {
    {"LinuxXdgConfigHome",
     "/opt/trimwell/bin/trimwell",
     {.xdg_config_home = "/home/ann/.cfg", .home = "/home/ann"},
     ConfigPlatform::kLinux,
     "/home/ann/.cfg/trimwell/trimwell.cfg"},
    {"LinuxHomeWhenXdgUnset",
     "/opt/trimwell/bin/trimwell",
     {.home = "/home/ann"},
     ConfigPlatform::kLinux,
     "/home/ann/.config/trimwell/trimwell.cfg"},
    {"LinuxRelativeXdgIgnored",
     "/opt/trimwell/bin/trimwell",
     {.xdg_config_home = "cfg", .home = "/home/ann"},
     ConfigPlatform::kLinux,
     "/home/ann/.config/trimwell/trimwell.cfg"},
    {"LinuxNoUserFolderBesideExecutable",
     "/opt/trimwell/bin/trimwell",
     {.home = "relative"},
     ConfigPlatform::kLinux,
     "/opt/trimwell/bin/trimwell.cfg"},
    {"LinuxIgnoresLocalAppData",
     "/opt/trimwell/bin/trimwell",
     {.local_app_data = "/somewhere"},
     ConfigPlatform::kLinux,
     "/opt/trimwell/bin/trimwell.cfg"},
    {"RenamedExecutableGetsOwnFile",
     "/usr/bin/trimwell-cli",
     {.home = "/root"},
     ConfigPlatform::kLinux,
     "/root/.config/trimwell-cli/trimwell-cli.cfg"},
    {"OnlyLastExtensionDropped",
     "/opt/tw.2/my.tool.bin",
     {.home = "/h"},
     ConfigPlatform::kLinux,
     "/h/.config/my.tool/my.tool.cfg"},
    {"WindowsLocalAppData",
     "C:/Program Files/Trimwell/trimwell.exe",
     {.xdg_config_home = "/x", .home = "/h", .local_app_data = "C:/Users/ann/AppData/Local"},
     ConfigPlatform::kWindows,
     "C:/Users/ann/AppData/Local/trimwell/trimwell.cfg"},
    {"WindowsNamesBeyondTheCodePage",
     "C:/Program Files/Trimwell/Ð¿ÑÐ¾Ð³.exe",
     {.local_app_data = "C:/Users/JÃ¼rgen å±±ç° ð/AppData/Local"},
     ConfigPlatform::kWindows,
     "C:/Users/JÃ¼rgen å±±ç° ð/AppData/Local/"
     "Ð¿ÑÐ¾Ð³/Ð¿ÑÐ¾Ð³.cfg"},
    {"WindowsNoLocalAppDataBesideExecutable",
     "C:/Program Files/Trimwell/trimwell.exe",
     {.xdg_config_home = "/x", .home = "/h"},
     ConfigPlatform::kWindows,
     "C:/Program Files/Trimwell/trimwell.cfg"},
    {"MacApplicationSupport",
     "/Applications/Trimwell.app/Contents/MacOS/Trimwell",
     {.xdg_config_home = "/x", .home = "/Users/ann"},
     ConfigPlatform::kMacOS,
     "/Users/ann/Library/Application Support/Trimwell/Trimwell.cfg"},
    {"MacNoHomeBesideExecutable",
     "/Applications/Trimwell.app/Contents/MacOS/Trimwell",
     {},
     ConfigPlatform::kMacOS,
     "/Applications/Trimwell.app/Contents/MacOS/Trimwell.cfg"},
    {"RelativeExecutableRelativeFile", "trimwell", {}, ConfigPlatform::kLinux, "trimwell.cfg"},
    {"UnknownExecutableFallsBackToProgramName",
     "",
     {.home = "/h"},
     ConfigPlatform::kLinux,
     "/h/.config/trimwell/trimwell.cfg"},
};

// The name lambda turns each row's name into the test's suffix, so every row name must be unique
// and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Platforms, ConfigFilePathTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return info.param.name; });

// Runs against the real running binary, so the expected stem only holds while the test target is
// built as trimwell_settings_tests.
TEST(CurrentExecutablePathTest, NamesThisTestProgram) {
  const auto path = CurrentExecutablePath("unused");
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.stem(), "trimwell_settings_tests");
}

}  // namespace
}  // namespace trimwell
