// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_CHART_STYLE_H_
#define TRIMWELL_EDITORS_CHART_STYLE_H_

#include <QColor>
#include <QPen>

#include "pages/palette_colours.h"

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QChartView;
class QDialog;
class QValueAxis;

namespace trimwell {

// The look the curve and D/R graphs share.
inline constexpr double kPointMarkerSize = 9;
// The share of an axis' span added at both ends, so a marker on the first or last value is drawn
// whole, inside the plot; at the smallest graph it is still about twice a marker's half width.
inline constexpr double kAxisMarginShare = 1.0 / 24;

// The curve's pen in the application's palette.
[[nodiscard]] QPen CurvePen();
// No legend, no title, no animation: the caption names the curve and the graph follows the
// edits at once.
void StyleChart(QChart* chart);
// Solid grid lines.
void StyleAxis(QAbstractAxis* axis);
// A point the curve only passes through is drawn hollow: it takes no value of its own and cannot
// be dragged.
void MarkHollow(QAbstractSeries* markers);
// Colours the chart's background, axes, grid, curve and points for colours.
void ColourChart(QChart* chart, const PaletteColours& colours);
// Colours the view's chart from the view's palette, now and whenever that palette changes (a
// desktop switching between light and dark themes while the dialog is open).
void FollowPalette(QChartView* view);
// minimum..maximum with kAxisMarginShare of the span beyond both ends.
void SetRangeWithMargin(QValueAxis* axis, double minimum, double maximum);
// A fixed size that follows the font, so the dialog keeps its proportions when scaled.
void SetChartViewSize(QChartView* view);
// An editor dialog: a caption and a close box, nothing to minimise or maximise.
void SetEditorDialogFlags(QDialog& dialog);

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_CHART_STYLE_H_
