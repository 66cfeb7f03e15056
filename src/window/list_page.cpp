// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The List view and Raw Data pages: the views on the record lists, their menus and options, and
// the jump from a row to the control that edits it.

#include "window/list_page.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <vector>

#include "binding/control_binder.h"
#include "binding/window_texts.h"
#include "core/data_dictionary.h"
#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "pages/rules/take_values.h"
#include "settings/devo7_config.h"
#include "window/control_jump.h"
#include "window/list_highlight_delegate.h"
#include "window/load_history_menu.h"
#include "window/report_columns.h"

namespace trimwell {
namespace {

// Hides the rows the detailed list does not show. The view forgets hidden rows on a reset, and
// any new value may make a row differ or agree, so every change of the model applies them again.
class ShownRows : public QObject {
 public:
  // Parented to the view, so it is deleted with it. Each model signal that can change which rows
  // exist, what they hold or which the filter keeps runs Apply again.
  ShownRows(QTreeView* view, DetailedListModel* model) : QObject(view), view_(view), model_(model) {
    const auto apply = [this] { Apply(); };
    connect(model, &QAbstractItemModel::modelReset, this, apply);
    connect(model, &QAbstractItemModel::dataChanged, this, apply);
    connect(model, &QAbstractItemModel::layoutChanged, this, apply);
    connect(model, &QAbstractItemModel::rowsRemoved, this, apply);
    connect(model, &QAbstractItemModel::columnsInserted, this, apply);
    connect(model, &QAbstractItemModel::columnsRemoved, this, apply);
    connect(model, &DetailedListModel::rowFilterChanged, this, apply);
  }

 private:
  // Touches only rows whose state is wrong: a row is hidden while it should show when isRowHidden
  // is true and shown[r] is true, or visible while it should hide when both are false. Either way
  // the two are equal, and setRowHidden gets !shown[r]. Rows past the end of the vector are left
  // as they are.
  void Apply() {
    const std::vector<bool> shown = model_->ShownRows();
    // An invalid index stands for the root, so the calls below address top-level rows.
    const QModelIndex root;
    for (std::size_t r = 0; r < shown.size(); ++r) {
      const int row = static_cast<int>(r);
      if (view_->isRowHidden(row, root) == shown[r]) view_->setRowHidden(row, root, !shown[r]);
    }
  }

  QTreeView* view_;
  DetailedListModel* model_;
};

// The action belongs to its parent: a menu, an action group or this page. Its object name lets the
// items be found by name, and it is checkable only when asked.
QAction* MakeItem(QObject* parent, const char* name, const QString& caption,
                  bool checkable = false) {
  auto* item = new QAction(caption, parent);
  item->setObjectName(QLatin1String(name));
  item->setCheckable(checkable);
  return item;
}

}  // namespace

// The record lists call back into this object through its RecordListsHost base, for loading
// comparison files and storing options.
ListPage::ListPage(QWidget* window, QTabWidget* pages, const ControlBinder& binder,
                   TDevo7Config& config, Host host, QAction* compare, QAction* export_to_csv)
    : QObject(window),
      window_(window),
      pages_(pages),
      binder_(binder),
      config_(config),
      host_(std::move(host)),
      lists_(static_cast<RecordListsHost&>(*this)) {
  // The two tab sheets holding the lists; OnListPage tests focus against them.
  ts_detailed_list_ = binder.FindControl(QStringLiteral("tsDetailedList"));
  ts_raw_ = binder.FindControl(QStringLiteral("tsRaw"));
  lv_detailed_ = pages->findChild<QTreeView*>(QStringLiteral("lvDetailed"));
  lv_raw_ = pages->findChild<QTreeView*>(QStringLiteral("lvRaw"));
  // One delegate, owned by this page, draws the cells of both views.
  auto* delegate = new ListHighlightDelegate(this);

  lv_detailed_->setModel(&lists_.detailed());
  // Rows are taken from a comparison by the handful, so several can be selected.
  lv_detailed_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lv_detailed_->setItemDelegate(delegate);
  // ShownRows, made next, is parented to the view, so it needs no owner here.
  new ReportColumns(lv_detailed_);
  new ShownRows(lv_detailed_, &lists_.detailed());
  // A header click sorts by that column, through lvDetailedColumnClick.
  lv_detailed_->header()->setSectionsClickable(true);
  connect(lv_detailed_->header(), &QHeaderView::sectionClicked, this,
          &ListPage::lvDetailedColumnClick);
  connect(lv_detailed_, &QAbstractItemView::doubleClicked, this, &ListPage::miJumpToControl);
  // The filter turns Enter on a selected row into a jump, like a double click.
  lv_detailed_->installEventFilter(this);
  // The option and sort items must exist before the popup is built, since CreatePopup adds them to
  // its submenus.
  CreateOptionItems();
  CreatePopup(compare, export_to_csv);
  // The request gives a position in viewport coordinates, which popup() needs in global ones.
  lv_detailed_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lv_detailed_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(lv_detailed_->viewport()->mapToGlobal(at)); });

  // The raw list shares the delegate and column sizing but has no row filter, sorting, popup or
  // jump.
  lv_raw_->setModel(&lists_.raw());
  lv_raw_->setItemDelegate(delegate);
  new ReportColumns(lv_raw_);

  // The connection is kept so the destructor can cut it before the pages go.
  focus_tracking_ = connect(qApp, &QApplication::focusChanged, this,
                            [this](QWidget*, QWidget* now) { TrackEditingFocus(now); });
}

