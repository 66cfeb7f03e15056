// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The curve and D/R editors opened from the pages' editor buttons, against the real page tree,
// with the dialogs shown without a modal loop and driven by a script.

#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <memory>

#include "editors/editor_opener.h"
#include "pages/control_factory.h"
#include "pages/control_families.h"
#include "pages/page_tree.h"
#include "window/scripted_editor_dialogs.h"

namespace trimwell::testing {
namespace {

// Drives the curve, balance and D/R editors through EditorOpener against the real page tree.
// init() builds the tree, indexes every named widget by its lower-cased object name in controls_,
// and gives the opener a lookup over that index plus a ScriptedEditorDialogs object. Each test
// installs a curve_script or dr_expo_script that receives the dialog, acts on it and returns a
// verdict. The opener returns true when the script returns true and the changes are written back,
// and false when the script returns false or a control is missing. Afterwards the tests read the
// page controls back through the same index. kP1, kP2 and kPM index the seven points in the order
// L, 1, 2, M, 3, 4, H.
constexpr int kP1 = 1;
constexpr int kP2 = 2;
constexpr int kPM = 3;

// Press and move events carry the given button as held, and release events carry none. Move events
// report no changing button. sendEvent delivers each event synchronously, so the dialog has
// reacted before the next line runs.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& position,
               Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, position, target->mapToGlobal(position),
                    type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// The axis shows minimum..maximum with the same small margin beyond both ends.
bool SpansWithMargin(const QValueAxis* axis, double minimum, double maximum) {
  if (axis == nullptr) return false;
  const double below = minimum - axis->min();
  const double above = axis->max() - maximum;
  return below > 0 && std::abs(below - above) < 1e-9 && below < (maximum - minimum) / 10;
}

// The value must be a whole number of steps within 1e-9. For example, 16.5 with step 0.5 is 33
// steps and passes, while 16.7 is 33.4 steps and fails.
bool OnGrid(double value, double step) {
  const double steps = value / step;
  return std::abs(steps - std::round(steps)) < 1e-9;
}

}  // namespace

class EditorDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Rebuilding the tree for each test gives every slot untouched controls.
  void init() {
    pages_.reset(BuildPageTree());
    controls_.clear();
    for (QWidget* widget : pages_->findChildren<QWidget*>()) {
      if (!widget->objectName().isEmpty()) {
        // Keys are lower-cased so that lookups ignore case. If two widgets share a lower-cased
        // name, QHash::insert keeps the last one found.
        controls_.insert(widget->objectName().toLower(), widget);
      }
    }
    // dialogs_ is built first because the opener keeps a reference to it. The opener's lambda
    // reads controls_ on each call, so removing an entry from controls_ hides that control from
    // the opener.
    dialogs_ = std::make_unique<ScriptedEditorDialogs>();
    opener_ = std::make_unique<EditorOpener>(
        [this](const QString& name) { return controls_.value(name.toLower()); }, *dialogs_);
  }

