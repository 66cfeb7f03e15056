// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/tfrm_devo7_model.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "binding/control_binder.h"
#include "binding/file_names.h"
#include "binding/page_set.h"
#include "binding/shown_captions.h"
#include "binding/user_dialogs.h"
#include "binding/widget_controls.h"
#include "binding/window_text_walk.h"
#include "binding/window_texts.h"
#include "core/model_file.h"
#include "library_window/library_window.h"
#include "pages/field_finder.h"
#include "pages/rules/channel_map.h"
#include "pages/rules/page_rules.h"
#include "report/model_report.h"
#include "settings/devo7_config.h"
#include "transfer/transfer_dialog.h"
#include "window/channel_map_panel.h"
#include "window/file_commands.h"
#include "window/find_field_popup.h"
#include "window/list_page.h"
#include "window/load_history_menu.h"
#include "window/new_model_wizard.h"
#include "window/page_editor.h"
#include "window/window_actions.h"
#include "window/window_placement.h"

namespace trimwell {
namespace {

// The user's decimal separator for values the window shows as text; a separator that is not one
// plain character falls back to ".".
char LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? point[0].toLatin1() : '.';
}

bool IsDeveloperSwitch(const QString& argument) {
  return argument.size() == 2 &&
         (argument[0] == QLatin1Char('-') || argument[0] == QLatin1Char('/')) &&
         argument[1] == QLatin1Char('D');
}

bool HasDeveloperSwitch(const QStringList& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), IsDeveloperSwitch);
}

void SwitchToFirstVisiblePage(QTabWidget* page_control) {
  for (int i = 0; i < page_control->count(); ++i) {
    if (page_control->isTabVisible(i)) {
      page_control->setCurrentIndex(i);
      return;
    }
  }
}

}  // namespace

