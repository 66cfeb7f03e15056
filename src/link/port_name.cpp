// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/port_name.h"

#include <algorithm>
#include <cctype>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace trimwell::link {

std::string PosixDevicePath(std::string_view name) {
  // Paths, absolute or relative, stay as they are; only a bare name gets /dev, so "ttyUSB0"
  // becomes "/dev/ttyUSB0".
  if (name.starts_with('/') || name.starts_with("./") || name.starts_with("../")) {
    return std::string(name);
  }
  return "/dev/" + std::string(name);
}

bool IsWindowsSerialName(std::string_view name) {
  if (name.starts_with("\\\\.\\")) {
    name.remove_prefix(4);
  }
  // With any "\\.\" prefix dropped, this leaves "COM" plus one to three digits: "\\.\COM12" passes
  // as "COM12", while "COM1234" fails.
  if (name.size() < 4 || name.size() > 6) {
    return false;
  }
  const auto upper = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  if (upper(name[0]) != 'C' || upper(name[1]) != 'O' || upper(name[2]) != 'M') {
    return false;
  }
  const std::string_view number = name.substr(3);
  // A leading zero is refused, so "COM0" and "COM05" fail.
  return number[0] != '0' && std::all_of(number.begin(), number.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) != 0;
         });
}

bool IsSerialDeviceName(std::string_view name) {
  // c_str stops at the first NUL, so a name holding one would be checked as a shorter path than
  // the one given.
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    return false;
  }
#ifdef _WIN32
  return IsWindowsSerialName(name);
#else
  // Symbolic links are followed: /dev/serial/by-id names are links to the real device.
  struct stat status {};
  return stat(PosixDevicePath(name).c_str(), &status) == 0 && S_ISCHR(status.st_mode);
#endif
}

}  // namespace trimwell::link
