// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_SHAPE_PAINTER_H_
#define TRIMWELL_PAGES_SHAPE_PAINTER_H_

#include <QImage>
#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

#include "pages/curves/b_spline.h"
#include "pages/curves/curve_points.h"
#include "pages/palette_colours.h"

class QFontMetrics;
class QPainter;

namespace trimwell {

// The shape a curve block or a D/R pair gives, from plain values, so the previews beside the
// pages and the report's charts draw it alike whether the values come from widgets or a record.
struct ShapeDrawing {
  // In value coordinates: the line and the marked points.
  std::vector<PlotPoint> polyline;
  std::vector<PlotPoint> markers;
  // The drawn area: x from horizontal.first to .second, y likewise.
  std::pair<double, double> horizontal{0, 1};
  std::pair<double, double> vertical{0, 1};
};

// The seven points of a curve or balance block, the used ones marked, smoothed where its
// "Exponential" is set; value_range is the range of a point's edit.
[[nodiscard]] ShapeDrawing CurveShape(const CurvePoints& points, const EditRange& value_range,
                                      bool exponential);
// The stick response of a D/R pair; dual_rate_range is the range of the rate's edit.
[[nodiscard]] ShapeDrawing DrExpoShape(double dual_rate, double expo,
                                       const EditRange& dual_rate_range);

// Follows the font, so a preview keeps its proportion to the edits at any scale.
[[nodiscard]] QSize ShapeSize(const QFontMetrics& metrics);

// Fills rect with the shape, grey where its block is disabled.
void PaintShape(QPainter& painter, const QRect& rect, const ShapeDrawing& shape,
                const PaletteColours& colours, bool enabled);

// The shape at twice size, so print and PDF stay sharp.
[[nodiscard]] QImage ShapeImage(const ShapeDrawing& shape, const QSize& size,
                                const PaletteColours& colours, bool enabled);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_SHAPE_PAINTER_H_