ListPage::~ListPage() {
  // Deleting the pages moves the application's focus, which must not reach a half-destroyed
  // page.
  disconnect(focus_tracking_);
}

// Each list option gets two checkable twins, one for the main List view menu and one for the
// popup. Both call SetOption, and SyncOptionItems keeps their checks equal.
void ListPage::CreateOptionItems() {
  struct OptionDesign {
    ListOption option;
    const char* menu_name;
    const char* menu_caption;
    const char* popup_name;
    const char* popup_caption;
  };
  // Sorting has no entry here; it is offered through the two action groups below instead.
  static constexpr OptionDesign kOptions[] = {
      {ListOption::ShowOffset, "miMMShowOffset", "Show &Offset && Len", "miShowOffset",
       "&Offset && Len"},
      {ListOption::ShowRawData, "miMMShowRawData", "Show &Raw data", "miShowRawData", "&Raw data"},
      {ListOption::ShowAllData, "miMMShowNonMatching", "Show &all data", "miShowAllData",
       "&Non matching data"},
      {ListOption::ShowUnknownData, "miMMShowUnknownData", "Show &unknown data",
       "miShowUnknownData", "&Unknown data"},
      {ListOption::DifferencesOnly, "miMMShowDifferencesOnly", "Show &differences only",
       "miShowDifferencesOnly", "&Differences only"},
  };
  for (const OptionDesign& design : kOptions) {
    OptionItems items{design.option,
                      MakeItem(this, design.menu_name, QLatin1String(design.menu_caption), true),
                      MakeItem(this, design.popup_name, QLatin1String(design.popup_caption), true)};
    for (QAction* item : {items.menu_item, items.popup_item}) {
      connect(item, &QAction::triggered, this,
              [this, option = design.option](bool checked) { SetOption(option, checked); });
    }
    options_.push_back(items);
  }

  // The sort items carry the column they sort by.
  auto* menu_orders = new QActionGroup(this);
  // An action group is exclusive by default, so checking one sort item of a group unchecks the
  // other.
  mi_sort_by_offset_ =
      MakeItem(menu_orders, "miSortByOffset", QStringLiteral("&Sort by Offset"), true);
  mi_sort_by_context_ =
      MakeItem(menu_orders, "miSortByContext", QStringLiteral("Sort by &Content"), true);
  auto* popup_orders = new QActionGroup(this);
  mi_dv_sort_by_offset_ =
      MakeItem(popup_orders, "miDVSortByOffset", QStringLiteral("by &offset"), true);
  mi_dv_sort_by_context_ =
      MakeItem(popup_orders, "miDVSortByContext", QStringLiteral("by &content"), true);
  // DetailedListSort reads the column back from this data.
  for (QAction* item : {mi_sort_by_offset_, mi_dv_sort_by_offset_}) item->setData(kOffsetColumn);
  for (QAction* item : {mi_sort_by_context_, mi_dv_sort_by_context_}) item->setData(kContentColumn);
  for (QActionGroup* orders : {menu_orders, popup_orders}) {
    connect(orders, &QActionGroup::triggered, this, &ListPage::DetailedListSort);
  }
}

