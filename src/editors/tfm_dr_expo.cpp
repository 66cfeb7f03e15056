// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/tfm_dr_expo.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "editors/chart_style.h"
#include "pages/curves/dr_expo_response.h"

namespace trimwell {
namespace {

// Stick travel runs from -kStickRange to +kStickRange along the bottom axis; the existing sample
// count of 401 gives 200 × 2 + 1 points over that span.
constexpr double kStickRange = 100;
constexpr int kMarkInterval = 25;
// Two samples per unit of stick travel: smooth at any size the dialog takes.
constexpr int kResponseSamples = 401;

// Anchors ticks at 0 and spaces them every kMarkInterval, so the -100..100 axis is marked at -100,
// -75, …, 100, and -125..125 is marked from -125 in steps of 25. The "%d" format prints whole
// numbers. The axis has no parent until the caller passes it to QChart::addAxis, which then owns
// it.
QValueAxis* MarkedAxis(double minimum, double maximum) {
  auto* axis = new QValueAxis;
  axis->setRange(minimum, maximum);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(kMarkInterval);
  axis->setLabelFormat(QStringLiteral("%d"));
  StyleAxis(axis);
  return axis;
}

// Both edits start at -125..125 so the dialog works before Load. Load then replaces the range with
// the setup's own limits.
QSpinBox* RateEdit(const char* name, const char* label) {
  auto* edit = new QSpinBox;
  edit->setObjectName(QLatin1String(name));
  edit->setAccessibleName(QLatin1String(label));
  edit->setRange(-125, 125);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

}  // namespace

// BuildChart must run before the layout takes chart_view_, and BuildPanel must run before
// edOutputChange, because it creates the edits the curve is computed from. The last call draws the
// curve for the edits' starting values. With SetFixedSize the dialog keeps the size its layout
// asks for.
TfmDRExpo::TfmDRExpo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmDRExpo"));
  SetEditorDialogFlags(*this);
  BuildChart();
  auto* row = new QHBoxLayout(this);
  row->addWidget(chart_view_, 1);
  row->addWidget(BuildPanel());
  row->setSizeConstraint(QLayout::SetFixedSize);
  edOutputChange();
}

void TfmDRExpo::BuildChart() {
  auto* chart = new QChart;
  cs_dr_exp_ = new QLineSeries;
  cs_dr_exp_->setName(QStringLiteral("csDRExp"));
  cs_dr_exp_->setPen(CurvePen());
  chart->addSeries(cs_dr_exp_);
  StyleChart(chart);
  QValueAxis* bottom = MarkedAxis(-kStickRange, kStickRange);
  bottom->setTitleText(QStringLiteral("Points"));
  chart->addAxis(bottom, Qt::AlignBottom);
  // The vertical range here is only a starting value; Load replaces it from the dual-rate limits.
  chart->addAxis(MarkedAxis(-125, 125), Qt::AlignLeft);
  // A series maps to an axis only after it is attached, and attaching needs the axis already
  // added, so this follows both addAxis calls.
  for (QAbstractAxis* axis : chart->axes()) cs_dr_exp_->attachAxis(axis);
  chart_view_ = new QChartView(chart);
  chart_view_->setObjectName(QStringLiteral("chartCurve"));
  chart_view_->setAccessibleName(QStringLiteral("Stick response graph"));
  chart_view_->setRubberBand(QChartView::NoRubberBand);
  SetChartViewSize(chart_view_);
  FollowPalette(chart_view_);
}

QWidget* TfmDRExpo::BuildPanel() {
  auto* side = new QWidget;
  auto* column = new QVBoxLayout(side);
  auto* panel = new QFrame;
  panel->setObjectName(QStringLiteral("pnlDRExpo"));
  panel->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(panel);
  edits_ = {RateEdit("edDR", "D/R"), RateEdit("edExp", "Exp")};
  const std::array<const char*, 2> labels = {"D/R", "Exp"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(QLatin1String(labels[i]));
    label->setBuddy(edits_[i]);
    grid->addWidget(label, i, 0);
    grid->addWidget(edits_[i], i, 1);
    // Every value change in either edit redraws the whole curve through edOutputChange.
    connect(edits_[i], &QSpinBox::valueChanged, this, &TfmDRExpo::edOutputChange);
  }
  column->addWidget(panel);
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
  return side;
}

QChart* TfmDRExpo::Chart() const { return chart_view_->chart(); }

// The vertical axis is symmetric about 0 and spans the larger magnitude of the dual-rate limits.
// For example, limits -125..100 give extent 125 and an axis of -125..125. Each edit gets its range
// before its value, so the new value is not clamped by the old range. Doubles are rounded half
// away from zero: 12.5 becomes 13.
void TfmDRExpo::Load(const DrExpoEditSetup& setup) {
  setWindowTitle(setup.title);
  // The response runs from minus to plus the rate, whichever limits the rate's edit has.
  const double extent =
      std::max(std::abs(setup.dual_rate.minimum), std::abs(setup.dual_rate.maximum));
  // The first vertical axis is the left one added in BuildChart.
  Chart()->axes(Qt::Vertical).value(0)->setRange(-extent, extent);
  const std::array<SpinValueSetup, 2> values = {setup.dual_rate, setup.expo};
  for (int i = 0; i < 2; ++i) {
    edits_[i]->setRange(static_cast<int>(std::lround(values[i].minimum)),
                        static_cast<int>(std::lround(values[i].maximum)));
    edits_[i]->setValue(static_cast<int>(std::lround(values[i].value)));
  }
  edOutputChange();
}

// The first field is the dual rate and the second is the expo, matching the order of edits_.
DrExpoEditResult TfmDRExpo::Result() const { return {edits_[0]->value(), edits_[1]->value()}; }

// Rebuilds all kResponseSamples points from the current edit values. replace() swaps the whole
// series at once instead of adding points one by one.
void TfmDRExpo::edOutputChange() {
  QList<QPointF> line;
  for (const PlotPoint& point :
       DrExpoSamples(edits_[0]->value(), edits_[1]->value(), kResponseSamples)) {
    line.append({point.x, point.y});
  }
  cs_dr_exp_->replace(line);
}

// Uses the same two edit values the drawn curve uses, so at a sampled x it matches the drawn
// point.
double TfmDRExpo::csDRExpCalculate(double x) const {
  return DrExpoResponse(x, edits_[0]->value(), edits_[1]->value());
}

// Returns the points the series actually holds, so the result is exactly what the chart shows.
std::vector<PlotPoint> TfmDRExpo::DrawnLine() const {
  std::vector<PlotPoint> line;
  for (const QPointF& point : cs_dr_exp_->points()) line.push_back({point.x(), point.y()});
  return line;
}

}  // namespace trimwell
