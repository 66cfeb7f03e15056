// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curve_preview.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPainter>
#include <QSpinBox>

namespace trimwell {

// Reads the value of whichever of the two concrete spin kinds the edit is, widening an integer
// value to double; any other kind, or null, reads as 0.
double SpinEditValue(const QAbstractSpinBox* edit) {
  if (const auto* floats = qobject_cast<const QDoubleSpinBox*>(edit)) return floats->value();
  if (const auto* whole = qobject_cast<const QSpinBox*>(edit)) return whole->value();
  return 0;
}

// Returns minimum, maximum and step in that order, as doubles for both spin kinds; any other kind,
// or null, gives a value-initialized EditRange.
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

// The fixed policy keeps the preview at its size hint in any layout; the opaque-paint attribute
// makes Qt skip erasing the background, so paintEvent must cover the whole rect.
ShapePreview::ShapePreview(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The size comes from the font metrics, so it grows with the font; minimumSizeHint returns the
// same size, so layouts cannot shrink it.
QSize ShapePreview::sizeHint() const { return ShapeSize(fontMetrics()); }

// Uses the same enabled test that paintEvent passes to PaintShape, so the reported colour matches
// the one painted.
QColor ShapePreview::LineColor() const {
  return isEnabled() ? Colours().curve : Colours().disabled_curve;
}

// Enabling changes the line colour, and a palette change can change what Colours() returns, so
// both need a repaint; the base handler still runs afterwards.
void ShapePreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

// Only the two concrete spin kinds are connected, because each declares its own valueChanged
// signal; any other kind is silently not followed. Passing this as context drops the connection
// when the preview is destroyed.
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

// Shape() is rebuilt from the controls on every paint, so no drawn state is cached that a change
// could leave stale.
void ShapePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintShape(painter, rect(), Shape(), Colours(), isEnabled());
}

// Every point and value pointer must be non-null, because Points() dereferences all of them; a
// null exponential box means the block has none.
CurvePreview::CurvePreview(const std::array<QCheckBox*, kCurvePointCount>& points,
                           const std::array<QAbstractSpinBox*, kCurvePointCount>& values,
                           QCheckBox* exponential, QWidget* parent)
    : ShapePreview(parent), points_(points), values_(values), exponential_(exponential) {
  for (QCheckBox* box : points_) Follow(box);
  for (QAbstractSpinBox* edit : values_) Follow(edit);
  if (exponential_ != nullptr) Follow(exponential_);
}

// Index i pairs the check box and the edit of the same point, in curve order.
CurvePoints CurvePreview::Points() const {
  CurvePoints points;
  for (int i = 0; i < kCurvePointCount; ++i) {
    points[i] = {points_[i]->isChecked(), SpinEditValue(values_[i])};
  }
  return points;
}

// The first value edit's range stands for all seven edits.
ShapeDrawing CurvePreview::Shape() const {
  return CurveShape(Points(), SpinEditRange(values_[0]),
                    exponential_ != nullptr && exponential_->isChecked());
}

// Always 15 entries: seven check boxes, seven edits, then the exponential box, which is pushed
// even when null so positions stay fixed.
std::vector<const QWidget*> CurvePreview::Inputs() const {
  std::vector<const QWidget*> inputs(points_.begin(), points_.end());
  inputs.insert(inputs.end(), values_.begin(), values_.end());
  inputs.push_back(exponential_);
  return inputs;
}

DrExpoPreview::DrExpoPreview(QAbstractSpinBox* dual_rate, QAbstractSpinBox* expo, QWidget* parent)
    : ShapePreview(parent), dual_rate_(dual_rate), expo_(expo) {
  Follow(dual_rate_);
  Follow(expo_);
}

ShapeDrawing DrExpoPreview::Shape() const {
  return DrExpoShape(SpinEditValue(dual_rate_), SpinEditValue(expo_), SpinEditRange(dual_rate_));
}

std::vector<const QWidget*> DrExpoPreview::Inputs() const { return {dual_rate_, expo_}; }

// With prefix "FunctionThrottleCurveNormal", suffix "P1" and value suffix "Output", it looks for
// "cbFunctionThrottleCurveNormalP1Enable" and "edFunctionThrottleCurveNormalP1Output".
CurvePreview* MakeCurvePreview(QWidget* block, const QString& prefix,
                               std::span<const char* const> point_suffixes,
                               const QString& value_suffix, bool with_exponential,
                               const QString& title) {
  // A suffix list of the wrong length returns null before any lookup.
  if (point_suffixes.size() != kCurvePointCount) return nullptr;
  std::array<QCheckBox*, kCurvePointCount> points{};
  std::array<QAbstractSpinBox*, kCurvePointCount> values{};
  for (int i = 0; i < kCurvePointCount; ++i) {
    const QString point = prefix + QLatin1String(point_suffixes[i]);
    points[i] = block->findChild<QCheckBox*>(QLatin1String("cb") + point + QLatin1String("Enable"));
    values[i] = block->findChild<QAbstractSpinBox*>(QLatin1String("ed") + point + value_suffix);
    // One missing control aborts the search; nothing has been allocated yet, so nothing is left
    // behind.
    if (points[i] == nullptr || values[i] == nullptr) return nullptr;
  }
  QCheckBox* exponential = nullptr;
  if (with_exponential) {
    exponential =
        block->findChild<QCheckBox*>(QLatin1String("cb") + prefix + QLatin1String("ExpEnable"));
    if (exponential == nullptr) return nullptr;
  }
  // The preview is created without a parent, so the caller must place it into a layout or give it
  // a parent.
  auto* preview = new CurvePreview(points, values, exponential);
  preview->setObjectName(QLatin1String("pv") + prefix);
  preview->setAccessibleName(title);
  return preview;
}

// Looks up "ed<prefix>DR" and "ed<prefix>Exp", the names BuildDrPair gives, and returns null if
// either is missing.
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
