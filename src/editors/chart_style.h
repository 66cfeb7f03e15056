#ifndef TRIMWELL_EDITORS_CHART_STYLE_H_
#define TRIMWELL_EDITORS_CHART_STYLE_H_

#include <QColor>
#include <QPen>

class QAbstractAxis;
class QChart;
class QChartView;
class QDialog;

namespace trimwell {

// The look the curve and D/R graphs share.
inline const QColor kCurveColor(Qt::blue);
inline constexpr double kPointMarkerSize = 9;

[[nodiscard]] QPen CurvePen();
// No legend, no title, no animation: the caption names the curve and the graph follows the
// edits at once.
void StyleChart(QChart* chart);
// Solid gray grid lines.
void StyleAxis(QAbstractAxis* axis);
// A fixed size that follows the font, so the dialog keeps its proportions when scaled.
void SetChartViewSize(QChartView* view);
// An editor dialog: a caption and a close box, nothing to minimise or maximise.
void SetEditorDialogFlags(QDialog& dialog);

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_CHART_STYLE_H_
