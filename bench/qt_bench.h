// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BENCH_QT_BENCH_H_
#define TRIMWELL_BENCH_QT_BENCH_H_

// What the benchmarks of the windows share: dialogs that never wait for a user, and a main that
// runs them inside a Qt application on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "binding/user_dialogs.h"

namespace trimwell {

// Answers every question with No and every file dialog with Cancel, and keeps the last error.
class SilentDialogs : public UserDialogs {
 public:
  bool Confirm(const QString&, const QString&) override { return false; }
  void ShowError(const QString&, const QString& text) override { error = text.toStdString(); }
  void ShowInformation(const QString&, const QString&) override {}
  std::optional<QString> ChooseFileToOpen(const FileDialogSetup&) override { return {}; }
  std::optional<QString> ChooseFileToSave(const FileDialogSetup&) override { return {}; }
  std::optional<QString> ChooseFolder(const QString&, const QString&) override { return {}; }
  std::optional<std::vector<int>> ChooseItems(const QString&, const QString&,
                                              const QStringList&) override {
    return {};
  }
  std::string error;
};

// Says yes to every question, as a user who saves does.
class ConfirmingDialogs : public SilentDialogs {
 public:
  bool Confirm(const QString&, const QString&) override { return true; }
};

// The benchmarks' main: the offscreen platform unless another is asked for, then every
// benchmark the command line names inside an application of the given class.
template <typename Application = QApplication>
int RunQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace trimwell

#endif  // TRIMWELL_BENCH_QT_BENCH_H_
