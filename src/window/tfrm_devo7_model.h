#ifndef TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_
#define TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/field_value.h"
#include "core/model_record.h"
#include "core/record_history.h"
#include "listview/record_lists.h"
#include "pages/rules/control_access.h"
#include "pages/rules/model_plan.h"
#include "binding/control_binder.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace trimwell {

namespace rules {
class PageRules;
}

class ChannelMapPanel;
class CheckGroup;
class EditorDialogs;
class EditorOpener;
class ListPage;
class TDevo7Config;
class UserDialogs;
class WidgetControls;

// The main window: owns the working record and coordinates the parts that show and edit it: the
// control binder, the page rules, the list page and the file commands. The controls are the
// editing copy; the working record changes only when a whole record is loaded, created or stored
// for a save.
class TfrmDevo7Model : public QMainWindow, private rules::ShowDispatcher {
  Q_OBJECT

 public:
  // arguments are the command line without the program name.
  TfrmDevo7Model(TDevo7Config& config, UserDialogs& dialogs, EditorDialogs& editor_dialogs,
                 QStringList arguments, QWidget* parent = nullptr);
  ~TfrmDevo7Model() override;

  // Window state.
  void SetFileName(const QString& name);
  void SetModified(bool modified);
  void SetToolbarVisible(bool visible, bool store);
  [[nodiscard]] const QString& FileName() const { return file_name_; }
  [[nodiscard]] bool Modified() const { return modified_; }
  [[nodiscard]] bool DeveloperMode() const { return developer_mode_; }
  [[nodiscard]] const ModelRecord& WorkingRecord() const { return working_record_; }
  [[nodiscard]] const QStringList& LoadHistory() const { return load_history_; }
  [[nodiscard]] QMenu* LoadAgainMenu() const { return mi_load_again_; }
  [[nodiscard]] QString StatusText(int panel) const;

  // The parts.
  [[nodiscard]] ControlBinder& Binder() { return *binder_; }
  [[nodiscard]] const ControlBinder& Binder() const { return *binder_; }
  [[nodiscard]] rules::PageRules& Rules() { return *rules_; }
  [[nodiscard]] RecordLists& Lists();
  [[nodiscard]] const RecordLists& Lists() const;
  [[nodiscard]] QMenu* DetailedListPopup() const;

  // Binding engine, as the window offers it to the pages.
  void InitControls();
  [[nodiscard]] QWidget* FindControl(const QString& name) const {
    return binder_->FindControl(name);
  }
  void SetControlEnabledByName(const QString& name, bool enabled) {
    binder_->SetControlEnabledByName(name, enabled);
  }
  void SetTabVisible(QWidget* page, bool visible);
  [[nodiscard]] const std::vector<QWidget*>& ControlByDescriptor() const {
    return binder_->ControlByDescriptor();
  }
  // Puts a record into every control and runs the rules of the page in view. The modified state
  // is then clear, unless those rules had to change a value the record holds, and the undo history
  // starts afresh: every caller replaces the working record.
  void RefreshControls(const ModelRecord& record);
  // Puts a record into every control and runs the rules of the page in view, leaving the modified
  // state and the history alone. Says whether the rules had to change a value of the record.
  bool FillControls(const ModelRecord& record);
  void StoreControls(ModelRecord& record) const { binder_->StoreControls(record); }
  void RefreshActivePage();

  // Change handlers.
  void DataChanged();
  void DataChangedCheckGroup() { DataChanged(); }
  void DataChangedImmediateRefresh();
  void ComboboxDataChangedInhibitTest(QComboBox* combo_box);
  void cgSwitchAlwaysOnItemClick(CheckGroup* group, int index);
  void cbModelWingTypeChange();
  void edFunctionTimerTimeChange();
  void rgModelNameTypeClick();
  void ShowControlHint(QWidget* control);
  void HideControlHint();

  // Undo and redo of the edits since the working record was last replaced.
  void acUndoExecute();
  void acRedoExecute();
  [[nodiscard]] const RecordHistory& History() const { return history_; }

  // File commands and load history.
  [[nodiscard]] bool LoadFile(ModelRecord& target, const QString& file_name);
  [[nodiscard]] bool SaveFile(const ModelRecord& record, const QString& file_name);
  void AddToHistory(const QString& file_name);
  void AddHistoryMenuItem(const QString& file_name);
  void acNewExecute();
  // A new model from the wizard's choices, with New's question when the window holds changes.
  void acNewFromWizardExecute();
  void NewFromChoices(const rules::ModelChoices& choices);
  // How the wizard is run; tests drive it without a modal loop.
  using WizardRunner = std::function<std::optional<rules::ModelChoices>(QWidget* parent)>;
  void SetWizardRunner(WizardRunner runner) { run_wizard_ = std::move(runner); }
  [[nodiscard]] ChannelMapPanel* ChannelMap() const { return channel_map_; }
  void acLoadExecute();
  void acReloadExecute();
  void acSaveExecute();
  void acSaveAsExecute();
  void acLoadCompareExecute();
  void acExportToCSVExecute();
  void miLoadAgainClick(QAction* item);
  // Loads a file as Load does once the file is chosen; used by drops on the window.
  void LoadChosenFile(const QString& file_name);
  // The model as text, for version control and review, and back.
  void acExportTextExecute();
  void acImportTextExecute();
  // The model as a printable report: previewed and printed, or written as HTML or PDF.
  void acPrintReportExecute();
  void acExportReportExecute();
  void ImportChosenText(const QString& file_name);

