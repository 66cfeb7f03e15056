// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/chart_style.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QValueAxis>

namespace trimwell {

QPen CurvePen() { return QPen(kCurveColor, 2); }

void StyleChart(QChart* chart) {
  chart->legend()->hide();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setMargins(QMargins(4, 4, 4, 4));
}

void StyleAxis(QAbstractAxis* axis) {
  axis->setGridLineVisible(true);
  axis->setGridLinePen(QPen(Qt::gray, 1, Qt::SolidLine));
  axis->setMinorGridLineVisible(false);
}

void SetRangeWithMargin(QValueAxis* axis, double minimum, double maximum) {
  const double margin = (maximum - minimum) * kAxisMarginShare;
  axis->setRange(minimum - margin, maximum + margin);
}

void SetChartViewSize(QChartView* view) {
  view->setRenderHint(QPainter::Antialiasing);
  const int unit = view->fontMetrics().height();
  view->setFixedSize(unit * 26, unit * 22);
}

void SetEditorDialogFlags(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

}  // namespace trimwell