TfrmDevo7Model::TfrmDevo7Model(TDevo7Config& config, UserDialogs& dialogs,
                               EditorDialogs& editor_dialogs, QStringList arguments,
                               QWidget* parent, PageBuilding building)
    : QMainWindow(parent),
      config_(config),
      dialogs_(dialogs),
      arguments_(std::move(arguments)),
      developer_mode_(HasDeveloperSwitch(arguments_)),
      pages_(std::make_unique<PageSet>(building, &document_.Shown())) {
  setObjectName(QStringLiteral("frmDevo7Model"));
  setAcceptDrops(true);

  actions_ = std::make_unique<WindowActions>(*this);
  actions_->BuildMenus(*this);
  tb_devo7_ = actions_->BuildToolBar(*this);
  setCentralWidget(pages_->root());
  CreateStatusBar();
  CreateChannelMap();
  resize(StartSize());
  ApplyPlacement();

  // As designed, the window opens on the first program mixer; outside developer mode the first
  // show moves every page control to its first visible page, so the pages on the way there are
  // not selected (nor built) at all.
  if (developer_mode_) {
    for (const char* name : {"pcDevo7:tsFunction", "pcFunction:tsFunctionMixers",
                             "pcFunctionMixers:tsFunctionProgramMix",
                             "pcFunctionProgramMix:tsFunctionProgramMixProgram1"}) {
      const QStringList parts = QString::fromLatin1(name).split(QLatin1Char(':'));
      auto* page_control = findChild<QTabWidget*>(parts[0]);
      auto* page = findChild<QWidget*>(parts[1]);
      if (page_control != nullptr && page != nullptr) page_control->setCurrentWidget(page);
    }
  }

  editor_ = new PageEditor(*pages_, document_, editor_dialogs, this);
  document_.SetView(editor_);
  // What the window gives each control, after the page set's own steps. A page built after the
  // window was first shown speaks its language from its first show on; the pages set up as it is
  // first shown were translated with it a moment before, and take the same words again.
  pages_->AddSetUpStep(
      [this](QWidget& subtree) { TranslatePageTree(subtree, WindowClassName(*this)); });
  pages_->AddSetUpStep([this](QWidget& subtree) { editor_->ConnectDesignedHandlers(subtree); });
  pages_->AddSetUpStep([this](QWidget& subtree) { KeepUndoKeysFromEdits(subtree); });
  pages_->AddSetUpStep([this](QWidget& subtree) { ConnectPageButtons(subtree); });
  connect(&pages_->binder(), &ControlBinder::hintChanged, this,
          [this](const QString& hint) { status_panels_[1]->setText(hint); });

  ListPage::Host host{
      .load_file = [this](const std::filesystem::path& path,
                          ModelRecord& record) { return files_->LoadFile(record, FromPath(path)); },
      .store_controls = [this](ModelRecord& record) { StoreControls(record); },
      .refresh_active_page = [this] { RefreshActivePage(); },
      .take_values =
          [this](const ModelRecord& record, const QString& message) {
            if (record != pages_->Store()) editor_->EditRecord(record, list_page_);
            if (!message.isEmpty())
              dialogs_.ShowInformation(Tr(texts::kTakeValuesCaption), message);
          }};
  list_page_ = new ListPage(this, pages_->root(), pages_->binder(), config_, std::move(host),
                            (*actions_)[WindowAction::kLoadCompare],
                            (*actions_)[WindowAction::kExportToCsv]);
  list_page_->lists().SetDecimalSeparator(LocaleDecimalSeparator());
  list_page_->AddListviewItems(findChild<QMenu*>(QStringLiteral("miListview")));
  pages_->SetShowHandler(list_page_->detailed_page(), [this] { list_page_->tsDetailedListShow(); });
  pages_->ConnectPageControls();
  connect(editor_, &PageEditor::modelTypeShowing, this,
          [this](ModelType model_type, bool whole_record) {
            if (whole_record) list_page_->lists().RebuildRawList();
            list_page_->lists().RebuildDetailedList(model_type);
          });
  connect(editor_, &PageEditor::controlsChanged, this, &TfrmDevo7Model::UpdateChannelMap);

  load_history_ = new LoadHistoryMenu(findChild<QMenu*>(QStringLiteral("miLoadAgain")));
  FileCommands::Host files_host{.shown_record = [this] { return pages_->Store(); },
                                .model_name =
                                    [this] {
                                      const auto* name = qobject_cast<const QLineEdit*>(
                                          FindControl(QStringLiteral("edModelNameTypeName")));
                                      return name != nullptr ? name->text() : QString();
                                    },
                                .show_list =
                                    [this] {
                                      list_page_->RebuildRemoveCompareItems();
                                      pages_->root()->setCurrentWidget(list_page_->detailed_page());
                                    },
                                .window = this};
  files_ = std::make_unique<FileCommands>(document_, dialogs_, config_, *load_history_,
                                          list_page_->lists(), std::move(files_host));
  run_wizard_ = [](QWidget* parent) -> std::optional<rules::ModelChoices> {
    NewModelWizard wizard(parent);
    if (wizard.exec() != QDialog::Accepted) return std::nullopt;
    return wizard.Choices();
  };

  ConnectActions();
  ConnectDocument();
  // Coming back to a control after working elsewhere is a new step, not more of the old one.
  focus_changes_ =
      connect(qApp, &QApplication::focusChanged, this, [this] { document_.EndStep(); });
}

TfrmDevo7Model::~TfrmDevo7Model() {
  // Deleting the pages moves the focus, and the handler would run on a half-destroyed window.
  disconnect(focus_changes_);
  document_.SetView(nullptr);
  // The pages go before the parts that point into them.
  delete find_field_;
  delete list_page_;
  delete editor_;
  pages_.reset();
}

