// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWizard>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "binding/window_text_walk.h"
#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"
#include "transfer/transfer_dialog.h"
#include "window/find_field_popup.h"
#include "window/new_model_wizard.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kGermanCatalogue = TRIMWELL_GERMAN_CATALOGUE;
const fs::path kReadme = TRIMWELL_README;

// Where the German texts come from; a data column, hence plain numbers.
enum Catalogue { kNone, kPo, kMo };

// A program folder holding the German catalogue in the form given, where an installation has it.
struct ProgramFolder {
  explicit ProgramFolder(int catalogue) {
    const fs::path languages = folder / "languages/de";
    fs::create_directories(languages);
    if (catalogue == kPo) fs::copy_file(kGermanCatalogue, languages / "trimwell.po");
    if (catalogue == kMo) {
      QProcess msgfmt;
      msgfmt.start(
          QStringLiteral("msgfmt"),
          {QStringLiteral("-o"), QString::fromStdString((languages / "trimwell.mo").string()),
           QString::fromStdString(kGermanCatalogue.string())});
      if (!msgfmt.waitForFinished() || msgfmt.exitCode() != 0) qFatal("msgfmt failed");
    }
  }
  TempDir folder;
  fs::path executable = folder / "trimwell";
};

// The letter Alt reaches an item by, as Qt reads it from the caption ("&&" is a plain "&").
QKeySequence Mnemonic(const QString& caption) { return QKeySequence::mnemonic(caption); }

// The key a user looks for a mnemonic under: its letter in capitals without umlaut or accent.
// A pilot who sees "Devo7-Übertragung" presses U, the one of the two a keyboard without umlauts
// has, and Qt gives that U to the item whose letter is U; so "Ü" and "U" count as one key.
QString MnemonicKey(const QString& caption) {
  const QKeySequence key = Mnemonic(caption);
  if (key.isEmpty()) return {};
  const QString letter(QChar(static_cast<char16_t>(key[0].key())));
  return letter.normalized(QString::NormalizationForm_D).left(1).toUpper();
}

QString Describe(const QMenu* menu) {
  return menu->objectName().isEmpty() ? menu->title() : menu->objectName();
}

// Every menu a user can open: the menu bar's, their submenus, the List view popup and the menu of
// the tool bar's New button.
std::vector<QMenu*> AllMenus(TfrmDevo7Model& window) {
  std::vector<QMenu*> menus;
  std::vector<QMenu*> open;
  for (QAction* action : window.menuBar()->actions()) {
    if (action->menu() != nullptr) open.push_back(action->menu());
  }
  open.push_back(window.findChild<QMenu*>(QStringLiteral("pmDetailedList")));
  auto* new_button = window.findChild<QToolButton*>(QStringLiteral("tbNew"));
  if (new_button != nullptr) open.push_back(new_button->menu());
  while (!open.empty()) {
    QMenu* menu = open.back();
    open.pop_back();
    if (menu == nullptr) continue;
    menus.push_back(menu);
    for (QAction* action : menu->actions()) {
      if (action->menu() != nullptr) open.push_back(action->menu());
    }
  }
  return menus;
}

// Each item without a mnemonic, and each mnemonic two items of one menu share.
QStringList MnemonicFaults(const QString& menu_name, const QList<QAction*>& items) {
  QStringList faults;
  std::map<QString, QString> taken;
  for (const QAction* item : items) {
    if (item->isSeparator() || !item->isVisible()) continue;
    const QString key = MnemonicKey(item->text());
    if (key.isEmpty()) {
      faults.append(menu_name + QStringLiteral(": no mnemonic in \"") + item->text() + '"');
      continue;
    }
    const auto [at, added] = taken.emplace(key, item->text());
    if (!added) {
      faults.append(menu_name + QStringLiteral(": \"") + at->second + QStringLiteral("\" and \"") +
                    item->text() + QStringLiteral("\" share ") + key);
    }
  }
  return faults;
}

