// The List view and Raw Data pages: the views on the record lists, their menus and options, and
// the jump from a row to the control that edits it.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "settings/devo7_config.h"
#include "window/list_highlight_delegate.h"
#include "window/tfrm_devo7_model.h"

namespace trimwell {
namespace {

// Designed widths are pixels of a font in which the offset text just fills the Offset column. A
// wider font widens every designed column alike, so no offset is cut short.
double DesignScale(const QTreeView& view) {
  // Column 0 is the Offset column, and its designed width comes from the header role. Zero,
  // negative or missing means no scaling.
  const int designed = view.model()->headerData(0, Qt::Horizontal, kColumnWidthRole).toInt();
  if (designed <= 0) return 1.0;
  const QFontMetrics metrics = view.fontMetrics();
  int widest_digit = 0;
  // Offsets are hex, and in a proportional font the digits differ in width, so the widest one sets
  // the measure.
  for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
    widest_digit = std::max(widest_digit, metrics.horizontalAdvance(digit));
  }
  // "0x", a space and eight digits, as in "0x000A 0010", and the margins the delegate keeps.
  const int margins =
      2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
  // Worked example: "0x " at 18 px, a widest digit of 8 px and a focus margin of 2 give 18 + 64 +
  // 2*(2+1) = 88. With a designed width of 80 this scales every column by 1.1. A narrower font
  // keeps the scale at 1, and the scale is taken once, when the view gets its columns.
  const int needed = metrics.horizontalAdvance(QStringLiteral("0x ")) + 8 * widest_digit + margins;
  return std::max(1.0, static_cast<double>(needed) / designed);
}

// Keeps a report view's columns as its model designs them: captions come with the model, widths
// and visibility from the header roles. A rebuild resets the model, which makes the header forget
// its sections, so the widths the user dragged are carried over the reset.
class ReportColumns : public QObject {
 public:
  // The view is the parent, so this object lives as long as the view, and its connections end with
  // it. The first Apply sets every column from the header roles.
  explicit ReportColumns(QTreeView* view) : QObject(view), view_(view), scale_(DesignScale(*view)) {
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ReportColumns::RememberWidths);
    // After a reset every column gets its designed width, or the width the user had dragged where
    // one was remembered.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Apply(0, Count() - 1, true); });
    connect(model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
              // Inserted columns are new, so the remembered widths at those indexes belong to
              // other columns and are not used.
              Apply(first, last, true, /*use_remembered=*/false);
            });
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
              // A header data change re-applies only visibility. The widths the user set stay.
              if (orientation == Qt::Horizontal) Apply(first, last, false);
            });
    Apply(0, Count() - 1, true);
  }

 private:
  [[nodiscard]] int Count() const { return view_->model()->columnCount(); }

  // Hidden sections are remembered as -1, so after the reset they take their designed width rather
  // than the zero size a hidden section reports.
  void RememberWidths() {
    const QHeaderView* header = view_->header();
    remembered_.assign(static_cast<std::size_t>(header->count()), -1);
    for (int section = 0; section < header->count(); ++section) {
      if (!header->isSectionHidden(section)) {
        remembered_[static_cast<std::size_t>(section)] = header->sectionSize(section);
      }
    }
  }

  // A negative designed width means the header's default size, and otherwise it is the designed
  // width times scale_, rounded. A positive remembered width overrides both. Visibility always
  // follows the visible role. Any pass with use_remembered clears the remembered widths, so they
  // serve at most one pass. With no columns, last is -1 and the loop does not run.
  void Apply(int first, int last, bool widths, bool use_remembered = true) {
    QHeaderView* header = view_->header();
    const QAbstractItemModel* model = view_->model();
    for (int section = first; section <= last; ++section) {
      if (widths) {
        const int designed = model->headerData(section, Qt::Horizontal, kColumnWidthRole).toInt();
        int width = designed < 0 ? header->defaultSectionSize()
                                 : static_cast<int>(std::lround(designed * scale_));
        if (use_remembered && section < static_cast<int>(remembered_.size()) &&
            remembered_[static_cast<std::size_t>(section)] > 0) {
          width = remembered_[static_cast<std::size_t>(section)];
        }
        header->resizeSection(section, width);
      }
      header->setSectionHidden(
          section, !model->headerData(section, Qt::Horizontal, kColumnVisibleRole).toBool());
    }
    if (use_remembered) remembered_.clear();
  }

  QTreeView* view_;
  const double scale_;
  std::vector<int> remembered_;
};

