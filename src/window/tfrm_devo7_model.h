#ifndef TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_
#define TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/field_value.h"
#include "core/model_record.h"
#include "listview/record_lists.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeView;

namespace trimwell {

class CheckGroup;
class RadioGroup;
class TDevo7Config;
class UserDialogs;

// The main window: owns the working record, shows it on the pages, and runs the file commands.
// The controls are the editing copy; the working record changes only when a whole record is
// loaded, created or stored for a save. It hosts the detailed and raw lists of the record.
class TfrmDevo7Model : public QMainWindow, private RecordListsHost {
  Q_OBJECT

 public:
  // The class of a control that carries a field value.
  enum class ControlKind {
    kNone,
    kFloatSpinEdit,
    kSpinEdit,
    kCheckBox,
    kRadioGroup,
    kComboBox,
    kEdit,
    kCheckGroup
  };

  // arguments are the command line without the program name.
  TfrmDevo7Model(TDevo7Config& config, UserDialogs& dialogs, QStringList arguments,
                 QWidget* parent = nullptr);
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

  // Binding engine.
  void InitControls();
  [[nodiscard]] QWidget* FindControl(const QString& name) const;
  void SetControlEnabledByName(const QString& name, bool enabled);
  void SetTabVisible(QWidget* page, bool visible);
  [[nodiscard]] static ControlKind KindOf(const QWidget* control);
  [[nodiscard]] static std::optional<FieldValue> GetControlValue(const QWidget* control);
  static void SetControlValue(QWidget* control, const FieldValue& value);
  void RefreshControls(const ModelRecord& record);
  void StoreControls(ModelRecord& record) const;
  void RefreshActivePage() override;
  void PointValueBlockEnable(const QString& check_format, const QString& target_format,
                             std::span<const char* const> suffixes);
  // The control bound to each descriptor, in dictionary order; null where none is.
  [[nodiscard]] const std::vector<QWidget*>& ControlByDescriptor() const {
    return control_by_descriptor_;
  }

  // Change handlers.
  void DataChanged();
  void DataChangedCheckGroup();
  void DataChangedImmediateRefresh();
  void ComboboxDataChangedInhibitTest(QComboBox* combo_box);
  void cgSwitchAlwaysOnItemClick(CheckGroup* group, int index);
  void cbModelWingTypeChange();
  void rgModelNameTypeClick();
  void ShowControlHint(QWidget* control);
  void HideControlHint();

  // File commands and load history.
  [[nodiscard]] bool LoadFile(ModelRecord& target, const QString& file_name);
  [[nodiscard]] bool SaveFile(const ModelRecord& record, const QString& file_name);
  void AddToHistory(const QString& file_name);
  void AddHistoryMenuItem(const QString& file_name);
  void acNewExecute();
  void acLoadExecute();
  void acReloadExecute();
  void acSaveExecute();
  void acSaveAsExecute();
  void acLoadCompareExecute();
  void acExportToCSVExecute();
  void miLoadAgainClick(QAction* item);
  // Loads a file as Load does once the file is chosen; used by drops on the window.
  void LoadChosenFile(const QString& file_name);

  // Other commands.
  void acExitExecute();
  void acAboutExecute();
  void btnSetDefaultsClick();
  void SelectDefaultModeltype(int model_type);
  void miShowToolbarClick();
  void acDevoTransferExecute();

  // The detailed list and the raw list of the List view and Raw Data pages.
  [[nodiscard]] RecordLists& Lists() { return *lists_; }
  [[nodiscard]] const RecordLists& Lists() const { return *lists_; }
  [[nodiscard]] QMenu* DetailedListPopup() const { return pm_detailed_list_; }
  // Shows the values the controls hold now, which is what saving would write, and selects the
  // row of the control the user was on.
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
  // RefreshActivePage. Page rules register here.
  void SetShowHandler(const QString& page_name, std::function<void()> handler);
  void RunShowHandler(QWidget* page);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void BuildControlIndex();
  void ConnectDesignedHandlers();
  void ConnectPageControls();
  void RegisterStructuralShowHandlers();
  void SetUpBoundControl(QWidget* control, ControlKind kind);
  void ConnectDefaultHandler(QWidget* control, ControlKind kind);
  void FormShow();
  void ApplyPlacement();
  void LoadCommandLineFiles();
  void ShowLoadError(const QString& text);
  [[nodiscard]] bool NameKeyAccepted(const QString& text) const;
  [[nodiscard]] bool FixIdKeyAccepted(const QString& text) const;
  [[nodiscard]] QTabWidget* PageControlOf(QWidget* page) const;
  void SwitchToFirstVisiblePage(QTabWidget* page_control);
  void RunActiveSubPage(const QString& page_control_name);
  void ConnectDesignedHandler(QWidget* control);
  void ShowGeneralError(const QString& text);

