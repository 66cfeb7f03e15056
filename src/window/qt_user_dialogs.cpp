#include "window/qt_user_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace trimwell {

bool QtUserDialogs::Confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void QtUserDialogs::ShowError(const QString& caption, const QString& text) {
  QMessageBox::critical(parent_, caption, text, QMessageBox::Ok);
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
  if (setup.filter_index >= 1 && setup.filter_index <= filters.size()) {
    dialog.selectNameFilter(filters[setup.filter_index - 1]);
  }
  QString extension = setup.default_extension;
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension);
  if (!setup.file_name.isEmpty()) {
    const QFileInfo preset(setup.file_name);
    if (preset.path() != QLatin1String(".")) dialog.setDirectory(preset.absolutePath());
    dialog.selectFile(preset.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace trimwell
