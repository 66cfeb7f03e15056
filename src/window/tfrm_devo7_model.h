// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_
#define TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "binding/page_set.h"
#include "core/model_record.h"
#include "pages/rules/model_plan.h"
#include "window/model_document.h"

class QLabel;
class QToolBar;

namespace trimwell {

class ChannelMapPanel;
class EditorDialogs;
class FieldFinder;
class FileCommands;
class FindFieldPopup;
class ListPage;
class LoadHistoryMenu;
class TransmitterLibraryWindow;
class PageEditor;
class PageSet;
class RecordLists;
class TDevo7Config;
class UserDialogs;
class WindowActions;

// The main window: sets up the parts that hold and edit the model and wires them together. The
// document holds the model, the page set shows it, the page editor turns changes of the controls
// into edits, the file commands move models between files and the document; the window keeps the
// commands' handler names, its own placement and its closing.
class TfrmDevo7Model : public QMainWindow {
  Q_OBJECT

 public:
  // arguments are the command line without the program name.
  // The program builds each page's controls when the page is first shown (building); tests and
  // benchmarks that read every page build them all at once.
  TfrmDevo7Model(TDevo7Config& config, UserDialogs& dialogs, EditorDialogs& editor_dialogs,
                 QStringList arguments, QWidget* parent = nullptr,
                 PageBuilding building = PageBuilding::kAll);
  ~TfrmDevo7Model() override;

  // The parts.
  [[nodiscard]] ModelDocument& Document() { return document_; }
  [[nodiscard]] const ModelDocument& Document() const { return document_; }
  [[nodiscard]] PageSet& Pages() { return *pages_; }
  [[nodiscard]] const PageSet& Pages() const { return *pages_; }
  [[nodiscard]] ListPage& List() { return *list_page_; }
  [[nodiscard]] RecordLists& Lists();
  [[nodiscard]] const RecordLists& Lists() const;
  [[nodiscard]] const LoadHistoryMenu& LoadHistory() const { return *load_history_; }
  [[nodiscard]] ChannelMapPanel* ChannelMap() const { return channel_map_; }
  [[nodiscard]] QString StatusText(int panel) const;
  // What the status bar says of the working record beside the panels (values out of range).
  [[nodiscard]] QString StatusNotice() const;
  [[nodiscard]] bool DeveloperMode() const { return developer_mode_; }
  // How the wizard is run; tests drive it without a modal loop.
  using WizardRunner = std::function<std::optional<rules::ModelChoices>(QWidget* parent)>;
  void SetWizardRunner(WizardRunner runner) { run_wizard_ = std::move(runner); }

  // The binding engine as the pages know it.
  [[nodiscard]] QWidget* FindControl(const QString& name) const;
  void StoreControls(ModelRecord& record) const;
  // Replaces the model by a record of the same file: every control shows it, the rules of the
  // page in view run, and the history starts afresh.
  void RefreshControls(const ModelRecord& record);
  void RefreshActivePage();

  // The commands.
  void acNewExecute();
  void acNewFromWizardExecute();
  void acLoadExecute();
  void acReloadExecute();
  void acSaveExecute();
  void acSaveAsExecute();
  void acLoadCompareExecute();
  void acExportToCSVExecute();
  void acExportTextExecute();
  void acImportTextExecute();
  void acPrintReportExecute();
  void acExportReportExecute();
  void acDevoTransferExecute();
  // Opens the one transmitter library window, or brings it to the front.
  void acTransmitterLibraryExecute();
  [[nodiscard]] TransmitterLibraryWindow* LibraryWindow() const { return library_window_; }
  void acUndoExecute();
  void acRedoExecute();
  // Opens the search over every field under the tool bar.
  void acFindFieldExecute();
  void acAboutExecute();
  void btnSetDefaultsClick();
  void SelectLanguage(const QString& language);
  void LoadChosenFile(const QString& file_name);

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectActions();
  void ConnectDocument();
  void CreateStatusBar();
  void CreateChannelMap();
  void KeepUndoKeysFromEdits(const QWidget& within);
  void ConnectPageButtons(const QWidget& within);
  void FormShow();
  void ApplyPlacement();
  void SetToolbarVisible(bool visible, bool store);
  void UpdateChannelMap();
  [[nodiscard]] QSize StartSize() const;

  TDevo7Config& config_;
  UserDialogs& dialogs_;
  const QStringList arguments_;
  const bool developer_mode_;
  bool shown_ = false;
  // A stored placement was applied before the frame was known; it is checked once more when the
  // window manager has framed the window.
  bool frame_check_pending_ = false;

  ModelDocument document_;
  std::unique_ptr<PageSet> pages_;
  std::unique_ptr<WindowActions> actions_;
  PageEditor* editor_ = nullptr;
  ListPage* list_page_ = nullptr;
  LoadHistoryMenu* load_history_ = nullptr;
  std::unique_ptr<FileCommands> files_;
  std::unique_ptr<FieldFinder> field_finder_;
  FindFieldPopup* find_field_ = nullptr;
  TransmitterLibraryWindow* library_window_ = nullptr;
  ChannelMapPanel* channel_map_ = nullptr;
  QToolBar* tb_devo7_ = nullptr;
  QLabel* status_panels_[2] = {nullptr, nullptr};
  QLabel* status_notice_ = nullptr;
  WizardRunner run_wizard_;
  // The application outlives the window; its focus signal must not reach a window being torn down.
  QMetaObject::Connection focus_changes_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_TFRM_DEVO7_MODEL_H_
