// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/palette_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace trimwell {
namespace {

// The hues the lists and graphs were designed with on a white background.
const QColor kDiffersHue(255, 0, 0);
// These are only preferred colours: Readable moves one only when it falls short on the palette in
// use.
const QColor kOtherModelTypeHue(0, 0, 255);
const QColor kCurveHue(0, 90, 200);

// Undoes the sRGB encoding: a straight line below 0.04045, a power curve above it. For example,
// 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
double LinearChannel(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// Takes the lowest ratio over all the backgrounds. With an empty list it returns infinity, so any
// colour passes.
double WorstContrast(const QColor& colour, std::initializer_list<QColor> backgrounds) {
  double worst = std::numeric_limits<double>::infinity();
  for (const QColor& background : backgrounds) {
    worst = std::min(worst, ContrastRatio(colour, background));
  }
  return worst;
}

// A colour share_of_second of the way from first to second.
QColor Mix(const QColor& first, const QColor& second, double share_of_second) {
  // Blends each RGB channel in a straight line: 0 gives first, 1 gives second. The result is
  // opaque whatever the inputs' alpha.
  const auto blend = [share_of_second](double a, double b) {
    return a + (b - a) * share_of_second;
  };
  return QColor::fromRgbF(static_cast<float>(blend(first.redF(), second.redF())),
                          static_cast<float>(blend(first.greenF(), second.greenF())),
                          static_cast<float>(blend(first.blueF(), second.blueF())));
}

}  // namespace

// Weights the linear channels by how bright each looks, so white gives 1 and black gives 0.
double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
         0.0722 * LinearChannel(rgb.blueF());
}

// Order of the arguments does not matter. The ratio runs from 1 for equal luminances up to (1 +
// 0.05) / (0 + 0.05) = 21 for white against black.
double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor Readable(const QColor& preferred, std::initializer_list<QColor> backgrounds,
                double minimum) {
  // A colour that already reads keeps its exact hue.
  if (WorstContrast(preferred, backgrounds) >= minimum) return preferred;
  const QColor hsl = preferred.toHsl();
  const int hue = hsl.hslHue();
  const int saturation = hsl.hslSaturation();
  const int lightness = hsl.lightness();
  // Lightness moves the luminance one way only, so the nearest lightness that reads is found by
  // walking outwards from the preferred one.
  for (int step = 1; step <= 255; ++step) {
    // At each distance the darker candidate is tried first, so it wins a tie. Hue and saturation
    // stay fixed, and 255 steps reach every lightness from any starting point.
    for (const int candidate : {lightness - step, lightness + step}) {
      if (candidate < 0 || candidate > 255) continue;
      const QColor colour = QColor::fromHsl(hue, saturation, candidate).toRgb();
      if (WorstContrast(colour, backgrounds) >= minimum) return colour;
    }
  }
  // Used when no lightness meets the minimum. It picks whichever of black and white has the better
  // worst contrast, and black on a tie.
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return WorstContrast(black, backgrounds) >= WorstContrast(white, backgrounds) ? black : white;
}

PaletteColours ColoursFor(const QPalette& palette) {
  PaletteColours colours;
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  const QColor selection = palette.color(QPalette::Active, QPalette::Highlight);
  // The differing colour is chosen twice, once against the base for plain rows and once against
  // the highlight for selected rows.
  colours.differs = Readable(kDiffersHue, {base}, kTextContrast);
  colours.differs_selected = Readable(kDiffersHue, {selection}, kTextContrast);
  colours.other_model_type = Readable(kOtherModelTypeHue, {base}, kTextContrast);

  colours.plot_background = base;
  colours.plot_text =
      Readable(palette.color(QPalette::Active, QPalette::Text), {base}, kTextContrast);
  colours.axis = Readable(palette.color(QPalette::Active, QPalette::Mid), {base}, kGraphicContrast);
  // Starts a quarter of the way from the base to the plot text, so plot_text must be set before
  // this line.
  colours.grid = Readable(Mix(base, colours.plot_text, 0.25), {base}, kGridContrast);
  // The curve is what a graph is for: it reads as well as text does.
  colours.curve = Readable(kCurveHue, {base}, kTextContrast);
  colours.hollow_fill = base;
  colours.disabled_background = palette.color(QPalette::Disabled, QPalette::Window);
  // Measured against the disabled window colour, which is also the background in that state.
  colours.disabled_curve = Readable(palette.color(QPalette::Disabled, QPalette::WindowText),
                                    {colours.disabled_background}, kGraphicContrast);
  return colours;
}

const PaletteColours& PaletteColourCache::For(const QPalette& palette) {
  // Recomputes when nothing is stored yet or when the palette's cache key differs. The reference
  // it returns holds until a call with another palette.
  if (!valid_ || palette.cacheKey() != key_) {
    colours_ = ColoursFor(palette);
    key_ = palette.cacheKey();
    valid_ = true;
  }
  return colours_;
}

QPalette PaperPalette() {
  // Starts from a light-grey button colour and a white window. Active and Inactive then get black
  // text on a white base, which makes the result independent of the desktop theme; the Disabled
  // group keeps what the constructor derives.
  QPalette paper(QColor(239, 239, 239), QColor(Qt::white));
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    paper.setColor(group, QPalette::Text, Qt::black);
    paper.setColor(group, QPalette::WindowText, Qt::black);
    paper.setColor(group, QPalette::Base, Qt::white);
  }
  return paper;
}

}  // namespace trimwell
