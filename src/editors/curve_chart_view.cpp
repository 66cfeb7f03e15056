// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/curve_chart_view.h"

#include <QMouseEvent>
#include <QToolTip>

namespace trimwell {
namespace {

// Pixels around a point that still pick it up: about the marker and a little slack.
constexpr int kGrabRadius = 8;

}  // namespace

// The view keeps only a reference to the points, so the DraggablePoints object must outlive it.
CurveChartView::CurveChartView(QChart* chart, DraggablePoints& points, QWidget* parent)
    : QChartView(chart, parent), points_(points) {
  // With no rubber band, a press that QChartView receives does not start a zoom rectangle over the
  // graph.
  setRubberBand(QChartView::NoRubberBand);
  // Tracking is switched on for both the view and its viewport, so mouseMoveEvent arrives with no
  // button held, which hovering needs.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

QPoint CurveChartView::PointPosition(int index) const {
  const PlotPoint point = points_.PointAt(index);
  // The point's values go through the reference series' axes to chart coordinates, then to the
  // scene, then to viewport pixels.
  const QPointF in_chart = chart()->mapToPosition({point.x, point.y}, reference_series_);
  return mapFromScene(chart()->mapToScene(in_chart));
}

int CurveChartView::PointUnder(const QPoint& viewport_position) const {
  int nearest = -1;
  // Squared distances are compared to avoid square roots, and starting one above the squared
  // radius lets only points within kGrabRadius win: an offset of (5, 6) gives 61 and is taken,
  // while (6, 6) gives 72 and is ignored.
  int nearest_distance = kGrabRadius * kGrabRadius + 1;
  for (int i = 0; i < points_.PointCount(); ++i) {
    const QPoint offset = PointPosition(i) - viewport_position;
    const int distance = offset.x() * offset.x() + offset.y() * offset.y();
    // The comparison is strict, so when two points are equally near, the lower index is kept.
    if (distance < nearest_distance) {
      nearest = i;
      nearest_distance = distance;
    }
  }
  return nearest;
}

void CurveChartView::mousePressEvent(QMouseEvent* event) {
  const int index = PointUnder(event->position().toPoint());
  // Only a left press on a draggable point starts a drag; any other press goes on to QChartView.
  if (event->button() == Qt::LeftButton && index >= 0 && points_.PointDraggable(index)) {
    dragged_ = index;
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void CurveChartView::mouseMoveEvent(QMouseEvent* event) {
  if (dragged_ >= 0) {
    const QPointF in_chart = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    // Only the y value is used, so a point moves up and down and keeps its index as x; the owner
    // snaps the value.
    points_.DragPointTo(dragged_, chart()->mapToValue(in_chart, reference_series_).y());
    // Hovering during the drag keeps the tooltip showing the point's new value.
    Hover(event);
    event->accept();
    return;
  }
  Hover(event);
  QChartView::mouseMoveEvent(event);
}

void CurveChartView::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button during a drag goes to QChartView and does not end the drag.
  if (dragged_ >= 0 && event->button() == Qt::LeftButton) {
    dragged_ = -1;
    event->accept();
    return;
  }
  QChartView::mouseReleaseEvent(event);
}

void CurveChartView::leaveEvent(QEvent* event) {
  // During a drag the cursor and hover text are kept, because the drag goes on until the left
  // button is released.
  if (dragged_ < 0) {
    viewport()->unsetCursor();
    hover_text_.clear();
  }
  QChartView::leaveEvent(event);
}

void CurveChartView::Hover(const QMouseEvent* event) {
  // During a drag the dragged point stays described and keeps its cursor, even when the mouse has
  // run ahead of its marker.
  const int index = dragged_ >= 0 ? dragged_ : PointUnder(event->position().toPoint());
  if (index >= 0 && points_.PointDraggable(index)) {
    viewport()->setCursor(Qt::SizeVerCursor);
  } else {
    viewport()->unsetCursor();
  }
  const QString text = index >= 0 ? points_.DescribePoint(index) : QString();
  // The tooltip is only shown or hidden when the text changes, so it is not placed again at every
  // mouse move.
  if (text == hover_text_) return;
  hover_text_ = text;
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  }
}

}  // namespace trimwell
