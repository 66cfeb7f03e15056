// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The previews beside the curve blocks and D/R pairs of the pages follow their controls.

#include "pages/curve_preview.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QImage>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "pages/control_factory.h"
#include "pages/control_families.h"
#include "pages/page_tree.h"

namespace trimwell::testing {

// Builds the real page tree before each test and checks that the preview widget beside each
// designed editor button follows the controls it reads. A preview is found by object name: the
// button's name with its first two characters replaced by "pv". Each test sets check boxes and
// spin boxes through name-building helpers. It then reads the preview's polyline, markers,
// vertical range and line colour, or renders it with grab() and searches the pixels. Because
// init() replaces the tree before every slot, values set in one test never reach the next.
class CurvePreviewTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls init() before every test slot, and reset() deletes the previous tree before
  // installing the new one.
  void init() { pages_.reset(BuildPageTree()); }

  // Only buttons whose DesignedHandlerOf is not kNone need a preview, so plain tool buttons are
  // skipped.
  void everyBlockAndPairHasAPreviewBesideItsButton() {
    int curves = 0;
    int pairs = 0;
    for (const QToolButton* button : pages_->findChildren<QToolButton*>()) {
      if (DesignedHandlerOf(button) == DesignedHandler::kNone) continue;
      // For example, a button named sbX is paired with a preview named pvX.
      const QString name = QStringLiteral("pv") + button->objectName().mid(2);
      // findChild searches recursively from the button's parent, so the preview must sit under
      // that same parent.
      const auto* preview = button->parentWidget()->findChild<ShapePreview*>(name);
      QVERIFY2(preview != nullptr, qPrintable(name));
      // The preview must carry the same help keyword as its button, so both share one accessible
      // name.
      QCOMPARE(preview->accessibleName(), HelpKeyword(button));
      if (qobject_cast<const CurvePreview*>(preview)) ++curves;
      if (qobject_cast<const DrExpoPreview*>(preview)) ++pairs;
    }
    // These totals match the 37 curve blocks and 12 D/R pairs that the editor dialog test opens.
    QCOMPARE(curves, 37);
    QCOMPARE(pairs, 12);
  }

  // Checking PL, PM and PH and setting them to 0, 30 and 90 places them at x 0, 3 and 6. The
  // unchecked P1 and P2 are drawn on the line at 10 and 20, and P3 and P4 at 30 + 60/3 = 50 and
  // 70. Only the three checked points get markers.
  void aCurvePreviewFollowsPointsValuesAndExponential() {
    const QString prefix = QStringLiteral("FunctionThrottleCurveNormal");
    auto* preview = pages_->findChild<CurvePreview*>(QStringLiteral("pv") + prefix);
    QVERIFY(preview != nullptr);
    for (const char* token : {"PL", "PM", "PH"}) Box(prefix, token)->setChecked(true);
    FloatEdit(prefix, "PL")->setValue(0);
    FloatEdit(prefix, "PM")->setValue(30);
    FloatEdit(prefix, "PH")->setValue(90);
    FloatEdit(prefix, "P1")->setValue(77);  // cleared: drawn on the line, not at 77
    QCOMPARE(
        preview->Polyline(),
        (std::vector<PlotPoint>{{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 50}, {5, 70}, {6, 90}}));
    QCOMPARE(preview->Markers().size(), std::size_t{3});

    // Once P1 is checked, its own value of 77 replaces the interpolated 10, and a fourth marker
    // appears.
    Box(prefix, "P1")->setChecked(true);
    QCOMPARE(preview->Polyline()[1], (PlotPoint{1, 77}));
    QCOMPARE(preview->Markers().size(), std::size_t{4});
    // Changing a used point redraws the line at once, so the last vertex follows PH to 100.
    FloatEdit(prefix, "PH")->setValue(100);
    QCOMPARE(preview->Polyline().back(), (PlotPoint{6, 100}));

    // With the exponential box checked, the line has more than the seven vertices, but it still
    // starts and ends exactly on PL and PH.
    Box(prefix, "Exp")->setChecked(true);
    const std::vector<PlotPoint> smooth = preview->Polyline();
    QVERIFY(smooth.size() > 7);
    QCOMPARE(smooth.front(), (PlotPoint{0, 0}));
    QCOMPARE(smooth.back(), (PlotPoint{6, 100}));
    QCOMPARE(preview->VerticalRange(), (std::pair<double, double>{0, 100}));
  }