void TfrmDevo7Model::ConnectActions() {
  using enum WindowAction;
  const std::pair<WindowAction, void (TfrmDevo7Model::*)()> handlers[] = {
      {kNew, &TfrmDevo7Model::acNewExecute},
      {kNewFromWizard, &TfrmDevo7Model::acNewFromWizardExecute},
      {kLoad, &TfrmDevo7Model::acLoadExecute},
      {kReload, &TfrmDevo7Model::acReloadExecute},
      {kSave, &TfrmDevo7Model::acSaveExecute},
      {kSaveAs, &TfrmDevo7Model::acSaveAsExecute},
      {kLoadCompare, &TfrmDevo7Model::acLoadCompareExecute},
      {kExportToCsv, &TfrmDevo7Model::acExportToCSVExecute},
      {kExportText, &TfrmDevo7Model::acExportTextExecute},
      {kImportText, &TfrmDevo7Model::acImportTextExecute},
      {kPrintReport, &TfrmDevo7Model::acPrintReportExecute},
      {kExportReport, &TfrmDevo7Model::acExportReportExecute},
      {kDevoTransfer, &TfrmDevo7Model::acDevoTransferExecute},
      {kTransmitterLibrary, &TfrmDevo7Model::acTransmitterLibraryExecute},
      {kUndo, &TfrmDevo7Model::acUndoExecute},
      {kRedo, &TfrmDevo7Model::acRedoExecute},
      {kFindField, &TfrmDevo7Model::acFindFieldExecute},
      {kAbout, &TfrmDevo7Model::acAboutExecute},
  };
  for (const auto& [action, handler] : handlers) {
    connect((*actions_)[action], &QAction::triggered, this, handler);
  }
  connect((*actions_)[kExit], &QAction::triggered, this, &QWidget::close);
  connect((*actions_)[kShowToolbar], &QAction::triggered, this,
          [this](bool checked) { SetToolbarVisible(checked, true); });
  for (WindowAction item : {kEnglish, kGerman}) {
    QAction* action = (*actions_)[item];
    connect(action, &QAction::triggered, this,
            [this, action] { SelectLanguage(action->data().toString()); });
  }
  connect((*actions_)[kHeli], &QAction::triggered, this, [this] { config_.WriteDefaultType(0); });
  connect((*actions_)[kWing], &QAction::triggered, this, [this] { config_.WriteDefaultType(1); });
  connect(load_history_, &LoadHistoryMenu::fileChosen, this,
          [this](const QString& file_name) { files_->LoadAgain(file_name); });
}

void TfrmDevo7Model::ConnectPageButtons(const QWidget& within) {
  if (auto* defaults = within.findChild<QPushButton*>(QStringLiteral("btnSetDefaults"))) {
    connect(defaults, &QPushButton::clicked, this, &TfrmDevo7Model::btnSetDefaultsClick);
  }
}

void TfrmDevo7Model::ConnectDocument() {
  connect(&document_, &ModelDocument::fileNameChanged, this, [this](const QString& name) {
    QString title = FormatText(Tr(texts::kPgmCaption), QString::fromUtf8(ProgramVersion()));
    if (!name.isEmpty()) title += QStringLiteral(" - ") + name;
    setWindowTitle(title);
    (*actions_)[WindowAction::kReload]->setEnabled(!name.isEmpty());
    (*actions_)[WindowAction::kSave]->setEnabled(!name.isEmpty());
  });
  connect(&document_, &ModelDocument::modifiedChanged, this, [this](bool modified) {
    status_panels_[0]->setText(modified ? Tr(texts::kStatModified) : QString());
    // A save writes every value in range, so what the notice warned of is done.
    if (!modified) status_notice_->clear();
  });
  // Every way a model comes in (a load, the command line, a download, a text) replaces the
  // document, so the notice follows the replacement, not the command.
  connect(&document_, &ModelDocument::replaced, this, [this] {
    const std::size_t count = document_.ValuesNotShown().size();
    status_notice_->setText(
        count == 0 ? QString() : FormatText(Tr(texts::kStatOutOfRange), QString::number(count)));
  });
  connect(&document_, &ModelDocument::historyChanged, this, [this] {
    (*actions_)[WindowAction::kUndo]->setEnabled(document_.History().CanUndo());
    (*actions_)[WindowAction::kRedo]->setEnabled(document_.History().CanRedo());
  });
}

