// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/chart_style.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <QXYSeries>

namespace trimwell {
namespace {

// Name of the dynamic property that MarkHollow sets on a series. ColourChart reads it to give
// those markers the hollow fill instead of the curve colour.
constexpr char kHollowProperty[] = "hollowMarkers";
constexpr double kCurveWidth = 2;

// The view takes its Window colour as background. The chart is recoloured only when the view holds
// one.
void ColourView(QChartView* view) {
  view->setBackgroundBrush(view->palette().color(QPalette::Window));
  if (view->chart() != nullptr) ColourChart(view->chart(), ColoursFor(view->palette()));
}

// Recolours a view's chart when its palette changes; owned by the view.
class PaletteFollower : public QObject {
 public:
  // The view is the parent, so Qt deletes the follower together with the view.
  explicit PaletteFollower(QChartView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::PaletteChange) ColourView(view_);
    // Returning false lets the palette change reach the view as well.
    return false;
  }

 private:
  QChartView* view_;
};

}  // namespace

// Takes its colour from the application palette. A view with a palette of its own gets matching
// curves only once ColourChart runs on it.
QPen CurvePen() { return QPen(ColoursFor(QApplication::palette()).curve, kCurveWidth); }

void StyleChart(QChart* chart) {
  chart->legend()->hide();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setMargins(QMargins(4, 4, 4, 4));
}

void StyleAxis(QAbstractAxis* axis) {
  axis->setGridLineVisible(true);
  axis->setMinorGridLineVisible(false);
}

void MarkHollow(QAbstractSeries* markers) { markers->setProperty(kHollowProperty, true); }

void ColourChart(QChart* chart, const PaletteColours& colours) {
  chart->setBackgroundBrush(colours.plot_background);
  chart->setBackgroundPen(Qt::NoPen);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setTitleBrush(colours.plot_text);
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsColor(colours.plot_text);
    axis->setTitleBrush(colours.plot_text);
    axis->setLinePen(QPen(colours.axis, 1));
    axis->setGridLinePen(QPen(colours.grid, 1, Qt::SolidLine));
  }
  for (QAbstractSeries* series : chart->series()) {
    // QScatterSeries derives from QXYSeries, so it must be tested first; otherwise the line branch
    // would catch it and give it a pen instead of marker colours.
    if (auto* markers = qobject_cast<QScatterSeries*>(series)) {
      markers->setBorderColor(colours.curve);
      markers->setColor(markers->property(kHollowProperty).toBool() ? colours.hollow_fill
                                                                    : colours.curve);
    } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
      QPen pen = line->pen();
      pen.setColor(colours.curve);
      pen.setWidthF(kCurveWidth);
      line->setPen(pen);
    }
  }
}

void FollowPalette(QChartView* view) {
  ColourView(view);
  // Nothing keeps the pointer here: the view owns the follower as its parent.
  new PaletteFollower(view);
}

void SetRangeWithMargin(QValueAxis* axis, double minimum, double maximum) {
  // The same share of the span is added on each side. If maximum equals minimum, the margin is
  // zero and the range is a single value.
  const double margin = (maximum - minimum) * kAxisMarginShare;
  axis->setRange(minimum - margin, maximum + margin);
}

void SetChartViewSize(QChartView* view) {
  view->setRenderHint(QPainter::Antialiasing);
  // The size scales with the font's line height: at 16 pixels, the view is 416 by 352.
  const int unit = view->fontMetrics().height();
  view->setFixedSize(unit * 26, unit * 22);
}

void SetEditorDialogFlags(QDialog& dialog) {
  // CustomizeWindowHint switches off the default buttons, so the dialog gets only the title bar
  // and close button listed here.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

}  // namespace trimwell
