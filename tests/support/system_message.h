// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SUPPORT_SYSTEM_MESSAGE_H_
#define TRIMWELL_TESTS_SUPPORT_SYSTEM_MESSAGE_H_

#include <gmock/gmock.h>

#include <string>

namespace trimwell::testing {

// The system's words for a fault, as a POSIX system gives them. Windows words its messages its
// own way (and Wine differently again), so there any message is accepted.
inline ::testing::Matcher<std::string> HasSystemMessage(const std::string& posix_text) {
#ifdef _WIN32
  static_cast<void>(posix_text);
  return ::testing::_;
#else
  return ::testing::HasSubstr(posix_text);
#endif
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SUPPORT_SYSTEM_MESSAGE_H_
