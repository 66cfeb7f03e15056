// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_WINDOW_SCRIPTED_USER_DIALOGS_H_
#define TRIMWELL_TESTS_WINDOW_SCRIPTED_USER_DIALOGS_H_

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "binding/user_dialogs.h"

namespace trimwell::testing {

// Answers the window's dialogs from a script and records everything it was shown. A question or
// file dialog that the script does not answer is taken as No or Cancel.
class ScriptedUserDialogs : public UserDialogs {
 public:
  enum class Kind { kQuestion, kError, kInformation, kOpen, kSave, kFolder, kItems };
  struct Shown {
    Kind kind;
    QString caption;
    QString text;             // for file dialogs, the preset file name; for item lists, the items
    QWidget* over = nullptr;  // the window it was modal over
    QString details;          // an error's details, behind the box's details button
  };

  std::deque<bool> answers;
  std::deque<std::optional<QString>> files;
  std::vector<Shown> shown;
  std::vector<FileDialogSetup> file_dialogs;
  std::deque<std::optional<QString>> folders;
  // Unscripted item lists keep every item checked.
  std::deque<std::optional<std::vector<int>>> item_choices;
  QWidget* over = nullptr;

  QWidget* ShowOver(QWidget* window) override { return std::exchange(over, window); }

  bool Confirm(const QString& caption, const QString& text) override {
    shown.push_back({Kind::kQuestion, caption, text, over, {}});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowError(const QString& caption, const QString& text) override {
    shown.push_back({Kind::kError, caption, text, over, {}});
  }
  void ShowErrorWithDetails(const QString& caption, const QString& text,
                            const QString& details) override {
    shown.push_back({Kind::kError, caption, text, over, details});
  }
  void ShowInformation(const QString& caption, const QString& text) override {
    shown.push_back({Kind::kInformation, caption, text, over, {}});
  }
  std::optional<QString> ChooseFileToOpen(const FileDialogSetup& setup) override {
    return NextFile(Kind::kOpen, setup);
  }
  std::optional<QString> ChooseFileToSave(const FileDialogSetup& setup) override {
    return NextFile(Kind::kSave, setup);
  }

  std::optional<QString> ChooseFolder(const QString& caption, const QString&) override {
    shown.push_back({Kind::kFolder, caption, {}, over, {}});
    if (folders.empty()) return std::nullopt;
    std::optional<QString> folder = folders.front();
    folders.pop_front();
    return folder;
  }
  std::optional<std::vector<int>> ChooseItems(const QString& caption, const QString&,
                                              const QStringList& items) override {
    shown.push_back({Kind::kItems, caption, items.join(QLatin1Char('\n')), over, {}});
    if (item_choices.empty()) {
      std::vector<int> all(static_cast<std::size_t>(items.size()));
      for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
      return all;
    }
    std::optional<std::vector<int>> choice = item_choices.front();
    item_choices.pop_front();
    return choice;
  }

  [[nodiscard]] std::vector<Shown> TakeShown() {
    std::vector<Shown> taken;
    taken.swap(shown);
    return taken;
  }

 private:
  std::optional<QString> NextFile(Kind kind, const FileDialogSetup& setup) {
    shown.push_back({kind, {}, setup.file_name, over, {}});
    file_dialogs.push_back(setup);
    if (files.empty()) return std::nullopt;
    std::optional<QString> file = files.front();
    files.pop_front();
    return file;
  }
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_SCRIPTED_USER_DIALOGS_H_
