#pragma once

class QFont;

namespace platform {

// The windows were laid out for a narrow 8-point dialog font; this is the
// closest one the desktop has, so captions fit their measured places.
QFont DialogFont(double pointSize = 8.0);

// Arial where the desktop has it, else a face of the same measures.
QFont ArialFont(double pointSize, bool bold = false);

// Makes DialogFont() the application's default font.
void UseDialogFont();

}  // namespace platform
