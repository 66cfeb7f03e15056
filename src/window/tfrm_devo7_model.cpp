#include "window/tfrm_devo7_model.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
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
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "core/model_file.h"
#include "pages/check_group.h"
#include "pages/combo_box.h"
#include "pages/control_factory.h"
#include "pages/page_tree.h"
#include "pages/rules/page_rules.h"
#include "settings/devo7_config.h"
#include "textform/model_text_file.h"
#include "editors/editor_opener.h"
#include "window/list_page.h"
#include "binding/user_dialogs.h"
#include "binding/widget_controls.h"
#include "binding/window_texts.h"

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

QAction* MakeAction(QObject* parent, const char* name, const QString& caption,
                    const QString& hint) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) {
    action->setToolTip(hint);
  }
  return action;
}

// The theme's icon where the desktop has one, else one of the style's own, so the tool bar is
// never blank.
QIcon ToolIcon(const char* theme_name, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QLatin1String(theme_name), QApplication::style()->standardIcon(fallback));
}

std::filesystem::path ToPath(const QString& file_name) {
  return std::filesystem::path(file_name.toStdU16String());
}

}  // namespace

TfrmDevo7Model::TfrmDevo7Model(TDevo7Config& config, UserDialogs& dialogs,
                               EditorDialogs& editor_dialogs, QStringList arguments,
                               QWidget* parent)
    : QMainWindow(parent),
      config_(config),
      dialogs_(dialogs),
      arguments_(std::move(arguments)),
      developer_mode_(HasDeveloperSwitch(arguments_)) {
  setObjectName(QStringLiteral("frmDevo7Model"));
  setAcceptDrops(true);

  CreateActions();
  CreateMenus();
  CreateToolBar();

  pc_devo7_ = BuildPageTree();
  setCentralWidget(pc_devo7_);
  CreateStatusBar();
  CreateWizardParts();
  resize(StartSize());

  // As designed, the window opens on the first program mixer; outside developer mode the first
  // show moves every page control to its first visible page.
  for (const char* name : {"pcDevo7:tsFunction", "pcFunction:tsFunctionMixers",
                           "pcFunctionMixers:tsFunctionProgramMix",
                           "pcFunctionProgramMix:tsFunctionProgramMixProgram1"}) {
    const QStringList parts = QString::fromLatin1(name).split(QLatin1Char(':'));
    auto* page_control = findChild<QTabWidget*>(parts[0]);
    auto* page = findChild<QWidget*>(parts[1]);
    if (page_control != nullptr && page != nullptr) page_control->setCurrentWidget(page);
  }

  binder_ = std::make_unique<ControlBinder>(pc_devo7_);
  connect(binder_.get(), &ControlBinder::hintChanged, this,
          [this](const QString& hint) { status_panels_[1]->setText(hint); });
  controls_ =
      std::make_unique<WidgetControls>(*binder_, [this](QWidget* page) { RunShowHandler(page); });
  editor_opener_ = std::make_unique<EditorOpener>(
      [this](const QString& name) { return FindControl(name); }, editor_dialogs);
  rules_ = std::make_unique<rules::PageRules>(*controls_, *controls_,
                                              static_cast<rules::ShowDispatcher*>(this));

  ListPage::Host host{.load_file =
                          [this](const std::filesystem::path& path, ModelRecord& record) {
                            return LoadFile(record, QString::fromStdU16String(path.u16string()));
                          },
                      .store_controls = [this](ModelRecord& record) { StoreControls(record); },
                      .refresh_active_page = [this] { RefreshActivePage(); }};
  list_page_ = new ListPage(this, pc_devo7_, *binder_, config_, std::move(host), ac_load_compare_,
                            ac_export_to_csv_);
  list_page_->lists().SetDecimalSeparator(LocaleDecimalSeparator());
  list_page_->AddListviewItems(findChild<QMenu*>(QStringLiteral("miListview")));
  SetShowHandler(QStringLiteral("tsDetailedList"), [this] { list_page_->tsDetailedListShow(); });

  ConnectDesignedHandlers();
  ConnectRules();
  ConnectPageControls();
  if (auto* defaults = findChild<QPushButton*>(QStringLiteral("btnSetDefaults"))) {
    connect(defaults, &QPushButton::clicked, this, &TfrmDevo7Model::btnSetDefaultsClick);
  }
  KeepUndoKeysFromEdits();
  // Coming back to a control after working elsewhere is a new step, not more of the old one.
  focus_changes_ = connect(qApp, &QApplication::focusChanged, this, [this] {
    CommitChange();
    history_.EndMerge();
  });
}

