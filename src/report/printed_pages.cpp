// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "report/printed_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace trimwell {
namespace {

// Paper kept free on every side, the device's own margins counted, and the room below the text
// for the page number.
constexpr double kPaperMarginMm = 15.0;
constexpr double kPageNumberRoomMm = 10.0;

double MmToPixels(double mm, int dpi) { return mm / 25.4 * dpi; }

// The layout scales what a document gives in pixels (margins, padding, images) from the screen's
// resolution to the device's, as Qt takes the screen's (the primary screen's logical resolution,
// 96 where the application asks for it); this is how many of the device's pixels one of them takes.
double LayoutScale(const QPaintDevice& device) {
  double screen_dpi = 100.0;
  if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) {
    screen_dpi = 96.0;
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    screen_dpi = std::round(screen->logicalDotsPerInchY());
  }
  return device.logicalDpiY() / screen_dpi;
}

// The page of a point of the paginated document; a bottom edge belongs to the page above it.
int PageAt(double y, double page_height) { return static_cast<int>(std::floor(y / page_height)); }
int PageOfBottom(double y, double page_height) { return PageAt(y - 0.5, page_height); }

// What the layout puts in a table cell spans from the top of its first block to the bottom of its
// last, nested tables included.
std::pair<double, double> RowExtent(const QTextDocument& document, const QTextTable& table,
                                    int row) {
  const QAbstractTextDocumentLayout* layout = document.documentLayout();
  double top = std::numeric_limits<double>::max();
  double bottom = std::numeric_limits<double>::lowest();
  for (int column = 0; column < table.columns(); ++column) {
    const QTextTableCell cell = table.cellAt(row, column);
    if (!cell.isValid()) continue;
    top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
    bottom =
        std::max(bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
  }
  return {top, bottom};
}

// One piece of the root frame: a paragraph or a table.
struct Piece {
  QTextBlock block;
  QTextTable* table = nullptr;
};

std::vector<Piece> TopLevelPieces(const QTextDocument& document) {
  std::vector<Piece> pieces;
  for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      pieces.push_back({{}, table});
    } else if (it.currentBlock().isValid() && !it.currentBlock().text().trimmed().isEmpty()) {
      pieces.push_back({it.currentBlock(), nullptr});
    }
  }
  return pieces;
}

bool IsHeading(const Piece& piece) {
  return piece.table == nullptr && piece.block.blockFormat().headingLevel() > 0;
}

bool BreaksBefore(const Piece& piece) {
  const QTextFormat::PageBreakFlags policy = piece.table != nullptr
                                                 ? piece.table->format().pageBreakPolicy()
                                                 : piece.block.blockFormat().pageBreakPolicy();
  return (policy & QTextFormat::PageBreak_AlwaysBefore) != 0;
}

void SetBreakBefore(const Piece& piece, bool on) {
  const QTextFormat::PageBreakFlags policy =
      on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto;
  if (piece.table != nullptr) {
    QTextTableFormat format = piece.table->format();
    if (format.pageBreakPolicy() == policy) return;
    format.setPageBreakPolicy(policy);
    piece.table->setFormat(format);
  } else {
    QTextBlockFormat format = piece.block.blockFormat();
    if (format.pageBreakPolicy() == policy) return;
    format.setPageBreakPolicy(policy);
    QTextCursor(piece.block).setBlockFormat(format);
  }
}

// The top and bottom of what must not part from the headings above it: a paragraph, or the first
// row of a table.
std::pair<double, double> FirstLines(const QTextDocument& document, const Piece& piece) {
  if (piece.table != nullptr) return RowExtent(document, *piece.table, 0);
  const QRectF rect = document.documentLayout()->blockBoundingRect(piece.block);
  return {rect.top(), rect.bottom()};
}

