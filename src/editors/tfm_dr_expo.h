// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_TFM_DR_EXPO_H_
#define TRIMWELL_EDITORS_TFM_DR_EXPO_H_

#include <QDialog>
#include <array>
#include <vector>

#include "editors/editor_dialogs.h"
#include "pages/curves/b_spline.h"

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;
class QSpinBox;

namespace trimwell {

// The D/R and expo editor: the dual rate and expo of one stick position beside a graph of the
// stick response. It works on copies; the caller reads Result() after OK.
class TfmDRExpo : public QDialog {
  Q_OBJECT

 public:
  explicit TfmDRExpo(QWidget* parent = nullptr);

  void Load(const DrExpoEditSetup& setup);
  [[nodiscard]] DrExpoEditResult Result() const;

  void edOutputChange();
  // The response the graph draws at the stick position x.
  [[nodiscard]] double csDRExpCalculate(double x) const;

  [[nodiscard]] QSpinBox* DualRateEdit() const { return edits_[0]; }
  [[nodiscard]] QSpinBox* ExpoEdit() const { return edits_[1]; }
  [[nodiscard]] QChart* Chart() const;
  [[nodiscard]] std::vector<PlotPoint> DrawnLine() const;

 private:
  void BuildChart();
  QWidget* BuildPanel();

  QChartView* chart_view_ = nullptr;
  QLineSeries* cs_dr_exp_ = nullptr;
  // edDR first, edExp second.
  std::array<QSpinBox*, 2> edits_{};
  QPushButton* btn_ok_ = nullptr;
  QPushButton* btn_cancel_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_TFM_DR_EXPO_H_