QSize TfrmDevo7Model::StartSize() const {
  // The designed size, widened where the screen allows so that no page control needs scroll
  // arrows for its tabs (the Function page has the most, and every tab counts, as either model
  // type may show it). The frames around a nested tab bar take less than the margin allowed.
  constexpr QSize kDesigned(819, 676);
  constexpr int kFrames = 48;
  int widest = 0;
  const QList<QTabWidget*> page_controls = pc_devo7_->findChildren<QTabWidget*>();
  for (const QTabWidget* page_control : page_controls) {
    widest = std::max(widest, page_control->tabBar()->sizeHint().width() + kFrames);
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen != nullptr ? screen->availableGeometry().width() - kFrames : 0;
  return {std::max(kDesigned.width(), std::min(widest, room)), kDesigned.height()};
}

void TfrmDevo7Model::KeepUndoKeysFromEdits() {
  const QList<QWidget*> widgets = pc_devo7_->findChildren<QWidget*>();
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
    for (const QAction* action : {ac_undo_, ac_redo_}) {
      if (action->shortcuts().contains(pressed)) {
        event->ignore();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

TfrmDevo7Model::~TfrmDevo7Model() {
  // Deleting the pages moves the focus, and the handler would run on a half-destroyed window.
  disconnect(focus_changes_);
  // The pages go before the parts that point into them.
  delete list_page_;
  rules_.reset();
  editor_opener_.reset();
  controls_.reset();
  binder_.reset();
}

void TfrmDevo7Model::CreateActions() {
  ac_new_ = MakeAction(this, "acNew", QStringLiteral("New"), QStringLiteral("New"));
  ac_new_->setShortcut(QKeySequence::New);
  ac_new_->setIcon(ToolIcon("document-new", QStyle::SP_FileIcon));
  connect(ac_new_, &QAction::triggered, this, &TfrmDevo7Model::acNewExecute);

  ac_load_ = MakeAction(this, "acLoad", QStringLiteral("Load"), QStringLiteral("Load model data"));
  ac_load_->setShortcut(QKeySequence::Open);
  ac_load_->setIcon(ToolIcon("document-open", QStyle::SP_DialogOpenButton));
  connect(ac_load_, &QAction::triggered, this, &TfrmDevo7Model::acLoadExecute);

  ac_reload_ =
      MakeAction(this, "acReload", QStringLiteral("Reload"), QStringLiteral("Reload current file"));
  ac_reload_->setIcon(ToolIcon("view-refresh", QStyle::SP_BrowserReload));
  connect(ac_reload_, &QAction::triggered, this, &TfrmDevo7Model::acReloadExecute);

  ac_save_ = MakeAction(this, "acSave", QStringLiteral("Save"), QStringLiteral("Save data"));
  ac_save_->setShortcut(QKeySequence::Save);
  ac_save_->setIcon(ToolIcon("document-save", QStyle::SP_DialogSaveButton));
  connect(ac_save_, &QAction::triggered, this, &TfrmDevo7Model::acSaveExecute);

  ac_save_as_ =
      MakeAction(this, "acSaveAs", QStringLiteral("Save as"), QStringLiteral("Save data as"));
  ac_save_as_->setShortcut(QKeySequence::SaveAs);
  ac_save_as_->setIcon(ToolIcon("document-save-as", QStyle::SP_DriveFDIcon));
  connect(ac_save_as_, &QAction::triggered, this, &TfrmDevo7Model::acSaveAsExecute);

  ac_load_compare_ = MakeAction(this, "acLoadCompare", QStringLiteral("Compare"),
                                QStringLiteral("Load another file to compare"));
  ac_load_compare_->setIcon(ToolIcon("edit-find", QStyle::SP_FileDialogContentsView));
  connect(ac_load_compare_, &QAction::triggered, this, &TfrmDevo7Model::acLoadCompareExecute);

  ac_export_to_csv_ = MakeAction(this, "acExportToCSV", QStringLiteral("Export to CSV"),
                                 QStringLiteral("Export listview to CSV"));
  ac_export_to_csv_->setIcon(ToolIcon("document-export", QStyle::SP_FileDialogDetailedView));
  connect(ac_export_to_csv_, &QAction::triggered, this, &TfrmDevo7Model::acExportToCSVExecute);

  ac_devo_transfer_ = MakeAction(this, "acDevoTransfer", QStringLiteral("Devo7 Transfer"), {});
  ac_devo_transfer_->setIcon(ToolIcon("network-transmit-receive", QStyle::SP_DriveNetIcon));
  connect(ac_devo_transfer_, &QAction::triggered, this, &TfrmDevo7Model::acDevoTransferExecute);

  ac_about_ = MakeAction(this, "acAbout", QStringLiteral("About"), {});
  connect(ac_about_, &QAction::triggered, this, &TfrmDevo7Model::acAboutExecute);

  ac_undo_ = MakeAction(this, "acUndo", QStringLiteral("Undo"), QStringLiteral("Undo"));
  ac_undo_->setShortcuts(QKeySequence::Undo);
  ac_undo_->setIcon(ToolIcon("edit-undo", QStyle::SP_ArrowBack));
  ac_undo_->setEnabled(false);
  connect(ac_undo_, &QAction::triggered, this, &TfrmDevo7Model::acUndoExecute);

  ac_redo_ = MakeAction(this, "acRedo", QStringLiteral("Redo"), QStringLiteral("Redo"));
  // Ctrl+Shift+Z on every platform, beside the platform's own redo keys.
  QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
  const QKeySequence shift_z(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  if (!redo_keys.contains(shift_z)) redo_keys.prepend(shift_z);
  ac_redo_->setShortcuts(redo_keys);
  ac_redo_->setIcon(ToolIcon("edit-redo", QStyle::SP_ArrowForward));
  ac_redo_->setEnabled(false);
  connect(ac_redo_, &QAction::triggered, this, &TfrmDevo7Model::acRedoExecute);

  ac_exit_ = MakeAction(this, "acExit", QStringLiteral("Exit"), QStringLiteral("Exit program"));
  ac_exit_->setShortcut(QKeySequence::Quit);
  connect(ac_exit_, &QAction::triggered, this, &TfrmDevo7Model::acExitExecute);
}

void TfrmDevo7Model::CreateMenus() {
  QMenuBar* mm_main = menuBar();
  mm_main->setObjectName(QStringLiteral("mmMain"));

  QMenu* mi_file = mm_main->addMenu(QStringLiteral("File"));
  mi_file->setObjectName(QStringLiteral("miFile"));
  mi_file->addAction(ac_new_);
  mi_file->addSeparator();
  mi_file->addAction(ac_load_);
  mi_file->addAction(ac_reload_);
  mi_load_again_ = mi_file->addMenu(QStringLiteral("Load again"));
  mi_load_again_->setObjectName(QStringLiteral("miLoadAgain"));
  connect(mi_load_again_, &QMenu::triggered, this, &TfrmDevo7Model::miLoadAgainClick);
  mi_file->addSeparator();
  mi_file->addAction(ac_devo_transfer_);
  mi_file->addSeparator();
  mi_file->addAction(ac_load_compare_);
  QAction* mi_export = mi_file->addAction(QStringLiteral("Export"));
  mi_export->setObjectName(QStringLiteral("miExportToCSV"));
  connect(mi_export, &QAction::triggered, ac_export_to_csv_, &QAction::trigger);
  mi_file->addSeparator();
  QAction* mi_export_text = mi_file->addAction(QStringLiteral("Export as text..."));
  mi_export_text->setObjectName(QStringLiteral("miExportText"));
  connect(mi_export_text, &QAction::triggered, this, &TfrmDevo7Model::acExportTextExecute);
  QAction* mi_import_text = mi_file->addAction(QStringLiteral("Import text..."));
  mi_import_text->setObjectName(QStringLiteral("miImportText"));
  connect(mi_import_text, &QAction::triggered, this, &TfrmDevo7Model::acImportTextExecute);
  mi_file->addSeparator();
  QAction* mi_print_report = mi_file->addAction(QStringLiteral("Print report..."));
  mi_print_report->setObjectName(QStringLiteral("miPrintReport"));
  mi_print_report->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
  connect(mi_print_report, &QAction::triggered, this, &TfrmDevo7Model::acPrintReportExecute);
  QAction* mi_export_report = mi_file->addAction(QStringLiteral("Export report..."));
  mi_export_report->setObjectName(QStringLiteral("miExportReport"));
  connect(mi_export_report, &QAction::triggered, this, &TfrmDevo7Model::acExportReportExecute);
  mi_file->addSeparator();
  mi_file->addAction(ac_save_);
  mi_file->addAction(ac_save_as_);
  mi_file->addSeparator();
  mi_file->addAction(ac_exit_);

  QMenu* mi_edit = mm_main->addMenu(QStringLiteral("Edit"));
  mi_edit->setObjectName(QStringLiteral("miEdit"));
  mi_edit->addAction(ac_undo_);
  mi_edit->addAction(ac_redo_);

  QMenu* mi_options = mm_main->addMenu(QStringLiteral("Options"));
  mi_options->setObjectName(QStringLiteral("miOptions"));

  QMenu* mi_language = mi_options->addMenu(QStringLiteral("Language"));
  mi_language->setObjectName(QStringLiteral("miLanguage"));
  auto* languages = new QActionGroup(this);
  mi_english_ = MakeAction(languages, "miEnglish", QStringLiteral("English"), {});
  mi_english_->setData(QStringLiteral("en"));
  mi_german_ = MakeAction(languages, "miGerman", QStringLiteral("German"), {});
  mi_german_->setData(QStringLiteral("de"));
  for (QAction* item : {mi_english_, mi_german_}) {
    item->setCheckable(true);
    mi_language->addAction(item);
    connect(item, &QAction::triggered, this,
            [this, item] { SelectLanguage(item->data().toString()); });
  }

  QMenu* mi_model_type = mi_options->addMenu(QStringLiteral("Startup Modeltype"));
  mi_model_type->setObjectName(QStringLiteral("miModelType"));
  auto* model_types = new QActionGroup(this);
  mi_heli_ = MakeAction(model_types, "miHeli", QStringLiteral("Heli"), {});
  mi_wing_ = MakeAction(model_types, "miWing", QStringLiteral("Wing"), {});
  for (QAction* item : {mi_heli_, mi_wing_}) {
    item->setCheckable(true);
    mi_model_type->addAction(item);
  }
  connect(mi_heli_, &QAction::triggered, this, [this] { SelectDefaultModeltype(0); });
  connect(mi_wing_, &QAction::triggered, this, [this] { SelectDefaultModeltype(1); });

  // The list page fills it.
  QMenu* mi_listview = mi_options->addMenu(QStringLiteral("Listview"));
  mi_listview->setObjectName(QStringLiteral("miListview"));

  mi_show_toolbar_ = MakeAction(this, "miShowToolbar", QStringLiteral("Show Toolbar"), {});
  mi_show_toolbar_->setCheckable(true);
  mi_options->addAction(mi_show_toolbar_);
  connect(mi_show_toolbar_, &QAction::triggered, this, &TfrmDevo7Model::miShowToolbarClick);

  QAction* mi_about = mm_main->addAction(ac_about_->text());
  mi_about->setObjectName(QStringLiteral("miAbout"));
  connect(mi_about, &QAction::triggered, ac_about_, &QAction::trigger);
}

void TfrmDevo7Model::CreateToolBar() {
  tb_devo7_ = addToolBar(QStringLiteral("Devo7"));
  tb_devo7_->setObjectName(QStringLiteral("tbDevo7"));
  tb_devo7_->setMovable(false);
  // The action's own toggle would hide the bar behind the back of "Show Toolbar".
  tb_devo7_->toggleViewAction()->setEnabled(false);
  const auto add = [this](QAction* action, const char* name) {
    tb_devo7_->addAction(action);
    if (QWidget* button = tb_devo7_->widgetForAction(action)) {
      button->setObjectName(QLatin1String(name));
    }
  };
  add(ac_new_, "tbNew");
  tb_devo7_->addSeparator();
  add(ac_load_, "tbLoad");
  add(ac_reload_, "tbReload");
  tb_devo7_->addSeparator();
  add(ac_save_, "tbSave");
  add(ac_save_as_, "tbSaveAs");
  tb_devo7_->addSeparator();
  add(ac_load_compare_, "tbCompare");
  add(ac_export_to_csv_, "tbExport");
  tb_devo7_->addSeparator();
  add(ac_devo_transfer_, "tbTransfer");
  if (QWidget* transfer = tb_devo7_->widgetForAction(ac_devo_transfer_)) {
    transfer->setToolTip(QStringLiteral("Devo7 Transfer"));
  }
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
}

QString TfrmDevo7Model::StatusText(int panel) const { return status_panels_[panel]->text(); }

void TfrmDevo7Model::SetFileName(const QString& name) {
  file_name_ = name;
  QString title = FormatText(Tr(texts::kPgmCaption), QString::fromUtf8(ProgramVersion()));
  if (!name.isEmpty()) title += QStringLiteral(" - ") + name;
  setWindowTitle(title);
  ac_reload_->setEnabled(!name.isEmpty());
  ac_save_->setEnabled(!name.isEmpty());
  ac_load_compare_->setEnabled(true);
}

void TfrmDevo7Model::SetModified(bool modified) {
  modified_ = modified;
  status_panels_[0]->setText(modified ? Tr(texts::kStatModified) : QString());
}

void TfrmDevo7Model::SetToolbarVisible(bool visible, bool store) {
  tb_devo7_->setVisible(visible);
  mi_show_toolbar_->setChecked(visible);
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
  setWindowTitle(FormatText(Tr(texts::kPgmCaption), QString::fromUtf8(ProgramVersion())));
  HideControlHint();
  InitControls();

  if (config_.DefaultType() == 0) {
    InitRecord(working_record_, ModelType::Heli);
    mi_heli_->setChecked(true);
  } else {
    InitRecord(working_record_, ModelType::Aero);
    mi_wing_->setChecked(true);
  }

  if (!developer_mode_) {
    for (const char* name :
         {"pcDevo7", "pcModel", "pcFunction", "pcFunctionMixers", "pcFunctionProgramMix"}) {
      if (auto* page_control = findChild<QTabWidget*>(QLatin1String(name))) {
        SwitchToFirstVisiblePage(page_control);
      }
    }
    SetTabVisible(findChild<QWidget*>(QStringLiteral("tsRaw")), false);
  }

  SetFileName({});

  const QString language = QString::fromStdString(config_.Language());
  for (QAction* item : {mi_english_, mi_german_}) {
    item->setChecked(item->data().toString() == language);
  }

  for (const std::string& entry : config_.LoadHistory()) {
    load_history_.append(QString::fromStdString(entry));
  }
  for (qsizetype i = load_history_.size() - 1; i >= 0; --i) AddHistoryMenuItem(load_history_[i]);

  list_page_->ApplyStoredOptions();
  SetToolbarVisible(config_.ShowToolbar(), false);

  LoadCommandLineFiles();
  ApplyPlacement();
  RefreshControls(working_record_);
}

void TfrmDevo7Model::SwitchToFirstVisiblePage(QTabWidget* page_control) {
  for (int i = 0; i < page_control->count(); ++i) {
    if (page_control->isTabVisible(i)) {
      page_control->setCurrentIndex(i);
      return;
    }
  }
}

void TfrmDevo7Model::LoadCommandLineFiles() {
  for (const QString& argument : arguments_) {
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) continue;
    if (!QFileInfo(argument).isFile()) continue;
    if (LoadFile(working_record_, argument)) SetFileName(argument);
  }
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
  move(left, top);
  resize(width, height);
}

void TfrmDevo7Model::closeEvent(QCloseEvent* event) {
  if (modified_ && !dialogs_.Confirm(Tr(texts::kExitCaption), Tr(texts::kExitMessage))) {
    event->ignore();
    return;
  }
  config_.WriteLeft(x());
  config_.WriteTop(y());
  config_.WriteWidth(width());
  config_.WriteHeight(height());
  event->accept();
}

void TfrmDevo7Model::acExitExecute() { close(); }

void TfrmDevo7Model::acAboutExecute() {
  const QString version = QString::fromUtf8(ProgramVersion());
  dialogs_.ShowInformation(Tr(texts::kAboutCaption), FormatText(Tr(texts::kAboutMessage), version));
}

void TfrmDevo7Model::btnSetDefaultsClick() {
  if (!dialogs_.Confirm(Tr(texts::kSetDefaultsCaption), Tr(texts::kSetDefaultsMessage))) return;
  InitRecord(working_record_, binder_->ControlsModelType());
  RefreshControls(working_record_);
  SetFileName({});
}

void TfrmDevo7Model::SelectLanguage(const QString& language) {
  // The texts of this run stay as they are: the named texts were translated once at start-up.
  config_.WriteLanguage(language.toStdString());
  dialogs_.ShowInformation(Tr(texts::kChangeLanguageCaption), Tr(texts::kChangeLanguageMessage));
}

void TfrmDevo7Model::SelectDefaultModeltype(int model_type) {
  config_.WriteDefaultType(model_type);
}

void TfrmDevo7Model::miShowToolbarClick() {
  SetToolbarVisible(mi_show_toolbar_->isChecked(), true);
}

void TfrmDevo7Model::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TfrmDevo7Model::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  const QString file_name = urls.constFirst().toLocalFile();
  if (IsModelTextFile(ToPath(file_name))) {
    ImportChosenText(file_name);
  } else {
    LoadChosenFile(file_name);
  }
}

}  // namespace trimwell
