// The file commands: whole records between model files and the window, and the load history.

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <exception>

#include "core/atomic_file.h"
#include "core/model_file.h"
#include "listview/csv_export.h"
#include "settings/devo7_config.h"
#include "textform/model_text_file.h"
#include "window/list_page.h"
#include "report/model_report.h"
#include "window/tfrm_devo7_model.h"
#include "binding/user_dialogs.h"
#include "binding/window_texts.h"

namespace trimwell {
namespace {

constexpr int kHistorySize = 3;

// Model file dialogs start on filter index 2 with ".bin" as the default extension. The other
// dialogs here pass 1 for their first filter, so this one starts on Binary. Load and Compare use
// this setup as it is, and Save As adds the overwrite prompt on a copy.
FileDialogSetup ModelFileDialog(const QString& file_name) {
  return {QStringLiteral("Devo 7 Modell Data (*.dv7)|*.dv7|Binary (*.bin)|*.bin|All (*.*)|*.*"), 2,
          QStringLiteral(".bin"), file_name};
}

// Save As may be pointed at any model file: replacing one the user did not mean to lose must be
// confirmed, as the exports already do.
FileDialogSetup SaveModelFileDialog(const QString& file_name) {
  FileDialogSetup setup = ModelFileDialog(file_name);
  setup.confirm_overwrite = true;
  return setup;
}

// The conversion goes through UTF-16 rather than a local 8-bit encoding, so names with characters
// outside that encoding reach the file functions unchanged.
std::filesystem::path ToPath(const QString& file_name) {
  return std::filesystem::path(file_name.toStdU16String());
}

FileDialogSetup ExportDialog(const QString& file_name) {
  FileDialogSetup setup{QStringLiteral("Comma Separated Value (*.csv)|*.csv|All (*.*)|*.*"), 1,
                        QStringLiteral(".csv"), file_name};
  setup.confirm_overwrite = true;
  return setup;
}

// Export as text passes true and Import text passes false, because opening a file replaces nothing
// on disk. Both share one remembered name, so an import dialog starts where the last export went.
FileDialogSetup TextDialog(const QString& file_name, bool saving) {
  FileDialogSetup setup{QStringLiteral("Model text (*.yaml *.yml)|*.yaml;*.yml|All (*.*)|*.*"), 1,
                        QStringLiteral(".yaml"), file_name};
  setup.confirm_overwrite = saving;
  return setup;
}

FileDialogSetup ReportDialog(const QString& file_name) {
  FileDialogSetup setup{
      QStringLiteral("HTML (*.html)|*.html;*.htm|PDF (*.pdf)|*.pdf|All (*.*)|*.*"), 1,
      QStringLiteral(".html"), file_name};
  setup.confirm_overwrite = true;
  return setup;
}

// The model file's name without its folder, its extension replaced by another.
QString RenamedExtension(const QString& file_name, const QString& extension) {
  QString name = QFileInfo(file_name).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  return name + extension;
}

}  // namespace

// The file is read into a scratch record, which is copied to target only on Loaded. A failing or
// throwing load therefore leaves the caller's record and the controls as they were. Every failure
// shows a message under the load caption and returns false, and exceptions are reported by their
// what() text.
bool TfrmDevo7Model::LoadFile(ModelRecord& target, const QString& file_name) {
  ModelRecord loaded{};
  // This starting value is never used: the try either assigns the result or the catch returns.
  LoadResult result = LoadResult::Loaded;
  try {
    result = LoadModelFile(loaded, ToPath(file_name));
  } catch (const std::exception& error) {
    ShowLoadError(QString::fromStdString(error.what()));
    return false;
  }
  // Each error result has its own text, and only NotFound names the file. A value outside these
  // cases reaches the final return false with no message.
  switch (result) {
    case LoadResult::Loaded:
      target = loaded;
      return true;
    case LoadResult::NotFound:
      ShowLoadError(FormatText(Tr(texts::kFileNotFound), file_name));
      break;
    case LoadResult::SizeError:
      ShowLoadError(Tr(texts::kFileSizeError));
      break;
    case LoadResult::MagicError:
      ShowLoadError(Tr(texts::kFileMagicError));
      break;
    case LoadResult::ChecksumError:
      ShowLoadError(Tr(texts::kFileChecksumError));
      break;
  }
  return false;
}

void TfrmDevo7Model::ShowLoadError(const QString& text) {
  dialogs_.ShowError(Tr(texts::kLoadErrorCaption), text);
}

// A copy of the record is written. The modified flag is cleared only when the write did not throw,
// so a failed save keeps the window marked as changed. file_name_ is left to the callers.
bool TfrmDevo7Model::SaveFile(const ModelRecord& record, const QString& file_name) {
  const ModelRecord copy = record;
  try {
    SaveModelFile(copy, ToPath(file_name));
  } catch (const std::exception& error) {
    dialogs_.ShowError(Tr(texts::kSaveErrorCaption), QString::fromStdString(error.what()));
    return false;
  }
  SetModified(false);
  return true;
}

// The question is asked only when there are unsaved changes, and declining leaves everything as it
// was. The cleared file name means Save does nothing until Save As picks a file. The new record is
// always a Heli.
void TfrmDevo7Model::acNewExecute() {
  if (modified_ &&
      !dialogs_.Confirm(Tr(texts::kSetDefaultsCaption), Tr(texts::kSetDefaultsMessage))) {
    return;
  }
  SetFileName({});
  InitRecord(working_record_, ModelType::Heli);
  RefreshControls(working_record_);
}

// The dialog's name is remembered even when the load then fails, so the next dialog opens on that
// file. The window's file name, its controls and the history change only after a successful load.
void TfrmDevo7Model::acLoadExecute() {
  if (modified_ && !dialogs_.Confirm(Tr(texts::kLoadCaption), Tr(texts::kLoadMessage))) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToOpen(ModelFileDialog(open_dialog_file_name_));
  if (!chosen) return;
  open_dialog_file_name_ = *chosen;
  if (!LoadFile(working_record_, *chosen)) return;
  SetFileName(*chosen);
  RefreshControls(working_record_);
  AddToHistory(*chosen);
}

// This does the same as Load for a name chosen elsewhere, without a dialog. It leaves the open
// dialog's remembered name alone.
void TfrmDevo7Model::LoadChosenFile(const QString& file_name) {
  if (modified_ && !dialogs_.Confirm(Tr(texts::kLoadCaption), Tr(texts::kLoadMessage))) return;
  if (!LoadFile(working_record_, file_name)) return;
  SetFileName(file_name);
  RefreshControls(working_record_);
  AddToHistory(file_name);
}

// Without a current file there is nothing to reread. The file name and history stay, and a failed
// reload keeps the unsaved values on screen.
void TfrmDevo7Model::acReloadExecute() {
  if (file_name_.isEmpty()) return;
  if (modified_ && !dialogs_.Confirm(Tr(texts::kReloadCaption), Tr(texts::kReloadMessage))) {
    return;
  }
  if (!LoadFile(working_record_, file_name_)) return;
  RefreshControls(working_record_);
}

// The name comes from the item's data, not its text, because the text has every "&" doubled for
// the menu.
void TfrmDevo7Model::miLoadAgainClick(QAction* item) {
  if (modified_ && !dialogs_.Confirm(Tr(texts::kLoadCaption), Tr(texts::kLoadMessage))) return;
  // Take the name before AddToHistory deletes the item it came from.
  const QString file_name = item->data().toString();
  if (!LoadFile(working_record_, file_name)) return;
  SetFileName(file_name);
  AddToHistory(file_name);
  RefreshControls(working_record_);
}

// With no file yet the command does nothing, so Save As is needed. The confirmation is asked even
// when nothing changed. SaveFile reports its own errors, so its result is not needed here.
void TfrmDevo7Model::acSaveExecute() {
  if (file_name_.isEmpty()) return;
  if (!dialogs_.Confirm(Tr(texts::kSaveCaption), Tr(texts::kSaveMessage))) return;
  StoreControls(working_record_);
  (void)SaveFile(working_record_, file_name_);
}

// The dialog suggests the current file, or for a model never saved, the name typed in the model
// name field. The window's file name changes only after a successful write, so a failed Save As
// keeps Save pointed at the old file.
void TfrmDevo7Model::acSaveAsExecute() {
  QString preset = file_name_;
  if (preset.isEmpty()) {
    if (const auto* name =
            qobject_cast<const QLineEdit*>(FindControl(QStringLiteral("edModelNameTypeName")))) {
      preset = name->text();
    }
  }
  const std::optional<QString> chosen = dialogs_.ChooseFileToSave(SaveModelFileDialog(preset));
  if (!chosen) return;
  StoreControls(working_record_);
  if (SaveFile(working_record_, *chosen)) SetFileName(*chosen);
}

// No unsaved-changes question is asked, because the working record is not touched. The compared
// record goes into the list models, the remove menu is rebuilt to include it, and the detailed
// list page is brought forward to show it.
void TfrmDevo7Model::acLoadCompareExecute() {
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToOpen(ModelFileDialog(open_dialog_file_name_));
  if (!chosen) return;
  open_dialog_file_name_ = *chosen;
  ModelRecord record{};
  if (!LoadFile(record, *chosen)) return;
  list_page_->lists().AddComparison(ToPath(*chosen), record);
  list_page_->RebuildRemoveCompareItems();
  pc_devo7_->setCurrentWidget(list_page_->detailed_page());
}

// The suggestion from the model file's name is used only while the export dialog has no name of
// its own.
void TfrmDevo7Model::acExportToCSVExecute() {
  // The dialog keeps the name chosen last, even when another model has been loaded since.
  if (export_dialog_file_name_.isEmpty() && !file_name_.isEmpty()) {
    export_dialog_file_name_ = RenamedExtension(file_name_, QStringLiteral(".csv"));
  }
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToSave(ExportDialog(export_dialog_file_name_));
  if (!chosen) return;
  export_dialog_file_name_ = *chosen;
  try {
    // What is exported is the detailed list model as it stands, with its current rows and
    // comparisons.
    ExportToCsv(list_page_->lists().detailed(), ToPath(*chosen));
  } catch (const std::exception& error) {
    ShowGeneralError(QString::fromStdString(error.what()));
  }
}

// This follows the pattern of the CSV export, with its own remembered name, which the import
// shares.
void TfrmDevo7Model::acExportTextExecute() {
  if (text_dialog_file_name_.isEmpty() && !file_name_.isEmpty()) {
    text_dialog_file_name_ = RenamedExtension(file_name_, QStringLiteral(".yaml"));
  }
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToSave(TextDialog(text_dialog_file_name_, true));
  if (!chosen) return;
  text_dialog_file_name_ = *chosen;
  // What the controls hold, as a save would write it; the working record stays as it is.
  ModelRecord shown{};
  StoreControls(shown);
  try {
    ExportModelTextFile(shown, ToPath(*chosen));
  } catch (const std::exception& error) {
    dialogs_.ShowError(Tr(texts::kSaveErrorCaption), QString::fromStdString(error.what()));
  }
}

// The report is built from the controls and labelled with the file name without its folder, which
// is empty for an unsaved model, and the current time. The preview asks for a repaint whenever it
// redraws, and each repaint prints the same document. Capturing document by reference holds
// because exec blocks until the preview closes.
void TfrmDevo7Model::acPrintReportExecute() {
  ModelRecord shown{};
  StoreControls(shown);
  const ModelReport report =
      BuildModelReport(shown, QFileInfo(file_name_).fileName(), QDateTime::currentDateTime());
  const std::unique_ptr<QTextDocument> document = ReportDocument(report);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(report.title);
  QPrintPreviewDialog preview(&printer, this);
  preview.setWindowTitle(report.title);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&document](QPrinter* target) { document->print(target); });
  preview.exec();
}

