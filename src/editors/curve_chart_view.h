// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_CURVE_CHART_VIEW_H_
#define TRIMWELL_EDITORS_CURVE_CHART_VIEW_H_

#include <QChartView>
#include <QString>

#include "pages/curves/b_spline.h"

class QAbstractSeries;

namespace trimwell {

// The points a chart view lets the user pick up and move.
class DraggablePoints {
 public:
  virtual ~DraggablePoints() = default;
  [[nodiscard]] virtual int PointCount() const = 0;
  [[nodiscard]] virtual PlotPoint PointAt(int index) const = 0;
  [[nodiscard]] virtual bool PointDraggable(int index) const = 0;
  // "P-1: 16.5"
  [[nodiscard]] virtual QString DescribePoint(int index) const = 0;
  // The mouse asks for the point at this value; the owner snaps it to the step and range.
  virtual void DragPointTo(int index, double value) = 0;
};

// A chart whose draggable points follow the mouse up and down: the cursor changes over such a
// point, and hovering over any point shows its name and value.
class CurveChartView : public QChartView {
  Q_OBJECT

 public:
  CurveChartView(QChart* chart, DraggablePoints& points, QWidget* parent = nullptr);

  // The series whose axes map the points to pixels.
  void SetReferenceSeries(QAbstractSeries* series) { reference_series_ = series; }

  // The point within grabbing distance of a position on the viewport, or -1.
  [[nodiscard]] int PointUnder(const QPoint& viewport_position) const;
  // Where point index is drawn, on the viewport.
  [[nodiscard]] QPoint PointPosition(int index) const;
  [[nodiscard]] int DraggedPoint() const { return dragged_; }
  [[nodiscard]] const QString& HoverText() const { return hover_text_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Hover(const QMouseEvent* event);

  DraggablePoints& points_;
  QAbstractSeries* reference_series_ = nullptr;
  int dragged_ = -1;
  QString hover_text_;
};

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_CURVE_CHART_VIEW_H_