// Builds the list's context menu, owned by the window. Take items are inserted into it later,
// before the export item.
void ListPage::CreatePopup(QAction* compare, QAction* export_to_csv) {
  popup_ = new QMenu(window_);
  popup_->setObjectName(QStringLiteral("pmDetailedList"));
  connect(popup_, &QMenu::aboutToShow, this, &ListPage::pmDetailedListPopup);

  mi_dv_jump_ = MakeItem(popup_, "miDVJump", QStringLiteral("&Jump to input control"));
  connect(mi_dv_jump_, &QAction::triggered, this, &ListPage::miJumpToControl);
  popup_->addAction(mi_dv_jump_);
  // The default action is the one a double click would do, the jump.
  popup_->setDefaultAction(mi_dv_jump_);
  popup_->addSeparator();

  // The popup's own item forwards to the window's compare action and borrows its icon, so both act
  // alike.
  QAction* mi_compare = MakeItem(popup_, "miCompare", QStringLiteral("&load compare data"));
  mi_compare->setIcon(compare->icon());
  connect(mi_compare, &QAction::triggered, compare, &QAction::trigger);
  popup_->addAction(mi_compare);
  // Filled by RebuildRemoveCompareItems with one item per comparison, in the order of
  // lists_.comparisons(). The submenu's triggered signal hands over the clicked item.
  mi_remove_compare_ = popup_->addMenu(QStringLiteral("&remove compare data"));
  mi_remove_compare_->setObjectName(QStringLiteral("miRemoveCompare"));
  connect(mi_remove_compare_, &QMenu::triggered, this, &ListPage::miRemoveCompareClick);
  // Besides exporting, this item marks where RebuildTakeItems inserts the take items.
  mi_dv_export_ = MakeItem(popup_, "miDVExport", export_to_csv->text());
  mi_dv_export_->setIcon(export_to_csv->icon());
  connect(mi_dv_export_, &QAction::triggered, export_to_csv, &QAction::trigger);
  popup_->addAction(mi_dv_export_);
  popup_->addSeparator();

  QMenu* mi_show_data = popup_->addMenu(QStringLiteral("&Show"));
  mi_show_data->setObjectName(QStringLiteral("miShowData"));
  for (const OptionItems& items : options_) mi_show_data->addAction(items.popup_item);

  QMenu* mi_sort_order = popup_->addMenu(QStringLiteral("S&ort list"));
  mi_sort_order->setObjectName(QStringLiteral("miSortOrder"));
  mi_sort_order->addActions({mi_dv_sort_by_offset_, mi_dv_sort_by_context_});
}

// Until this runs, mi_listview_ is null and take items go only to the popup. After it, each
// comparison gets one take item in each menu.
void ListPage::AddListviewItems(QMenu* listview) {
  connect(listview, &QMenu::aboutToShow, this, &ListPage::miListviewClick);
  for (const OptionItems& items : options_) listview->addAction(items.menu_item);
  listview->addSeparator();
  listview->addActions({mi_sort_by_offset_, mi_sort_by_context_});
  mi_listview_ = listview;
  // The separator before the take items stays hidden while there are no comparisons.
  listview_take_separator_ = listview->addSeparator();
  listview_take_separator_->setVisible(false);
}

// Passes false as the second argument, where the menu handlers pass true, when setting the lists
// from the stored configuration at start. The two row options are set together in one call.
void ListPage::ApplyStoredOptions() {
  lists_.SetSortColumn(config_.SortColumn(), false);
  lists_.SetShowOffset(config_.ShowOffset(), false);
  lists_.SetShowRawData(config_.ShowRawData(), false);
  lists_.SetRowOptions(
      {.show_all_data = config_.ShowAllData(), .show_unknown_data = config_.ShowUnknownData()});
  lists_.SetDifferencesOnly(config_.DifferencesOnly(), false);
  SyncOptionItems();
}

// Remembers the last control focused in this window outside the list pages. FocusedControlName
// falls back on it once the focus has moved into a list.
void ListPage::TrackEditingFocus(QWidget* now) {
  // The main tabs take the focus on the way to the list: they tell which page is wanted, not
  // which control the user was on.
  if (now == nullptr || now->window() != window_ || OnListPage(now) || now == pages_->tabBar()) {
    return;
  }
  editing_focus_ = now;
}

