// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_WINDOW_ACTIONS_H_
#define TRIMWELL_WINDOW_WINDOW_ACTIONS_H_

#include <QList>
#include <array>
#include <cstddef>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace trimwell {

// The commands of the main window. Menus, tool bar and shortcuts are built from one table of
// them, so a command is described in one place.
enum class WindowAction : std::size_t {
  kNew,
  kNewFromWizard,
  kLoad,
  kReload,
  kSave,
  kSaveAs,
  kLoadCompare,
  kExportToCsv,
  kExportText,
  kImportText,
  kPrintReport,
  kExportReport,
  kDevoTransfer,
  kTransmitterLibrary,
  kUndo,
  kRedo,
  kFindField,
  kExit,
  kAbout,
  kShowToolbar,
  kEnglish,
  kGerman,
  kHeli,
  kWing,
};
inline constexpr std::size_t kWindowActionCount = static_cast<std::size_t>(WindowAction::kWing) + 1;

// Every action of the window, made from the table: object name, caption, hint, shortcuts, and
// the theme's icon with one of the style's own where the theme has none.
class WindowActions {
 public:
  explicit WindowActions(QMainWindow& window);

  [[nodiscard]] QAction* operator[](WindowAction action) const {
    return actions_[static_cast<std::size_t>(action)];
  }

  // The menu bar, with the submenus the parts fill ("miLoadAgain", "miListview") left empty, and
  // the tool bar "tbDevo7".
  void BuildMenus(QMainWindow& window) const;
  [[nodiscard]] QToolBar* BuildToolBar(QMainWindow& window) const;

 private:
  std::array<QAction*, kWindowActionCount> actions_{};
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_WINDOW_ACTIONS_H_
