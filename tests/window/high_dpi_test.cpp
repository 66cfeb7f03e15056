// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// On a high-density screen every tool bar icon is drawn from an image with at least as many
// pixels as the screen gives it, so none is blown up blurred, whether the desktop's icon theme
// has the icon or the program's own fallback is used.

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "window/window_fixture.h"

namespace trimwell::testing {

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void toolBarIconsHaveImagesForTheScreensPixels_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }

  void toolBarIconsHaveImagesForTheScreensPixels() {
    QFETCH(double, scale);
    WindowFixture fixture;
    const auto* tool_bar = fixture.window->findChild<QToolBar*>(QStringLiteral("tbDevo7"));
    QVERIFY(tool_bar != nullptr);
    const QSize size = tool_bar->iconSize();
    const int wanted = static_cast<int>(std::ceil(size.width() * scale));
    int checked = 0;
    for (const QAction* action : tool_bar->actions()) {
      if (action->isSeparator() || action->icon().isNull()) continue;
      ++checked;
      const QPixmap pixmap = action->icon().pixmap(size, scale);
      QVERIFY2(pixmap.width() >= wanted && pixmap.height() >= wanted,
               qPrintable(QStringLiteral("%1: %2 pixels for %3")
                              .arg(action->objectName())
                              .arg(pixmap.width())
                              .arg(wanted)));
    }
    QVERIFY(checked > 0);
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::HighDpiTest)
#include "high_dpi_test.moc"