bool ListPage::OnListPage(const QWidget* widget) const {
  return ts_detailed_list_->isAncestorOf(widget) || ts_raw_->isAncestorOf(widget);
}

// Names the control whose row the list should select. A button inside a RadioGroup or CheckGroup
// yields the group's name. A page control or its tab bar yields the name of its current page. Any
// other widget yields its own name, and an empty string results when nothing was focused.
QString ListPage::FocusedControlName() const {
  QWidget* focus = window_->focusWidget();
  if (focus == nullptr || OnListPage(focus)) focus = editing_focus_;
  if (focus == nullptr) return {};
  QWidget* parent = focus->parentWidget();
  if (qobject_cast<RadioGroup*>(parent) != nullptr ||
      qobject_cast<CheckGroup*>(parent) != nullptr) {
    return parent->objectName();
  }
  // A page control takes the focus with its tab bar.
  auto* page_control = qobject_cast<QTabWidget*>(focus);
  if (page_control == nullptr && qobject_cast<QTabBar*>(focus) != nullptr) {
    page_control = qobject_cast<QTabWidget*>(parent);
  }
  if (page_control != nullptr) {
    return page_control->currentWidget() != nullptr ? page_control->currentWidget()->objectName()
                                                    : QString();
  }
  return focus->objectName();
}

// Fills the list with the values the controls hold now, copied into a zeroed record, then selects
// the row of the control last edited. When no row belongs to it, the row is negative and the
// selection is cleared.
void ListPage::tsDetailedListShow() {
  ModelRecord shown{};
  host_.store_controls(shown);
  lists_.FillListValues(shown);
  SelectDetailedRow(lists_.detailed().RowOfControl(FocusedControlName().toStdString()));
}

