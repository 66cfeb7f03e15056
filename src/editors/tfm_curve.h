// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_TFM_CURVE_H_
#define TRIMWELL_EDITORS_TFM_CURVE_H_

#include <QDialog>
#include <array>
#include <vector>

#include "editors/curve_chart_view.h"
#include "editors/editor_dialogs.h"
#include "pages/curves/b_spline.h"

class QCheckBox;
class QChart;
class QDoubleSpinBox;
class QLineSeries;
class QPushButton;
class QScatterSeries;

namespace trimwell {

// The curve editor: the seven points of a curve in a table beside a graph of the curve. It works
// on its own copy of the points; the caller reads Result() after OK.
class TfmCurve : public QDialog, private DraggablePoints {
  Q_OBJECT

 public:
  explicit TfmCurve(QWidget* parent = nullptr);

  // Fills the dialog as the caller's controls stand.
  void Load(const CurveEditSetup& setup);
  [[nodiscard]] CurveEditResult Result() const;

  // Handlers of the dialog's controls.
  void cbExponentialClick();
  void cbP1EnableChange(int index);
  void edOutputChange();
  // Point index as the graph draws it: x = index, y its value or its interpolation.
  [[nodiscard]] PlotPoint srcCurveGetChartDataItem(int index) const;

  [[nodiscard]] QCheckBox* PointCheckBox(int index) const { return point_boxes_[index]; }
  [[nodiscard]] QDoubleSpinBox* PointEdit(int index) const { return point_edits_[index]; }
  [[nodiscard]] QCheckBox* ExponentialCheckBox() const { return cb_exponential_; }
  [[nodiscard]] CurveChartView* ChartView() const { return chart_view_; }
  [[nodiscard]] QChart* Chart() const;
  [[nodiscard]] int SplineDegree() const { return spline_degree_; }
  // The markers of the points the transmitter uses and, hollow, of those the curve only passes
  // through.
  [[nodiscard]] QScatterSeries* UsedPointMarkers() const { return point_markers_; }
  [[nodiscard]] QScatterSeries* InterpolatedPointMarkers() const { return interpolated_markers_; }
  // The drawn line, in value coordinates.
  [[nodiscard]] std::vector<PlotPoint> DrawnLine() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildChart();
  QWidget* BuildPointTable();
  [[nodiscard]] CurvePoints CurrentPoints() const;
  [[nodiscard]] EditRange RangeOf(int index) const;
  // What a curve with no used point shows: the middle of the graph's range.
  [[nodiscard]] double GraphMiddle() const;
  void UpdatePointStates();
  void Redraw();

  // DraggablePoints
  int PointCount() const override { return kCurvePointCount; }
  PlotPoint PointAt(int index) const override { return srcCurveGetChartDataItem(index); }
  bool PointDraggable(int index) const override;
  QString DescribePoint(int index) const override;
  void DragPointTo(int index, double value) override;

  QCheckBox* cb_exponential_ = nullptr;
  std::array<QCheckBox*, kCurvePointCount> point_boxes_{};
  std::array<QDoubleSpinBox*, kCurvePointCount> point_edits_{};
  CurveChartView* chart_view_ = nullptr;
  QLineSeries* cs_curve_ = nullptr;
  QScatterSeries* point_markers_ = nullptr;
  QScatterSeries* interpolated_markers_ = nullptr;
  QPushButton* btn_ok_ = nullptr;
  QPushButton* btn_cancel_ = nullptr;
  int spline_degree_ = 1;
  bool loading_ = false;
};

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_TFM_CURVE_H_