void TfrmDevo7Model::CreateStatusBar() {
  QStatusBar* stb_main = statusBar();
  stb_main->setObjectName(QStringLiteral("stbMain"));
  for (int i = 0; i < 2; ++i) {
    status_panels_[i] = new QLabel;
    status_panels_[i]->setObjectName(QStringLiteral("stbMainPanel%1").arg(i));
    status_panels_[i]->setMinimumWidth(50);
    stb_main->addWidget(status_panels_[i], i);
  }
  // Permanent, so a passing message never hides it; it stays until the record is saved or
  // replaced.
  status_notice_ = new QLabel;
  status_notice_->setObjectName(QStringLiteral("stbMainNotice"));
  stb_main->addPermanentWidget(status_notice_);
}

void TfrmDevo7Model::CreateChannelMap() {
  channel_map_ = new ChannelMapPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, channel_map_);
  if (auto* mi_options = findChild<QMenu*>(QStringLiteral("miOptions"))) {
    // An item of its own, not the dock's toggle: that one takes the dock's title as its caption
    // whenever the title changes, as translating the window does.
    QAction* dock_toggle = channel_map_->toggleViewAction();
    auto* toggle = new QAction(QStringLiteral("Show &channel map"), this);
    toggle->setObjectName(QStringLiteral("miShowChannelMap"));
    toggle->setCheckable(true);
    toggle->setChecked(dock_toggle->isChecked());
    connect(dock_toggle, &QAction::toggled, toggle, &QAction::setChecked);
    connect(toggle, &QAction::triggered, dock_toggle, &QAction::trigger);
    mi_options->addAction(toggle);
  }
}

void TfrmDevo7Model::UpdateChannelMap() {
  // From the record the controls hold, as a save would write it: the controls of the other
  // model type keep their values while the type is switched, and a Heli has no wing mates.
  channel_map_->Show(rules::ChannelMap(pages_->Store(), &TranslatedName));
}

QSize TfrmDevo7Model::StartSize() const {
  // The designed size, widened where the screen allows so that no page control needs scroll
  // arrows for its tabs (the Function page has the most, and every tab counts, as either model
  // type may show it). The frames around a nested tab bar take less than the margin allowed.
  constexpr QSize kDesigned(819, 676);
  constexpr int kFrames = 48;
  int widest = 0;
  const QList<QTabWidget*> page_controls = pages_->root()->findChildren<QTabWidget*>();
  for (const QTabWidget* page_control : page_controls) {
    widest = std::max(widest, page_control->tabBar()->sizeHint().width() + kFrames);
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen != nullptr ? screen->availableGeometry().width() - kFrames : 0;
  return {std::max(kDesigned.width(), std::min(widest, room)), kDesigned.height()};
}

void TfrmDevo7Model::KeepUndoKeysFromEdits(const QWidget& within) {
  const QList<QWidget*> widgets = within.findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(widget) != nullptr) {
      widget->installEventFilter(this);
    }
  }
}

