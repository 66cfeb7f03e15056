// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/file_commands.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <array>
#include <exception>
#include <optional>

#include "binding/file_names.h"
#include "binding/user_dialogs.h"
#include "binding/window_text_walk.h"
#include "binding/window_texts.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "listview/csv_export.h"
#include "listview/record_lists.h"
#include "report/model_report.h"
#include "settings/devo7_config.h"
#include "textform/model_text_file.h"
#include "window/load_history_menu.h"
#include "window/model_document.h"

namespace trimwell {
namespace {

constexpr std::string_view kModelFilter =
    "Devo 7 Modell Data (*.dv7)|*.dv7|Binary (*.bin)|*.bin|All (*.*)|*.*";
constexpr std::string_view kExportFilter = "Comma Separated Value (*.csv)|*.csv|All (*.*)|*.*";
constexpr std::string_view kTextFilter = "Model text (*.yaml *.yml)|*.yaml;*.yml|All (*.*)|*.*";
constexpr std::string_view kReportFilter =
    "HTML (*.html)|*.html;*.htm|PDF (*.pdf)|*.pdf|All (*.*)|*.*";

constexpr std::array<FileFilterText, 6> kFilterTexts = {{
    {"TFRMDEVO7MODEL.ODDEVO7.FILTER", kModelFilter},
    {"TFRMDEVO7MODEL.SDDEVO7.FILTER", kModelFilter},
    {"TFRMDEVO7MODEL.SDEXPORT.FILTER", kExportFilter},
    {"TFRMDEVO7MODEL.SDEXPORTTEXT.FILTER", kTextFilter},
    {"TFRMDEVO7MODEL.ODIMPORTTEXT.FILTER", kTextFilter},
    {"TFRMDEVO7MODEL.SDEXPORTREPORT.FILTER", kReportFilter},
}};

// The patterns of a filter: every second part.
QStringList Patterns(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList patterns;
  for (qsizetype i = 1; i < parts.size(); i += 2) patterns.append(parts[i]);
  return patterns;
}

// A filter in the language of the run, found by its English text as the captions the rules set
// are. A translation that changed a pattern would offer other files than the English filter
// does, so the English filter is shown then.
QString Filter(std::string_view english) {
  const QString source = QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
  const QString shown = TranslatedCaption(source);
  return Patterns(shown) == Patterns(source) ? shown : source;
}

FileDialogSetup ModelFileDialog(const QString& file_name, bool saving) {
  FileDialogSetup setup{Filter(kModelFilter), 2, QStringLiteral(".bin"), file_name};
  // Save As may be pointed at any model file: replacing one the user did not mean to lose must
  // be confirmed, as the exports already do.
  setup.confirm_overwrite = saving;
  return setup;
}

FileDialogSetup ExportDialog(const QString& file_name) {
  FileDialogSetup setup{Filter(kExportFilter), 1, QStringLiteral(".csv"), file_name};
  setup.confirm_overwrite = true;
  return setup;
}

FileDialogSetup TextDialog(const QString& file_name, bool saving) {
  FileDialogSetup setup{Filter(kTextFilter), 1, QStringLiteral(".yaml"), file_name};
  setup.confirm_overwrite = saving;
  return setup;
}

FileDialogSetup ReportDialog(const QString& file_name) {
  FileDialogSetup setup{Filter(kReportFilter), 1, QStringLiteral(".html"), file_name};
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

std::span<const FileFilterText> FileFilterTexts() { return kFilterTexts; }

FileCommands::FileCommands(ModelDocument& document, UserDialogs& dialogs, TDevo7Config& config,
                           LoadHistoryMenu& history, RecordLists& lists, Host host)
    : document_(document),
      dialogs_(dialogs),
      config_(config),
      history_(history),
      lists_(lists),
      host_(std::move(host)),
      start_folder_(QDir::currentPath()) {}

bool FileCommands::LoadFile(ModelRecord& target, const QString& file_name) {
  ModelRecord loaded{};
  LoadResult result = LoadResult::Loaded;
  try {
    result = LoadModelFile(loaded, ToPath(file_name));
  } catch (const std::exception& error) {
    ShowLoadError(QString::fromStdString(error.what()), file_name);
    return false;
  }
  if (result != LoadResult::Loaded) {
    ShowLoadError(QString::fromStdString(LoadResultText(result, file_name.toStdString())),
                  file_name);
    return false;
  }
  target = loaded;
  return true;
}

bool FileCommands::OpenModel(const QString& file_name, Remember remember) {
  ModelRecord record{};
  if (!LoadFile(record, file_name)) return false;
  document_.Replace(record, file_name);
  if (remember == Remember::kYes) {
    history_.AddFile(file_name);
    history_.WriteEntries(config_);
  }
  return true;
}

bool FileCommands::MayReplace(bool loading) const {
  if (!document_.Modified()) return true;
  return loading ? dialogs_.Confirm(Tr(texts::kLoadCaption), Tr(texts::kLoadMessage))
                 : dialogs_.Confirm(Tr(texts::kSetDefaultsCaption), Tr(texts::kSetDefaultsMessage));
}

void FileCommands::New() {
  if (!MayReplace(false)) return;
  ModelRecord record{};
  InitRecord(record, ModelType::Heli);
  document_.Replace(record, {});
}

void FileCommands::SetDefaults() {
  // Asked always: the defaults replace the model whether or not it was changed.
  if (!dialogs_.Confirm(Tr(texts::kSetDefaultsCaption), Tr(texts::kSetDefaultsMessage))) return;
  ModelRecord record{};
  InitRecord(record, ModelTypeOf(host_.shown_record()));
  document_.Replace(record, {});
}

void FileCommands::Load() {
  if (!MayReplace(true)) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToOpen(ModelFileDialog(open_dialog_file_name_, false));
  if (!chosen) return;
  open_dialog_file_name_ = *chosen;
  (void)OpenModel(*chosen);
}

void FileCommands::Reload() {
  const QString file_name = document_.FileName();
  if (file_name.isEmpty()) return;
  if (document_.Modified() &&
      !dialogs_.Confirm(Tr(texts::kReloadCaption), Tr(texts::kReloadMessage))) {
    return;
  }
  (void)OpenModel(file_name, Remember::kNo);
}

void FileCommands::LoadAgain(const QString& file_name) {
  if (!MayReplace(true)) return;
  (void)OpenModel(file_name);
}

void FileCommands::OpenDropped(const QString& file_name) {
  if (!MayReplace(true)) return;
  if (IsModelTextFile(ToPath(file_name))) {
    ImportTextFile(file_name);
  } else {
    (void)OpenModel(file_name);
  }
}

bool FileCommands::SaveFile(const ModelRecord& record, const QString& file_name) {
  try {
    SaveModelFile(record, ToPath(file_name));
  } catch (const std::exception& error) {
    ShowSaveError(QString::fromStdString(error.what()));
    return false;
  }
  document_.MarkSaved(record, file_name);
  return true;
}

void FileCommands::Save() {
  if (document_.FileName().isEmpty()) return;
  if (!dialogs_.Confirm(Tr(texts::kSaveCaption), Tr(texts::kSaveMessage))) return;
  (void)SaveFile(host_.shown_record(), document_.FileName());
}

void FileCommands::SaveAs() {
  // The dialog opens in the folder of the window's file, not in the one a dialog showed last: a
  // name given relative (on the command line) is relative to the folder the program was started
  // in, so it is made whole here.
  const QString preset =
      document_.FileName().isEmpty()
          ? host_.model_name()
          : QDir::cleanPath(QDir(start_folder_).absoluteFilePath(document_.FileName()));
  const std::optional<QString> chosen = dialogs_.ChooseFileToSave(ModelFileDialog(preset, true));
  if (!chosen) return;
  (void)SaveFile(host_.shown_record(), *chosen);
}

void FileCommands::LoadCompare() {
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToOpen(ModelFileDialog(open_dialog_file_name_, false));
  if (!chosen) return;
  open_dialog_file_name_ = *chosen;
  ModelRecord record{};
  if (!LoadFile(record, *chosen)) return;
  lists_.AddComparison(ToPath(*chosen), record);
  host_.show_list();
}

void FileCommands::CompareFiles(const QStringList& file_names) {
  bool added = false;
  for (const QString& file_name : file_names) {
    ModelRecord record{};
    if (!LoadFile(record, file_name)) continue;
    lists_.AddComparison(ToPath(file_name), record);
    added = true;
  }
  if (added) host_.show_list();
}

QString FileCommands::ExportName(QString& remembered, const QString& extension) const {
  // The dialog keeps the name chosen last, even when another model has been loaded since.
  if (remembered.isEmpty() && !document_.FileName().isEmpty()) {
    remembered = RenamedExtension(document_.FileName(), extension);
  }
  return remembered;
}

void FileCommands::ExportToCsv() {
  const std::optional<QString> chosen = dialogs_.ChooseFileToSave(
      ExportDialog(ExportName(export_dialog_file_name_, QStringLiteral(".csv"))));
  if (!chosen) return;
  export_dialog_file_name_ = *chosen;
  try {
    trimwell::ExportToCsv(lists_.detailed(), ToPath(*chosen));
  } catch (const std::exception& error) {
    dialogs_.ShowError(QStringLiteral("Trimwell"), QString::fromStdString(error.what()));
  }
}

void FileCommands::ExportText() {
  const std::optional<QString> chosen = dialogs_.ChooseFileToSave(
      TextDialog(ExportName(text_dialog_file_name_, QStringLiteral(".yaml")), true));
  if (!chosen) return;
  text_dialog_file_name_ = *chosen;
  // What the controls hold, as a save would write it; the working record stays as it is.
  try {
    ExportModelTextFile(host_.shown_record(), ToPath(*chosen));
  } catch (const std::exception& error) {
    ShowSaveError(QString::fromStdString(error.what()));
  }
}

void FileCommands::ImportText() {
  if (!MayReplace(true)) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFileToOpen(TextDialog(text_dialog_file_name_, false));
  if (!chosen) return;
  text_dialog_file_name_ = *chosen;
  ImportTextFile(*chosen);
}

void FileCommands::ImportTextFile(const QString& file_name) {
  ModelTextImport imported;
  try {
    imported = ImportModelTextFile(ToPath(file_name));
  } catch (const std::exception& error) {
    ShowLoadError(QString::fromStdString(error.what()), file_name);
    return;
  }
  if (!imported.record) {
    ShowLoadError(QString::fromStdString(imported.error.Text()), file_name);
    return;
  }
  // A text is not a model file: saving asks for one, so the text is never overwritten by bytes.
  document_.Replace(*imported.record, {});
}

void FileCommands::PrintReport() {
  const ModelReport report =
      BuildModelReport(host_.shown_record(), QFileInfo(document_.FileName()).fileName(),
                       QDateTime::currentDateTime(), document_.ValuesNotShown());
  const std::unique_ptr<QTextDocument> document = ReportDocument(report);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(report.title);
  QPrintPreviewDialog preview(&printer, host_.window);
  preview.setWindowTitle(report.title);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&document](QPrinter* target) { PrintReportDocument(*document, *target); });
  preview.exec();
}

void FileCommands::ExportReport() {
  const std::optional<QString> chosen = dialogs_.ChooseFileToSave(
      ReportDialog(ExportName(report_dialog_file_name_, QStringLiteral(".html"))));
  if (!chosen) return;
  report_dialog_file_name_ = *chosen;
  const ModelReport report =
      BuildModelReport(host_.shown_record(), QFileInfo(document_.FileName()).fileName(),
                       QDateTime::currentDateTime(), document_.ValuesNotShown());
  try {
    ExportModelReport(report, ToPath(*chosen));
  } catch (const std::exception& error) {
    ShowSaveError(QString::fromStdString(error.what()));
  }
}

void FileCommands::ShowLoadError(const QString& text, const QString& file_name) const {
  // Keeps the load's own message ("File magic error") and says which file it was, which matters
  // when several were given on the command line.
  dialogs_.ShowErrorWithDetails(
      Tr(texts::kLoadErrorCaption), text,
      QDir::toNativeSeparators(QDir(start_folder_).absoluteFilePath(file_name)));
}

void FileCommands::ShowSaveError(const QString& text) const {
  dialogs_.ShowError(Tr(texts::kSaveErrorCaption), text);
}

}  // namespace trimwell
