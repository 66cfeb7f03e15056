// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_PALETTE_COLOURS_H_
#define TRIMWELL_PAGES_PALETTE_COLOURS_H_

#include <QColor>
#include <QPalette>
#include <initializer_list>

namespace trimwell {

// Contrast as WCAG 2 measures it: body text needs 4.5:1 against its background, the lines and
// marks one must see to read a graph 3:1.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;
// Grid lines guide the eye without carrying a value of their own, so they stay quieter than the
// curve; still they must not vanish into the background.
inline constexpr double kGridContrast = 1.5;

// WCAG 2's relative luminance, 0 for black to 1 for white.
[[nodiscard]] double RelativeLuminance(const QColor& colour);
// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black on white), in either order.
[[nodiscard]] double ContrastRatio(const QColor& first, const QColor& second);
// The preferred colour where it has the contrast against every background, otherwise the colour
// of its hue and saturation whose lightness is the nearest one that has it; black or white,
// whichever does better, when no lightness of that hue has.
[[nodiscard]] QColor Readable(const QColor& preferred, std::initializer_list<QColor> backgrounds,
                              double minimum);

// The colours the program draws with besides the palette's own, each chosen against the palette it
// is drawn on, so a dark desktop theme reads as well as a light one.
struct PaletteColours {
  // List cells: red where a comparison differs, blue for bytes of the other model type; a
  // differing cell of the selected row keeps its warning against the selection colour.
  QColor differs;
  QColor differs_selected;
  QColor other_model_type;
  // Curve and D/R graphs and the previews beside the pages.
  QColor plot_background;
  QColor plot_text;  // axis labels and titles
  QColor axis;
  QColor grid;
  QColor curve;        // the line and the points that take a value
  QColor hollow_fill;  // the inside of a point the curve only passes through
  QColor disabled_background;
  QColor disabled_curve;
};

[[nodiscard]] PaletteColours ColoursFor(const QPalette& palette);

// ColoursFor of the last palette asked about: a painter asks for every cell or preview it draws,
// and a palette changes seldom, so the colours are chosen again only when it has.
class PaletteColourCache {
 public:
  [[nodiscard]] const PaletteColours& For(const QPalette& palette);

 private:
  qint64 key_ = 0;
  bool valid_ = false;
  PaletteColours colours_;
};

// What a printed report is drawn with: dark on white paper, whatever the screen's theme.
[[nodiscard]] QPalette PaperPalette();

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_PALETTE_COLOURS_H_