bool TfrmDevo7Model::eventFilter(QObject* watched, QEvent* event) {
  // An edit would take Ctrl+Z for its own text undo, which knows nothing of the other controls
  // and would itself become a change; the model's undo is the one that must run.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (WindowAction action : {WindowAction::kUndo, WindowAction::kRedo}) {
      if ((*actions_)[action]->shortcuts().contains(pressed)) {
        event->ignore();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

QString TfrmDevo7Model::StatusText(int panel) const { return status_panels_[panel]->text(); }

QString TfrmDevo7Model::StatusNotice() const { return status_notice_->text(); }

RecordLists& TfrmDevo7Model::Lists() { return list_page_->lists(); }
const RecordLists& TfrmDevo7Model::Lists() const { return list_page_->lists(); }

QWidget* TfrmDevo7Model::FindControl(const QString& name) const {
  return pages_->binder().FindControl(name);
}

void TfrmDevo7Model::StoreControls(ModelRecord& record) const { record = pages_->Store(); }

void TfrmDevo7Model::RefreshControls(const ModelRecord& record) {
  document_.Replace(record, document_.FileName());
}

void TfrmDevo7Model::RefreshActivePage() { editor_->RefreshActivePage(); }

void TfrmDevo7Model::SetToolbarVisible(bool visible, bool store) {
  tb_devo7_->setVisible(visible);
  (*actions_)[WindowAction::kShowToolbar]->setChecked(visible);
  if (store) config_.WriteShowToolbar(visible);
}

void TfrmDevo7Model::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TfrmDevo7Model::FormShow() {
  status_panels_[1]->clear();
  for (const QString& name : editor_->InitControls()) {
    dialogs_.ShowError(QStringLiteral("InitControls"),
                       FormatText(QStringLiteral("missing control \"%s\""), name));
  }

  const bool heli = config_.DefaultType() == 0;
  (*actions_)[heli ? WindowAction::kHeli : WindowAction::kWing]->setChecked(true);
  if (!developer_mode_) {
    for (const char* name :
         {"pcDevo7", "pcModel", "pcFunction", "pcFunctionMixers", "pcFunctionProgramMix"}) {
      if (auto* page_control = findChild<QTabWidget*>(QLatin1String(name))) {
        SwitchToFirstVisiblePage(page_control);
      }
    }
    pages_->controls().SetTabVisible(FindControl(QStringLiteral("tsRaw")), false);
  }

  const QString language = QString::fromStdString(config_.Language());
  for (WindowAction item : {WindowAction::kEnglish, WindowAction::kGerman}) {
    (*actions_)[item]->setChecked((*actions_)[item]->data().toString() == language);
  }
  load_history_->ReadEntries(config_);
  list_page_->ApplyStoredOptions();
  SetToolbarVisible(config_.ShowToolbar(), false);

  // The last file of the command line that loads is the model; the ones before it are read and
  // replaced, as their order asks.
  ModelRecord record{};
  InitRecord(record, heli ? ModelType::Heli : ModelType::Aero);
  QString file_name;
  for (const QString& argument : arguments_) {
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) continue;
    if (!QFileInfo(argument).isFile()) continue;
    if (files_->LoadFile(record, argument)) file_name = argument;
  }
  document_.Replace(record, file_name);
}

void TfrmDevo7Model::ApplyPlacement() {
  const int left = config_.Left();
  const int top = config_.Top();
  const int width = config_.Width();
  const int height = config_.Height();
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const bool plausible = left != -1 && left < screen.width() - 100 && top != -1 &&
                         top < screen.height() - 100 && width != -1 && height != -1;
  if (!plausible) return;
  // This runs before the window exists: moved now, the position is the frame's, as x() and y()
  // give it at close. Moved once the window exists, Qt would put the client area there and the
  // window would creep up by its title bar on every start. The frame is not known yet, so the
  // placement is kept on screen as if it had none.
  const WindowPlacement stored{QPoint(left, top), QSize(width, height)};
  // The screen under the frame's corner, where the title bar begins; a stored size may be
  // anything, so no point is worked out from it.
  const QScreen* target = QGuiApplication::screenAt(stored.frame_position);
  if (target == nullptr) target = QGuiApplication::primaryScreen();
  const WindowPlacement placement = PlaceOnScreen(stored, QMargins(), target->availableGeometry());
  move(placement.frame_position);
  resize(placement.client_size);
  frame_check_pending_ = true;
}

void TfrmDevo7Model::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!frame_check_pending_ || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  // Framed now, the window may reach past the screen by its title bar and borders where the
  // frameless placement did not.
  frame_check_pending_ = false;
  const WindowPlacement now{pos(), size()};
  const WindowPlacement placed = PlaceOnScreen(now, frame, screen()->availableGeometry());
  if (placed == now) return;
  resize(placed.client_size);
  move(placed.frame_position);
}

void TfrmDevo7Model::closeEvent(QCloseEvent* event) {
  if (document_.Modified() && !dialogs_.Confirm(Tr(texts::kExitCaption), Tr(texts::kExitMessage))) {
    event->ignore();
    return;
  }
  config_.WriteLeft(x());
  config_.WriteTop(y());
  config_.WriteWidth(width());
  config_.WriteHeight(height());
  event->accept();
}

void TfrmDevo7Model::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TfrmDevo7Model::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  files_->OpenDropped(urls.constFirst().toLocalFile());
}