// This builds the same report as printing and writes it to the chosen file. ".html" is the default
// extension, with PDF also offered by the filter.
void TfrmDevo7Model::acExportReportExecute() {
  if (report_dialog_file_name_.isEmpty() && !file_name_.isEmpty()) {
    report_dialog_file_name_ = RenamedExtension(file_name_, QStringLiteral(".html"));
  }
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToSave(ReportDialog(report_dialog_file_name_));
  if (!chosen) return;
  report_dialog_file_name_ = *chosen;
  ModelRecord shown{};
  StoreControls(shown);
  const ModelReport report =
      BuildModelReport(shown, QFileInfo(file_name_).fileName(), QDateTime::currentDateTime());
  try {
    ExportModelReport(report, ToPath(*chosen));
  } catch (const std::exception& error) {
    dialogs_.ShowError(Tr(texts::kSaveErrorCaption), QString::fromStdString(error.what()));
  }
}

// The chosen name is remembered even when the import fails.
void TfrmDevo7Model::acImportTextExecute() {
  if (modified_ && !dialogs_.Confirm(Tr(texts::kLoadCaption), Tr(texts::kLoadMessage))) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToOpen(TextDialog(text_dialog_file_name_, false));
  if (!chosen) return;
  text_dialog_file_name_ = *chosen;
  ImportText(*chosen);
}

