/*
 * Rates how well two colours contrast by their luminance, tints the palette's base colour with a
 * quarter of amber for warning cells, and picks a text colour for a background. That text colour
 * is the palette's own when its contrast reaches 4.5, else black or white.
 */
#include "platform/ui/readable_colours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kReadable = 4.5;

double Channel(double value) {
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Channel(colour.redF()) + 0.7152 * Channel(colour.greenF()) + 0.0722 * Channel(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  // Black on white gives luminances 0 and 1, so (1 + 0.05) / (0 + 0.05) = 21; swapping the
  // arguments gives the same ratio.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor WarningBackground(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  const QColor amber(255, 193, 7);
  constexpr double kAmber = 0.25;
  // Each channel is three quarters base and one quarter amber; on a white base, blue is 255 ×
  // (0.75 + 0.25 × 7/255) = 193.
  const auto mix = [&](double b, double a) { return int(std::lround(255.0 * (b * (1 - kAmber) + a * kAmber))); };
  return QColor(mix(base.redF(), amber.redF()), mix(base.greenF(), amber.greenF()), mix(base.blueF(), amber.blueF()));
}

QColor ReadableText(const QPalette& palette, const QColor& background) {
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  if (ContrastRatio(text, background) >= kReadable) return text;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace platform
