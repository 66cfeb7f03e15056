// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_USER_DIALOGS_H_
#define TRIMWELL_BINDING_USER_DIALOGS_H_

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace trimwell {

// What a file dialog is set up with. The filter is written as pairs of description and pattern
// separated by "|", for example "Binary (*.bin)|*.bin|All (*.*)|*.*"; the index counts the pairs
// from 1.
struct FileDialogSetup {
  QString filter;
  int filter_index = 1;
  QString default_extension;       // ".bin"; added when the chosen name has none
  QString file_name;               // preset name, possibly with its folder
  bool confirm_overwrite = false;  // a save dialog asks before an existing file is replaced
};

// Every message box and file dialog of the window goes through this, so tests can answer them.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // The window the dialogs are modal over from now on, so a dialog of its own that asks or
  // reports keeps its boxes above itself; returns the window they were over until now, for the
  // dialog to hand back when it goes. Implementations that show no windows need not keep it.
  virtual QWidget* ShowOver(QWidget* /*window*/) { return nullptr; }

  // A question with the buttons Yes and No, No being the default. True only for Yes.
  [[nodiscard]] virtual bool Confirm(const QString& caption, const QString& text) = 0;
  virtual void ShowError(const QString& caption, const QString& text) = 0;
  // An error that concerns something the text leaves unnamed (the file of a load error): the box
  // keeps its text and shows the details behind its details button. Where there is no such box,
  // the details follow the text on a line of their own.
  virtual void ShowErrorWithDetails(const QString& caption, const QString& text,
                                    const QString& details) {
    ShowError(caption, text + QLatin1Char('\n') + details);
  }
  virtual void ShowInformation(const QString& caption, const QString& text) = 0;

  // The chosen file name, or nothing when the dialog was cancelled. Neither dialog insists that
  // the file exists; a save dialog asks before replacing one only when the setup says so.
  [[nodiscard]] virtual std::optional<QString> ChooseFileToOpen(const FileDialogSetup& setup) = 0;
  [[nodiscard]] virtual std::optional<QString> ChooseFileToSave(const FileDialogSetup& setup) = 0;

  // An existing folder (the dialog may create one), or nothing when the dialog was cancelled.
  [[nodiscard]] virtual std::optional<QString> ChooseFolder(const QString& caption,
                                                            const QString& preset) = 0;
  // The items the user leaves checked in a list that starts with all of them checked, as
  // indexes in ascending order; nothing when the dialog was cancelled.
  [[nodiscard]] virtual std::optional<std::vector<int>> ChooseItems(const QString& caption,
                                                                    const QString& text,
                                                                    const QStringList& items) = 0;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_USER_DIALOGS_H_
