// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_FILE_COMMANDS_H_
#define TRIMWELL_WINDOW_FILE_COMMANDS_H_

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "core/model_record.h"

class QWidget;

namespace trimwell {

class LoadHistoryMenu;
class ModelDocument;
class RecordLists;
class TDevo7Config;
class UserDialogs;

// The filter of a file dialog as the catalogue has it: the window text of the dialog, named as
// the design's dialogs are (TFRMDEVO7MODEL.ODDEVO7.FILTER), and its English text, pairs of
// description and pattern separated by "|".
struct FileFilterText {
  std::string_view identifier;
  std::string_view english;
};
[[nodiscard]] std::span<const FileFilterText> FileFilterTexts();

// The commands that move whole models between files and the document: load, save, compare,
// export and import, with the questions they ask, the folders and names their dialogs remember,
// and the load history.
class FileCommands {
 public:
  // What the commands need of the window around them.
  struct Host {
    // The record the controls hold now, which is what saving writes.
    std::function<ModelRecord()> shown_record;
    // The model's name as typed, to offer as a file name.
    std::function<QString()> model_name;
    // Shows the List view, where a comparison appears.
    std::function<void()> show_list;
    // The parent of the print preview.
    QWidget* window = nullptr;
  };

  FileCommands(ModelDocument& document, UserDialogs& dialogs, TDevo7Config& config,
               LoadHistoryMenu& history, RecordLists& lists, Host host);

  // Reads a model file; tells the user why when it cannot. The target is left as it was then.
  [[nodiscard]] bool LoadFile(ModelRecord& target, const QString& file_name);
  // The one way a model file becomes the document: Load, Load again, drops and the command line.
  // The file goes into the load history unless it comes from the command line.
  enum class Remember { kYes, kNo };
  bool OpenModel(const QString& file_name, Remember remember = Remember::kYes);

  void New();
  void SetDefaults();
  void Load();
  void Reload();
  void LoadAgain(const QString& file_name);
  // A file dropped on the window: a model text is imported, anything else loaded.
  void OpenDropped(const QString& file_name);
  void Save();
  void SaveAs();
  void LoadCompare();
  // Model files shown in the List view as comparisons; one that cannot be read says why.
  void CompareFiles(const QStringList& file_names);
  void ExportToCsv();
  void ExportText();
  void ImportText();
  void PrintReport();
  void ExportReport();

 private:
  // New's and Load's question when the document holds changes; true to go on.
  [[nodiscard]] bool MayReplace(bool loading) const;
  void ImportTextFile(const QString& file_name);
  // The error of a file that could not be loaded; the box names the file in its details.
  void ShowLoadError(const QString& text, const QString& file_name) const;
  void ShowSaveError(const QString& text) const;
  [[nodiscard]] bool SaveFile(const ModelRecord& record, const QString& file_name);
  // A name for an export dialog: the one chosen last, else the model file's with the extension.
  [[nodiscard]] QString ExportName(QString& remembered, const QString& extension) const;

  ModelDocument& document_;
  UserDialogs& dialogs_;
  TDevo7Config& config_;
  LoadHistoryMenu& history_;
  RecordLists& lists_;
  Host host_;
  // What each kind of dialog showed last.
  QString open_dialog_file_name_;
  QString export_dialog_file_name_;
  QString text_dialog_file_name_;
  QString report_dialog_file_name_;
  // The folder the program was started in, which a relative file name (from the command line)
  // is relative to.
  QString start_folder_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_FILE_COMMANDS_H_
