#pragma once
// Where a window that the main window opens (the preview, a dialog) appears: wholly on the screen
// that holds the main window, beside it where there is room (right, else left). Where neither side
// has room for its whole size, it goes narrower on the side with more room, down to its smallest
// size; only where even that does not fit beside does it lie over the main window. A window
// larger than the screen is made to fit.

#include <QRect>
#include <QSize>

class QWidget;

namespace fw::ui {

// The frame rectangle for a new window of frame size `groesse` that can shrink to `mindestens`,
// given the screen's available area and the main window's frame, leaving `abstand` pixels
// between the two when side by side.
QRect Fensterplatz(const QRect& bildschirm, const QRect& hauptfenster, QSize groesse,
                   QSize mindestens, int abstand = 8);

// Moves (and if need be shrinks) the not yet shown window `neu` to its place beside `haupt`.
void FensterPlatzieren(QWidget& neu, const QWidget& haupt);

}  // namespace fw::ui
