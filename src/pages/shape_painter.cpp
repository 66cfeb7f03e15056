// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/shape_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "pages/curves/dr_expo_response.h"

namespace trimwell {
namespace {

// The side of a marker square in pixels, and also the inset of the plot area from the frame, so a
// marker on the area's edge still lies inside the frame.
constexpr int kMarkerSize = 4;
// Few enough to paint dozens of previews at once, enough for a smooth line at this size.
constexpr int kPreviewSplineSegments = 6;
// With 81 samples over the stick's -100..100, there is one sample every 2.5 stick units (200 /
// 80).
constexpr int kPreviewResponseSamples = 81;
constexpr double kStickRange = 100;

// Maps value coordinates linearly onto area, with y growing upward. For example, with horizontal
// {0, 6}, area left 4 and width 120, x = 3 gives 4 + 3 / 6 * 120 = 64. A zero or inverted span
// counts as 1, so a degenerate range does not divide by zero.
QPointF ToPixel(const ShapeDrawing& shape, const PlotPoint& point, const QRectF& area) {
  const auto [x_low, x_high] = shape.horizontal;
  const auto [y_low, y_high] = shape.vertical;
  const double x_span = x_high > x_low ? x_high - x_low : 1;
  const double y_span = y_high > y_low ? y_high - y_low : 1;
  return {area.left() + (point.x - x_low) / x_span * area.width(),
          area.bottom() - (point.y - y_low) / y_span * area.height()};
}

}  // namespace

// The spline has degree 2 when the block is exponential and degree 1, that is straight segments,
// otherwise. Only enabled points get markers. The x axis runs over the point indices
// 0..kCurvePointCount-1, and the y axis over the point edit's range.
ShapeDrawing CurveShape(const CurvePoints& points, const EditRange& value_range, bool exponential) {
  const auto control = CurveControlPoints(points, MiddleOfRange(value_range));
  ShapeDrawing shape;
  shape.polyline = BSplinePolyline(control, exponential ? 2 : 1, kPreviewSplineSegments);
  for (int i = 0; i < kCurvePointCount; ++i) {
    if (points[i].enabled) shape.markers.push_back(control[i]);
  }
  shape.horizontal = {0, kCurvePointCount - 1};
  shape.vertical = {value_range.minimum, value_range.maximum};
  return shape;
}

ShapeDrawing DrExpoShape(double dual_rate, double expo, const EditRange& dual_rate_range) {
  ShapeDrawing shape;
  shape.polyline = DrExpoSamples(dual_rate, expo, kPreviewResponseSamples);
  shape.horizontal = {-kStickRange, kStickRange};
  // The response runs from minus to plus the rate, whichever limits the rate's edit has.
  const double extent =
      std::max(std::abs(dual_rate_range.minimum), std::abs(dual_rate_range.maximum));
  shape.vertical = {-extent, extent};
  return shape;
}

QSize ShapeSize(const QFontMetrics& metrics) {
  // Six by four line heights: a 16-pixel font gives a 96 x 64 preview.
  const int unit = metrics.height();
  return {unit * 6, unit * 4};
}

void PaintShape(QPainter& painter, const QRect& rect, const ShapeDrawing& shape,
                const PaletteColours& colours, bool enabled) {
  painter.save();
  const QColor line = enabled ? colours.curve : colours.disabled_curve;
  painter.fillRect(rect, enabled ? colours.plot_background : colours.disabled_background);
  painter.setPen(colours.axis);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));

  const QRectF area = QRectF(rect).adjusted(kMarkerSize, kMarkerSize, -kMarkerSize, -kMarkerSize);
  const auto [x_low, x_high] = shape.horizontal;
  const auto [y_low, y_high] = shape.vertical;
  painter.setPen(QPen(colours.grid, 1, Qt::DotLine));
  // A dotted zero line is drawn on each axis only when zero lies strictly inside that axis's
  // range.
  if (y_low < 0 && y_high > 0) {
    painter.drawLine(ToPixel(shape, {x_low, 0}, area), ToPixel(shape, {x_high, 0}, area));
  }
  if (x_low < 0 && x_high > 0) {
    painter.drawLine(ToPixel(shape, {0, y_low}, area), ToPixel(shape, {0, y_high}, area));
  }

  painter.setRenderHint(QPainter::Antialiasing);
  // The clip, one pixel larger than the area, keeps the line off the frame. Clipping is turned off
  // again before the markers are drawn.
  painter.setClipRect(area.adjusted(-1, -1, 1, 1));
  if (!shape.polyline.empty()) {
    QPainterPath path(ToPixel(shape, shape.polyline.front(), area));
    for (std::size_t i = 1; i < shape.polyline.size(); ++i) {
      path.lineTo(ToPixel(shape, shape.polyline[i], area));
    }
    painter.setPen(QPen(line, 1.5));
    painter.drawPath(path);
  }
  painter.setClipping(false);
  // Crisp squares: at this size a smoothed marker would blur into the line.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(line);
  for (const PlotPoint& marker : shape.markers) {
    const QPoint centre = ToPixel(shape, marker, area).toPoint();
    painter.drawRect(centre.x() - kMarkerSize / 2, centre.y() - kMarkerSize / 2, kMarkerSize,
                     kMarkerSize);
  }
  // Undoes the pen, brush, render hints and clip set above, so the caller's painter comes back
  // unchanged.
  painter.restore();
}

QImage ShapeImage(const ShapeDrawing& shape, const QSize& size, const PaletteColours& colours,
                  bool enabled) {
  // A buffer of twice the size in device pixels, at a pixel ratio of 2, lets PaintShape draw in
  // the logical coordinates of size. The white fill lies under the plot background.
  QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2.0);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintShape(painter, QRect(QPoint(), size), shape, colours, enabled);
  painter.end();
  return image;
}

}  // namespace trimwell