void TfrmDevo7Model::acNewExecute() { files_->New(); }
void TfrmDevo7Model::acLoadExecute() { files_->Load(); }
void TfrmDevo7Model::acReloadExecute() { files_->Reload(); }
void TfrmDevo7Model::acSaveExecute() { files_->Save(); }
void TfrmDevo7Model::acSaveAsExecute() { files_->SaveAs(); }
void TfrmDevo7Model::acLoadCompareExecute() { files_->LoadCompare(); }
void TfrmDevo7Model::acExportToCSVExecute() { files_->ExportToCsv(); }
void TfrmDevo7Model::acExportTextExecute() { files_->ExportText(); }
void TfrmDevo7Model::acImportTextExecute() { files_->ImportText(); }
void TfrmDevo7Model::acPrintReportExecute() { files_->PrintReport(); }
void TfrmDevo7Model::acExportReportExecute() { files_->ExportReport(); }
void TfrmDevo7Model::btnSetDefaultsClick() { files_->SetDefaults(); }
void TfrmDevo7Model::LoadChosenFile(const QString& file_name) { files_->OpenDropped(file_name); }
void TfrmDevo7Model::acUndoExecute() { document_.Undo(); }
void TfrmDevo7Model::acRedoExecute() { document_.Redo(); }

void TfrmDevo7Model::acFindFieldExecute() {
  // The finder reads the page model: its English words are the design's, whatever the pages
  // built so far show.
  if (!field_finder_)
    field_finder_ = std::make_unique<FieldFinder>(ShownCaptions(pages_->binder()));
  if (find_field_ == nullptr) {
    find_field_ =
        new FindFieldPopup(*field_finder_, pages_->binder(), LocaleDecimalSeparator(), this);
  }
  // Under the tool bar at the window's right, clear of the pages' tabs the user came from.
  const QWidget* anchor = tb_devo7_->isVisible() ? static_cast<QWidget*>(tb_devo7_) : menuBar();
  const QPoint corner(std::max(0, width() - find_field_->width()), anchor->geometry().bottom() + 1);
  find_field_->Open(mapToGlobal(corner));
}

void TfrmDevo7Model::acNewFromWizardExecute() {
  const std::optional<rules::ModelChoices> choices = run_wizard_(this);
  if (!choices) return;
  if (document_.Modified() &&
      !dialogs_.Confirm(Tr(texts::kSetDefaultsCaption), Tr(texts::kSetDefaultsMessage))) {
    return;
  }
  // As New: the defaults of the type are the working record, so the chosen fields show as
  // changes not yet saved.
  ModelRecord defaults{};
  InitRecord(defaults, choices->type);
  document_.ReplaceEdited(defaults, rules::BuildRecord(*choices));
}

void TfrmDevo7Model::acDevoTransferExecute() {
  // The working record stays the baseline of the modified state: the dialog gets what the
  // controls hold, and only a download replaces the working record.
  ModelRecord record = pages_->Store();
  if (!ShowTransferDialog(config_, dialogs_, document_.Modified(), record)) return;
  document_.Replace(record, document_.FileName());
}

void TfrmDevo7Model::acTransmitterLibraryExecute() {
  if (library_window_ == nullptr) {
    TransmitterLibraryWindow::EditorLink editor{
        [this] { return pages_->Store(); },
        [this](const QString& file) { files_->LoadAgain(file); },
        [this](const QStringList& files) { files_->CompareFiles(files); }};
    library_window_ = new TransmitterLibraryWindow(config_, dialogs_, std::move(editor), this);
  }
  if (!library_window_->ChooseFolderIfNone()) return;
  library_window_->show();
  library_window_->raise();
  library_window_->activateWindow();
}

void TfrmDevo7Model::acAboutExecute() {
  const QString version = QString::fromUtf8(ProgramVersion());
  dialogs_.ShowInformation(Tr(texts::kAboutCaption), FormatText(Tr(texts::kAboutMessage), version));
}

void TfrmDevo7Model::SelectLanguage(const QString& language) {
  // The texts of this run stay as they are: the named texts were translated once at start-up.
  config_.WriteLanguage(language.toStdString());
  dialogs_.ShowInformation(Tr(texts::kChangeLanguageCaption), Tr(texts::kChangeLanguageMessage));
}

}  // namespace trimwell
