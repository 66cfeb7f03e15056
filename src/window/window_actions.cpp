// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/window_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <variant>

// The window is a static library: its resources are linked in only when something calls for them.
static void InitActionIcons() { Q_INIT_RESOURCE(action_icons); }

namespace trimwell {
namespace {

// The keys of a command: the one written out here works everywhere (the README lists it), and the
// platform's own keys for the command work beside it. Qt's standard keys alone differ by
// platform and desktop (Save As has none on Windows or a plain X11 session).
struct Keys {
  // UnknownKey means no platform keys, and an empty combination means no written-out key.
  QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
  QKeyCombination combination{};
};

struct ActionSpec {
  WindowAction id;
  const char* object_name;
  // "&" marks the mnemonic, which differs from those of the other items of its menu.
  const char* caption;
  const char* hint;  // null: the caption without its dots and "&", as Qt derives it
  Keys keys;
  const char* theme_icon;  // null: none
  QStyle::StandardPixmap fallback_icon;
  bool checkable = false;
  // Items of one group exclude each other; 0 is no group.
  int group = 0;
  const char* data = nullptr;
};

// SP_CustomBase is the start of the custom range rather than a standard pixmap, so it marks "no
// fallback".
constexpr QStyle::StandardPixmap kNoIcon = QStyle::SP_CustomBase;

// clang-format off
const ActionSpec kActions[] = {
  {WindowAction::kNew, "acNew", "&New", "New", {QKeySequence::New, Qt::CTRL | Qt::Key_N}, "document-new", QStyle::SP_FileIcon},
  {WindowAction::kNewFromWizard, "acNewFromWizard", "New from &wizard...", nullptr,
   {QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_N}, "document-new", QStyle::SP_FileIcon},
  {WindowAction::kLoad, "acLoad", "&Load", "Load model data", {QKeySequence::Open, Qt::CTRL | Qt::Key_O}, "document-open", QStyle::SP_DialogOpenButton},
  {WindowAction::kReload, "acReload", "&Reload", "Reload current file", {}, "view-refresh", QStyle::SP_BrowserReload},
  {WindowAction::kSave, "acSave", "&Save", "Save data", {QKeySequence::Save, Qt::CTRL | Qt::Key_S}, "document-save", QStyle::SP_DialogSaveButton},
  {WindowAction::kSaveAs, "acSaveAs", "Save &as", "Save data as", {QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S}, "document-save-as", QStyle::SP_DriveFDIcon},
  {WindowAction::kLoadCompare, "acLoadCompare", "&Compare", "Load another file to compare", {}, "edit-find", QStyle::SP_FileDialogContentsView},
  {WindowAction::kExportToCsv, "acExportToCSV", "&Export to CSV", "Export listview to CSV", {}, "document-export", QStyle::SP_FileDialogDetailedView},
  {WindowAction::kExportText, "miExportText", "Export as &text...", nullptr, {}, nullptr, kNoIcon},
  {WindowAction::kImportText, "miImportText", "&Import text...", nullptr, {}, nullptr, kNoIcon},
  {WindowAction::kPrintReport, "miPrintReport", "&Print report...", nullptr, {}, "document-print", kNoIcon},
  {WindowAction::kExportReport, "miExportReport", "Export rep&ort...", nullptr, {}, nullptr, kNoIcon},
  {WindowAction::kDevoTransfer, "acDevoTransfer", "&Devo7 Transfer", nullptr, {}, "network-transmit-receive", QStyle::SP_DriveNetIcon},
  {WindowAction::kTransmitterLibrary, "acTransmitterLibrary", "Transmitter li&brary...", nullptr, {}, nullptr, kNoIcon},
  {WindowAction::kUndo, "acUndo", "&Undo", "Undo", {QKeySequence::Undo, Qt::CTRL | Qt::Key_Z}, "edit-undo", QStyle::SP_ArrowBack},
  {WindowAction::kRedo, "acRedo", "&Redo", "Redo", {QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}, "edit-redo", QStyle::SP_ArrowForward},
  {WindowAction::kFindField, "acFindField", "&Find field...", nullptr, {QKeySequence::Find, Qt::CTRL | Qt::Key_F}, "edit-find", kNoIcon},
  {WindowAction::kExit, "acExit", "E&xit", "Exit program", {QKeySequence::Quit, Qt::CTRL | Qt::Key_Q}, nullptr, kNoIcon},
  {WindowAction::kAbout, "acAbout", "&About", nullptr, {}, nullptr, kNoIcon},
  {WindowAction::kShowToolbar, "miShowToolbar", "Show &Toolbar", nullptr, {}, nullptr, kNoIcon, true},
  {WindowAction::kEnglish, "miEnglish", "&English", nullptr, {}, nullptr, kNoIcon, true, 1, "en"},
  {WindowAction::kGerman, "miGerman", "&German", nullptr, {}, nullptr, kNoIcon, true, 1, "de"},
  {WindowAction::kHeli, "miHeli", "&Heli", nullptr, {}, nullptr, kNoIcon, true, 2},
  {WindowAction::kWing, "miWing", "&Wing", nullptr, {}, nullptr, kNoIcon, true, 2},
};
// clang-format on

// Our own drawing of a theme icon in every size up to 128 pixels, or a null icon where there is
// none.
QIcon BuiltInIcon(const char* theme_icon) {
  // The lookup is for files like ":/actions/document-new-16.png" in each listed size, and only
  // sizes that exist are added. A name with no files gives a null icon.
  InitActionIcons();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    const QString file =
        QStringLiteral(":/actions/%1-%2.png").arg(QLatin1String(theme_icon)).arg(size);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

// With no theme name there is no icon at all. Otherwise the order is the desktop theme's icon,
// then the built-in drawing, then the style's standard pixmap. For Reload that is "view-refresh",
// then the :/actions files, then SP_BrowserReload.
QIcon IconOf(const ActionSpec& spec) {
  if (spec.theme_icon == nullptr) return {};
  QIcon fallback = BuiltInIcon(spec.theme_icon);
  if (fallback.isNull() && spec.fallback_icon != kNoIcon) {
    fallback = QApplication::style()->standardIcon(spec.fallback_icon);
  }
  return QIcon::fromTheme(QLatin1String(spec.theme_icon), fallback);
}

// The written-out key first, so the menu shows the key the README names; then the platform's own.
QList<QKeySequence> KeysOf(const ActionSpec& spec) {
  QList<QKeySequence> keys;
  if (spec.keys.combination != QKeyCombination()) keys.append(QKeySequence(spec.keys.combination));
  if (spec.keys.standard != QKeySequence::UnknownKey) {
    for (const QKeySequence& key : QKeySequence::keyBindings(spec.keys.standard)) {
      if (!keys.contains(key)) keys.append(key);
    }
  }
  return keys;
}

// What a menu holds, in order.
struct Separator {};
// This creates an empty submenu under the given object name, so it can be looked up by that name.
struct Submenu {
  const char* object_name;
  const char* caption;
};
// A menu item of its own that runs an action: the menu names the command differently.
struct Forward {
  const char* object_name;
  const char* caption;
  WindowAction action;
};
using MenuEntry = std::variant<WindowAction, Separator, Submenu, Forward>;

}  // namespace

// groups[0] stays null for "no group", [1] holds the languages and [2] the model types. Grouped
// actions are parented to their group, which adds them to it, and each action is stored at its
// id's index in actions_. Undo and Redo start disabled.
WindowActions::WindowActions(QMainWindow& window) {
  QActionGroup* groups[3] = {nullptr, new QActionGroup(&window), new QActionGroup(&window)};
  for (const ActionSpec& spec : kActions) {
    QObject* parent = spec.group > 0 ? static_cast<QObject*>(groups[spec.group]) : &window;
    auto* action = new QAction(QString::fromLatin1(spec.caption), parent);
    action->setObjectName(QLatin1String(spec.object_name));
    if (spec.hint != nullptr) action->setToolTip(QString::fromLatin1(spec.hint));
    action->setShortcuts(KeysOf(spec));
    action->setIcon(IconOf(spec));
    action->setCheckable(spec.checkable);
    if (spec.data != nullptr) action->setData(QString::fromLatin1(spec.data));
    actions_[static_cast<std::size_t>(spec.id)] = action;
  }
  (*this)[WindowAction::kUndo]->setEnabled(false);
  (*this)[WindowAction::kRedo]->setEnabled(false);
}

void WindowActions::BuildMenus(QMainWindow& window) const {
  using enum WindowAction;
  // Forward entries get an item of their own, whose triggered calls the real action's trigger, so
  // File can show "&Export" for the CSV export.
  const auto fill = [this](QMenu* menu, std::initializer_list<MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
      if (const auto* action = std::get_if<WindowAction>(&entry)) {
        menu->addAction((*this)[*action]);
      } else if (std::holds_alternative<Separator>(entry)) {
        menu->addSeparator();
      } else if (const auto* submenu = std::get_if<Submenu>(&entry)) {
        menu->addMenu(QString::fromLatin1(submenu->caption))
            ->setObjectName(QLatin1String(submenu->object_name));
      } else if (const auto* forward = std::get_if<Forward>(&entry)) {
        QAction* item = menu->addAction(QString::fromLatin1(forward->caption));
        item->setObjectName(QLatin1String(forward->object_name));
        QObject::connect(item, &QAction::triggered, (*this)[forward->action], &QAction::trigger);
      }
    }
  };
  // Top-level menus go on the menu bar, and nested ones into the given menu.
  const auto add_menu = [](QWidget* bar_or_menu, const char* name, const char* caption) {
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(bar_or_menu)) {
      menu = bar->addMenu(QString::fromLatin1(caption));
    } else {
      menu = static_cast<QMenu*>(bar_or_menu)->addMenu(QString::fromLatin1(caption));
    }
    menu->setObjectName(QLatin1String(name));
    return menu;
  };