// The parent owns the item. A QActionGroup parent also makes the item a member of that group.
QAction* MakeItem(QObject* parent, const char* name, const QString& caption,
                  bool checkable = false) {
  auto* item = new QAction(caption, parent);
  item->setObjectName(QLatin1String(name));
  item->setCheckable(checkable);
  return item;
}

// Menus take "&" for a mnemonic; a file name must show as it is.
QString MenuCaption(const std::string& text) {
  // "R&D" becomes "R&&D", which the menu shows as "R&D".
  return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

// Both views share one delegate, which the window owns. Only the detailed view gets header-click
// sorting, the double-click jump and the context menu. focusChanged fires for every focus change
// in the application, and TrackEditingFocus picks out the ones that count.
void TfrmDevo7Model::CreateListViews() {
  ts_detailed_list_ = FindControl(QStringLiteral("tsDetailedList"));
  ts_raw_ = FindControl(QStringLiteral("tsRaw"));
  lv_detailed_ = findChild<QTreeView*>(QStringLiteral("lvDetailed"));
  lv_raw_ = findChild<QTreeView*>(QStringLiteral("lvRaw"));
  auto* delegate = new ListHighlightDelegate(this);

  lv_detailed_->setModel(&lists_->detailed());
  lv_detailed_->setItemDelegate(delegate);
  new ReportColumns(lv_detailed_);
  lv_detailed_->header()->setSectionsClickable(true);
  connect(lv_detailed_->header(), &QHeaderView::sectionClicked, this,
          &TfrmDevo7Model::lvDetailedColumnClick);
  connect(lv_detailed_, &QAbstractItemView::doubleClicked, this, &TfrmDevo7Model::miJumpToControl);
  CreateDetailedListPopup();
  lv_detailed_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lv_detailed_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // For a scroll area the requested point is in viewport coordinates, so it is mapped from the
    // viewport.
    pm_detailed_list_->popup(lv_detailed_->viewport()->mapToGlobal(at));
  });

  lv_raw_->setModel(&lists_->raw());
  lv_raw_->setItemDelegate(delegate);
  new ReportColumns(lv_raw_);

  SetShowHandler(QStringLiteral("tsDetailedList"), [this] { tsDetailedListShow(); });
  focus_tracking_ = connect(qApp, &QApplication::focusChanged, this,
                            [this](QWidget*, QWidget* now) { TrackEditingFocus(now); });
}