  // Visits every designed button. Each D/R pair is given distinct values (70 + n, −20 − n) so that
  // a dialog showing another pair's values fails. Each curve block is filled with 10·i + curves%5;
  // for example, the fourth block gets 3, 13, … 63.
  void everyEditorButtonOpensItsDialogWithTitleRangeAndValues() {
    int curves = 0;
    int dr_pairs = 0;
    for (QToolButton* button : pages_->findChildren<QToolButton*>()) {
      const DesignedHandler handler = DesignedHandlerOf(button);
      if (handler == DesignedHandler::kNone) continue;
      const QString prefix = button->objectName().mid(2);
      if (handler == DesignedHandler::kDrExpEditor) {
        Spin(QStringLiteral("ed%1DR").arg(prefix))->setValue(70 + dr_pairs);
        Spin(QStringLiteral("ed%1Exp").arg(prefix))->setValue(-20 - dr_pairs);
        // The lambda captures by reference and runs inside OpenEditorOf, before dr_pairs is
        // incremented, so it still sees this pair's n.
        dialogs_->dr_expo_script = [&](TfmDRExpo& dialog) {
          CheckDrExpoDialog(dialog, HelpKeyword(button), 70 + dr_pairs, -20 - dr_pairs);
          // Returning false cancels the dialog, which is why OpenEditorOf is expected to return
          // false for D/R pairs here.
          return false;
        };
        QVERIFY(!opener_->OpenEditorOf(button));
        ++dr_pairs;
        continue;
      }
      // Balance blocks use "Adjust" edits and their own token list, and their dialog must hide the
      // exponential check box.
      const bool balance = handler == DesignedHandler::kBalanceEditor;
      const QString value_format =
          QStringLiteral("ed%1%2") + (balance ? QLatin1String("Adjust") : QLatin1String("Output"));
      const auto& tokens = balance ? kBalancePointTokens : kCurvePointTokens;
      for (int i = 0; i < 7; ++i) {
        SetSpin(value_format.arg(prefix, QLatin1String(tokens[i])), 10 * i + (curves % 5));
      }
      dialogs_->curve_script = [&](TfmCurve& dialog) {
        if (dialog.windowTitle() != HelpKeyword(button)) return false;
        if (dialog.ExponentialCheckBox()->isHidden() != balance) return false;
        // The first point's edit may be a QSpinBox or a QDoubleSpinBox, so its limits are read
        // through the generic minimum and maximum properties.
        const auto* caller = qobject_cast<QAbstractSpinBox*>(
            controls_.value(value_format.arg(prefix, QLatin1String(tokens[0])).toLower()));
        // Curve dialogs may use a QCategoryAxis, which derives from QValueAxis, so this cast still
        // succeeds for them.
        const auto* left = qobject_cast<QValueAxis*>(dialog.Chart()->axes(Qt::Vertical).value(0));
        for (int i = 0; i < 7; ++i) {
          if (dialog.PointEdit(i)->value() != 10 * i + (curves % 5)) return false;
        }
        return SpansWithMargin(left, caller->property("minimum").toDouble(),
                               caller->property("maximum").toDouble());
      };
      QVERIFY2(opener_->OpenEditorOf(button), qPrintable(button->objectName()));
      ++curves;
    }
    QCOMPARE(curves, 37);
    QCOMPARE(dr_pairs, 12);
    // One title is recorded per opened dialog: 37 + 12 = 49.
    QCOMPARE(dialogs_->titles.size(), std::size_t{49});
  }

  void okWritesBackExactlyWhatTheDialogShows() {
    // The straight throttle line 0 / 50 / 100 of a new model.
    const QString prefix = QStringLiteral("FunctionThrottleCurveNormal");
    // Only PL, PM and PH are used. The values of unused points are set to odd numbers so that the
    // test can show they survive.
    SetCurve(prefix, {true, false, false, true, false, false, true}, {0, 11, 22, 50, 33, 44, 100});
    dialogs_->curve_script = [](TfmCurve& dialog) {
      // P1 lies between PL (0 at x 0) and PM (50 at x 3). Checking it takes 50/3 ≈ 16.67, cuts
      // that to the 0.5 grid as 16.5, and enables its edit.
      dialog.PointCheckBox(kP1)->click();
      if (dialog.PointEdit(kP1)->value() != 16.5) return false;  // 16.67 cut to the grid
      if (!dialog.PointEdit(kP1)->isEnabled()) return false;
      // Unchecking PM keeps its edit value of 50 but disables the edit.
      dialog.PointCheckBox(kPM)->click();
      if (dialog.PointEdit(kPM)->value() != 50.0 || dialog.PointEdit(kPM)->isEnabled()) {
        return false;
      }
      // P-M now lies between P-1 (16.5 at 1) and P-H (100 at 6).
      if (dialog.srcCurveGetChartDataItem(kPM).y != 16.5 + (100 - 16.5) * 2 / 5) return false;
      // Index 5 is P-4.
      dialog.PointEdit(5)->setValue(12.5);  // P-4 is cleared: its value is kept all the same
      dialog.ExponentialCheckBox()->click();
      // With the exponential box checked, the spline degree becomes 2. Returning that check as the
      // verdict presses OK only if it held.
      return dialog.SplineDegree() == 2;
    };
    QVERIFY(opener_->OpenCurveEditor(Button(QStringLiteral("sb") + prefix)));
    // After OK, L, 1 and H are checked and M is cleared. Every value, including those of unused
    // points, is written back as the dialog showed it.
    QCOMPARE(CheckStates(prefix),
             (std::vector<bool>{true, true, false, false, false, false, true}));
    QCOMPARE(Values(prefix), (std::vector<double>{0, 16.5, 22, 50, 33, 12.5, 100}));
    QVERIFY(Check(QStringLiteral("cb%1ExpEnable").arg(prefix))->isChecked());
  }