// This is the import for a name chosen elsewhere, with the same unsaved-changes question as the
// dialog path.
void TfrmDevo7Model::ImportChosenText(const QString& file_name) {
  if (modified_ && !dialogs_.Confirm(Tr(texts::kLoadCaption), Tr(texts::kLoadMessage))) return;
  ImportText(file_name);
}

// There are two ways to fail: an exception, or a result without a record, whose error text is
// shown. Only a complete record replaces the working record.
void TfrmDevo7Model::ImportText(const QString& file_name) {
  ModelTextImport imported;
  try {
    imported = ImportModelTextFile(ToPath(file_name));
  } catch (const std::exception& error) {
    ShowLoadError(QString::fromStdString(error.what()));
    return;
  }
  if (!imported.record) {
    ShowLoadError(QString::fromStdString(imported.error.Text()));
    return;
  }
  working_record_ = *imported.record;
  // A text is not a model file: saving asks for one, so the text is never overwritten by bytes.
  SetFileName({});
  RefreshControls(working_record_);
}

// Duplicates are matched case-insensitively and moved to the front. Example with [a, b, c]:
// loading "B" gives [B, a, c], and then loading d gives [d, B, a, c], trimmed to [d, B, a]. The
// whole list is then written to the configuration, newest first.
void TfrmDevo7Model::AddToHistory(const QString& file_name) {
  for (qsizetype i = 0; i < load_history_.size(); ++i) {
    if (load_history_[i].compare(file_name, Qt::CaseInsensitive) == 0) {
      load_history_.removeAt(i);
      break;
    }
  }
  load_history_.prepend(file_name);
  while (load_history_.size() > kHistorySize) load_history_.removeLast();
  AddHistoryMenuItem(file_name);
  std::vector<std::string> entries;
  // toStdString encodes as UTF-8.
  for (const QString& entry : load_history_) entries.push_back(entry.toStdString());
  config_.WriteLoadHistory(entries);
}

