// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/tfm_curve.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>

#include "binding/window_texts.h"
#include "editors/chart_style.h"
#include "pages/curves/axis_texts.h"

namespace trimwell {
namespace {

// The names are used in the object names, as "cbP1Enable" and "edP1Output". The captions are the
// check box texts and the accessible names.
constexpr std::array<const char*, kCurvePointCount> kPointNames = {"PL", "P1", "P2", "PM",
                                                                   "P3", "P4", "PH"};
constexpr std::array<const char*, kCurvePointCount> kPointCaptions = {"P-L", "P-1", "P-2", "P-M",
                                                                      "P-3", "P-4", "P-H"};
// The number of line pieces drawn between two neighbouring control points of the spline.
constexpr int kSplineSegmentsPerSpan = 16;

// Index 0 is P-L and index 6 is P-H.
bool IsEndPoint(int index) { return index == 0 || index == kCurvePointCount - 1; }

}  // namespace

TfmCurve::TfmCurve(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmCurve"));
  SetEditorDialogFlags(*this);
  BuildChart();
  auto* row = new QHBoxLayout(this);
  row->addWidget(chart_view_, 1);
  row->addWidget(BuildPointTable());
  // The dialog keeps the size its contents ask for; the user cannot resize it.
  row->setSizeConstraint(QLayout::SetFixedSize);
  // This runs last because Redraw reads both the chart series and the point table. With the box
  // unchecked it sets degree 1 and draws the first curve.
  cbExponentialClick();
}

void TfmCurve::BuildChart() {
  auto* chart = new QChart;
  cs_curve_ = new QLineSeries;
  cs_curve_->setName(QStringLiteral("csCurve"));
  cs_curve_->setPen(CurvePen());
  point_markers_ = new QScatterSeries;
  point_markers_->setName(QStringLiteral("csUsedPoints"));
  interpolated_markers_ = new QScatterSeries;
  interpolated_markers_->setName(QStringLiteral("csInterpolatedPoints"));
  // Both marker series share shape and size; only the interpolated one is drawn hollow.
  for (QScatterSeries* markers : {point_markers_, interpolated_markers_}) {
    markers->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    markers->setMarkerSize(kPointMarkerSize);
  }
  MarkHollow(interpolated_markers_);
  chart->addSeries(cs_curve_);
  chart->addSeries(point_markers_);
  chart->addSeries(interpolated_markers_);
  StyleChart(chart);

  auto* bottom = new QCategoryAxis;
  bottom->setTitleText(QStringLiteral("Points"));
  bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Points 0 to 6 span 6, so the margin is 6 / 24 = 0.25 and the axis runs from -0.25 to 6.25.
  // With labels on their values, each label sits under its point.
  SetRangeWithMargin(bottom, 0, kCurvePointCount - 1);
  bottom->setStartValue(0);
  for (const AxisMark& mark : BottomAxisMarks()) {
    bottom->append(QString::fromStdString(mark.text), mark.value);
  }
  StyleAxis(bottom);
  chart->addAxis(bottom, Qt::AlignBottom);
  // The left axis stays empty until Load sets its range and labels from the caller's data.
  auto* left = new QCategoryAxis;
  left->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  StyleAxis(left);
  chart->addAxis(left, Qt::AlignLeft);
  // All three series share the same two axes, so the markers lie exactly on the line. The chart
  // view uses cs_curve_ as the reference series to map both.
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(bottom);
    series->attachAxis(left);
  }

  // The dialog passes itself as the points to drag, through its private DraggablePoints base.
  chart_view_ = new CurveChartView(chart, *this);
  chart_view_->setObjectName(QStringLiteral("chartCurve"));
  chart_view_->setAccessibleName(QStringLiteral("Curve graph"));
  chart_view_->SetReferenceSeries(cs_curve_);
  SetChartViewSize(chart_view_);
  FollowPalette(chart_view_);
}

