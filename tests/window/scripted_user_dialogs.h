#ifndef TRIMWELL_TESTS_WINDOW_SCRIPTED_USER_DIALOGS_H_
#define TRIMWELL_TESTS_WINDOW_SCRIPTED_USER_DIALOGS_H_

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "window/user_dialogs.h"

namespace trimwell::testing {

// Answers the window's dialogs from a script and records everything it was shown. A question or
// file dialog that the script does not answer is taken as No or Cancel.
class ScriptedUserDialogs : public UserDialogs {
 public:
  enum class Kind { kQuestion, kError, kInformation, kOpen, kSave };
  struct Shown {
    Kind kind;
    QString caption;
    QString text;  // for file dialogs, the preset file name
  };

  std::deque<bool> answers;
  std::deque<std::optional<QString>> files;
  std::vector<Shown> shown;
  std::vector<FileDialogSetup> file_dialogs;

  bool Confirm(const QString& caption, const QString& text) override {
    shown.push_back({Kind::kQuestion, caption, text});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowError(const QString& caption, const QString& text) override {
    shown.push_back({Kind::kError, caption, text});
  }
  void ShowInformation(const QString& caption, const QString& text) override {
    shown.push_back({Kind::kInformation, caption, text});
  }
  std::optional<QString> ChooseFileToOpen(const FileDialogSetup& setup) override {
    return NextFile(Kind::kOpen, setup);
  }
  std::optional<QString> ChooseFileToSave(const FileDialogSetup& setup) override {
    return NextFile(Kind::kSave, setup);
  }

  [[nodiscard]] std::vector<Shown> TakeShown() {
    std::vector<Shown> taken;
    taken.swap(shown);
    return taken;
  }

 private:
  std::optional<QString> NextFile(Kind kind, const FileDialogSetup& setup) {
    shown.push_back({kind, {}, setup.file_name});
    file_dialogs.push_back(setup);
    if (files.empty()) return std::nullopt;
    std::optional<QString> file = files.front();
    files.pop_front();
    return file;
  }
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_SCRIPTED_USER_DIALOGS_H_