// Items with exactly the same name are removed, the new one goes on top, and items beyond
// kHistorySize are dropped from the bottom. Removed items are deleted later, because one of them
// may be the item whose triggered signal is still running miLoadAgainClick.
void TfrmDevo7Model::AddHistoryMenuItem(const QString& file_name) {
  const QList<QAction*> items = mi_load_again_->actions();
  for (QAction* item : items) {
    if (item->data().toString() == file_name) {
      mi_load_again_->removeAction(item);
      item->deleteLater();
    }
  }
  // Menus take "&" for a mnemonic; a file name must show as it is.
  auto* item = new QAction(QString(file_name).replace(QLatin1Char('&'), QLatin1String("&&")),
                           mi_load_again_);
  item->setData(file_name);
  item->setObjectName(QStringLiteral("miLoadAgainItem"));
  const QList<QAction*> remaining = mi_load_again_->actions();
  // Inserting before nullptr appends, which is what an empty menu needs.
  mi_load_again_->insertAction(remaining.isEmpty() ? nullptr : remaining.constFirst(), item);
  while (mi_load_again_->actions().size() > kHistorySize) {
    QAction* last = mi_load_again_->actions().constLast();
    mi_load_again_->removeAction(last);
    last->deleteLater();
  }
}

}  // namespace trimwell
