// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_QT_USER_DIALOGS_H_
#define TRIMWELL_WINDOW_QT_USER_DIALOGS_H_

#include <QStringList>
#include <utility>

#include "binding/user_dialogs.h"

class QWidget;

namespace trimwell {

// The user dialogs as Qt's message boxes and file dialogs, modal over the given window.
class QtUserDialogs : public UserDialogs {
 public:
  explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* ShowOver(QWidget* window) override { return std::exchange(parent_, window); }

  bool Confirm(const QString& caption, const QString& text) override;
  void ShowError(const QString& caption, const QString& text) override;
  void ShowErrorWithDetails(const QString& caption, const QString& text,
                            const QString& details) override;
  void ShowInformation(const QString& caption, const QString& text) override;
  std::optional<QString> ChooseFileToOpen(const FileDialogSetup& setup) override;
  std::optional<QString> ChooseFileToSave(const FileDialogSetup& setup) override;
  std::optional<QString> ChooseFolder(const QString& caption, const QString& preset) override;
  std::optional<std::vector<int>> ChooseItems(const QString& caption, const QString& text,
                                              const QStringList& items) override;

  // "Binary (*.bin)|*.bin|All (*.*)|*.*" as Qt's name filters.
  [[nodiscard]] static QStringList NameFilters(const QString& filter);

 private:
  std::optional<QString> RunFileDialog(const FileDialogSetup& setup, bool save);

  QWidget* parent_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_QT_USER_DIALOGS_H_
