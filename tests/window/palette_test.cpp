// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// A dark desktop theme: the graphs and previews follow the palette, also when it changes while
// they are open, and a report prints on white whatever the screen shows.

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"
#include "pages/curve_preview.h"
#include "pages/page_tree.h"
#include "pages/palette_colours.h"
#include "report/model_report.h"
#include "support/dark_palette.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// The chart's own colours, read back from what it was given.
void CheckChartColours(const QChart& chart, const PaletteColours& colours) {
  // The chart background, every axis's label and grid colour and every line or scatter series are
  // compared; series of other types are not checked.
  QCOMPARE(chart.backgroundBrush().color(), colours.plot_background);
  for (const QAbstractAxis* axis : chart.axes()) {
    QCOMPARE(axis->labelsColor(), colours.plot_text);
    QCOMPARE(axis->gridLinePen().color(), colours.grid);
  }
  for (const QAbstractSeries* series : chart.series()) {
    // A marker's border is always the curve colour, while its fill is either the curve colour for
    // a used point or hollow_fill for an interpolated one.
    if (const auto* markers = qobject_cast<const QScatterSeries*>(series)) {
      QCOMPARE(markers->borderColor(), colours.curve);
      QVERIFY(markers->color() == colours.curve || markers->color() == colours.hollow_fill);
    } else if (const auto* line = qobject_cast<const QLineSeries*>(series)) {
      QCOMPARE(line->pen().color(), colours.curve);
    }
  }
}

// Compares rgb(), which drops alpha, and counts only exact matches, so antialiased pixels blended
// with the background are not counted.
int CountPixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).rgb() == colour.rgb();
  }
  return count;
}

}  // namespace

class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  // The starting palette is kept, and cleanup restores it after every slot, so a dark palette set
  // by one slot does not reach the next.
  void initTestCase() { light_ = QApplication::palette(); }
  void cleanup() { QApplication::setPalette(light_); }

  void editorChartsFollowAPaletteChangeWhileOpen() {
    TfmCurve curve;
    TfmDRExpo dr_expo;
    CheckChartColours(*curve.Chart(), ColoursFor(light_));
    CheckChartColours(*dr_expo.Chart(), ColoursFor(light_));
    // The hollow points stay hollow: their inside is the background, the used ones the curve's.
    QCOMPARE(curve.InterpolatedPointMarkers()->color(), ColoursFor(light_).hollow_fill);
    QCOMPARE(curve.UsedPointMarkers()->color(), ColoursFor(light_).curve);

    // A desktop switching themes reaches every window as a change of its palette.
    curve.setPalette(DarkPalette());
    dr_expo.setPalette(DarkPalette());
    const PaletteColours dark = ColoursFor(DarkPalette());
    // Without this guard, equal light and dark backgrounds would let the dark checks below pass
    // without showing any change.
    QVERIFY(dark.plot_background != ColoursFor(light_).plot_background);
    CheckChartColours(*curve.Chart(), dark);
    CheckChartColours(*dr_expo.Chart(), dark);
    QCOMPARE(curve.InterpolatedPointMarkers()->color(), dark.hollow_fill);

    // Switching back shows the charts follow a change in either direction, not only towards dark.
    curve.setPalette(light_);
    CheckChartColours(*curve.Chart(), ColoursFor(light_));
  }

  void aPreviewDrawsOnTheDarkBackgroundInItsReadableColours() {
    // The palette is set before the tree is built, so the preview is created under the dark theme.
    QApplication::setPalette(DarkPalette());
    const std::unique_ptr<QTabWidget> pages(BuildPageTree());
    const QString prefix = QStringLiteral("FunctionThrottleCurveNormal");
    auto* preview = pages->findChild<CurvePreview*>(QStringLiteral("pv") + prefix);
    QVERIFY(preview != nullptr);
    // Marked points are drawn crisp, in exactly the line's colour.
    for (const char* point : {"PL", "PH"}) {
      auto* box = pages->findChild<QCheckBox*>(QStringLiteral("cb%1%2Enable").arg(prefix, point));
      QVERIFY(box != nullptr);
      box->setChecked(true);
    }
    // The preview is given its size hint so that grab() has an area to paint into.
    preview->resize(preview->sizeHint());
    const PaletteColours dark = ColoursFor(DarkPalette());
    const QImage image = preview->grab().toImage();
    // One pixel near the top edge, a quarter of the way across, is taken as the background colour.
    QCOMPARE(image.pixelColor(image.width() / 4, 2).rgb(), dark.plot_background.rgb());
    QVERIFY(CountPixelsOf(image, dark.curve) > 0);
    // A disabled preview must switch both its background and its curve to the disabled colours.
    preview->setEnabled(false);
    const QImage disabled = preview->grab().toImage();
    QCOMPARE(disabled.pixelColor(disabled.width() / 4, 2).rgb(), dark.disabled_background.rgb());
    QVERIFY(CountPixelsOf(disabled, dark.disabled_curve) > 0);
  }

  void aReportPrintsItsChartsOnWhiteUnderADarkTheme() {
    QApplication::setPalette(DarkPalette());
    // The report is built while the dark palette is in force, with a default-constructed
    // QDateTime.
    const ModelReport report = BuildModelReport(MakeRecord(ModelType::Heli, "HELI7"),
                                                QStringLiteral("heli.dv7"), QDateTime());
    // Guards the loop below, which would pass with no charts at all.
    QVERIFY(!report.charts.empty());
    const PaletteColours paper = ColoursFor(PaperPalette());
    for (const QImage& chart : report.charts) {
      QCOMPARE(chart.pixelColor(chart.width() / 4, 3).rgb(), QColor(Qt::white).rgb());
      // Not one pixel may carry the dark plot background.
      QCOMPARE(CountPixelsOf(chart, ColoursFor(DarkPalette()).plot_background), 0);
      // Curves may be drawn in the paper palette's normal or disabled colour, so either counts as
      // evidence of a curve.
      QVERIFY(CountPixelsOf(chart, paper.curve) + CountPixelsOf(chart, paper.disabled_curve) > 0);
    }
  }

 private:
  // The application palette as it was when the suite started.
  QPalette light_;
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::PaletteTest)
#include "palette_test.moc"