// aboutToShow refreshes the enabled and checked states each time the menu opens. The compare and
// export items forward to the window's actions, so they behave exactly as those do.
void TfrmDevo7Model::CreateDetailedListPopup() {
  pm_detailed_list_ = new QMenu(this);
  pm_detailed_list_->setObjectName(QStringLiteral("pmDetailedList"));
  connect(pm_detailed_list_, &QMenu::aboutToShow, this, &TfrmDevo7Model::pmDetailedListPopup);

  mi_dv_jump_ = MakeItem(pm_detailed_list_, "miDVJump", QStringLiteral("Jump to input control"));
  connect(mi_dv_jump_, &QAction::triggered, this, &TfrmDevo7Model::miJumpToControl);
  pm_detailed_list_->addAction(mi_dv_jump_);
  pm_detailed_list_->setDefaultAction(mi_dv_jump_);
  pm_detailed_list_->addSeparator();

  QAction* mi_compare =
      MakeItem(pm_detailed_list_, "miCompare", QStringLiteral("load compare data"));
  mi_compare->setIcon(ac_load_compare_->icon());
  connect(mi_compare, &QAction::triggered, ac_load_compare_, &QAction::trigger);
  pm_detailed_list_->addAction(mi_compare);
  mi_remove_compare_ = pm_detailed_list_->addMenu(QStringLiteral("remove compare data"));
  mi_remove_compare_->setObjectName(QStringLiteral("miRemoveCompare"));
  connect(mi_remove_compare_, &QMenu::triggered, this, &TfrmDevo7Model::miRemoveCompareClick);
  QAction* mi_dv_export = MakeItem(pm_detailed_list_, "miDVExport", ac_export_to_csv_->text());
  mi_dv_export->setIcon(ac_export_to_csv_->icon());
  connect(mi_dv_export, &QAction::triggered, ac_export_to_csv_, &QAction::trigger);
  pm_detailed_list_->addAction(mi_dv_export);
  pm_detailed_list_->addSeparator();

  QMenu* mi_show_data = pm_detailed_list_->addMenu(QStringLiteral("Show"));
  mi_show_data->setObjectName(QStringLiteral("miShowData"));
  // The Show items are parented to the window, not the submenu. "&&" shows a single "&".
  mi_show_offset_ = MakeItem(this, "miShowOffset", QStringLiteral("Offset && Len"), true);
  mi_show_raw_data_ = MakeItem(this, "miShowRawData", QStringLiteral("Raw data"), true);
  mi_show_all_data_ = MakeItem(this, "miShowAllData", QStringLiteral("Non matching data"), true);
  mi_show_unknown_data_ = MakeItem(this, "miShowUnknownData", QStringLiteral("Unknown data"), true);
  mi_show_data->addActions(
      {mi_show_offset_, mi_show_raw_data_, mi_show_all_data_, mi_show_unknown_data_});
  connect(mi_show_offset_, &QAction::triggered, this, &TfrmDevo7Model::miShowOffsetClick);
  connect(mi_show_raw_data_, &QAction::triggered, this, &TfrmDevo7Model::ShowRawData);
  connect(mi_show_all_data_, &QAction::triggered, this, &TfrmDevo7Model::ShowAllData);
  connect(mi_show_unknown_data_, &QAction::triggered, this, &TfrmDevo7Model::ShowUnknownData);

  QMenu* mi_sort_order = pm_detailed_list_->addMenu(QStringLiteral("Sort list"));
  mi_sort_order->setObjectName(QStringLiteral("miSortOrder"));
  // The group is exclusive, so one sort order is checked at a time. Its triggered signal passes
  // the clicked item to DetailedListSort.
  auto* sort_orders = new QActionGroup(this);
  mi_dv_sort_by_offset_ =
      MakeItem(sort_orders, "miDVSortByOffset", QStringLiteral("by offset"), true);
  mi_dv_sort_by_context_ =
      MakeItem(sort_orders, "miDVSortByContext", QStringLiteral("by content"), true);
  mi_sort_order->addActions({mi_dv_sort_by_offset_, mi_dv_sort_by_context_});
  connect(sort_orders, &QActionGroup::triggered, this, &TfrmDevo7Model::DetailedListSort);
}

// This remembers the last control in this window that took focus outside the list pages, so the
// list can select that control's row once the user has moved to the list. Focus in other windows,
// such as dialogs, and a null focus are ignored.
void TfrmDevo7Model::TrackEditingFocus(QWidget* now) {
  // The main tabs take the focus on the way to the list: they tell which page is wanted, not
  // which control the user was on.
  if (now == nullptr || now->window() != this || OnListPage(now) || now == pc_devo7_->tabBar()) {
    return;
  }
  editing_focus_ = now;
}