QWidget* TfmCurve::BuildPointTable() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  cb_exponential_ = new QCheckBox(QStringLiteral("Exponential"));
  cb_exponential_->setObjectName(QStringLiteral("cbExponential"));
  // clicked fires only on user clicks and not on setChecked, so Load calls cbExponentialClick
  // itself.
  connect(cb_exponential_, &QCheckBox::clicked, this, &TfmCurve::cbExponentialClick);
  column->addWidget(cb_exponential_);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Point")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Output")), 0, 1);
  for (int i = 0; i < kCurvePointCount; ++i) {
    const QString caption = QLatin1String(kPointCaptions[i]);
    auto* box = new QCheckBox(caption);
    box->setObjectName(QStringLiteral("cb%1Enable").arg(QLatin1String(kPointNames[i])));
    box->setAccessibleName(caption);
    box->setProperty("tag", i);
    auto* edit = new QDoubleSpinBox;
    edit->setObjectName(QStringLiteral("ed%1Output").arg(QLatin1String(kPointNames[i])));
    edit->setAccessibleName(caption + QStringLiteral(" output"));
    edit->setDecimals(1);
    edit->setSingleStep(0.5);
    edit->setRange(0, 100);
    edit->setAlignment(Qt::AlignRight);
    // Designed: the end points and the middle used.
    box->setChecked(IsEndPoint(i) || i == 3);
    // End-point boxes start checked and disabled; UpdatePointStates keeps them so while they are
    // checked.
    box->setEnabled(!IsEndPoint(i));
    // While Load fills the table, the handlers are held back. Otherwise switching a point on or
    // off would overwrite the value being loaded.
    connect(box, &QCheckBox::toggled, this, [this, i] {
      if (!loading_) cbP1EnableChange(i);
    });
    connect(edit, &QDoubleSpinBox::valueChanged, this, [this] {
      if (!loading_) edOutputChange();
    });
    point_boxes_[i] = box;
    point_edits_[i] = edit;
    grid->addWidget(box, i + 1, 0);
    grid->addWidget(edit, i + 1, 1);
  }
  column->addLayout(grid);
  column->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  btn_ok_ = buttons->button(QDialogButtonBox::Ok);
  btn_ok_->setObjectName(QStringLiteral("btnOK"));
  btn_ok_->setDefault(true);
  btn_cancel_ = buttons->button(QDialogButtonBox::Cancel);
  btn_cancel_->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  return panel;
}

QChart* TfmCurve::Chart() const { return chart_view_->chart(); }

void TfmCurve::Load(const CurveEditSetup& setup) {
  loading_ = true;
  setWindowTitle(setup.title);
  cb_exponential_->setVisible(setup.exponential.has_value());
  cb_exponential_->setChecked(setup.exponential.value_or(false));
  // The graph's vertical range is taken from the first point's edit range.
  const EditRange& graph = setup.points[0].range;
  auto* left = qobject_cast<QCategoryAxis*>(Chart()->axes(Qt::Vertical).value(0));
  // The old labels are removed so that loading again does not pile new labels on top of them.
  for (const QString& label : left->categoriesLabels()) left->remove(label);
  // For a range of 0 to 100, the margin is 100 / 24, about 4.17, so the axis runs from about -4.17
  // to 104.17.
  SetRangeWithMargin(left, graph.minimum, graph.maximum);
  left->setStartValue(graph.minimum);
  for (const AxisMark& mark : LeftAxisMarks(graph.minimum, graph.maximum)) {
    left->append(QString::fromStdString(mark.text), mark.value);
  }
  for (int i = 0; i < kCurvePointCount; ++i) {
    const CurvePointSetup& point = setup.points[i];
    QDoubleSpinBox* edit = point_edits_[i];
    // Decimals first: the range and value are rounded to them.
    edit->setDecimals(point.decimals);
    edit->setSingleStep(point.range.step);
    edit->setRange(point.range.minimum, point.range.maximum);
    edit->setValue(point.value);
    point_boxes_[i]->setChecked(point.enabled);
  }
  // With the guard cleared, the curve is drawn once from the loaded state, and the edits are
  // enabled to match the boxes.
  loading_ = false;
  cbExponentialClick();
  UpdatePointStates();
}

CurveEditResult TfmCurve::Result() const {
  CurveEditResult result;
  // isHidden reports the explicit setVisible(false) from Load whether or not the dialog is shown.
  // A block without the box therefore gets an empty exponential state.
  if (!cb_exponential_->isHidden()) result.exponential = cb_exponential_->isChecked();
  result.points = CurrentPoints();
  return result;
}

void TfmCurve::showEvent(QShowEvent* event) {
  // Run again on showing, so the edits are enabled to match the boxes even when Load was never
  // called.
  UpdatePointStates();
  QDialog::showEvent(event);
}

void TfmCurve::cbExponentialClick() {
  // Exponential draws a quadratic B-spline; otherwise the spline has degree 1, straight pieces
  // between the control points.
  spline_degree_ = cb_exponential_->isChecked() ? 2 : 1;
  Redraw();
}

