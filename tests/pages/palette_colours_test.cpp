// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The colours drawn besides the palette's own: WCAG's contrast arithmetic, and every colour
// readable against its background in a light and a dark palette while keeping its meaning.

#include "pages/palette_colours.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>
#include <vector>

#include "support/dark_palette.h"

namespace trimwell::testing {
namespace {

// Asks the style factory for Fusion and returns its standard palette by value, so the palette
// outlives the style, which the unique_ptr deletes on return.
QPalette LightPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion->standardPalette();
}

// One foreground drawn on one background, with the lowest contrast ratio it must reach; the name
// only labels a failure.
struct Pair {
  const char* name;
  QColor foreground;
  QColor background;
  double minimum;
};

// Cells take the palette's Base as background, and the selected cell takes Highlight. The minima
// are 4.5 for anything read as text or curve, 3.0 for the axis line and the disabled curve, and
// 1.5 for the faint grid.
std::vector<Pair> PairsOf(const PaletteColours& colours, const QPalette& palette) {
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  return {
      {"differing cell", colours.differs, base, 4.5},
      {"differing cell, selected", colours.differs_selected,
       palette.color(QPalette::Active, QPalette::Highlight), 4.5},
      {"other model type", colours.other_model_type, base, 4.5},
      {"axis labels", colours.plot_text, colours.plot_background, 4.5},
      {"axis line", colours.axis, colours.plot_background, 3.0},
      {"curve", colours.curve, colours.plot_background, 4.5},
      {"hollow point's border", colours.curve, colours.hollow_fill, 4.5},
      {"grid", colours.grid, colours.plot_background, 1.5},
      {"disabled curve", colours.disabled_curve, colours.disabled_background, 3.0},
  };
}

// Hue on the colour wheel in degrees, -1 for a grey.
int Hue(const QColor& colour) { return colour.toHsv().hsvHue(); }

// Shortest way round the wheel, e.g. 350 and 10: |350 − 10| % 360 = 340, and min(340, 20) = 20.
int HueDistance(int first, int second) {
  const int difference = std::abs(first - second) % 360;
  return std::min(difference, 360 - difference);
}

}  // namespace

class PaletteColoursTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows follow WCAG's (lighter + 0.05) / (darker + 0.05); black on white is (1 + 0.05) / (0 +
  // 0.05) = 21. The two swapped rows require the order of the arguments not to matter.
  void contrastRatioIsWcags_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x12, 0x60, 0x8a) << QColor(0x12, 0x60, 0x8a) << 1.0;
    // The grey that just fails body text on white, and pure red, which fails it too.
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    // Red's relative luminance is 0.2126, so 1.05 / 0.2626 ≈ 4.00.
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
    // Blue's luminance is 0.0722, so 1.05 / 0.1222 ≈ 8.59.
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
  }

  void contrastRatioIsWcags() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two decimals, hence the 0.01 tolerance; a failure prints
    // the computed ratio.
    QVERIFY2(std::abs(ContrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(first, second))));
  }

  // Each palette is a data row, so every pair below is checked in both.
  void everyColourReadsAgainstItsBackground_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << LightPalette();
    QTest::newRow("dark") << DarkPalette();
  }

  void everyColourReadsAgainstItsBackground() {
    QFETCH(QPalette, palette);
    const PaletteColours colours = ColoursFor(palette);
    // A failure names the pair, both colours and the ratio reached to two decimals.
    for (const Pair& pair : PairsOf(colours, palette)) {
      const double ratio = ContrastRatio(pair.foreground, pair.background);
      QVERIFY2(ratio >= pair.minimum,
               qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                              .arg(QLatin1String(pair.name), pair.foreground.name(),
                                   pair.background.name())
                              .arg(ratio, 0, 'f', 2)));
    }
    // The graphs sit on the palette's own background, and the colours keep what they say.
    QCOMPARE(colours.plot_background, palette.color(QPalette::Active, QPalette::Base));
    // Meaning is kept by hue: red within 10° of 0, the other model type within 10° of blue at 240,
    // and the curve near the hue of (0, 90, 200), about 213°.
    QVERIFY(HueDistance(Hue(colours.differs), 0) <= 10);
    QVERIFY(HueDistance(Hue(colours.differs_selected), 0) <= 10);
    QVERIFY(HueDistance(Hue(colours.other_model_type), 240) <= 10);
    QVERIFY(HueDistance(Hue(colours.curve), Hue(QColor(0, 90, 200))) <= 10);
    QVERIFY(colours.differs != colours.other_model_type);
  }

  void aColourIsChangedOnlyAsFarAsReadingNeeds() {
    const QColor white(Qt::white);
    // Blue already reads on white, so Readable must hand it back unchanged.
    QCOMPARE(Readable(QColor(Qt::blue), {white}, kTextContrast), QColor(Qt::blue));
    const QColor red = Readable(QColor(Qt::red), {white}, kTextContrast);
    QVERIFY(ContrastRatio(red, white) >= kTextContrast);
    // One step lighter no longer reads: the nearest lightness was taken, not any dark red.
    const QColor lighter = QColor::fromHsl(red.hslHue(), red.hslSaturation(), red.lightness() + 1);
    QVERIFY(ContrastRatio(lighter, white) < kTextContrast);
    // Against two backgrounds the colour must read on both.
    const QColor dark(0x3d, 0x3d, 0x3d);
    // Both backgrounds are dark, so the result has to pass against each of them at once.
    const QColor both = Readable(QColor(Qt::red), {dark, QColor(0x22, 0x20, 0x20)}, kTextContrast);
    QVERIFY(ContrastRatio(both, dark) >= kTextContrast);
    QVERIFY(ContrastRatio(both, QColor(0x22, 0x20, 0x20)) >= kTextContrast);
  }

  void noLightnessThatReadsFallsBackToTheBetterOfBlackAndWhite() {
    // Against mid grey neither end reaches 7:1; black comes closer.
    const QColor grey(0x77, 0x77, 0x77);
    // #777 has luminance ≈ 0.184: black gives 0.234 / 0.05 ≈ 4.68 and white gives 1.05 / 0.234 ≈
    // 4.48. Neither reaches 7, and black is the nearer.
    QCOMPARE(Readable(QColor(128, 0, 0), {grey}, 7.0), QColor(Qt::black));
    const QColor dark_grey(0x55, 0x55, 0x55);
    // #555 has luminance ≈ 0.091: white gives 1.05 / 0.141 ≈ 7.46 and black gives 0.141 / 0.05 ≈
    // 2.81. Neither reaches 8, so white wins.
    QCOMPARE(Readable(QColor(0, 0, 128), {dark_grey}, 8.0), QColor(Qt::white));
  }

  // One cache is asked for three palettes in turn; each answer must match the palette just passed,
  // not the one held before.
  void theCacheFollowsAPaletteChange() {
    PaletteColourCache cache;
    const QColor light = cache.For(LightPalette()).differs;
    const QColor dark = cache.For(DarkPalette()).differs;
    QVERIFY(light != dark);
    QCOMPARE(dark, ColoursFor(DarkPalette()).differs);
    // Only Base changes; the result must then equal the light palette's, so the differing colour
    // is judged against Base.
    QPalette changed = DarkPalette();
    changed.setColor(QPalette::Base, Qt::white);
    QCOMPARE(cache.For(changed).differs, light);
  }

  // The paper palette has white Base and black Text in the active and inactive groups, and a
  // disabled window light enough to print (luminance above 0.8).
  void paperIsDarkOnWhite() {
    const QPalette paper = PaperPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      QCOMPARE(paper.color(group, QPalette::Base), QColor(Qt::white));
      QCOMPARE(paper.color(group, QPalette::Text), QColor(Qt::black));
    }
    QVERIFY(RelativeLuminance(paper.color(QPalette::Disabled, QPalette::Window)) > 0.8);
  }
};

}  // namespace trimwell::testing

// QTEST_MAIN builds the application and runs each private slot, feeding each test the rows of its
// _data slot.
QTEST_MAIN(trimwell::testing::PaletteColoursTest)
#include "palette_colours_test.moc"
