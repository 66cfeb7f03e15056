// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Where the main window reopens: the stored placement kept on the available screen area, with
// the window manager's frame taken into account.

#include "window/window_placement.h"

#include <QTest>
#include <limits>

// Registered as a metatype so the data columns can hold placements and QFETCH can read them back.
Q_DECLARE_METATYPE(trimwell::WindowPlacement)

namespace trimwell::testing {

// Each row gives a stored placement, the frame margins the window manager adds, and the available
// area, then checks where PlaceOnScreen puts the window.
class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placementLiesOnTheAvailableArea_data() {
    QTest::addColumn<WindowPlacement>("stored");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<WindowPlacement>("expected");
    const QRect screen(0, 0, 1366, 768);
    // Margins of left 1, top 24, right 1 and bottom 1 grow the client by 2 in width and 25 in
    // height, so a 1364 by 743 client exactly fills the 1366 by 768 screen.
    const QMargins openbox(1, 24, 1, 1);
    const QMargins none;
    using P = WindowPlacement;
    QTest::newRow("inside, kept") << P{{23, 33}, {819, 676}} << openbox << screen
                                  << P{{23, 33}, {819, 676}};
    QTest::newRow("frame touching every edge, kept")
        << P{{0, 0}, {1364, 743}} << openbox << screen << P{{0, 0}, {1364, 743}};
    QTest::newRow("title bar above the screen")
        << P{{21, -7}, {819, 676}} << openbox << screen << P{{21, 0}, {819, 676}};
    QTest::newRow("left of the screen")
        << P{{-8, 40}, {819, 676}} << openbox << screen << P{{0, 40}, {819, 676}};
    // The frame is 800 + 2 = 802 wide, so its left edge can be at most 1366 - 802 = 564.
    QTest::newRow("past the right edge, frame counted")
        << P{{1000, 40}, {800, 600}} << openbox << screen << P{{564, 40}, {800, 600}};
    // The frame is 600 + 25 = 625 high, so its top can be at most 768 - 625 = 143.
    QTest::newRow("past the bottom, frame counted")
        << P{{10, 500}, {800, 600}} << openbox << screen << P{{10, 143}, {800, 600}};
    QTest::newRow("client fits, frame does not: shrunk by the frame")
        << P{{0, 0}, {1366, 768}} << openbox << screen << P{{0, 0}, {1364, 743}};
    QTest::newRow("no frame known: the client fills the area")
        << P{{0, 0}, {1366, 768}} << none << screen << P{{0, 0}, {1366, 768}};
    QTest::newRow("oversized") << P{{0, 0}, {100000, 100000}} << openbox << screen
                               << P{{0, 0}, {1364, 743}};
    QTest::newRow("oversized far away")
        << P{{-50000, 90000}, {100000, 100000}} << none << screen << P{{0, 0}, {1366, 768}};
    QTest::newRow("below a top panel") << P{{100, 10}, {819, 676}} << openbox
                                       << QRect(0, 30, 1366, 738) << P{{100, 30}, {819, 676}};
    // This area ends at 1366 + 1920 = 3286, and 3286 - (819 + 2) = 2465.
    QTest::newRow("second screen to the right")
        << P{{3200, 100}, {819, 676}} << openbox << QRect(1366, 0, 1920, 1080)
        << P{{2465, 100}, {819, 676}};
    // The client shrinks to 1920 - 2 by 1080 - 25 and moves to the area's top-left corner.
    QTest::newRow("second screen, oversized")
        << P{{1400, -20}, {5000, 5000}} << openbox << QRect(1366, 0, 1920, 1080)
        << P{{1366, 0}, {1918, 1055}};
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Adding the frame's 2 and 25 pixels to these sizes would go past the int range, yet the
    // expected result is still the whole area less the frame.
    QTest::newRow("size at the integer limit")
        << P{{100, 100}, {kMax, kMax}} << openbox << screen << P{{0, 0}, {1364, 743}};
    // x rises to the area's left edge, and y falls to 143, as it would for any 800 by 600 client.
    QTest::newRow("corner at the integer limit")
        << P{{kMin, kMax}, {800, 600}} << openbox << screen << P{{0, 143}, {800, 600}};
    QTest::newRow("empty size grows to one pixel")
        << P{{10, 10}, {0, -1}} << none << screen << P{{10, 10}, {1, 1}};
  }

  void placementLiesOnTheAvailableArea() {
    QFETCH(WindowPlacement, stored);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(WindowPlacement, expected);
    // frame_position is the frame's top-left corner, while client_size excludes the frame.
    const WindowPlacement placed = PlaceOnScreen(stored, frame, available);
    QCOMPARE(placed.frame_position, expected.frame_position);
    QCOMPARE(placed.client_size, expected.client_size);
    // Whatever came in, the whole frame is on the area.
    QVERIFY(available.contains(QRect(placed.frame_position, placed.client_size.grownBy(frame))));
  }
};

}  // namespace trimwell::testing

// No application object is created, since the placement is computed from the given rectangles
// alone.
QTEST_APPLESS_MAIN(trimwell::testing::WindowPlacementTest)
#include "window_placement_test.moc"
