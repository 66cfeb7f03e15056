// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_REPORT_REPORT_CONTENTS_H_
#define TRIMWELL_REPORT_REPORT_CONTENTS_H_

#include <QImage>
#include <QString>
#include <cstddef>
#include <span>
#include <vector>

#include "core/model_record.h"
#include "pages/rules/shown_record.h"

namespace trimwell {

// A value as the report shows it: its control, the caption the page gives it, and the value as
// the control shows it (with what the file holds beside it where the control cannot show that).
struct ReportValue {
  QString control;
  QString caption;
  QString value;
  bool enabled = true;
};

// A point of a curve: whether it is used and its value, headed by the point's name.
struct ReportPoint {
  QString name;
  ReportValue used;
  ReportValue value;
};

// A chart with the controls of its block: the points of a curve, and the rest (its "Exponential",
// a D/R pair's rate and expo).
struct ReportChart {
  QString caption;
  std::size_t image = 0;  // index into ReportContents::charts
  QString used_heading;
  QString value_heading;
  std::vector<ReportPoint> points;
  std::vector<ReportValue> values;
};

// A page the model uses, headed by its tab at its depth in the tree (2 for the outermost tabs).
struct ReportSection {
  int level = 2;
  QString heading;
  std::vector<ReportValue> values;
  std::vector<ReportChart> charts;
};

struct ReportContents {
  QString model_name;
  QString model_type;
  std::vector<ReportSection> sections;
  std::vector<QImage> charts;
};

// What the report shows of the record, read from its pages as a user who clicks through every
// tab sees them once the page rules have run, in the language of the run; the charts drawn for
// paper. Each of stored, values a file holds that their controls cannot show as they are
// (rules::ValuesNotShown), is marked beside what its control shows, so the report never passes
// one for the other. No widget is made, so nothing a window shows is touched. Needs a
// QGuiApplication.
[[nodiscard]] ReportContents ReadModelReport(const ModelRecord& record,
                                             std::span<const rules::ValueNotShown> stored);

}  // namespace trimwell

#endif  // TRIMWELL_REPORT_REPORT_CONTENTS_H_