bool TfrmDevo7Model::OnListPage(const QWidget* widget) const {
  return ts_detailed_list_->isAncestorOf(widget) || ts_raw_->isAncestorOf(widget);
}

// The current focus is used, or the remembered one when the focus is on a list page or missing. A
// button inside a radio or check group reports the group's name, and a tab widget or its tab bar
// reports the current page's name. With nothing remembered, the result is empty, and no row is
// selected.
QString TfrmDevo7Model::FocusedControlName() const {
  QWidget* focus = focusWidget();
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
    // A tab bar's parent is its tab widget.
    page_control = qobject_cast<QTabWidget*>(parent);
  }
  if (page_control != nullptr) {
    return page_control->currentWidget() != nullptr ? page_control->currentWidget()->objectName()
                                                    : QString();
  }
  return focus->objectName();
}

// The controls are stored over a copy of the working record, so fields that no control holds keep
// their working values. The list then shows those values, with the row of the control being edited
// selected.
void TfrmDevo7Model::tsDetailedListShow() {
  // While RefreshControls fills the controls their values are half old, half new; it shows the
  // page again once they are all in place.
  if (filling_controls_) return;
  ModelRecord shown = working_record_;
  StoreControls(shown);
  lists_->FillListValues(shown);
  SelectDetailedRow(lists_->detailed().RowOfControl(FocusedControlName().toStdString()));
}