// The first piece that a page break parts where it must not: a row of a table (a row of charts
// with their captions and tables) that runs over a page's end, or headings that end a page without
// what they head. Returns the piece to start a page with, or none; a piece that already starts a
// page and still does not fit is left as it is.
std::optional<Piece> FirstParting(const QTextDocument& document, double page_height) {
  const std::vector<Piece> pieces = TopLevelPieces(document);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (IsHeading(piece)) {
      std::size_t next = i;
      while (next < pieces.size() && IsHeading(pieces[next])) ++next;
      if (next == pieces.size()) return std::nullopt;
      const double top = document.documentLayout()->blockBoundingRect(piece.block).top();
      const double bottom = FirstLines(document, pieces[next]).second;
      if (PageAt(top, page_height) != PageOfBottom(bottom, page_height) && !BreaksBefore(piece)) {
        return piece;
      }
      i = next - 1;
      continue;
    }
    if (piece.table == nullptr) continue;
    for (int row = 0; row < piece.table->rows(); ++row) {
      const auto [top, bottom] = RowExtent(document, *piece.table, row);
      if (PageAt(top, page_height) == PageOfBottom(bottom, page_height)) continue;
      // Only a table's first row can be moved to the next page whole; a row of charts is a table
      // of its own.
      if (row == 0 && !BreaksBefore(piece)) return piece;
    }
  }
  return std::nullopt;
}

}  // namespace

void PaginateReportDocument(QTextDocument& document, QPagedPaintDevice& device) {
  document.documentLayout()->setPaintDevice(&device);
  const QMarginsF device_margins = device.pageLayout().margins(QPageLayout::Millimeter);
  const double scale = LayoutScale(device);
  const auto margin = [scale](double own_mm, double device_mm, int dpi) {
    return MmToPixels(std::max(0.0, own_mm - device_mm), dpi) / scale;
  };
  QTextFrameFormat root = document.rootFrame()->frameFormat();
  root.setLeftMargin(margin(kPaperMarginMm, device_margins.left(), device.logicalDpiX()));
  root.setRightMargin(margin(kPaperMarginMm, device_margins.right(), device.logicalDpiX()));
  root.setTopMargin(margin(kPaperMarginMm, device_margins.top(), device.logicalDpiY()));
  root.setBottomMargin(
      std::max(margin(kPaperMarginMm, device_margins.bottom(), device.logicalDpiY()),
               margin(kPageNumberRoomMm, 0.0, device.logicalDpiY())));
  document.rootFrame()->setFrameFormat(root);
  document.setPageSize(QSizeF(device.width(), device.height()));
  // Breaks found for another page mean nothing on this one.
  for (const Piece& piece : TopLevelPieces(document)) SetBreakBefore(piece, false);
  // A format changed after a table leaves the layout of what follows it stale (Qt 6.4 lays out
  // again only from the change, and puts the next heading under the table); all of it is laid
  // out again.
  document.markContentsDirty(0, document.characterCount());
  const double page_height = document.pageSize().height();
  while (const std::optional<Piece> parting = FirstParting(document, page_height)) {
    SetBreakBefore(*parting, true);
    document.markContentsDirty(0, document.characterCount());
  }
}

void PrintReportDocument(QTextDocument& document, QPagedPaintDevice& device) {
  PaginateReportDocument(document, device);
  QPainter painter(&device);
  if (!painter.isActive()) return;
  const QSizeF page = document.pageSize();
  const int pages = document.pageCount();
  const double number_room = MmToPixels(kPageNumberRoomMm, device.logicalDpiY());
  QFont number_font = document.defaultFont();
  number_font.setPointSizeF(8);
  const QPageRanges ranges = device.pageRanges();
  bool first = true;
  for (int index = 0; index < pages; ++index) {
    if (!ranges.isEmpty() && !ranges.contains(index + 1)) continue;
    if (!first && !device.newPage()) return;
    first = false;
    painter.save();
    const QRectF view(0, index * page.height(), page.width(), page.height());
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    painter.setFont(number_font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, page.height() - number_room, page.width(), number_room),
                     Qt::AlignCenter, QStringLiteral("%1 / %2").arg(index + 1).arg(pages));
  }
}

}  // namespace trimwell
