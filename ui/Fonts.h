#pragma once
// The window's fonts. The controls are designed for "Arial" 16 pixels bold; where Arial is not
// installed, the metric-compatible "Liberation Sans" takes its place, so every text keeps the
// width the layout was made for.

#include <QFont>

namespace fw::ui {

// Registers the stand-ins for the designed fonts; safe to call more than once.
void ErsatzschriftenEinrichten();

// "Arial", 16 pixels, bold: the font of every text control.
QFont Steuerelementschrift();

// "MS Sans Serif", 11 pixels: the window's own font, which only controls without a font of their
// own use.
QFont Formularschrift();

}  // namespace fw::ui
