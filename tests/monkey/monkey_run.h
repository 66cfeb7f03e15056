// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_MONKEY_MONKEY_RUN_H_
#define TRIMWELL_TESTS_MONKEY_MONKEY_RUN_H_

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "binding/page_set.h"
#include "core/model_record.h"

class QWidget;

namespace trimwell::testing {

struct WindowFixture;

// What a user does. The parameter picks the target when the step runs (the n-th control of a
// kind, an item, an answer), so a list with steps dropped still replays to something sensible.
enum class MonkeyAct {
  kLoadRandomModel,
  kTypeValue,
  kStepValue,
  kChooseItem,
  kClickBox,
  kClickRadio,
  kClickSwitch,
  kTypeName,
  kShowTab,
  kEditCurve,
  kUndo,
  kRedo,
  kNew,
  kWizard,
  kSetDefaults,
  kSave,
  kSaveAs,
  kReload,
  kLoadSaved,
  kExportImportText,
  kLoadCompare,
  kRemoveCompare,
  kDifferencesOnly,
  kTakeValues,
  kChooseLanguage,
};
inline constexpr std::size_t kMonkeyActKindCount =
    static_cast<std::size_t>(MonkeyAct::kChooseLanguage) + 1;

[[nodiscard]] const char* MonkeyActName(MonkeyAct act);

struct MonkeyAction {
  MonkeyAct act;
  std::uint32_t param;
};

struct MonkeyFailure {
  std::size_t step;
  QString message;
};

// The language the window of a run speaks from its start; a choice in the Language menu takes
// effect at the next start only.
enum class MonkeyLanguage { kEnglish, kGerman };

// A run's window: its language, and whether it builds every page at start or each when shown.
struct MonkeyWindow {
  MonkeyLanguage language;
  PageBuilding pages;
};

// One window driven through a list of actions, the invariants checked after each; the undo and
// redo of every step since the last replacement every check_every steps and after the last.
class MonkeyRun {
 public:
  MonkeyRun(int check_every, MonkeyWindow window);
  ~MonkeyRun();

  [[nodiscard]] std::optional<MonkeyFailure> Run(const std::vector<MonkeyAction>& actions);
  // What each step did, for the report.
  [[nodiscard]] const std::vector<QString>& Log() const { return log_; }

 private:
  void Do(const MonkeyAction& action);
  // An empty text when every invariant holds, else what broke.
  [[nodiscard]] QString Check();
  [[nodiscard]] QString CheckUndoRedo();

  void EditControl(MonkeyAct act);
  void ShowTab();
  void EditCurve();
  void Trigger(const char* action);
  void Wizard();
  void Save(bool as);
  void Reload();
  void LoadSaved();
  void ExportImportText();
  void LoadCompare();
  void RemoveCompare();
  void TakeValues();
  void ChooseLanguage();
  // The fields whose bytes overlap those of the control's fields may change in this step.
  void AllowChangesOf(const QWidget* control);
  // Where a field the step was not allowed to change did, other than by a rule's correction;
  // empty when none did.
  [[nodiscard]] QString UntouchedChange(const ModelRecord& before, const ModelRecord& after) const;
  // After a command that may have replaced the model: the bytes undo must lead back to.
  void NoteReplacement(bool replaced);
  void Note(const QString& text) { step_log_ = text; }
  [[nodiscard]] ModelRecord Shown() const;
  [[nodiscard]] const PageSet& ReferencePages();
  [[nodiscard]] QString SavedPath(std::uint32_t which) const;
  [[nodiscard]] QString ExpectFileShown(const QString& path);

  int check_every_;
  MonkeyWindow setup_;
  // Where a window that builds its pages when shown takes the controls' ranges from for a
  // random model: pages that build every control.
  std::unique_ptr<PageSet> reference_pages_;
  std::unique_ptr<WindowFixture> fixture_;
  std::mt19937 random_;
  std::vector<QString> log_;
  QString step_log_;
  // A fault seen inside an action (a loaded file shown otherwise than it holds).
  QString action_fault_;
  // What the last replacement showed, when it started the history; undoing every step since
  // leads back to it.
  std::optional<ModelRecord> replaced_shown_;
  // The record the last replacement brought in: a value out of range is allowed where it held
  // the same.
  ModelRecord replaced_record_{};
  std::vector<QString> saved_files_;
  // The record bytes the step may change; none when it may change any (a replacement, Undo).
  std::optional<std::vector<bool>> may_change_;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_MONKEY_MONKEY_RUN_H_
