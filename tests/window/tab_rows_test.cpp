// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Every tab of every page control shows whole, without scroll arrows, in the window at its first
// size, in each style Qt offers here. CTest runs this at scale factors 1, 1.5 and 2 on a wide
// screen, and at 1 on a small one: the scale and the screen must be set before the application
// starts.

#include <QAccessible>
#include <QApplication>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// The faults of the page control's tabs as the window shows them now, read where a screen reader
// reads them: the tab bar's accessibility interface gives each tab's place on the screen.
QStringList TabFaults(const QWidget& window, const QTabWidget& pages) {
  QStringList faults;
  const QString name = pages.objectName();
  const QTabBar* bar = pages.tabBar();
  for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
    if (button->isVisible()) faults.append(name + QStringLiteral(": a scroll button shows"));
  }
  const QRect bar_in_window(bar->mapTo(&window, QPoint(0, 0)), bar->size());
  if (!window.rect().contains(bar_in_window) || !pages.rect().contains(bar->geometry())) {
    faults.append(name + QStringLiteral(": the tab bar sticks out of its page control"));
  }
  const QRect bar_on_screen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(const_cast<QTabBar*>(bar));
  int met = 0;
  for (int i = 0; i < tabs->childCount(); ++i) {
    QAccessibleInterface* tab = tabs->child(i);
    if (tab->role() != QAccessible::PageTab) continue;
    ++met;
    const QRect area = tab->rect();
    const QString text = tab->text(QAccessible::Name);
    const QString which = name + QStringLiteral(" \"") + text + QStringLiteral("\": ");
    if (area.isEmpty() || !bar_on_screen.contains(area)) {
      faults.append(which + QStringLiteral("not whole inside the bar"));
    } else if (area.width() < bar->fontMetrics().horizontalAdvance(text)) {
      faults.append(which + QStringLiteral("narrower than its text"));
    }
    // The tabs do not overlap, so each is where a click finds it.
    if (tabs->childAt(area.center().x(), area.center().y()) != tab) {
      faults.append(which + QStringLiteral("another tab is found at its place"));
    }
  }
  if (met != pages.count()) faults.append(name + QStringLiteral(": tabs missing"));
  return faults;
}

}  // namespace

class TabRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyTabShowsWholeAtTheFirstSize_data() {
    QTest::addColumn<QString>("style");
    const QStringList styles = QStyleFactory::keys();
    QVERIFY(styles.contains(QStringLiteral("Fusion")));
    for (const QString& style : styles) QTest::newRow(qPrintable(style)) << style;
  }

  void everyTabShowsWholeAtTheFirstSize() {
    QFETCH(QString, style);
    QApplication::setStyle(style);
    WindowFixture fixture;
    TfrmDevo7Model& window = *fixture.window;
    const QSize first_size = window.size();
    const QList<QTabWidget*> page_controls = window.findChildren<QTabWidget*>();

    QStringList faults;
    for (QTabWidget* pages : page_controls) {
      ShowPagesAround(pages);
      // Every tab that either model type may show, shown at once: the most the bar must hold.
      for (int i = 0; i < pages->count(); ++i) pages->setTabVisible(i, true);
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QVERIFY(pages->isVisible());
      faults.append(TabFaults(window, *pages));
    }
    QCOMPARE(window.size(), first_size);
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::TabRowsTest)
#include "tab_rows_test.moc"
