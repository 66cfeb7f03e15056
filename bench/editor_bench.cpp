// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The curve and D/R editors on the offscreen platform: opening a dialog until it is shown, one
// drag step on the curve graph, and what the previews beside the blocks cost the pages.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <memory>
#include <vector>

#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"
#include "pages/control_factory.h"
#include "pages/control_families.h"
#include "pages/curve_preview.h"
#include "pages/page_tree.h"
#include "qt_bench.h"

namespace trimwell {
namespace {

CurveEditSetup ThrottleSetup() {
  CurveEditSetup setup;
  setup.title = QStringLiteral("Throttle Curve Normal");
  setup.exponential = true;
  const std::array<double, 7> values = {0, 20, 35, 50, 65, 80, 100};
  for (int i = 0; i < 7; ++i) setup.points[i] = {true, values[i], {0, 100, 0.5}, 1};
  return setup;
}

DrExpoEditSetup DrSetup() {
  return {QStringLiteral("D/R Exp Elevator Pos 0"), {100, -125, 125}, {40, -125, 125}};
}

// Construction, filling, show and the events up to the first paint; the dialog's destruction is
// left out.
template <typename Dialog, typename Setup>
void OpenUntilShown(benchmark::State& state, const Setup& setup) {
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    auto dialog = std::make_unique<Dialog>(&owner);
    dialog->Load(setup);
    dialog->show();
    QCoreApplication::processEvents();
    dialog->repaint();
    state.PauseTiming();
    dialog.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// The very first opening in a process pays for Qt Charts' own start; the medians below do not.
void BM_FirstCurveDialogOpening(benchmark::State& state) {
  OpenUntilShown<TfmCurve>(state, ThrottleSetup());
}
BENCHMARK(BM_FirstCurveDialogOpening)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_OpenCurveDialog(benchmark::State& state) {
  OpenUntilShown<TfmCurve>(state, ThrottleSetup());
}
BENCHMARK(BM_OpenCurveDialog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_OpenDrExpoDialog(benchmark::State& state) { OpenUntilShown<TfmDRExpo>(state, DrSetup()); }
BENCHMARK(BM_OpenDrExpoDialog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& position) {
  QMouseEvent event(type, position, target->mapToGlobal(position),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// A mouse move that drags P-M by a few steps, the smoothed curve recomputed and the graph
// painted again.
void BM_CurveDragStep(benchmark::State& state) {
  TfmCurve dialog;
  dialog.Load(ThrottleSetup());
  dialog.show();
  QCoreApplication::processEvents();
  CurveChartView* view = dialog.ChartView();
  const QPoint start = view->PointPosition(3);
  SendMouse(view->viewport(), QEvent::MouseButtonPress, start);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 20;
    SendMouse(view->viewport(), QEvent::MouseMove, start - QPoint(0, step * 4));
    QCoreApplication::processEvents();
    view->viewport()->repaint();
  }
  SendMouse(view->viewport(), QEvent::MouseButtonRelease, start);
  benchmark::DoNotOptimize(dialog.PointEdit(3)->value());
}
BENCHMARK(BM_CurveDragStep)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_BuildPageTree(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<QTabWidget> pages(BuildPageTree());
    benchmark::DoNotOptimize(pages.get());
    state.PauseTiming();
    pages.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildPageTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The previews' share of building the pages: another preview for each of the 49 blocks, made
// and laid out the way the family builders make theirs.
void BM_MakeAllPreviews(benchmark::State& state) {
  std::unique_ptr<QTabWidget> pages(BuildPageTree());
  std::vector<QToolButton*> buttons;
  for (QToolButton* button : pages->findChildren<QToolButton*>()) {
    if (DesignedHandlerOf(button) != DesignedHandler::kNone) buttons.push_back(button);
  }
  std::vector<QWidget*> made;
  for (auto _ : state) {
    for (QToolButton* button : buttons) {
      QWidget* block = button->parentWidget();
      const QString prefix = button->objectName().mid(2);
      QWidget* preview = nullptr;
      switch (DesignedHandlerOf(button)) {
        case DesignedHandler::kCurveEditor:
          preview = MakeCurvePreview(block, prefix, kCurvePointTokens, QStringLiteral("Output"),
                                     true, prefix);
          break;
        case DesignedHandler::kBalanceEditor:
          preview = MakeCurvePreview(block, prefix, kBalancePointTokens, QStringLiteral("Adjust"),
                                     false, prefix);
          break;
        default:
          preview = MakeDrExpoPreview(block, prefix, prefix);
          break;
      }
      if (auto* grid = qobject_cast<QGridLayout*>(block->layout())) grid->addWidget(preview, 0, 9);
      made.push_back(preview);
    }
    state.PauseTiming();
    qDeleteAll(made);
    made.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakeAllPreviews)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// What a refresh does to the curve controls: every point check box, value edit, "Exponential"
// and D/R edit of the pages set to a new value. Argument 1 keeps the previews that follow them,
// 0 removes them first; the difference is their share of RefreshControls.
void BM_SetEveryCurveControl(benchmark::State& state) {
  std::unique_ptr<QTabWidget> pages(BuildPageTree());
  if (state.range(0) == 0) qDeleteAll(pages->findChildren<ShapePreview*>());
  std::vector<QCheckBox*> boxes;
  for (QCheckBox* box : pages->findChildren<QCheckBox*>()) {
    const QString name = box->objectName();
    if (name.endsWith(QLatin1String("Enable")) &&
        (name.startsWith(QLatin1String("cbFunctionThrottleCurve")) ||
         name.startsWith(QLatin1String("cbFunctionPitchCurve")) ||
         name.startsWith(QLatin1String("cbFunctionProgramMix")) ||
         name.startsWith(QLatin1String("cbFunctionBalance")))) {
      boxes.push_back(box);
    }
  }
  std::vector<QAbstractSpinBox*> edits;
  for (QAbstractSpinBox* edit : pages->findChildren<QAbstractSpinBox*>()) {
    const QString name = edit->objectName();
    if (name.endsWith(QLatin1String("Output")) || name.endsWith(QLatin1String("Adjust")) ||
        name.startsWith(QLatin1String("edFunctionDRExp"))) {
      edits.push_back(edit);
    }
  }
  bool on = false;
  for (auto _ : state) {
    on = !on;
    for (QCheckBox* box : boxes) box->setChecked(on);
    for (QAbstractSpinBox* edit : edits) {
      if (auto* floats = qobject_cast<QDoubleSpinBox*>(edit)) floats->setValue(on ? 10 : 20);
      if (auto* whole = qobject_cast<QSpinBox*>(edit)) whole->setValue(on ? 10 : 20);
    }
  }
  state.counters["controls"] = static_cast<double>(boxes.size() + edits.size());
}
BENCHMARK(BM_SetEveryCurveControl)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace trimwell

int main(int argc, char** argv) { return trimwell::RunQtBenchmarks(argc, argv); }
