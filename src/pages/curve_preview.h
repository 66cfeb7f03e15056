// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CURVE_PREVIEW_H_
#define TRIMWELL_PAGES_CURVE_PREVIEW_H_

#include <QWidget>
#include <array>
#include <span>
#include <vector>

#include "pages/curves/b_spline.h"
#include "pages/curves/curve_points.h"
#include "pages/palette_colours.h"
#include "pages/shape_painter.h"

class QAbstractSpinBox;
class QCheckBox;

namespace trimwell {

// A small drawing beside a family of controls that shows the shape they give: light enough to
// sit beside every curve block and D/R pair of a page. It reads the controls when it paints and
// repaints whenever one of them changes; it is drawn grey while the block is disabled.
class ShapePreview : public QWidget {
  Q_OBJECT

 public:
  explicit ShapePreview(QWidget* parent = nullptr);

  // What the preview draws, from the values its controls hold now.
  [[nodiscard]] virtual ShapeDrawing Shape() const = 0;
  // The controls it draws from, in the order the page model keeps them (null for a part the
  // block does not have).
  [[nodiscard]] virtual std::vector<const QWidget*> Inputs() const = 0;
  // Parts of the shape, in value coordinates: the line and the marked points, and the drawn
  // area (x from horizontal.first to .second, y likewise).
  [[nodiscard]] std::vector<PlotPoint> Polyline() const { return Shape().polyline; }
  [[nodiscard]] std::vector<PlotPoint> Markers() const { return Shape().markers; }
  [[nodiscard]] std::pair<double, double> HorizontalRange() const { return Shape().horizontal; }
  [[nodiscard]] std::pair<double, double> VerticalRange() const { return Shape().vertical; }

  // The colours the preview paints with, from its palette.
  [[nodiscard]] const PaletteColours& Colours() const { return colours_.For(palette()); }

  // The colour of the line as it is painted now.
  [[nodiscard]] QColor LineColor() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Repaints whenever the control's value changes.
  void Follow(QAbstractSpinBox* edit);
  void Follow(QCheckBox* box);

 private:
  mutable PaletteColourCache colours_;
};

// The seven points of a curve or balance block with the block's "Exponential" check box, if it
// has one. The used points are marked; the others lie on the line.
class CurvePreview : public ShapePreview {
  Q_OBJECT

 public:
  CurvePreview(const std::array<QCheckBox*, kCurvePointCount>& points,
               const std::array<QAbstractSpinBox*, kCurvePointCount>& values,
               QCheckBox* exponential, QWidget* parent = nullptr);

  [[nodiscard]] CurvePoints Points() const;
  [[nodiscard]] ShapeDrawing Shape() const override;
  [[nodiscard]] std::vector<const QWidget*> Inputs() const override;

 private:
  std::array<QCheckBox*, kCurvePointCount> points_;
  std::array<QAbstractSpinBox*, kCurvePointCount> values_;
  QCheckBox* exponential_;
};

// The stick response of a D/R pair.
class DrExpoPreview : public ShapePreview {
  Q_OBJECT

 public:
  DrExpoPreview(QAbstractSpinBox* dual_rate, QAbstractSpinBox* expo, QWidget* parent = nullptr);

  [[nodiscard]] ShapeDrawing Shape() const override;
  [[nodiscard]] std::vector<const QWidget*> Inputs() const override;

 private:
  QAbstractSpinBox* dual_rate_;
  QAbstractSpinBox* expo_;
};

// The preview "pv" + prefix of the block built inside block, whose controls are named from
// prefix with the point suffixes and the value suffix ("Output", "Adjust") the way the family
// builders name them. Returns null when a control is missing.
CurvePreview* MakeCurvePreview(QWidget* block, const QString& prefix,
                               std::span<const char* const> point_suffixes,
                               const QString& value_suffix, bool with_exponential,
                               const QString& title);
DrExpoPreview* MakeDrExpoPreview(QWidget* pair, const QString& prefix, const QString& title);

// A spin edit's value and range, whichever kind it is.
[[nodiscard]] double SpinEditValue(const QAbstractSpinBox* edit);
[[nodiscard]] EditRange SpinEditRange(const QAbstractSpinBox* edit);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CURVE_PREVIEW_H_