// Selecting through the content column with the Rows flag selects the whole row and makes it
// current.
void ListPage::SelectDetailedRow(int row) {
  QItemSelectionModel* selection = lv_detailed_->selectionModel();
  if (row < 0) {
    selection->clear();
    return;
  }
  const QModelIndex index = lists_.detailed().index(row, kContentColumn);
  selection->setCurrentIndex(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lv_detailed_->scrollTo(index, QAbstractItemView::EnsureVisible);
}

// The first row the selection model reports, or -1 when none is selected.
int ListPage::SelectedDetailedRow() const {
  const QModelIndexList rows = lv_detailed_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// Passes true, as the menu handlers do. A column other than offset shows as "by content" in the
// sort items, because SyncOptionItems checks the offset items only for kOffsetColumn.
void ListPage::lvDetailedColumnClick(int column) {
  lists_.SetSortColumn(column, true);
  SyncOptionItems();
}

// Enter is consumed only when a row is selected; otherwise it reaches the view as usual.
bool ListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lv_detailed_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && SelectedDetailedRow() >= 0) {
      miJumpToControl();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// The hidden control column holds the name of the control that edits the row's field.
void ListPage::miJumpToControl() {
  const int row = SelectedDetailedRow();
  if (row < 0) return;
  QWidget* control = binder_.FindControl(
      lists_.detailed().index(row, kControlColumn).data(Qt::DisplayRole).toString());
  JumpToControl(control);
}

// Runs before the popup shows. Jump is enabled only for a selected row that names a control, and
// the remove submenu only when it holds items.
void ListPage::pmDetailedListPopup() {
  const int row = SelectedDetailedRow();
  mi_dv_jump_->setEnabled(
      row >= 0 &&
      !lists_.detailed().index(row, kControlColumn).data(Qt::DisplayRole).toString().isEmpty());
  SyncOptionItems();
  mi_remove_compare_->menuAction()->setEnabled(!mi_remove_compare_->actions().isEmpty());
  EnableTakeItems();
}

void ListPage::miListviewClick() {
  SyncOptionItems();
  EnableTakeItems();
}

// The item's position in the submenu is the comparison's index, because the items are built in
// that order.
void ListPage::miRemoveCompareClick(QAction* item) {
  const auto index = mi_remove_compare_->actions().indexOf(item);
  if (index < 0) return;
  lists_.RemoveComparison(static_cast<int>(index));
  RebuildRemoveCompareItems();
}

// After a removal the numbers shift. For example, removing the first of two comparisons leaves one
// item numbered 1, so every item is rebuilt, the take items too.
void ListPage::RebuildRemoveCompareItems() {
  // The clicked item may be among them, so they go once its signal has returned.
  const QList<QAction*> old_items = mi_remove_compare_->actions();
  for (QAction* item : old_items) {
    mi_remove_compare_->removeAction(item);
    item->deleteLater();
  }
  int number = 0;
  for (const Comparison& comparison : lists_.comparisons()) {
    QAction* item = mi_remove_compare_->addAction(
        NumberedMenuCaption(++number, QString::fromStdString(comparison.caption)));
    item->setObjectName(QStringLiteral("miRemoveCompareItem"));
  }
  mi_remove_compare_->menuAction()->setEnabled(!lists_.comparisons().empty());
  RebuildTakeItems();
}

// Per comparison, the popup's item is pushed first and then the List view menu's, if that menu
// exists. EnableTakeItems relies on this pairing.
void ListPage::RebuildTakeItems() {
  // Like the remove items, the clicked one may be among them.
  for (QAction* item : take_items_) {
    for (QMenu* menu : {popup_, mi_listview_}) {
      if (menu != nullptr) menu->removeAction(item);
    }
    item->deleteLater();
  }
  take_items_.clear();
  const std::vector<Comparison>& comparisons = lists_.comparisons();
  for (std::size_t i = 0; i < comparisons.size(); ++i) {
    // Numbered as the items that remove a comparison, so one key picks the file.
    const QString caption = NumberedMenuCaption(
        static_cast<int>(i) + 1, FormatText(Tr(texts::kTakeValuesFrom),
                                            QString::fromStdString(comparisons[i].caption)));
    for (QMenu* menu : {popup_, mi_listview_}) {
      if (menu == nullptr) continue;
      QAction* item = MakeItem(menu, menu == popup_ ? "miDVTakeValues" : "miTakeValues", caption);
      connect(item, &QAction::triggered, this,
              [this, index = static_cast<int>(i)] { TakeValuesFrom(index); });
      if (menu == popup_) {
        // In the popup the take items sit just above export, after the compare items.
        popup_->insertAction(mi_dv_export_, item);
      } else {
        menu->addAction(item);
      }
      take_items_.push_back(item);
    }
  }
  if (listview_take_separator_ != nullptr) {
    listview_take_separator_->setVisible(!comparisons.empty());
  }
  EnableTakeItems();
}

// Maps each take item back to its file. With both menus there are two items per file, so item 3
// belongs to file 3 / 2 = 1. An item is enabled only when rows are selected and that comparison
// holds a record.
void ListPage::EnableTakeItems() {
  const bool selected = !SelectedDescriptors().empty();
  const std::vector<Comparison>& comparisons = lists_.comparisons();
  const std::size_t per_file = mi_listview_ != nullptr ? 2 : 1;
  for (std::size_t i = 0; i < take_items_.size(); ++i) {
    const std::size_t file = i / per_file;
    take_items_[i]->setEnabled(selected && file < comparisons.size() &&
                               comparisons[file].record.has_value());
  }
}

// Turns the selected, visible rows into the sequence numbers of their rows, which FieldsToTake
// receives as descriptors. Rows past the end of the list are skipped.
std::vector<std::size_t> ListPage::SelectedDescriptors() const {
  std::vector<std::size_t> selected;
  const std::vector<DetailedRow>& rows = lists_.detailed().rows();
  const QModelIndexList indexes = lv_detailed_->selectionModel()->selectedRows();
  for (const QModelIndex& index : indexes) {
    // A range dragged over the list takes in the rows "differences only" hides; they agree.
    const auto row = static_cast<std::size_t>(index.row());
    if (row < rows.size() && !lv_detailed_->isRowHidden(index.row(), QModelIndex())) {
      selected.push_back(static_cast<std::size_t>(rows[row].sequence));
    }
  }
  return selected;
}

// Copies the selected fields from one comparison into the values the controls hold now. An index
// out of range, or a comparison without a record, does nothing.
void ListPage::TakeValuesFrom(int comparison) {
  const std::vector<Comparison>& comparisons = lists_.comparisons();
  if (comparison < 0 || static_cast<std::size_t>(comparison) >= comparisons.size()) return;
  const Comparison& source = comparisons[static_cast<std::size_t>(comparison)];
  if (!source.record) return;
  ModelRecord working{};
  host_.store_controls(working);
  const rules::TakenValues taken = rules::TakeValues(
      working, *source.record, rules::FieldsToTake(SelectedDescriptors(), ModelTypeOf(working)));
  // Stays empty when every field was taken. Otherwise it names the comparison and gives one line
  // per refused field.
  QString message;
  if (!taken.not_taken.empty()) {
    QStringList lines;
    for (const rules::NotTaken& refused : taken.not_taken) {
      lines.append(QString::fromStdString(refused.message));
    }
    message = FormatText(Tr(texts::kTakeValuesNotTaken),
                         {QString::fromStdString(source.caption), lines.join(QLatin1Char('\n'))});
  }
  // The page's show handler runs with the rules and selects the row of the control last edited;
  // the user's rows stay selected instead, to take them from another comparison too.
  const QItemSelection selection = lv_detailed_->selectionModel()->selection();
  // The selection is saved above and restored here, because the show handler run by take_values
  // selects another row.
  host_.take_values(taken.record, message);
  lv_detailed_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Sets both twins of each option from the lists' state. SortColumn has no item, so it only falls
// through.
void ListPage::SyncOptionItems() {
  const RowOptions rows = lists_.row_options();
  for (const OptionItems& items : options_) {
    bool checked = false;
    switch (items.option) {
      case ListOption::ShowOffset:
        checked = lists_.show_offset();
        break;
      case ListOption::ShowRawData:
        checked = lists_.show_raw_data();
        break;
      case ListOption::ShowAllData:
        checked = rows.show_all_data;
        break;
      case ListOption::ShowUnknownData:
        checked = rows.show_unknown_data;
        break;
      case ListOption::DifferencesOnly:
        checked = lists_.differences_only();
        break;
      case ListOption::SortColumn:
        break;
    }
    items.menu_item->setChecked(checked);
    items.popup_item->setChecked(checked);
  }
  // Checking one item of an exclusive group unchecks the other, so a single setChecked per group
  // is enough.
  const bool by_offset = lists_.sort_column() == kOffsetColumn;
  (by_offset ? mi_dv_sort_by_offset_ : mi_dv_sort_by_context_)->setChecked(true);
  (by_offset ? mi_sort_by_offset_ : mi_sort_by_context_)->setChecked(true);
}

// The clicked item is already checked; SyncOptionItems brings its twin in line.
void ListPage::SetOption(ListOption option, bool checked) {
  switch (option) {
    case ListOption::ShowOffset:
      lists_.SetShowOffset(checked, true);
      break;
    case ListOption::ShowRawData:
      lists_.SetShowRawData(checked, true);
      break;
    case ListOption::ShowAllData:
      lists_.SetShowAllData(checked, true);
      break;
    case ListOption::ShowUnknownData:
      lists_.SetShowUnknownData(checked, true);
      break;
    case ListOption::DifferencesOnly:
      lists_.SetDifferencesOnly(checked, true);
      break;
    case ListOption::SortColumn:
      break;
  }
  SyncOptionItems();
}

void ListPage::DetailedListSort(QAction* item) {
  lists_.SetSortColumn(item->data().toInt(), true);
  SyncOptionItems();
}

// The record lists read comparison files through this; the window's load_file does the reading.
bool ListPage::LoadFile(const std::filesystem::path& path, ModelRecord& record) {
  return host_.load_file(path, record);
}

// Writes one option to the configuration. The sort column is stored as the number given; any other
// option is true when the value is not zero.
void ListPage::StoreOption(ListOption option, int value) {
  switch (option) {
    case ListOption::SortColumn:
      config_.WriteSortColumn(value);
      break;
    case ListOption::ShowOffset:
      config_.WriteShowOffset(value != 0);
      break;
    case ListOption::ShowRawData:
      config_.WriteShowRawData(value != 0);
      break;
    case ListOption::ShowAllData:
      config_.WriteShowAllData(value != 0);
      break;
    case ListOption::ShowUnknownData:
      config_.WriteShowUnknownData(value != 0);
      break;
    case ListOption::DifferencesOnly:
      config_.WriteDifferencesOnly(value != 0);
      break;
  }
}

}  // namespace trimwell