  // Other commands.
  void acExitExecute();
  void acAboutExecute();
  void btnSetDefaultsClick();
  void SelectLanguage(const QString& language);
  void SelectDefaultModeltype(int model_type);
  void miShowToolbarClick();
  void acDevoTransferExecute();

  // The small editor buttons of the pages: the curve editor for a curve or balance block, the
  // D/R and expo dialog for a D/R pair.
  void sbFunctionThrottleCurveNormalClick(QWidget* sender);
  void sbEditBalanceCurve(QWidget* sender);
  void sbFunctionDRExpClick(QWidget* sender);

  // The List view and Raw Data pages.
  void tsDetailedListShow();
  void lvDetailedColumnClick(int column);
  void miJumpToControl();
  void pmDetailedListPopup();
  void miRemoveCompareClick(QAction* item);
  void miListviewClick();
  // The option items of both menus pass their new check mark; the sort items carry their column.
  void miShowOffsetClick(bool checked);
  void ShowRawData(bool checked);
  void ShowAllData(bool checked);
  void ShowUnknownData(bool checked);
  void DetailedListSort(QAction* item);

  // Runs when a page becomes the active page of its page control, and through
  // RefreshActivePage. Replaces the page's handler.
  void SetShowHandler(const QString& page_name, std::function<void()> handler);
  void RunShowHandler(QWidget* page);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void RunShowHandler(rules::Control page) override;
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateWizardParts();
  void UpdateChannelMap();
  void ConnectDesignedHandlers();
  void ConnectClick(QWidget* button, std::function<void()> handler);
  void ConnectRules();
  void ConnectPageControls();
  void FormShow();
  void ApplyPlacement();
  void LoadCommandLineFiles();
  void ShowLoadError(const QString& text);
  void ImportText(const QString& file_name);
  void SwitchToFirstVisiblePage(QTabWidget* page_control);
  void ShowGeneralError(const QString& text);
  void ModelTypeShown(ModelType model_type);
  void NoteChange(const QObject* source);
  void CommitChange();
  void ShowHistoryState(const ModelRecord& record);
  void UpdateUndoActions();
  void KeepUndoKeysFromEdits();
  [[nodiscard]] QSize StartSize() const;

  TDevo7Config& config_;
  UserDialogs& dialogs_;
  const QStringList arguments_;
  const bool developer_mode_;

  ModelRecord working_record_{};
  QString file_name_;
  bool modified_ = false;
  // Set while RefreshControls runs.
  bool refreshing_ = false;
  // Set while a record's values go into the controls: their change events must not run rules or
  // corrections on half-filled controls.
  bool filling_ = false;
  // Set while the rules of the page in view run, so a value a rule sets does not run them again
  // from within.
  bool running_rules_ = false;
  bool shown_ = false;
  RecordHistory history_;
  // The application outlives the window; its focus signal must not reach a window being torn down.
  QMetaObject::Connection focus_changes_;
  // A change waits for the event that made it to finish: the rules it runs may change further
  // controls, and all of that is one step.
  bool change_pending_ = false;
  const QObject* pending_source_ = nullptr;
  ModelRecord pending_record_{};
  QStringList load_history_;
  QString open_dialog_file_name_;
  QString export_dialog_file_name_;
  QString text_dialog_file_name_;
  QString report_dialog_file_name_;

  QTabWidget* pc_devo7_ = nullptr;
  std::unique_ptr<ControlBinder> binder_;
  std::unique_ptr<WidgetControls> controls_;
  std::unique_ptr<rules::PageRules> rules_;
  std::unique_ptr<EditorOpener> editor_opener_;
  ListPage* list_page_ = nullptr;
  QHash<QWidget*, std::function<void()>> show_handlers_;
  ModelType accessible_names_type_ = ModelType::Both;

  QToolBar* tb_devo7_ = nullptr;
  QLabel* status_panels_[2] = {nullptr, nullptr};
  QMenu* mi_load_again_ = nullptr;
  QAction* ac_new_ = nullptr;
  QAction* ac_new_from_wizard_ = nullptr;
  ChannelMapPanel* channel_map_ = nullptr;
  WizardRunner run_wizard_;
  QAction* ac_load_ = nullptr;
  QAction* ac_reload_ = nullptr;
  QAction* ac_save_ = nullptr;
  QAction* ac_save_as_ = nullptr;
  QAction* ac_load_compare_ = nullptr;
  QAction* ac_export_to_csv_ = nullptr;
  QAction* ac_devo_transfer_ = nullptr;
  QAction* ac_about_ = nullptr;
  QAction* ac_undo_ = nullptr;
  QAction* ac_redo_ = nullptr;
  QAction* ac_exit_ = nullptr;
  QAction* mi_english_ = nullptr;
  QAction* mi_german_ = nullptr;
  QAction* mi_heli_ = nullptr;
  QAction* mi_wing_ = nullptr;
  QAction* mi_show_toolbar_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_