// Each mnemonic two things a window shows now share, and each label that shows a mnemonic
// mark but has no control for it to reach (Qt then draws the "&" itself). Alt and a letter
// reach anything shown in the window: its buttons (a wizard's own ones too), labels with their
// controls, group boxes, tabs, and the titles of its menu bar.
QStringList WindowMnemonicFaults(const QString& where, QWidget& window) {
  QStringList faults;
  std::map<QString, QString> taken;
  const auto take = [&](const QString& text) {
    const QString key = MnemonicKey(text);
    if (key.isEmpty()) return;
    const auto [at, added] = taken.emplace(key, text);
    if (!added) {
      faults.append(where + QStringLiteral(": \"") + at->second + QStringLiteral("\" and \"") +
                    text + QStringLiteral("\" share ") + key);
    }
  };
  if (auto* main = qobject_cast<QMainWindow*>(&window)) {
    for (const QAction* title : main->menuBar()->actions()) {
      if (title->isVisible()) take(title->text());
    }
  }
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // A menu or a dialog is a window of its own, with keys of its own.
    if (!widget->isVisible() || widget->window() != &window) continue;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      take(button->text());
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->buddy() != nullptr) {
        take(label->text());
      } else if (label->textFormat() != Qt::PlainText && !Mnemonic(label->text()).isEmpty()) {
        faults.append(where + QStringLiteral(": \"") + label->text() +
                      QStringLiteral("\" reaches no control"));
      }
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      take(group->title());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i)) take(tabs->tabText(i));
      }
    }
  }
  return faults;
}

// The faults of a dialog of the program, shown as the window shows it, translated as it shows.
QStringList DialogMnemonicFaults(QWidget& dialog) {
  dialog.show();
  QCoreApplication::sendPostedEvents();
  QStringList faults = WindowMnemonicFaults(WindowClassName(dialog), dialog);
  dialog.close();
  return faults;
}

// Every page of the wizard as a user reaches it, the Heli's pages and then the Aero's; the name of
// each page shown, with its faults.
QStringList WizardMnemonicFaults(NewModelWizard& wizard, QStringList& visited) {
  QStringList faults;
  wizard.show();
  const auto visit = [&] {
    QWizardPage* page = wizard.currentPage();
    visited.append(page->objectName());
    faults += WindowMnemonicFaults(page->objectName(), wizard);
  };
  for (const char* type : {"rbWizardHeli", "rbWizardAero"}) {
    wizard.restart();
    wizard.findChild<QRadioButton*>(QLatin1String(type))->setChecked(true);
    visit();
    while (wizard.currentId() != NewModelWizard::kSummaryPage) {
      wizard.next();
      visit();
    }
  }
  wizard.close();
  return faults;
}

// A text shown as it is (a tool tip, a tool bar button) that holds a caption with its mnemonic
// mark, so the mark would show.
bool ShowsMark(const QString& shown, const QString& caption) {
  return !Mnemonic(caption).isEmpty() && shown.contains(caption);
}

// A window started in the language of a data row, with a load history and two comparison files
// (one whose name holds an "&") so the menus' own items are there too.
struct MenuWindow {
  explicit MenuWindow(int catalogue)
      : program(catalogue), translation(program.executable, catalogue == kNone ? "en" : "de") {
    fixture = std::make_unique<WindowFixture>(
        QStringList{}, "[LoadHistory]\nFile0=/models/wing & rotor.bin\nFile1=/models/heli.bin\n");
    for (const char* name : {"first.bin", "a&b.bin"}) {
      fixture->dialogs.files.push_back(
          WriteModel(fixture->folder / name, MakeRecord(ModelType::Heli, "CMP")));
      fixture->window->acLoadCompareExecute();
    }
  }
  ProgramFolder program;
  ProgramTranslation translation;
  std::unique_ptr<WindowFixture> fixture;
};

// Sends keys to whatever a user's keyboard would reach: the open menu, else the window.
void PressKeys(QWidget& window, const QList<QKeyCombination>& keys) {
  for (const QKeyCombination key : keys) {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = &window;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
  }
}