  QMenuBar* mm_main = window.menuBar();
  mm_main->setObjectName(QStringLiteral("mmMain"));
  fill(add_menu(mm_main, "miFile", "&File"), {kNew,
                                              kNewFromWizard,
                                              Separator{},
                                              kLoad,
                                              kReload,
                                              Submenu{"miLoadAgain", "Load a&gain"},
                                              Separator{},
                                              kDevoTransfer,
                                              kTransmitterLibrary,
                                              Separator{},
                                              kLoadCompare,
                                              Forward{"miExportToCSV", "&Export", kExportToCsv},
                                              Separator{},
                                              kExportText,
                                              kImportText,
                                              Separator{},
                                              kPrintReport,
                                              kExportReport,
                                              Separator{},
                                              kSave,
                                              kSaveAs,
                                              Separator{},
                                              kExit});
  fill(add_menu(mm_main, "miEdit", "&Edit"), {kUndo, kRedo, Separator{}, kFindField});
  QMenu* mi_options = add_menu(mm_main, "miOptions", "&Options");
  fill(add_menu(mi_options, "miLanguage", "&Language"), {kEnglish, kGerman});
  fill(add_menu(mi_options, "miModelType", "Startup &Modeltype"), {kHeli, kWing});
  // Listview is created empty here.
  fill(mi_options, {Submenu{"miListview", "L&istview"}, kShowToolbar});
  // About sits directly on the menu bar as an item that forwards to its action.
  QAction* mi_about = mm_main->addAction((*this)[kAbout]->text());
  mi_about->setObjectName(QStringLiteral("miAbout"));
  QObject::connect(mi_about, &QAction::triggered, (*this)[kAbout], &QAction::trigger);
}

