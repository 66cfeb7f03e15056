// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_OFFSCREEN_APPLICATION_H_
#define TRIMWELL_CLI_OFFSCREEN_APPLICATION_H_

#include <QtGlobal>
#include <memory>

class QGuiApplication;

namespace trimwell::cli {

// The offscreen platform's notes about window hints mean nothing on a command line; only
// critical messages get through while an instance lives.
class QuietQtMessages {
 public:
  QuietQtMessages();
  ~QuietQtMessages();
  QuietQtMessages(const QuietQtMessages&) = delete;
  QuietQtMessages& operator=(const QuietQtMessages&) = delete;

 private:
  QtMessageHandler previous_;
};

// The report draws its charts and lays out its pages with Qt GUI; a command line has no display, so
// it gets the offscreen one. Null when an application exists already (a test's).
[[nodiscard]] std::unique_ptr<QGuiApplication> EnsureApplication();

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_OFFSCREEN_APPLICATION_H_
