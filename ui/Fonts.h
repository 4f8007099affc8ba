#pragma once
// The window's fonts. The controls are designed for "Arial" 16 pixels bold; where Arial is not
// installed, the metric-compatible "Liberation Sans" takes its place, so every text keeps the
// width the layout was made for.
//
// Everything else (the menu bar, the preview, the dialogs) is drawn in one sans-serif chosen by
// name from the fonts installed, not in whatever the system's default happens to be: on a minimal
// system with only the Liberation fonts, fontconfig answers "sans-serif" with Liberation Mono.

#include <QFont>
#include <QStringList>

namespace fw::ui {

// Registers the stand-ins for the designed fonts; safe to call more than once.
void ErsatzschriftenEinrichten();

// The first of the program's sans-serif families that `installiert` holds, else an empty text.
QString SerifenloseWaehlen(const QStringList& installiert);

// Makes the installed sans-serif (SerifenloseWaehlen of the system's families) the font of the
// application, at the size the system gives; where none of them is installed the system's
// default stays.
void AnwendungsschriftEinrichten();

// "Arial", 16 pixels, bold: the font of every text control.
QFont Steuerelementschrift();

// "MS Sans Serif", 11 pixels: the window's own font, which only controls without a font of their
// own use.
QFont Formularschrift();

}  // namespace fw::ui