QToolBar* WindowActions::BuildToolBar(QMainWindow& window) const {
  using enum WindowAction;
  QToolBar* bar = window.addToolBar(QStringLiteral("Devo7"));
  bar->setObjectName(QStringLiteral("tbDevo7"));
  bar->setMovable(false);
  // The bar's own toggle would hide it behind the back of "Show Toolbar".
  bar->toggleViewAction()->setEnabled(false);
  struct Button {
    WindowAction action;
    const char* object_name;  // null: a separator
  };
  // Entries with a null name are separators, and their action value is not read.
  constexpr Button kButtons[] = {
      {kNew, "tbNew"},
      {kNew, nullptr},
      {kLoad, "tbLoad"},
      {kReload, "tbReload"},
      {kNew, nullptr},
      {kSave, "tbSave"},
      {kSaveAs, "tbSaveAs"},
      {kNew, nullptr},
      {kLoadCompare, "tbCompare"},
      {kExportToCsv, "tbExport"},
      {kNew, nullptr},
      {kDevoTransfer, "tbTransfer"},
  };
  for (const Button& button : kButtons) {
    if (button.object_name == nullptr) {
      bar->addSeparator();
      continue;
    }
    bar->addAction((*this)[button.action]);
    // widgetForAction returns the button made for the action, which is then named so code can find
    // it by object name.
    if (QWidget* widget = bar->widgetForAction((*this)[button.action])) {
      widget->setObjectName(QLatin1String(button.object_name));
    }
  }
  if (QWidget* transfer = bar->widgetForAction((*this)[kDevoTransfer])) {
    transfer->setToolTip(QStringLiteral("Devo7 Transfer"));
  }
  // New from the wizard is on the New button's menu.
  if (auto* tb_new = qobject_cast<QToolButton*>(bar->widgetForAction((*this)[kNew]))) {
    auto* menu = new QMenu(tb_new);
    menu->addAction((*this)[kNewFromWizard]);
    tb_new->setMenu(menu);
    tb_new->setPopupMode(QToolButton::MenuButtonPopup);
  }
  return bar;
}

}  // namespace trimwell
