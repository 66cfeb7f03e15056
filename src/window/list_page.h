// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_LIST_PAGE_H_
#define TRIMWELL_WINDOW_LIST_PAGE_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/model_record.h"
#include "listview/record_lists.h"

class QAction;
class QMenu;
class QTabWidget;
class QTreeView;
class QWidget;

namespace trimwell {

class ControlBinder;
class TDevo7Config;

// The List view and Raw Data pages: report views on the record lists, the list popup and the
// option items of the main menu's Listview submenu, and the jump from a row to the control that
// edits it.
class ListPage : public QObject, private RecordListsHost {
  Q_OBJECT

 public:
  // What the page needs of the window around it.
  struct Host {
    // Loads a comparison file, telling the user why when it fails.
    std::function<bool(const std::filesystem::path& path, ModelRecord& record)> load_file;
    // The record the controls hold now, which is what saving would write.
    std::function<void(ModelRecord& record)> store_controls;
    std::function<void()> refresh_active_page;
    // Puts a record with values taken from a comparison into the controls as one edit, then
    // shows the message unless it is empty.
    std::function<void(const ModelRecord& record, const QString& message)> take_values;
  };

  // pages is the window's page control holding the two list pages; binder finds the controls a
  // row jumps to. Actions are those of the window that the popup offers too.
  ListPage(QWidget* window, QTabWidget* pages, const ControlBinder& binder, TDevo7Config& config,
           Host host, QAction* compare, QAction* export_to_csv);
  ~ListPage() override;

  [[nodiscard]] RecordLists& lists() { return lists_; }
  [[nodiscard]] const RecordLists& lists() const { return lists_; }
  [[nodiscard]] QMenu* popup() const { return popup_; }
  [[nodiscard]] QWidget* detailed_page() const { return ts_detailed_list_; }

  // Adds the option and sort items of the main menu to its Listview submenu.
  void AddListviewItems(QMenu* listview);
  // The options as stored, applied at start without storing them again; the rows follow with
  // the first rebuild.
  void ApplyStoredOptions();

  // Refills the main values from the controls and selects the row of the control the user was
  // on.
  void tsDetailedListShow();
  void lvDetailedColumnClick(int column);
  void miJumpToControl();
  void pmDetailedListPopup();
  void miRemoveCompareClick(QAction* item);
  void miListviewClick();
  // The working model takes the comparison's values of the selected rows, a section header
  // standing for its section.
  void TakeValuesFrom(int comparison);
  void SetOption(ListOption option, bool checked);
  void DetailedListSort(QAction* item);
  // A comparison file was added or removed.
  void RebuildRemoveCompareItems();

 protected:
  // Enter on a row of the detailed list jumps as a double-click does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One list option, its item in the main menu and its item in the popup.
  struct OptionItems {
    ListOption option;
    QAction* menu_item;
    QAction* popup_item;
  };

  bool LoadFile(const std::filesystem::path& path, ModelRecord& record) override;
  void StoreOption(ListOption option, int value) override;
  void RefreshActivePage() override { host_.refresh_active_page(); }

  void CreatePopup(QAction* compare, QAction* export_to_csv);
  void CreateOptionItems();
  void SyncOptionItems();
  void TrackEditingFocus(QWidget* now);
  [[nodiscard]] bool OnListPage(const QWidget* widget) const;
  [[nodiscard]] QString FocusedControlName() const;
  void SelectDetailedRow(int row);
  // Descriptor indexes of the selected rows the view shows.
  [[nodiscard]] std::vector<std::size_t> SelectedDescriptors() const;
  void RebuildTakeItems();
  void EnableTakeItems();
  [[nodiscard]] int SelectedDetailedRow() const;

  QWidget* window_;
  QTabWidget* pages_;
  const ControlBinder& binder_;
  TDevo7Config& config_;
  Host host_;
  RecordLists lists_;

  QWidget* ts_detailed_list_ = nullptr;
  QWidget* ts_raw_ = nullptr;
  QTreeView* lv_detailed_ = nullptr;
  QTreeView* lv_raw_ = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* mi_remove_compare_ = nullptr;
  // One item per comparison in the popup (before mi_dv_export_) and at the end of the main
  // menu's Listview submenu (after listview_take_separator_).
  QAction* mi_dv_export_ = nullptr;
  QMenu* mi_listview_ = nullptr;
  QAction* listview_take_separator_ = nullptr;
  std::vector<QAction*> take_items_;
  QAction* mi_dv_jump_ = nullptr;
  std::vector<OptionItems> options_;
  // Sort items: main menu and popup, by offset and by content.
  QAction* mi_sort_by_offset_ = nullptr;
  QAction* mi_sort_by_context_ = nullptr;
  QAction* mi_dv_sort_by_offset_ = nullptr;
  QAction* mi_dv_sort_by_context_ = nullptr;
  // The last control outside the list pages that had the focus: showing a page moves the focus
  // onto that page, so the focus itself no longer tells which control the user was on.
  QPointer<QWidget> editing_focus_;
  QMetaObject::Connection focus_tracking_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_LIST_PAGE_H_