// A negative row clears the selection. Otherwise the whole row is selected, made current so the
// keyboard moves from it, and scrolled into view.
void TfrmDevo7Model::SelectDetailedRow(int row) {
  QItemSelectionModel* selection = lv_detailed_->selectionModel();
  if (row < 0) {
    selection->clear();
    return;
  }
  const QModelIndex index = lists_->detailed().index(row, kContentColumn);
  selection->setCurrentIndex(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lv_detailed_->scrollTo(index, QAbstractItemView::EnsureVisible);
}

// The result is the first selected row, or -1 when nothing is selected.
int TfrmDevo7Model::SelectedDetailedRow() const {
  const QModelIndexList rows = lv_detailed_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// The header sorts by any column. The sort menu then checks "by offset" only for the Offset column
// and "by content" for every other.
void TfrmDevo7Model::lvDetailedColumnClick(int column) {
  lists_->SetSortColumn(column, true);
  SyncListOptionItems();
}

// The control's name is read from the row's control column. Walking up from the control, a page
// inside a tab widget has a stack as its parent, and the tab widget is the stack's parent. Each
// such tab is made current from the innermost out, stopping at the window.
void TfrmDevo7Model::miJumpToControl() {
  const int row = SelectedDetailedRow();
  if (row < 0) return;
  QWidget* control =
      FindControl(lists_->detailed().index(row, kControlColumn).data(Qt::DisplayRole).toString());
  if (control == nullptr) return;
  for (QWidget* page = control->parentWidget(); page != nullptr && page != this;
       page = page->parentWidget()) {
    QWidget* stack = page->parentWidget();
    auto* page_control =
        qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
    // A page whose tab the rules have hidden does not apply to the model; it is never shown.
    const int index = page_control != nullptr ? page_control->indexOf(page) : -1;
    if (index >= 0 && page_control->isTabVisible(index)) page_control->setCurrentIndex(index);
  }
  // isVisible and isEnabled are false as soon as any parent is hidden or disabled.
  if (control->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

// Jump is offered only for a selected row that names a control, and Remove compare only when there
// are comparisons.
void TfrmDevo7Model::pmDetailedListPopup() {
  const int row = SelectedDetailedRow();
  mi_dv_jump_->setEnabled(
      row >= 0 &&
      !lists_->detailed().index(row, kControlColumn).data(Qt::DisplayRole).toString().isEmpty());
  SyncListOptionItems();
  mi_remove_compare_->menuAction()->setEnabled(!mi_remove_compare_->actions().isEmpty());
}

void TfrmDevo7Model::miRemoveCompareClick(QAction* item) {
  // The item's position equals the comparison's index, because the submenu is rebuilt with one
  // item per comparison in their order.
  const auto index = mi_remove_compare_->actions().indexOf(item);
  if (index < 0) return;
  lists_->RemoveComparison(static_cast<int>(index));
  RebuildRemoveCompareItems();
}

void TfrmDevo7Model::RebuildRemoveCompareItems() {
  // The clicked item may be among them, so they go once its signal has returned.
  const QList<QAction*> old_items = mi_remove_compare_->actions();
  for (QAction* item : old_items) {
    mi_remove_compare_->removeAction(item);
    item->deleteLater();
  }
  for (const Comparison& comparison : lists_->comparisons()) {
    QAction* item = mi_remove_compare_->addAction(MenuCaption(comparison.caption));
    item->setObjectName(QStringLiteral("miRemoveCompareItem"));
  }
  mi_remove_compare_->menuAction()->setEnabled(!lists_->comparisons().empty());
}

void TfrmDevo7Model::miListviewClick() { SyncListOptionItems(); }

// The popup items and the main menu's mi_mm_ items are set from the same list state, so the two
// menus always agree.
void TfrmDevo7Model::SyncListOptionItems() {
  const RowOptions rows = lists_->row_options();
  for (const auto& [item, checked] :
       {std::pair{mi_show_offset_, lists_->show_offset()},
        std::pair{mi_mm_show_offset_, lists_->show_offset()},
        std::pair{mi_show_raw_data_, lists_->show_raw_data()},
        std::pair{mi_mm_show_raw_data_, lists_->show_raw_data()},
        std::pair{mi_show_all_data_, rows.show_all_data},
        std::pair{mi_mm_show_non_matching_, rows.show_all_data},
        std::pair{mi_show_unknown_data_, rows.show_unknown_data},
        std::pair{mi_mm_show_unknown_data_, rows.show_unknown_data}}) {
    item->setChecked(checked);
  }
  // Any sort column other than Offset checks "by content". In the popup's exclusive group,
  // checking one item unchecks the other.
  const bool by_offset = lists_->sort_column() == kOffsetColumn;
  (by_offset ? mi_dv_sort_by_offset_ : mi_dv_sort_by_context_)->setChecked(true);
  (by_offset ? mi_sort_by_offset_ : mi_sort_by_context_)->setChecked(true);
}

// triggered passes the item's new checked state. The list option changes first, and then both
// menus are synced to it.
void TfrmDevo7Model::miShowOffsetClick(bool checked) {
  lists_->SetShowOffset(checked, true);
  SyncListOptionItems();
}

void TfrmDevo7Model::ShowRawData(bool checked) {
  lists_->SetShowRawData(checked, true);
  SyncListOptionItems();
}

void TfrmDevo7Model::ShowAllData(bool checked) {
  lists_->SetShowAllData(checked, true);
  SyncListOptionItems();
}

void TfrmDevo7Model::ShowUnknownData(bool checked) {
  lists_->SetShowUnknownData(checked, true);
  SyncListOptionItems();
}

void TfrmDevo7Model::DetailedListSort(QAction* item) {
  lists_->SetSortColumn(item->data().toInt(), true);
  SyncListOptionItems();
}

// This overload takes a path and has its arguments the other way round. It converts the path
// through UTF-16 and reports through the QString overload's messages.
bool TfrmDevo7Model::LoadFile(const std::filesystem::path& path, ModelRecord& record) {
  return LoadFile(record, QString::fromStdU16String(path.u16string()));
}

// Each option is written on its own. Boolean options arrive as int and count as true for any
// nonzero value, and the sort column is stored as its number.
void TfrmDevo7Model::StoreOption(ListOption option, int value) {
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
  }
}

}  // namespace trimwell