// --- Shortcuts --------------------------------------------------------------------------------

struct ListedShortcut {
  QString key;      // as the README writes it: "Ctrl+Shift+S"
  QString command;  // "Save As"
};

// The shortcuts the README's "Shortcuts:" sentence lists, as "KEY Command" items.
std::vector<ListedShortcut> ReadmeShortcuts() {
  std::ifstream stream(kReadme);
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  const QString readme = QString::fromStdString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QRegularExpressionMatch sentence =
      QRegularExpression(QStringLiteral("Shortcuts: ([^.]*)\\.")).match(readme);
  std::vector<ListedShortcut> shortcuts;
  if (!sentence.hasMatch()) return shortcuts;
  for (const QString& item : sentence.captured(1).split(QStringLiteral(", "))) {
    const qsizetype space = item.indexOf(QLatin1Char(' '));
    shortcuts.push_back({item.left(space), item.mid(space + 1)});
  }
  return shortcuts;
}

// A caption as a sentence names it: without the mnemonic mark and the dots.
QString Plain(QString caption) {
  caption.remove(QLatin1Char('&'));
  if (caption.endsWith(QLatin1String("..."))) caption.chop(3);
  return caption;
}

// --- Tab order -------------------------------------------------------------------------------

// A control the Tab key should stop at: an input widget of Qt's, shown, not standing in for
// another (a spin box's own line edit).
bool TakesInput(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
         // A scroll bar belongs to its area, which the keys scroll already.
         (qobject_cast<const QAbstractSlider*>(&widget) &&
          !qobject_cast<const QScrollBar*>(&widget)) ||
         // A list's header sorts by mouse; the Listview menu sorts by keyboard.
         (qobject_cast<const QAbstractItemView*>(&widget) &&
          !qobject_cast<const QHeaderView*>(&widget)) ||
         qobject_cast<const QTabBar*>(&widget);
}

// As Qt's Tab handling decides whether a widget in the focus chain takes the focus; whether it is
// enabled is left out, since the rules enable controls by the record while their place is fixed.
bool TabStop(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.isVisible() &&
         widget.focusProxy() == nullptr;
}

// A visible frame around controls: a group box, or a plain frame with a border.
bool IsPanel(const QWidget& widget) {
  if (qobject_cast<const QGroupBox*>(&widget)) return true;
  const auto* frame = qobject_cast<const QFrame*>(&widget);
  return frame != nullptr && frame->metaObject() == &QFrame::staticMetaObject &&
         frame->frameShape() != QFrame::NoFrame;
}

QString Describe(const QWidget* widget) {
  if (!widget->objectName().isEmpty()) return widget->objectName();
  QString name = QString::fromLatin1(widget->metaObject()->className());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    name += QStringLiteral(" \"") + button->text() + '"';
  }
  return name;
}

QRect RectOn(const QWidget* widget, const QWidget* page) {
  return {widget->mapTo(page, QPoint(0, 0)), widget->size()};
}

// The reading order of controls inside container: a panel is read as one block, as a form is read;
// within a container its units (controls and panels) are read in rows from top to bottom, a row
// being the topmost unit left and every unit whose vertical extent overlaps it, and a row from
// left to right.
QList<QWidget*> ReadingOrder(const QWidget* page, const QWidget* container,
                             const QList<QWidget*>& controls) {
  // Each control's unit: its outermost panel below the container, or itself.
  std::map<QWidget*, QList<QWidget*>> by_unit;
  QList<QWidget*> units;
  for (QWidget* control : controls) {
    QWidget* unit = control;
    for (QWidget* above = control->parentWidget(); above != nullptr && above != container;
         above = above->parentWidget()) {
      if (IsPanel(*above)) unit = above;
    }
    if (!by_unit.contains(unit)) units.append(unit);
    by_unit[unit].append(control);
  }
  std::sort(units.begin(), units.end(), [page](const QWidget* a, const QWidget* b) {
    const QRect ra = RectOn(a, page);
    const QRect rb = RectOn(b, page);
    return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
  });
  QList<QWidget*> order;
  while (!units.isEmpty()) {
    const int row_bottom = RectOn(units.first(), page).bottom();
    QList<QWidget*> row;
    for (QWidget* unit : units) {
      if (RectOn(unit, page).top() <= row_bottom) row.append(unit);
    }
    for (QWidget* unit : row) units.removeOne(unit);
    std::stable_sort(row.begin(), row.end(), [page](const QWidget* a, const QWidget* b) {
      return RectOn(a, page).left() < RectOn(b, page).left();
    });
    for (QWidget* unit : row) {
      if (by_unit[unit].size() == 1 && by_unit[unit].first() == unit) {
        order.append(unit);
      } else {
        order.append(ReadingOrder(page, unit, by_unit[unit]));
      }
    }
  }
  return order;
}

