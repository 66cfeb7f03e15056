// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_REPORT_PRINTED_PAGES_H_
#define TRIMWELL_REPORT_PRINTED_PAGES_H_

class QPagedPaintDevice;
class QTextDocument;

namespace trimwell {

// Lays the document out on the device's pages, so that a table row (a row of charts with their
// captions and tables) never parts at a page's end and a heading never ends a page; a later call
// lays it out afresh for the device's page as it is then.
void PaginateReportDocument(QTextDocument& document, QPagedPaintDevice& device);
// Paginates and prints the document with page numbers, the device's page ranges honoured.
void PrintReportDocument(QTextDocument& document, QPagedPaintDevice& device);

}  // namespace trimwell

#endif  // TRIMWELL_REPORT_PRINTED_PAGES_H_
