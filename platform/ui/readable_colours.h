#pragma once

#include <QColor>

class QPalette;

namespace platform {

// The contrast ratio of two colours as the web's accessibility guidelines
// measure it: 1 for the same colour up to 21 for black on white.
double ContrastRatio(const QColor& one, const QColor& other);

// A cell that asks for attention: a soft amber laid over the palette's base
// colour, light in a light theme and dark in a dark one.
QColor WarningBackground(const QPalette& palette);

// The palette's text colour where it reads on `background` (4.5 : 1 at least),
// else black or white, whichever reads better.
QColor ReadableText(const QPalette& palette, const QColor& background);

}  // namespace platform