// The controls of a page in the order Tab visits them from the page's tab, following the focus
// chain as Qt does.
QList<QWidget*> TabOrder(QTabWidget& tabs, const QWidget& page) {
  QList<QWidget*> order;
  QWidget* start = tabs.tabBar();
  for (QWidget* widget = start->nextInFocusChain(); widget != start;
       widget = widget->nextInFocusChain()) {
    if (page.isAncestorOf(widget) && TabStop(*widget)) order.append(widget);
  }
  return order;
}

// The pages without pages of their own, each with the page control showing it.
std::vector<std::pair<QTabWidget*, QWidget*>> LeafPages(QTabWidget& root) {
  std::vector<std::pair<QTabWidget*, QWidget*>> pages;
  for (int i = 0; i < root.count(); ++i) {
    if (!root.isTabVisible(i)) continue;
    QWidget* page = root.widget(i);
    if (auto* inner = page->findChild<QTabWidget*>()) {
      for (auto& leaf : LeafPages(*inner)) pages.push_back(leaf);
    } else {
      pages.emplace_back(&root, page);
    }
  }
  return pages;
}

QString Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names.append(Describe(widget));
  return names.join(QStringLiteral(", "));
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void everyMenuItemHasAMnemonicOfItsOwn_data() {
    QTest::addColumn<int>("catalogue");
    QTest::newRow("English") << int{kNone};
    QTest::newRow("German from the PO catalogue") << int{kPo};
    QTest::newRow("German from the MO catalogue") << int{kMo};
  }

  void everyMenuItemHasAMnemonicOfItsOwn() {
    QFETCH(int, catalogue);
    MenuWindow started(catalogue);
    TfrmDevo7Model& window = *started.fixture->window;
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("miGerman"))->text(),
             catalogue == kNone ? QStringLiteral("&German") : QStringLiteral("&Deutsch"));

    QStringList faults = MnemonicFaults(QStringLiteral("menu bar"), window.menuBar()->actions());
    std::set<QString> seen;
    for (QMenu* menu : AllMenus(window)) {
      seen.insert(menu->objectName());
      faults += MnemonicFaults(Describe(menu), menu->actions());
      for (const QAction* item : menu->actions()) {
        if (ShowsMark(item->toolTip(), item->text())) faults.append("tool tip " + item->toolTip());
      }
    }
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());
    for (const char* expected :
         {"miFile", "miLoadAgain", "miEdit", "miOptions", "miLanguage", "miModelType", "miListview",
          "pmDetailedList", "miRemoveCompare", "miShowData", "miSortOrder"}) {
      QVERIFY2(seen.contains(QLatin1String(expected)), expected);
    }
    // The items that name files show them as they are, each after its number.
    QCOMPARE(NumberedItems(*window.LoadHistory().menu()),
             (QStringList{"/models/wing && rotor.bin", "/models/heli.bin"}));
    QCOMPARE(NumberedItems(*window.findChild<QMenu*>(QStringLiteral("miRemoveCompare"))),
             (QStringList{"first.bin", "a&&b.bin"}));
    // A button of the tool bar shows its action's text without the mark.
    int buttons = 0;
    for (const QToolButton* button :
         window.findChild<QToolBar*>(QStringLiteral("tbDevo7"))->findChildren<QToolButton*>()) {
      if (button->defaultAction() == nullptr) continue;
      ++buttons;
      const QString caption = button->defaultAction()->text();
      QVERIFY2(!ShowsMark(button->text(), caption) && !ShowsMark(button->toolTip(), caption),
               qPrintable(caption));
    }
    QVERIFY(buttons >= 8);
  }

  // No two things a window shows at once take one key: every page of the main window of either
  // model type, every page of the wizard with its own buttons, and every dialog of the program
  // (the choice of slots to restore has only Qt's OK and Cancel, and Qt's own dialogs have Qt's).
  void noTwoItemsOfAPageOrDialogShareAKey_data() {
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<QString>("next");
    QTest::newRow("English") << int{kNone} << QStringLiteral("&Next >");
    QTest::newRow("German") << int{kPo} << QStringLiteral("&Weiter >");
  }

  void noTwoItemsOfAPageOrDialogShareAKey() {
    QFETCH(int, catalogue);
    QFETCH(QString, next);
    const ProgramFolder program(catalogue);
    const ProgramTranslation translation(program.executable, catalogue == kNone ? "en" : "de");
    QStringList faults;
    int pages = 0;
    for (const int default_type : {0, 1}) {
      WindowFixture fixture({}, "[Config]\nDefaultType=" + std::to_string(default_type) + "\n");
      auto* root = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
      for (auto [tabs, page] : LeafPages(*root)) {
        ShowPage(fixture, qPrintable(page->objectName()));
        ++pages;
        faults += WindowMnemonicFaults(page->objectName(), *fixture.window);
      }
      if (default_type == 0) {
        fixture.window->acFindFieldExecute();
        auto* find = fixture.window->findChild<FindFieldPopup*>();
        QVERIFY(find != nullptr && find->isVisible());
        faults += WindowMnemonicFaults(QStringLiteral("Find field"), *find);
        find->close();
        const ModelRecord record{};
        TfrmDevo7Transfer transfer(fixture.config, fixture.dialogs, false, record);
        faults += DialogMnemonicFaults(transfer);
      }
    }
    QVERIFY2(pages >= 40, QByteArray::number(pages).constData());
    TfmCurve curve;
    faults += DialogMnemonicFaults(curve);
    TfmDRExpo dr_expo;
    faults += DialogMnemonicFaults(dr_expo);

    NewModelWizard wizard;
    QStringList visited;
    faults += WizardMnemonicFaults(wizard, visited);
    QCOMPARE(visited, (QStringList{"tsWizardType", "tsWizardHeli", "tsWizardSummary",
                                   "tsWizardType", "tsWizardAero", "tsWizardSummary"}));
    // Qt's own buttons take part, in the language of the run.
    QCOMPARE(wizard.button(QWizard::NextButton)->text(), next);
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());
  }

  // The keyboard alone reaches a menu item: Alt and the menu's letter, then the items' letters.
  void theKeyboardAloneChoosesAMenuItem_data() {
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("language");
    QTest::newRow("Options > Language > German")
        << int{kNone} << QList<QKeyCombination>{Qt::ALT | Qt::Key_O, Qt::Key_L, Qt::Key_G}
        << QStringLiteral("de");
    QTest::newRow("Optionen > Sprache > Englisch")
        << int{kPo} << QList<QKeyCombination>{Qt::ALT | Qt::Key_O, Qt::Key_S, Qt::Key_E}
        << QStringLiteral("en");
  }

  void theKeyboardAloneChoosesAMenuItem() {
    QFETCH(int, catalogue);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, language);
    MenuWindow started(catalogue);
    TfrmDevo7Model& window = *started.fixture->window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PressKeys(window, keys);
    QTRY_COMPARE(QString::fromStdString(started.fixture->config.Language()), language);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
  }

  // Every key the README lists reaches its command, whatever keys the platform's own scheme has
  // for it (the tests run with Qt's Windows scheme, where Save As has none).
  void everyShortcutTheReadmeListsRunsItsCommand() {
    const std::vector<ListedShortcut> shortcuts = ReadmeShortcuts();
    QVERIFY2(shortcuts.size() >= 9, "no \"Shortcuts:\" sentence in the README");
    WindowFixture fixture;
    TfrmDevo7Model& window = *fixture.window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QList<QAction*> actions = window.findChildren<QAction*>();
    QStringList faults;
    for (const auto& [key, command] : shortcuts) {
      const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return !action->objectName().isEmpty() &&
               Plain(action->text()).compare(command, Qt::CaseInsensitive) == 0;
      });
      if (found == actions.end()) {
        faults.append(QStringLiteral("no command \"%1\"").arg(command));
        continue;
      }
      QAction* action = *found;
      const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
      if (!action->shortcuts().contains(sequence)) {
        faults.append(
            QStringLiteral("%1 is not a key of %2 (%3)")
                .arg(key, command,
                     QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText)));
        continue;
      }
      // The key reaches the command, and no other command takes it: pressed, it triggers the
      // action once (its own work is left out, so no dialog opens).
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      action->setEnabled(true);
      QSignalSpy triggered(action, &QAction::triggered);
      QTest::keyClick(&window, sequence[0].key(), sequence[0].keyboardModifiers());
      if (triggered.count() != 1) {
        faults.append(
            QStringLiteral("%1 triggered %2 %3 times").arg(key, command).arg(triggered.count()));
      }
    }
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());
  }

  void tabVisitsEveryPageInReadingOrder_data() {
    QTest::addColumn<int>("default_type");
    QTest::addColumn<int>("catalogue");
    QTest::newRow("Heli") << 0 << int{kNone};
    QTest::newRow("Wing") << 1 << int{kNone};
    // German captions are wider, which moves controls within their rows.
    QTest::newRow("Heli in German") << 0 << int{kPo};
    QTest::newRow("Wing in German") << 1 << int{kPo};
  }

  void tabVisitsEveryPageInReadingOrder() {
    QFETCH(int, default_type);
    QFETCH(int, catalogue);
    const ProgramFolder program(catalogue);
    const ProgramTranslation translation(program.executable, catalogue == kNone ? "en" : "de");
    WindowFixture fixture({}, "[Config]\nDefaultType=" + std::to_string(default_type) + "\n");
    auto* root = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
    QVERIFY(root != nullptr);
    QStringList faults;
    int pages = 0;
    for (auto [tabs, page] : LeafPages(*root)) {
      ShowPage(fixture, qPrintable(page->objectName()));
      QVERIFY(page->isVisible());
      QCoreApplication::sendPostedEvents();  // the shown page's layout
      ++pages;
      QList<QWidget*> controls;
      for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (TakesInput(*widget) && !TabStop(*widget) && widget->focusProxy() == nullptr) {
          faults.append(page->objectName() + QStringLiteral(": Tab skips ") + Describe(widget));
        }
        if (TabStop(*widget)) controls.append(widget);
      }
      if (controls.isEmpty()) {
        faults.append(page->objectName() + QStringLiteral(": nothing to visit"));
        continue;
      }
      const QList<QWidget*> expected = ReadingOrder(page, page, controls);
      const QList<QWidget*> visited = TabOrder(*tabs, *page);
      if (visited != expected) {
        faults.append(page->objectName() + QStringLiteral("\n  Tab:     ") + Names(visited) +
                      QStringLiteral("\n  reading: ") + Names(expected));
      }
    }
    QVERIFY2(pages >= 20, QByteArray::number(pages).constData());
    // One message per fault: a page's two orders are longer than a failure message may be.
    for (const QString& fault : faults) qWarning().noquote() << fault;
    QVERIFY(faults.isEmpty());
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::KeyboardTest)
#include "keyboard_test.moc"
