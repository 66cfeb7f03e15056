// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/offscreen_application.h"

#include <QGuiApplication>
#include <cstdio>

namespace trimwell::cli {
namespace {

// Installed as Qt's message handler: debug, info and warning messages are dropped, and critical
// and fatal ones are printed to standard error, one per line.
void Filter(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

QuietQtMessages::QuietQtMessages() : previous_(qInstallMessageHandler(&Filter)) {}

QuietQtMessages::~QuietQtMessages() { qInstallMessageHandler(previous_); }

// The platform is set before the QGuiApplication is built, because it is chosen while the
// application is built. argc and argv are static because QGuiApplication keeps a reference to argc
// for its whole life.
std::unique_ptr<QGuiApplication> EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "trimwell-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace trimwell::cli
