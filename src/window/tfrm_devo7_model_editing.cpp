// The window's side of editing: binding the pages, putting a record into them, the change
// handlers that keep the modified state, and running the page rules of the page in view.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <exception>

#include "core/data_dictionary.h"
#include "pages/check_group.h"
#include "pages/combo_box.h"
#include "pages/control_factory.h"
#include "pages/rules/page_rules.h"
#include "editors/editor_opener.h"
#include "window/list_page.h"
#include "window/tfrm_devo7_model.h"
#include "binding/user_dialogs.h"
#include "binding/widget_controls.h"
#include "binding/window_texts.h"

namespace trimwell {
namespace {

// Holds a flag set for as long as it lives, also when what it guards throws.
class FlagSetter {
 public:
  // The previous value is restored rather than false, so nested setters on one flag work: an inner
  // setter made while the flag is already true leaves it true when it ends, and only the outermost
  // setter clears it.
  explicit FlagSetter(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~FlagSetter() { flag_ = was_; }
  FlagSetter(const FlagSetter&) = delete;
  FlagSetter& operator=(const FlagSetter&) = delete;

 private:
  bool& flag_;
  const bool was_;
};

}  // namespace

// Only a QAbstractButton gets the handler; any other widget is passed over without connecting
// anything and without an error.
void TfrmDevo7Model::ConnectClick(QWidget* button, std::function<void()> handler) {
  if (auto* tool_button = qobject_cast<QAbstractButton*>(button)) {
    connect(tool_button, &QAbstractButton::clicked, this, std::move(handler));
  }
}

void TfrmDevo7Model::sbFunctionThrottleCurveNormalClick(QWidget* sender) {
  (void)editor_opener_->OpenCurveEditor(sender);
}

void TfrmDevo7Model::sbEditBalanceCurve(QWidget* sender) {
  (void)editor_opener_->OpenBalanceEditor(sender);
}

void TfrmDevo7Model::sbFunctionDRExpClick(QWidget* sender) {
  (void)editor_opener_->OpenDrExpoEditor(sender);
}

// The binder wires every bound control to DataChanged and returns the names it could not find;
// each one gets its own error dialog, so several missing names mean several dialogs.
void TfrmDevo7Model::InitControls() {
  const QStringList missing = binder_->InitControls([this] { DataChanged(); }, this);
  for (const QString& name : missing) {
    dialogs_.ShowError(QStringLiteral("InitControls"),
                       FormatText(QStringLiteral("missing control \"%s\""), name));
  }
}

// Walks every descendant of pc_devo7_. Change-style cases only fill in a handler, which is
// connected once after the switch. Button and check-group cases connect directly and leave the
// handler empty. A control whose type does not match its case ends up with nothing connected.
void TfrmDevo7Model::ConnectDesignedHandlers() {
  const QList<QWidget*> widgets = pc_devo7_->findChildren<QWidget*>();
  for (QWidget* control : widgets) {
    std::function<void()> handler;
    switch (DesignedHandlerOf(control)) {
      case DesignedHandler::kDataChanged:
        handler = [this] { DataChanged(); };
        break;
      case DesignedHandler::kDataChangedImmediateRefresh:
        handler = [this] { DataChangedImmediateRefresh(); };
        break;
      case DesignedHandler::kComboboxDataChangedInhibitTest:
        if (auto* combo_box = qobject_cast<QComboBox*>(control)) {
          handler = [this, combo_box] { ComboboxDataChangedInhibitTest(combo_box); };
        }
        break;
      case DesignedHandler::kSwitchAlwaysOnItemClick:
        if (auto* group = qobject_cast<CheckGroup*>(control)) {
          connect(group, &CheckGroup::itemClicked, this,
                  [this, group](int index) { cgSwitchAlwaysOnItemClick(group, index); });
        }
        break;
      case DesignedHandler::kModelWingTypeChange:
        handler = [this] { cbModelWingTypeChange(); };
        break;
      case DesignedHandler::kTimerTimeChange:
        handler = [this] { edFunctionTimerTimeChange(); };
        break;
      case DesignedHandler::kModelNameTypeClick:
        handler = [this] { rgModelNameTypeClick(); };
        break;
      case DesignedHandler::kCurveEditor:
        ConnectClick(control, [this, control] { sbFunctionThrottleCurveNormalClick(control); });
        break;
      case DesignedHandler::kBalanceEditor:
        ConnectClick(control, [this, control] { sbEditBalanceCurve(control); });
        break;
      case DesignedHandler::kDrExpEditor:
        ConnectClick(control, [this, control] { sbFunctionDRExpClick(control); });
        break;
      case DesignedHandler::kNone:
        break;
    }
    // An empty handler covers kNone, the directly connected cases and type mismatches, so
    // ConnectChange runs only for a real change handler.
    if (handler) ControlBinder::ConnectChange(control, this, std::move(handler));
  }
}

// Rule names are Latin-1 text given as data and size, so they need no terminating zero. A name
// with no matching control is skipped. Show rules are keyed by the page widget and run by
// RunShowHandler; list-open rules run just before a ComboBox shows its popup.
void TfrmDevo7Model::ConnectRules() {
  for (const rules::RuleBinding& binding : rules_->bindings()) {
    QWidget* control = FindControl(QString::fromLatin1(
        binding.control.data(), static_cast<qsizetype>(binding.control.size())));
    if (control == nullptr) continue;
    switch (binding.event) {
      case rules::RuleEvent::kShow:
        show_handlers_.insert(control, binding.run);
        break;
      case rules::RuleEvent::kListOpen:
        if (auto* combo_box = qobject_cast<ComboBox*>(control)) {
          connect(combo_box, &ComboBox::aboutToShowPopup, this, binding.run);
        }
        break;
    }
  }
}

// Covers every tab widget in the window, not only pc_devo7_. A tab change runs the show handler of
// the page now in view. An index of -1 gives a null page, which has no handler, so nothing runs.
void TfrmDevo7Model::ConnectPageControls() {
  const QList<QTabWidget*> page_controls = findChildren<QTabWidget*>();
  for (QTabWidget* page_control : page_controls) {
    connect(page_control, &QTabWidget::currentChanged, this,
            [this, page_control](int index) { RunShowHandler(page_control->widget(index)); });
  }
}

// An unknown page name is ignored and no handler is stored.
void TfrmDevo7Model::SetShowHandler(const QString& page_name, std::function<void()> handler) {
  if (QWidget* page = FindControl(page_name)) show_handlers_.insert(page, std::move(handler));
}

// A page without a stored handler is a no-op.
void TfrmDevo7Model::RunShowHandler(QWidget* page) {
  const auto handler = show_handlers_.constFind(page);
  if (handler != show_handlers_.cend()) (*handler)();
}

void TfrmDevo7Model::RunShowHandler(rules::Control page) {
  RunShowHandler(controls_->Widget(page));
}

void TfrmDevo7Model::SetTabVisible(QWidget* page, bool visible) {
  controls_->SetTabVisible(page, visible);
}

// Skipped while filling, because FillControls refreshes once after its fill. Also skipped while
// the rules are already running, because rules that change controls would otherwise re-enter
// through the change handlers. FlagSetter clears the flag even when a rule throws.
void TfrmDevo7Model::RefreshActivePage() {
  if (filling_ || running_rules_) return;
  const FlagSetter running(running_rules_);
  RunShowHandler(pc_devo7_->currentWidget());
}

// If filling throws, the error is shown and the modified state is left unchanged. History is still
// reset to whatever the controls now hold. Clearing change_pending_ drops any edit still queued,
// so a queued CommitChange finds nothing to record.
void TfrmDevo7Model::RefreshControls(const ModelRecord& record) {
  try {
    SetModified(FillControls(record));
  } catch (const std::exception& error) {
    ShowGeneralError(QString::fromStdString(error.what()));
  }
  ModelRecord shown{};
  StoreControls(shown);
  history_.Reset(shown);
  change_pending_ = false;
  UpdateUndoActions();
}

// The fill works on a copy, so the input cannot change under it while handlers run during the
// fill.
bool TfrmDevo7Model::FillControls(const ModelRecord& record) {
  const ModelRecord copy = record;
  // refreshing_ spans the whole fill, but filling_ covers only the inner block. RefreshActivePage
  // can therefore run the page rules afterwards, while DataChanged still ignores the change events
  // those rules cause.
  const FlagSetter refreshing(refreshing_);
  list_page_->lists().RebuildRawList();
  list_page_->lists().RebuildDetailedList(ModelTypeOf(copy));
  ModelRecord shown{};
  {
    const FlagSetter filling(filling_);
    rules_->PrepareForRecord();
    binder_->RefreshControls(copy);
    rules_->RecordShown(false);
    binder_->StoreControls(shown);
  }
  ModelTypeShown(binder_->ControlsModelType());
  RefreshActivePage();
  // The rules of the page in view may have had to change a value of the record (a mate that
  // the wing cannot have): then the controls no longer hold what was loaded, and saying so is
  // the only honest state.
  ModelRecord ruled{};
  binder_->StoreControls(ruled);
  UpdateChannelMap();
  return ruled != shown;
}

// Coalesces all change events of one pass through the event loop into a single undo step. The
// first event queues CommitChange and fixes the source. Later events only overwrite
// pending_record_ in DataChanged, so the step stores the last state with the first source.
void TfrmDevo7Model::NoteChange(const QObject* source) {
  if (change_pending_) return;
  change_pending_ = true;
  pending_source_ = source;
  QMetaObject::invokeMethod(this, &TfrmDevo7Model::CommitChange, Qt::QueuedConnection);
}

// Returns early when the step was already committed by undo or redo, or was dropped by
// RefreshControls.
void TfrmDevo7Model::CommitChange() {
  if (!change_pending_) return;
  change_pending_ = false;
  history_.Record(pending_record_, pending_source_);
  pending_source_ = nullptr;
  UpdateUndoActions();
}

// Commits any queued edit first, so that edit becomes its own step and undo goes back past it
// instead of skipping it.
void TfrmDevo7Model::acUndoExecute() {
  CommitChange();
  if (const ModelRecord* record = history_.Undo()) ShowHistoryState(*record);
}

void TfrmDevo7Model::acRedoExecute() {
  CommitChange();
  if (const ModelRecord* record = history_.Redo()) ShowHistoryState(*record);
}

// Whether the rules altered the restored record is ignored here; the modified state is measured
// against the working record instead.
void TfrmDevo7Model::ShowHistoryState(const ModelRecord& record) {
  try {
    (void)FillControls(record);
  } catch (const std::exception& error) {
    ShowGeneralError(QString::fromStdString(error.what()));
  }
  // The working record stays the baseline, so undoing every edit of a file is unmodified again.
  ModelRecord shown{};
  StoreControls(shown);
  SetModified(shown != working_record_);
  UpdateUndoActions();
}

void TfrmDevo7Model::UpdateUndoActions() {
  ac_undo_->setEnabled(history_.CanUndo());
  ac_redo_->setEnabled(history_.CanRedo());
}

// Accessible names are rebuilt only when the shown model type actually changes.
void TfrmDevo7Model::ModelTypeShown(ModelType model_type) {
  if (accessible_names_type_ == model_type) return;
  accessible_names_type_ = model_type;
  binder_->UpdateAccessibleNames(model_type);
}

void TfrmDevo7Model::ShowGeneralError(const QString& text) {
  dialogs_.ShowError(QStringLiteral("Trimwell"), text);
}

// Change events caused by a fill are ignored. Modified means the controls differ from the working
// record, so editing a value and then setting it back clears it again. sender() is null when this
// is called directly rather than from a signal.
void TfrmDevo7Model::DataChanged() {
  if (refreshing_) return;
  ModelRecord scratch;
  StoreControls(scratch);
  SetModified(scratch != working_record_);
  UpdateChannelMap();
  // The last change event of an event sees the controls as the event leaves them.
  pending_record_ = scratch;
  NoteChange(sender());
}

// The page rules run before DataChanged stores the controls, so any values the rules change are
// part of the recorded state.
void TfrmDevo7Model::DataChangedImmediateRefresh() {
  if (filling_) return;
  RefreshActivePage();
  DataChanged();
}

// Items whose data is -1 are markers for choices that are not available. While refreshing, the
// availability test is skipped, so a record's unavailable choice stays selected.
void TfrmDevo7Model::ComboboxDataChangedInhibitTest(QComboBox* combo_box) {
  if (filling_) return;
  // Only a choice the user makes is undone; a record's choice stays, shown in brackets.
  if (!refreshing_) {
    // What can be chosen is worked out afresh, so the test never rests on old markers.
    if (!rules_->UpdateAvailability(controls_->ControlOf(combo_box))) RefreshActivePage();
    const int index = combo_box->currentIndex();
    // If the user picks a marker, the selection moves to the first item without one. If every item
    // is a marker, the choice stays and is recorded as usual.
    if (index >= 0 && combo_box->itemData(index).toInt() == -1) {
      for (int i = 0; i < combo_box->count(); ++i) {
        if (combo_box->itemData(i).toInt() != -1) {
          // Setting the index runs this handler again for the new item, which refreshes.
          combo_box->setCurrentIndex(i);
          return;
        }
      }
    }
  }
  DataChangedImmediateRefresh();
}

// The rules look up the group by its object name, converted to std::string, then the change is
// recorded like any other.
void TfrmDevo7Model::cgSwitchAlwaysOnItemClick(CheckGroup* group, int index) {
  rules_->SwitchAlwaysOnItemClick(controls_->Find(group->objectName().toStdString()), index);
  DataChanged();
}

void TfrmDevo7Model::cbModelWingTypeChange() {
  if (filling_) return;
  // The wing-type rule runs before the page rules, so the page shows the new wing type's options
  // before the change is recorded.
  rules_->cbModelWingTypeChange();
  RefreshActivePage();
  DataChanged();
}

void TfrmDevo7Model::edFunctionTimerTimeChange() {
  if (filling_) return;
  // Reruns the timer page's show rule, then records the change.
  rules_->function().tsFunctionTimerShow();
  DataChanged();
}

// The model type is read back from the controls only after the refresh, so it reflects what the
// rules left in place.
void TfrmDevo7Model::rgModelNameTypeClick() {
  if (filling_) return;
  DataChangedImmediateRefresh();
  const ModelType model_type = binder_->ControlsModelType();
  ModelTypeShown(model_type);
  // RefreshControls has rebuilt the lists for the record whose type the group is being set to.
  if (!refreshing_) list_page_->lists().RebuildDetailedList(model_type);
}

void TfrmDevo7Model::ShowControlHint(QWidget* control) {
  // Status panel 1 holds the hint of the control in focus; HideControlHint empties the same panel.
  status_panels_[1]->setText(ControlHint(control));
}

void TfrmDevo7Model::HideControlHint() { status_panels_[1]->clear(); }

// The members from here on forward to the list page. Each option toggle maps to a single
// ListOption through SetOption.
RecordLists& TfrmDevo7Model::Lists() { return list_page_->lists(); }
const RecordLists& TfrmDevo7Model::Lists() const { return list_page_->lists(); }
QMenu* TfrmDevo7Model::DetailedListPopup() const { return list_page_->popup(); }
void TfrmDevo7Model::tsDetailedListShow() { list_page_->tsDetailedListShow(); }
void TfrmDevo7Model::lvDetailedColumnClick(int column) {
  list_page_->lvDetailedColumnClick(column);
}
void TfrmDevo7Model::miJumpToControl() { list_page_->miJumpToControl(); }
void TfrmDevo7Model::pmDetailedListPopup() { list_page_->pmDetailedListPopup(); }
void TfrmDevo7Model::miRemoveCompareClick(QAction* item) { list_page_->miRemoveCompareClick(item); }
void TfrmDevo7Model::miListviewClick() { list_page_->miListviewClick(); }
void TfrmDevo7Model::miShowOffsetClick(bool checked) {
  list_page_->SetOption(ListOption::ShowOffset, checked);
}
void TfrmDevo7Model::ShowRawData(bool checked) {
  list_page_->SetOption(ListOption::ShowRawData, checked);
}
void TfrmDevo7Model::ShowAllData(bool checked) {
  list_page_->SetOption(ListOption::ShowAllData, checked);
}
void TfrmDevo7Model::ShowUnknownData(bool checked) {
  list_page_->SetOption(ListOption::ShowUnknownData, checked);
}
void TfrmDevo7Model::DetailedListSort(QAction* item) { list_page_->DetailedListSort(item); }

}  // namespace trimwell
