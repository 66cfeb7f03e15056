// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/config_path.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/atomic_file.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#endif

namespace trimwell {
namespace {

// Used only when the executable's own name cannot be learned at all.
constexpr std::string_view kFallbackName = "trimwell";

// UTF-8 text, whatever the system's 8-bit code page: on Windows the wide value is read.
std::string EnvironmentValue(const char* name) {
#if defined(_WIN32)
  const std::wstring wide_name(name, name + std::strlen(name));
  const wchar_t* value = _wgetenv(wide_name.c_str());
  return value != nullptr ? PathText(std::filesystem::path(value)) : std::string();
#else
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
#endif
}

// Only a leading slash counts, so "~/cfg", "cfg" or an empty value return false and the caller
// falls back to the next folder.
bool IsAbsolutePosixFolder(std::string_view folder) { return !folder.empty() && folder[0] == '/'; }

// An empty result sends ConfigFilePath to the executable's own folder instead.
std::filesystem::path PerUserFolder(const ConfigEnvironment& environment, ConfigPlatform platform) {
  switch (platform) {
    case ConfigPlatform::kWindows:
      return PathFromText(environment.local_app_data);
    case ConfigPlatform::kMacOS:
      if (IsAbsolutePosixFolder(environment.home)) {
        return PathFromText(environment.home) / "Library" / "Application Support";
      }
      return {};
    case ConfigPlatform::kLinux:
      if (IsAbsolutePosixFolder(environment.xdg_config_home)) {
        return PathFromText(environment.xdg_config_home);
      }
      if (IsAbsolutePosixFolder(environment.home)) {
        return PathFromText(environment.home) / ".config";
      }
      return {};
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

}  // namespace

ConfigPlatform CurrentConfigPlatform() {
#if defined(_WIN32)
  return ConfigPlatform::kWindows;
#elif defined(__APPLE__)
  return ConfigPlatform::kMacOS;
#else
  return ConfigPlatform::kLinux;
#endif
}

ConfigEnvironment CurrentConfigEnvironment() {
  return {.xdg_config_home = EnvironmentValue("XDG_CONFIG_HOME"),
          .home = EnvironmentValue("HOME"),
          .local_app_data = EnvironmentValue("LOCALAPPDATA")};
}

std::filesystem::path CurrentExecutablePath(std::string_view argv0) {
#if defined(_WIN32)
  // Starts at MAX_PATH (260) wide characters and doubles while the name does not fit.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // Zero means the call failed; breaking out leaves argv0 as the answer.
    if (length == 0) break;
    // A length equal to the buffer size means the name was cut off, so the loop retries with 520,
    // then 1040, and so on.
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
#elif defined(__APPLE__)
  std::uint32_t size = 0;
  // The call with no buffer only stores the size it needs in size.
  _NSGetExecutablePath(nullptr, &size);
  // One extra element keeps the text zero-terminated.
  std::vector<char> buffer(size + 1, '\0');
  if (_NSGetExecutablePath(buffer.data(), &size) == 0) {
    return std::filesystem::path(buffer.data());
  }
#else
  std::error_code error;
  // On Linux this link names the running executable.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return path;
#endif
  return std::filesystem::path(argv0);
}

std::filesystem::path ConfigFilePath(const std::filesystem::path& executable,
                                     const ConfigEnvironment& environment,
                                     ConfigPlatform platform) {
  // For /opt/tw/trimwell.exe, name is "trimwell" and file_name "trimwell.cfg"; with HOME=/home/u
  // and no XDG_CONFIG_HOME on Linux, the result is /home/u/.config/trimwell/trimwell.cfg.
  std::filesystem::path name = executable.stem();
  if (name.empty()) name = kFallbackName;
  std::filesystem::path file_name = name;
  file_name += ".cfg";

  const std::filesystem::path folder = PerUserFolder(environment, platform);
  // No per-user folder: the file sits beside the executable, without the extra name folder.
  if (folder.empty()) return executable.parent_path() / file_name;
  return folder / name / file_name;
}

std::filesystem::path DefaultConfigFilePath(std::string_view argv0) {
  return ConfigFilePath(CurrentExecutablePath(argv0), CurrentConfigEnvironment(),
                        CurrentConfigPlatform());
}

}  // namespace trimwell
