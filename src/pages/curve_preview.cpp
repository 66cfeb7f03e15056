// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curve_preview.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "pages/curves/dr_expo_response.h"

namespace trimwell {
namespace {

constexpr int kMarkerSize = 4;
// Few enough to paint dozens of previews at once, enough for a smooth line at this size.
constexpr int kPreviewSplineSegments = 6;
constexpr int kPreviewResponseSamples = 81;
constexpr double kStickRange = 100;

}  // namespace

double SpinEditValue(const QAbstractSpinBox* edit) {
  if (const auto* floats = qobject_cast<const QDoubleSpinBox*>(edit)) return floats->value();
  if (const auto* whole = qobject_cast<const QSpinBox*>(edit)) return whole->value();
  return 0;
}

EditRange SpinEditRange(const QAbstractSpinBox* edit) {
  if (const auto* floats = qobject_cast<const QDoubleSpinBox*>(edit)) {
    return {floats->minimum(), floats->maximum(), floats->singleStep()};
  }
  if (const auto* whole = qobject_cast<const QSpinBox*>(edit)) {
    return {static_cast<double>(whole->minimum()), static_cast<double>(whole->maximum()),
            static_cast<double>(whole->singleStep())};
  }
  return {};
}

ShapePreview::ShapePreview(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ShapePreview::sizeHint() const {
  // Follows the font, so the preview keeps its proportion to the edits at any scale.
  const int unit = fontMetrics().height();
  return {unit * 6, unit * 4};
}

QColor ShapePreview::LineColor() const {
  return isEnabled() ? Colours().curve : Colours().disabled_curve;
}

void ShapePreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void ShapePreview::Follow(QAbstractSpinBox* edit) {
  const auto repaint = [this] { update(); };
  if (auto* floats = qobject_cast<QDoubleSpinBox*>(edit)) {
    connect(floats, &QDoubleSpinBox::valueChanged, this, repaint);
  } else if (auto* whole = qobject_cast<QSpinBox*>(edit)) {
    connect(whole, &QSpinBox::valueChanged, this, repaint);
  }
}

void ShapePreview::Follow(QCheckBox* box) {
  connect(box, &QCheckBox::toggled, this, [this] { update(); });
}

QPointF ShapePreview::ToPixel(const PlotPoint& point, const QRectF& area) const {
  const auto [x_low, x_high] = HorizontalRange();
  const auto [y_low, y_high] = VerticalRange();
  const double x_span = x_high > x_low ? x_high - x_low : 1;
  const double y_span = y_high > y_low ? y_high - y_low : 1;
  return {area.left() + (point.x - x_low) / x_span * area.width(),
          area.bottom() - (point.y - y_low) / y_span * area.height()};
}

void ShapePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const PaletteColours& colours = Colours();
  painter.fillRect(rect(), isEnabled() ? colours.plot_background : colours.disabled_background);
  painter.setPen(colours.axis);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QRectF area = QRectF(rect()).adjusted(kMarkerSize, kMarkerSize, -kMarkerSize, -kMarkerSize);
  const auto [x_low, x_high] = HorizontalRange();
  const auto [y_low, y_high] = VerticalRange();
  painter.setPen(QPen(colours.grid, 1, Qt::DotLine));
  if (y_low < 0 && y_high > 0) {
    painter.drawLine(ToPixel({x_low, 0}, area), ToPixel({x_high, 0}, area));
  }
  if (x_low < 0 && x_high > 0) {
    painter.drawLine(ToPixel({0, y_low}, area), ToPixel({0, y_high}, area));
  }

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(area.adjusted(-1, -1, 1, 1));
  const std::vector<PlotPoint> polyline = Polyline();
  if (!polyline.empty()) {
    QPainterPath path(ToPixel(polyline.front(), area));
    for (std::size_t i = 1; i < polyline.size(); ++i) path.lineTo(ToPixel(polyline[i], area));
    painter.setPen(QPen(LineColor(), 1.5));
    painter.drawPath(path);
  }
  painter.setClipping(false);
  // Crisp squares: at this size a smoothed marker would blur into the line.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(LineColor());
  for (const PlotPoint& marker : Markers()) {
    const QPoint centre = ToPixel(marker, area).toPoint();
    painter.drawRect(centre.x() - kMarkerSize / 2, centre.y() - kMarkerSize / 2, kMarkerSize,
                     kMarkerSize);
  }
}

CurvePreview::CurvePreview(const std::array<QCheckBox*, kCurvePointCount>& points,
                           const std::array<QAbstractSpinBox*, kCurvePointCount>& values,
                           QCheckBox* exponential, QWidget* parent)
    : ShapePreview(parent), points_(points), values_(values), exponential_(exponential) {
  for (QCheckBox* box : points_) Follow(box);
  for (QAbstractSpinBox* edit : values_) Follow(edit);
  if (exponential_ != nullptr) Follow(exponential_);
}

CurvePoints CurvePreview::Points() const {
  CurvePoints points;
  for (int i = 0; i < kCurvePointCount; ++i) {
    points[i] = {points_[i]->isChecked(), SpinEditValue(values_[i])};
  }
  return points;
}

double CurvePreview::RangeMiddle() const { return MiddleOfRange(SpinEditRange(values_[0])); }

std::vector<PlotPoint> CurvePreview::Polyline() const {
  const auto control = CurveControlPoints(Points(), RangeMiddle());
  const int degree = exponential_ != nullptr && exponential_->isChecked() ? 2 : 1;
  return BSplinePolyline(control, degree, kPreviewSplineSegments);
}

std::vector<PlotPoint> CurvePreview::Markers() const {
  const CurvePoints points = Points();
  const auto control = CurveControlPoints(points, RangeMiddle());
  std::vector<PlotPoint> markers;
  for (int i = 0; i < kCurvePointCount; ++i) {
    if (points[i].enabled) markers.push_back(control[i]);
  }
  return markers;
}

std::pair<double, double> CurvePreview::HorizontalRange() const {
  return {0, kCurvePointCount - 1};
}

std::pair<double, double> CurvePreview::VerticalRange() const {
  const EditRange range = SpinEditRange(values_[0]);
  return {range.minimum, range.maximum};
}

DrExpoPreview::DrExpoPreview(QAbstractSpinBox* dual_rate, QAbstractSpinBox* expo, QWidget* parent)
    : ShapePreview(parent), dual_rate_(dual_rate), expo_(expo) {
  Follow(dual_rate_);
  Follow(expo_);
}

std::vector<PlotPoint> DrExpoPreview::Polyline() const {
  return DrExpoSamples(SpinEditValue(dual_rate_), SpinEditValue(expo_), kPreviewResponseSamples);
}

std::pair<double, double> DrExpoPreview::HorizontalRange() const {
  return {-kStickRange, kStickRange};
}

std::pair<double, double> DrExpoPreview::VerticalRange() const {
  // The response runs from minus to plus the rate, whichever limits the rate's edit has.
  const EditRange range = SpinEditRange(dual_rate_);
  const double extent = std::max(std::abs(range.minimum), std::abs(range.maximum));
  return {-extent, extent};
}

CurvePreview* MakeCurvePreview(QWidget* block, const QString& prefix,
                               std::span<const char* const> point_suffixes,
                               const QString& value_suffix, bool with_exponential,
                               const QString& title) {
  if (point_suffixes.size() != kCurvePointCount) return nullptr;
  std::array<QCheckBox*, kCurvePointCount> points{};
  std::array<QAbstractSpinBox*, kCurvePointCount> values{};
  for (int i = 0; i < kCurvePointCount; ++i) {
    const QString point = prefix + QLatin1String(point_suffixes[i]);
    points[i] = block->findChild<QCheckBox*>(QLatin1String("cb") + point + QLatin1String("Enable"));
    values[i] = block->findChild<QAbstractSpinBox*>(QLatin1String("ed") + point + value_suffix);
    if (points[i] == nullptr || values[i] == nullptr) return nullptr;
  }
  QCheckBox* exponential = nullptr;
  if (with_exponential) {
    exponential =
        block->findChild<QCheckBox*>(QLatin1String("cb") + prefix + QLatin1String("ExpEnable"));
    if (exponential == nullptr) return nullptr;
  }
  auto* preview = new CurvePreview(points, values, exponential);
  preview->setObjectName(QLatin1String("pv") + prefix);
  preview->setAccessibleName(title);
  return preview;
}

DrExpoPreview* MakeDrExpoPreview(QWidget* pair, const QString& prefix, const QString& title) {
  auto* dual_rate =
      pair->findChild<QAbstractSpinBox*>(QLatin1String("ed") + prefix + QLatin1String("DR"));
  auto* expo =
      pair->findChild<QAbstractSpinBox*>(QLatin1String("ed") + prefix + QLatin1String("Exp"));
  if (dual_rate == nullptr || expo == nullptr) return nullptr;
  auto* preview = new DrExpoPreview(dual_rate, expo);
  preview->setObjectName(QLatin1String("pv") + prefix);
  preview->setAccessibleName(title);
  return preview;
}

}  // namespace trimwell