  void cancelLeavesEveryControlAsItWas() {
    const QString prefix = QStringLiteral("FunctionPitchCurveStunt1");
    // Values are whole numbers because this block's edits are QSpinBoxes, which the spies below
    // connect to.
    SetCurve(prefix, {true, false, true, true, false, false, true}, {-100, 5, -40, 0, 7, 8, 100});
    // One spy for each check box and edit of the block. On cancel not a single toggled or
    // valueChanged signal may fire.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char* token : kCurvePointTokens) {
      spies.push_back(std::make_unique<QSignalSpy>(
          Check(QStringLiteral("cb%1%2Enable").arg(prefix, QLatin1String(token))),
          &QCheckBox::toggled));
      spies.push_back(std::make_unique<QSignalSpy>(
          Spin(QStringLiteral("ed%1%2Output").arg(prefix, QLatin1String(token))),
          &QSpinBox::valueChanged));
    }
    // The script changes almost everything, then cancels.
    dialogs_->curve_script = [](TfmCurve& dialog) {
      dialog.ExponentialCheckBox()->click();
      for (int i = 1; i < 6; ++i) dialog.PointCheckBox(i)->click();
      dialog.PointEdit(0)->setValue(-55);
      return false;
    };
    QVERIFY(!opener_->OpenCurveEditor(Button(QStringLiteral("sb") + prefix)));
    // One title shows that the dialog really opened before it was cancelled.
    QCOMPARE(dialogs_->titles.size(), std::size_t{1});
    for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    QCOMPARE(Values(prefix), (std::vector<double>{-100, 5, -40, 0, 7, 8, 100}));
    QVERIFY(!Check(QStringLiteral("cb%1ExpEnable").arg(prefix))->isChecked());
  }

  // An integer block gets 0 decimals, step 1 and a range of −100..100 in the dialog.
  void anIntegerCurveShowsWholeNumbersOnly() {
    const QString prefix = QStringLiteral("FunctionProgramMixHProgram2Curve");
    SetCurve(prefix, {true, false, false, true, false, false, true}, {-100, 0, 0, 0, 0, 0, 100});
    dialogs_->curve_script = [](TfmCurve& dialog) {
      const auto* left = qobject_cast<QValueAxis*>(dialog.Chart()->axes(Qt::Vertical).value(0));
      for (int i = 0; i < 7; ++i) {
        if (dialog.PointEdit(i)->decimals() != 0 || dialog.PointEdit(i)->singleStep() != 1 ||
            dialog.PointEdit(i)->minimum() != -100 || dialog.PointEdit(i)->maximum() != 100) {
          return false;
        }
      }
      if (!SpansWithMargin(left, -100, 100)) return false;
      // -66.67 is cut toward zero to a whole number, never shown as a half.
      dialog.PointCheckBox(kP1)->click();
      // P1 between −100 at x 0 and 0 at x 3 is −100 + 100/3 ≈ −66.67, which is cut toward zero to
      // −66.
      if (dialog.PointEdit(kP1)->value() != -66) return false;
      dialog.PointCheckBox(kP1)->click();  // and off again: the middle of the range
      if (dialog.PointEdit(kP1)->value() != 0) return false;
      // P2 is −100 + 200/3 ≈ −33.33, so both the edit and its text show −33.
      dialog.PointCheckBox(kP2)->click();
      return dialog.PointEdit(kP2)->text() == QStringLiteral("-33");
    };
    QVERIFY(opener_->OpenCurveEditor(Button(QStringLiteral("sb") + prefix)));
    // After OK, P2 keeps −33 and P1, unchecked again, keeps 0.
    QCOMPARE(Values(prefix), (std::vector<double>{-100, 0, -33, 0, 0, 0, 100}));
    QCOMPARE(CheckStates(prefix), (std::vector<bool>{true, false, true, true, false, false, true}));
  }

  // All seven balance points are checked with −30, −20, … 30 in token order.
  void aBalanceCurveMapsItsPointsAndHasNoExponential() {
    const QString prefix = QStringLiteral("FunctionBalanceAileron");
    int i = 0;
    for (const char* token : kBalancePointTokens) {
      Check(QStringLiteral("cb%1%2Enable").arg(prefix, QLatin1String(token)))->setChecked(true);
      SetSpin(QStringLiteral("ed%1%2Adjust").arg(prefix, QLatin1String(token)), -30 + 10 * i++);
    }
    dialogs_->curve_script = [](TfmCurve& dialog) {
      if (!dialog.ExponentialCheckBox()->isHidden()) return false;
      if (dialog.PointEdit(0)->value() != -30 || dialog.PointEdit(6)->value() != 30) return false;
      // Dialog point 6 is written back to the PAboveL edit, while PBelowR keeps the −30 shown at
      // point 0.
      dialog.PointEdit(6)->setValue(99);
      return true;
    };
    QVERIFY(opener_->OpenBalanceEditor(Button(QStringLiteral("sb") + prefix)));
    QCOMPARE(Spin(QStringLiteral("edFunctionBalanceAileronPAboveLAdjust"))->value(), 99);
    QCOMPARE(Spin(QStringLiteral("edFunctionBalanceAileronPBelowRAdjust"))->value(), -30);
  }

  // A new Heli switched to Aero has its balance end points cleared.
  void aClearedEndPointIsDrawnSafelyAndCanBeRepaired() {
    const QString prefix = QStringLiteral("FunctionBalanceRudder");
    int i = 0;
    for (const char* token : kBalancePointTokens) {
      // Only the fourth point (index 3) is checked, at 40. Every other point is cleared and set to
      // 0.
      Check(QStringLiteral("cb%1%2Enable").arg(prefix, QLatin1String(token)))->setChecked(i == 3);
      SetSpin(QStringLiteral("ed%1%2Adjust").arg(prefix, QLatin1String(token)), i == 3 ? 40 : 0);
      ++i;
    }
    dialogs_->curve_script = [](TfmCurve& dialog) {
      // The low end starts cleared but enabled, so the user can restore it.
      QCheckBox* low_end = dialog.PointCheckBox(0);
      if (low_end->isChecked() || !low_end->isEnabled()) return false;
      if (!dialog.PointCheckBox(6)->isEnabled()) return false;
      // Only P-M is used: every other point is drawn at its value.
      for (int k = 0; k < 7; ++k) {
        // With P-M as the only used point, the curve is flat at 40, so each point is plotted there
        // instead of at its stored 0.
        if (dialog.srcCurveGetChartDataItem(k).y != 40) return false;
      }
      low_end->click();
      // Once used, an end point cannot be cleared again.
      return low_end->isChecked() && !low_end->isEnabled() && dialog.PointEdit(0)->value() == 40;
    };
    QVERIFY(opener_->OpenBalanceEditor(Button(QStringLiteral("sb") + prefix)));
    // After OK, PBelowR is checked with 40, while PAboveL, untouched in the dialog, stays cleared.
    QVERIFY(Check(QStringLiteral("cbFunctionBalanceRudderPBelowREnable"))->isChecked());
    QCOMPARE(Spin(QStringLiteral("edFunctionBalanceRudderPBelowRAdjust"))->value(), 40);
    QVERIFY(!Check(QStringLiteral("cbFunctionBalanceRudderPAboveLEnable"))->isChecked());
  }

  void aMissingControlOpensNothing() {
    // Deleting the widget also removes it from its parent. Taking its key out of controls_ makes
    // the opener's lookup return null.
    delete controls_.take(QStringLiteral("edfunctionthrottlecurvestunt2p3output"));
    QVERIFY(!opener_->OpenCurveEditor(Button(QStringLiteral("sbFunctionThrottleCurveStunt2"))));
    delete controls_.take(QStringLiteral("edfunctiondrexprudderpos1exp"));
    QVERIFY(!opener_->OpenDrExpoEditor(Button(QStringLiteral("sbFunctionDRExpRudderPos1"))));
    // Neither call may open a dialog when one of its controls is missing.
    QVERIFY(dialogs_->titles.empty());
  }

  void checkedPointsAreDraggedInWholeStepsInsideTheRange_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    // The throttle block moves in steps of 0.5 within 0..100, and the pitch block in steps of 1
    // within −100..100.
    QTest::newRow("throttle") << "FunctionThrottleCurveStunt2" << 0.5 << 0.0 << 100.0;
    QTest::newRow("pitch") << "FunctionPitchCurveNormal" << 1.0 << -100.0 << 100.0;
  }

  void checkedPointsAreDraggedInWholeStepsInsideTheRange() {
    QFETCH(QString, prefix);
    QFETCH(double, step);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    // PM starts in the middle of the range with the ends at the limits, so the test can drag it
    // both up and down.
    SetCurve(prefix, {true, false, false, true, false, false, true},
             {minimum, 0, 0, (minimum + maximum) / 2, 0, 0, maximum});
    dialogs_->curve_script = [&](TfmCurve& dialog) {
      // Lets the chart lay itself out before point positions are read.
      QCoreApplication::processEvents();
      CurveChartView* view = dialog.ChartView();
      QWidget* viewport = view->viewport();
      // PointPosition gives the marker's spot in viewport pixels, and PointUnder must map that
      // spot back to the same index.
      const QPoint start = view->PointPosition(kPM);
      if (view->PointUnder(start) != kPM) return false;
      // Hovering names the point and shows the drag cursor; an interpolated point only its name.
      SendMouse(viewport, QEvent::MouseMove, start);
      if (!view->HoverText().startsWith(QStringLiteral("P-M: "))) return false;
      if (viewport->cursor().shape() != Qt::SizeVerCursor) return false;
      SendMouse(viewport, QEvent::MouseMove, view->PointPosition(kP1));
      if (!view->HoverText().startsWith(QStringLiteral("P-1: "))) return false;
      if (viewport->cursor().shape() == Qt::SizeVerCursor) return false;

      SendMouse(viewport, QEvent::MouseButtonPress, start);
      double previous = dialog.PointEdit(kPM)->value();
      // Ten moves upward of 7 px each, each shifted 3 px sideways. Every step must land on the
      // grid, rise strictly, stay at or below the maximum, and leave the point at x 3.
      for (int dy = 7; dy <= 70; dy += 7) {
        SendMouse(viewport, QEvent::MouseMove, start - QPoint(3, dy));
        const double value = dialog.PointEdit(kPM)->value();
        if (!OnGrid(value, step) || value <= previous || value > maximum) return false;
        if (dialog.srcCurveGetChartDataItem(kPM).x != kPM) return false;
        previous = value;
      }
      // Moving 5000 px beyond either edge clamps the value to exactly the maximum or the minimum.
      SendMouse(viewport, QEvent::MouseMove, start - QPoint(0, 5000));
      if (dialog.PointEdit(kPM)->value() != maximum) return false;
      SendMouse(viewport, QEvent::MouseMove, start + QPoint(0, 5000));
      if (dialog.PointEdit(kPM)->value() != minimum) return false;
      SendMouse(viewport, QEvent::MouseMove, start - QPoint(0, 20));
      SendMouse(viewport, QEvent::MouseButtonRelease, start - QPoint(0, 20));
      const double dropped = dialog.PointEdit(kPM)->value();
      // After the release the mouse moves freely again.
      SendMouse(viewport, QEvent::MouseMove, start - QPoint(0, 60));
      // Once released, the mouse no longer carries the point along.
      if (dialog.PointEdit(kPM)->value() != dropped) return false;

      // An interpolated point does not move.
      const QPoint p1 = view->PointPosition(kP1);
      // P1 is unchecked, so pressing on it and dragging must leave its value at 0 and its box
      // cleared.
      SendMouse(viewport, QEvent::MouseButtonPress, p1);
      SendMouse(viewport, QEvent::MouseMove, p1 - QPoint(0, 40));
      SendMouse(viewport, QEvent::MouseButtonRelease, p1 - QPoint(0, 40));
      return dialog.PointEdit(kP1)->value() == 0 && !dialog.PointCheckBox(kP1)->isChecked() &&
             dropped > (minimum + maximum) / 2;
    };
    QVERIFY(opener_->OpenCurveEditor(Button(QStringLiteral("sb") + prefix)));
    // After OK, the dropped value above the middle is written back to the page.
    QVERIFY(Values(prefix)[kPM] > (minimum + maximum) / 2);
  }

  // Used points are filled markers, points the curve only passes through hollow ones, and the
  // tip of such a point says how to make it draggable. Checking a point moves its marker over.
  void markersAndTipsFollowWhetherAPointIsUsed() {
    const QString prefix = QStringLiteral("FunctionThrottleCurveNormal");
    // PL, PM and PH are used at 0, 50 and 100, and P1 is unused.
    SetCurve(prefix, {true, false, false, true, false, false, true}, {0, 0, 0, 50, 0, 0, 100});
    QList<qreal> used_before, interpolated_before, used_after, interpolated_after;
    QString tip_before, tip_after;
    bool filled = false, hollow = false;
    dialogs_->curve_script = [&](TfmCurve& dialog) {
      QCoreApplication::processEvents();
      const auto xs = [](const QScatterSeries* series) {
        QList<qreal> values;
        for (const QPointF& point : series->points()) values.append(point.x());
        return values;
      };
      const QScatterSeries* used = dialog.UsedPointMarkers();
      const QScatterSeries* interpolated = dialog.InterpolatedPointMarkers();
      // A marker is filled when its brush colour equals its pen colour. A hollow marker uses a
      // different brush but the same pen as the used markers, and it must belong to the chart.
      filled = used->brush().color() == used->pen().color();
      hollow = interpolated->brush().color() != interpolated->pen().color() &&
               interpolated->pen().color() == used->pen().color() &&
               dialog.Chart()->series().contains(const_cast<QScatterSeries*>(interpolated));
      used_before = xs(used);
      interpolated_before = xs(interpolated);
      CurveChartView* view = dialog.ChartView();
      SendMouse(view->viewport(), QEvent::MouseMove, view->PointPosition(kP1));
      // Before checking, P1 is interpolated at 50/3, shown to one decimal as 16.7.
      tip_before = view->HoverText();
      dialog.PointCheckBox(kP1)->click();
      // One pixel off, still over P1, so that a new move event updates the tip.
      SendMouse(view->viewport(), QEvent::MouseMove, view->PointPosition(kP1) + QPoint(1, 0));
      tip_after = view->HoverText();
      used_after = xs(used);
      interpolated_after = xs(interpolated);
      return false;
    };
    QVERIFY(!opener_->OpenCurveEditor(Button(QStringLiteral("sb") + prefix)));
    QVERIFY(filled);
    QVERIFY(hollow);
    QCOMPARE(used_before, (QList<qreal>{0, 3, 6}));
    QCOMPARE(interpolated_before, (QList<qreal>{1, 2, 4, 5}));
    QCOMPARE(used_after, (QList<qreal>{0, 1, 3, 6}));
    QCOMPARE(interpolated_after, (QList<qreal>{2, 4, 5}));
    // Checking P1 moves x 1 from the hollow series to the filled one, and the tip then shows 16.5,
    // its value cut to the grid.
    QCOMPARE(tip_before, QStringLiteral("P-1: 16.7, interpolated; check P-1 to drag it"));
    QCOMPARE(tip_after, QStringLiteral("P-1: 16.5"));
  }

  // Points on the ends of the ranges are drawn whole inside the plot.
  void markersAtTheEndsLieInsideThePlot_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("throttle") << "FunctionThrottleCurveNormal" << 0.0 << 100.0;
    QTest::newRow("pitch") << "FunctionPitchCurveNormal" << -100.0 << 100.0;
  }
  void markersAtTheEndsLieInsideThePlot() {
    QFETCH(QString, prefix);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    // Points are set at the very limits so that their markers touch the edges of the plot.
    SetCurve(prefix, {true, true, false, true, false, true, true},
             {minimum, maximum, 0, minimum, 0, maximum, maximum});
    QStringList outside;
    dialogs_->curve_script = [&](TfmCurve& dialog) {
      QCoreApplication::processEvents();
      QChart* chart = dialog.Chart();
      const QRectF plot = chart->plotArea();
      for (const QScatterSeries* series :
           {dialog.UsedPointMarkers(), dialog.InterpolatedPointMarkers()}) {
        // Half the marker's size plus the pen width, so that the outline must also fit inside
        // plotArea.
        const double half = series->markerSize() / 2 + series->pen().widthF();
        for (const QPointF& point : series->points()) {
          const QPointF at = chart->mapToPosition(point, const_cast<QScatterSeries*>(series));
          const QRectF marker(at - QPointF(half, half), at + QPointF(half, half));
          // Records any point whose marker box crosses the plot edge as "x,y" for the failure
          // message.
          if (!plot.contains(marker))
            outside.append(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()));
        }
      }
      return false;
    };
    QVERIFY(!opener_->OpenCurveEditor(Button(QStringLiteral("sb") + prefix)));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));
  }

  // A throttle curve labels its points L, 1, 2, M, 3, 4, H on the bottom axis and marks the left
  // axis every 10 from 0 to 100.
  void theAxesAreMarkedAsTheyShouldRead() {
    dialogs_->curve_script = [](TfmCurve& dialog) {
      auto* bottom = qobject_cast<QCategoryAxis*>(dialog.Chart()->axes(Qt::Horizontal).value(0));
      auto* left = qobject_cast<QCategoryAxis*>(dialog.Chart()->axes(Qt::Vertical).value(0));
      return bottom->titleText() == QStringLiteral("Points") &&
             bottom->categoriesLabels() == QStringList({"L", "1", "2", "M", "3", "4", "H"}) &&
             left->categoriesLabels() ==
                 QStringList({"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    };
    QVERIFY(opener_->OpenCurveEditor(Button(QStringLiteral("sbFunctionThrottleCurveEng1Pos0"))));
  }

  void theDialogsControlsSpeak() {
    dialogs_->curve_script = [](TfmCurve& dialog) {
      return dialog.PointCheckBox(kP1)->accessibleName() == QStringLiteral("P-1") &&
             dialog.PointEdit(kP1)->accessibleName() == QStringLiteral("P-1 output") &&
             dialog.PointEdit(6)->accessibleName() == QStringLiteral("P-H output");
    };
    QVERIFY(opener_->OpenCurveEditor(Button(QStringLiteral("sbFunctionThrottleCurveNormal"))));
    dialogs_->dr_expo_script = [](TfmDRExpo& dialog) {
      return dialog.DualRateEdit()->accessibleName() == QStringLiteral("D/R") &&
             dialog.ExpoEdit()->accessibleName() == QStringLiteral("Exp");
    };
    QVERIFY(opener_->OpenDrExpoEditor(Button(QStringLiteral("sbFunctionDRExpAileronPos2"))));
    const QToolButton* button = Button(QStringLiteral("sbFunctionDRExpElevatorPos0"));
    // The button's tooltip and accessible name both use the spaced help keyword.
    QCOMPARE(button->toolTip(), QStringLiteral("D/R Exp Elevator Pos 0"));
    QCOMPARE(button->accessibleName(), QStringLiteral("D/R Exp Elevator Pos 0"));
    QCOMPARE(Button(QStringLiteral("sbFunctionThrottleCurveNormal"))->toolTip(),
             QStringLiteral("Throttle Curve Normal"));
  }

  void drExpoWritesBackOnOkOnly() {
    QSpinBox* dual_rate = Spin(QStringLiteral("edFunctionDRExpRudderPos2DR"));
    QSpinBox* expo = Spin(QStringLiteral("edFunctionDRExpRudderPos2Exp"));
    dual_rate->setValue(100);
    expo->setValue(0);
    const QToolButton* button = Button(QStringLiteral("sbFunctionDRExpRudderPos2"));
    dialogs_->dr_expo_script = [](TfmDRExpo& dialog) {
      dialog.ExpoEdit()->setValue(125);
      dialog.DualRateEdit()->setValue(50);
      return true;
    };
    // OK writes both dialog values back to the page's spin boxes.
    QVERIFY(opener_->OpenDrExpoEditor(button));
    QCOMPARE(dual_rate->value(), 50);
    QCOMPARE(expo->value(), 125);
    // The spy is attached only after the OK round, so it counts only changes from the cancelled
    // round.
    QSignalSpy changes(expo, &QSpinBox::valueChanged);
    dialogs_->dr_expo_script = [](TfmDRExpo& dialog) {
      dialog.ExpoEdit()->setValue(-7);
      return false;
    };
    QVERIFY(!opener_->OpenDrExpoEditor(button));
    QCOMPARE(expo->value(), 125);
    // Cancel must leave the expo value unchanged and emit no valueChanged.
    QCOMPARE(changes.count(), 0);
  }

  void drExpoGraphFollowsTheEdits() {
    dialogs_->dr_expo_script = [](TfmDRExpo& dialog) {
      dialog.DualRateEdit()->setValue(100);
      dialog.ExpoEdit()->setValue(125);
      // DrawnLine returns the plotted points. With D/R at 100, expo 125 gives 12.5 at x 50, and
      // expo −125 gives 87.5 there.
      const std::vector<PlotPoint> cube = dialog.DrawnLine();
      dialog.ExpoEdit()->setValue(-125);
      const std::vector<PlotPoint> steep = dialog.DrawnLine();
      // Finds an exact x in the line and returns −1000 when it is absent. The line must therefore
      // contain x 50, 0 and 100 exactly.
      const auto at = [](const std::vector<PlotPoint>& line, double x) {
        for (const PlotPoint& point : line) {
          if (point.x == x) return point.y;
        }
        return -1000.0;
      };
      return cube.size() >= 201 && at(cube, 50) == 12.5 && at(cube, -50) == -12.5 &&
             at(steep, 50) == 87.5 && at(steep, 100) == 100 && at(steep, 0) == 0 &&
             dialog.csDRExpCalculate(-100) == -100;
    };
    QVERIFY(opener_->OpenDrExpoEditor(Button(QStringLiteral("sbFunctionDRExpElevatorPos1"))));
    // The last recorded title is that of the dialog just opened.
    QCOMPARE(dialogs_->titles.back(), QStringLiteral("D/R Exp Elevator Pos 1"));
  }

 private:
  // QCOMPARE fails the running test slot and returns from this helper on the first mismatch. The
  // D/R chart's vertical axis is always fixed at −125..125.
  void CheckDrExpoDialog(TfmDRExpo& dialog, const QString& title, int dual_rate, int expo) {
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.DualRateEdit()->value(), dual_rate);
    QCOMPARE(dialog.ExpoEdit()->value(), expo);
    const auto* left = qobject_cast<QValueAxis*>(dialog.Chart()->axes(Qt::Vertical).value(0));
    QCOMPARE(left->min(), -125.0);
    QCOMPARE(left->max(), 125.0);
  }

  // Case-insensitive lookup through controls_; returns null when the name is missing or the widget
  // is not a QToolButton.
  QToolButton* Button(const QString& name) const {
    return qobject_cast<QToolButton*>(controls_.value(name.toLower()));
  }
  QCheckBox* Check(const QString& name) const {
    return qobject_cast<QCheckBox*>(controls_.value(name.toLower()));
  }
  QSpinBox* Spin(const QString& name) const {
    return qobject_cast<QSpinBox*>(controls_.value(name.toLower()));
  }
  // Sets whichever kind of spin box the name holds, truncating the value for a QSpinBox. A missing
  // name changes nothing.
  void SetSpin(const QString& name, double value) const {
    QWidget* edit = controls_.value(name.toLower());
    if (auto* floats = qobject_cast<QDoubleSpinBox*>(edit)) floats->setValue(value);
    if (auto* whole = qobject_cast<QSpinBox*>(edit)) whole->setValue(static_cast<int>(value));
  }
  // Expects seven entries in each vector, in kCurvePointTokens order, and writes each to its
  // "Enable" box and "Output" edit.
  void SetCurve(const QString& prefix, const std::vector<bool>& used,
                const std::vector<double>& values) const {
    for (int i = 0; i < 7; ++i) {
      const QLatin1String token(kCurvePointTokens[i]);
      Check(QStringLiteral("cb%1%2Enable").arg(prefix, token))->setChecked(used[i]);
      SetSpin(QStringLiteral("ed%1%2Output").arg(prefix, token), values[i]);
    }
  }
  // Reads one value per "Output" edit that exists, so a missing edit makes the vector shorter.
  std::vector<double> Values(const QString& prefix) const {
    std::vector<double> values;
    for (const char* token : kCurvePointTokens) {
      QWidget* edit = controls_.value(
          QStringLiteral("ed%1%2Output").arg(prefix, QLatin1String(token)).toLower());
      if (auto* floats = qobject_cast<QDoubleSpinBox*>(edit)) values.push_back(floats->value());
      if (auto* whole = qobject_cast<QSpinBox*>(edit)) values.push_back(whole->value());
    }
    return values;
  }
  std::vector<bool> CheckStates(const QString& prefix) const {
    std::vector<bool> states;
    for (const char* token : kCurvePointTokens) {
      states.push_back(
          Check(QStringLiteral("cb%1%2Enable").arg(prefix, QLatin1String(token)))->isChecked());
    }
    return states;
  }

  // The tree owns every widget that controls_ points to, so controls_ holds no ownership.
  std::unique_ptr<QTabWidget> pages_;
  QHash<QString, QWidget*> controls_;
  std::unique_ptr<ScriptedEditorDialogs> dialogs_;
  // Holds a reference to *dialogs_ and a lambda that reads controls_, so it must not outlive
  // either of them.
  std::unique_ptr<EditorOpener> opener_;
};

}  // namespace trimwell::testing

// Generates main(), which creates the application and runs each slot with init() before it.
QTEST_MAIN(trimwell::testing::EditorDialogsTest)
#include "editor_dialogs_test.moc"
