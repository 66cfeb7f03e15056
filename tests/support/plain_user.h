// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SUPPORT_PLAIN_USER_H_
#define TRIMWELL_TESTS_SUPPORT_PLAIN_USER_H_

#include <filesystem>

#ifdef __linux__
#include <sys/fsuid.h>
#include <unistd.h>
#endif

namespace trimwell::testing {

// Root may write any file, so permission faults are only seen as another user. While this
// object lives, the calling thread meets file permissions as the user "nobody" (the file-system
// uid and gid change, which also drops root's right to override permissions); when the tests
// run as a plain user already, nothing changes.
class PlainFileUser {
 public:
  static constexpr unsigned kNobody = 65534;

  PlainFileUser() {
#ifdef __linux__
    if (::geteuid() == 0) {
      ::setfsgid(kNobody);
      ::setfsuid(kNobody);
      active_ = true;
    }
#endif
  }
  ~PlainFileUser() {
#ifdef __linux__
    if (active_) {
      ::setfsuid(0);
      ::setfsgid(0);
    }
#endif
  }
  PlainFileUser(const PlainFileUser&) = delete;
  PlainFileUser& operator=(const PlainFileUser&) = delete;

  // Makes a file or folder the plain user's own, as if that user had made it.
  static void Own(const std::filesystem::path& path) {
#ifdef __linux__
    if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0) {
      throw std::filesystem::filesystem_error("chown", path,
                                              std::error_code(errno, std::generic_category()));
    }
#endif
  }

 private:
  bool active_ = false;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SUPPORT_PLAIN_USER_H_