  // The lists' side of the window.
  bool LoadFile(const std::filesystem::path& path, ModelRecord& record) override;
  void StoreOption(ListOption option, int value) override;
  void CreateListViews();
  void CreateDetailedListPopup();
  void SyncListOptionItems();
  void RebuildRemoveCompareItems();
  void TrackEditingFocus(QWidget* now);
  [[nodiscard]] bool OnListPage(const QWidget* widget) const;
  [[nodiscard]] QString FocusedControlName() const;
  void SelectDetailedRow(int row);
  [[nodiscard]] int SelectedDetailedRow() const;

  TDevo7Config& config_;
  UserDialogs& dialogs_;
  const QStringList arguments_;
  const bool developer_mode_;

  ModelRecord working_record_{};
  QString file_name_;
  bool modified_ = false;
  bool refreshing_ = false;
  bool filling_controls_ = false;
  bool shown_ = false;
  QStringList load_history_;
  QString open_dialog_file_name_;
  QString export_dialog_file_name_;
  std::unique_ptr<RecordLists> lists_;
  // The last control outside the list pages that had the focus: showing a page moves the focus
  // onto that page, so the focus itself no longer tells which control the user was on.
  QPointer<QWidget> editing_focus_;
  QMetaObject::Connection focus_tracking_;

  std::vector<QWidget*> control_by_descriptor_;
  std::vector<ControlKind> kind_by_descriptor_;
  QHash<QString, QWidget*> controls_by_name_;
  QHash<QWidget*, std::function<void()>> show_handlers_;
  QWidget* rg_model_name_type_ = nullptr;
  QWidget* name_edit_ = nullptr;
  QWidget* fix_id_edit_ = nullptr;
  std::vector<QWidget*> set_up_controls_;

  QTabWidget* pc_devo7_ = nullptr;
  QWidget* ts_detailed_list_ = nullptr;
  QWidget* ts_raw_ = nullptr;
  QTreeView* lv_detailed_ = nullptr;
  QTreeView* lv_raw_ = nullptr;
  QMenu* pm_detailed_list_ = nullptr;
  QMenu* mi_remove_compare_ = nullptr;
  QAction* mi_dv_jump_ = nullptr;
  QToolBar* tb_devo7_ = nullptr;
  QLabel* status_panels_[2] = {nullptr, nullptr};
  QMenu* mi_load_again_ = nullptr;
  QAction* ac_new_ = nullptr;
  QAction* ac_load_ = nullptr;
  QAction* ac_reload_ = nullptr;
  QAction* ac_save_ = nullptr;
  QAction* ac_save_as_ = nullptr;
  QAction* ac_load_compare_ = nullptr;
  QAction* ac_export_to_csv_ = nullptr;
  QAction* ac_devo_transfer_ = nullptr;
  QAction* ac_about_ = nullptr;
  QAction* ac_exit_ = nullptr;
  QAction* mi_english_ = nullptr;
  QAction* mi_german_ = nullptr;
  QAction* mi_heli_ = nullptr;
  QAction* mi_wing_ = nullptr;
  QAction* mi_show_toolbar_ = nullptr;
  // The list options: the main menu's Listview items and the list popup's.
  QAction* mi_mm_show_offset_ = nullptr;
  QAction* mi_mm_show_raw_data_ = nullptr;
  QAction* mi_mm_show_non_matching_ = nullptr;
  QAction* mi_mm_show_unknown_data_ = nullptr;
  QAction* mi_sort_by_offset_ = nullptr;
  QAction* mi_sort_by_context_ = nullptr;
  QAction* mi_show_offset_ = nullptr;
  QAction* mi_show_raw_data_ = nullptr;
  QAction* mi_show_all_data_ = nullptr;
  QAction* mi_show_unknown_data_ = nullptr;
  QAction* mi_dv_sort_by_offset_ = nullptr;
  QAction* mi_dv_sort_by_context_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_
