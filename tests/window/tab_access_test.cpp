// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page tabs as a screen reader reaches them: walking the accessibility interfaces from the
// window down, as the bridge on Linux does, and pressing tabs through their actions. A page the
// rules hide for the model must be out of reach, with its tab and its controls; every other
// page must be there and selectable.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "window/window_fixture.h"

Q_DECLARE_METATYPE(trimwell::ModelType)

namespace trimwell::testing {
namespace {

// A tab the walk met, with the page it stands for.
struct ReachedTab {
  QAccessibleInterface* tab;
  QTabWidget* pages;
  QWidget* page;
};

struct Walked {
  QList<ReachedTab> tabs;
  QSet<const QObject*> objects;
  QStringList faults;
};

// The page of the tab named name in the page control whose tab bar is bar.
QWidget* PageOfTab(QObject* bar, const QString& name, QTabWidget*& pages) {
  pages = qobject_cast<QTabWidget*>(bar != nullptr ? bar->parent() : nullptr);
  if (pages == nullptr) return nullptr;
  for (int i = 0; i < pages->count(); ++i) {
    QString text = pages->tabText(i);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (text == name) return pages->widget(i);
  }
  return nullptr;
}

void Walk(QAccessibleInterface* node, Walked& walked, int depth = 0) {
  if (node == nullptr || depth > 100) return;
  if (QObject* object = node->object()) walked.objects.insert(object);
  if (node->role() == QAccessible::PageTab) {
    QTabWidget* pages = nullptr;
    QWidget* page = PageOfTab(node->parent()->object(), node->text(QAccessible::Name), pages);
    if (page == nullptr) {
      walked.faults.append(QStringLiteral("tab without a page: ") + node->text(QAccessible::Name));
    } else {
      walked.tabs.append({node, pages, page});
    }
  }
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) {
      walked.faults.append(node->text(QAccessible::Name) + QStringLiteral(": a null child"));
      continue;
    }
    // The bridge finds a child's place through its parent; for the tabs and the pages both ways
    // must agree.
    const bool pages =
        node->role() == QAccessible::PageTabList || node->role() == QAccessible::LayeredPane;
    if (pages && node->indexOfChild(child) != i) {
      walked.faults.append(child->text(QAccessible::Name) + QStringLiteral(": not child ") +
                           QString::number(i) + QStringLiteral(" of its parent"));
    }
    Walk(child, walked, depth + 1);
  }
}

Walked WalkWindow(QWidget& window) {
  Walked walked;
  Walk(QAccessible::queryAccessibleInterface(&window), walked);
  return walked;
}

bool Within(const QObject* object, const QWidget* page) {
  for (; object != nullptr; object = object->parent()) {
    if (object == page) return true;
  }
  return false;
}

// The page of a page control that holds widget, or null when none does.
QWidget* PageHolding(const QWidget* widget) {
  for (QWidget* page = widget->parentWidget(); page != nullptr; page = page->parentWidget()) {
    const QWidget* stack = page->parentWidget();
    if (qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr)) return page;
  }
  return nullptr;
}

bool TabShown(QWidget* page) {
  auto* pages = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
  return pages->isTabVisible(pages->indexOf(page));
}

// What a reader must meet: no tab of a hidden page, nothing on a hidden page, and in each tab bar
// it reaches every tab that is shown.
QStringList Faults(const QWidget& window, const Walked& walked) {
  QStringList faults = walked.faults;
  QSet<QWidget*> tabbed;
  QSet<const QTabWidget*> reached;
  for (const ReachedTab& tab : walked.tabs) {
    tabbed.insert(tab.page);
    reached.insert(tab.pages);
  }
  for (const QTabWidget* control : window.findChildren<QTabWidget*>()) {
    for (int i = 0; i < control->count(); ++i) {
      QWidget* page = control->widget(i);
      const QString name = page->objectName();
      if (control->isTabVisible(i)) {
        if (reached.contains(control) && !tabbed.contains(page)) {
          faults.append(name + QStringLiteral(": its tab is missing"));
        }
        continue;
      }
      if (tabbed.contains(page)) faults.append(name + QStringLiteral(": hidden tab exposed"));
      for (const QObject* object : walked.objects) {
        if (Within(object, page)) {
          faults.append(name + QStringLiteral(": ") + object->metaObject()->className() +
                        QStringLiteral(" reached on the hidden page"));
          break;
        }
      }
    }
  }
  return faults;
}

