// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/qt_user_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace trimwell {

// Only the Yes button gives true; No is the default button, so pressing Enter without choosing
// answers No.
bool QtUserDialogs::Confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void QtUserDialogs::ShowError(const QString& caption, const QString& text) {
  QMessageBox::critical(parent_, caption, text, QMessageBox::Ok);
}

// QMessageBox's static helpers take no detailed text, so a box is built here: setDetailedText adds
// a button that opens the details below the message.
void QtUserDialogs::ShowErrorWithDetails(const QString& caption, const QString& text,
                                         const QString& details) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent_);
  box.setDetailedText(details);
  box.exec();
}

void QtUserDialogs::ShowInformation(const QString& caption, const QString& text) {
  QMessageBox::information(parent_, caption, text, QMessageBox::Ok);
}

std::optional<QString> QtUserDialogs::ChooseFileToOpen(const FileDialogSetup& setup) {
  return RunFileDialog(setup, false);
}

std::optional<QString> QtUserDialogs::ChooseFileToSave(const FileDialogSetup& setup) {
  return RunFileDialog(setup, true);
}

// A cancelled dialog gives an empty string, so an empty result becomes nullopt and a chosen folder
// is never empty.
std::optional<QString> QtUserDialogs::ChooseFolder(const QString& caption, const QString& preset) {
  const QString folder = QFileDialog::getExistingDirectory(parent_, caption, preset);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

// Every item starts checked. Cancel gives nullopt, while accepting with nothing checked gives an
// empty vector, so callers can tell the two apart. The result holds indices into items, in
// ascending order. The label, list and buttons are children of the stack dialog and go with it.
std::optional<std::vector<int>> QtUserDialogs::ChooseItems(const QString& caption,
                                                           const QString& text,
                                                           const QStringList& items) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(text, &dialog));
  auto* list = new QListWidget(&dialog);
  for (const QString& item : items) {
    auto* entry = new QListWidgetItem(item, list);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Checked);
  }
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<int> checked;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->checkState() == Qt::Checked) checked.push_back(i);
  }
  return checked;
}

// For "Binary (*.bin)|*.bin|All (*.*)|*.*" the parts 0 and 2 are kept: "Binary (*.bin)" and "All
// (*.*)". A last description without its pattern part is dropped, and an empty filter gives no
// filters.
QStringList QtUserDialogs::NameFilters(const QString& filter) {
  // Qt shows the patterns from the description, so only every other part is needed.
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters.append(parts[i]);
  return filters;
}

std::optional<QString> QtUserDialogs::RunFileDialog(const FileDialogSetup& setup, bool save) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirm_overwrite);
  const QStringList filters = NameFilters(setup.filter);
  dialog.setNameFilters(filters);
  // filter_index counts from 1; zero or an index past the filters leaves the dialog's own first
  // filter selected.
  if (setup.filter_index >= 1 && setup.filter_index <= filters.size()) {
    dialog.selectNameFilter(filters[setup.filter_index - 1]);
  }
  QString extension = setup.default_extension;
  // setDefaultSuffix wants the suffix without its dot, so ".bin" becomes "bin".
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension);
  if (!setup.file_name.isEmpty()) {
    const QFileInfo preset(setup.file_name);
    // A bare file name has "." as its path; only a name with a folder moves the dialog to that
    // folder.
    if (preset.path() != QLatin1String(".")) dialog.setDirectory(preset.absolutePath());
    dialog.selectFile(preset.fileName());
  }
  // Nothing is returned when the dialog is cancelled or no file is selected; otherwise the first
  // selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace trimwell
