/*
 * Places a window beside the main window, working on frame rectangles. Fensterplatz picks the
 * right side, then the left, then a narrowed width on the roomier side, then a spot over the main
 * window. FensterPlatzieren converts client sizes to frame sizes and back around that call.
 */
#include "ui/Fensterplatz.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fw::ui {

namespace {

// Clamps a start so the span stays in the range; laenge must not exceed bereichLaenge, as
// std::clamp needs its low bound at most its high one, which the boundedTo before each call
// ensures.
int einpassen(int anfang, int laenge, int bereichAnfang, int bereichLaenge) {
    return std::clamp(anfang, bereichAnfang, bereichAnfang + bereichLaenge - laenge);
}

}  // namespace

QRect Fensterplatz(const QRect& bildschirm, const QRect& hauptfenster, QSize groesse,
                   QSize mindestens, int abstand) {
    const QSize passend = groesse.boundedTo(bildschirm.size());
    const int y =
        einpassen(hauptfenster.top(), passend.height(), bildschirm.top(), bildschirm.height());
    // Example: a main window from x 197 to 606 with abstand 8 gives rechts = 615; on a 1920-wide
    // screen from 0, platzRechts = 1305, so an 800-wide window goes at 615.
    const int rechts = hauptfenster.right() + 1 + abstand;
    const int platzRechts = bildschirm.right() + 1 - rechts;
    const int platzLinks = hauptfenster.left() - abstand - bildschirm.left();
    if (passend.width() <= platzRechts) {
        return QRect(QPoint(rechts, y), passend);
    }
    if (passend.width() <= platzLinks) {
        return QRect(QPoint(hauptfenster.left() - abstand - passend.width(), y), passend);
    }
    // Narrower beside it: the main window's values stay in sight while the preview follows them.
    const int schmal = std::max(platzRechts, platzLinks);
    // At least 1, so zero or negative room never yields an empty window even without a minimum
    // width.
    if (schmal >= std::max(mindestens.width(), 1)) {
        const QSize kleiner(schmal, passend.height());
        const int x = platzRechts >= platzLinks ? rechts : hauptfenster.left() - abstand - schmal;
        return QRect(QPoint(x, y), kleiner);
    }
    const int x =
        einpassen(hauptfenster.left(), passend.width(), bildschirm.left(), bildschirm.width());
    return QRect(QPoint(x, y), passend);
}

void FensterPlatzieren(QWidget& neu, const QWidget& haupt) {
    const QScreen* schirm = haupt.screen();
    if (schirm == nullptr) {
        return;
    }
    // The new window's frame is taken to be as thick as the main window's.
    const QRect hauptRahmen = haupt.frameGeometry();
    const QSize rand = hauptRahmen.size() - haupt.geometry().size();
    const QSize mindestens = neu.minimumSizeHint().expandedTo(neu.minimumSize());
    const QRect platz = Fensterplatz(schirm->availableGeometry(), hauptRahmen, neu.size() + rand,
                                     mindestens + rand);
    // Frame sizes go back to client sizes for resize, while move takes the frame's top-left corner
    // for a top-level window.
    neu.resize(platz.size() - rand);
    neu.move(platz.topLeft());
}

}  // namespace fw::ui