  // With D/R 50 and Exp 0, the line runs straight from (-100, -50) to (100, 50). Raising D/R to
  // 125 moves the end to 125 and widens the vertical range to ±125.
  void aDrPreviewDrawsTheStickResponse() {
    const auto* preview =
        pages_->findChild<DrExpoPreview*>(QStringLiteral("pvFunctionDRExpAileronPos1"));
    QVERIFY(preview != nullptr);
    Spin(QStringLiteral("edFunctionDRExpAileronPos1DR"))->setValue(50);
    Spin(QStringLiteral("edFunctionDRExpAileronPos1Exp"))->setValue(0);
    QCOMPARE(preview->Polyline().front(), (PlotPoint{-100, -50}));
    QCOMPARE(preview->Polyline().back(), (PlotPoint{100, 50}));
    Spin(QStringLiteral("edFunctionDRExpAileronPos1DR"))->setValue(125);
    QCOMPARE(preview->Polyline().back(), (PlotPoint{100, 125}));
    QCOMPARE(preview->VerticalRange(), (std::pair<double, double>{-125, 125}));
  }

  // Disabling the enclosing panel must change LineColor. A fresh grab() must then contain no pixel
  // of the old colour and some pixel of the new one.
  void aDisabledBlockIsDrawnGrey() {
    auto* panel = pages_->findChild<QFrame*>(QStringLiteral("pnlFunctionProgramMixHProgram4Curve"));
    auto* preview =
        pages_->findChild<CurvePreview*>(QStringLiteral("pvFunctionProgramMixHProgram4Curve"));
    QVERIFY(panel != nullptr && preview != nullptr);
    // Gives the preview a size so that grab() renders an image with pixels to search.
    preview->resize(preview->sizeHint());
    // The used points are marked in the line's colour.
    for (const char* token : {"PL", "PH"}) {
      Box(QStringLiteral("FunctionProgramMixHProgram4Curve"), token)->setChecked(true);
    }
    panel->setEnabled(true);
    const QColor active = preview->LineColor();
    QVERIFY(HasPixelOf(preview->grab().toImage(), active));
    panel->setEnabled(false);
    QVERIFY(preview->LineColor() != active);
    QVERIFY(!HasPixelOf(preview->grab().toImage(), active));
    QVERIFY(HasPixelOf(preview->grab().toImage(), preview->LineColor()));
  }

 private:
  // Compares rgb(), which ignores alpha, and needs an exact colour match. It scans every pixel and
  // returns false on an empty image.
  static bool HasPixelOf(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y).rgb() == color.rgb()) return true;
      }
    }
    return false;
  }
  // Looks up "cb<prefix><token>Enable" anywhere in the tree, and returns null when there is no
  // such check box.
  QCheckBox* Box(const QString& prefix, const char* token) const {
    return pages_->findChild<QCheckBox*>(QStringLiteral("cb%1%2Enable").arg(prefix, token));
  }
  // Looks up "ed<prefix><token>Output" as a QDoubleSpinBox, so it finds only edits of blocks that
  // use floating values.
  QDoubleSpinBox* FloatEdit(const QString& prefix, const char* token) const {
    return pages_->findChild<QDoubleSpinBox*>(QStringLiteral("ed%1%2Output").arg(prefix, token));
  }
  QSpinBox* Spin(const QString& name) const { return pages_->findChild<QSpinBox*>(name); }

  // Owns the whole page tree; it is deleted on the next reset() or when the test object is
  // destroyed.
  std::unique_ptr<QTabWidget> pages_;
};

}  // namespace trimwell::testing

// Generates main(), which creates the application and runs every private slot, with init() before
// each one.
QTEST_MAIN(trimwell::testing::CurvePreviewTest)
#include "curve_preview_test.moc"