void TfmCurve::cbP1EnableChange(int index) {
  UpdatePointStates();
  const EditRange range = RangeOf(index);
  // A point switched on takes the value SwitchedOnValue gives from the current points; a point
  // switched off goes back to the middle of its range.
  const double value = point_boxes_[index]->isChecked()
                           ? SwitchedOnValue(CurrentPoints(), index, range)
                           : MiddleOfRange(range);
  point_edits_[index]->setValue(value);
  // setValue redraws only when the value changes, so this call also covers a box change that
  // leaves the value as it was.
  Redraw();
}

void TfmCurve::edOutputChange() { Redraw(); }

PlotPoint TfmCurve::srcCurveGetChartDataItem(int index) const {
  // CurrentPoints reads all seven rows at each call. A point that is not used gets its
  // interpolated value, and GraphMiddle is the fallback.
  return {static_cast<double>(index), ChartValue(CurrentPoints(), index, GraphMiddle())};
}

std::vector<PlotPoint> TfmCurve::DrawnLine() const {
  std::vector<PlotPoint> line;
  for (const QPointF& point : cs_curve_->points()) line.push_back({point.x(), point.y()});
  return line;
}

CurvePoints TfmCurve::CurrentPoints() const {
  CurvePoints points;
  for (int i = 0; i < kCurvePointCount; ++i) {
    points[i] = {point_boxes_[i]->isChecked(), point_edits_[i]->value()};
  }
  return points;
}

EditRange TfmCurve::RangeOf(int index) const {
  const QDoubleSpinBox* edit = point_edits_[index];
  return {edit->minimum(), edit->maximum(), edit->singleStep()};
}

double TfmCurve::GraphMiddle() const { return MiddleOfRange(RangeOf(0)); }

void TfmCurve::UpdatePointStates() {
  for (int i = 0; i < kCurvePointCount; ++i) {
    const bool used = point_boxes_[i]->isChecked();
    // An edit can be typed into only while its point is used.
    point_edits_[i]->setEnabled(used);
    // The transmitter always uses the end points, so they are never cleared here; one that a
    // record from elsewhere holds cleared can be switched on again.
    if (IsEndPoint(i)) point_boxes_[i]->setEnabled(!used);
  }
}

void TfmCurve::Redraw() {
  // The control points keep the table's order, so control[i] is where point i's marker is drawn.
  const auto control = CurveControlPoints(CurrentPoints(), GraphMiddle());
  QList<QPointF> line;
  for (const PlotPoint& point : BSplinePolyline(control, spline_degree_, kSplineSegmentsPerSpan)) {
    line.append({point.x, point.y});
  }
  // Each series is replaced in a single call, not rebuilt point by point.
  cs_curve_->replace(line);
  QList<QPointF> used;
  QList<QPointF> interpolated;
  // Each point goes to exactly one marker series: filled when used, hollow when interpolated.
  for (int i = 0; i < kCurvePointCount; ++i) {
    (point_boxes_[i]->isChecked() ? used : interpolated).append({control[i].x, control[i].y});
  }
  point_markers_->replace(used);
  interpolated_markers_->replace(interpolated);
}

// Only used points can be dragged, since an interpolated point has no value of its own.
bool TfmCurve::PointDraggable(int index) const { return point_boxes_[index]->isChecked(); }

QString TfmCurve::DescribePoint(int index) const {
  // The point is named as its check box reads, which follows the language of the run.
  const QString name = point_boxes_[index]->text();
  // The value is formatted with the edit's decimals; for an unused point it is the interpolated
  // value the graph shows.
  const QString value = point_edits_[index]->textFromValue(srcCurveGetChartDataItem(index).y);
  if (point_boxes_[index]->isChecked()) return FormatText(Tr(texts::kCurvePointTip), {name, value});
  // The tip for an interpolated point takes the name twice, once for each place the text names it.
  return FormatText(Tr(texts::kCurveInterpolatedPointTip), {name, value, name});
}

void TfmCurve::DragPointTo(int index, double value) {
  // Checked again here because DragPointTo can be called other than through the chart view.
  if (!PointDraggable(index)) return;
  // The value is snapped to the edit's step and range. setValue then calls edOutputChange, which
  // redraws, so the graph follows the drag.
  point_edits_[index]->setValue(SnapToStep(value, RangeOf(index)));
}

}  // namespace trimwell