// Presses each tab of the bar through its action, as a reader going through the pages would,
// checks what the window then offers, and goes on into the page control of each page pressed.
void PressThrough(QWidget& window, QAccessibleInterface* bar, QSet<QWidget*>& pressed,
                  QStringList& faults) {
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* tab = bar->child(i);
    const QString name = tab->text(QAccessible::Name);
    QTabWidget* pages = nullptr;
    QWidget* page = PageOfTab(bar->object(), name, pages);
    QAccessibleActionInterface* actions = tab->actionInterface();
    if (page == nullptr || actions == nullptr ||
        !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
      faults.append(name + QStringLiteral(": no page to press"));
      continue;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
    if (pages->currentWidget() != page || !tab->state().selected) {
      faults.append(name + QStringLiteral(": pressing it did not select it"));
    }
    pressed.insert(page);
    for (const QString& fault : Faults(window, WalkWindow(window))) {
      faults.append(QStringLiteral("after ") + name + QStringLiteral(": ") + fault);
    }
    Walked inside;
    Walk(QAccessible::queryAccessibleInterface(page), inside);
    QSet<QObject*> bars;
    for (const ReachedTab& nested : inside.tabs) {
      QObject* nested_bar = nested.tab->parent()->object();
      if (PageHolding(nested.pages) == page && !bars.contains(nested_bar)) {
        bars.insert(nested_bar);
        PressThrough(window, nested.tab->parent(), pressed, faults);
      }
    }
  }
}

void Load(WindowFixture& fixture, ModelType type) {
  fixture.window->LoadChosenFile(WriteModel(
      fixture.folder / "model.dv7", MakeRecord(type, type == ModelType::Heli ? "HELI" : "AERO")));
  QCOMPARE(ModelTypeOf(fixture.window->Document().Record()), type);
}

}  // namespace

class TabAccessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QAccessible::setActive(true); }

  void aReaderPressingThroughThePagesMeetsNoHiddenOne_data() {
    QTest::addColumn<ModelType>("type");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<PageBuilding>("building");
    // Pages each case must end with hidden, so that the walk is known to have met some.
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("heli") << ModelType::Heli << QStringList() << PageBuilding::kAll
                          << QStringList{"tsModelWing", "tsRaw", "tsFunctionFlapSystem"};
    QTest::newRow("aero") << ModelType::Aero << QStringList() << PageBuilding::kAll
                          << QStringList{"tsModelSwash", "tsRaw", "tsFunctionGovernor"};
    QTest::newRow("aero, pages built when shown")
        << ModelType::Aero << QStringList() << PageBuilding::kWhenShown
        << QStringList{"tsModelSwash", "tsRaw", "tsFunctionGovernor"};
    QTest::newRow("heli, developer mode")
        << ModelType::Heli << QStringList{"-D"} << PageBuilding::kAll << QStringList{"tsModelWing"};
  }

  void aReaderPressingThroughThePagesMeetsNoHiddenOne() {
    QFETCH(ModelType, type);
    QFETCH(QStringList, arguments);
    QFETCH(PageBuilding, building);
    QFETCH(QStringList, hidden);
    WindowFixture fixture(arguments, {}, building);
    // From the other type first, so that the rules hide what they showed before.
    Load(fixture, type == ModelType::Heli ? ModelType::Aero : ModelType::Heli);
    Load(fixture, type);

    QCOMPARE(Faults(*fixture.window, WalkWindow(*fixture.window)).join(QLatin1Char('\n')),
             QString());
    auto* top = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
    QSet<QWidget*> pressed;
    QStringList faults;
    PressThrough(*fixture.window, QAccessible::queryAccessibleInterface(top->tabBar()), pressed,
                 faults);
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());

    // Every page the window shows for the model was pressed; the hidden ones were not.
    QStringList missed;
    QStringList hidden_now;
    for (const QTabWidget* control : fixture.window->findChildren<QTabWidget*>()) {
      for (int i = 0; i < control->count(); ++i) {
        QWidget* page = control->widget(i);
        bool reachable = control->isTabVisible(i);
        for (QWidget* outer = PageHolding(page); reachable && outer != nullptr;
             outer = PageHolding(outer)) {
          reachable = TabShown(outer);
        }
        if (!control->isTabVisible(i)) hidden_now.append(page->objectName());
        if (reachable && !pressed.contains(page)) missed.append(page->objectName());
      }
    }
    QCOMPARE(missed.join(QLatin1Char(' ')), QString());
    for (const QString& name : hidden) QVERIFY2(hidden_now.contains(name), qPrintable(name));
    QCOMPARE(hidden_now.contains(QStringLiteral("tsRaw")),
             !arguments.contains(QStringLiteral("-D")));
    // The walk went down to the program mixers, three page controls deep.
    QVERIFY(pressed.contains(
        fixture.window->FindControl(QStringLiteral("tsFunctionProgramMixProgram1"))));
  }

  // A reader may hold a tab from before the model changed; pressing it then does nothing.
  void aTabHiddenAfterTheReaderFoundItCannotBePressed() {
    WindowFixture fixture;
    Load(fixture, ModelType::Aero);
    auto* pages = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcModel"));
    QWidget* wing = fixture.window->FindControl(QStringLiteral("tsModelWing"));
    QAccessibleInterface* wing_tab = nullptr;
    for (const ReachedTab& reached : WalkWindow(*fixture.window).tabs) {
      if (reached.page == wing) wing_tab = reached.tab;
    }
    QVERIFY(wing_tab != nullptr);
    QVERIFY(!wing_tab->actionInterface()->actionNames().isEmpty());

    Load(fixture, ModelType::Heli);
    pages->setCurrentIndex(0);
    QWidget* before = pages->currentWidget();
    QVERIFY(before != wing);
    QAccessibleActionInterface* actions = wing_tab->actionInterface();
    QVERIFY(actions->actionNames().isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pages->currentWidget(), before);
    QVERIFY(wing_tab->state().invisible);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(pages->tabBar());
    QCOMPARE(bar->indexOfChild(wing_tab), -1);
    // Nor does the bar hand it out for the place where the tab would be.
    for (int i = 0; i < bar->childCount(); ++i) QVERIFY(bar->child(i) != wing_tab);
  }

  // The keyboard goes round the shown tabs only, each of them, both ways.
  void theKeyboardGoesRoundTheShownTabsOnly_data() {
    QTest::addColumn<QString>("page_control");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("modifiers");
    for (const char* name : {"pcDevo7", "pcModel"}) {
      QTest::addRow("%s Ctrl+Tab", name)
          << name << int(Qt::Key_Tab) << int(Qt::Key_Backtab) << int(Qt::ControlModifier);
      QTest::addRow("%s Ctrl+PgDown", name)
          << name << int(Qt::Key_PageDown) << int(Qt::Key_PageUp) << int(Qt::ControlModifier);
      QTest::addRow("%s arrows", name)
          << name << int(Qt::Key_Right) << int(Qt::Key_Left) << int(Qt::NoModifier);
    }
  }

  void theKeyboardGoesRoundTheShownTabsOnly() {
    QFETCH(QString, page_control);
    QFETCH(int, forward);
    QFETCH(int, back);
    QFETCH(int, modifiers);
    WindowFixture fixture;
    Load(fixture, ModelType::Heli);
    auto* pages = fixture.window->findChild<QTabWidget*>(page_control);
    QVERIFY(pages != nullptr);
    QSet<QWidget*> shown;
    for (int i = 0; i < pages->count(); ++i) {
      if (pages->isTabVisible(i)) shown.insert(pages->widget(i));
    }
    // The rules hide a tab of the page control, past the first and before the last.
    QVERIFY(shown.size() < pages->count());
    ShowPagesAround(pages);
    pages->setCurrentIndex(0);
    pages->tabBar()->setFocus();
    for (const int key : {forward, back}) {
      QSet<QWidget*> met{pages->currentWidget()};
      for (int i = 0; i < 2 * pages->count(); ++i) {
        QTest::keyClick(pages->tabBar(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QWidget* now = pages->currentWidget();
        QVERIFY2(shown.contains(now), qPrintable(now->objectName()));
        met.insert(now);
      }
      QCOMPARE(met, shown);
    }
  }

  // Ctrl+PgDown and Ctrl+PgUp turn the pages from inside a page too, where a spin box would
  // otherwise take them as ten steps of its value.
  void thePageKeysTurnThePagesFromASpinBox() {
    WindowFixture fixture;
    Load(fixture, ModelType::Heli);
    ShowPage(fixture, "tsFunctionTravel");
    auto* pages = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcFunction"));
    QWidget* travel = pages->currentWidget();
    QCOMPARE(travel->objectName(), QStringLiteral("tsFunctionTravel"));
    auto* edit = travel->findChild<QAbstractSpinBox*>();
    QVERIFY(edit != nullptr);
    fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    const QString value = edit->text();

    QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsFunctionSubTrim"));
    QCOMPARE(edit->text(), value);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget(), travel);
    QCOMPARE(edit->text(), value);
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::TabAccessTest)
#include "tab_access_test.moc"
